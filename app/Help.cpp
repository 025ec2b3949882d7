// The help dialogs: the model, the keys and the program.
#include <wx/aboutdlg.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/kvlMyFrame.h"
#include "gui/Accessibility.h"
#include "gui/Texts.h"
#include "model/ModelHelp.h"
#include "model/SpokenText.h"
#include "model/TextMarks.h"
#include "res/ResourceBitmap.h"

#ifndef KVL_VERSION
#define KVL_VERSION "?"
#endif

namespace {

const char kClose[] = TRANSLATABLE("Zavřít");
const char kModelHelpTitle[] = TRANSLATABLE("O modelu");
const char kShortcutsTitle[] = TRANSLATABLE("Klávesové zkratky");
const char kProgramPurpose[] =
    TRANSLATABLE("Interaktivní ukázka chromatické disperze v optickém vlákně pro výuku optiky a "
                 "optických komunikací.");
const char kLicence[] =
    "MIT License\n\n"
    "Copyright (c) 2026 Projekt KVL\n\n"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    "software and associated documentation files (the \"Software\"), to deal in the Software "
    "without restriction, including without limitation the rights to use, copy, modify, merge, "
    "publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons "
    "to whom the Software is furnished to do so, subject to the following conditions:\n\n"
    "The above copyright notice and this permission notice shall be included in all copies or "
    "substantial portions of the Software.\n\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR "
    "PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE "
    "FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR "
    "OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER "
    "DEALINGS IN THE SOFTWARE.";

// The keys that work without the menu: the toolkit's own, and those of the
// sliders and the full screen.
const struct {
    const char* keys;
    const char* action;
} kOtherKeys[] = {
    {TRANSLATABLE("Esc"), TRANSLATABLE("Ukončí celou obrazovku; zavře okno nápovědy")},
    {"F10", TRANSLATABLE("Otevře nabídku")},
    {TRANSLATABLE("Alt + podtržené písmeno"), TRANSLATABLE("Otevře nabídku s tímto písmenem")},
    {TRANSLATABLE("Tab, Shift+Tab"), TRANSLATABLE("Další, předchozí ovládací prvek")},
    {TRANSLATABLE("Šipky"), TRANSLATABLE("Posuvník o jednu polohu: nahoru a vpravo výš, dolů a "
                                         "vlevo níž")},
    {"Page Up, Page Down", TRANSLATABLE("Posuvník o desetinu rozsahu: Page Up výš, Page Down níž")},
    {TRANSLATABLE("Šipky v „Demonstrace posunu:“"), TRANSLATABLE("Vyberou druhou ukázku")},
    {"Home, End", TRANSLATABLE("Posuvník na začátek, na konec")},
    {TRANSLATABLE("Mezerník"), TRANSLATABLE("Zaškrtne nebo zruší „Zablokovat rozdíl“")},
};

// A window of help beside the main window: it stays open while the student
// works the controls, and Esc or its button closes it.
class HelpWindow : public wxDialog
{
public:
    HelpWindow(wxWindow* parent, const wxString& name, const wxString& title)
        : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, name)
    {
        // The program's icon from the first moment the window shows.
        SetIcons(ProgramIcons());
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
        SetEscapeId(wxID_CLOSE);
    }

    // Lays out the content above the close button and shows the window.
    void Present(wxSizer* content)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // Margins that grow with the screen's DPI, as the text does.
        const int margin = FromDIP(10);
        sizer->Add(content, 1, wxEXPAND | wxALL, margin);
        auto* buttons = new wxStdDialogButtonSizer;
        // Labelled by the program, so it reads in the window's language
        // rather than the desktop's.
        auto* close = new wxButton(this, wxID_CLOSE, Tr(kClose));
        buttons->AddButton(close);
        buttons->Realize();
        sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin);
        SetSizerAndFit(sizer);
        close->SetDefault();
        Show();
    }
};

// The help window of that name, brought to the front, when one is open.
bool RaiseOpenHelp(const wxString& name)
{
    wxWindow* open = wxWindow::FindWindowByName(name);
    if (!open)
        return false;
    open->Raise();
    return true;
}

}  // namespace

