// The drawing's time axis picked in the menu with real keys through the X
// server: "Zobrazení → Časová osa" draws the axis below the traces, in the
// window and in the saved pictures; picked again, the picture is the start
// picture again, which has no axis.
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
#include "gui/Settings.h"
#include "plot/TimeAxis.h"
#include "tests/common/DemoOf.h"

namespace {

class TimeAxisTest : public FrameTest
{
protected:
    void TearDown() override
    {
        // Off again for the windows of the tests that follow, whatever
        // happened here (each window's drawing keeps its own).
        settings::kTimeAxisShown.Write(false);
        if (!folder.empty())
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        FrameTest::TearDown();
    }

    // F10 opens the first menu, Right twice goes to "Zobrazení", Down to its
    // fifth item (full screen, measurements, the model, the reference, the
    // time axis), Return ticks or unticks it.
    void PickTimeAxisInMenu()
    {
        frame->Raise();
        frame->m_signalText->SetFocus();
        RunEventsFor(150);
        PressKeySymbol(XK_F10);
        RunEventsFor(200);
        for (int i = 0; i < 2; ++i) {
            PressKeySymbol(XK_Right);
            RunEventsFor(100);
        }
        for (int i = 0; i < 5; ++i) {
            PressKeySymbol(XK_Down);
            RunEventsFor(50);
        }
        PressKeySymbol(XK_Return);
        RunEventsFor(300);
    }

    bool Ticked() const { return frame->GetMenuBar()->IsChecked(kvlMyFrame::kIdTimeAxis); }

    wxString folder;
};

// The dark pixels of a row of a picture between two columns.
int DarkPixels(const wxImage& image, int y, int from, int to)
{
    int count = 0;
    for (int x = from; x < to && x < image.GetWidth(); ++x)
        if (image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80)
            ++count;
    return count;
}

// Whether two pictures of one width have the same pixels above row `below`.
bool SameAbove(const wxImage& a, const wxImage& b, int below)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() < below || b.GetHeight() < below)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(a.GetWidth()) * 3u * below;
    return std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           SameAbove(a, b, a.GetHeight());
}

