#include "gui/ReferenceLegendBox.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "gui/DrawingPanel.h"
#include "gui/Texts.h"
#include "model/Caption.h"
#include "model/SimulationParameters.h"
#include "gui/PlotPrimitives.h"
#include "plot/Demonstration.h"
#include "plot/PlotScene.h"
#include "plot/ReferenceTrace.h"
#include "plot/TimeAxis.h"

namespace {

// The legend's distance from the edges of the room it is given, and the
// swatch of the reference's colour before its text (both in DIPs).
constexpr int kLegendMargin = 4;
const wxSize kSwatchSize(24, 5);
constexpr int kSwatchGap = 6;
// Where the traces can reach in the picture as drawn for the start size
// (plot/PlotScene.h), their pens included (the reference's is the widest,
// kBinaryPenWidth + kReferenceExtraWidth): from the sinusoids' input at
// 90 - 45 to the binary signal's output base line at y = 240, and from the
// first sample at x = 20 over 920 pixels.
constexpr int kTracesTop = 42;
constexpr int kTracesBottom = 243;
constexpr int kTracesLeft = 20;
// The smallest text the legend shrinks to where the room is short, in points.
constexpr double kSmallestLegendPoints = 5.0;

int Scaled(int v, double scale, bool up)
{
    const double scaled = v * scale;
    return static_cast<int>(up ? std::ceil(scaled) : std::floor(scaled));
}

}  // namespace

ReferenceLegendBox::ReferenceLegendBox(DrawingPanel* panel, wxScrolledWindow* layout,
                                       std::function<bool()> roomChanged)
    : m_panel(panel), m_layout(layout), m_roomChanged(std::move(roomChanged))
{}

void ReferenceLegendBox::Create()
{
    m_window = new wxPanel(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                           wxT("kvlReferenceLegend"));
    auto* swatch =
        new wxWindow(m_window, wxID_ANY, wxDefaultPosition, m_panel->FromDIP(kSwatchSize));
    swatch->SetBackgroundColour(ColourOf(kReferenceColour));
    m_text = new wxStaticText(m_window, wxID_ANY, wxEmptyString);
    m_text->SetFont(m_panel->GetFont().Smaller());
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(swatch, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, m_panel->FromDIP(kSwatchGap));
    sizer->Add(m_text, 1, wxALIGN_CENTRE_VERTICAL);
    m_window->SetSizer(sizer);
    // Black on the drawing's own background in every theme, as the
    // traces are.
    m_window->SetBackgroundColour(m_panel->GetBackgroundColour());
    m_text->SetForegroundColour(ColourOf(kTraceColour));
    m_window->Hide();
}

void ReferenceLegendBox::Write()
{
    const ReferenceTrace* reference = m_panel->Reference();
    const bool shown = reference && reference->demo == m_panel->ShownDemonstration();
    if (!m_window) {
        if (!shown)
            return;
        // Made the first time a reference is kept: until then the panel has
        // no child.
        Create();
    }
    const ParameterSet live = CaptureParameters();
    // No reference, no legend text: a legend let go keeps nothing of the
    // language it was written in.
    const wxString text =
        reference ? wxString::FromUTF8(ReferenceLegend(*reference, TrUtf8, &live)) : wxString();
    // Laid out again only when it changes (not with every move of a slider).
    if (text == m_label && shown == m_window->IsShown())
        return;
    m_label = text;
    // A hidden legend is not laid out, but its label follows all the same
    // (a screen reader can still reach it), in the window's language.
    if (!shown && m_text->GetLabel() != text)
        m_text->SetLabel(text);
    m_window->Show(shown);
    Place();
}

