/*
 * Runs the optical link's window: a picture panel, tabs of controls, a column of readouts, and
 * menus for lessons, saving, copying and exporting. A control's event leads to Recompute, which
 * reads the controls into m_settings, simulates the link, hands the result to the picture and
 * writes the readouts. Lessons go the other way, from settings to controls, and then through
 * Recompute too. The controls are built from a table and kept in its order in m_rows, which the
 * groups refer to by index. ArrangeControls fits columns, heights and wrapped texts to the window,
 * and WriteTexts puts in the current language's words, so both must come after BuildControls.
 */
#include "LinkWindow.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/graphics.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <string>

#include "Accessibility.h"
#include "FileWriting.h"
#include "PlotPrimitives.h"
#include "Texts.h"
#include "WindowLook.h"
#include "model/Caption.h"
#include "model/LinkLessons.h"
#include "model/TextMarks.h"
#include "plot/DataWorkbook.h"
#include "plot/LinkExport.h"
#include "plot/Contrast.h"
#include "plot/PngEncoder.h"

namespace {

// Window names are what Find and ShowHelp search by, so they stay untranslated and must differ
// from each other and from the controls' names.
const char kWindowName[] = "kvlLinkWindow";
const char kHelpName[] = "kvlLinkHelp";

// The constants hold the Czech texts untranslated; Tr is applied at each use, so that WriteTexts
// can write the same constant again after a change of language.
const char kLinkTitle[] = TRANSLATABLE("Optická trasa");
const char kLinkClose[] = TRANSLATABLE("Zavřít okno trasy");
const char kLinkHelpItem[] = TRANSLATABLE("O modelu trasy");
const char kLinkHelpText[] = TRANSLATABLE(
    "Vysílač posílá bity (pseudonáhodnou posloupnost 2⁷−1, vlastní bity nebo jediný puls) "
    "kódem NRZ nebo RZ. Zdroj má spektrální šířku σλ a chirp C. Pole se šíří vláknem lineárně "
    "ve frekvenční oblasti: disperze D a její sklon dávají β₂ a β₃, kompenzační úsek (DCF) "
    "vrací část disperze. Přijímač signál filtruje, v půli bitu jej vzorkuje a z otevření oka "
    "odhadne faktor Q a chybovost BER. Nelinearity ani polarizaci model nepočítá.\n\n"
    "Klávesy: šipky posunou posuvník o krok, Page Up a Page Down o desetinu rozsahu, F11 celá "
    "obrazovka, Ctrl+S uloží obrázek, Ctrl+Shift+C jej zkopíruje, Esc zavře nápovědu.");
const char kBitsHint[] = TRANSLATABLE("8 až 32 nul a jedniček; jiné znaky pole nepřijme");
const char kSaveFailed[] = TRANSLATABLE("Obrázek se nepodařilo uložit.");
const char kExportFailed[] = TRANSLATABLE("Data se nepodařilo zapsat.");
const char kLessonsMenu[] = TRANSLATABLE("&Lekce");

// The controls' groups: their tabs' titles and their controls' keys (the
// table's, model/LinkTexts.h), in the table's order.
const char* const kGroupTitles[] = {TRANSLATABLE("Vysílač"), TRANSLATABLE("Zdroj světla"),
                                    TRANSLATABLE("Vlákno"), TRANSLATABLE("Přijímač")};
// Each list ends in nullptr, which is where GroupOf stops; a list without it would be read past
// its end. A key must be spelt as in the table, or its control falls into the last group.
const char* const kTransmitterKeys[] = {"pattern", "bits", "rate", "code", "t0", nullptr};
const char* const kSourceKeys[] = {"source", "width", "chirp", "lambda", nullptr};
const char* const kFibreKeys[] = {"fibre", "glass", "length", "dcf", "dcfshare", nullptr};
const char* const kReceiverKeys[] = {"launch", "sensitivity", nullptr};
const char* const* const kGroupKeys[] = {kTransmitterKeys, kSourceKeys, kFibreKeys, kReceiverKeys};
// GroupOf returns an index into kGroupKeys, which BuildControls uses on the groups it made from
// kGroupTitles, so the two arrays must agree in length and order.
static_assert(std::size(kGroupTitles) == std::size(kGroupKeys), "a title for each group");

enum {
    kIdLinkSave = wxID_HIGHEST + 300,
    kIdLinkCopy,
    kIdLinkClose,
    kIdLinkFullScreen,
    kIdLinkHelp,
    kIdLinkExport,
    // Must stay the last of the enum: the lessons' ids run on from it (lesson 2 is
    // kIdLinkLessonFirst + 2), and an id added after it would collide with the second lesson's.
    kIdLinkLessonFirst,  // one item per lesson
};

// The own bits as typed: only 0 and 1 kept, at most 32 of them.
std::string BitsOf(const wxString& typed)
{
    // Characters are dropped one by one, not the whole text: "10a21" gives "101". After the 32nd
    // bit the rest is ignored. An empty result is possible, so callers check the length where it
    // matters.
    std::string bits;
    for (const wxUniChar c : typed) {
        if ((c == '0' || c == '1') && bits.size() < 32)
            bits += static_cast<char>(c.GetValue());
    }
    return bits;
}

// The colon belongs to the shown label and not to the name; accessible names are set from the bare
// name in WriteTexts.
wxString Label(const std::string& name)
{
    return wxString::FromUTF8(name) + wxT(":");
}

// The theme's colours for the picture: the panel's colour as the main
// window's drawing takes it; high contrast where the desktop's theme is a
// high-contrast one, however it was chosen (gui/WindowLook.h).
LinkColours ThemeColours()
{
    // The system's window colour is asked for at each call, so calling this again after a colour
    // change is enough to follow the desktop.
    const Rgb panel = RgbOf(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    return LinkColoursFor(panel, DesktopHighContrast());
}

// The caption below a saved picture: the settings, then the readouts and
// the verdict, in the window's font, as the main window's pictures have it.
constexpr int kCaptionMargin = 6;
const char kCaptionSeparator[] = "    ";
constexpr Rgb kCaptionColour = MakeRgb(0, 0, 0);

// Measures with the font it is given, and SavePicture draws the PNG's lines with that same font.
// Another font there would make the wrapping and the band's height wrong.
CaptionLayout LayoutLinkCaption(const LinkResult& result, const wxFont& font, int width)
{
    // A memory context needs a bitmap selected to measure text, and one pixel is enough. The
    // bitmap is declared before the context so that it outlives it.
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    CaptionLayout layout;
    layout.margin = kCaptionMargin;
    // The margin is taken off both sides: a picture 560 pixels wide leaves 548 for the text. The
    // groups are joined by the separator, and their widths are measured by the callback in the
    // same context.
    layout.lines = WrapCaptionGroups(
        LinkPictureCaption(result, TrUtf8), kCaptionSeparator, width - 2 * kCaptionMargin,
        [&dc](const std::string& text) { return dc.GetTextExtent(wxString::FromUTF8(text)).x; });
    wxCoord w = 0, h = 0, descent = 0;
    // The probe holds accented capitals and descending letters, so that the line's height and its
    // baseline have room for both.
    dc.GetTextExtent(wxString::FromUTF8("ÁÉgjpy|"), &w, &h, &descent);
    layout.lineHeight = h;
    layout.ascent = h - descent;
    // Points turned into pixels at the context's resolution: 10 points at 96 pixels per inch are
    // 13.33, rounded to 13.
    layout.fontSize = wxRound(font.GetFractionalPointSize() * dc.GetPPI().y / 72.0);
    return layout;
}

}  // namespace

// The full repaint on resize is needed because the scene is laid out for the panel's whole size;
// repainting just the newly uncovered strip would leave the old layout beside the new one.
LinkPicture::LinkPicture(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(560, 360),
              wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS, wxT("kvlLinkPicture"))
{
    // wxAutoBufferedPaintDC requires this style. The background is then not erased before
    // painting, which is harmless since the canvas fills the whole panel.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(FromDIP(wxSize(360, 260)));
    FollowDesktop();
    // The colours and the text scale are kept between paints, so both must be read again before
    // the refresh. Skip lets the toolkit handle the same event for itself.
    const auto follow = [this](wxEvent& event) {
        event.Skip();
        FollowDesktop();
        Refresh(false);
    };
    Bind(wxEVT_SYS_COLOUR_CHANGED, follow);
    Bind(wxEVT_DPI_CHANGED, follow);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        Draw(dc);
        ++m_paints;
    });
}

