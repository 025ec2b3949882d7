// The caption that goes with a saved picture: the settings the picture was
// drawn with, in the value displays' own formats.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Demonstrations.h"
#include "model/DisplayTexts.h"
#include "model/SimulationParameters.h"

// The caption's items, each a label and its value ("Délka pulzu: 1.00
// nanosekund"), translated: the demonstration; the fibre length; the
// wavelengths from-to; the glass; the pulse length and the graph scale in
// "Binární signál", the sinusoid count in "Sinusovky"; in "Binární signál"
// the signal's eight bits as the picture has them. The glass is the table's name for the
// parameters' Cauchy constants, or their B value when no glass has them.
std::vector<std::string> CaptionItems(const ParameterSet& params, DemoKind demo,
                                      const TranslateText& translate);

// The glass model the parameters are computed with, as an item ("Model:
// Zjednodušený model (Cauchy)"), translated.
std::string ModelItem(const ParameterSet& params, const TranslateText& translate);

// The measurements of the demonstration as the window's measurements row
// writes them (MeasurementLine of model/Measurements.h), one item per
// readout, in the row's order; counts in the form translateCount gives.
std::vector<std::string> MeasurementCaptionItems(const ParameterSet& params, DemoKind demo,
                                                 const TranslateText& translate,
                                                 const TranslatePlural& translateCount);

// Puts the items into lines no wider than maxWidth, in order, separated by
// the separator, breaking only between items (an item wider than a line has
// a line of its own). measure gives the width of a text.
std::vector<std::string> WrapCaption(const std::vector<std::string>& items,
                                     const std::string& separator, int maxWidth,
                                     const std::function<int(const std::string&)>& measure);

// The same for groups of items, each group starting on a line of its own;
// an item wider than maxWidth is broken into lines of its own after its
// commas (which stay at the line's end) or, where that is not enough,
// between its words. Only a single word wider than maxWidth stays wider.
std::vector<std::string> WrapCaptionGroups(const std::vector<std::vector<std::string>>& groups,
                                           const std::string& separator, int maxWidth,
                                           const std::function<int(const std::string&)>& measure);

// How the caption band below the picture is laid out, in pixels.
struct CaptionLayout {
    std::vector<std::string> lines;
    int lineHeight = 0;  // from one line's top to the next one's
    int ascent = 0;      // from a line's top to its baseline
    int fontSize = 0;    // the font's size in pixels
    int margin = 0;      // around the text, on every side
};

// The band's height: the lines and the margins above and below them (none
// without lines).
int CaptionBandHeight(const CaptionLayout& layout);
