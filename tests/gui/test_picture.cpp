// The drawing panel's picture, read back from the screen: drawn in memory and
// shown in one go, it is pixel for pixel the picture of the same segments
// stroked as lines through the window's graphics context (the vector route,
// as the program drew it before), over the whole picture sweep, at the start
// size and larger, after real pointer input; and at the start size each
// picture is the one recorded from the window before the drawing moved into
// memory (picture_hashes.txt).
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "GuiTestSupport.h"
#include "X11Support.h"
#include "plot/PlotPrimitives.h"
#include "plot/Raster.h"
#include "tests/common/PictureHash.h"
#include "tests/common/PictureSweep.h"
#include "tests/common/SettingFrame.h"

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
        if (m_modeRadio->GetSelection() == 1)
            DrawBinarySignalDemo(dc, route);
        else
            DrawSinusoidDemo(dc, route);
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

std::map<std::string, std::string> RecordedHashes()
{
    std::map<std::string, std::string> hashes;
    std::ifstream file(KVL_PICTURE_HASHES);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, hash;
        fields >> name >> hash;
        hashes[name] = hash;
    }
    return hashes;
}

std::string HashText(std::uint64_t hash)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void Keep(const wxImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("KVL_TEST_IMAGES"))
        image.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

}  // namespace

TEST_F(PictureTest, EverySettingShowsThePictureOfTheLinesAndTheRecordedOne)
{
    const std::map<std::string, std::string> recorded = RecordedHashes();
    ASSERT_EQ(recorded.size(), PictureSweep().size()) << KVL_PICTURE_HASHES;
    const wxSize panel = frame->m_drawPanel->GetClientSize();
    ASSERT_GE(panel.x, kPictureHashWidth);
    ASSERT_GE(panel.y, kPictureHashHeight);
    const wxColour background = frame->m_drawPanel->GetBackgroundColour();

    for (const PictureSetting& s : PictureSweep()) {
        frame->Apply(s);
        const wxImage lines = frame->Shown(PlotRoute::Lines);
        const wxImage shown = frame->Shown(PlotRoute::Automatic);
        int differing = 0;
        const std::string where = Difference(lines, shown, &differing);
        EXPECT_EQ(differing, 0) << s.Name() << ": " << where;
        EXPECT_EQ(HashText(PictureHash(shown, background)), recorded.at(s.Name())) << s.Name();
        if (differing != 0) {
            Keep(lines, s.Name() + "-lines");
            Keep(shown, s.Name() + "-shown");
        }
    }
}

TEST_F(PictureTest, LargerWindowShowsThePictureOfTheLines)
{
    frame->SetSize(1250, 900);
    RunEventsFor(200);
    ASSERT_GT(frame->m_drawPanel->GetClientSize().y, 400);
    const std::vector<PictureSetting> sweep = PictureSweep();
    for (std::size_t i = 0; i < sweep.size(); i += 7) {
        frame->Apply(sweep[i]);
        int differing = 0;
        const std::string where = Difference(frame->Shown(PlotRoute::Lines),
                                             frame->Shown(PlotRoute::Automatic), &differing);
        EXPECT_EQ(differing, 0) << sweep[i].Name() << ": " << where;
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
    wxImage previous = first;
    for (const PictureSetting& s : settings) {
        frame->Apply(s);
        const wxImage shown = frame->Shown(PlotRoute::Automatic);
        Difference(frame->Shown(PlotRoute::Lines), shown, &differing);
        EXPECT_EQ(differing, 0) << s.Name();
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
            if (s.mode == 1)
                DrawBinarySignalDemo(dc);
            else
                DrawSinusoidDemo(dc);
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
                    if (mode == 1)
                        DrawBinarySignalDemo(dc, route);
                    else
                        DrawSinusoidDemo(dc, route);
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
        int differing = 0;
        const std::string where = Difference(frame->Shown(PlotRoute::Lines), left, &differing);
        EXPECT_EQ(differing, 0) << "mode " << mode << ": " << where;
    }
}

// ---------------------------------------------------------------------------
// The stroker against the window's own lines, for random segments.

namespace {

class SegmentPanel : public wxPanel
{
public:
    explicit SegmentPanel(wxWindow* parent)
        : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(1200, 900))
    {
        Bind(wxEVT_PAINT, &SegmentPanel::OnPaint, this);
    }

    std::vector<Segment> segments;
    int width = 1;
    int paints = 0;

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxBLACK, width, wxPENSTYLE_SOLID));
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        ASSERT_NE(gc, nullptr);
        std::vector<wxPoint2DDouble> begins, ends;
        for (const Segment& s : segments) {
            begins.emplace_back(s.x1, s.y1);
            ends.emplace_back(s.x2, s.y2);
        }
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        if (!segments.empty())
            gc->StrokeLines(segments.size(), begins.data(), ends.data());
        ++paints;
    }
};

}  // namespace

