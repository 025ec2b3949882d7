// The window in Czech and in English: started by the program's own start-up
// as the desktop's language asks, switched with the "Jazyk" menu through real
// key presses, and the choice kept in a scratch settings folder.
#include <X11/keysym.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <clocale>
#include <vector>
#include <fstream>
#include <string>

#include "GuiTestSupport.h"
#include "X11Support.h"
#include "app/HelloWorldApp.h"
#include "gui/Language.h"
#include "gui/Settings.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// Every text the window shows, as a user reads it.
struct WindowTexts {
    const char* title;
    const char* menus[5];
    const char* saveItem;  // an item of the first menu, as the menu shows it
    const char* modeBox;
    const char* modes[2];
    const char* labels[9];
    const char* notAdjustable;
    const char* pulseUnit;  // at pulse position 600
};

const WindowTexts kCzech = {
    "Projekt KVL - disperze v optickém vlákně",
    {"&Soubor", "&Ukázky", "&Zobrazení", "&Jazyk", "&Nápověda"},
    "Uložit obrázek…",
    "Demonstrace posunu:",
    {"Sinusovky", "Binární signál"},
    {"Počet sinusovek:", "Binární signál (8 bitů):", "Délka optického vlákna:", "Vlnová délka od:",
     "Vlnová délka do:", "Zablokovat rozdíl",
     "Materiálová konstanta B:", "Délka pulzu:", "Měřítko grafu (osa x):"},
    "V teto demonstraci nelze menit.",
    "1.00 nanosekund",
};

const WindowTexts kEnglish = {
    "KVL Project - dispersion in an optical fibre",
    {"&File", "&Examples", "&View", "&Language", "&Help"},
    "Save Picture…",
    "Shift demonstration:",
    {"Sinusoids", "Binary signal"},
    {"Number of sinusoids:", "Binary signal (8 bits):", "Optical fibre length:", "Wavelength from:",
     "Wavelength to:", "Lock difference",
     "Material constant B:", "Pulse length:", "Graph scale (x axis):"},
    "Fixed in this demonstration.",
    "1.00 nanoseconds",
};

// The parts of a window that the program's start-up opened (a kvlMyFrame,
// not a TestFrame), read through pointers to members, which a class derived
// from it may form.
struct Parts {
    kvlMyFrame* frame;
    wxRadioBox* mode;
    std::vector<wxWindow*> labels;
    wxChoice* material;
    wxTextCtrl *fibre, *from, *cauchy, *pulse, *scale, *signal;
    wxSlider* pulseSlider;
};

class PartsOf : public kvlMyFrame
{
public:
    static Parts Get(kvlMyFrame* f)
    {
        Parts p;
        p.frame = f;
        p.mode = f->*(&PartsOf::m_modeRadio);
        for (wxStaticText* MyFrame::*label :
             {&PartsOf::m_sinusoidCountLabel, &PartsOf::m_signalLabel, &PartsOf::m_fibreLengthLabel,
              &PartsOf::m_wavelengthFromLabel, &PartsOf::m_wavelengthToLabel})
            p.labels.push_back(f->*label);
        p.labels.push_back(f->*(&PartsOf::m_lockDifferenceCheck));
        for (wxStaticText* MyFrame::*label :
             {&PartsOf::m_materialLabel, &PartsOf::m_pulseLengthLabel, &PartsOf::m_graphScaleLabel})
            p.labels.push_back(f->*label);
        p.material = f->*(&PartsOf::m_materialChoice);
        p.fibre = f->*(&PartsOf::m_fibreLengthValue);
        p.from = f->*(&PartsOf::m_wavelengthFromValue);
        p.cauchy = f->*(&PartsOf::m_cauchyBValue);
        p.pulse = f->*(&PartsOf::m_pulseLengthValue);
        p.scale = f->*(&PartsOf::m_graphScaleValue);
        p.signal = f->*(&PartsOf::m_signalText);
        p.pulseSlider = f->*(&PartsOf::m_pulseLengthSlider);
        return p;
    }
};

// Selects a demonstration as the user's click does.
void PickMode(wxRadioBox* mode, int selection)
{
    mode->SetSelection(selection);
    wxCommandEvent event(wxEVT_RADIOBOX, mode->GetId());
    event.SetInt(selection);
    event.SetEventObject(mode);
    mode->GetEventHandler()->ProcessEvent(event);
}

