// The reference trace, as on an oscilloscope: Ctrl+K keeps the output trace
// shown and draws it behind the live one with a legend of its settings
// (gui/ReferenceLegendBox.h); Ctrl+K again, or the start settings, let it go.
#include <wx/menu.h>

#include "app/kvlMyFrame.h"
#include "model/SimulationParameters.h"
#include "plot/ReferenceTrace.h"

void kvlMyFrame::OnReference(wxCommandEvent& WXUNUSED(event))
{
    KeepReference(!m_drawPanel->Reference());
}

void kvlMyFrame::KeepReference(bool keep)
{
    if (keep) {
        const ReferenceTrace reference = ::KeepReference(CaptureParameters(), DemonstrationShown());
        m_drawPanel->SetReference(&reference);
    } else if (m_drawPanel->Reference()) {
        m_drawPanel->SetReference(nullptr);
    } else {
        m_menuBar->Check(kIdReference, false);
        return;
    }
    m_menuBar->Check(kIdReference, keep);
    m_referenceLegend.Write();
    m_drawPanel->Refresh(true, nullptr);
}

bool kvlMyFrame::GiveReferenceLegendRoom()
{
    if (!m_fittedToContents || m_drawPanel->GetMinSize() == DrawingMinSize())
        return false;
    // As for the measurements row: the window grows as far as the layout
    // needs and the screen allows (full screen and a maximised window keep
    // their size); what it gave stays with the drawing when the legend goes.
    RefitAroundDrawing(0, true);
    return true;
}
