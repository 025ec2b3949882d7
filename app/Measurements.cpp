// The measurements row below the drawing and the choice of the glass model.
#include <algorithm>

#include <wx/sizer.h>

#include "app/kvlMyFrame.h"
#include "gui/NativeDialogs.h"
#include "gui/Settings.h"
#include "gui/Texts.h"
#include "gui/WindowPlacement.h"
#include "model/GlassModel.h"
#include "model/Measurements.h"

void kvlMyFrame::CreateMeasurementsRow()
{
    // Hidden until asked for: a hidden window takes no room in the layout,
    // so the window at start is as it has always been.
    m_measurementsRow = new wxStaticText(m_mainPanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, 0, wxT("kvlMeasurements"));
    m_measurementsRow->Hide();
    m_mainPanel->GetSizer()->Insert(1, m_measurementsRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
}

wxSize kvlMyFrame::DrawingMinSize() const
{
    wxSize minimum = FromDIP(wxSize(kMinDrawWidth, kMinDrawHeight));
    if (!WindowPlaceKnown() && m_measurementsRow && m_measurementsRow->IsShown())
        minimum.y -= m_measurementsRow->GetBestSize().y;
    // Room for the reference's legend below the traces (app/Reference.cpp).
    minimum.y = std::max(minimum.y, m_referenceLegendHeight);
    return minimum;
}

void kvlMyFrame::WriteMeasurements()
{
    // The parameters are first read before the row exists.
    if (!m_measurementsRow || !m_measurementsRow->IsShown())
        return;
    const bool binarySignal = BinarySignalShown();
    const ParameterSet params = CaptureParameters();
    const wxString text = wxString::FromUTF8(
        MeasurementLine(Measure(params, binarySignal), params, TrUtf8, TrPluralUtf8));
    if (text != m_measurementsRow->GetLabelText())
        m_measurementsRow->SetLabelText(text);
}

void kvlMyFrame::ShowMeasurements(bool show)
{
    m_menuBar->Check(kIdMeasurements, show);
    if (show == m_measurementsRow->IsShown())
        return;
    m_measurementsRow->Show(show);
    WriteMeasurements();
    // The window grows by the row (or gives its room back), so the drawing
    // keeps its size; full screen and a maximised window keep their size.
    // Where the window's place is unknown, a taller window could reach
    // past the bottom of the screen: there the window keeps its size and
    // the drawing gives the row its room, if need be below its usual
    // minimum (the picture scales to the drawing's size).
    const int rowHeight = m_measurementsRow->GetBestSize().y;
    if (m_fittedToContents)
        m_drawPanel->SetMinSize(DrawingMinSize());
    m_mainPanel->InvalidateBestSize();
    ApplyMinSize();
    if (m_fittedToContents && !IsFullScreen() && !IsMaximized()) {
        wxSize size = GetSize();
        if (WindowPlaceKnown())
            size.y += show ? rowHeight : -rowHeight;
        size.IncTo(GetMinSize());
        size.DecTo(WorkArea().GetSize());
        SetSize(size);
        // A window near the bottom of the screen stays wholly on it.
        PlaceInWorkArea();
    }
    Layout();
    m_mainPanel->Layout();
    // The controls below the row moved.
    RepaintMovedControls(m_mainPanel);
}

bool kvlMyFrame::MeasurementsShown() const
{
    return m_measurementsRow->IsShown();
}

void kvlMyFrame::OnMeasurements(wxCommandEvent& WXUNUSED(event))
{
    const bool show = !m_measurementsRow->IsShown();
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
