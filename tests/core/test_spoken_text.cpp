// The help page as a screen reader reads it: its tables row by row with
// each cell named by its column, its prose and headings a line each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ModelHelp.h"
#include "model/SpokenText.h"

TEST(SpokenTextTest, ReadsPagesAsAScreenReaderSpeaksThem)
{
    const struct {
        const char* name;
        const char* html;
        const char* spoken;
    } cases[] = {
        {"headings and paragraphs",
         "<html><body>\n<h3>Nadpis</h3>\n<p>Jedna\n  věta.</p><p>Druhá</p>",
         "Nadpis\nJedna věta.\nDruhá"},
        {"entities", "<p>a &lt; b &amp;&amp; c &gt; d &quot;x&quot; &unknown;</p>",
         "a < b && c > d \"x\" &unknown;"},
        {"numeric references", "<p>Cauchy&#39;s, Cauchy&#x27;s, Cauchy&apos;s, &#955;&#X3bb;</p>",
         "Cauchy's, Cauchy's, Cauchy's, λλ"},
        {"references to no character stay as written",
         "<p>&#0; &#xD800; &#1114112; &#; &#x; &#39 &#123456789;</p>",
         "&#0; &#xD800; &#1114112; &#; &#x; &#39 &#123456789;"},
        {"a table with headings",
         "<p>Před</p><table border=\"1\"><tr><th>Sklo</th><th>A</th></tr>\n"
         "<tr><td align=\"left\">BK7</td><td>1.5</td></tr><tr><td>K5</td><td>1.52</td></tr>"
         "</table><p>Po</p>",
         "Před\nSklo: BK7; A: 1.5\nSklo: K5; A: 1.52\nPo"},
        {"an empty heading and an empty cell",
         "<table><tr><th></th><th>Model</th></tr><tr><td>Index</td><td>n</td></tr>"
         "<tr><td></td><td>x</td></tr></table>",
         "Index; Model: n\nModel: x"},
        {"more cells than headings",
         "<table><tr><th>A</th></tr><tr><td>1</td><td>2</td></tr></table>", "A: 1; 2"},
        {"other tags keep their text", "<p><b>tučně</b> a <i>kurzívou</i><br>dál</p>",
         "tučně a kurzívou\ndál"},
        {"an unclosed tag", "<p>text<b", "text"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenTextOfHtml(c.html), c.spoken) << c.name;
}

TEST(SpokenTextTest, TheHelpPageKeepsEveryTableCell)
{
    const std::string spoken = SpokenTextOfHtml(ModelHelpHtml([](const char* t) { return t; }));
    EXPECT_EQ(spoken.find('<'), std::string::npos);
    // The last column of the Sellmeier table, named by its heading, on the
    // row of each glass.
    for (const char* glass : {"Fused silica", "Dense flint glass SF10"}) {
        const std::size_t row = spoken.find("Sklo: " + std::string(glass) + "; Zdroj: ");
        ASSERT_NE(row, std::string::npos) << glass;
        const std::size_t end = spoken.find('\n', row);
        EXPECT_NE(spoken.substr(row, end - row).find("; Rozsah: "), std::string::npos) << glass;
    }
    EXPECT_NE(spoken.find("Sklo: Fused silica; A: "), std::string::npos);
}

// The lines as the help window lays them out: their kinds in the page's
// order, and the rows of a table of short values kept apart from those of a
// table of sentences.
TEST(SpokenTextTest, LinesKeepTheirKindsAndTheirTables)
{
    const std::string sentence(40, 'x');
    const std::vector<PageLine> lines =
        PageLinesOfHtml("<h3>Nadpis</h3><p>Odstavec</p><table><tr><th>Sklo</th><th>A</th></tr>"
                        "<tr><td>BK7</td><td>1.5</td></tr></table>"
                        "<table><tr><th></th><th>Model</th></tr><tr><td>Index</td><td>" +
                        sentence + "</td></tr></table><h3>Dál</h3>");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].kind, PageLine::Kind::Heading);
    EXPECT_EQ(lines[0].text, "Nadpis");
    EXPECT_EQ(lines[1].kind, PageLine::Kind::Paragraph);
    EXPECT_EQ(lines[2].kind, PageLine::Kind::TableRow);
    EXPECT_TRUE(lines[2].shortCells);
    ASSERT_EQ(lines[2].cells.size(), 2u);
    EXPECT_EQ(lines[2].cells[1].column, "A");
    EXPECT_EQ(lines[2].cells[1].text, "1.5");
    EXPECT_EQ(SpokenLine(lines[2]), "Sklo: BK7; A: 1.5");
    EXPECT_EQ(lines[3].kind, PageLine::Kind::TableRow);
    EXPECT_FALSE(lines[3].shortCells);
    EXPECT_EQ(lines[3].cells[0].column, "");
    EXPECT_EQ(SpokenLine(lines[3]), "Index; Model: " + sentence);
    EXPECT_EQ(lines[4].kind, PageLine::Kind::Heading);
}

// The English page, whose apostrophes the page writes as references, reads
// with apostrophes; the glass tables are tables of short values, the table
// of the two models one of sentences.
TEST(SpokenTextTest, TheHelpPageReadsWithoutReferences)
{
    const std::string html = ModelHelpHtml([](const char* t) {
        return std::string(t) == "Sklo" ? std::string("Glass's") : std::string(t);
    });
    ASSERT_NE(html.find("Glass&#39;s"), std::string::npos);
    const std::vector<PageLine> lines = PageLinesOfHtml(html);
    int shortRows = 0, sentenceRows = 0;
    for (const PageLine& line : lines) {
        const std::string spoken = SpokenLine(line);
        EXPECT_EQ(spoken.find("&#"), std::string::npos) << spoken;
        EXPECT_EQ(spoken.find("&amp;"), std::string::npos) << spoken;
        if (line.kind == PageLine::Kind::TableRow) {
            (line.shortCells ? shortRows : sentenceRows) += 1;
            if (line.shortCells) {
                EXPECT_EQ(spoken.rfind("Glass's: ", 0), 0u) << spoken;
            }
        }
    }
    EXPECT_EQ(shortRows, 12);
    EXPECT_EQ(sentenceRows, 7);
}
