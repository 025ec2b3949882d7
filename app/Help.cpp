// The help dialogs: the model, the keys and the program.
#include <wx/aboutdlg.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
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
#include "gui/HelpText.h"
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
using texts::kProgramPurpose;
using texts::kShortcutsTitle;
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
// The room around the help text, in pixels at 96 DPI.
const int kTextMargin = 10;

// The page's lines as the help window lays them out: the runs of text of
// each line, each in its font.
struct Run {
    wxString text;
    wxFont font;
};

// A cell's text that no line breaks inside: its spaces no-break spaces, a
// word joiner after each dash.
wxString Unbroken(const std::string& text)
{
    wxString cell = wxString::FromUTF8(text);
    cell.Replace(wxT(" "), wxString(wxUniChar(0x00A0)));
    cell.Replace(wxString(wxUniChar(0x2013)), wxString(wxUniChar(0x2013)) + wxUniChar(0x2060));
    return cell;
}

// A line of the page as runs: a table row's cells "column: text" apart by
// "; ", each column's name in italics and the row's own name in bold, as a
// screen reader reads the row. With `cellsWhole` a row that wraps breaks
// only between its cells.
std::vector<Run> RunsOf(const PageLine& line, const wxFont& plain, const wxFont& heading,
                        bool cellsWhole)
{
    if (line.kind != PageLine::Kind::TableRow)
        return {{wxString::FromUTF8(line.text),
                 line.kind == PageLine::Kind::Heading ? heading : plain}};
    auto text = [&](const std::string& t) {
        return cellsWhole ? Unbroken(t) : wxString::FromUTF8(t);
    };
    std::vector<Run> runs;
    for (const PageCell& cell : line.cells) {
        if (!runs.empty())
            runs.push_back({wxT("; "), plain});
        if (cell.column.empty()) {
            runs.push_back({text(cell.text), plain.Bold()});
            continue;
        }
        runs.push_back({text(cell.column + ": "), plain.Italic()});
        runs.push_back({text(cell.text), plain});
    }
    return runs;
}

int WidthOf(wxWindow* page, const std::vector<Run>& runs)
{
    int width = 0;
    for (const Run& run : runs) {
        int x = 0, y = 0;
        page->GetTextExtent(run.text, &x, &y, nullptr, nullptr, &run.font);
        width += x;
    }
    return width;
}

// The width of the help text's control around its lines: its margins and
// its scroll bar, with a little to spare.
int TextFrame(wxWindow* page)
{
    const int scrollBar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page), 0);
    return 2 * page->FromDIP(kTextMargin) + scrollBar + page->FromDIP(8);
}

// The width the help window's lines may take at most: the work area's, less
// the window's frame and the text's.
int TextRoom(wxWindow* page)
{
    const int screen = wxDisplay::GetFromWindow(page->GetParent());
    const int area = wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea().width;
    return area - page->FromDIP(60) - TextFrame(page);
}

// Writes the page into the text, formatted by styles: headings larger and
// bold, paragraphs set apart, each table row a paragraph of its own. The
// rows of a table of short values stay whole lines when the widest of them
// fits `room`, and otherwise break only between cells; the rows of a table
// of sentences wrap with their following lines further in. Gives the width
// the widest whole line needs.
int WriteModelHelp(wxTextCtrl* page, int room)
{
    const std::vector<PageLine> lines = PageLinesOfHtml(ModelHelpHtml(TrUtf8));
    const wxFont plain = page->GetFont();
    const wxFont heading = plain.Bold().Scaled(1.3f);
    // Whether each line stays whole: the rows of a table alike.
    std::vector<int> widths;
    for (const PageLine& line : lines)
        widths.push_back(WidthOf(page, RunsOf(line, plain, heading, false)));
    std::vector<bool> whole(lines.size(), false);
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t end = i;
        int widest = 0;
        while (end < lines.size() && lines[end].kind == PageLine::Kind::TableRow &&
               lines[end].shortCells)
            widest = std::max(widest, widths[end++]);
        for (std::size_t k = i; k < end; ++k)
            whole[k] = widest <= room;
        i = std::max(end, i + 1);
    }

    page->ChangeValue(wxEmptyString);
    int widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PageLine& line = lines[i];
        const bool row = line.kind == PageLine::Kind::TableRow;
        const long from = page->GetLastPosition();
        for (const Run& run : RunsOf(line, plain, heading, row && line.shortCells && !whole[i])) {
            page->SetDefaultStyle(wxTextAttr(wxNullColour, wxNullColour, run.font));
            page->AppendText(run.text);
        }
        const long to = page->GetLastPosition();
        if (whole[i])
            widest = std::max(widest, widths[i]);
        // Room above a heading, a paragraph and a table; rows of one table
        // close together, the following lines of a wrapped row further in.
        const bool nextRow = i > 0 && row && lines[i - 1].kind == PageLine::Kind::TableRow;
        ParagraphLayout layout;
        layout.above = 8;
        if (i == 0)
            layout.above = 0;
        else if (line.kind == PageLine::Kind::Heading)
            layout.above = 18;
        else if (nextRow)
            layout.above = whole[i] ? 2 : 6;
        layout.above = page->FromDIP(layout.above);
        layout.hanging = row && !whole[i] ? page->FromDIP(20) : 0;
        layout.whole = whole[i];
        LayOutParagraph(page, from, to, layout);
        if (i + 1 < lines.size()) {
            page->SetDefaultStyle(wxTextAttr(wxNullColour, wxNullColour, plain));
            page->AppendText(wxT("\n"));
        }
    }
    page->SetDefaultStyle(wxTextAttr());
    page->SetInsertionPoint(0);
    page->ShowPosition(0);
    SetAccessibleName(page, Tr(kModelHelpTitle));
    return widest;
}

// Fills the model help window's page and title in the current language.
void RewriteModelHelp(wxWindow* window)
{
    if (auto* frame = wxDynamicCast(window, wxTopLevelWindow))
        frame->SetTitle(Tr(kModelHelpTitle));
    if (auto* page = wxDynamicCast(window->FindWindow(wxT("kvlModelHelpText")), wxTextCtrl))
        WriteModelHelp(page, TextRoom(page));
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
    // The page as a read-only text formatted by styles, which screen
    // readers read as text, line by line (AT-SPI's Text, on Windows the rich
    // edit control's own), and whose text can be selected and copied (with
    // the mouse, Ctrl+A and Ctrl+C), so a teacher can copy a formula. Its
    // size grows with the screen's DPI, as its text does (Windows).
    auto* page = new wxTextCtrl(window, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                window->FromDIP(wxSize(720, 520)),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NOHIDESEL,
                                wxDefaultValidator, wxT("kvlModelHelpText"));
    SetTextMargins(page, page->FromDIP(kTextMargin));
    // Wide enough for the widest whole table row, as far as the work area
    // allows.
    const int wanted = WriteModelHelp(page, TextRoom(page)) + TextFrame(page);
    if (wanted > page->GetSize().x)
        page->SetMinSize(wxSize(wanted, page->GetSize().y));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(page, 1, wxEXPAND);
    window->Present(content);
    page->SetFocus();
}

void kvlMyFrame::RewriteOpenHelp()
{
    if (wxWindow* model = wxWindow::FindWindowByName(kModelHelpName))
        RewriteModelHelp(model);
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
    for (const KeyAction& other : OtherKeys())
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
