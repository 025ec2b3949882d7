/*
 * Keeps a line of measurements, wrapped to the parent's width, in a row of the parent's sizer, and
 * tells the caller by how many pixels the row grew or shrank. Create comes first, since Show uses
 * the row unchecked. New text and new widths both end in Wrap, which remembers the width it last
 * wrapped to.
 */
#include "gui/MeasurementsRow.h"

#include <algorithm>
#include <string>

#include <wx/sizer.h>

#include "gui/PlotPrimitives.h"
#include "plot/Demonstration.h"
#include "model/Measurements.h"
#include "model/SimulationParameters.h"

namespace {

wxString MeasurementsText(DemoKind demo)
{
    return wxString::FromUTF8(
        Demonstrate(CaptureParameters(), demo, WindowRequest(DemonstrationRequest::kMeasurements))
            .measurementLine);
}

}  // namespace

void MeasurementsRow::Create(wxWindow* parent, std::size_t index, bool shownAtStart)
{
    m_row = new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxT("kvlMeasurements"));
    // Hidden, the row takes no room in the sizer until Show.
    m_row->Hide();
    parent->GetSizer()->Insert(index, m_row, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    m_shownAtStart = shownAtStart;
}

int MeasurementsRow::Show(bool show, DemoKind demo)
{
    // Read before hiding, as this height is what the caller gets back as a negative change.
    const int before = show ? 0 : m_row->GetEffectiveMinSize().y;
    m_row->Show(show);
    if (show) {
        // Wrapped anew, at the width the parent has now.
        m_text = MeasurementsText(demo);
        Wrap(true);
    }
    return show ? m_row->GetEffectiveMinSize().y : -before;
}

int MeasurementsRow::Write(DemoKind demo)
{
    // The parameters are first read before the row exists.
    if (!IsShown())
        return 0;
    m_text = MeasurementsText(demo);
    return Wrap(false);
}

int MeasurementsRow::FitToWidth()
{
    if (!IsShown() || TextWidth() == m_wrapWidth)
        return 0;
    return Wrap(true);
}

int MeasurementsRow::TextWidth() const
{
    // Takes off the border Create puts on the left and right.
    return m_row->GetParent()->GetClientSize().x - kBorder * 2;
}

int MeasurementsRow::Wrap(bool anew)
{
    const int width = TextWidth();
    // A height held for another width no longer applies.
    if (width != m_wrapWidth)
        anew = true;
    m_wrapWidth = width;
    const std::string line = m_text.utf8_string();
    const auto measure = [this](const std::string& text) {
        return m_row->GetTextExtent(wxString::FromUTF8(text)).x;
    };
    const WrappedMeasurements wrapped = WrapMeasurements(line, std::max(width, 0), measure);
    const wxString text = width > 0 ? wxString::FromUTF8(wrapped.text) : m_text;
    if (text != m_row->GetLabelText())
        m_row->SetLabelText(text);
    // Never narrower than its widest piece, which has a line of its own at
    // the narrowest; the row itself never widens the layout beyond that.
    const int widest = wrapped.widestPiece;
    const int before = m_row->GetEffectiveMinSize().y;
    m_row->SetMinSize(wxDefaultSize);
    m_row->InvalidateBestSize();
    const int lines = m_row->GetBestSize().y;
    // With new values at the same width the row only grows, so the layout doesn't jump: from 48
    // pixels, text needing 32 keeps 48 and returns 0.
    const int height = anew ? lines : std::max(lines, before);
    m_row->SetMinSize(wxSize(widest, height));
    return height - before;
}
