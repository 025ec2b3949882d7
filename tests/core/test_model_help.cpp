// The help page about the model: written from the program's own glass table
// and translated paragraph by paragraph.
#include <gtest/gtest.h>

#include <string>

#include "model/DisplayTexts.h"
#include "model/ModelHelp.h"
#include "model/NumberText.h"
#include "model/SimulationParameters.h"

namespace {

std::string Czech(const char* text)
{
    return text;
}

}  // namespace

TEST(ModelHelp, ListsEveryGlassWithTheValuesTheProgramUses)
{
    const std::string page = ModelHelpText(Czech);
    for (const Material& m : kMaterials) {
        SCOPED_TRACE(m.name);
        const std::size_t line = page.find(std::string(m.name) + ":  A = ");
        ASSERT_NE(line, std::string::npos);
        const std::string rest = page.substr(line, page.find('\n', line) - line);
        // A as written in the table, B in the form of the display beside the choice.
        const std::size_t a = rest.find("A = ") + 4;
        EXPECT_DOUBLE_EQ(std::stod(rest.substr(a, rest.find(',', a) - a)), m.cauchyA);
        EXPECT_NE(rest.find("B = " + FormatScientific(m.cauchyB) + " m²"), std::string::npos);
    }
}

TEST(ModelHelp, StatesTheFormulasAndTheLimits)
{
    const std::string page = ModelHelpText(Czech);
    for (const char* claim : {
             "n(λ) = A + B/λ²",           // Cauchy's equation
             "t = L·n(λ)/c",              // transit time of a sinusoid
             "(L/c)·2B·(1/λod² − 1/λ²)",  // the pulse delay as computed
             "(50·λod/c)/512",
             "10·T/512",  // the time steps
             "1,27 µm",
             "D ≈ +17 ps/(nm·km)",
             "A + 3B/λ²",
             "dvě třetiny",
             "celé vzorky",
         })
        EXPECT_NE(page.find(claim), std::string::npos) << claim;
}

TEST(ModelHelp, TranslatesTheProseButNotTheTable)
{
    int asked = 0;
    const std::string page = ModelHelpText([&](const char*) {
        ++asked;
        return std::string("P");
    });
    EXPECT_GT(asked, 5);
    EXPECT_EQ(page.find("Cauchyho"), std::string::npos);
    EXPECT_NE(page.find("Fused silica:  A = 1.458,  B = 3.540000e-15 m²"), std::string::npos);
    EXPECT_EQ(page.rfind("P\n\nP", 0), 0u) << "paragraphs are separated by an empty line";
}

// The formatted page: both models side by side, and the coefficients of
// both tables as the program computes with them.
TEST(ModelHelp, FormattedPageHasBothModelsAndBothTables)
{
    const std::string page = ModelHelpHtml(Czech);
    for (const char* expected :
         {"<h3>Dva modely skla</h3>",
          "<th align=\"left\" valign=\"top\">Realistický model (Sellmeier)</th>", "1.61625977",
          "116.60768", "0.00467915", "Malitson 1965", "0.21–3.71 µm", "2.325 µm", "1.342000e-14",
          "D ≈ +17 ps/(nm·km)", "|Δt| ≤ T/2"})
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    EXPECT_EQ(page.find("<p></p>"), std::string::npos);
    // A translation is text, never markup.
    const std::string marked = ModelHelpHtml([](const char*) { return std::string("a<b&c"); });
    EXPECT_NE(marked.find("a&lt;b&amp;c"), std::string::npos);
    EXPECT_EQ(marked.find("a<b"), std::string::npos);
}
