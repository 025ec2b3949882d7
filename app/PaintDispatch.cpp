#include <wx/dcclient.h>

#include "app/kvlMyFrame.h"
#include "plot/PlotPrimitives.h"

void kvlMyFrame::OnPaintDrawPanel(wxPaintEvent& WXUNUSED(event))
{
    // What the start left for after the first picture follows it.
    if (++m_paints == 1)
        CallAfter(&kvlMyFrame::FinishStart);
    wxPaintDC dc(m_drawPanel);
    if (m_modeRadio->GetSelection() == 1)
        DrawBinarySignalDemo(dc);
    else
        DrawSinusoidDemo(dc);
}
