// A page of the program's own simple HTML as lines of text, as the help
// window shows it and a screen reader reads it: headings and paragraphs one
// per line, each table row one line with every cell named by its column's
// heading ("Sklo: Fused silica; B1: …").
#pragma once

#include <string>
#include <vector>

// One cell of a table row: the heading of its column (empty where the column
// has none: the row's own name) and its text.
struct PageCell {
    std::string column;
    std::string text;
};

struct PageLine {
    enum class Kind { Heading, Paragraph, TableRow };
    Kind kind = Kind::Paragraph;
    // A heading's or a paragraph's text.
    std::string text;
    // A row's cells, the empty ones left out.
    std::vector<PageCell> cells;
    // A row of a table of short values (numbers, names), whose rows are
    // short enough to be read, and kept, each on one line; the rows of a
    // table with sentences in its cells are paragraphs.
    bool shortCells = false;
};

// Understands the tags the program writes (h1–h6, p, br, table, tr, th,
// td) and the character references: &lt; &gt; &amp; &quot; &apos; &nbsp;
// and numeric ones (&#39; &#x27;); other tags are left out, their text kept,
// and an unknown reference stays as written. No line is empty.
std::vector<PageLine> PageLinesOfHtml(const std::string& html);

// Whether a cell's text is a short value (a name, a number, a formula) that
// reads as one piece, not a sentence.
bool IsShortCell(const std::string& text);

// A line as it is read: a row's cells "column: text", separated by "; ".
std::string SpokenLine(const PageLine& line);

// The lines read one after another, separated by line ends.
std::string SpokenTextOfHtml(const std::string& html);
