// The layout at the start-up size: the drawing area has room for both traces
// and every control can be read in full. CTest runs these tests again with
// larger text (GDK_DPI_SCALE).
#include <wx/display.h>

#include <cstdlib>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/Language.h"
#include "gui/Texts.h"
#include "model/DisplayTexts.h"

namespace {

std::vector<wxWindow*> Controls(TestFrame* frame)
{
    std::vector<wxWindow*> controls;
    // The controls on screen: the measurements row is hidden at start.
    for (wxWindow* child : frame->m_mainPanel->GetChildren())
        if (child != frame->m_drawPanel && child->IsShown())
            controls.push_back(child);
    return controls;
}

}  // namespace

// The window as it opens; CTest runs this group at several font scales.
class LayoutTest : public FrameTest
{
};

TEST_F(LayoutTest, DrawingPanelHasRoomForBothTraces)
{
    const wxSize size = frame->m_drawPanel->GetClientSize();
    // The lower trace of both demonstrations reaches down to y = 240, and the
    // wave traces run on to x = 938.
    EXPECT_GE(size.x, 950);
    EXPECT_GE(size.y, 250);
}

TEST_F(LayoutTest, EveryControlLiesInsideTheWindowAndNoneOverlap)
{
    const wxRect client(wxPoint(0, 0), frame->m_mainPanel->GetClientSize());
    const std::vector<wxWindow*> controls = Controls(frame);
    ASSERT_EQ(controls.size(), 25u);
    const wxRect drawArea = frame->m_drawPanel->GetRect();
    for (wxWindow* control : controls) {
        const wxRect rect = control->GetRect();
        SCOPED_TRACE(control->GetLabel().utf8_str().data());
        EXPECT_TRUE(client.Contains(rect))
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        EXPECT_FALSE(drawArea.Intersects(rect));
        for (wxWindow* other : controls) {
            if (other != control) {
                EXPECT_FALSE(rect.Intersects(other->GetRect()))
                    << "overlaps " << other->GetLabel().utf8_str().data();
            }
        }
    }
}

// Checks that every control lies whole inside the window, none overlaps
// another or the drawing area, and that area holds both traces.
static void ExpectEveryControlWhole(TestFrame* frame)
{
    const wxRect client(wxPoint(0, 0), frame->m_mainPanel->GetClientSize());
    const wxSize draw = frame->m_drawPanel->GetClientSize();
    EXPECT_GE(draw.x, TestFrame::kMinDrawWidth);
    EXPECT_GE(draw.y, TestFrame::kMinDrawHeight);
    for (wxWindow* control : Controls(frame)) {
        SCOPED_TRACE(control->GetLabel().utf8_str().data());
        const wxRect rect = control->GetRect();
        EXPECT_TRUE(client.Contains(rect))
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << " in "
            << client.width << "x" << client.height;
        // Text controls ask for more height once on screen than they need.
        EXPECT_GE(rect.width, control->GetBestSize().x);
        if (!dynamic_cast<wxTextCtrl*>(control)) {
            EXPECT_GE(rect.height, control->GetBestSize().y);
        }
    }
}

TEST_F(LayoutTest, NoLabelIsCutShort)
{
    const std::vector<wxWindow*> labelled = {
        frame->m_modeRadio,           frame->m_sinusoidCountLabel,  frame->m_signalLabel,
        frame->m_fibreLengthLabel,    frame->m_wavelengthFromLabel, frame->m_wavelengthToLabel,
        frame->m_lockDifferenceCheck, frame->m_materialLabel,       frame->m_pulseLengthLabel,
        frame->m_graphScaleLabel,
    };
    for (wxWindow* window : labelled) {
        SCOPED_TRACE(window->GetLabel().utf8_str().data());
        EXPECT_GE(window->GetSize().x, window->GetBestSize().x);
        EXPECT_GE(window->GetSize().y, window->GetBestSize().y);
    }
}

TEST_F(LayoutTest, LargerWindowGrowsDrawingAreaAndKeepsControlSizes)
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

TEST_F(LayoutTest, OpensAtItsUsualSizeUnlessLargerTextNeedsMore)
{
    const char* scale = std::getenv("GDK_DPI_SCALE");
    if (!scale || std::atof(scale) == 1.0)
        EXPECT_EQ(frame->GetSize(), wxSize(1009, 669));
    else
        EXPECT_TRUE(frame->GetSize().x >= 1009 && frame->GetSize().y >= 669);
    const wxRect workArea = wxDisplay(0u).GetClientArea();
    EXPECT_LE(frame->GetSize().x, workArea.width);
    EXPECT_LE(frame->GetSize().y, workArea.height);
    ExpectEveryControlWhole(frame);
}

TEST_F(LayoutTest, EveryDisplayHoldsItsWidestText)
{
    const struct {
        wxTextCtrl* TestFrame::*display;
        ValueDisplay shows;
    } displays[] = {
        {&TestFrame::m_fibreLengthValue, ValueDisplay::FibreLength},
        {&TestFrame::m_wavelengthFromValue, ValueDisplay::Wavelength},
        {&TestFrame::m_wavelengthToValue, ValueDisplay::Wavelength},
        {&TestFrame::m_cauchyBValue, ValueDisplay::CauchyB},
        {&TestFrame::m_graphScaleValue, ValueDisplay::GraphScale},
        {&TestFrame::m_pulseLengthValue, ValueDisplay::PulseLength},
        {&TestFrame::m_sinusoidCountValue, ValueDisplay::SinusoidCount},
    };
    // In either language: the words of the texts are translated (the time
    // units of the pulse length are longer in English).
    for (UiLanguage language : {UiLanguage::Czech, UiLanguage::English}) {
        frame->ShowInLanguage(language);
        RunEventsFor(50);
        SCOPED_TRACE(language == UiLanguage::English ? "English" : "Czech");
        for (const auto& entry : displays) {
            wxTextCtrl* display = frame->*entry.display;
            for (const std::string& text : DisplayTextShapes(entry.shows)) {
                const wxString shown = TrDisplay(text);
                SCOPED_TRACE(shown.utf8_str().data());
                int width = 0, height = 0;
                display->GetTextExtent(shown, &width, &height);
                EXPECT_GE(display->GetSize().x, display->GetSizeFromTextSize(width).x);
            }
        }
    }
    frame->ShowInLanguage(UiLanguage::Czech);
    int width = 0, height = 0;
    frame->m_signalText->GetTextExtent(wxT("01010000"), &width, &height);
    EXPECT_GE(frame->m_signalText->GetSize().x, frame->m_signalText->GetSizeFromTextSize(width).x);
}

TEST_F(LayoutTest, WindowDoesNotShrinkBelowItsLayout)
{
    const wxSize minimum = frame->GetMinSize();
    EXPECT_GE(minimum.x, TestFrame::kMinDrawWidth);
    EXPECT_GE(minimum.y, TestFrame::kMinDrawHeight);
    for (const wxSize& asked :
         {wxSize(200, 200), wxSize(1, 1), wxSize(1009, 400), wxSize(600, 669)}) {
        SCOPED_TRACE(std::to_string(asked.x) + "x" + std::to_string(asked.y));
        frame->SetSize(asked);
        RunEventsFor(50);
        EXPECT_GE(frame->GetSize().x, minimum.x);
        EXPECT_GE(frame->GetSize().y, minimum.y);
        ExpectEveryControlWhole(frame);
    }
}
