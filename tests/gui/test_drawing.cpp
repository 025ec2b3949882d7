// What the drawing panel shows: the renderers painted into a bitmap of the
// panel's size, and the panel itself read back from the screen.
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>

#include "GuiTestSupport.h"
#include "X11Support.h"
#include "gui/PlotPrimitives.h"
#include "tests/common/DemoOf.h"

namespace {

enum class Ink { Background, Black, Grey, Other };

Ink InkAt(const wxImage& image, int x, int y)
{
    const unsigned char r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
    if (r < 40 && g < 40 && b < 40)
        return Ink::Black;
    if (r == 128 && g == 128 && b == 128)
        return Ink::Grey;
    if (r > 200 && g > 200 && b > 190)
        return Ink::Background;
    return Ink::Other;
}

// The drawing panel painted by the renderer of the selected demonstration,
// into a bitmap of the panel's size.
wxImage RenderPanel(TestFrame* frame, bool binary)
{
    wxBitmap bitmap(frame->m_drawPanel->GetClientSize());
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(frame->m_drawPanel->GetBackgroundColour());
        frame->m_drawPanel->DrawDemonstration(dc, DemoOf(binary));
    }
    return bitmap.ConvertToImage();
}

// The drawing panel as it is on the screen.
wxImage GrabPanel(TestFrame* frame)
{
    return GrabScreen(frame->m_drawPanel->GetScreenRect());
}

// Keeps a picture for a look when KVL_TEST_IMAGES names a folder.
void Keep(const wxImage& image, const char* name)
{
    if (const char* folder = std::getenv("KVL_TEST_IMAGES"))
        image.SaveFile(wxString::Format("%s/%s.png", folder, name), wxBITMAP_TYPE_PNG);
}

int CountInk(const wxImage& image, Ink ink, const wxRect& area)
{
    int count = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            count += InkAt(image, x, y) == ink;
    return count;
}

}  // namespace

TEST_F(FrameTest, SinusoidTracesLieWhereTheGeometryPutsThem)
{
    const wxImage image = RenderPanel(frame, false);
    Keep(image, "sinusoids");
    ASSERT_GE(image.GetWidth(), 950);
    ASSERT_GE(image.GetHeight(), 250);
    // Gain 0.5 and amplitude 90: the input swings within 45 px of y = 90, the
    // output within 45 px of y = 190; nothing is drawn right of x = 940 or
    // below the output's band.
    EXPECT_GT(CountInk(image, Ink::Black, wxRect(20, 40, 920, 100)), 900);
    EXPECT_GT(CountInk(image, Ink::Black, wxRect(20, 140, 920, 100)), 900);
    EXPECT_EQ(CountInk(image, Ink::Black, wxRect(0, 0, image.GetWidth(), 40)), 0);
    EXPECT_EQ(
        CountInk(image, Ink::Black, wxRect(0, 242, image.GetWidth(), image.GetHeight() - 242)), 0);
    EXPECT_EQ(
        CountInk(image, Ink::Black, wxRect(945, 0, image.GetWidth() - 945, image.GetHeight())), 0);

    // At the start the fibre is 0 m long, so the output repeats the input
    // exactly, 100 px lower.
    int differing = 0;
    for (int y = 40; y < 140; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            differing +=
                (InkAt(image, x, y) == Ink::Black) != (InkAt(image, x, y + 100) == Ink::Black);
    EXPECT_EQ(differing, 0);
}

TEST_F(FrameTest, BinarySignalTracesAndFormulaPicture)
{
    SelectMode(frame, 1);
    const wxImage image = RenderPanel(frame, true);
    Keep(image, "binary");
    // The formula picture in the top-left corner, on its own background.
    EXPECT_EQ(image.GetRed(2, 2), 212);
    EXPECT_EQ(image.GetGreen(2, 2), 208);
    EXPECT_EQ(image.GetBlue(2, 2), 200);
    EXPECT_EQ(image.GetRed(150, 20), 212);
    EXPECT_GT(CountInk(image, Ink::Black, wxRect(0, 0, 153, 45)), 100);

    // Square wave of "01010000" at scale 4: 23 px slots, 1-levels at y = 50
    // over x = 66..89 and 112..135, 0-levels at y = 140.
    const struct {
        int x, y;
        Ink ink;
    } points[] = {
        {30, 140, Ink::Black},
        {75, 50, Ink::Black},
        {75, 140, Ink::Background},
        {100, 140, Ink::Black},
        {120, 50, Ink::Black},
        {200, 140, Ink::Black},
        {66, 95, Ink::Black},
        {89, 95, Ink::Black},
        {260, 140, Ink::Background},
        // The output: unshifted at the start (1 m of fibre, 1 us pulses), the
        // 1-slots at y = 150 and the rest on the base line at y = 240.
        {75, 150, Ink::Black},
        {75, 200, Ink::Background},
        {40, 240, Ink::Black},
        {600, 240, Ink::Black},
        {910, 240, Ink::Black},
        {600, 150, Ink::Background},
        {945, 240, Ink::Background},
    };
    for (const auto& p : points)
        EXPECT_EQ(InkAt(image, p.x, p.y), p.ink) << p.x << "," << p.y;
}

TEST_F(FrameTest, BaseLinesAreGreyAndEndAtX900)
{
    // Between the crossings of the sinusoids the grey base lines show, at
    // y = 90 and y = 190, from x = 20 to x = 900 and not beyond.
    const wxImage image = RenderPanel(frame, false);
    for (int y : {90, 190}) {
        EXPECT_GT(CountInk(image, Ink::Grey, wxRect(20, y, 881, 1)), 200) << y;
        EXPECT_EQ(CountInk(image, Ink::Grey, wxRect(0, y, 20, 1)), 0) << y;
        EXPECT_EQ(CountInk(image, Ink::Grey, wxRect(902, y, image.GetWidth() - 902, 1)), 0) << y;
        EXPECT_EQ(CountInk(image, Ink::Grey, wxRect(20, y - 2, 881, 1)), 0) << y;
    }
}

TEST_F(FrameTest, TheWindowShowsTheSelectedDemonstration)
{
    // Read back from the screen what the paint handler drew into the panel.
    RunEventsFor(100);
    wxImage shown = GrabPanel(frame);
    Keep(shown, "window-sinusoids");
    EXPECT_EQ(InkAt(shown, 2, 2), Ink::Background);
    EXPECT_GT(CountInk(shown, Ink::Black, wxRect(20, 40, 920, 200)), 1800);

    const int paints = frame->PaintCount();
    SelectMode(frame, 1);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->PaintCount() > paints; }));
    RunEventsFor(300);
    shown = GrabPanel(frame);
    Keep(shown, "window-binary");
    EXPECT_EQ(shown.GetRed(2, 2), 212);
    EXPECT_EQ(shown.GetGreen(2, 2), 208);
    EXPECT_EQ(shown.GetBlue(2, 2), 200);
    EXPECT_EQ(InkAt(shown, 75, 50), Ink::Black);
    EXPECT_EQ(InkAt(shown, 75, 150), Ink::Black);
}
