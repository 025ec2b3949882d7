// The reference trace, as on an oscilloscope: Ctrl+K keeps the output trace
// shown and draws it behind the live one with a legend of its settings;
// Ctrl+K again, or the start settings, let it go.
#include <algorithm>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/kvlMyFrame.h"
#include "gui/Texts.h"
#include "model/SimulationParameters.h"
#include "plot/PlotPrimitives.h"
#include "plot/PlotScene.h"
#include "plot/ReferenceTrace.h"

namespace {

// The legend's distance from the panel's lower left corner, and the swatch
// of the reference's colour before its text (both in DIPs).
constexpr int kLegendMargin = 4;
const wxSize kSwatchSize(24, 5);

}  // namespace

void kvlMyFrame::OnReference(wxCommandEvent& WXUNUSED(event))
{
    KeepReference(!m_drawPanel->Reference());
}

void kvlMyFrame::KeepReference(bool keep)
{
    if (keep) {
        const ReferenceTrace reference = ::KeepReference(CaptureParameters(), BinarySignalShown());
        m_drawPanel->SetReference(&reference);
    } else if (m_drawPanel->Reference()) {
        m_drawPanel->SetReference(nullptr);
    } else {
        m_menuBar->Check(kIdReference, false);
        return;
    }
    m_menuBar->Check(kIdReference, keep);
    WriteReferenceLegend();
    m_drawPanel->Refresh(true, nullptr);
}

void kvlMyFrame::WriteReferenceLegend()
{
    const ReferenceTrace* reference = m_drawPanel->Reference();
    const bool shown = reference && reference->binarySignal == BinarySignalShown();
    if (!m_referenceLegend) {
        if (!shown)
            return;
        // Made the first time a reference is kept: until then the panel has
        // no child.
        m_referenceLegend = new wxPanel(m_drawPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxBORDER_NONE, wxT("kvlReferenceLegend"));
        auto* swatch = new wxWindow(m_referenceLegend, wxID_ANY, wxDefaultPosition,
                                    m_drawPanel->FromDIP(kSwatchSize));
        swatch->SetBackgroundColour(ColourOf(kReferenceColour));
        m_referenceText = new wxStaticText(m_referenceLegend, wxID_ANY, wxEmptyString);
        m_referenceText->SetFont(m_drawPanel->GetFont().Smaller());
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(swatch, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, m_drawPanel->FromDIP(6));
        sizer->Add(m_referenceText, 1, wxALIGN_CENTRE_VERTICAL);
        m_referenceLegend->SetSizer(sizer);
        // Black on the drawing's own background in every theme, as the
        // traces are.
        m_referenceLegend->SetBackgroundColour(m_drawPanel->GetBackgroundColour());
        m_referenceText->SetForegroundColour(ColourOf(kTraceColour));
        m_referenceLegend->Hide();
    }
    const wxString text =
        reference ? wxString::FromUTF8(ReferenceLegend(*reference, TrUtf8)) : m_referenceLabel;
    // Laid out again only when it changes (not with every move of a slider).
    if (text == m_referenceLabel && shown == m_referenceLegend->IsShown())
        return;
    m_referenceLabel = text;
    m_referenceLegend->Show(shown);
    PlaceReferenceLegend();
}

void kvlMyFrame::PlaceReferenceLegend()
{
    if (!m_referenceLegend || !m_referenceLegend->IsShown())
        return;
    // Below the output trace, where both demonstrations leave the panel
    // empty, over the traces' width and wrapped to it.
    const wxSize panel = m_drawPanel->GetClientSize();
    const int margin = m_drawPanel->FromDIP(kLegendMargin);
    const int left = m_drawPanel->FromDIP(20);
    const int width = std::max(panel.x - left - margin, m_drawPanel->FromDIP(200));
    if (m_referenceText->GetLabel() != m_referenceLabel)
        m_referenceText->SetLabel(m_referenceLabel);
    m_referenceText->Wrap(width - m_drawPanel->FromDIP(kSwatchSize.x + 6));
    m_referenceLegend->Layout();
    const wxSize size = m_referenceLegend->GetSizer()->GetMinSize();
    m_referenceLegend->SetSize(left, std::max(0, panel.y - size.y - margin), size.x, size.y);
}
