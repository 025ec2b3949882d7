/*
 * Czech texts wrapped in TRANSLATABLE; the header's extern declarations give these const arrays
 * external linkage, which they would otherwise lack.
 */
#include "model/PageTexts.h"

#include "model/TextMarks.h"

namespace page_texts {
const char kSavePng[] = TRANSLATABLE("Uložit obrázek (PNG)");
const char kSaveSvg[] = TRANSLATABLE("Uložit obrázek (SVG)");
const char kCopyLink[] = TRANSLATABLE("Kopírovat odkaz");
const char kLinkCopied[] = TRANSLATABLE("Odkaz na toto nastavení je ve schránce.");
const char kClose[] = TRANSLATABLE("Zavřít");
}  // namespace page_texts
