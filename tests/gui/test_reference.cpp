// The reference trace worked with real keys through the X server: Ctrl+K
// keeps the output trace, drawn behind the live one with its legend, in the
// saved pictures and the data export; Ctrl+K again and the start settings
// (Ctrl+R) let it go, and the picture is again the one without it.
#include <X11/keysym.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GuiTestSupport.h"
#include "X11Support.h"
#include "gui/Language.h"
#include "gui/Texts.h"
#include "gui/PlotPrimitives.h"
#include "plot/PlotScene.h"
#include "plot/ReferenceTrace.h"
#include "tests/common/DemoOf.h"

namespace {

// The pixels of a picture in the reference's colour.
int ReferencePixels(const wxImage& image)
{
    int count = 0;
    const unsigned char* p = image.GetData();
    for (long i = 0, n = static_cast<long>(image.GetWidth()) * image.GetHeight(); i < n;
         ++i, p += 3)
        if (MakeRgb(p[0], p[1], p[2]) == kReferenceColour)
            ++count;
    return count;
}

class ReferenceTest : public FrameTest
{
protected:
    void TearDown() override
    {
        if (!folder.empty())
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        FrameTest::TearDown();
    }

    // Ctrl+K (or another key with Ctrl) pressed in the main window.
    bool PressCtrl(unsigned long key)
    {
        frame->Raise();
        frame->m_signalText->SetFocus();
        RunEventsFor(150);
        const bool pressed = PressKeySymbol(key, true);
        RunEventsFor(200);
        return pressed;
    }

    // The legend, where it is shown.
    wxWindow* Legend() const
    {
        wxWindow* legend = wxWindow::FindWindowByName(wxT("kvlReferenceLegend"), frame);
        return legend && legend->IsShown() ? legend : nullptr;
    }
    wxString LegendText() const
    {
        wxString text;
        if (wxWindow* legend = Legend())
            for (wxWindow* child : legend->GetChildren())
                text += child->GetLabel();
        return text;
    }
    bool Ticked() const { return frame->GetMenuBar()->IsChecked(kvlMyFrame::kIdReference); }

