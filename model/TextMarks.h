// Marks a text that the window shows through the translation lookup, so that
// xgettext finds it (keyword TRANSLATABLE). The text itself is left as is:
// the lookup happens where the window shows it.
#pragma once

#define TRANSLATABLE(text) text

// Marks a text with a count: the Czech form for one and the form for five
// and more, the two that xgettext takes as the text and its plural
// (keyword TRANSLATABLE_PLURAL:1,2). It stands for both, as two initialisers
// of a CzechPlural.
#define TRANSLATABLE_PLURAL(one, many) one, many
