/*
 * Reads the HTML once from left to right, gathering text until a tag ends a block, a cell or a
 * row. Outside tables each finished block becomes a line; inside, cells collect into a row, and
 * the row is spoken with the headings remembered from the last heading row. White space is
 * squeezed only when a piece is finished, so tags and line breaks in the source may leave extra
 * spaces in between.
 */
#include "model/SpokenText.h"

#include <cctype>
#include <vector>

namespace {

// The tag comes without its angle brackets and must not be empty, as front() is read at once; the
// caller skips "<>". Reading stops at the first character that is no letter or digit, so "TD
// class=x" gives "td" and "br/" gives "br".
std::string LowerName(const std::string& tag)
{
    std::string name;
    std::size_t i = tag.front() == '/' ? 1 : 0;
    for (; i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])); ++i)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    return name;
}

// Runs of white space as one space, none at the ends.
std::string Squeezed(const std::string& text)
{
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            // The space is only noted here and written before the next visible character, which is
            // why none appears at either end.
            space = !out.empty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    return out;
}

bool EndsBlock(const std::string& name)
{
    return name == "p" || name == "br" || name == "div" || name == "li" ||
           (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
}

}  // namespace

std::string SpokenTextOfHtml(const std::string& html)
{
    std::string out;
    std::string text;  // the text since the last block or cell
    std::vector<std::string> headings, row;
    bool inTable = false;
    bool headingRow = false;
    // Empty content adds nothing, so an empty paragraph or the gap between two block tags leaves
    // no blank line.
    auto line = [&](const std::string& content) {
        if (content.empty())
            return;
        if (!out.empty())
            out += '\n';
        out += content;
    };
    // A row with at least one th cell becomes the headings and is not spoken itself.
    auto endRow = [&] {
        if (row.empty())
            return;
        if (headingRow) {
            headings = row;
        } else {
            std::string spoken;
            for (std::size_t i = 0; i < row.size(); ++i) {
                // An empty cell is skipped but still counted in i, so the cells after it keep
                // their own headings.
                if (row[i].empty())
                    continue;
                if (!spoken.empty())
                    spoken += "; ";
                if (i < headings.size() && !headings[i].empty())
                    spoken += headings[i] + ": ";
                spoken += row[i];
            }
            line(spoken);
        }
        row.clear();
        headingRow = false;
    };

    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            // An unclosed '<' ends the reading; the text before it is still written by the last
            // line() call.
            if (end == std::string::npos)
                break;
            const std::string tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            if (tag.empty())
                continue;
            const bool closing = tag.front() == '/';
            const std::string name = LowerName(tag);
            if (name == "table") {
                // Opening and closing tags both come here. Text before the table gets its own
                // line, and clearing the headings keeps them from naming the cells of the next
                // table.
                line(Squeezed(text));
                text.clear();
                inTable = !closing;
                headings.clear();
                row.clear();
            } else if (name == "tr") {
                // Both <tr> and </tr> end a row, so one without a closing tag is spoken when the
                // next begins. The last row needs its </tr>, since the table tag clears what is
                // pending.
                if (inTable)
                    endRow();
                text.clear();
            } else if ((name == "td" || name == "th") && inTable) {
                if (closing) {
                    // A cell counts only at its closing tag; the opening tag just drops the white
                    // space before it.
                    row.push_back(Squeezed(text));
                    if (name == "th")
                        headingRow = true;
                }
                text.clear();
            } else if (EndsBlock(name) && !inTable) {
                line(Squeezed(text));
                text.clear();
            } else {
                // Block tags inside a table land here too, so a <br> in a cell parts two words
                // without breaking the row.
                text += ' ';
            }
            continue;
        }
        if (html[i] == '&') {
            static const struct {
                const char* entity;
                const char* text;
            } entities[] = {{"&lt;", "<"},
                            {"&gt;", ">"},
                            {"&amp;", "&"},
                            {"&quot;", "\""},
                            {"&nbsp;", "\xc2\xa0"}};
            bool known = false;
            for (const auto& e : entities) {
                const std::string entity = e.entity;
                // The decoded text is not scanned again: "&amp;lt;" comes out as "&lt;".
                if (html.compare(i, entity.size(), entity) == 0) {
                    text += e.text;
                    i += entity.size();
                    known = true;
                    break;
                }
            }
            // An unknown entity stays as written; taking its '&' alone moves the loop on.
            if (!known)
                text += html[i++];
            continue;
        }
        text += html[i++];
    }
    line(Squeezed(text));
    return out;
}
