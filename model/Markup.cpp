/*
 * Copies text into a new string, escaping markup characters and checking UTF-8 sequences by hand.
 * XmlEscaped and HtmlEscaped share this one pass and differ in the reference they hand over for
 * the apostrophe. A change to the checks therefore reaches both.
 */
#include "model/Markup.h"

namespace {

std::string Escaped(std::string_view text, const char* apostrophe)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += apostrophe;
                break;
            default:
                // Control characters other than tab and line ends are not
                // characters of XML.
                if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    out += static_cast<char>(c);
                break;
            }
            continue;
        }
        // A UTF-8 sequence: the length its first byte announces, the least
        // value of that length, and no surrogates or values past U+10FFFF.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t value = length == 4 ? c & 0x07u : length == 3 ? c & 0x0Fu : c & 0x1Fu;
        // The length is checked before the loop, so a sequence cut off at the end is not read past
        // the text.
        bool valid = length > 0 && c < 0xF8 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3Fu);
        }
        // Refuses overlong forms: C0 80 decodes to 0, less than 0x80.
        const char32_t least = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
        valid =
            valid && value >= least && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (valid) {
            if (value == 0xFFFE || value == 0xFFFF)
                out += "\xEF\xBF\xBD";
            else
                out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD, the replacement character, for the byte
            // One byte is skipped, not the announced length: C3 41 gives U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string XmlEscaped(std::string_view text)
{
    return Escaped(text, "&apos;");
}

std::string HtmlEscaped(std::string_view text)
{
    return Escaped(text, "&#39;");
}
