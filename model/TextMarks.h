// Marks a text that the window shows through the translation lookup, so that
// xgettext finds it (keyword TRANSLATABLE). The text itself is left as is:
// the lookup happens where the window shows it.
#pragma once

#define TRANSLATABLE(text) text
