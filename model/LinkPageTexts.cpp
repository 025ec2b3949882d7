/*
 * Holds the Czech source texts of the page's view, marked for translation; the header's extern
 * declarations give these constants external linkage.
 */
#include "model/LinkPageTexts.h"

#include "model/TextMarks.h"

namespace link_page_texts {
const char kLinkViewMenu[] = TRANSLATABLE("Optická trasa…");
const char kLinkBack[] = TRANSLATABLE("Zpět k demonstraci");
const char kLinkTitle[] = TRANSLATABLE("Optická trasa");
const char kLinkLessons[] = TRANSLATABLE("Lekce");
const char kLinkReadouts[] = TRANSLATABLE("Odečty");
const char kLinkControls[] = TRANSLATABLE("Nastavení trasy");
}  // namespace link_page_texts
