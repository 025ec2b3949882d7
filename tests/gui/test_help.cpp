// The help menu worked with real keys: F1 opens the page about the model,
// whose text is copied with the keys, the shortcut list names every key, the
// about box gives the version, and Esc closes a help window.
#include <X11/keysym.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <string>

#include "GuiTestSupport.h"
#include "X11Support.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

class HelpTest : public FrameTest
{
protected:
    // Gives the main window the keyboard focus (in the signal field), as a
    // user's click into it does.
    void FocusMainWindow()
    {
        frame->Raise();
        frame->m_signalText->SetFocus();
        RunEventsFor(100);
    }
};

// The text on the clipboard, once it holds something other than `old`.
wxString ClipboardText(const wxString& old)
{
    wxString text = old;
    RunEventsUntil([&] {
        wxTextDataObject data;
        if (wxTheClipboard->Open()) {
            if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
                wxTheClipboard->GetData(data);
            wxTheClipboard->Close();
        }
        text = data.GetText();
        return text != old;
    });
    return text;
}

// The text as it reads: no-break spaces as spaces, word joiners as nothing.
wxString AsRead(wxString text)
{
    text.Replace(wxString(wxUniChar(0x00A0)), wxT(" "));
    text.Replace(wxString(wxUniChar(0x2060)), wxEmptyString);
    return text;
}

wxWindow* OpenWindow(const char* name)
{
    wxWindow* window = nullptr;
    RunEventsUntil([&] {
        window = wxWindow::FindWindowByName(name);
        return window != nullptr && window->IsShown();
    });
    return window;
}

}  // namespace