void ExpectTexts(kvlMyFrame* frame, const WindowTexts& texts)
{
    const Parts p = PartsOf::Get(frame);
    EXPECT_EQ(frame->GetTitle(), U(texts.title));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(i), U(texts.menus[i]));
    EXPECT_EQ(frame->GetMenuBar()->FindItem(kvlMyFrame::kIdSaveImage)->GetItemLabelText(),
              U(texts.saveItem));
    EXPECT_EQ(p.mode->GetLabel(), U(texts.modeBox));
    EXPECT_EQ(p.mode->GetString(0), U(texts.modes[0]));
    EXPECT_EQ(p.mode->GetString(1), U(texts.modes[1]));
    ASSERT_EQ(p.labels.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(p.labels[i]->GetLabel(), U(texts.labels[i]));
    // Glass names are names, the numbers keep their '.'.
    EXPECT_EQ(p.material->GetString(0), "Fused silica");
    EXPECT_EQ(p.fibre->GetValue(), "0.000 mm");
    EXPECT_EQ(p.from->GetValue(), "400 nm");
    EXPECT_EQ(p.cauchy->GetValue(), "3.540000e-15");
    // The two displays of the binary-signal demonstration, in both.
    PickMode(p.mode, 0);
    EXPECT_EQ(p.pulse->GetValue(), U(texts.notAdjustable));
    EXPECT_EQ(p.scale->GetValue(), U(texts.notAdjustable));
    PickMode(p.mode, 1);
    MoveSlider(p.pulseSlider, 300);
    EXPECT_EQ(p.pulse->GetValue(), U(texts.pulseUnit));
    EXPECT_EQ(p.scale->GetValue(), "4x");
    PickMode(p.mode, 0);
    MoveSlider(p.pulseSlider, 600);
}

// Sets or clears an environment variable for one test.
void SetEnv(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::string(value) : std::string("\x01"));
        }
        // A settings folder of this test's own.
        config = wxFileName::CreateTempFileName("kvl-config");
        wxRemoveFile(config);
        ASSERT_TRUE(wxFileName::Mkdir(config, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        setenv("XDG_CONFIG_HOME", config.utf8_str(), 1);
        SetDesktop(nullptr, nullptr);
    }

    void TearDown() override
    {
        while (!wxTopLevelWindows.empty())
            DestroyAndWait(wxTopLevelWindows.GetFirst()->GetData());
        UseLanguage(UiLanguage::Czech);
        for (const auto& entry : saved)
            SetEnv(entry.first, entry.second == "\x01" ? nullptr : entry.second.c_str());
        wxFileName::Rmdir(config, wxPATH_RMDIR_RECURSIVE);
    }

    // The desktop's language as LANGUAGE and LANG give it.
    static void SetDesktop(const char* language, const char* lang)
    {
        SetEnv("LANGUAGE", language);
        SetEnv("LANG", lang);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }

    // The program's start-up, as main() runs it; the window it opens.
    kvlMyFrame* Start()
    {
        ApplyParameters(ParameterSet{});
        auto* app = static_cast<HelloWorldApp*>(wxTheApp);
        EXPECT_TRUE(app->HelloWorldApp::OnInit());
        auto* frame = dynamic_cast<kvlMyFrame*>(app->GetTopWindow());
        if (frame)
            RunEventsUntil([frame] { return frame->PaintCount() > 0; });
        return frame;
    }

    void Close(kvlMyFrame* frame)
    {
        DestroyAndWait(frame);
        wxTheApp->SetTopWindow(nullptr);
    }

    wxString SettingsFile() const { return config + "/kvl-disperze/kvl-disperze.conf"; }

    // Picks a language in the menu with the keyboard (PickLanguageInMenu).
    void PickInMenu(kvlMyFrame* frame, int item)
    {
        PickLanguageInMenu(frame, PartsOf::Get(frame).signal, item);
    }

    static constexpr const char* kVariables[] = {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES",
                                                 "XDG_CONFIG_HOME"};
    std::vector<std::pair<const char*, std::string>> saved;
    wxString config;
};

}  // namespace

