/*
 * Defines the Czech labels and messages of the web page, all marked with TRANSLATABLE. The extern
 * declarations in the included header give these const arrays external linkage; without them each
 * would stay private to its own source file.
 */
#include "model/PageTexts.h"

#include "model/TextMarks.h"

namespace page_texts {
const char kSavePng[] = TRANSLATABLE("Uložit obrázek (PNG)");
const char kSaveSvg[] = TRANSLATABLE("Uložit obrázek (SVG)");
const char kCopyLink[] = TRANSLATABLE("Kopírovat odkaz");
const char kLinkCopied[] = TRANSLATABLE("Odkaz na toto nastavení je ve schránce.");
const char kClose[] = TRANSLATABLE("Zavřít");
// The step buttons beside a slider, after the slider's name ("Délka pulzu, o krok méně").
const char kStepDown[] = TRANSLATABLE("o krok méně");
const char kStepUp[] = TRANSLATABLE("o krok více");
const char kPictureCopied[] = TRANSLATABLE("Obrázek je ve schránce.");
const char kCopyFailed[] = TRANSLATABLE("Obrázek se nepodařilo zkopírovat do schránky.");
// The two literals are joined into one text, so the space that ends the first is needed. The
// advice in it matches the wording of kSavePng.
const char kCopyNotAllowed[] =
    TRANSLATABLE("Tento prohlížeč stránce nedovoluje kopírovat obrázky do schránky; "
                 "uložte obrázek (PNG).");
// Tells the user to look at a selected field below, so it only makes sense while that field is
// shown.
const char kLinkCopyFailed[] =
    TRANSLATABLE("Odkaz se nepodařilo zkopírovat do schránky. Je vybraný v poli níže: "
                 "zkopírujte ho sami (Ctrl+C).");
const char kLinkField[] = TRANSLATABLE("Odkaz na toto nastavení");
const char kMenuKeys[] = TRANSLATABLE("Šipky, Home, End v nabídce");
const char kMenuKeysAction[] =
    TRANSLATABLE("Další, předchozí, první, poslední položka; vlevo a vpravo sousední nabídka");
}  // namespace page_texts