// Keeps the result and asks for a repaint, which comes later from the event loop; several results
// in quick succession may thus be painted once, with the last of them.
void LinkPicture::Show(const LinkResult& result)
{
    m_result = result;
    Refresh(false);
}

void LinkPicture::FollowDesktop()
{
    m_colours = ThemeColours();
    m_textScale = DesktopTextScale(this);
}

// A scene needs at least one pixel each way, so a size of zero, as before the first layout,
// becomes 1. The SVG file is made from this scene too, with the theme's colours and the text scale
// of the screen.
LinkScene LinkPicture::SceneAt(const wxSize& size) const
{
    // The texts as large as the desktop draws its own.
    return MakeLinkScene(m_result, std::max(1, size.x), std::max(1, size.y), m_colours, TrUtf8,
                         m_textScale);
}

// The size is the panel's and not the context's. SavePicture relies on this: it passes a taller
// bitmap, and the canvas fills the rows below the scene with the scene's background.
void LinkPicture::Draw(wxDC& dc)
{
    m_canvas.Draw(dc, SceneAt(GetClientSize()));
}

wxString LinkWindow::ControlName(const char* key)
{
    return wxT("kvlLink_") + wxString::FromUTF8(key);
}

// Searches the program's windows by name and returns null where there is none, or where the window
// of that name is of another type.
LinkWindow* LinkWindow::Find()
{
    return dynamic_cast<LinkWindow*>(wxWindow::FindWindowByName(kWindowName));
}

// Keeps to one link window at a time: an open one is shown and raised with its settings as they
// are, and the parent given is then not used.
LinkWindow* LinkWindow::Open(wxWindow* parent)
{
    if (LinkWindow* open = Find()) {
        open->Show();
        open->Raise();
        return open;
    }
    auto* window = new LinkWindow(parent);
    window->Show();
    return window;
}

LinkWindow::LinkWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, Tr(kLinkTitle), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE, kWindowName)
{
    // Set before BuildControls, which takes each control's first position from these settings.
    m_settings = ClampedLinkSettings(LinkSettings{});
    auto* fileMenu = new wxMenu;
    auto* viewMenu = new wxMenu;
    auto* helpMenu = new wxMenu;
    // The items and menus are made with a blank label; WriteTexts gives them their words and
    // shortcuts, at the start as after a change of language.
    fileMenu->Append(kIdLinkSave, wxT(" "));
    fileMenu->Append(kIdLinkCopy, wxT(" "));
    fileMenu->Append(kIdLinkExport, wxT(" "));
    fileMenu->AppendSeparator();
    fileMenu->Append(kIdLinkClose, wxT(" "));
    viewMenu->AppendCheckItem(kIdLinkFullScreen, wxT(" "));
    helpMenu->Append(kIdLinkHelp, wxT(" "));
    auto* lessonsMenu = new wxMenu;
    for (int i = 0; i < kLinkLessonCount; ++i)
        lessonsMenu->Append(kIdLinkLessonFirst + i, wxT(" "));
    auto* bar = new wxMenuBar;
    // WriteTexts addresses the menus by position, 0 to 3, so a menu added or moved here must be
    // moved there as well.
    bar->Append(fileMenu, wxT(" "));
    bar->Append(viewMenu, wxT(" "));
    bar->Append(lessonsMenu, wxT(" "));
    bar->Append(helpMenu, wxT(" "));
    SetMenuBar(bar);

    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnSave(); }, kIdLinkSave);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyPicture(); }, kIdLinkCopy);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, kIdLinkClose);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            // The item's tick is set from the window's state after the switch, not from the click,
            // so that it agrees with what the window did. Escape leaves full screen by another way
            // (OnCharHook) and clears the tick itself.
            ShowFullScreen(!IsFullScreen(), wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
            GetMenuBar()->Check(kIdLinkFullScreen, IsFullScreen());
        },
        kIdLinkFullScreen);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowHelp(); }, kIdLinkHelp);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnExport(); }, kIdLinkExport);
    // The last id of a bound range is included, hence the - 1. Subtracting the first id gives the
    // lesson's index.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { ApplyLesson(event.GetId() - kIdLinkLessonFirst); },
        kIdLinkLessonFirst, kIdLinkLessonFirst + kLinkLessonCount - 1);
    Bind(wxEVT_CHAR_HOOK, &LinkWindow::OnCharHook, this);

    // The order matters: Recompute needs the controls and the picture, WriteTexts writes over
    // both, and ArrangeControls comes last because it measures the final texts in the final window
    // size.
    BuildControls();
    Recompute();
    WriteTexts();
    // As large as the work area allows, up to a size where the picture
    // reads well.
    const int display = wxDisplay::GetFromWindow(parent ? parent : this);
    // A parent on no display gives wxNOT_FOUND, and the first display is taken instead.
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxSize wanted = FromDIP(wxSize(1100, 720));
    // On an unscaled display with a work area of 800 x 570 the window opens at 800 x 570 and may
    // shrink to 640 x 420. The minimum is limited to the area as well, so that it cannot exceed
    // the screen.
    SetSize(std::min(wanted.x, area.width), std::min(wanted.y, area.height));
    SetMinSize(wxSize(std::min(FromDIP(640), area.width), std::min(FromDIP(420), area.height)));
    ArrangeControls();
}