TEST_F(LanguageTest, StartsInTheDesktopsLanguage)
{
    const struct {
        const char* language;
        const char* lang;
        const WindowTexts& expected;
    } cases[] = {
        {"en", nullptr, kEnglish},
        {"cs", nullptr, kCzech},
        {nullptr, "en_US.UTF-8", kEnglish},
        {nullptr, "cs_CZ.UTF-8", kCzech},
        {nullptr, "C", kCzech},
        {nullptr, "de_DE.UTF-8", kCzech},
        {"de:en", "C", kEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "(unset)") +
                     " LANG=" + (c.lang ? c.lang : "(unset)"));
        SetDesktop(c.language, c.lang);
        kvlMyFrame* frame = Start();
        ASSERT_NE(frame, nullptr);
        ExpectTexts(frame, c.expected);
        const bool english = &c.expected == &kEnglish;
        EXPECT_TRUE(frame->GetMenuBar()->IsChecked(english ? kvlMyFrame::kIdEnglish
                                                           : kvlMyFrame::kIdCzech));
        // The toolkit's own texts (its dialogs' buttons) come once the
        // window is up.
        const wxString cancel = english ? "Cancel" : wxString::FromUTF8("Storno");
        EXPECT_TRUE(RunEventsUntil([&] { return wxGetTranslation("Cancel") == cancel; }, 2000))
            << wxGetTranslation("Cancel");
        Close(frame);
    }
}

TEST_F(LanguageTest, MenuSwitchesAtOnceAndTheChoiceIsKept)
{
    SetDesktop(nullptr, "C");
    kvlMyFrame* frame = Start();
    ExpectTexts(frame, kCzech);
    const wxSize size = frame->GetSize();

    PickInMenu(frame, 1);
    ASSERT_TRUE(RunEventsUntil([] { return CurrentLanguage() == UiLanguage::English; }, 2000))
        << "the menu did not switch to English";
    ExpectTexts(frame, kEnglish);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(kvlMyFrame::kIdEnglish));
    EXPECT_TRUE(wxFileExists(SettingsFile())) << SettingsFile();
    Close(frame);

    // Started again on a Czech desktop, it opens in English as picked.
    SetDesktop("cs", "cs_CZ.UTF-8");
    frame = Start();
    ExpectTexts(frame, kEnglish);

    // And back: every text reads exactly as before.
    PickInMenu(frame, 0);
    ASSERT_TRUE(RunEventsUntil([] { return CurrentLanguage() == UiLanguage::Czech; }, 2000))
        << "the menu did not switch to Czech";
    ExpectTexts(frame, kCzech);
    EXPECT_EQ(frame->GetSize(), size);
    Close(frame);

    SetDesktop("en", nullptr);
    frame = Start();
    ExpectTexts(frame, kCzech);
    Close(frame);
}

