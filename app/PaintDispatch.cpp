#include <wx/dcclient.h>

#include "app/kvlMyFrame.h"

void kvlMyFrame::OnPaintDrawPanel(wxPaintEvent& WXUNUSED(event))
{
    // What the start left for after the first picture follows it.
    if (++m_paints == 1)
        CallAfter(&kvlMyFrame::FinishStart);
    wxPaintDC dc(m_drawPanel);
    m_drawPanel->Draw(dc);
}
