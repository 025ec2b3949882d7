// Full screen, and how a larger window shares its room.
#include <wx/sizer.h>

#include <algorithm>

#include "app/kvlMyFrame.h"
#include "gui/LinkWindow.h"
#include "res/ResourceBitmap.h"

namespace {

// Full screen without the title bar and borders; the menu bar stays, so that
// the scenes, the language and F11 itself stay at hand.
constexpr long kFullScreenStyle = wxFULLSCREEN_ALL & ~wxFULLSCREEN_NOMENUBAR;

}  // namespace

void kvlMyFrame::ShowFullScreenAndTick(bool show)
{
    if (show != IsFullScreen())
        ShowFullScreen(show, kFullScreenStyle);
    m_menuBar->Check(kIdFullScreen, IsFullScreen());
}

void kvlMyFrame::OnFullScreen(wxCommandEvent& WXUNUSED(event))
{
    ShowFullScreenAndTick(!IsFullScreen());
}

void kvlMyFrame::OnFullScreenChanged(wxFullScreenEvent& event)
{
    // The window manager may end full screen by itself.
    m_menuBar->Check(kIdFullScreen, IsFullScreen());
    event.Skip();
}

void kvlMyFrame::OnCharHook(wxKeyEvent& event)
{
    // Escape leaves full screen and does nothing else; otherwise it goes on
    // to the control with the focus (and to dialogs, which close on it). An
    // open menu takes its Escape itself: that closes the menu and only that.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && IsFullScreen() &&
        m_openMenus == 0) {
        ShowFullScreenAndTick(false);
        return;
    }
    event.Skip();
}

void kvlMyFrame::OnMenuOpened(wxMenuEvent& event)
{
    ++m_openMenus;
    event.Skip();
}

void kvlMyFrame::OnMenuClosed(wxMenuEvent& event)
{
    m_openMenus = std::max(0, m_openMenus - 1);
    event.Skip();
}

void kvlMyFrame::GiveExtraHeightToDrawing()
{
    // The controls keep the height they open with (their rows as the window
    // laid them out), and a taller window gives all its extra height to the
    // drawing panel, where the picture grows with it. A shorter window
    // shrinks the drawing panel alone.
    wxSizer* controls = m_fibreLengthSlider->GetContainingSizer();
    wxSizer* column = m_mainPanel->GetSizer();
    wxSizerItem* item = controls && column ? column->GetItem(controls) : nullptr;
    if (!item)
        return;
    controls->SetMinSize(wxSize(0, std::max(item->GetSize().y, controls->CalcMin().y)));
    item->SetProportion(0);
    // The window may now become as short as the drawing panel's smallest
    // size allows, not only as its old share of the height did.
    m_mainPanel->InvalidateBestSize();
    ApplyMinSize();
    m_mainPanel->Layout();
    m_mainPanel->FitInside();
}

void kvlMyFrame::OnLinkView(wxCommandEvent& WXUNUSED(event))
{
    const bool open = LinkWindow::Find() != nullptr;
    LinkWindow* window = LinkWindow::Open(this);
    if (!open)
        window->SetIcons(ProgramIcons());
}
