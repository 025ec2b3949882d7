// The text of a page of the program's own simple HTML as a screen reader
// reads it aloud: headings and paragraphs one per line, each table row with
// every cell named by its column's heading ("Sklo: Fused silica; B1: …").
#pragma once

#include <string>

// Understands the tags the program writes (h1–h6, p, br, table, tr, th,
// td) and the entities &lt; &gt; &amp; &quot; &nbsp;; other tags are left
// out, their text kept.
std::string SpokenTextOfHtml(const std::string& html);
