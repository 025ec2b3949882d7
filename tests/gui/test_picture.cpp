// The drawing panel's picture, read back from the screen. cairo draws it in
// memory and the window shows it in one go; it is compared in the same run
// with the picture of the same segments stroked as lines through the
// window's graphics context (the vector route), over the whole picture
// sweep, at the start size and larger, after real pointer input. The two
// rasterise line edges each their own way: they are identical, or at most 1 %
// of the inked pixels differ and every differing pixel lies next to ink of
// the other picture. The segments' ends are checked where the geometry puts
// them.
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "GuiTestSupport.h"
#include "PictureCompare.h"
#include "X11Support.h"
#include "plot/PixelCanvas.h"
#include "gui/PlotPrimitives.h"
#include "plot/PlotScene.h"
#include "tests/common/PictureSweep.h"
#include "tests/common/PlotRoute.h"
#include "tests/common/SettingFrame.h"
#include "tests/common/DemoOf.h"

namespace {

// A main window whose drawing panel can also be painted as lines.
class RouteFrame : public SettingFrame<TestFrame>
{
public:
    PlotRoute route = PlotRoute::Automatic;

    // Paints the panel now by the given route and reads it back from the
    // screen.
    wxImage Shown(PlotRoute by)
    {
        route = by;
        const int before = PaintCount();
        m_drawPanel->Refresh();
        m_drawPanel->Update();
        RunEventsUntil([&] { return PaintCount() > before; }, 2000);
        wxTheApp->Yield(true);
        return GrabScreen(m_drawPanel->GetScreenRect());
    }

protected:
    void OnPaintDrawPanel(wxPaintEvent& event) override
    {
        if (route == PlotRoute::Automatic) {
            TestFrame::OnPaintDrawPanel(event);
            return;
        }
        wxPaintDC dc(m_drawPanel);
        DrawDemoBy(*m_drawPanel, dc, DemoKindOfMode(m_modeRadio->GetSelection()), route);
        ++m_linePaints;
    }

public:
    int PaintCount() const { return TestFrame::PaintCount() + m_linePaints; }

private:
    int m_linePaints = 0;
};

class PictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ApplyParameters(ParameterSet{});
        frame = new RouteFrame;
        frame->Move(0, 0);
        frame->Show(true);
        ASSERT_TRUE(RunEventsUntil([this] { return frame->PaintCount() > 0; }));
        RunEventsFor(100);
    }
    void TearDown() override { DestroyAndWait(frame); }

    RouteFrame* frame = nullptr;
};

// How many pixels differ, and where the first one is.
std::string Difference(const wxImage& a, const wxImage& b, int* count)
{
    *count = 0;
    if (a.GetSize() != b.GetSize()) {
        *count = -1;
        return "the pictures differ in size";
    }
    std::ostringstream first;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y)) {
                if ((*count)++ == 0)
                    first << "first at (" << x << ", " << y << ")";
            }
    return first.str();
}

// Where the geometry puts the traces: the pixel at each end of every black
// segment is black, each base line's row is grey where no trace covers it,
// and the formula picture stands in the corner.
void ExpectTracesWhereTheGeometryPutsThem(const DrawingPanel& panel, const wxImage& shown,
                                          bool binary, const std::string& name)
{
    const PlotScene scene = panel.SceneOf(DemoOf(binary), shown.GetWidth(), shown.GetHeight());
    auto at = [&](int x, int y) {
        return MakeRgb(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
    };
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < shown.GetWidth() && y < shown.GetHeight();
    };
    int ends = 0, wrong = 0;
    for (const PlotStroke& stroke : scene.strokes) {
        if (stroke.colour == kBaseLineColour) {
            // Grey, where no trace lies over it.
            const Segment& line = stroke.segments.at(0);
            int other = 0;
            for (int x = line.x1; x <= line.x2 && inside(x, line.y1); ++x)
                other += at(x, line.y1) != kBaseLineColour && at(x, line.y1) != kTraceColour;
            EXPECT_EQ(other, 0) << name << ": base line at y = " << line.y1;
            continue;
        }
        for (const Segment& s : stroke.segments)
            for (const auto& end : {std::make_pair(s.x1, s.y1), std::make_pair(s.x2, s.y2)}) {
                if (!inside(end.first, end.second))
                    continue;
                ++ends;
                if (at(end.first, end.second) != stroke.colour && wrong++ == 0)
                    ADD_FAILURE() << name << ": no ink at (" << end.first << ", " << end.second
                                  << ")";
            }
    }
    EXPECT_GT(ends, 100) << name;
    EXPECT_EQ(wrong, 0) << name;
    if (scene.formula) {
        const PixelCanvas& formula = FormulaPixels();
        for (const auto& p : {std::make_pair(5, 5), std::make_pair(150, 3), std::make_pair(2, 48)})
            EXPECT_EQ(at(kFormulaLeft + p.first, kFormulaTop + p.second),
                      formula.At(p.first, p.second))
                << name;
    }
}

