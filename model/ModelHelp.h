// The text of the help page "O modelu…": what the two demonstrations show,
// the formulas the program computes with the table of glasses, and where
// the model stops being physics.
#pragma once

#include <string>

#include "model/DisplayTexts.h"

// The whole page, paragraphs separated by empty lines. The glass table is
// written from the program's own glass table, with the numbers in the form
// the value displays use.
std::string ModelHelpText(const TranslateText& translate);

// The same page formatted in HTML, as the help window shows it: headings,
// both glass models side by side, the formulas, and the glass tables of both
// models as tables.
std::string ModelHelpHtml(const TranslateText& translate);
