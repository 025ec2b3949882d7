/*
 * Draws a demonstration from the current parameters, the panel's reference and its time axis
 * switch, through the kept picture or, where that returns false, as lines. Painting records in
 * m_shownOnScreen what PreparePicture later compares with.
 */
#include "gui/DrawingPanel.h"

#include <wx/dcclient.h>

#include "model/SimulationParameters.h"

DrawingPanel::DrawingPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxPanel(parent, id, pos, size, style)
{}

void DrawingPanel::DrawDemonstration(wxDC& dc, DemoKind demo)
{
    const ParameterSet params = CaptureParameters();
    if (PictureOf(demo).ShowOn(dc, params, demo, Reference(), m_referenceGeneration, m_timeAxis)) {
        // Drawing into a bitmap must not count as shown, or PreparePicture would compare with the
        // wrong picture.
        if (dynamic_cast<wxWindowDC*>(&dc))
            m_shownOnScreen = demo;
        return;
    }
    DrawSceneAsLines(dc, PanelSceneOf(params, demo, dc.GetSize(), Reference(), m_timeAxis));
}

wxRect DrawingPanel::PreparePicture()
{
    const wxSize size = GetClientSize();
    // Also true before the first paint, as an empty optional equals no demonstration.
    if (m_shownOnScreen != m_demo)
        return wxRect(size);
    return PictureOf(m_demo).Prepare(CaptureParameters(), m_demo, size, GetBackgroundColour(),
                                     Reference(), m_referenceGeneration, m_timeAxis);
}

PlotScene DrawingPanel::SceneOf(DemoKind demo, int width, int height) const
{
    return PanelSceneOf(CaptureParameters(), demo, wxSize(width, height), Reference(), m_timeAxis);
}

void DrawingPanel::SetReference(const ReferenceTrace* reference)
{
    if (reference)
        m_reference = *reference;
    else
        m_reference.reset();
    // Counts clearing too, so the number never stays the same across a call.
    ++m_referenceGeneration;
}
