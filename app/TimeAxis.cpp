// "Zobrazení → Časová osa": the drawing's time axis (plot/TimeAxis.h) below
// the traces, in the window and in every picture of it; off at the start
// unless it was on last time.
#include <wx/menu.h>

#include "app/kvlMyFrame.h"
#include "gui/DrawingPanel.h"
#include "gui/Settings.h"

void kvlMyFrame::OnTimeAxis(wxCommandEvent& WXUNUSED(event))
{
    const bool show = !m_drawPanel->TimeAxisShown();
    ShowTimeAxis(show);
    settings::kTimeAxisShown.Write(show);
}

void kvlMyFrame::ShowTimeAxis(bool show)
{
    m_drawPanel->ShowTimeAxis(show);
    m_menuBar->Check(kIdTimeAxis, show);
    // The reference's legend keeps below the axis too.
    m_referenceLegend.Write();
    DescribeForScreenReaders();
    m_drawPanel->Refresh(true, nullptr);
}