TEST(StrokerAgainstTheWindow, RandomSegmentsFillThePixelsOfTheWindowsLines)
{
    const unsigned seed = 20261215;
    std::mt19937 random(seed);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("segments"), wxPoint(0, 0), wxSize(1220, 940));
    auto* panel = new SegmentPanel(frame);
    frame->Show(true);
    ASSERT_TRUE(RunEventsUntil([panel] { return panel->paints > 0; }));

    // Each segment in a cell of its own: short ones in 50 px cells, long
    // ones in 300 px cells; every direction, and the special ones (level,
    // upright, diagonal, nearly level or upright, a dot) often.
    int checked = 0;
    for (int batch = 0; batch < 24; ++batch) {
        const int cell = batch % 4 == 3 ? 300 : 50;
        const int reach = cell == 300 ? 140 : 18;
        panel->width = 1 + batch % 4;
        panel->segments.clear();
        std::uniform_int_distribution<int> along(-reach, reach);
        for (int top = 0; top + cell <= 900; top += cell) {
            for (int left = 0; left + cell <= 1200; left += cell) {
                int dx = along(random), dy = along(random);
                switch (random() % 10) {
                case 0:
                    dx = 0;
                    break;
                case 1:
                    dy = 0;
                    break;
                case 2:
                    dy = dx;
                    break;
                case 3:
                    dy = -dx;
                    break;
                case 4:
                    dx = static_cast<int>(random() % 3) - 1;
                    break;
                case 5:
                    dy = static_cast<int>(random() % 3) - 1;
                    break;
                case 6:
                    dx = dy = 0;
                    break;
                default:
                    break;
                }
                const int x = left + cell / 2, y = top + cell / 2;
                panel->segments.push_back({x, y, x + dx, y + dy});
            }
        }
        const int before = panel->paints;
        panel->Refresh();
        panel->Update();
        ASSERT_TRUE(RunEventsUntil([&] { return panel->paints > before; }));
        wxTheApp->Yield(true);
        const wxImage shown = GrabScreen(panel->GetScreenRect());

        PixelCanvas canvas(1200, 900, MakeRgb(255, 255, 255));
        LineStroker(panel->width).Stroke(canvas, panel->segments, MakeRgb(0, 0, 0));
        std::vector<bool> wrong(panel->segments.size(), false);
        const int columns = 1200 / cell;
        for (int y = 0; y < 900; ++y)
            for (int x = 0; x < 1200; ++x) {
                const Rgb mine = canvas.At(x, y);
                if (shown.GetRed(x, y) != RedOf(mine) || shown.GetGreen(x, y) != GreenOf(mine) ||
                    shown.GetBlue(x, y) != BlueOf(mine))
                    wrong[static_cast<std::size_t>((y / cell) * columns + x / cell)] = true;
            }
        for (std::size_t i = 0; i < wrong.size(); ++i) {
            const Segment& s = panel->segments[i];
            EXPECT_FALSE(wrong[i]) << "width " << panel->width << ", seed " << seed << ": (" << s.x1
                                   << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ")";
        }
        checked += static_cast<int>(panel->segments.size());
    }
    EXPECT_GT(checked, 5000);
    DestroyAndWait(frame);
}