void Keep(const wxImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("KVL_TEST_IMAGES"))
        image.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

}  // namespace

TEST_F(PictureTest, EverySettingShowsThePictureOfTheLines)
{
    const wxColour background = frame->m_drawPanel->GetBackgroundColour();
    int identical = 0, differing = 0, inked = 0;
    double worst = 0.0;
    std::string worstName;
    for (const PictureSetting& s : PictureSweep()) {
        frame->Apply(s);
        const wxImage lines = frame->Shown(PlotRoute::Lines);
        const wxImage shown = frame->Shown(PlotRoute::Automatic);
        const Closeness c = Compare(lines, shown, background);
        EXPECT_TRUE(c.Close()) << s.Name() << ": " << c;
        ExpectTracesWhereTheGeometryPutsThem(*frame->m_drawPanel, shown, s.mode == 1, s.Name());
        identical += c.differing == 0;
        differing += c.differing;
        inked += c.inked;
        if (c.Percent() >= worst) {
            worst = c.Percent();
            worstName = s.Name();
        }
        if (!c.Close()) {
            Keep(lines, s.Name() + "-lines");
            Keep(shown, s.Name() + "-shown");
        }
    }
    std::printf("[picture sweep] %zu settings: %d identical; %d of %d inked pixels differ "
                "(%.3f %%); at most %.3f %% (%s)\n",
                PictureSweep().size(), identical, differing, inked,
                inked > 0 ? 100.0 * differing / inked : 0.0, worst, worstName.c_str());
}

TEST_F(PictureTest, LargerWindowShowsThePictureOfTheLines)
{
    frame->SetSize(1250, 900);
    RunEventsFor(200);
    ASSERT_GT(frame->m_drawPanel->GetClientSize().y, 400);
    const std::vector<PictureSetting> sweep = PictureSweep();
    const wxColour background = frame->m_drawPanel->GetBackgroundColour();
    for (std::size_t i = 0; i < sweep.size(); i += 7) {
        frame->Apply(sweep[i]);
        const Closeness c =
            Compare(frame->Shown(PlotRoute::Lines), frame->Shown(PlotRoute::Automatic), background);
        EXPECT_TRUE(c.Close()) << sweep[i].Name() << ": " << c;
    }
}

TEST_F(PictureTest, ExposeShowsTheKeptPictureAndAChangeShowsANewOne)
{
    const wxImage first = frame->Shown(PlotRoute::Automatic);
    const wxImage again = frame->Shown(PlotRoute::Automatic);
    int differing = 0;
    Difference(first, again, &differing);
    EXPECT_EQ(differing, 0);

    // Each change shows its own picture, also when going back and forth
    // between the demonstrations.
    const PictureSetting settings[] = {
        {0, 2, 300, 400, 500, 0, 600, 4, "01010000"}, {1, 2, 300, 400, 500, 0, 600, 4, "01010000"},
        {0, 2, 300, 400, 500, 0, 600, 4, "01010000"}, {0, 3, 300, 400, 500, 0, 600, 4, "01010000"},
        {1, 3, 300, 400, 500, 0, 600, 8, "01010000"},
    };
    const wxColour background = frame->m_drawPanel->GetBackgroundColour();
    wxImage previous = first;
    for (const PictureSetting& s : settings) {
        frame->Apply(s);
        const wxImage shown = frame->Shown(PlotRoute::Automatic);
        const Closeness c = Compare(frame->Shown(PlotRoute::Lines), shown, background);
        EXPECT_TRUE(c.Close()) << s.Name() << ": " << c;
        Difference(previous, shown, &differing);
        EXPECT_GT(differing, 0) << s.Name();
        previous = shown;
    }
}