// Returns null for an unknown key, which callers check. The pointer leads into m_rows, so it holds
// only while no row is added; BuildControls is where they are added.
LinkWindow::Control* LinkWindow::ControlOf(const char* key)
{
    for (Control& control : m_rows)
        if (std::string(control.entry.key) == key)
            return &control;
    return nullptr;
}

void LinkWindow::BuildControls()
{
    // The controls below the picture in four groups, one shown at a time
    // (its tab chosen with the pointer, or Ctrl+Page Up and Page Down), so
    // that the picture keeps most of a projector's 800 x 600. Each group's
    // controls in as many columns as the width takes (ArrangeControls), each
    // with its value under its label; a group scrolls only where even that
    // is too tall for the screen (twice the text size at 800 x 600).
    m_controls =
        new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxT("kvlLinkControls"));
    for (const char* title : kGroupTitles) {
        Group group;
        group.page = new wxScrolledWindow(m_controls, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxVSCROLL | wxTAB_TRAVERSAL, wxT("kvlLinkGroup"));
        // The horizontal rate of 0 turns sideways scrolling off: the number of columns is chosen
        // to fit the width instead.
        group.page->SetScrollRate(0, 10);
        ShowScrollBarsAlways(group.page);
        ScrollFocusIntoView(group.page);
        group.grid = new wxFlexGridSizer(0, 2, FromDIP(4), FromDIP(6));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(group.grid, 0, wxEXPAND | wxALL, FromDIP(8));
        group.page->SetSizer(sizer);
        m_controls->AddPage(group.page, Tr(title));
        m_groups.push_back(group);
    }

    // Rows are stored in the table's order, and WriteTexts later pairs m_rows[i] with entry i of a
    // fresh table. The groups keep indices and the handlers keep window pointers, because m_rows
    // may move its elements while it grows.
    for (const LinkControl& entry : LinkControls(TrUtf8)) {
        Control row;
        row.entry = entry;
        Group& group = m_groups[GroupOf(entry.key)];
        group.rows.push_back(static_cast<int>(m_rows.size()));
        wxWindow* const page = group.page;
        row.label = new wxStaticText(page, wxID_ANY, Label(entry.name));
        const wxString name = ControlName(entry.key);
        switch (entry.kind) {
        case LinkControlKind::Slider: {
            // The slider's value is the control's position, from 0 to positions - 1, not a
            // physical quantity; LinkControlValueText and WithLinkControl translate it. The
            // maximum is at least 1, so that the range is not empty for a control with one
            // position.
            row.slider =
                new wxSlider(page, wxID_ANY, LinkControlPositionIn(entry, m_settings), 0,
                             std::max(1, entry.positions - 1), wxDefaultPosition,
                             FromDIP(wxSize(150, -1)), wxSL_HORIZONTAL, wxDefaultValidator, name);
            row.slider->SetMinSize(wxSize(FromDIP(90), -1));
            row.slider->SetLineSize(1);
            row.slider->SetPageSize(std::max(1, entry.pageStep));
            UseIncreasingSliderKeys(row.slider);
            // As wide as the widest of its texts.
            row.value = new wxStaticText(page, wxID_ANY, wxEmptyString);
            // Four positions stand for the whole range, as measuring every text would cost more:
            // with 101 positions these are 0, 33, 50 and 100. The fixed room keeps the columns
            // still while the slider moves.
            int width = 0;
            for (int position : {0, entry.positions / 3, entry.positions / 2, entry.positions - 1})
                width = std::max(width, row.value
                                            ->GetTextExtent(wxString::FromUTF8(
                                                LinkControlValueText(entry, position)))
                                            .x);
            row.value->SetMinSize(wxSize(width + FromDIP(8), -1));
            // Every kind of move, as the main window's sliders: the keys of
            // UseIncreasingSliderKeys raise scroll events of their own.
            wxSlider* slider = row.slider;
            // "Compensate to x %" sets the compensating span's length.
            const bool share = std::string(entry.key) == "dcfshare";
            // One drag can raise several of these events, and each recomputes the link.
            // FollowShare must run before Recompute, because ReadControls takes the compensating
            // length from the length's slider and skips the share's.
            const auto bindAll = [this, slider, share](const auto&... tags) {
                (slider->Bind(tags,
                              [this, slider, share](wxScrollEvent&) {
                                  if (share)
                                      FollowShare(slider->GetValue());
                                  Recompute();
                              }),
                 ...);
            };
            bindAll(wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP,
                    wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED);
            break;
        }
        case LinkControlKind::Choice: {
            row.choice = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                      0, wxDefaultValidator, name);
            // The items go in by the table's order, since the selected index is passed to
            // WithLinkControl as the position.
            for (const std::string& item : entry.items)
                row.choice->Append(wxString::FromUTF8(item));
            row.choice->SetSelection(LinkControlPositionIn(entry, m_settings));
            // Narrower than its longest item where the room is short (the
            // toolkit shortens the shown item; the list shows them whole).
            row.choice->SetMinSize(wxSize(
                std::min(row.choice->GetBestSize().x, FromDIP(90) + 13 * GetCharWidth()), -1));
            row.choice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Recompute(); });
            break;
        }
        case LinkControlKind::Bits: {
            row.bits =
                new wxTextCtrl(page, wxID_ANY, wxString::FromUTF8(m_settings.ownBits),
                               wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
            // Longer than the 32 bits kept, so that a pasted pattern with separators survives
            // until it is filtered: 32 bits in groups of four with spaces between are 39
            // characters.
            row.bits->SetMaxLength(64);
            row.bits->SetMinSize(
                wxSize(FromDIP(90) + 9 * GetCharWidth(),
                       std::max(row.bits->GetBestSize().y, GetCharHeight() + FromDIP(12))));
            wxTextCtrl* bits = row.bits;
            bits->Bind(wxEVT_TEXT, [this, bits](wxCommandEvent&) {
                // Only 0 and 1 stay in the field, at most 32 of them.
                const wxString typed = bits->GetValue();
                const wxString kept = wxString::FromUTF8(BitsOf(typed));
                if (kept != typed) {
                    // The insertion point is read before the text is replaced, and limited to the
                    // new length: "101x" with the caret at 4 becomes "101" with the caret at 3.
                    // ChangeValue sends no text event, so this handler does not call itself.
                    const long at =
                        std::min<long>(bits->GetInsertionPoint(), static_cast<long>(kept.length()));
                    bits->ChangeValue(kept);
                    bits->SetInsertionPoint(at);
                }
                Recompute();
            });
            break;
        }
        }
        m_rows.push_back(row);
    }
    // Done once all rows exist, because placing looks them up in m_rows. One column is a start;
    // ArrangeControls chooses the number by the width.
    for (Group& group : m_groups)
        PlaceControls(group, 1);

    m_picture = new LinkPicture(this);
    // The readouts as plain text beside the picture, one to a row: a screen
    // reader reads them, and they read from the back of the room. They
    // scroll only where the screen is too small even for them (twice the
    // text size at 800 x 600).
    m_side = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxVSCROLL | wxHSCROLL, wxT("kvlLinkReadouts"));
    m_side->SetScrollRate(10, 10);
    ShowScrollBarsAlways(m_side);
    auto* side = new wxBoxSizer(wxVERTICAL);
    m_readoutGrid = new wxFlexGridSizer(2, FromDIP(2), FromDIP(12));
    for (int i = 0; i < kLinkReadoutCount; ++i) {
        m_readoutNames.push_back(new wxStaticText(m_side, wxID_ANY, wxEmptyString));
        // Without wxST_NO_AUTORESIZE the text would resize itself on each SetLabel, and
        // WriteReadouts could not tell from its size that a value has outgrown its room.
        m_readoutValues.push_back(new wxStaticText(m_side, wxID_ANY, wxEmptyString,
                                                   wxDefaultPosition, wxDefaultSize,
                                                   wxST_NO_AUTORESIZE, wxT("kvlLinkReadout")));
        // Room for the usual values, so that most changes need no layout.
        m_readoutValues.back()->SetMinSize(wxSize(
            m_readoutValues.back()->GetTextExtent(wxString::FromUTF8("−88.8 ps/(nm·km)")).x, -1));
        m_readoutGrid->Add(m_readoutNames.back());
        m_readoutGrid->Add(m_readoutValues.back());
    }
    side->Add(m_readoutGrid, 0, wxEXPAND);
    m_verdict = new wxStaticText(m_side, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, wxT("kvlLinkVerdict"));
    m_verdict->SetFont(m_verdict->GetFont().Bold());
    side->Add(m_verdict, 0, wxEXPAND | wxTOP, FromDIP(8));
    auto* sideMargin = new wxBoxSizer(wxVERTICAL);
    sideMargin->Add(side, 0, wxEXPAND | wxALL, FromDIP(8));
    m_side->SetSizer(sideMargin);
    // The chosen lesson's sentence, what to look at, below the picture.
    m_lesson = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxT("kvlLinkLesson"));
    // Shown once a lesson is chosen.
    m_lesson->Hide();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_picture, 1, wxEXPAND | wxALL, FromDIP(4));
    top->Add(m_side, 0, wxEXPAND);
    // From top to bottom: the picture with the readouts, the lesson's sentence, the controls. Only
    // the top row has a share of the spare height, so the picture gains what the others do not
    // need.
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(top, 1, wxEXPAND);
    outer->Add(m_lesson, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    outer->Add(m_controls, 0, wxEXPAND);
    SetSizer(outer);
    // The controls take the columns the new width has room for, the verdict
    // and the lesson's sentence wrap to theirs.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // Put off until the size event is over: the skipped event first lays the window out, and
        // ArrangeControls then reads the notebook's and the page's new sizes.
        CallAfter([this] { ArrangeControls(); });
    });
}

