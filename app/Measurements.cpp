// The measurements row below the drawing and the choice of the glass model.
#include <algorithm>

#include <wx/sizer.h>

#include "app/kvlMyFrame.h"
#include "gui/NativeDialogs.h"
#include "gui/Settings.h"
#include "gui/Texts.h"
#include "gui/WindowPlacement.h"
#include "model/GlassModel.h"

void kvlMyFrame::CreateMeasurementsRow()
{
    // Hidden until asked for (shown when the window first shows, where it
    // was on last time), between the drawing and the controls.
    m_measurements.Create(m_mainPanel, 1, settings::kMeasurementsShown.Read());
    // A narrower or wider window wraps the row again, once the panel has
    // its new size.
    m_mainPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] {
            if (const int change = m_measurements.FitToWidth())
                RefitAroundDrawing(change, false);
        });
    });
}

wxSize kvlMyFrame::DrawingMinSize() const
{
    wxSize minimum = FromDIP(wxSize(kMinDrawWidth, kMinDrawHeight));
    if (!WindowPlaceKnown())
        minimum.y -= m_measurements.Height();
    // Room for the reference's legend below the traces.
    minimum.y = std::max(minimum.y, m_referenceLegend.NeededHeight());
    return minimum;
}

void kvlMyFrame::WriteMeasurements()
{
    // Where the row grows (only as a slider moves), the window grows with it.
    if (const int change = m_measurements.Write(DemonstrationShown()))
        RefitAroundDrawing(change, change > 0);
}

void kvlMyFrame::RefitAroundDrawing(int change, bool resize)
{
    // The window grows by the row (or gives its room back), so the drawing
    // keeps its size; full screen and a maximised window keep their size.
    // Where the window's place is unknown, a taller window could reach
    // past the bottom of the screen: there the window keeps its size and
    // the drawing gives the row its room, if need be below its usual
    // minimum (the picture scales to the drawing's size).
    if (m_fittedToContents)
        m_drawPanel->SetMinSize(DrawingMinSize());
    m_mainPanel->InvalidateBestSize();
    ApplyMinSize();
    if (resize && m_fittedToContents && !IsFullScreen() && !IsMaximized()) {
        wxSize size = GetSize();
        if (WindowPlaceKnown())
            size.y += change;
        size.IncTo(GetMinSize());
        size.DecTo(WorkArea().GetSize());
        // A window near the bottom of the screen stays wholly on it; one
        // whose size stays as it was (a legend's room) stays where it is.
        if (change != 0 || size != GetSize()) {
            SetSize(size);
            PlaceInWorkArea();
        }
    }
    Layout();
    m_mainPanel->Layout();
    m_mainPanel->FitInside();
    // The controls below the row moved.
    RepaintMovedControls(m_mainPanel);
}

void kvlMyFrame::ShowMeasurements(bool show)
{
    m_menuBar->Check(kIdMeasurements, show);
    if (show == m_measurements.IsShown())
        return;
    RefitAroundDrawing(m_measurements.Show(show, DemonstrationShown()), true);
}

bool kvlMyFrame::MeasurementsShown() const
{
    return m_measurements.IsShown();
}

void kvlMyFrame::OnMeasurements(wxCommandEvent& WXUNUSED(event))
{
    const bool show = !m_measurements.IsShown();
    ShowMeasurements(show);
    settings::kMeasurementsShown.Write(show);
}

void kvlMyFrame::UseGlassModel(GlassModel model)
{
    m_glassModel = model;
    m_menuBar->Check(m_glassModel == GlassModel::Cauchy ? kIdModelCauchy : kIdModelSellmeier, true);
    UpdateParameters();
}

void kvlMyFrame::OnModelSelected(wxCommandEvent& event)
{
    const GlassModel model =
        event.GetId() == kIdModelSellmeier ? GlassModel::Sellmeier : GlassModel::Cauchy;
    UseGlassModel(model);
    settings::kGlassModel.Write(model);
}
