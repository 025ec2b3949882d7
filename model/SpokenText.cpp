/*
 * Turns simple HTML into lines in one pass from left to right, without building a tree. Plain
 * characters and decoded references gather in one text buffer, and the tags decide what becomes of
 * it: a heading or paragraph line, a table cell, or text thrown away. Rows are held back until
 * their table ends, then join the lines in page order. The spoken text is built from those same
 * lines, so both follow one reading of the page.
 */
#include "model/SpokenText.h"

#include <cctype>
#include <cstdlib>

namespace {

// The longest cell, in characters, of a table whose rows stay whole lines:
// a glass's name, a coefficient, a range.
constexpr std::size_t kShortCell = 32;

// The tag must not be empty, since its first character is read at once. The name stops at the
// first character that is no letter or digit, so "/H2" gives "h2" and "td class=x" gives "td".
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
            // A space is only noted here and written before the next visible character, which is
            // why none is left at the end. The bytes of a no-break space are not matched and stay
            // in the text.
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
    return name == "p" || name == "br" || name == "div" || name == "li" || name == "table" ||
           (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
}

bool IsHeading(const std::string& name)
{
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// The characters of UTF-8 text (its bytes that begin one).
std::size_t Characters(const std::string& text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Expects a code already checked by the caller. For 0x10D the second branch writes 0xC0 | 4 and
// 0x80 | 0x0D, the bytes C4 8D.
void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character reference at `at` (which holds '&') decoded onto `out`;
// the length it takes, or 0 when it is none the page may hold.
std::size_t DecodeReference(const std::string& html, std::size_t at, std::string& out)
{
    static const struct {
        const char* name;
        const char* text;
    } named[] = {{"&lt;", "<"},    {"&gt;", ">"},   {"&amp;", "&"},
                 {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xc2\xa0"}};
    for (const auto& e : named) {
        const std::string entity = e.name;
        // The comparison includes the semicolon and the case, and near the end of the page it
        // takes only what is left, so a reference cut short does not match.
        if (html.compare(at, entity.size(), entity) == 0) {
            out += e.text;
            return entity.size();
        }
    }
    if (html.compare(at, 2, "&#") != 0)
        return 0;
    const bool hex = at + 2 < html.size() && (html[at + 2] == 'x' || html[at + 2] == 'X');
    std::size_t i = at + (hex ? 3 : 2);
    const std::size_t digits = i;
    unsigned long code = 0;
    // Eight digits at most keep the code within 32 bits. A ninth digit stands where the semicolon
    // is expected, so the reference is refused below.
    for (; i < html.size() && i - digits < 8; ++i) {
        const unsigned char c = static_cast<unsigned char>(html[i]);
        if (hex ? !std::isxdigit(c) : !std::isdigit(c))
            break;
        code = code * (hex ? 16 : 10) + (std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    if (i == digits || i >= html.size() || html[i] != ';')
        return 0;
    // No control characters but white space, no surrogates, nothing past
    // the last character.
    const bool character = (code >= 0x20 || code == '\t' || code == '\n' || code == '\r') &&
                           code != 0x7F && !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
    if (!character)
        return 0;
    AppendUtf8(out, code);
    // The length counts the '&' and the semicolon: 5 for "&#39;".
    return i + 1 - at;
}

}  // namespace

bool IsShortCell(const std::string& text)
{
    return Characters(text) <= kShortCell;
}

std::vector<PageLine> PageLinesOfHtml(const std::string& html)
{
    std::vector<PageLine> lines;
    std::string text;  // the text since the last block or cell
    std::vector<std::string> headings, row;
    std::vector<PageLine> rows;  // the current table's
    bool inTable = false;
    bool headingRow = false;
    bool shortCells = true;
    // Ends the gathered text as one line and empties the buffer even when nothing is added. White
    // space between "</p>" and "<p>" therefore makes no line.
    auto block = [&](PageLine::Kind kind) {
        std::string content = Squeezed(text);
        text.clear();
        if (content.empty())
            return;
        PageLine line;
        line.kind = kind;
        line.text = std::move(content);
        lines.push_back(std::move(line));
    };
    // Runs at both the opening and the closing tr; the second call finds the row empty and does
    // nothing. Headings count towards the cell lengths too. A single th makes the whole row the
    // headings for the rows after it, and such a row gives no line of its own.
    auto endRow = [&] {
        if (row.empty())
            return;
        for (const std::string& cell : row)
            shortCells = shortCells && IsShortCell(cell);
        if (headingRow) {
            headings = row;
        } else {
            PageLine line;
            line.kind = PageLine::Kind::TableRow;
            // The index runs over the empty cells as well, so the cells after a gap still get
            // their own column's heading. Cells beyond the last heading get an empty one.
            for (std::size_t i = 0; i < row.size(); ++i)
                if (!row[i].empty())
                    line.cells.push_back({i < headings.size() ? headings[i] : "", row[i]});
            if (!line.cells.empty())
                rows.push_back(std::move(line));
        }
        row.clear();
        headingRow = false;
    };
    // One long cell anywhere makes the flag false for every row of the table, which is known only
    // after the last row. That is why the rows wait here instead of going straight to the lines.
    // The state is reset for the next table.
    auto endTable = [&] {
        endRow();
        for (PageLine& line : rows) {
            line.shortCells = shortCells;
            lines.push_back(std::move(line));
        }
        rows.clear();
        headings.clear();
        shortCells = true;
        inTable = false;
    };

    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const std::size_t end = html.find('>', i);
            // A '<' that is never closed ends the reading; what was gathered before it still
            // becomes lines after the loop.
            if (end == std::string::npos)
                break;
            const std::string tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            if (tag.empty())
                continue;
            const bool closing = tag.front() == '/';
            const std::string name = LowerName(tag);
            // Inside a table either form of the tag ends it, so a second opening tag starts a new
            // table rather than a nested one. Outside, the text before the table must become a
            // paragraph first, or the clearing below would lose it.
            if (name == "table") {
                if (inTable)
                    endTable();
                else
                    block(PageLine::Kind::Paragraph);
                inTable = !closing;
                text.clear();
            } else if (name == "tr") {
                if (inTable)
                    endRow();
                text.clear();
            } else if ((name == "td" || name == "th") && inTable) {
                // A cell is kept at its closing tag. The opening tag only clears what stood
                // between the cells.
                if (closing) {
                    row.push_back(Squeezed(text));
                    if (name == "th")
                        headingRow = true;
                }
                text.clear();
            } else if (EndsBlock(name) && !inTable) {
                // Only the closing tag of a heading has the heading's text before it. At the
                // opening tag the buffer holds what came earlier, which is a paragraph.
                block(IsHeading(name) && closing ? PageLine::Kind::Heading
                                                 : PageLine::Kind::Paragraph);
            } else {
                // The space keeps words on both sides of a tag apart, as with br inside a cell;
                // doubled spaces are squeezed later.
                text += ' ';
            }
            continue;
        }
        if (html[i] == '&') {
            const std::size_t length = DecodeReference(html, i, text);
            // When nothing was decoded, the '&' alone is taken as text and the characters after it
            // are read as usual.
            if (length == 0)
                text += html[i++];
            else
                i += length;
            continue;
        }
        text += html[i++];
    }
    // A table still open at the end of the page gives its finished cells as rows all the same.
    if (inTable)
        endTable();
    block(PageLine::Kind::Paragraph);
    return lines;
}

std::string SpokenLine(const PageLine& line)
{
    if (line.kind != PageLine::Kind::TableRow)
        return line.text;
    std::string spoken;
    for (const PageCell& cell : line.cells) {
        if (!spoken.empty())
            spoken += "; ";
        // A cell without a heading is read bare: "Fused silica; B1: 0.7" when only the second
        // column has one.
        if (!cell.column.empty())
            spoken += cell.column + ": ";
        spoken += cell.text;
    }
    return spoken;
}

std::string SpokenTextOfHtml(const std::string& html)
{
    std::string out;
    for (const PageLine& line : PageLinesOfHtml(html)) {
        if (!out.empty())
            out += '\n';
        out += SpokenLine(line);
    }
    return out;
}
