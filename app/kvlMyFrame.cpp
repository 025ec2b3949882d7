#include "kvlMyFrame.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "gui/Language.h"
#include "gui/LinkWindow.h"
#include "gui/NativeDialogs.h"
#include "gui/Settings.h"
#include "gui/Texts.h"
#include "gui/WindowPlacement.h"
#include "model/DisplayTexts.h"
#include "model/Scenes.h"
#include "res/ResourceBitmap.h"
#include "plot/Contrast.h"
#include "gui/PlotPrimitives.h"
#include "plot/PlotScene.h"

namespace {}  // namespace

kvlMyFrame::kvlMyFrame(wxWindow* parent)
    : MyFrame(parent, 1000, Tr(texts::kTitle), wxDefaultPosition,
              wxWindow::FromDIP(wxSize(1009, 669), nullptr),
              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
{
    // The drawing panel's paint handler covers all of it, and the window and
    // the controls' panel have no erase handlers: none of them needs the
    // toolkit's erase step before each paint, which costs a device context
    // every time.
    m_drawPanel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_mainPanel->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    // Every size change of the drawing panel draws the whole picture anew at
    // its new scale (the panels repaint wholly on resize, too, but not every
    // system sends a paint event for the part that was already shown).
    m_drawPanel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_drawPanel->Refresh(false);
        m_referenceLegend.Place();
        event.Skip();
    });

    // The icon (seven sizes decoded, and handed to the window manager when
    // the window is mapped) only shows in the title bar and the task bar:
    // it follows the first picture, unless it costs nothing.
    if (ProgramIconsAtHand())
        SetIcons(ProgramIcons());
    else
        AfterFirstPaint([this] { SetIcons(ProgramIcons()); });
    // A window started minimised is not painted until it is restored; its
    // icon in the task bar comes after half a second.
    auto finish = [this](wxTimerEvent&) { FinishStart(); };
    m_finishStartTimer.SetOwner(this);
    Bind(wxEVT_TIMER, finish, m_finishStartTimer.GetId());
    m_finishStartTimer.StartOnce(500);
    FollowDialogsOver(this);
    // A drag of the frame never leaves it smaller than the layout, and the
    // controls it moved are painted whole.
    KeepMinimumSize(this);
    RepaintMovedControlsOnResize(this);
    // Black traces on a dark theme's panel colour would all but vanish:
    // there the drawing keeps a light paper, and the formula picture, drawn
    // on white, sits on it as on the usual theme.
    const Rgb themePanel = RgbOf(m_drawPanel->GetBackgroundColour());
    const Rgb paper = DrawingBackground(themePanel, kTraceColour);
    if (paper != themePanel)
        m_drawPanel->SetBackgroundColour(ColourOf(paper));

    // Raises the text event at once, so the parameters are read here a first
    // time while the sliders still stand at their construction values; the
    // update below overwrites that before anything is painted.
    m_signalText->SetValue(wxT("01010000"));

    // Each slider's range, at its start position.
    for (const ControlRow& row : m_rows) {
        if (!row.slider)
            continue;
        row.slider->SetRange(row.minimum, row.maximum);
        row.slider->SetValue(kStartSettings.*row.setting);
        // The arrow keys move one position; Home and End go to the ends.
        row.slider->SetLineSize(1);
        row.slider->SetPageSize(SliderPageStep(row.minimum, row.maximum));
    }

    m_menuBar->Check(CurrentLanguage() == UiLanguage::English ? kIdEnglish : kIdCzech, true);
    Bind(wxEVT_FULLSCREEN, &kvlMyFrame::OnFullScreenChanged, this);
    Bind(wxEVT_SIZE, &kvlMyFrame::OnSizeChanged, this);
    Bind(wxEVT_MENU_OPEN, &kvlMyFrame::OnMenuOpened, this);
    Bind(wxEVT_MENU_CLOSE, &kvlMyFrame::OnMenuClosed, this);
    CreateMeasurementsRow();
    ShowTimeAxis(settings::kTimeAxisShown.Read());
    // The model picked earlier; updates the parameters.
    UseGlassModel(settings::kGlassModel.Read());
}

void kvlMyFrame::AfterFirstPaint(std::function<void()> step)
{
    if (m_startFinished)
        step();
    else
        m_afterFirstPaint.push_back(std::move(step));
}