TEST_F(LanguageTest, UnreadableSettingsAreIgnored)
{
    const struct {
        const char* name;
        std::string content;  // empty: a folder in place of the file
    } cases[] = {
        {"binary garbage", std::string("\x00\xff\xfe[[[\x01Language=en\n\x80\x81", 16)},
        {"broken lines", "[[[\n=\nLanguage\n[kvl\nLanguage=english\n"},
        {"an unknown language", "Language=de\n"},
        {"a folder", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxFileName::Mkdir(config + "/kvl-disperze", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (wxDirExists(SettingsFile()))
            wxFileName::Rmdir(SettingsFile(), wxPATH_RMDIR_RECURSIVE);
        if (wxFileExists(SettingsFile()))
            wxRemoveFile(SettingsFile());
        if (c.content.empty()) {
            ASSERT_TRUE(wxFileName::Mkdir(SettingsFile()));
        } else {
            std::ofstream(SettingsFile().utf8_str().data(), std::ios::binary) << c.content;
        }
        SetDesktop(nullptr, "C");
        kvlMyFrame* frame = Start();
        ExpectTexts(frame, kCzech);
        // No message box about the file: the window is the only one.
        EXPECT_EQ(wxTopLevelWindows.size(), 1u);
        // A choice in the menu replaces what could not be read.
        if (!c.content.empty()) {
            PickInMenu(frame, 1);
            EXPECT_TRUE(RunEventsUntil([] { return CurrentLanguage() == UiLanguage::English; }));
            EXPECT_EQ(SavedLanguage(), UiLanguage::English);
            UseLanguage(UiLanguage::Czech);
        }
        Close(frame);
    }
}

namespace {}  // namespace

#ifdef __WXGTK__
namespace {

// The texts of every button in a GTK window.
void CollectButtonLabels(GtkWidget* widget, std::vector<std::string>* labels)
{
    if (GTK_IS_BUTTON(widget)) {
        const char* label = gtk_button_get_label(GTK_BUTTON(widget));
        if (label)
            labels->push_back(label);
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c; c = c->next)
            CollectButtonLabels(GTK_WIDGET(c->data), labels);
        g_list_free(children);
    }
}

// The about box, as the menu opens it: the toolkit's own dialog.
std::vector<std::string> AboutBoxButtons(kvlMyFrame* frame)
{
    wxCommandEvent about(wxEVT_MENU, kvlMyFrame::kIdAbout);
    frame->GetEventHandler()->ProcessEvent(about);
    GtkWidget* box = nullptr;
    RunEventsUntil([&] {
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (GTK_IS_ABOUT_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
                box = GTK_WIDGET(w->data);
        g_list_free(windows);
        return box != nullptr;
    });
    std::vector<std::string> labels;
    if (box) {
        CollectButtonLabels(box, &labels);
        // Closed as its Close button does (the toolkit forgets its about box
        // only on the dialog's response).
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CLOSE);
        RunEventsFor(100);
    }
    return labels;
}

bool Has(const std::vector<std::string>& labels, const char* label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

}  // namespace

// The settings file in odd states: what is in its place is never loosened,
// overwritten or littered around; it is written for the user alone.
TEST_F(LanguageTest, SettingsFileIsWrittenPrivatelyAndOddOnesAreLeftAlone)
{
    const wxString folder = config + "/kvl-disperze";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString file = SettingsFile();
    const wxString target = folder + "/elsewhere.conf";
    const struct {
        const char* name;
        const char* link;  // the settings file is a link to this; nullptr: a plain file
        bool folder;       // a folder in its place
        mode_t umask;
        bool saves;
        std::vector<std::string> after;  // the settings folder's names afterwards
    } cases[] = {
        {"new file, umask 0", nullptr, false, 0, true, {"kvl-disperze.conf"}},
        {"new file, umask 022", nullptr, false, 022, true, {"kvl-disperze.conf"}},
        {"a folder in its place", nullptr, true, 022, false, {"kvl-disperze.conf"}},
        {"a link to /dev/zero", "/dev/zero", false, 0, false, {"kvl-disperze.conf"}},
        {"a link to a file",
         "elsewhere.conf",
         false,
         0,
         true,
         {"elsewhere.conf", "kvl-disperze.conf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
        if (c.folder) {
            ASSERT_TRUE(wxMkdir(file, 0700));
        }
        if (c.link) {
            ASSERT_EQ(symlink(c.link, file.fn_str()), 0);
            if (c.link[0] != '/')
                std::ofstream(target.fn_str()) << "Language=cs\n";
        }
        const mode_t old = umask(c.umask);
        const bool saved = SaveLanguage(UiLanguage::English);
        umask(old);
        EXPECT_EQ(saved, c.saves);
        EXPECT_EQ(RawListing(std::string(folder.fn_str())), c.after);
        const wxString written = c.link && c.link[0] != '/' ? target : file;
        if (c.saves) {
            EXPECT_EQ(ModeOf(std::string(written.fn_str())) & 07777, 0600u);
            EXPECT_EQ(SavedLanguage(), UiLanguage::English);
        }
        if (c.link) {
            EXPECT_TRUE(S_ISLNK(ModeOf(std::string(file.fn_str())))) << "the link was replaced";
        }
        if (c.folder) {
            EXPECT_TRUE(S_ISDIR(ModeOf(std::string(file.fn_str()))));
        }
    }
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/zero")));
}

// Only a small settings file is read: junk behind a valid line, a pipe (which
// would block the start) and a device are not the program's settings.
TEST_F(LanguageTest, OnlyASmallSettingsFileIsRead)
{
    const wxString folder = config + "/kvl-disperze";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    const wxString file = SettingsFile();
    {
        std::ofstream out(file.fn_str(), std::ios::binary);
        out << "Language=en\n";
        const std::string junk(1 << 20, '\x01');
        for (int i = 0; i < 10; ++i)
            out << junk;
    }
    EXPECT_EQ(SavedLanguage(), std::nullopt);
    std::ofstream(file.fn_str(), std::ios::binary | std::ios::trunc) << "Language=en\n";
    EXPECT_EQ(SavedLanguage(), UiLanguage::English);
    wxRemoveFile(file);
    ASSERT_EQ(mkfifo(file.fn_str(), 0600), 0);
    EXPECT_EQ(SavedLanguage(), std::nullopt);
    wxRemoveFile(file);
    ASSERT_EQ(symlink("/dev/zero", file.fn_str()), 0);
    EXPECT_EQ(SavedLanguage(), std::nullopt);
}

TEST_F(LanguageTest, ToolkitDialogsSpeakTheWindowsLanguage)
{
    // The desktop's language, and then the other one picked in the menu: the
    // toolkit's own dialogs follow; numbers keep their ".".
    const struct {
        const char* lang;
        bool english;
        int pick;  // the menu item picked afterwards, -1 for none
    } cases[] = {
        {"cs_CZ.UTF-8", false, -1},
        {"en_US.UTF-8", true, -1},
        {"en_US.UTF-8", true, 0},
        {"cs_CZ.UTF-8", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANG=") + c.lang + (c.pick >= 0 ? ", then the menu" : ""));
        wxFileName::Rmdir(config, wxPATH_RMDIR_RECURSIVE);
        SetDesktop(nullptr, c.lang);
        kvlMyFrame* frame = Start();
        ASSERT_NE(frame, nullptr);
        bool english = c.english;
        if (c.pick >= 0) {
            PickInMenu(frame, c.pick);
            english = c.pick == 1;
            ASSERT_TRUE(RunEventsUntil(
                [&] {
                    return CurrentLanguage() == (english ? UiLanguage::English : UiLanguage::Czech);
                },
                2000));
        }
        const std::vector<std::string> buttons = AboutBoxButtons(frame);
        std::string all;
        for (const std::string& label : buttons)
            all += "[" + label + "]";
        if (english)
            EXPECT_TRUE(Has(buttons, "_Close") || Has(buttons, "Close")) << all;
        else
            EXPECT_TRUE(Has(buttons, "_Zavřít") || Has(buttons, "Zavřít")) << all;
        // The numbers as before, in both languages.
        EXPECT_STREQ(std::localeconv()->decimal_point, ".");
        EXPECT_EQ(PartsOf::Get(frame).from->GetValue(), "400 nm");
        EXPECT_NE(PartsOf::Get(frame).cauchy->GetValue().Find('.'), wxNOT_FOUND);
        Close(frame);
    }
}

namespace {

std::string FileText(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The settings by type: a kept value that does not read as its type gives
// the default, and writing one setting keeps every other one that reads, in
// the file's usual lines; a file that cannot be read is the defaults and
// keeps nothing of its own.
TEST_F(LanguageTest, SettingsReadByTypeAndKeptOnAWrite)
{
    const wxString folder = config + "/kvl-disperze";
    const std::string oversized = "Measurements=1\n" + std::string(8192, '#') + "\n";
    const struct {
        const char* name;
        const char* before;  // nullptr: no file
        std::string text;
        unsigned mode;      // the file's permissions before
        bool unprivileged;  // only as a user that permissions stop (not root)
        std::optional<UiLanguage> language;
        GlassModel model;
        bool measurements;
        std::string after;  // the file after the glass model is written
    } cases[] = {
        {"no file", nullptr, "", 0600, false, std::nullopt, GlassModel::Cauchy, false,
         "GlassModel=1\n"},
        {"two others", "", "Language=en\nMeasurements=1\n", 0600, false, UiLanguage::English,
         GlassModel::Cauchy, true, "Language=en\nGlassModel=1\nMeasurements=1\n"},
        {"the realistic model", "", "GlassModel=1\n", 0600, false, std::nullopt,
         GlassModel::Sellmeier, false, "GlassModel=1\n"},
        {"values of no type", "", "Language=xx\nGlassModel=7\nMeasurements=yes\n", 0600, false,
         std::nullopt, GlassModel::Cauchy, false, "GlassModel=1\n"},
        {"oversized", "", oversized, 0600, false, std::nullopt, GlassModel::Cauchy, false,
         "GlassModel=1\n"},
        {"unreadable", "", "Language=en\nGlassModel=1\nMeasurements=1\n", 0200, true, std::nullopt,
         GlassModel::Cauchy, false, "GlassModel=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unprivileged && geteuid() == 0) {
            std::printf("[ SKIPPED  ] %s: root reads any file; kvl_gui_tests_unprivileged "
                        "runs it as nobody\n",
                        c.name);
            continue;
        }
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
        if (c.before) {
            std::ofstream(SettingsFile().fn_str(), std::ios::binary) << c.text;
            ASSERT_EQ(chmod(SettingsFile().fn_str(), c.mode), 0);
        }
        EXPECT_EQ(settings::kLanguage.Stored(), c.language);
        EXPECT_EQ(settings::kGlassModel.Read(), c.model);
        EXPECT_EQ(settings::kMeasurementsShown.Read(), c.measurements);

        EXPECT_TRUE(settings::kGlassModel.Write(GlassModel::Sellmeier));
        EXPECT_EQ(FileText(SettingsFile()), c.after);
        EXPECT_EQ(ModeOf(std::string(SettingsFile().fn_str())) & 07777, 0600u);
        EXPECT_EQ(RawListing(std::string(folder.fn_str())),
                  std::vector<std::string>{"kvl-disperze.conf"});
        EXPECT_EQ(settings::kGlassModel.Read(), GlassModel::Sellmeier);
        EXPECT_EQ(settings::kLanguage.Stored(), c.language);
        EXPECT_EQ(settings::kMeasurementsShown.Read(), c.measurements);
    }
}

// The settings file's place: the XDG configuration folder, ~/.config where
// XDG_CONFIG_HOME is unset or empty.
TEST_F(LanguageTest, SettingsFileIsInTheXdgConfigurationFolder)
{
    const char* home = std::getenv("HOME");
    const std::optional<std::string> savedHome =
        home ? std::optional<std::string>(home) : std::nullopt;
    const std::string scratchHome = std::string(config.fn_str()) + "/home";
    const std::string elsewhere = std::string(config.fn_str()) + "/elsewhere";
    const struct {
        const char* name;
        std::optional<std::string> xdgConfigHome;  // nothing: unset
        std::string expected;
    } cases[] = {
        {"XDG_CONFIG_HOME set", elsewhere, elsewhere + "/kvl-disperze/kvl-disperze.conf"},
        {"XDG_CONFIG_HOME unset", std::nullopt,
         scratchHome + "/.config/kvl-disperze/kvl-disperze.conf"},
        {"XDG_CONFIG_HOME empty", "", scratchHome + "/.config/kvl-disperze/kvl-disperze.conf"},
    };
    setenv("HOME", scratchHome.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxFileName::Rmdir(config, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxFileName::Mkdir(scratchHome, 0700, wxPATH_MKDIR_FULL));
        if (c.xdgConfigHome)
            setenv("XDG_CONFIG_HOME", c.xdgConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_TRUE(SaveLanguage(UiLanguage::English));
        EXPECT_EQ(FileText(c.expected), "Language=en\n") << c.expected;
        EXPECT_EQ(SavedLanguage(), UiLanguage::English);
    }
    if (savedHome)
        setenv("HOME", savedHome->c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(LanguageTest, ToolkitTextsAndTheIconFollowTheFirstPicture)
{
    SetDesktop(nullptr, "cs_CZ.UTF-8");
    auto* app = static_cast<HelloWorldApp*>(wxTheApp);
    auto startUnpainted = [app] {
        std::setlocale(LC_MESSAGES, "C");
        ApplyParameters(ParameterSet{});
        EXPECT_TRUE(app->HelloWorldApp::OnInit());
        return dynamic_cast<kvlMyFrame*>(app->GetTopWindow());
    };
    auto toolkitCzech = [] {
        return wxGetTranslation("Cancel") == wxString::FromUTF8("Storno") &&
               std::strcmp(std::setlocale(LC_MESSAGES, nullptr), "C") != 0;
    };

    // The window's own texts are there before it is painted; the toolkit's
    // and the icon come after the first picture.
    kvlMyFrame* frame = startUnpainted();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->PaintCount(), 0);
    EXPECT_EQ(frame->GetTitle(), U(kCzech.title));
    EXPECT_FALSE(toolkitCzech());
    EXPECT_TRUE(frame->GetIcons().IsEmpty());
    ASSERT_TRUE(RunEventsUntil([frame] { return frame->PaintCount() > 0; }));
    EXPECT_TRUE(
        RunEventsUntil([&] { return toolkitCzech() && !frame->GetIcons().IsEmpty(); }, 2000));
    Close(frame);

    // A menu command before the first paint finds them in place (a dialog
    // needs the toolkit's texts): the about box, opened before the window is
    // painted, speaks Czech.
    frame = startUnpainted();
    ASSERT_NE(frame, nullptr);
    wxCommandEvent reset(wxEVT_MENU, kvlMyFrame::kIdReset);
    frame->GetEventHandler()->ProcessEvent(reset);
    EXPECT_EQ(frame->PaintCount(), 0);
    EXPECT_TRUE(toolkitCzech());
    EXPECT_FALSE(frame->GetIcons().IsEmpty());
    Close(frame);

    frame = startUnpainted();
    ASSERT_NE(frame, nullptr);
    const std::vector<std::string> buttons = AboutBoxButtons(frame);
    EXPECT_TRUE(Has(buttons, "_Zavřít") || Has(buttons, "Zavřít"));
    Close(frame);
}
#endif
