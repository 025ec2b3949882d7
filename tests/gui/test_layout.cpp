// The layout at the start-up size: the drawing area has room for both traces
// and every control can be read in full.
#include <vector>

#include "GuiTestSupport.h"

namespace {

std::vector<wxWindow*> Controls(TestFrame* frame)
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : frame->m_mainPanel->GetChildren())
        if (child != frame->m_drawPanel)
            controls.push_back(child);
    return controls;
}

}  // namespace

TEST_F(FrameTest, DrawingPanelHasRoomForBothTraces)
{
    const wxSize size = frame->m_drawPanel->GetClientSize();
    // The lower trace of both demonstrations reaches down to y = 240, and the
    // wave traces run on to x = 938.
    EXPECT_GE(size.x, 950);
    EXPECT_GE(size.y, 250);
}

TEST_F(FrameTest, EveryControlLiesInsideTheWindowAndNoneOverlap)
{
    const wxRect client(wxPoint(0, 0), frame->m_mainPanel->GetClientSize());
    const std::vector<wxWindow*> controls = Controls(frame);
    ASSERT_EQ(controls.size(), 25u);
    const wxRect drawArea = frame->m_drawPanel->GetRect();
    for (wxWindow* control : controls) {
        const wxRect rect = control->GetRect();
        SCOPED_TRACE(control->GetLabel().utf8_str().data());
        EXPECT_TRUE(client.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width
                                           << "x" << rect.height;
        EXPECT_FALSE(drawArea.Intersects(rect));
        for (wxWindow* other : controls) {
            if (other != control) {
                EXPECT_FALSE(rect.Intersects(other->GetRect()))
                    << "overlaps " << other->GetLabel().utf8_str().data();
            }
        }
    }
}

TEST_F(FrameTest, NoLabelIsCutShort)
{
    const std::vector<wxWindow*> labelled = {
        frame->m_modeRadio,          frame->m_sinusoidCountLabel, frame->m_signalLabel,
        frame->m_fibreLengthLabel,   frame->m_wavelengthFromLabel, frame->m_wavelengthToLabel,
        frame->m_lockDifferenceCheck, frame->m_materialLabel,     frame->m_pulseLengthLabel,
        frame->m_graphScaleLabel,
    };
    for (wxWindow* window : labelled) {
        SCOPED_TRACE(window->GetLabel().utf8_str().data());
        EXPECT_GE(window->GetSize().x, window->GetBestSize().x);
        EXPECT_GE(window->GetSize().y, window->GetBestSize().y);
    }
}

TEST_F(FrameTest, LargerWindowGrowsDrawingAreaAndKeepsControlSizes)
{
    const wxSize drawBefore = frame->m_drawPanel->GetSize();
    const wxSize sliderBefore = frame->m_fibreLengthSlider->GetSize();
    frame->SetSize(wxSize(1209, 869));
    frame->Layout();
    RunEventsFor(50);
    const wxSize drawAfter = frame->m_drawPanel->GetSize();
    EXPECT_GT(drawAfter.x, drawBefore.x);
    EXPECT_GT(drawAfter.y, drawBefore.y);
    EXPECT_EQ(frame->m_fibreLengthSlider->GetSize(), sliderBefore);
    // The label and the lock box stay side by side.
    EXPECT_EQ(frame->m_wavelengthToLabel->GetPosition().y,
              frame->m_lockDifferenceCheck->GetPosition().y);
}
