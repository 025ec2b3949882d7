// The window as the student first sees it.
#include <clocale>
#include <cstring>

#include "GuiTestSupport.h"
#include "app/HelloWorldApp.h"

namespace {

// Decodes the literal as UTF-8 whatever the locale. wxString's implicit conversion from const
// char* goes through the C library's locale, which under "C" cannot convert the Czech letters, so
// the expected texts would be wrong themselves.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

}  // namespace

TEST(StartUp, RunsInTheCLocaleForTheseTests)
{
    // The text tests below only prove something when the C library's locale
    // cannot convert non-ASCII narrow strings.
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    // setlocale with a null second argument only queries. The assertion ends the test before
    // strcmp could be given a null pointer.
    ASSERT_NE(locale, nullptr);
    EXPECT_TRUE(std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) << locale;
}

TEST_F(FrameTest, CzechTextsReadAsWrittenInEveryLocale)
{
    EXPECT_EQ(frame->GetTitle(), U("Projekt KVL - disperze v optickém vlákně"));

    const struct {
        wxWindow* window;
        const char* text;
    } labels[] = {
        {frame->m_modeRadio, "Demonstrace posunu:"},
        {frame->m_sinusoidCountLabel, "Počet sinusovek:"},
        {frame->m_signalLabel, "Binární signál (8 bitů):"},
        {frame->m_fibreLengthLabel, "Délka optického vlákna:"},
        {frame->m_wavelengthFromLabel, "Vlnová délka od:"},
        {frame->m_wavelengthToLabel, "Vlnová délka do:"},
        {frame->m_lockDifferenceCheck, "Zablokovat rozdíl"},
        {frame->m_materialLabel, "Materiálová konstanta B:"},
        {frame->m_pulseLengthLabel, "Délka pulzu:"},
        {frame->m_graphScaleLabel, "Měřítko grafu (osa x):"},
    };
    for (const auto& label : labels)
        EXPECT_EQ(label.window->GetLabel(), U(label.text));

    // The count is asserted first, because GetString needs a valid index.
    ASSERT_EQ(frame->m_modeRadio->GetCount(), 2u);
    EXPECT_EQ(frame->m_modeRadio->GetString(0), U("Sinusovky"));
    EXPECT_EQ(frame->m_modeRadio->GetString(1), U("Binární signál"));

    // The order matters: the position in the list is the selection index, and StartValues expects
    // index 0 together with the B constant 3.54e-15.
    const char* materials[] = {"Fused silica",
                               "Borosilicate glass BK7",
                               "Hard crown glass K5",
                               "Barium crown glass BaK4",
                               "Barium flint glass BaF10",
                               "Dense flint glass SF10"};
    ASSERT_EQ(frame->m_materialChoice->GetCount(), 6u);
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(frame->m_materialChoice->GetString(i), U(materials[i]));
}

TEST_F(FrameTest, WindowCarriesTheProgramIconInEverySize)
{
    // Built into the program, so that it shows from the build tree too; set
    // once the first picture is painted.
    EXPECT_TRUE(RunEventsUntil([this] { return !frame->GetIcons().IsEmpty(); }, 2000));
    const wxIconBundle icons = frame->GetIcons();
    ASSERT_EQ(icons.GetIconCount(), 7u);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // FALLBACK_NONE gives an invalid icon when the exact size is absent. With a fallback, a
        // neighbouring or system size could stand in for a missing one.
        const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << size;
        EXPECT_EQ(icon.GetWidth(), size);
        EXPECT_EQ(icon.GetHeight(), size);
    }
}

TEST(StartUp, AWindowThatIsNotPaintedGetsItsIconAllTheSame)
{
    // As a window started minimised: made, not shown.
    ApplyParameters(ParameterSet{});
    auto* frame = new TestFrame;
    // Straight after construction no event has been handled yet, so the icons can only arrive
    // through the event loop below.
    EXPECT_TRUE(frame->GetIcons().IsEmpty());
    // EXPECT rather than ASSERT, so that a failure still reaches DestroyAndWait and the frame does
    // not outlive the test.
    EXPECT_TRUE(RunEventsUntil([frame] { return !frame->GetIcons().IsEmpty(); }, 2000));
    // Still zero paints, which proves that the icons did not depend on a paint.
    EXPECT_EQ(frame->PaintCount(), 0);
    DestroyAndWait(frame);
}