void ReferenceLegendBox::Place()
{
    if (!m_window || !m_window->IsShown()) {
        NeedHeight(0);
        return;
    }
    // The part of the panel's width that shows with the layout scrolled to
    // its left: where the screen is narrower than the layout, the panel's
    // right part is out of view.
    const wxSize panel = m_panel->GetClientSize();
    const int panelLeft =
        m_layout->CalcUnscrolledPosition(m_panel->GetPosition()).x +
        (m_panel->ClientToScreen(wxPoint(0, 0)).x - m_panel->GetScreenPosition().x);
    const int shownWidth =
        std::clamp(m_layout->GetClientSize().x - panelLeft, std::min(panel.x, 1), panel.x);

    // The free room beside the traces at the picture's scale: below them,
    // where both demonstrations leave the panel empty, else above them
    // (beside the formula picture in the binary signal), never over them.
    const double scale = PictureScale(panel.x, panel.y, m_panel->FromDIP(960) / 960.0);
    const int margin = m_panel->FromDIP(kLegendMargin);
    const int left = std::max(m_panel->FromDIP(kTracesLeft), Scaled(kTracesLeft, scale, false));
    const int right = shownWidth - margin;
    // (The time axis, where shown, below the traces too.)
    const int below =
        Scaled(m_panel->TimeAxisShown() ? kTimeAxisBottom : kTracesBottom, scale, true) + margin;
    const int above = Scaled(kTracesTop, scale, false) - margin;
    const ReferenceTrace* reference = m_panel->Reference();
    const bool formula = reference && DrawingOf(reference->demo).formula;
    const int formulaRight =
        formula ? Scaled(kFormulaLeft + FormulaPixels().Width(), scale, true) + margin : 0;
    struct Room {
        wxRect rect;
        bool atBottom;  // the legend stands at the room's bottom, else its top
    };
    // A room from its left and top to its right and bottom (exclusive), or
    // none where they leave no room.
    auto between = [](int x0, int y0, int x1, int y1) {
        return wxRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    };
    const int bottom = panel.y - margin;
    const Room rooms[] = {
        {between(left, below, right, bottom), true},
        {between(std::max(left, formulaRight), margin, right, std::min(above, bottom)), false},
    };

    // The panel's smaller text where it fits, else smaller text, as far as
    // it needs to fit, in the first room that takes it. The text is
    // measured and broken into lines here, between words, so that the label
    // needs no measuring of its own.
    std::vector<std::string> words;
    {
        const std::string text(m_label.utf8_str().data());
        std::size_t from = 0;
        for (std::size_t space; (space = text.find(' ', from)) != std::string::npos;
             from = space + 1)
            words.push_back(text.substr(from, space - from));
        words.push_back(text.substr(from));
    }
    const wxFont usual = m_panel->GetFont().Smaller();
    const wxSize swatch = m_panel->FromDIP(kSwatchSize);
    const int gap = m_panel->FromDIP(kSwatchGap);
    wxClientDC dc(m_text);
    struct LegendLayout {
        wxFont font;
        wxString text;
        wxSize textSize, size;
    };
    auto layOut = [&](double points, int width) {
        LegendLayout layout{usual, wxString(), wxSize(), wxSize()};
        layout.font.SetFractionalPointSize(points);
        dc.SetFont(layout.font);
        const std::vector<std::string> lines = WrapCaption(
            words, " ", std::max(1, width - swatch.x - gap), [&dc](const std::string& line) {
                return dc.GetTextExtent(wxString::FromUTF8(line)).x;
            });
        for (const std::string& line : lines)
            layout.text +=
                (layout.text.empty() ? wxString() : wxString("\n")) + wxString::FromUTF8(line);
        layout.textSize = dc.GetMultiLineTextExtent(layout.text);
        layout.size =
            wxSize(swatch.x + gap + layout.textSize.x, std::max(swatch.y, layout.textSize.y));
        return layout;
    };
    // A panel at its smallest leaves no room below the traces: it is made as
    // tall as the picture at its smallest scale, with the largest text that
    // fits there below the traces (the window grows, or where the screen has
    // no room for that, the layout scrolls). No taller: a taller panel would
    // show the picture larger, and the room below it would never suffice.
    {
        const double smallest = m_panel->FromDIP(960) / 960.0;
        const int least = Scaled(kTracesBottom, smallest, true) + margin;
        const int height = Scaled(kStartPanelHeight, smallest, false);
        int needed = height;
        for (double points = usual.GetFractionalPointSize(); points >= kSmallestLegendPoints - 1e-9;
             points -= 0.5) {
            const int tall = layOut(points, right - left).size.y;
            if (least + tall + margin <= height) {
                needed = least + tall + margin;
                break;
            }
        }
        // The panel's new size places the legend anew.
        if (NeedHeight(needed) && m_panel->GetClientSize() != panel) {
            Place();
            return;
        }
    }

    const Room* chosen = nullptr;
    LegendLayout layout;
    for (double points = usual.GetFractionalPointSize();
         !chosen && points >= kSmallestLegendPoints - 1e-9; points -= 0.5)
        for (const Room& room : rooms) {
            if (room.rect.width <= swatch.x + gap || room.rect.height <= 0)
                continue;
            layout = layOut(points, room.rect.width);
            if (layout.size.x <= room.rect.width && layout.size.y <= room.rect.height) {
                chosen = &room;
                break;
            }
        }
    // Where no room takes even the smallest text (a panel far below its
    // usual size), it stands below the traces as far as the panel allows.
    const Room& room = chosen ? *chosen : rooms[0];
    if (!chosen)
        layout = layOut(kSmallestLegendPoints, room.rect.width);

    // Each change only where it changes something: each of them has the
    // toolkit lay the panel out again.
    if (m_text->GetFont() != layout.font)
        m_text->SetFont(layout.font);
    if (m_text->GetLabel() != layout.text)
        m_text->SetLabel(layout.text);
    if (m_text->GetMinSize() != layout.textSize)
        m_text->SetMinSize(layout.textSize);
    const wxRect place(room.rect.x,
                       room.atBottom ? std::max(0, room.rect.GetBottom() + 1 - layout.size.y)
                                     : room.rect.y,
                       layout.size.x, layout.size.y);
    if (m_window->GetRect() != place) {
        m_window->SetSize(place);
        m_window->Layout();
    }
}

bool ReferenceLegendBox::NeedHeight(int height)
{
    if (height == m_neededHeight)
        return false;
    m_neededHeight = height;
    return m_roomChanged();
}