void kvlMyFrame::FinishStart()
{
    if (m_startFinished)
        return;
    m_startFinished = true;
    m_finishStartTimer.Stop();
    for (const std::function<void()>& step : std::exchange(m_afterFirstPaint, {}))
        step();
}

bool kvlMyFrame::TryBefore(wxEvent& event)
{
    if (!m_startFinished && event.GetEventType() == wxEVT_MENU)
        FinishStart();
    return MyFrame::TryBefore(event);
}

void kvlMyFrame::ShowInLanguage(UiLanguage language)
{
    UseLanguage(language);
    m_menuBar->Check(language == UiLanguage::English ? kIdEnglish : kIdCzech, true);
    WriteTexts();
    UpdateParameters();
    RewriteOpenHelp();
    if (LinkWindow* link = LinkWindow::Find())
        link->WriteTexts();
    // The labels and displays take the room their new texts need.
    m_mainPanel->Layout();
    if (m_fittedToContents)
        FitToContents();
}

void kvlMyFrame::OnLanguageSelected(wxCommandEvent& event)
{
    const UiLanguage language =
        event.GetId() == kIdEnglish ? UiLanguage::English : UiLanguage::Czech;
    ShowInLanguage(language);
    SaveLanguage(language);
}

bool kvlMyFrame::Show(bool show)
{
    const bool first = show && !m_fittedToContents;
    // Mapped at once at its own size (gui/WindowPlacement.h).
    if (first)
        ShowWithoutWaitingForFrame(this);
    // The window opens in the middle of the work area of the screen with
    // the pointer, where a window manager places windows; without one, in
    // the corner, wholly inside that work area.
    if (first)
        PlaceAtStart();
    const bool changed = MyFrame::Show(show);
    // The text controls know their true margins only once they are on
    // screen, so the layout is fitted to the texts the first time the window
    // shows, before anything is painted.
    if (first) {
        m_fittedToContents = true;
        const wxSize opened = GetSize();
        FitToContents();
        // The measurements row, when it was on last time, before the window
        // is placed: it makes the window taller.
        if (m_measurements.ShownAtStart())
            ShowMeasurements(true);
        if (GetSize() != opened)
            PlaceAtStart();
        // A window as large as the screen is left to the window manager to
        // fit into its work area (openbox would otherwise put it at the
        // pointer, partly off the screen).
        const wxRect area = WorkArea();
        if (GetSize().x >= area.width || GetSize().y >= area.height)
            Maximize();
    }
    return changed;
}

wxRect kvlMyFrame::WorkArea() const
{
    // Before the window shows, the screen with the pointer: where the user
    // started the program from; afterwards the screen with the window.
    // Without a pointer, the window's screen or else the first.
    const bool pointer = HasPointer();
    int screen = IsShown() || !pointer ? wxDisplay::GetFromWindow(this)
                                       : wxDisplay::GetFromPoint(wxGetMousePosition());
    if (screen == wxNOT_FOUND && pointer)
        screen = IsShown() ? wxDisplay::GetFromPoint(wxGetMousePosition())
                           : wxDisplay::GetFromWindow(this);
    return wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea();
}

void kvlMyFrame::PlaceAtStart()
{
    if (WindowManagerPlaces(this))
        CentreInWorkArea();
    else
        PlaceInWorkArea();
}

void kvlMyFrame::CentreInWorkArea()
{
    const wxRect area = WorkArea();
    const wxSize size = GetSize();
    Move(area.x + std::max(0, (area.width - size.x) / 2),
         area.y + std::max(0, (area.height - size.y) / 2));
}

void kvlMyFrame::PlaceInWorkArea()
{
    // Wholly inside the work area of the screen with the pointer, as near
    // to where the window is as that allows.
    const wxRect area = WorkArea();
    const wxPoint at = GetPosition();
    const wxSize size = GetSize();
    const int x = std::clamp(at.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x));
    const int y = std::clamp(at.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y));
    if (x != at.x || y != at.y)
        Move(x, y);
}

wxSize kvlMyFrame::LayoutMinSize() const
{
    // The whole layout with the panel's border, and the menu bar and the
    // window manager's frame as the window has them now (a window manager
    // tells its frame only after the window is shown).
    const wxSize content = m_mainPanel->GetSizer()->CalcMin() + wxSize(10, 10);
    return ClientToWindowSize(content);
}