TEST_F(PictureTest, BitmapRenderingIsThePictureOnTheScreen)
{
    for (const PictureSetting& s : {PictureSweep()[0], PictureSweep()[60], PictureSweep()[95]}) {
        frame->Apply(s);
        const wxImage shown = frame->Shown(PlotRoute::Automatic);
        wxBitmap bitmap(frame->m_drawPanel->GetClientSize());
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(frame->m_drawPanel->GetBackgroundColour());
            frame->m_drawPanel->DrawDemonstration(dc, DemoKindOfMode(s.mode));
        }
        int differing = 0;
        const std::string where = Difference(bitmap.ConvertToImage(), shown, &differing);
        EXPECT_EQ(differing, 0) << s.Name() << ": " << where;
    }
}

TEST_F(PictureTest, ScaledOrMovedDeviceContextsGetTheLines)
{
    // A device context that maps logical units other than one to one gets
    // the segments as lines, scaled or moved as the context says.
    const struct {
        double scale;
        int originX, originY;
    } mappings[] = {{2.0, 0, 0}, {0.5, 0, 0}, {1.0, 30, -20}};
    for (const auto& m : mappings) {
        for (int mode : {0, 1}) {
            frame->Apply({mode, 3, 200, 400, 500, 1, 300, 4, "01100101"});
            auto render = [&](PlotRoute route) {
                wxBitmap bitmap(600, 400);
                {
                    wxMemoryDC dc(bitmap);
                    dc.SetUserScale(m.scale, m.scale);
                    dc.SetDeviceOrigin(m.originX, m.originY);
                    DrawDemoBy(*frame->m_drawPanel, dc, DemoKindOfMode(mode), route);
                }
                return bitmap.ConvertToImage();
            };
            int differing = 0;
            const std::string where =
                Difference(render(PlotRoute::Lines), render(PlotRoute::Automatic), &differing);
            EXPECT_EQ(differing, 0)
                << m.scale << " " << m.originX << " mode " << mode << ": " << where;
        }
    }
}

TEST_F(PictureTest, DraggingTheFibreSliderShowsThePictureOfTheLines)
{
    for (int mode : {0, 1}) {
        frame->Apply({mode, 5, 0, 400, 500, 3, 300, 8, "10110001"});
        frame->Shown(PlotRoute::Automatic);
        const wxRect r = frame->m_fibreLengthSlider->GetScreenRect();
        const int y = r.y + r.height / 2;
        ASSERT_TRUE(PointerMove(r.x + 12, y));
        ASSERT_TRUE(PointerButton(1, true));
        for (int x = r.x + 12; x < r.x + r.width / 2; x += 3) {
            PointerMove(x, y);
            RunEventsFor(10);
        }
        PointerButton(1, false);
        RunEventsFor(200);
        EXPECT_GT(frame->m_fibreLengthSlider->GetValue(), 100) << mode;

        // What the drag left on the screen, without another paint.
        const wxImage left = GrabScreen(frame->m_drawPanel->GetScreenRect());
        const Closeness c = Compare(frame->Shown(PlotRoute::Lines), left,
                                    frame->m_drawPanel->GetBackgroundColour());
        EXPECT_TRUE(c.Close()) << "mode " << mode << ": " << c;
        ExpectTracesWhereTheGeometryPutsThem(*frame->m_drawPanel, left, mode == 1,
                                             "after the drag");

        // The drag drew again only the bands that changed, over the picture
        // before: the same pixels as the picture drawn whole, which a new
        // panel size asks for.
        const wxSize size = frame->GetSize();
        frame->SetSize(size + wxSize(0, 20));
        RunEventsFor(200);
        frame->SetSize(size);
        RunEventsFor(200);
        ASSERT_EQ(frame->m_drawPanel->GetScreenRect().GetSize(), left.GetSize());
        int differing = 0;
        const std::string where = Difference(frame->Shown(PlotRoute::Automatic), left, &differing);
        EXPECT_EQ(differing, 0) << "mode " << mode << ": " << where;
    }
}
