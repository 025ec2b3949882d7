// The measurements row below the drawing: one line of what the drawing
// shows, measured (model/Measurements.h), in the current language, wrapped
// to the width the window shows of it. It owns its text control, the text
// before it is wrapped and the width it was wrapped to; the window lays
// itself out again around the drawing where the row's height changes.
#pragma once

#include <cstddef>

#include <wx/stattext.h>
#include <wx/string.h>

#include "model/Demonstrations.h"

class MeasurementsRow
{
public:
    // The row's border left and right, in pixels.
    static constexpr int kBorder = 10;

    // Makes the row, hidden, in the parent's sizer at an index: a hidden
    // window takes no room in the layout, so the window at start is as it
    // has always been. shownAtStart: the row is to show when the window
    // first shows (it was on last time).
    void Create(wxWindow* parent, std::size_t index, bool shownAtStart);
    bool ShownAtStart() const { return m_shownAtStart; }

    // Made and shown.
    bool IsShown() const { return m_row && m_row->IsShown(); }
    // The room it takes below the drawing: its height while shown, else 0.
    int Height() const { return IsShown() ? m_row->GetEffectiveMinSize().y : 0; }

    // Shows or hides the row; shown, it is written anew for the
    // demonstration (demo) and wrapped at the width the parent has
    // now. Gives how much taller the row became (less where it went).
    int Show(bool show, DemoKind demo);
    // Rewrites the shown row from the parameter set for the demonstration
    // (a hidden row is left alone). Gives how much taller it became: at the
    // width it was wrapped to, it keeps its height as its lines get fewer.
    int Write(DemoKind demo);
    // Wraps the shown row anew where the parent's width changed since it
    // was wrapped. Gives how much taller it became.
    int FitToWidth();

private:
    // The room for the text: what the parent shows of its width, less the
    // border.
    int TextWidth() const;
    // Writes the row's text in lines no wider than the parent shows,
    // broken between items. The row keeps the height it has had at this
    // width (anew: the height of these lines), so that its lines, more or
    // fewer as a slider moves, never move the controls below it. Gives how
    // much taller the row became.
    int Wrap(bool anew);

    wxStaticText* m_row = nullptr;
    wxString m_text;      // the row's text before it is wrapped
    int m_wrapWidth = 0;  // the width it was wrapped to
    bool m_shownAtStart = false;
};