int LinkWindow::VerdictWidth() const
{
    // The readouts decide the column's width and the verdict wraps to it; the lower limit keeps
    // the wrapping usable while the readouts are still empty.
    return std::max(FromDIP(100), m_readoutGrid->GetMinSize().x);
}

int LinkWindow::LessonWidth() const
{
    // The 16 are the sizer's margins, 8 on the left and 8 on the right.
    return std::max(FromDIP(100), GetClientSize().x - FromDIP(16));
}

std::size_t LinkWindow::GroupOf(const char* key)
{
    // A control no group names goes to the last.
    const std::string k = key;
    for (std::size_t i = 0; i < std::size(kGroupKeys); ++i)
        for (const char* const* member = kGroupKeys[i]; *member; ++member)
            if (k == *member)
                return i;
    return std::size(kGroupKeys) - 1;
}

wxWindow* LinkWindow::ControlWindow(const Control& row)
{
    // BuildControls sets one of the three per row by its kind, so the first one found is the row's
    // control.
    if (row.slider)
        return row.slider;
    if (row.choice)
        return row.choice;
    return row.bits;
}

void LinkWindow::PlaceControls(Group& group, int columns)
{
    // Column by column in the table's order (the order the Tab key takes
    // them in). Each column is a label with its value under it, then the
    // slider or the choice.
    const int count = static_cast<int>(group.rows.size());
    columns = std::clamp(columns, 1, std::max(1, count));
    // Rounded up: 5 controls in 2 columns need 3 rows. Index column * rows + line then puts 0, 1,
    // 2 in the first column and 3, 4 in the second.
    const int rows = (count + columns - 1) / columns;
    // The growable columns are removed while the old number of columns still holds; left in place,
    // they could point beyond a smaller grid.
    for (int i = 0; i < group.grid->GetCols(); ++i)
        if (group.grid->IsColGrowable(static_cast<std::size_t>(i)))
            group.grid->RemoveGrowableCol(static_cast<std::size_t>(i));
    // With false the windows survive and are added again below. The small sizers that held each
    // label and value are deleted, which is why new ones are made for every placing.
    group.grid->Clear(false);
    group.grid->SetCols(2 * columns);
    const int gap = FromDIP(12);
    for (int line = 0; line < rows; ++line) {
        for (int column = 0; column < columns; ++column) {
            const int i = column * rows + line;
            // The grid fills line by line, so an empty place needs its two cells; without them the
            // following controls would slide into the wrong columns.
            if (i >= count) {
                group.grid->AddSpacer(0);
                group.grid->AddSpacer(0);
                continue;
            }
            Control& row = m_rows[group.rows[i]];
            auto* head = new wxBoxSizer(wxVERTICAL);
            head->Add(row.label);
            if (row.value)
                head->Add(row.value);
            group.grid->Add(head, 0, wxALIGN_CENTER_VERTICAL | (column > 0 ? wxLEFT : 0), gap);
            group.grid->Add(ControlWindow(row), 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        }
    }
    // The room left over widens the columns, those with a choice (whose
    // item may be shortened) twice as much.
    for (int column = 0; column < columns; ++column) {
        int share = 1;
        for (int i = column * rows; i < std::min(count, (column + 1) * rows); ++i)
            if (m_rows[group.rows[i]].choice)
                share = 2;
        // Each column takes two of the grid's, and the second holds the control: for column 1 that
        // is grid column 3. The label's column keeps its width.
        group.grid->AddGrowableCol(2 * column + 1, share);
    }
    group.columns = columns;
}

// Computes the width without placing anything, so that ArrangeControls can try several numbers of
// columns. Its division into rows, margins and gaps repeats those of PlaceControls and
// BuildControls, and must be changed together with them.
int LinkWindow::ControlsWidth(const Group& group, int columns) const
{
    // The widest head and control of each column, as PlaceControls sets them.
    const int count = static_cast<int>(group.rows.size());
    columns = std::clamp(columns, 1, std::max(1, count));
    const int rows = (count + columns - 1) / columns;
    // The page's two margins, room for a scroll bar and 12 to spare. Without scaling, two columns
    // with labels of 80 and controls of 90 come to 16 + 12 + 176 + 194 = 398, plus the scroll bar.
    int width = 2 * FromDIP(8) + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + FromDIP(12);
    for (int column = 0; column < columns; ++column) {
        int head = 0, control = 0;
        for (int i = column * rows; i < std::min(count, (column + 1) * rows); ++i) {
            const Control& row = m_rows[group.rows[i]];
            head = std::max(head, row.label->GetBestSize().x);
            if (row.value)
                head = std::max(head, row.value->GetMinSize().x);
            // A choice at its smallest width (its item shortened); the
            // room the columns leave widens it.
            control = std::max(control, ControlWindow(row)->GetMinSize().x);
        }
        width += head + FromDIP(6) + control + (column > 0 ? FromDIP(12) + FromDIP(6) : 0);
    }
    return width;
}

void LinkWindow::ArrangeControls()
{
    // A call put off by the size handler can arrive when the window is already being destroyed.
    if (!m_controls || m_groups.empty() || IsBeingDeleted())
        return;
    const wxSize client = GetClientSize();
    bool moved = false;
    // Each group in as many columns as the width takes, at least one; the
    // groups' pages as tall as the tallest needs where the screen has the
    // room for it beside the readouts, else they scroll.
    int full = 0;
    for (Group& group : m_groups) {
        // Tries one column per control first and goes down until the width fits, so the widest
        // arrangement wins. At one column it stops even if that is too wide.
        int columns = static_cast<int>(group.rows.size());
        while (columns > 1 && ControlsWidth(group, columns) > client.x)
            --columns;
        if (columns != group.columns) {
            PlaceControls(group, columns);
            moved = true;
        }
        full = std::max(full, group.page->GetSizer()->GetMinSize().y);
    }
    // The tabs' strip: the notebook's height beyond its page's, once laid
    // out.
    const wxWindow* shown = m_groups.front().page;
    const int tabs = shown->GetSize().y > 0 && m_controls->GetSize().y > shown->GetSize().y
                         ? m_controls->GetSize().y - shown->GetSize().y
                         : 2 * GetCharHeight() + FromDIP(8);
    const int lesson = m_lesson->IsShown() ? m_lesson->GetBestSize().y + FromDIP(8) : 0;
    // The readouts beside the picture: as tall and wide as they are, but
    // no more than the room leaves the picture and the controls.
    const wxSize side = m_side->GetSizer()->GetMinSize();
    // Worked through unscaled, with tabs of 30, no lesson and groups needing 150: a window 400
    // high with readouts of 300 gives top 240 and room 130, so the pages get 130 and scroll. At
    // 570 high with readouts of 250, room is 290 and they get their 150.
    const int top = std::min(side.y, client.y * 3 / 5);
    const int room = client.y - lesson - tabs - std::max(top, FromDIP(200));
    // The first term is a floor of 80, or less if the groups need less, which holds even where the
    // room is smaller or negative.
    const int page = std::max(std::min(full, FromDIP(80)), std::min(full, room));
    const wxSize sideSize(
        std::min(side.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), client.x / 2), -1);
    // Sizes are set only where they differ, so that a resize which changes none of them ends
    // without a new layout.
    if (m_side->GetMinSize() != sideSize) {
        m_side->SetMinSize(sideSize);
        moved = true;
    }
    for (Group& group : m_groups) {
        if (group.page->GetMinSize().y != page) {
            group.page->SetMinSize(wxSize(-1, page));
            moved = true;
        }
    }
    // The verdict wraps to the readouts' column, the lesson's sentence to
    // the window.
    if (const int width = VerdictWidth(); width != m_verdictWidth) {
        m_verdictWidth = width;
        // Wrap puts line breaks into the label itself, so the whole sentence must be set again
        // before wrapping to another width; otherwise the old breaks would remain.
        m_verdict->SetLabel(m_verdictText);
        m_verdict->Wrap(width);
        moved = true;
    }
    if (const int width = LessonWidth(); width != m_lessonWidth) {
        m_lessonWidth = width;
        const std::vector<LinkLesson> lessons = LinkLessons(TrUtf8);
        if (m_lessonShown >= 0 && m_lessonShown < static_cast<int>(lessons.size())) {
            m_lesson->SetLabel(wxString::FromUTF8(lessons[m_lessonShown].look));
            m_lesson->Wrap(width);
            moved = true;
        }
    }
    if (moved) {
        // The notebook remembers its best size, so it has to forget it before Layout can see the
        // pages' new heights. FitInside comes after Layout, to set the scrolled areas from the new
        // arrangement.
        m_controls->InvalidateBestSize();
        Layout();
        for (Group& group : m_groups)
            group.page->FitInside();
        m_side->FitInside();
    }
}

