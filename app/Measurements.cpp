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
    m_mainPanel->GetSizer()->Insert(1, m_measurementsRow, 0, wxEXPAND | wxLEFT | wxRIGHT,
                                    kMeasurementsBorder);
    // A narrower or wider window wraps the row again, once the panel has
    // its new size.
    m_mainPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] {
            if (m_measurementsRow->IsShown() &&
                m_mainPanel->GetClientSize().x - kMeasurementsBorder * 2 != m_measurementsWrapWidth)
                if (const int change = WrapMeasurements(true))
                    RefitAroundDrawing(change, false);
        });
    });
}

wxSize kvlMyFrame::DrawingMinSize() const
{
    wxSize minimum = FromDIP(wxSize(kMinDrawWidth, kMinDrawHeight));
    if (!WindowPlaceKnown() && m_measurementsRow && m_measurementsRow->IsShown())
        minimum.y -= m_measurementsRow->GetEffectiveMinSize().y;
    // Room for the reference's legend below the traces (app/Reference.cpp).
    minimum.y = std::max(minimum.y, m_referenceLegendHeight);
    return minimum;
}

wxString kvlMyFrame::MeasurementsText() const
{
    const bool binarySignal = BinarySignalShown();
    const ParameterSet params = CaptureParameters();
    return wxString::FromUTF8(
        MeasurementLine(Measure(params, binarySignal), params, TrUtf8, TrPluralUtf8));
}

void kvlMyFrame::WriteMeasurements()
{
    // The parameters are first read before the row exists.
    if (!m_measurementsRow || !m_measurementsRow->IsShown())
        return;
    m_measurementsText = MeasurementsText();
    // Where the row grows (only as a slider moves), the window grows with it.
    if (const int change = WrapMeasurements(false))
        RefitAroundDrawing(change, change > 0);
}

int kvlMyFrame::WrapMeasurements(bool anew)
{
    // The row's room: what the panel shows of its width, less the border.
    const int width = m_mainPanel->GetClientSize().x - kMeasurementsBorder * 2;
    if (width != m_measurementsWrapWidth)
        anew = true;
    m_measurementsWrapWidth = width;
    const std::string line = m_measurementsText.utf8_string();
    const auto measure = [this](const std::string& text) {
        return m_measurementsRow->GetTextExtent(wxString::FromUTF8(text)).x;
    };
    const wxString text = width > 0 ? wxString::FromUTF8(WrapMeasurementLine(line, width, measure))
                                    : m_measurementsText;
    if (text != m_measurementsRow->GetLabelText())
        m_measurementsRow->SetLabelText(text);
    // Never narrower than its widest item, which has a line of its own; the
    // row itself never widens the layout beyond that.
    int widest = 0;
    for (const wxString& item :
         wxSplit(wxString::FromUTF8(WrapMeasurementLine(line, 0, measure)), '\n', '\0'))
        widest = std::max(widest, m_measurementsRow->GetTextExtent(item).x);
    const int before = m_measurementsRow->GetEffectiveMinSize().y;
    m_measurementsRow->SetMinSize(wxDefaultSize);
    m_measurementsRow->InvalidateBestSize();
    const int lines = m_measurementsRow->GetBestSize().y;
    const int height = anew ? lines : std::max(lines, before);
    m_measurementsRow->SetMinSize(wxSize(widest, height));
    return height - before;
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
    if (show == m_measurementsRow->IsShown())
        return;
    const int before = show ? 0 : m_measurementsRow->GetEffectiveMinSize().y;
    m_measurementsRow->Show(show);
    if (show) {
        // Wrapped anew, at the width the panel has now.
        m_measurementsText = MeasurementsText();
        WrapMeasurements(true);
    }
    const int rowHeight = show ? m_measurementsRow->GetEffectiveMinSize().y : before;
    RefitAroundDrawing(show ? rowHeight : -rowHeight, true);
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
