// The window's names and description for screen readers, in the current
// language: the names when the language changes, the description with every
// parameter update.
#include "app/kvlMyFrame.h"
#include "gui/Accessibility.h"
#include "gui/Language.h"
#include "gui/Texts.h"
#include "gui/PlotPrimitives.h"
#include "model/ScreenReaderTexts.h"
#include "plot/Demonstration.h"
#include "plot/TimeAxis.h"

void kvlMyFrame::DescribeForScreenReaders()
{
    std::string description = Demonstrate(CaptureParameters(), DemonstrationShown(),
                                          WindowRequest(DemonstrationRequest::kDescription))
                                  .description;
    if (m_drawPanel->TimeAxisShown())
        description +=
            ", " + TimeAxisDescription(CaptureParameters(), DemonstrationShown(), TrUtf8);
    DescribePicture(m_drawPanel, wxString::FromUTF8(description));
    // Each slider's value as its display shows it.
    for (const ControlRow& row : m_rows)
        if (row.slider)
            SetSliderValueText(row.slider, row.display->GetValue());

    if (m_accessibleNamesLanguage == CurrentLanguage())
        return;
    m_accessibleNamesLanguage = CurrentLanguage();
    // Each control and its display by the label beside it.
    auto name = [](const char* label) { return wxString::FromUTF8(AccessibleName(TrUtf8(label))); };
    for (const ControlRow& row : m_rows) {
        SetAccessibleName(row.Control(), name(row.text));
        SetAccessibleName(row.display, name(row.text));
    }
    SetAccessibleName(m_signalText, name(texts::kSignal));
}
