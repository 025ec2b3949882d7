#include "gui/DrawingPanel.h"

#include <wx/dcclient.h>

#include "model/SimulationParameters.h"

DrawingPanel::DrawingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxPanel(parent, id, pos, size, style)
{}

void DrawingPanel::DrawDemonstration(wxDC& dc, bool binarySignal)
{
    const ParameterSet params = CaptureParameters();
    if (PictureOf(binarySignal)
            .ShowOn(dc, params, binarySignal, Reference(), m_referenceGeneration)) {
        if (dynamic_cast<wxWindowDC*>(&dc))
            m_shownOnScreen = binarySignal;
        return;
    }
    DrawSceneAsLines(dc, PanelSceneOf(params, binarySignal, dc.GetSize(), Reference()));
}

wxRect DrawingPanel::PreparePicture()
{
    const wxSize size = GetClientSize();
    if (m_shownOnScreen != m_binarySignal)
        return wxRect(size);
    return PictureOf(m_binarySignal)
        .Prepare(CaptureParameters(), m_binarySignal, size, GetBackgroundColour(), Reference(),
                 m_referenceGeneration);
}

PlotScene DrawingPanel::SceneOf(bool binarySignal, int width, int height) const
{
    return PanelSceneOf(CaptureParameters(), binarySignal, wxSize(width, height), Reference());
}

void DrawingPanel::SetReference(const ReferenceTrace* reference)
{
    if (reference)
        m_reference = *reference;
    else
        m_reference.reset();
    ++m_referenceGeneration;
}