TEST_F(FrameTest, StartValues)
{
    EXPECT_EQ(frame->GetSize(), wxSize(1009, 669));
    EXPECT_EQ(frame->GetId(), 1000);
    EXPECT_EQ(frame->m_modeRadio->GetSelection(), 0);
    EXPECT_EQ(frame->m_materialChoice->GetSelection(), 0);
    EXPECT_FALSE(frame->m_lockDifferenceCheck->GetValue());
    EXPECT_EQ(frame->m_signalText->GetValue(), "01010000");
    EXPECT_TRUE(frame->m_signalText->IsEnabled());

    // An id of -1 marks a slider whose id is not checked. The pulse length and graph scale sliders
    // start disabled because mode 0 is selected, and their displays below carry a notice instead
    // of a value.
    const struct {
        wxSlider* slider;
        int id, minimum, maximum, value;
        bool enabled;
    } sliders[] = {
        {frame->m_fibreLengthSlider, 1001, 0, 951, 0, true},
        {frame->m_wavelengthFromSlider, 1002, 1, 2000, 400, true},
        {frame->m_wavelengthToSlider, 1003, 1, 2000, 500, true},
        {frame->m_pulseLengthSlider, 1004, 1, 1200, 600, false},
        {frame->m_graphScaleSlider, 1005, 1, 16, 4, false},
        {frame->m_sinusoidCountSlider, -1, 1, 20, 2, true},
    };
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.id);
        if (s.id > 0) {
            EXPECT_EQ(s.slider->GetId(), s.id);
        }
        EXPECT_EQ(s.slider->GetMin(), s.minimum);
        EXPECT_EQ(s.slider->GetMax(), s.maximum);
        EXPECT_EQ(s.slider->GetValue(), s.value);
        EXPECT_EQ(s.slider->IsEnabled(), s.enabled);
    }

    const struct {
        wxTextCtrl* display;
        const char* text;
    } displays[] = {
        {frame->m_fibreLengthValue, "0.000 mm"},
        {frame->m_wavelengthFromValue, "400 nm"},
        {frame->m_wavelengthToValue, "500 nm"},
        {frame->m_cauchyBValue, "3.540000e-15"},
        {frame->m_graphScaleValue, "V teto demonstraci nelze menit."},
        {frame->m_pulseLengthValue, "V teto demonstraci nelze menit."},
        {frame->m_sinusoidCountValue, "2"},
    };
    for (const auto& d : displays) {
        EXPECT_EQ(d.display->GetValue(), d.text);
        EXPECT_FALSE(d.display->IsEnabled());
    }

    // These comparisons are exact to the last bit, so the expected values are written as products:
    // 400 * 1e-9 need not be the same double as 400e-9.
    EXPECT_EQ(g_fibreLength, 0.0);
    EXPECT_EQ(g_wavelengthFrom, 400 * 1e-9);
    EXPECT_EQ(g_wavelengthTo, 500 * 1e-9);
    EXPECT_EQ(g_cauchyA, 1.458);
    EXPECT_EQ(g_cauchyB, 3.54e-15);
    EXPECT_EQ(g_xScale, 4);
    // Slider position 600 gives the exponent 600 / 100.0 - 12 = -6, so the value is 1e-6; 100
    // positions make one decade.
    EXPECT_EQ(g_pulseLength, std::pow(10.0, 600 / 100.0 - 12));
    EXPECT_EQ(g_sinusoidCount, 2);
    // The eight bits of "01010000" sit between a zero sample at each end, so bit i is sample i +
    // 1: the ones at bits 1 and 3 appear at samples 2 and 4.
    const double signal[kSignalSampleCount] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < kSignalSampleCount; ++i)
        EXPECT_EQ(g_signalSamples[i], signal[i]) << i;
}

TEST(StartUp, UpdatesTwiceAndPaintsOnlyFromTheEventLoop)
{
    // The parameters are globals shared by the tests in this process, so values left by an earlier
    // test are overwritten before start-up is checked.
    ApplyParameters(ParameterSet{});
    auto* app = static_cast<HelloWorldApp*>(wxTheApp);
    // The qualified name bypasses virtual dispatch, so this OnInit runs even if the running
    // application object's class overrides it.
    ASSERT_TRUE(app->HelloWorldApp::OnInit());

    auto* frame = dynamic_cast<kvlMyFrame*>(app->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    // Once from the initial signal text, once at the end of the start values.
    EXPECT_EQ(frame->UpdateRunCount(), 2);
    // OnInit has returned without the event loop running, so a paint counted here would have been
    // made directly during start-up.
    EXPECT_EQ(frame->PaintCount(), 0);
    // The second update wins: the first saw every slider at 50.
    EXPECT_EQ(g_sinusoidCount, 2);

    EXPECT_TRUE(RunEventsUntil([frame] { return frame->PaintCount() > 0; }));
    // Painting must not cause another update, so the count stays at 2.
    EXPECT_EQ(frame->UpdateRunCount(), 2);

    // Closing the window destroys it without asking anything.
    frame->Close();
    // Destruction of a top-level window is completed from the event loop, so the test waits for
    // wx's window list to empty. The lambda leaves out frame, which may already be deleted.
    EXPECT_TRUE(RunEventsUntil([] { return wxTopLevelWindows.empty(); }));
}
