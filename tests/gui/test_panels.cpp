// Two main windows open at once, the first driven through the X server: each
// drawing panel keeps its own picture and reference, so that what the other
// window drew, saved or kept never decides what this one shows. The second
// window stands beside the screen, so that it covers nothing of the first
// (an expose would repaint the first one's drawing whole and hide a missed
// refresh).
#include <wx/image.h>

#include <string>

#include "GuiTestSupport.h"
#include "SliderInput.h"
#include "X11Support.h"
#include "plot/ReferenceTrace.h"

namespace {

// The pixels that differ between two pictures of the same size, and the
// first of them.
int Differing(const wxImage& a, const wxImage& b, std::string* first)
{
    if (a.GetSize() != b.GetSize()) {
        *first = "the pictures differ in size";
        return -1;
    }
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y)) {
                if (count++ == 0)
                    *first = std::to_string(x) + "," + std::to_string(y);
            }
    return count;
}

// The pixels of a picture in the reference's colour.
int ReferencePixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += MakeRgb(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) ==
                     kReferenceColour;
    return count;
}

class TwoWindowsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        other = new TestFrame;
        other->Show(true);
        other->Move(wxGetDisplaySize().x + 100, 0);
        RunEventsFor(300);
        ASSERT_FALSE(wxRect(wxGetDisplaySize()).Intersects(other->GetScreenRect()));
    }

    void TearDown() override
    {
        if (other)
            DestroyAndWait(other);
        other = nullptr;
        FrameTest::TearDown();
    }

    static wxImage Shown(TestFrame* f) { return GrabScreen(f->m_drawPanel->GetScreenRect()); }

    // Clicks into the first window's fibre slider at its right end, as a
    // student does, and waits until the window has shown the change.
    void ClickFibreToTheEnd()
    {
        const int paints = frame->PaintCount();
        SliderInput(frame->m_fibreLengthSlider).Click(frame->m_fibreLengthSlider->GetMax());
        SettleInput(frame);
        RunEventsUntil([&] { return frame->PaintCount() > paints; }, 1000);
        RunEventsFor(100);
    }

    TestFrame* other = nullptr;
};

}  // namespace

TEST_F(TwoWindowsTest, AWindowShowsItsChangeWhenTheOtherDrewTheSamePicture)
{
    // The second window draws and saves the picture of the fibre at its
    // longest first, at the same panel size; then the first window is moved
    // there. Its panel still shows the start picture and must show the new
    // one.
    ASSERT_EQ(frame->m_drawPanel->GetClientSize(), other->m_drawPanel->GetClientSize());
    const wxImage start = Shown(frame);
    MoveSlider(other->m_fibreLengthSlider, other->m_fibreLengthSlider->GetMax());
    ASSERT_TRUE(other->PanelPicture().IsOk());
    RunEventsFor(200);
    ClickFibreToTheEnd();
    ASSERT_EQ(frame->m_fibreLengthSlider->GetValue(), other->m_fibreLengthSlider->GetValue());

    const wxImage shown = Shown(frame);
    const wxImage picture = frame->PanelPicture();
    std::string where;
    EXPECT_GT(Differing(start, picture, &where), 0) << "the longer fibre changes nothing";
    EXPECT_EQ(Differing(shown, picture, &where), 0) << where;
}

TEST_F(TwoWindowsTest, AReferenceKeptInOneWindowIsNotDrawnInTheOther)
{
    // The second window draws its reference behind its output ...
    other->KeepReference(true);
    RunEventsFor(200);
    ClickFibreToTheEnd();
    EXPECT_GT(ReferencePixels(other->PanelPicture()), 200);
    // ... the first, which keeps none, neither on the screen nor in the
    // saved picture, and shows no legend.
    EXPECT_EQ(ReferencePixels(Shown(frame)), 0);
    EXPECT_EQ(ReferencePixels(frame->PanelPicture()), 0);
    wxWindow* legend = wxWindow::FindWindowByName(wxT("kvlReferenceLegend"), frame);
    EXPECT_TRUE(legend == nullptr || !legend->IsShown());
}
