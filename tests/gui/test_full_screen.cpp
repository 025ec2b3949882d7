// Full screen with real keys (F11, Escape), and the picture a larger drawing
// panel shows: read back from the screen, it is the scaled scene stroked as
// lines onto the window, but for line edges (PictureCompare.h).
#include <X11/keysym.h>
#include <wx/dcclient.h>
#include <wx/display.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GuiTestSupport.h"
#include "PictureCompare.h"
#include "X11Support.h"
#include "gui/PlotPrimitives.h"
#include "plot/PlotScene.h"
#include "res/ResourceBitmap.h"
#include "tests/common/DemoOf.h"

namespace {

void Keep(const wxImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("KVL_TEST_IMAGES"))
        image.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

class FullScreenTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frame->Raise();
        frame->m_fibreLengthSlider->SetFocus();
        // Escape keys that reach the slider with the focus.
        frame->m_fibreLengthSlider->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            escapesPassedOn += event.GetKeyCode() == WXK_ESCAPE;
            event.Skip();
        });
        RunEventsFor(100);
    }

    bool Ticked() const { return frame->GetMenuBar()->IsChecked(MyFrame::kIdFullScreen); }

    bool CoversTheScreen() const
    {
        return frame->GetScreenRect().Contains(wxDisplay(0u).GetGeometry());
    }

    // Presses a key and lets the window follow.
    void Press(unsigned long keySymbol)
    {
        const int paints = frame->PaintCount();
        PressKeySymbol(keySymbol);
        RunEventsFor(300);
        RunEventsUntil([&] { return frame->PaintCount() > paints; }, 1000);
        RunEventsFor(200);
    }

    // The drawing panel read back from the screen, against the panel's scene
    // for its size stroked as lines.
    void ExpectShownAsLines(bool binary, const char* name)
    {
        const wxRect rect = frame->m_drawPanel->GetScreenRect();
        const wxImage shown = GrabScreen(rect);
        Keep(shown, std::string(name) + "-panel");
        const PlotScene scene =
            frame->m_drawPanel->SceneOf(DemoOf(binary), rect.width, rect.height);
        EXPECT_EQ(scene.scale, PictureScale(rect.width, rect.height));
        // The same scene stroked as lines straight onto the window, read back.
        {
            wxClientDC dc(frame->m_drawPanel);
            dc.SetBackground(frame->m_drawPanel->GetBackgroundColour());
            DrawSceneAsLines(dc, scene);
        }
        RunEventsFor(50);
        const wxImage lines = GrabScreen(rect);
        frame->m_drawPanel->Refresh();
        RunEventsFor(100);
        const Closeness c = Compare(lines, shown, frame->m_drawPanel->GetBackgroundColour());
        EXPECT_TRUE(c.Close()) << name << ": " << c;
    }

    int escapesPassedOn = 0;
};

}  // namespace

TEST_F(FullScreenTest, F11EntersAndEscapeLeavesFullScreen)
{
    const wxRect window = frame->GetScreenRect();
    const wxImage before = GrabScreen(frame->m_drawPanel->GetScreenRect());

    // Not in full screen, Escape goes on to the control with the focus.
    Press(XK_Escape);
    EXPECT_EQ(escapesPassedOn, 1);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(frame->GetScreenRect(), window);

    Press(XK_F11);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsFullScreen() && CoversTheScreen(); }));
    EXPECT_TRUE(Ticked());
    const wxSize panel = frame->m_drawPanel->GetSize();
    EXPECT_GT(PictureScale(panel.x, panel.y), 1.2) << panel.x << "x" << panel.y;
    // The controls keep their height; the drawing panel takes the rest.
    EXPECT_GT(panel.y, 2 * frame->m_drawPanel->GetMinSize().y);

    // In full screen, Escape leaves it and goes nowhere else.
    Press(XK_Escape);
    EXPECT_TRUE(RunEventsUntil([&] { return frame->GetScreenRect() == window; }));
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_FALSE(Ticked());
    EXPECT_EQ(escapesPassedOn, 1);
    // ... and the picture is the start size's again, pixel for pixel.
    const wxImage after = GrabScreen(frame->m_drawPanel->GetScreenRect());
    ASSERT_EQ(after.GetSize(), before.GetSize());
    EXPECT_EQ(std::memcmp(after.GetData(), before.GetData(),
                          static_cast<std::size_t>(after.GetWidth()) * after.GetHeight() * 3),
              0);

    // F11 toggles.
    Press(XK_F11);
    EXPECT_TRUE(RunEventsUntil([&] { return frame->IsFullScreen() && CoversTheScreen(); }));
    EXPECT_TRUE(Ticked());
    Press(XK_F11);
    EXPECT_TRUE(RunEventsUntil([&] { return frame->GetScreenRect() == window; }));
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_FALSE(Ticked());
    EXPECT_EQ(escapesPassedOn, 1);
}

// The size the user gave the window comes back after full screen, and the
// window's least size is one its start size already satisfies.
TEST_F(FullScreenTest, F11AndBackGivesBackTheSizeTheWindowHad)
{
    const wxSize start = frame->GetSize();
    const wxSize least = frame->GetMinSize();
    EXPECT_LE(least.x, start.x);
    EXPECT_LE(least.y, start.y);
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxSize chosen(std::min(start.x + 120, area.width), std::min(start.y + 80, area.height));
    frame->SetSize(chosen);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->GetSize() == chosen; }));
    RunEventsFor(200);
    const wxRect window = frame->GetScreenRect();

    Press(XK_F11);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsFullScreen() && CoversTheScreen(); }));
    Press(XK_F11);
    EXPECT_TRUE(RunEventsUntil([&] { return frame->GetScreenRect() == window; }))
        << "back at " << frame->GetScreenRect().width << "x" << frame->GetScreenRect().height
        << ", not " << window.width << "x" << window.height;
    EXPECT_FALSE(frame->IsFullScreen());
}

TEST_F(FullScreenTest, LargerPanelShowsTheScaledPicture)
{
    const struct {
        const char* name;
        wxSize window;  // or full screen
    } sizes[] = {
        {"start", wxSize(1009, 669)},
        {"wide", wxSize(1270, 700)},
        {"tall", wxSize(1100, 1000)},
        {"full-screen", wxDefaultSize},
    };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        if (size.window == wxDefaultSize) {
            Press(XK_F11);
            ASSERT_TRUE(RunEventsUntil([&] { return frame->IsFullScreen() && CoversTheScreen(); }));
        } else {
            frame->SetSize(size.window);
            RunEventsFor(200);
        }
        for (const bool binary : {false, true}) {
            const int paints = frame->PaintCount();
            SelectMode(frame, binary ? 1 : 0);
            RunEventsUntil([&] { return frame->PaintCount() > paints; }, 2000);
            RunEventsFor(200);
            const std::string name = std::string(size.name) + (binary ? "-binary" : "-sinusoids");
            ExpectShownAsLines(binary, name.c_str());
            Keep(GrabScreen(wxDisplay(0u).GetGeometry()), name + "-screen");
        }
    }
    Press(XK_Escape);
    EXPECT_FALSE(frame->IsFullScreen());
}
