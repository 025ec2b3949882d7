// The reference trace's legend on the drawing panel: a swatch of the
// reference's colour and its settings (plot/ReferenceTrace.h:
// ReferenceLegend), in the current language, in the free room beside the
// traces at the picture's scale. It owns its window (made the first time a
// reference is shown: until then the panel has no child), its text before
// it is wrapped and the height it needs of the drawing panel.
#pragma once

#include <functional>

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/string.h>

class DrawingPanel;

class ReferenceLegendBox
{
public:
    // The legend of the panel's reference. layout: the scrolled panel that
    // holds the drawing panel (where the screen is narrower than the layout,
    // the panel's right part is out of view). roomChanged: asked to give the
    // drawing panel the height the legend needs (NeededHeight) once that
    // changed; tells whether the layout changed.
    ReferenceLegendBox(DrawingPanel* panel, wxScrolledWindow* layout,
                       std::function<bool()> roomChanged);

    // Writes the legend of the panel's reference, shown with the
    // reference's demonstration where the panel shows that, and places it;
    // laid out again only when its text changes or it shows or hides (not
    // with every move of a slider).
    void Write();
    // Places the shown legend for the panel's size: below the traces,
    // where both demonstrations leave the panel empty, else above them, in
    // text as small as it needs to fit.
    void Place();
    // The drawing panel's height that the legend needs to stand below the
    // traces (0: as usual).
    int NeededHeight() const { return m_neededHeight; }

private:
    // Makes the legend's window, hidden.
    void Create();
    // Asks for that height; whether that changed the layout.
    bool NeedHeight(int height);

    DrawingPanel* m_panel;
    wxScrolledWindow* m_layout;
    std::function<bool()> m_roomChanged;
    wxPanel* m_window = nullptr;
    wxStaticText* m_text = nullptr;
    wxString m_label;  // the legend's text before it is wrapped
    int m_neededHeight = 0;
};
