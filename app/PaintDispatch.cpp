/*
 * Draws the demonstration picked by the mode selection.
 */
#include <wx/dcclient.h>

#include "app/kvlMyFrame.h"
#include "plot/PlotPrimitives.h"

void kvlMyFrame::OnPaintDrawPanel(wxPaintEvent& WXUNUSED(event))
{
    ++m_paints;
    // Without this object, Windows would keep sending paint events.
    wxPaintDC dc(m_drawPanel);
    if (m_modeRadio->GetSelection() == 1)
        DrawBinarySignalDemo(dc);
    else
        DrawSinusoidDemo(dc);
}