    wxString folder;
};

TEST_F(ReferenceTest, CtrlKKeepsTheOutputBehindTheLiveOneUntilCtrlKOrTheStartSettings)
{
    // Nothing of it before it is used.
    const wxImage start = frame->PanelPicture();
    EXPECT_EQ(wxWindow::FindWindowByName(wxT("kvlReferenceLegend"), frame), nullptr);
    EXPECT_FALSE(Ticked());

    // Fused silica at 1310 nm kept (its bits apart), then 1550 nm, where
    // they merge, shown over it.
    SelectMode(frame, 1);
    frame->UseGlassModel(GlassModel::Sellmeier);
    MoveSlider(frame->m_fibreLengthSlider, 500);  // 10 km
    MoveSlider(frame->m_pulseLengthSlider, 300);  // 1 ns
    MoveSlider(frame->m_wavelengthToSlider, 1320);
    MoveSlider(frame->m_wavelengthFromSlider, 1310);
    EXPECT_EQ(ReferencePixels(frame->PanelPicture()), 0);
    ASSERT_TRUE(PressCtrl(XK_k));
    ASSERT_TRUE(RunEventsUntil([&] { return Legend() != nullptr; })) << "Ctrl+K showed no legend";
    EXPECT_TRUE(Ticked());
    EXPECT_NE(LegendText().Find(wxString::FromUTF8("Referenční průběh (oranžový):")), wxNOT_FOUND)
        << LegendText();
    EXPECT_NE(LegendText().Find(wxString::FromUTF8("1310 nm – 1320 nm")), wxNOT_FOUND);
    const wxImage kept = frame->PanelPicture();
    // The wider pen shows on both sides of the output that has not moved.
    EXPECT_GT(ReferencePixels(kept), 200);

    MoveSlider(frame->m_wavelengthToSlider, 1560);
    MoveSlider(frame->m_wavelengthFromSlider, 1550);
    RunEventsFor(200);
    const wxImage over = frame->PanelPicture();
    if (const char* keep = std::getenv("KVL_TEST_IMAGES")) {
        kept.SaveFile(wxString(keep) + "/reference-1310.png", wxBITMAP_TYPE_PNG);
        over.SaveFile(wxString(keep) + "/reference-1550-over-1310.png", wxBITMAP_TYPE_PNG);
        // The window as the screen shows it, the legend included.
        GrabScreen(frame->GetScreenRect())
            .SaveFile(wxString(keep) + "/reference-window.png", wxBITMAP_TYPE_PNG);
    }
    EXPECT_GT(ReferencePixels(over), ReferencePixels(kept));
    // The legend keeps the reference's settings, inside the panel, below the
    // output trace's base line (y = 240 of 319 at the start size).
    EXPECT_NE(LegendText().Find(wxString::FromUTF8("1310 nm – 1320 nm")), wxNOT_FOUND);
    const wxRect legend = Legend()->GetRect();
    EXPECT_TRUE(wxRect(frame->m_drawPanel->GetClientSize()).Contains(legend)) << legend.y;
    EXPECT_GT(legend.y, 240 * frame->m_drawPanel->GetClientSize().y / 319);

    // In the saved pictures and the export.
    folder = wxString::Format("/tmp/kvl-reference-%d", static_cast<int>(getpid()));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(wxMkdir(folder, 0700));
    ASSERT_TRUE(frame->SavePicture(folder + "/over.png"));
    wxImage png;
    {
        const std::string bytes = ReadAll(folder + "/over.png");
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        ASSERT_TRUE(png.LoadFile(stream, wxBITMAP_TYPE_PNG));
    }
    EXPECT_EQ(ReferencePixels(png), ReferencePixels(over));
    ASSERT_TRUE(frame->SavePicture(folder + "/over.svg"));
    const std::string svg = ReadAll(folder + "/over.svg");
    EXPECT_NE(svg.find("stroke=\"#d55e00\""), std::string::npos);
    EXPECT_NE(svg.find("Referenční průběh (oranžový):"), std::string::npos);
    ASSERT_TRUE(frame->ExportData(folder + "/over.csv"));
    const std::string csv = ReadAll(folder + "/over.csv");
    EXPECT_NE(csv.find("\nčas [s],vstup,výstup,reference\n"), std::string::npos);
    EXPECT_NE(csv.find("# Referenční průběh (oranžový):"), std::string::npos);

    // Only in its own demonstration.
    SelectMode(frame, 0);
    RunEventsFor(200);
    EXPECT_EQ(Legend(), nullptr);
    EXPECT_EQ(ReferencePixels(frame->PanelPicture()), 0);
    SelectMode(frame, 1);
    RunEventsFor(200);
    EXPECT_NE(Legend(), nullptr);

    // Ctrl+K again lets it go.
    ASSERT_TRUE(PressCtrl(XK_k));
    ASSERT_TRUE(RunEventsUntil([&] { return Legend() == nullptr; })) << "Ctrl+K kept the legend";
    EXPECT_FALSE(Ticked());
    EXPECT_EQ(ReferencePixels(frame->PanelPicture()), 0);
    ASSERT_TRUE(frame->ExportData(folder + "/after.csv"));
    EXPECT_EQ(ReadAll(folder + "/after.csv").find("reference"), std::string::npos);

    // Kept again, the start settings let it go: the start picture again.
    ASSERT_TRUE(PressCtrl(XK_k));
    ASSERT_TRUE(RunEventsUntil([&] { return Legend() != nullptr; }));
    ASSERT_TRUE(PressCtrl(XK_r));
    ASSERT_TRUE(RunEventsUntil([&] { return Legend() == nullptr; })) << "Ctrl+R kept the legend";
    EXPECT_FALSE(Ticked());
    frame->UseGlassModel(GlassModel::Cauchy);
    RunEventsFor(200);
    const wxImage reset = frame->PanelPicture();
    ASSERT_EQ(reset.GetSize(), start.GetSize());
    EXPECT_TRUE(std::equal(reset.GetData(),
                           reset.GetData() + 3 * reset.GetWidth() * reset.GetHeight(),
                           start.GetData()));
}

// The sinusoids kept at 400-500 nm and the live band moved to 1300 nm: the
// time windows (50 periods of the lower wavelength) differ more than twice,
// the reference is not drawn and the legend says why; back at a similar
// lower wavelength it is drawn again.
TEST_F(ReferenceTest, SinusoidsFarFromTheKeptWavelengthsSayWhyTheReferenceIsNotDrawn)
{
    SelectMode(frame, 0);
    MoveSlider(frame->m_fibreLengthSlider, 300);
    ASSERT_TRUE(PressCtrl(XK_k));
    ASSERT_TRUE(RunEventsUntil([&] { return Legend() != nullptr; }));
    EXPECT_GT(ReferencePixels(frame->PanelPicture()), 100);
    MoveSlider(frame->m_wavelengthToSlider, 1310);
    MoveSlider(frame->m_wavelengthFromSlider, 1300);
    RunEventsFor(300);
    const wxImage far = frame->PanelPicture();
    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        GrabScreen(frame->GetScreenRect())
            .SaveFile(wxString(keep) + "/reference-not-comparable.png", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(ReferencePixels(far), 0);
    ASSERT_NE(Legend(), nullptr);
    EXPECT_NE(LegendText().Find(wxString::FromUTF8("(nenakreslen: časové okno")), wxNOT_FOUND)
        << LegendText();
    MoveSlider(frame->m_wavelengthFromSlider, 700);
    RunEventsFor(300);
    EXPECT_GT(ReferencePixels(frame->PanelPicture()), 100);
    EXPECT_EQ(LegendText().Find(wxString::FromUTF8("nenakreslen")), wxNOT_FOUND);
    ASSERT_TRUE(PressCtrl(XK_k));
    ASSERT_TRUE(RunEventsUntil([&] { return Legend() == nullptr; }));
}

// A hidden legend keeps nothing of a language left: its reference let go
// (Ctrl+K) or kept in the other demonstration, the language switched in the
// menu with the keyboard, its text is empty or in the new language.
TEST_F(ReferenceTest, HiddenLegendFollowsTheLanguage)
{
    const auto pickLanguage = [this](int item) {
        PickLanguageInMenu(frame, frame->m_signalText, item);
    };
    const auto hiddenText = [this] {
        wxString text;
        if (wxWindow* legend = wxWindow::FindWindowByName(wxT("kvlReferenceLegend"), frame))
            for (wxWindow* child : legend->GetChildren())
                text += child->GetLabel();
        return text;
    };
    for (const bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go" : "other demonstration");
        SelectMode(frame, 1);
        ASSERT_TRUE(PressCtrl(XK_k));
        ASSERT_TRUE(RunEventsUntil([&] { return Legend() != nullptr; }));
        if (letGo)
            ASSERT_TRUE(PressCtrl(XK_k));
        else
            SelectMode(frame, 0);
        ASSERT_TRUE(RunEventsUntil([&] { return Legend() == nullptr; }));
        EXPECT_EQ(Ticked(), !letGo);

        pickLanguage(1);
        ASSERT_TRUE(frame->GetMenuBar()->IsChecked(kvlMyFrame::kIdEnglish));
        const wxString hidden = hiddenText();
        EXPECT_EQ(hidden.Find(wxString::FromUTF8("Referenční")), wxNOT_FOUND) << hidden;
        if (letGo) {
            EXPECT_TRUE(hidden.empty()) << hidden;
        } else {
            EXPECT_NE(hidden.Find(wxT("Reference trace (orange):")), wxNOT_FOUND) << hidden;
            // Shown again, in English; then let go.
            SelectMode(frame, 1);
            ASSERT_TRUE(RunEventsUntil([&] { return Legend() != nullptr; }));
            EXPECT_NE(LegendText().Find(wxT("Reference trace (orange):")), wxNOT_FOUND);
            ASSERT_TRUE(PressCtrl(XK_k));
            ASSERT_TRUE(RunEventsUntil([&] { return Legend() == nullptr; }));
        }
        pickLanguage(0);
        ASSERT_TRUE(frame->GetMenuBar()->IsChecked(kvlMyFrame::kIdCzech));
        EXPECT_EQ(hiddenText().Find(wxT("Reference")), wxNOT_FOUND) << hiddenText();
    }
}

// The rectangle the scene's strokes cover, their pens included.
wxRect TracesExtent(const PlotScene& scene)
{
    wxRect extent;
    for (const PlotStroke& stroke : scene.strokes)
        for (const Segment& s : stroke.segments) {
            const int half = (stroke.width + 1) / 2;
            const wxRect piece(wxPoint(std::min(s.x1, s.x2) - half, std::min(s.y1, s.y2) - half),
                               wxPoint(std::max(s.x1, s.x2) + half, std::max(s.y1, s.y2) + half));
            extent = extent.IsEmpty() ? piece : extent.Union(piece);
        }
    return extent;
}

// The legend on every desktop the window meets (the test runs on each of
// tests/CMakeLists.txt's desktops, 800 x 600 at twice the text size among
// them): inside the drawing panel and the part of it that shows, clear of
// the traces however far they reach, its text whole, in both
// demonstrations and both languages.
TEST_F(ReferenceTest, LegendStandsClearOfTheTracesAndWhollyInView)
{
    if (std::getenv("KVL_TEST_WM"))
        RunEventsFor(500);  // a window manager frames the window a moment later
    const struct {
        int mode;
        UiLanguage language;
    } cases[] = {
        {0, UiLanguage::Czech},
        {1, UiLanguage::Czech},
        {1, UiLanguage::English},
        {0, UiLanguage::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "demonstration " << c.mode << ", "
                                          << (c.language == UiLanguage::English ? "en" : "cs"));
        frame->ShowInLanguage(c.language);
        SelectMode(frame, c.mode);
        RunEventsFor(200);
        ASSERT_TRUE(PressCtrl(XK_k));
        ASSERT_TRUE(RunEventsUntil([&] { return Legend() != nullptr; }))
            << "Ctrl+K showed no legend";
        RunEventsFor(300);

        const wxSize panel = frame->m_drawPanel->GetClientSize();
        const wxRect legend = Legend()->GetRect();
        EXPECT_TRUE(wxRect(panel).Contains(legend))
            << "legend " << legend.x << "," << legend.y << " " << legend.width << "x"
            << legend.height << " in a panel of " << panel.x << "x" << panel.y;
        const wxRect traces =
            TracesExtent(frame->m_drawPanel->SceneOf(DemoKindOfMode(c.mode), panel.x, panel.y));
        EXPECT_FALSE(traces.Intersects(legend))
            << "legend " << legend.x << "," << legend.y << " " << legend.width << "x"
            << legend.height << " over the traces " << traces.x << "," << traces.y << " "
            << traces.width << "x" << traces.height;
        if (c.mode == 1) {
            const PixelCanvas& formula = FormulaPixels();
            const double scale = PictureScale(panel.x, panel.y);
            EXPECT_FALSE(wxRect(kFormulaLeft, kFormulaTop, int(formula.Width() * scale + 1),
                                int(formula.Height() * scale + 1))
                             .Intersects(legend))
                << "the legend over the formula picture";
        }
        // As the screen shows it, with the layout scrolled back to its left
        // (where it is wider than the screen, a focused control at its right
        // scrolls it): wholly in view, as the picture's left part is.
        frame->m_mainPanel->Scroll(0, 0);
        RunEventsFor(100);
        const wxRect shown(frame->m_mainPanel->GetScreenPosition(),
                           frame->m_mainPanel->GetClientSize());
        const wxRect onScreen = Legend()->GetScreenRect();
        EXPECT_TRUE(shown.Contains(onScreen))
            << "legend " << onScreen.x << "," << onScreen.y << " " << onScreen.width << "x"
            << onScreen.height << " on a screen showing " << shown.x << "," << shown.y << " "
            << shown.width << "x" << shown.height;
        // Each text of it whole, as the toolkit measures it.
        for (wxWindow* child : Legend()->GetChildren()) {
            EXPECT_TRUE(wxRect(Legend()->GetClientSize()).Contains(child->GetRect()));
            child->InvalidateBestSize();
            EXPECT_LE(child->GetBestSize().x, child->GetSize().x) << child->GetLabel();
            EXPECT_LE(child->GetBestSize().y, child->GetSize().y) << child->GetLabel();
        }

        ASSERT_TRUE(PressCtrl(XK_k));
        ASSERT_TRUE(RunEventsUntil([&] { return Legend() == nullptr; }));
    }
    frame->ShowInLanguage(UiLanguage::Czech);
}

}  // namespace

namespace {

// The counts of the measurements through the window's catalogue: English
// from po/en.po's plural forms, Czech in its three forms.
TEST(PluralTextTest, SampleCountsInBothLanguages)
{
    const CzechPlural samples = {"vzorek", "vzorků", "vzorky"};
    const struct {
        UiLanguage language;
        long long count;
        const char* text;
    } cases[] = {
        {UiLanguage::English, 1, "sample"},  {UiLanguage::English, -1, "sample"},
        {UiLanguage::English, 2, "samples"}, {UiLanguage::English, 0, "samples"},
        {UiLanguage::Czech, 1, "vzorek"},    {UiLanguage::Czech, 3, "vzorky"},
        {UiLanguage::Czech, -4, "vzorky"},   {UiLanguage::Czech, 5, "vzorků"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language);
        EXPECT_EQ(TrPluralUtf8(samples, c.count), c.text) << c.count;
    }
    UseLanguage(UiLanguage::Czech);
}

}  // namespace
