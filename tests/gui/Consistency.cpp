/*
 * Checks the main window between inputs and sets up random runs. Consistent follows the chain from
 * the controls to the global parameters and on to the value displays, and reports the first link
 * that does not hold. It keeps nothing between calls, whereas a LockWatch compares the sliders
 * with a difference remembered from an earlier call, so one object must see the inputs in order.
 * StartRandomRun takes the length from the environment and leaves the seed to TestSeed.
 */
#include "Consistency.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "model/DisplayTexts.h"
#include "tests/common/TestSeed.h"
#include "tests/common/DemoOf.h"

// Pointers to members, so the table serves whichever frame Consistent is given. Both ends are
// allowed positions: 951 passes for the fibre length, 952 fails.
const SliderRange kSliders[6] = {
    {&TestFrame::m_sinusoidCountSlider, 1, 20},    {&TestFrame::m_fibreLengthSlider, 0, 951},
    {&TestFrame::m_wavelengthFromSlider, 1, 2000}, {&TestFrame::m_wavelengthToSlider, 1, 2000},
    {&TestFrame::m_pulseLengthSlider, 1, 1200},    {&TestFrame::m_graphScaleSlider, 1, 16},
};

namespace {

// Decodes explicitly as UTF-8, so the comparison does not depend on the locale. Invalid UTF-8
// gives an empty string.
wxString Text(const std::string& utf8)
{
    return wxString::FromUTF8(utf8);
}

}  // namespace

testing::AssertionResult Consistent(TestFrame* f)
{
    const bool binary = f->m_modeRadio->GetSelection() == 1;
    const bool locked = f->m_lockDifferenceCheck->GetValue();
    for (const SliderRange& range : kSliders) {
        const int value = (f->*range.slider)->GetValue();
        if (value < range.minimum || value > range.maximum)
            return testing::AssertionFailure() << "slider value " << value << " out of range";
    }
    const int from = f->m_wavelengthFromSlider->GetValue();
    const int to = f->m_wavelengthToSlider->GetValue();
    if (from > to || g_wavelengthFrom > g_wavelengthTo)
        return testing::AssertionFailure() << "wavelengths out of order: " << from << " > " << to;

    // GetSelection gives -1 (wxNOT_FOUND) when nothing is selected. This has to be ruled out
    // before the table below is built, because building it already indexes kMaterials.
    const int material = f->m_materialChoice->GetSelection();
    if (material < 0 || material >= kMaterialCount)
        return testing::AssertionFailure() << "no glass selected";
    const struct {
        bool holds;
        const char* what;
    } parameters[] = {
        {g_fibreLength ==
             FibreLengthFromPosition(f->m_fibreLengthSlider->GetValue(), DemoOf(binary)),
         "fibre length"},
        {g_wavelengthFrom == WavelengthFromPosition(from), "lower wavelength"},
        {g_wavelengthTo == WavelengthFromPosition(to), "upper wavelength"},
        {g_cauchyA == kMaterials[material].cauchyA && g_cauchyB == kMaterials[material].cauchyB,
         "glass"},
        {g_xScale == f->m_graphScaleSlider->GetValue(), "graph scale"},
        {g_pulseLength == PulseLengthFromPosition(f->m_pulseLengthSlider->GetValue()),
         "pulse length"},
        {g_sinusoidCount == f->m_sinusoidCountSlider->GetValue(), "sinusoid count"},
        {f->m_graphScaleSlider->IsEnabled() == binary, "graph scale slider enabled"},
        {f->m_pulseLengthSlider->IsEnabled() == binary, "pulse slider enabled"},
        {f->m_wavelengthToSlider->IsEnabled() == !locked, "upper slider enabled"},
    };
    for (const auto& p : parameters)
        if (!p.holds)
            return testing::AssertionFailure() << p.what << " does not follow its control";

    const wxString signal = f->m_signalText->GetValue();
    if (signal.length() > 8)
        return testing::AssertionFailure() << "signal text longer than 8: " << signal.utf8_str();
    double expected[kSignalSampleCount] = {};
    ParseSignalBits(signal.ToStdWstring(), expected, kSignalSampleCount);
    for (int i = 0; i < kSignalSampleCount; ++i)
        if (g_signalSamples[i] != expected[i])
            return testing::AssertionFailure()
                   << "signal sample " << i << " does not follow the text";

    // The expected texts come from the parameters, which the checks above have tied to the
    // controls. Outside binary mode two displays must show the fixed text, whatever their
    // parameters hold.
    const struct {
        wxTextCtrl* display;
        std::string text;
    } displays[] = {
        {f->m_fibreLengthValue, FibreLengthText(g_fibreLength, DemoOf(binary))},
        {f->m_wavelengthFromValue, WavelengthText(g_wavelengthFrom)},
        {f->m_wavelengthToValue, WavelengthText(g_wavelengthTo)},
        {f->m_cauchyBValue, MaterialDisplayText(CaptureParameters())},
        {f->m_graphScaleValue, binary ? GraphScaleText(g_xScale) : kNotAdjustableText},
        {f->m_pulseLengthValue, binary ? PulseLengthText(g_pulseLength) : kNotAdjustableText},
        {f->m_sinusoidCountValue, SinusoidCountText(g_sinusoidCount)},
    };
    for (const auto& d : displays)
        if (d.display->GetValue() != Text(d.text))
            return testing::AssertionFailure()
                   << "display shows \"" << d.display->GetValue().utf8_str() << "\" instead of \""
                   << d.text << "\"";
    return testing::AssertionSuccess();
}

testing::AssertionResult LockWatch::Check(TestFrame* frame)
{
    const bool locked = frame->m_lockDifferenceCheck->GetValue();
    const int difference =
        frame->m_wavelengthToSlider->GetValue() - frame->m_wavelengthFromSlider->GetValue();
    // Only the change from unlocked to locked records a difference; a box already set at the first
    // call counts as such a change. Locked at 400 and 650, it records 250: a later 500 and 750
    // passes, 500 and 700 fails with 200.
    if (locked && !m_locked)
        m_difference = difference;
    m_locked = locked;
    if (locked && difference != m_difference)
        return testing::AssertionFailure() << "the locked difference of " << m_difference
                                           << " nm became " << difference << " nm";
    return testing::AssertionSuccess();
}

namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0
// instead, and "12x" gives 12.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

}  // namespace

RandomRun StartRandomRun(const char* lengthVariable, std::uint64_t defaultLength, const char* what)
{
    // Read first because the description contains it, as in "500 moves (NAME=n changes the
    // number)".
    const std::uint64_t length = EnvNumber(lengthVariable, defaultLength);
    const std::string description =
        std::to_string(length) + " " + what + " (" + lengthVariable + "=n changes the number)";
    return RandomRun{TestSeed(kFixedRandomSeed, description.c_str()), length};
}
