// The optical link view's prepared situations for a lesson: each a name,
// the settings it starts from and a sentence on what to look at (and which
// control to move next).
#pragma once

#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/Link.h"

struct LinkLesson {
    const char* key;   // ASCII, the same in every language: "wavelengths", ...
    std::string name;  // translated: "1310 nm proti 1550 nm na G.652"
    LinkSettings settings;
    std::string look;  // translated: what to look at
};

constexpr int kLinkLessonCount = 6;

// The six situations, in the order a lesson takes them: 1310 nm against
// 1550 nm on G.652 ("wavelengths"); an LED against a laser ("sources");
// 10 Gb/s over 80 km, then compensated ("compensation"); the dispersion
// length of a 10 ps pulse ("dispersion-length"); a chirped pulse that first
// gets shorter ("chirp"); where loss, not dispersion, sets the limit ("loss").
std::vector<LinkLesson> LinkLessons(const TranslateText& translate);