// Writes every text of the window in the current language, leaving the settings and the controls'
// positions alone. The constructor uses it for the first texts too.
void LinkWindow::WriteTexts()
{
    SetTitle(Tr(kLinkTitle));
    wxMenuBar* bar = GetMenuBar();
    bar->SetMenuLabel(0, Tr(texts::kFileMenu));
    bar->SetMenuLabel(1, Tr(texts::kViewMenu));
    bar->SetMenuLabel(2, Tr(kLessonsMenu));
    bar->SetMenuLabel(3, Tr(texts::kHelpMenu));
    // The shortcut is part of the label after the tab character, so each SetLabel must give it
    // again or the key would stop working.
    bar->SetLabel(kIdLinkExport, Tr(texts::kExportData) + wxT("\tCtrl+E"));
    const std::vector<LinkLesson> lessons = LinkLessons(TrUtf8);
    for (int i = 0; i < kLinkLessonCount && i < static_cast<int>(lessons.size()); ++i)
        bar->SetLabel(kIdLinkLessonFirst + i, wxString::FromUTF8(lessons[i].name));
    if (m_lesson) {
        m_lesson->SetLabel(m_lessonShown >= 0 && m_lessonShown < static_cast<int>(lessons.size())
                               ? wxString::FromUTF8(lessons[m_lessonShown].look)
                               : wxString());
        m_lesson->Wrap(LessonWidth());
    }
    bar->SetLabel(kIdLinkSave, Tr(texts::kSaveImage) + wxT("\tCtrl+S"));
    bar->SetLabel(kIdLinkCopy, Tr(texts::kCopyImage) + wxT("\tCtrl+Shift+C"));
    bar->SetLabel(kIdLinkClose, Tr(kLinkClose) + wxT("\tCtrl+W"));
    bar->SetLabel(kIdLinkFullScreen, Tr(texts::kFullScreen) + wxT("\tF11"));
    bar->SetLabel(kIdLinkHelp, Tr(kLinkHelpItem) + wxT("\tF1"));

    // The table in the current language: names and items.
    const std::vector<LinkControl> table = LinkControls(TrUtf8);
    for (std::size_t i = 0; i < m_rows.size() && i < table.size(); ++i) {
        Control& row = m_rows[i];
        // The whole entry is replaced, since the later value texts are made from it. This relies
        // on the table having the same keys in the same order in every language.
        row.entry = table[i];
        row.label->SetLabel(Label(row.entry.name));
        const wxString name = wxString::FromUTF8(row.entry.name);
        if (row.slider)
            SetAccessibleName(row.slider, name);
        if (row.choice) {
            // The items are renamed in place rather than cleared and added again, which would lose
            // the selection.
            for (std::size_t k = 0; k < row.entry.items.size(); ++k)
                row.choice->SetString(static_cast<unsigned>(k),
                                      wxString::FromUTF8(row.entry.items[k]));
            SetAccessibleName(row.choice, name);
        }
        if (row.bits) {
            SetAccessibleName(row.bits, name);
            row.bits->SetToolTip(Tr(kBitsHint));
        }
    }
    // -1 is no slider's position, so WriteReadouts finds every value out of date and writes it
    // with the new language's texts.
    for (Control& row : m_rows)
        row.writtenPosition = -1;
    WriteReadouts();
    for (std::size_t i = 0; i < m_groups.size() && i < std::size(kGroupTitles); ++i)
        m_controls->SetPageText(i, Tr(kGroupTitles[i]));
    // The picture's titles and axes in the new language.
    m_picture->Refresh(false);
    // The new texts' widths: the columns again.
    m_verdictWidth = -1;
    // 0 differs from any number of columns chosen for a group that has controls, so
    // ArrangeControls places them again.
    for (Group& group : m_groups)
        group.columns = 0;
    ArrangeControls();
    Layout();
}