namespace {

const char kModelHelpName[] = "kvlModelHelp";
const char kShortcutsHelpName[] = "kvlShortcutsHelp";

// Shows the page, and gives screen readers its text, tables included.
void ShowModelHelpPage(wxHtmlWindow* page)
{
    const std::string html = ModelHelpHtml(TrUtf8);
    page->SetPage(wxString::FromUTF8(html));
    DescribeDocument(page, Tr(kModelHelpTitle), wxString::FromUTF8(SpokenTextOfHtml(html)));
}

// The width the page needs for its widest table: the page laid out as
// narrow as it goes, where each table takes the least room its cells need.
int PageWidthForTables(wxHtmlWindow* page)
{
    wxHtmlContainerCell* cell = page->GetInternalRepresentation();
    if (!cell)
        return 0;
    cell->Layout(1);
    const int needed = cell->GetWidth();
    cell->Layout(page->GetClientSize().x);
    return needed;
}

// Fills the model help window's page and title in the current language.
void WriteModelHelp(wxWindow* window)
{
    if (auto* frame = wxDynamicCast(window, wxTopLevelWindow))
        frame->SetTitle(Tr(kModelHelpTitle));
    if (auto* page = wxDynamicCast(window->FindWindow(wxT("kvlModelHelpText")), wxHtmlWindow))
        ShowModelHelpPage(page);
    if (auto* close = window->FindWindow(wxID_CLOSE))
        close->SetLabel(Tr(kClose));
}

}  // namespace

void kvlMyFrame::OnHelpModel(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = kModelHelpName;
    if (RaiseOpenHelp(name))
        return;
    auto* window = new HelpWindow(this, name, Tr(kModelHelpTitle));
    // A formatted page, whose text can still be selected and copied (with
    // the mouse, Ctrl+A and Ctrl+C), so a teacher can copy a formula. Its
    // size grows with the screen's DPI, as its text does (Windows).
    auto* page =
        new wxHtmlWindow(window, wxID_ANY, wxDefaultPosition, window->FromDIP(wxSize(720, 520)),
                         wxHW_SCROLLBAR_AUTO, wxT("kvlModelHelpText"));
    ShowModelHelpPage(page);
    // Wide enough for the widest table (with room for the scroll bar), as
    // far as the work area allows; narrower, the page scrolls sideways.
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page);
    const int wanted = PageWidthForTables(page) + std::max(scrollBar, 0) + page->FromDIP(8);
    const int screen = wxDisplay::GetFromWindow(this);
    const int room =
        wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea().width -
        window->FromDIP(60);
    if (wanted > page->GetSize().x)
        page->SetMinSize(wxSize(std::min(wanted, room), page->GetSize().y));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(page, 1, wxEXPAND);
    window->Present(content);
}

void kvlMyFrame::RewriteOpenHelp()
{
    if (wxWindow* model = wxWindow::FindWindowByName(kModelHelpName))
        WriteModelHelp(model);
    // The keys' window is made anew where it stood: its rows change width.
    if (wxWindow* shortcuts = wxWindow::FindWindowByName(kShortcutsHelpName)) {
        const wxPoint where = shortcuts->GetPosition();
        // Gone from the name lookup at once; destroyed when events are idle.
        shortcuts->SetName(wxEmptyString);
        shortcuts->Hide();
        shortcuts->Destroy();
        wxCommandEvent reopen;
        OnHelpShortcuts(reopen);
        if (wxWindow* again = wxWindow::FindWindowByName(kShortcutsHelpName))
            again->Move(where);
    }
}

std::vector<std::pair<wxString, wxString>> kvlMyFrame::ShortcutList() const
{
    std::vector<std::pair<wxString, wxString>> list;
    // Every menu item with a key, in the order of the menus.
    for (std::size_t m = 0; m < m_menuBar->GetMenuCount(); ++m) {
        for (const wxMenuItem* item : m_menuBar->GetMenu(m)->GetMenuItems()) {
            const wxAcceleratorEntry* keys = item->GetAccel();
            if (keys)
                list.emplace_back(keys->ToString(), item->GetItemLabelText());
            delete keys;
        }
    }
    for (const auto& other : kOtherKeys)
        list.emplace_back(Tr(other.keys), Tr(other.action));
    return list;
}

void kvlMyFrame::OnHelpShortcuts(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = kShortcutsHelpName;
    if (RaiseOpenHelp(name))
        return;
    auto* window = new HelpWindow(this, name, Tr(kShortcutsTitle));
    auto* grid = new wxFlexGridSizer(2, 8, 24);
    for (const auto& [keys, action] : ShortcutList()) {
        auto* key = new wxStaticText(window, wxID_ANY, keys);
        key->SetFont(key->GetFont().Bold());
        grid->Add(key);
        grid->Add(new wxStaticText(window, wxID_ANY, action));
    }
    window->Present(grid);
}

void kvlMyFrame::OnAbout(wxCommandEvent& WXUNUSED(event))
{
    wxAboutDialogInfo info;
    // Named as the window's title names it.
    info.SetName(Tr(texts::kTitle));
    info.SetVersion(wxT(KVL_VERSION));
    info.SetDescription(Tr(kProgramPurpose));
    info.SetCopyright(wxString::FromUTF8("© 2026 Projekt KVL"));
    info.SetLicence(wxString::FromUTF8(kLicence));
    info.SetIcon(ProgramIcons().GetIcon(FromDIP(wxSize(64, 64))));
    wxAboutBox(info, this);
}