TEST_F(TimeAxisTest, MenuItemShowsTheAxisInTheWindowAndThePicturesAndHidesItAgain)
{
    EXPECT_FALSE(Ticked());
    const wxImage start = frame->PanelPicture();
    ASSERT_TRUE(start.IsOk());
    ASSERT_EQ(start.GetWidth(), kStartPanelWidth);
    // The start picture has nothing on the axis's row.
    EXPECT_EQ(DarkPixels(start, kTimeAxisY, kPlotLeft, kTimeAxisRight), 0);

    PickTimeAxisInMenu();
    ASSERT_TRUE(RunEventsUntil([&] { return Ticked(); })) << "the menu item was not ticked";
    const wxImage sinusoids = frame->PanelPicture();
    // The axis's line over the drawing's width, the traces above it as they
    // were.
    EXPECT_GT(DarkPixels(sinusoids, kTimeAxisY, kPlotLeft, kTimeAxisRight),
              kTimeAxisRight - kPlotLeft - 5);
    // (The unit stands beside the line's end, its top a label's height up.)
    EXPECT_TRUE(SameAbove(start, sinusoids, kTimeAxisY - kTimeAxisLabelSize));
    // Numbers under the ticks.
    int labelPixels = 0;
    for (int y = kTimeAxisLabelBaseline - kTimeAxisLabelSize; y <= kTimeAxisLabelBaseline; ++y)
        labelPixels += DarkPixels(sinusoids, y, 0, sinusoids.GetWidth());
    EXPECT_GT(labelPixels, 30);
    // The window shows what its pictures show.
    const wxImage screen = GrabScreen(frame->m_drawPanel->GetScreenRect());
    EXPECT_GT(DarkPixels(screen, kTimeAxisY, kPlotLeft, kTimeAxisRight),
              kTimeAxisRight - kPlotLeft - 5);

    // "Binární signál": its own ticks; a long fibre, the output spread out
    // (a screenshot of that for the manual); then the output of a shorter
    // one kept as the reference, its legend off the axis.
    SelectMode(frame, 1);
    RunEventsFor(200);
    const int fibre = frame->m_fibreLengthSlider->GetValue();
    MoveSlider(frame->m_fibreLengthSlider, 700);
    RunEventsFor(200);
    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        GrabScreen(frame->GetScreenRect())
            .SaveFile(wxString(keep) + "/time-axis-window.png", wxBITMAP_TYPE_PNG);
    MoveSlider(frame->m_fibreLengthSlider, 650);
    frame->KeepReference(true);
    MoveSlider(frame->m_fibreLengthSlider, 700);
    RunEventsFor(200);
    wxWindow* legend = wxWindow::FindWindowByName(wxT("kvlReferenceLegend"), frame);
    ASSERT_TRUE(legend && legend->IsShown());
    // Below the axis where there is room, else above the traces, never
    // over the axis and its numbers.
    const wxRect axisRows(0, kTimeAxisY - kTimeAxisLabelSize, kStartPanelWidth,
                          kTimeAxisBottom - (kTimeAxisY - kTimeAxisLabelSize));
    EXPECT_FALSE(legend->GetRect().Intersects(axisRows)) << "the legend over the axis";
    const wxImage binary = frame->PanelPicture();
    EXPECT_GT(DarkPixels(binary, kTimeAxisY, kPlotLeft, kTimeAxisRight),
              kTimeAxisRight - kPlotLeft - 5);
    if (const char* keep = std::getenv("KVL_TEST_IMAGES")) {
        sinusoids.SaveFile(wxString(keep) + "/time-axis-sinusoids.png", wxBITMAP_TYPE_PNG);
        binary.SaveFile(wxString(keep) + "/time-axis-binary.png", wxBITMAP_TYPE_PNG);
        GrabScreen(frame->GetScreenRect())
            .SaveFile(wxString(keep) + "/time-axis-reference.png", wxBITMAP_TYPE_PNG);
    }

    // In the saved pictures: the PNG as the window, the SVG with the
    // numbers and the unit as text.
    folder = wxString::Format("/tmp/kvl-time-axis-%d", static_cast<int>(getpid()));
    if (const char* scratch = std::getenv("TMPDIR"))
        folder = wxString::Format("%s/kvl-time-axis-%d", scratch, static_cast<int>(getpid()));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(wxMkdir(folder, 0700));
    ASSERT_TRUE(frame->SavePicture(folder + "/axis.png"));
    wxImage png;
    {
        const std::string bytes = ReadAll(folder + "/axis.png");
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        ASSERT_TRUE(png.LoadFile(stream, wxBITMAP_TYPE_PNG));
    }
    // (The caption below it.)
    EXPECT_TRUE(SameAbove(png, binary, binary.GetHeight()));
    ASSERT_TRUE(frame->SavePicture(folder + "/axis.svg"));
    const std::string svg = ReadAll(folder + "/axis.svg");
    const TimeAxis axis = TimeAxisOf(CaptureParameters(), DemoOf(true));
    ASSERT_TRUE(axis.valid);
    EXPECT_NE(svg.find(">" + axis.unit + "</text>"), std::string::npos);
    EXPECT_NE(svg.find(">" + axis.ticks[1].label + "</text>"), std::string::npos);
    EXPECT_TRUE(settings::kTimeAxisShown.Read());

    // Picked again: the start picture, pixel for pixel.
    frame->KeepReference(false);
    MoveSlider(frame->m_fibreLengthSlider, fibre);
    SelectMode(frame, 0);
    PickTimeAxisInMenu();
    ASSERT_TRUE(RunEventsUntil([&] { return !Ticked(); })) << "the menu item stayed ticked";
    EXPECT_TRUE(SamePixels(frame->PanelPicture(), start));
    EXPECT_FALSE(settings::kTimeAxisShown.Read());
}

}  // namespace