void LinkWindow::FollowShare(int position)
{
    // Moves the length's slider to where the share asks for it. m_settings is not changed here;
    // the new length gets there when Recompute reads the slider.
    Control* share = ControlOf("dcfshare");
    Control* length = ControlOf("dcf");
    if (!share || !length || !length->slider)
        return;
    length->slider->SetValue(
        LinkControlPositionIn(length->entry, WithLinkControl(m_settings, share->entry, position)));
    // Holds the user's position for the next ReadControls. The length moves in steps, so the share
    // worked back from it may differ: a thumb put at 40 could otherwise jump to 41 under the
    // pointer.
    m_shareHeld = position;
}

void LinkWindow::ReadControls()
{
    // Starts from the present settings, so that whatever no control gives a value for, such as a
    // pattern still too short, keeps its last value.
    LinkSettings s = m_settings;
    for (const Control& row : m_rows) {
        // The share follows the settings (below); its moves set the length.
        if (std::string(row.entry.key) == "dcfshare")
            continue;
        if (row.slider)
            s = WithLinkControl(s, row.entry, row.slider->GetValue());
        else if (row.choice)
            s = WithLinkControl(s, row.entry, std::max(0, row.choice->GetSelection()));
        else if (row.bits) {
            const std::string bits = BitsOf(row.bits->GetValue());
            // Fewer than 8 bits while typing: the last whole pattern stays.
            if (bits.size() >= 8)
                s.ownBits = bits;
        }
    }
    m_settings = s;
    // The share of the first span's dispersion that the length cancels; as
    // the user put it while they move it.
    if (Control* share = ControlOf("dcfshare"); share && share->slider) {
        // The held position serves one reading and is then dropped; later changes of the length or
        // the fibre show the share worked out from the settings.
        const int position =
            m_shareHeld >= 0 ? m_shareHeld : LinkControlPositionIn(share->entry, m_settings);
        m_shareHeld = -1;
        if (share->slider->GetValue() != position)
            share->slider->SetValue(position);
    }
}