void kvlMyFrame::ApplyMinSize()
{
    // Never smaller than the layout, but where the screen is smaller than
    // that (a projector, larger text), the window fits the screen and the
    // layout scrolls inside it.
    wxSize minimum = LayoutMinSize();
    minimum.DecTo(WorkArea().GetSize());
    if (minimum != GetMinSize())
        SetMinSize(minimum);
}

void kvlMyFrame::OnSizeChanged(wxSizeEvent& event)
{
    // The window manager's frame arrives after the window is shown, and the
    // minimum size set before it would then leave the layout short by the
    // frame's size.
    if (m_fittedToContents)
        ApplyMinSize();
    event.Skip();
}

namespace {

// Widens a text control, where needed, so that each of the texts fits in it
// whole, and never below the width it asks for itself.
void FitWidthToTexts(wxTextCtrl* control, std::initializer_list<wxString> texts)
{
    int widest = 0;
    for (const wxString& text : texts) {
        int width = 0, height = 0;
        control->GetTextExtent(text, &width, &height);
        widest = std::max(widest, width);
    }
    // Room for the caret after the last character.
    int caret = 0, unused = 0;
    control->GetTextExtent(wxT("0"), &caret, &unused);
    const int needed = control->GetSizeFromTextSize(widest + caret / 2).x;
    control->InvalidateBestSize();
    const int width = std::max({control->GetSize().x, control->GetBestSize().x, needed});
    // Larger text needs a taller box than the one the control opened with:
    // at least as tall as GTK needs to show a line whole.
    const int height = std::max(control->GetSize().y, LeastLineHeight(control));
    control->SetMinSize(wxSize(width, height));
}

void FitWidthToTexts(wxTextCtrl* control, ValueDisplay display)
{
    int widest = 0;
    wxString widestText;
    for (const std::string& text : DisplayTextShapes(display)) {
        const wxString shown = TrDisplay(text);
        int width = 0, height = 0;
        control->GetTextExtent(shown, &width, &height);
        if (width > widest) {
            widest = width;
            widestText = shown;
        }
    }
    FitWidthToTexts(control, {widestText});
}

}  // namespace

void kvlMyFrame::FitToContents()
{
    // The value displays take their widest text, the signal field eight bits.
    for (const ControlRow& row : m_rows)
        FitWidthToTexts(row.display, row.shapes);
    FitWidthToTexts(m_signalText, {wxT("00000000"), wxT("11111111")});

    // Both traces need 950 x 250 pixels.
    m_drawPanel->SetMinSize(DrawingMinSize());

    // Texts that larger text makes wider than the usual widths.
    for (wxWindow* window :
         {static_cast<wxWindow*>(m_modeRadio), static_cast<wxWindow*>(m_materialChoice)}) {
        window->InvalidateBestSize();
        const wxSize best = window->GetBestSize();
        const wxSize now = window->GetSize();
        if (best.x > now.x || best.y > now.y)
            window->SetMinSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
    }

    // The controls keep the height they first open with; the drawing panel
    // takes the rest (app/View.cpp).
    if (!m_extraHeightToDrawing) {
        m_extraHeightToDrawing = true;
        Layout();
        m_mainPanel->Layout();
        GiveExtraHeightToDrawing();
    }

    // The window never gets smaller than its layout, and opens large enough
    // for it where larger text needs more room than the usual size, as far
    // as the screen allows; beyond that the layout scrolls.
    m_mainPanel->InvalidateBestSize();
    ApplyMinSize();
    wxSize size = GetSize();
    size.IncTo(LayoutMinSize());
    size.DecTo(WorkArea().GetSize());
    if (size != GetSize())
        SetSize(size);
    Layout();
    m_mainPanel->Layout();
    m_mainPanel->FitInside();
    // Longer or shorter texts (another language) moved the controls.
    RepaintMovedControls(m_mainPanel);
}

void kvlMyFrame::OnCloseFrame(wxCloseEvent& WXUNUSED(event))
{
    Destroy();
}

void kvlMyFrame::OnQuit(wxCommandEvent& WXUNUSED(event))
{
    Close(true);
}
