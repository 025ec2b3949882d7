#include "Texts.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include "model/ScreenReaderTexts.h"
#include "model/TextMarks.h"

wxString Tr(const char* utf8)
{
    return wxGetTranslation(wxString::FromUTF8(utf8));
}

std::string TrUtf8(const char* utf8)
{
    return Tr(utf8).utf8_string();
}

std::string TrPluralUtf8(const CzechPlural& text, long long count)
{
    if (const wxTranslations* translations = wxTranslations::Get()) {
        const unsigned long long magnitude = count < 0
                                                 ? 0ULL - static_cast<unsigned long long>(count)
                                                 : static_cast<unsigned long long>(count);
        // Counts past the catalogue's unsigned take the form of 5.
        const unsigned n = magnitude > 1000000 ? 5u : static_cast<unsigned>(magnitude);
        if (const wxString* translated =
                translations->GetTranslatedString(wxString::FromUTF8(text.one), n))
            return translated->utf8_string();
    }
    return CzechPluralForm(text, count);
}

wxString TrDisplay(const std::string& utf8)
{
    return wxString::FromUTF8(TranslateDisplayText(utf8, TrUtf8));
}