// The single way from the controls to the picture. It runs on each event, a drag's included, and
// ends before the handler returns.
void LinkWindow::Recompute()
{
    ReadControls();
    m_picture->Show(SimulateLink(m_settings));
    ++m_updates;
    // The controls that apply to these settings.
    const std::pair<const char*, bool> applies[] = {
        {"bits", m_settings.pattern == LinkPattern::OwnBits},
        {"glass", m_settings.fibre == LinkFibre::BulkGlass},
        {"width", m_settings.source != LinkSource::NarrowLaser},
    };
    for (const auto& [key, on] : applies)
        if (Control* row = ControlOf(key))
            for (wxWindow* window :
                 {static_cast<wxWindow*>(row->slider), static_cast<wxWindow*>(row->choice),
                  static_cast<wxWindow*>(row->bits)})
                if (window && window->IsEnabled() != on)
                    window->Enable(on);
    WriteReadouts();
}

void LinkWindow::WriteReadouts()
{
    // Both are made late in BuildControls; until then there is nothing to write to.
    if (!m_picture || !m_verdict)
        return;
    const LinkResult& result = Result();
    for (Control& row : m_rows) {
        // A slider's value written only where its position moved (or the
        // language changed: WriteTexts forgets the positions).
        if (!row.slider || row.slider->GetValue() == row.writtenPosition)
            continue;
        // Remembered per row, so that a drag of one slider rewrites one value and not all of them.
        row.writtenPosition = row.slider->GetValue();
        const wxString text =
            wxString::FromUTF8(LinkControlValueText(row.entry, row.writtenPosition));
        if (row.value->GetLabel() != text)
            row.value->SetLabel(text);
        SetSliderValueText(row.slider, text);
    }
    bool moved = false;
    const std::vector<LinkReadoutText> readouts = LinkReadoutTexts(result, TrUtf8);
    for (std::size_t i = 0; i < readouts.size() && i < m_readoutNames.size(); ++i) {
        const wxString name = Label(readouts[i].name);
        const wxString value = wxString::FromUTF8(readouts[i].value);
        if (m_readoutNames[i]->GetLabel() != name) {
            m_readoutNames[i]->SetLabel(name);
            moved = true;
        }
        wxStaticText* shown = m_readoutValues[i];
        if (shown->GetLabel() != value) {
            shown->SetLabel(value);
            // Laid out again only where the value no longer fits its room
            // (a slider's drag changes the numbers, seldom their width).
            if (shown->GetBestSize().x > shown->GetSize().x)
                moved = true;
        }
    }
    const wxString verdict = wxString::FromUTF8(LinkVerdictText(result, TrUtf8));
    // Compared with the text kept unwrapped; the label has line breaks from Wrap and would seem
    // changed each time.
    if (m_verdictText != verdict) {
        m_verdictText = verdict;
        m_verdict->SetLabel(verdict);
        m_verdictWidth = VerdictWidth();
        m_verdict->Wrap(m_verdictWidth);
        moved = true;
    }
    if (moved)
        Layout();
    // The picture's description for assistive tools is renewed with each result, since the drawing
    // itself cannot be read as text.
    DescribePicture(m_picture, wxString::FromUTF8(LinkDrawingDescription(result, TrUtf8)));
}

// Setting values this way sends no events, so the controls can be moved one after another without
// a simulation for each; the caller recomputes once.
void LinkWindow::PutControls(const LinkSettings& settings)
{
    for (Control& row : m_rows) {
        if (row.slider)
            row.slider->SetValue(LinkControlPositionIn(row.entry, settings));
        else if (row.choice)
            row.choice->SetSelection(LinkControlPositionIn(row.entry, settings));
        else if (row.bits)
            row.bits->ChangeValue(wxString::FromUTF8(settings.ownBits));
    }
}