TEST_F(HelpTest, F1OpensTheModelPageAndEscClosesIt)
{
    FocusMainWindow();
    ASSERT_TRUE(PressKeySymbol(XK_F1));
    wxWindow* help = OpenWindow("kvlModelHelp");
    ASSERT_NE(help, nullptr) << "F1 opened no help window";
    EXPECT_EQ(static_cast<wxTopLevelWindow*>(help)->GetTitle(), wxString::FromUTF8("O modelu"));

    auto* text =
        wxDynamicCast(wxWindow::FindWindowByName(wxT("kvlModelHelpText"), help), wxTextCtrl);
    ASSERT_NE(text, nullptr);
    const wxString value = text->GetValue();
    const std::string page = AsRead(value).utf8_string();
    for (const char* expected :
         {"n(λ) = A + B/λ²", "Dense flint glass SF10", "1.342000e-14", "1.61625977", "A + 3B/λ²",
          "D ≈ +17 ps/(nm·km)", "10·T/512", "Malitson 1965"})
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    // No line cut off at the opening width (the Sellmeier table's last
    // column, "Rozsah", was): the end of every paragraph inside the text.
    RunEventsFor(200);
    long end = 0;
    for (const wxString& paragraph : wxSplit(value, '\n', '\0')) {
        end += static_cast<long>(paragraph.length());
        EXPECT_LE(text->PositionToCoords(end).x, text->GetClientSize().x) << paragraph;
        ++end;
    }
    const int screen = wxDisplay::GetFromWindow(help);
    EXPECT_TRUE(wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen))
                    .GetClientArea()
                    .Contains(help->GetScreenRect()));

    // The page has the keyboard; a student copies a formula from it with
    // the keys, or the whole page with Ctrl+A and Ctrl+C, and Tab leaves it
    // for the button.
    help->Raise();
    RunEventsUntil([&] { return wxWindow::FindFocus() == text; });
    EXPECT_EQ(wxWindow::FindFocus(), text);
    const wxString formula = wxString::FromUTF8("n(λ) = A + B/λ²");
    const long at = static_cast<long>(value.find(formula));
    ASSERT_NE(at, wxNOT_FOUND);
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxEmptyString));
        wxTheClipboard->Close();
    }
    text->SetSelection(at, at + static_cast<long>(formula.length()));
    ASSERT_TRUE(PressKeySymbol(XK_c, true));
    EXPECT_EQ(ClipboardText(wxEmptyString), formula);
    ASSERT_TRUE(PressKeySymbol(XK_a, true));
    RunEventsFor(100);
    ASSERT_TRUE(PressKeySymbol(XK_c, true));
    const wxString copied = ClipboardText(formula);
    EXPECT_NE(copied.Find(wxString::FromUTF8("10·T/512")), wxNOT_FOUND);
    EXPECT_NE(copied.Find(wxString::FromUTF8("Kde model přestává být fyzikou")), wxNOT_FOUND);
    ASSERT_TRUE(PressKeySymbol(XK_Tab));
    EXPECT_TRUE(RunEventsUntil([&] {
        return wxWindow::FindFocus() == help->FindWindow(wxID_CLOSE);
    })) << "Tab stayed in the page";
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(wxEmptyString));
        wxTheClipboard->Close();
    }

    // F1 again brings the same window forward instead of a second one.
    FocusMainWindow();
    PressKeySymbol(XK_F1);
    RunEventsFor(200);
    int open = 0;
    for (wxWindow* window : wxTopLevelWindows)
        open += window->GetName() == wxT("kvlModelHelp");
    EXPECT_EQ(open, 1);

    help->Raise();
    text->SetFocus();
    RunEventsFor(200);
    ASSERT_TRUE(PressKeySymbol(XK_Escape));
    EXPECT_TRUE(RunEventsUntil([] { return !wxWindow::FindWindowByName(wxT("kvlModelHelp")); }))
        << "Esc left the help window open";
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(HelpTest, ShortcutListNamesEveryKeyOfTheMenus)
{
    const auto list = frame->ShortcutList();
    auto listed = [&](const char* keys, const char* action) {
        for (const auto& [k, a] : list)
            if (k == wxString::FromUTF8(keys) && a == wxString::FromUTF8(action))
                return true;
        return false;
    };
    const struct {
        const char* keys;
        const char* action;
    } expected[] = {
        {"Ctrl+S", "Uložit obrázek…"},
        {"Ctrl+Shift+C", "Kopírovat obrázek"},
        {"Ctrl+Q", "Konec"},
        {"Ctrl+R", "Výchozí nastavení"},
        {"F11", "Celá obrazovka"},
        {"F1", "O modelu…"},
        {"Esc", "Ukončí celou obrazovku; zavře okno nápovědy"},
        {"Page Up, Page Down", "Posuvník o desetinu rozsahu: Page Up výš, Page Down níž"},
        {"Šipky", "Posuvník o jednu polohu: nahoru a vpravo výš, dolů a vlevo níž"},
        {"Home, End", "Posuvník na začátek, na konec"},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(listed(e.keys, e.action)) << e.keys << " " << e.action;

    // Every item of the menus that has a key is in the list.
    wxMenuBar* menus = frame->GetMenuBar();
    for (std::size_t m = 0; m < menus->GetMenuCount(); ++m)
        for (const wxMenuItem* item : menus->GetMenu(m)->GetMenuItems()) {
            const wxAcceleratorEntry* keys = item->GetAccel();
            if (keys) {
                EXPECT_TRUE(
                    listed(keys->ToString().utf8_str(), item->GetItemLabelText().utf8_str()))
                    << item->GetItemLabelText();
                delete keys;
            }
        }

    // The window that shows it, opened from the menu.
    wxCommandEvent open(wxEVT_MENU, kvlMyFrame::kIdHelpShortcuts);
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_NE(OpenWindow("kvlShortcutsHelp"), nullptr);
}

TEST_F(HelpTest, CtrlQEndsTheProgramsWindow)
{
    FocusMainWindow();
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        destroyed |= e.GetEventObject() == frame;
        e.Skip();
    });
    ASSERT_TRUE(PressKeySymbol(XK_q, true));
    EXPECT_TRUE(RunEventsUntil([&] { return destroyed; })) << "Ctrl+Q left the window open";
    if (destroyed)
        frame = nullptr;
}

#ifdef __WXGTK__
TEST_F(HelpTest, AboutBoxGivesNameAndVersion)
{
    wxCommandEvent about(wxEVT_MENU, kvlMyFrame::kIdAbout);
    frame->GetEventHandler()->ProcessEvent(about);
    GtkAboutDialog* box = nullptr;
    RunEventsUntil([&] {
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_ABOUT_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
                box = GTK_ABOUT_DIALOG(w->data);
        g_list_free(windows);
        return box != nullptr;
    });
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(gtk_about_dialog_get_program_name(box),
                 "Projekt KVL - disperze v optickém vlákně");
    EXPECT_STREQ(gtk_about_dialog_get_version(box), KVL_EXPECTED_VERSION);
    EXPECT_NE(std::string(gtk_about_dialog_get_license(box)).find("MIT License"),
              std::string::npos);
    // Closed as its Close button does: the toolkit keeps the one about box
    // it shows and forgets it only on the dialog's response.
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CLOSE);
    RunEventsFor(100);
}
#endif
