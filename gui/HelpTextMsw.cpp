// The help window's text on Windows: a rich edit control, whose paragraphs
// take their spacing from the toolkit's paragraph style. It wraps every
// paragraph alike.
#include "gui/HelpText.h"

#include <wx/textctrl.h>

#include <cmath>

void SetTextMargins(wxTextCtrl* text, int margin)
{
    text->SetMargins(margin, margin);
}

void LayOutParagraph(wxTextCtrl* text, long from, long to, const ParagraphLayout& layout)
{
    // The style's lengths are in tenths of a millimetre.
    const double pixelsPerMm = text->FromDIP(96) / 25.4;
    auto tenths = [&](int pixels) {
        return static_cast<int>(std::lround(pixels * 10 / pixelsPerMm));
    };
    wxTextAttr style;
    style.SetParagraphSpacingBefore(tenths(layout.above));
    style.SetLeftIndent(0, tenths(layout.hanging));
    text->SetStyle(from, to, style);
}