void LinkWindow::ApplyLesson(int lesson)
{
    const std::vector<LinkLesson> lessons = LinkLessons(TrUtf8);
    if (lesson < 0 || lesson >= static_cast<int>(lessons.size()))
        return;
    // Both the settings and the controls must be changed before Recompute: ReadControls starts
    // from m_settings and then lays the controls' positions over it, so controls left as they were
    // would undo the lesson.
    m_settings = ClampedLinkSettings(lessons[lesson].settings);
    PutControls(m_settings);
    m_lessonShown = lesson;
    // Shown before ArrangeControls, which counts the sentence's height only while it is visible.
    m_lesson->Show();
    m_lesson->SetLabel(wxString::FromUTF8(lessons[lesson].look));
    m_lesson->Wrap(LessonWidth());
    Recompute();
    ArrangeControls();
    Layout();
}

bool LinkWindow::ExportData(const wxString& path)
{
    std::string bytes;
    // The ending decides the format, in capitals or not: "A.XLSX" is a workbook, and a name with
    // any other ending or none becomes CSV.
    if (path.Lower().EndsWith(wxT(".xlsx")))
        bytes = DataWorkbook(LinkExportTable(Result(), TrUtf8), TrUtf8);
    else
        bytes = LinkCsv(Result(), TrUtf8);
    WriteResult written{};
    // No bytes means that the data could not be made; this is reported as a failed write, and the
    // file at the path is left untouched.
    if (bytes.empty())
        written.failure = WriteFailure::Write;
    else
        written = ReplaceFileWith(path, bytes.data(), bytes.size());
    if (written.failure != WriteFailure::None) {
        wxMessageBox(Tr(kExportFailed) + wxT("\n") + WriteFailureText(written), Tr(kLinkTitle),
                     wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void LinkWindow::OnExport()
{
    wxFileDialog dialog(this, Tr(texts::kExportData), wxEmptyString, wxT("trasa.xlsx"),
                        wxT("XLSX (*.xlsx)|*.xlsx|CSV (*.csv)|*.csv"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The result is not needed here, as ExportData shows its own message on failure. The filter
    // chosen in the dialog is not read; the path's ending counts.
    if (dialog.ShowModal() == wxID_OK)
        ExportData(dialog.GetPath());
}

void LinkWindow::ShowHelp()
{
    // An open help window is raised instead of a second being made. It is not modal, so the
    // controls can be used while it is read.
    if (wxWindow* open = wxWindow::FindWindowByName(kHelpName)) {
        open->Raise();
        return;
    }
    auto* dialog = new wxDialog(this, wxID_ANY, Tr(kLinkHelpItem), wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, kHelpName);
    auto* text = new wxTextCtrl(
        dialog, wxID_ANY, Tr(kLinkHelpText), wxDefaultPosition, dialog->FromDIP(wxSize(520, 260)),
        wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP, wxDefaultValidator, wxT("kvlLinkHelpText"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 1, wxEXPAND | wxALL, 10);
    dialog->SetSizerAndFit(sizer);
    // A dialog that is not modal would merely be hidden on closing; Destroy frees it, after its
    // pending events, and the next ShowHelp makes a new one in the current language.
    dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
    // Caught in the hook, before the text field with the focus gets the key. Other keys are
    // skipped on, so that scrolling and copying still work.
    dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            dialog->Close();
        else
            event.Skip();
    });
    dialog->Show();
    text->SetFocus();
}

void LinkWindow::OnCharHook(wxKeyEvent& event)
{
    // Escape is taken only in full screen; there it does not reach the controls. In all other
    // cases the key goes on as usual.
    if (event.GetKeyCode() == WXK_ESCAPE && IsFullScreen()) {
        ShowFullScreen(false);
        GetMenuBar()->Check(kIdLinkFullScreen, false);
        return;
    }
    event.Skip();
}

wxImage LinkWindow::Picture() const
{
    const wxSize size = m_picture->GetClientSize();
    wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
    {
        // The inner block ends the context and so releases the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(bitmap);
        m_picture->Draw(dc);
    }
    return bitmap.ConvertToImage();
}

bool LinkWindow::SavePicture(const wxString& path)
{
    WriteResult written{};
    const wxSize size = m_picture->GetClientSize();
    const wxFont font = m_picture->GetFont();
    // Laid out once for the picture's width and used for both formats, so the SVG and the PNG
    // break the caption into the same lines.
    const CaptionLayout caption = LayoutLinkCaption(Result(), font, std::max(1, size.x));
    if (path.Lower().EndsWith(wxT(".svg"))) {
        const std::string svg = LinkSvgPicture(m_picture->SceneAt(size), caption, kCaptionColour);
        written = ReplaceFileWith(path, svg.data(), svg.size());
    } else {
        // The picture as shown, the caption's band below it.
        const int band = CaptionBandHeight(caption);
        wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y) + band, 24);
        {
            wxMemoryDC dc(bitmap);
            m_picture->Draw(dc);
            dc.SetFont(font);
            dc.SetTextForeground(ColourOf(kCaptionColour));
            // For a picture 360 high with a margin of 6 and lines of 16, the lines start at 366,
            // 382 and so on.
            int top = size.y + caption.margin;
            for (const std::string& line : caption.lines) {
                dc.DrawText(wxString::FromUTF8(line), caption.margin, top);
                top += caption.lineHeight;
            }
        }
        // The PNG is finished in memory before the file is touched, so a failure while drawing or
        // encoding does not reach the file on disk.
        const std::vector<unsigned char> png = EncodePng(CanvasOf(bitmap.ConvertToImage()));
        written = ReplaceFileWith(path, png.data(), png.size());
    }
    if (written.failure != WriteFailure::None) {
        wxMessageBox(Tr(kSaveFailed) + wxT("\n") + WriteFailureText(written), Tr(kLinkTitle),
                     wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void LinkWindow::OnSave()
{
    wxFileDialog dialog(this, Tr(texts::kSaveImage), wxEmptyString, wxT("trasa.png"),
                        wxT("PNG (*.png)|*.png|SVG (*.svg)|*.svg"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK)
        SavePicture(dialog.GetPath());
}

bool LinkWindow::CopyPicture()
{
    // The locker opens the clipboard and closes it on every return. It is false where the
    // clipboard could not be opened, for instance while another program holds it.
    wxClipboardLocker locker;
    if (!locker)
        return false;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    return wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(Picture())));
}
