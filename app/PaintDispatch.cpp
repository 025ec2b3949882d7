#include <wx/dcclient.h>

#include "app/kvlMyFrame.h"

void kvlMyFrame::OnPaintDrawPanel(wxPaintEvent& WXUNUSED(event))
{
    ++m_paints;
    wxPaintDC dc(m_drawPanel);
    m_drawPanel->Draw(dc);
}
