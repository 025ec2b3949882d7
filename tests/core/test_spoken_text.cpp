// The help page as a screen reader reads it: its tables row by row with
// each cell named by its column, its prose and headings a line each.
#include <gtest/gtest.h>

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
