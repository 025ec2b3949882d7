// The optical link's window worked with real input through the X server:
// opened from the main window with its key (once: the key again brings it to
// the front), a slider dragged with the pointer changes the readouts and the
// picture, the own bits' field keeps only bits whatever is typed, F1 opens
// the model's help and Esc closes it, Ctrl+W closes the window and the key
// opens it again; the main window's language switch reaches it.
#include <X11/keysym.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <cstring>
#include <string>

#include "GuiTestSupport.h"
#include "SliderInput.h"
#include "X11Support.h"
#include "gui/Language.h"
#include "gui/LinkWindow.h"
#include "gui/Texts.h"
#include "model/LinkLessons.h"
#include "plot/LinkChanges.h"

namespace {

class LinkWindowTest : public FrameTest
{
protected:
    void TearDown() override
    {
        if (LinkWindow* link = LinkWindow::Find())
            DestroyAndWait(link);
        FrameTest::TearDown();
    }

    // Ctrl+L pressed in the main window, as a user presses it.
    LinkWindow* OpenWithKey()
    {
        frame->Raise();
        frame->m_signalText->SetFocus();
        RunEventsFor(150);
        EXPECT_TRUE(PressKeySymbol(XK_l, true));
        RunEventsUntil([] { return LinkWindow::Find() && LinkWindow::Find()->IsShownOnScreen(); });
        LinkWindow* link = LinkWindow::Find();
        if (link) {
            link->Raise();
            RunEventsFor(300);
        }
        return link;
    }

    static int OpenCount()
    {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetName() == wxT("kvlLinkWindow") && !window->IsBeingDeleted())
                ++count;
        return count;
    }

    // A control of the table, found by its key.
    template <class T>
    static T* Part(LinkWindow* link, const char* key)
    {
        return dynamic_cast<T*>(wxWindow::FindWindowByName(LinkWindow::ControlName(key), link));
    }
    static LinkControl TableControl(const char* key)
    {
        for (const LinkControl& control : LinkControls(TrUtf8))
            if (std::string(control.key) == key)
                return control;
        ADD_FAILURE() << "no control " << key;
        return LinkControls(TrUtf8).front();
    }

    // The notebook of the controls' groups and the group a control is in.
    static wxNotebook* Groups(LinkWindow* link)
    {
        return dynamic_cast<wxNotebook*>(wxWindow::FindWindowByName(wxT("kvlLinkControls"), link));
    }
    static int GroupOf(wxNotebook* groups, wxWindow* control)
    {
        for (std::size_t i = 0; i < groups->GetPageCount(); ++i)
            if (control->GetParent() == groups->GetPage(i))
                return static_cast<int>(i);
        return wxNOT_FOUND;
    }

    // The group's tab clicked with the pointer, as a user picks it.
    static bool ShowGroupOf(LinkWindow* link, wxWindow* control)
    {
        wxNotebook* groups = Groups(link);
        const int group = groups ? GroupOf(groups, control) : wxNOT_FOUND;
        if (group == wxNOT_FOUND)
            return false;
        if (groups->GetSelection() == group)
            return true;
        // The tab's place: the first point of the tabs' strip over it.
        const wxSize size = groups->GetClientSize();
        const int strip = size.y - groups->GetPage(0)->GetSize().y;
        for (int y = strip / 2; y < strip; y += 2) {
            for (int x = 2; x < size.x; x += 3) {
                if (groups->HitTest(wxPoint(x, y)) != group)
                    continue;
                const wxPoint at = groups->ClientToScreen(wxPoint(x + 6, y));
                PointerMove(at.x, at.y);
                RunEventsFor(50);
                PointerButton(1, true);
                PointerButton(1, false);
                if (!RunEventsUntil([&] { return groups->GetSelection() == group; }, 3000) ||
                    !RunEventsUntil([&] { return control->IsShownOnScreen(); }, 2000))
                    return false;
                // Where the group scrolls (twice the text size on a small
                // screen), the control's focus brings it into view, as Tab
                // does.
                control->SetFocus();
                RunEventsFor(150);
                return true;
            }
        }
        ADD_FAILURE() << "no tab for group " << group;
        return false;
    }

    static wxString Readouts(LinkWindow* link)
    {
        wxString text;
        auto* side = wxWindow::FindWindowByName(wxT("kvlLinkReadouts"), link);
        for (wxWindow* child : (side ? side : link)->GetChildren())
            if (child->GetName() == wxT("kvlLinkReadout") ||
                child->GetName() == wxT("kvlLinkVerdict"))
                text << child->GetLabel() << wxT('\n');
        return text;
    }
};

TEST_F(LinkWindowTest, KeyOpensOneWindowWhoseSliderDragChangesReadoutsAndPicture)
{
    ASSERT_EQ(LinkWindow::Find(), nullptr);
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr) << "Ctrl+L opened no link window";
    EXPECT_EQ(link->GetTitle(), wxString::FromUTF8("Optická trasa"));
    EXPECT_TRUE(frame->GetMenuBar()
                    ->FindItem(kvlMyFrame::kIdLinkView)
                    ->GetItemLabel()
                    .EndsWith(wxT("Ctrl+L")));

    // The controls that do not apply are off: the own bits for PRBS, the
    // glass for G.652, the source's width for the narrow laser.
    for (const char* key : {"bits", "glass", "width"}) {
        wxWindow* control = wxWindow::FindWindowByName(LinkWindow::ControlName(key), link);
        ASSERT_NE(control, nullptr) << key;
        EXPECT_FALSE(control->IsEnabled()) << key;
    }

    // The key again brings the open window up; it makes no second one.
    EXPECT_EQ(OpenWithKey(), link);
    EXPECT_EQ(OpenCount(), 1);

    const wxString before = Readouts(link);
    const wxImage pictureBefore = link->Picture();
    const int updates = link->UpdateCount();
    auto* length = Part<wxSlider>(link, "length");
    const LinkControl entry = TableControl("length");
    ASSERT_NE(length, nullptr);
    ASSERT_EQ(length->GetValue(), LinkControlPosition(entry, 80));
    ASSERT_TRUE(ShowGroupOf(link, length)) << "the fibre's tab did not show the length";
    RunEventsFor(200);
    SliderInput(length).Drag(LinkControlPosition(entry, 400), 12);
    RunEventsUntil([&] { return link->Settings().lengthKm > 300; });
    RunEventsFor(200);
    EXPECT_GT(link->Settings().lengthKm, 300) << "the drag did not reach the link";
    EXPECT_GT(link->UpdateCount(), updates + 1) << "the link was not computed during the drag";
    EXPECT_EQ(link->Result().settings.lengthKm, link->Settings().lengthKm);
    EXPECT_NE(Readouts(link), before);
    const wxImage pictureAfter = link->Picture();
    ASSERT_EQ(pictureAfter.GetSize(), pictureBefore.GetSize());
    EXPECT_NE(0, std::memcmp(pictureAfter.GetData(), pictureBefore.GetData(),
                             3u * pictureAfter.GetWidth() * pictureAfter.GetHeight()))
        << "the picture did not change";
    // The value beside the slider says the length.
    auto* value = length->GetNextSibling();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetLabel(),
              wxString::FromUTF8(LinkControlValueText(entry, length->GetValue())));
    EXPECT_NE(value->GetLabel().Find(wxT(" km")), wxNOT_FOUND);

    // Keys step the slider: one position a press, Page Down a tenth.
    const int at = length->GetValue();
    SliderInput(length).Keys(XK_Right, 3);
    RunEventsFor(200);
    EXPECT_EQ(length->GetValue(), at + 3);
    SliderInput(length).Keys(XK_Page_Down, 1);
    RunEventsFor(200);
    EXPECT_EQ(length->GetValue(), at + 3 - entry.pageStep);
    EXPECT_DOUBLE_EQ(link->Settings().lengthKm, LinkControlValue(entry, at + 3 - entry.pageStep));

    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        GrabScreen(link->GetScreenRect())
            .SaveFile(wxString(keep) + "/link-window.png", wxBITMAP_TYPE_PNG);
}

// The window keeps its picture and draws again only the parts that change:
// after every change made with real input (a slider dragged, stepped with
// keys, a lesson's settings), the picture shown is, pixel for pixel, the
// scene drawn whole on a new bitmap, and on the screen the same; while the
// length moves, the plane's curves and texts are not drawn again.
TEST_F(LinkWindowTest, KeptPictureIsThePictureDrawnWholeAfterEveryChange)
{
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    const LinkPicture* panel = link->PicturePanel();
    // Its tab brought into view first, as a user does.
    auto slider = [&](const char* key) {
        wxSlider* control = Part<wxSlider>(link, key);
        EXPECT_TRUE(ShowGroupOf(link, control)) << key;
        return SliderInput(control);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool planeKept;  // the plane's curves not drawn again
    };
    const Step steps[] = {
        {"length dragged",
         [&] { slider("length").Drag(LinkControlPosition(TableControl("length"), 250), 10); },
         true},
        {"length stepped", [&] { slider("length").Keys(XK_Left, 4); }, true},
        {"wavelength stepped", [&] { slider("lambda").Keys(XK_Page_Down, 1); }, false},
        {"rate dragged",
         [&] { slider("rate").Drag(LinkControlPosition(TableControl("rate"), 2.5), 6); }, false},
        {"a lesson", [&] { link->ApplyLesson(1); }, false},
        {"launch power stepped", [&] { slider("launch").Keys(XK_Right, 6); }, false},
        {"length dragged again",
         [&] { slider("length").Drag(LinkControlPosition(TableControl("length"), 40), 8); }, true},
    };
    for (const Step& step : steps) {
        const int updates = link->UpdateCount();
        step.act();
        RunEventsFor(300);
        EXPECT_GT(link->UpdateCount(), updates) << step.what << ": the input reached no control";
        const wxImage shown = link->Picture();
        const wxSize size = shown.GetSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            DrawLinkScene(dc, panel->SceneAt(size));
        }
        const wxImage whole = bitmap.ConvertToImage();
        ASSERT_EQ(whole.GetSize(), size) << step.what;

        EXPECT_EQ(0, std::memcmp(shown.GetData(), whole.GetData(), 3u * size.x * size.y))
            << step.what << ": the kept picture differs from the picture drawn whole";
        const wxImage screen = GrabScreen(panel->GetScreenRect());
        ASSERT_EQ(screen.GetSize(), size) << step.what;
        EXPECT_EQ(0, std::memcmp(screen.GetData(), shown.GetData(), 3u * size.x * size.y))
            << step.what << ": the screen differs from the picture";
        if (step.planeKept) {
            // What the change drew again leaves the plane's title alone and
            // holds less than half of the plane.
            const LinkScene scene = panel->SceneAt(size);
            const LinkBox& box = scene.panels[2].box;
            const PixelRect plane{static_cast<int>(box.left), static_cast<int>(box.top),
                                  static_cast<int>(box.width), static_cast<int>(box.height)};
            const std::vector<PixelRect>& drawn = panel->LastDrawn();
            ASSERT_FALSE(drawn.empty()) << step.what;
            long inPlane = 0;
            for (const PixelRect& r : drawn) {
                const PixelRect in = r.Intersected(plane);
                inPlane += static_cast<long>(in.width) * in.height;
            }
            EXPECT_LT(inPlane, static_cast<long>(plane.width) * plane.height / 2) << step.what;
            for (const LinkLabel& label : scene.labels) {
                if (label.panel != 2 || label.part != LinkPart::Title)
                    continue;
                const PixelRect at{static_cast<int>(label.x), static_cast<int>(label.y), 1, 1};
                EXPECT_FALSE(MeetsAny(at, drawn)) << step.what << ": the plane's title drawn again";
            }
        }
    }
    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        link->Picture().SaveFile(wxString(keep) + "/link-kept.png", wxBITMAP_TYPE_PNG);
}

// "Compensate to x %": the share slider dragged sets the compensating
// length's slider, and the net dispersion falls to what is left; the
// length's slider stepped moves the share.
TEST_F(LinkWindowTest, ShareSliderSetsTheCompensatingLengthAndFollowsIt)
{
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    auto* share = Part<wxSlider>(link, "dcfshare");
    auto* length = Part<wxSlider>(link, "dcf");
    ASSERT_NE(share, nullptr);
    ASSERT_NE(length, nullptr);
    const LinkControl shareEntry = TableControl("dcfshare");
    const LinkControl lengthEntry = TableControl("dcf");
    EXPECT_EQ(share->GetValue(), 0);
    const double first = link->Result().readouts.netDispersionPsNm;
    ASSERT_GT(first, 0);
    ASSERT_TRUE(ShowGroupOf(link, share));
    RunEventsFor(200);

    for (const int percent : {100, 50}) {
        // Dragged near it (a pixel is more than a step), then keys to it.
        SliderInput(share).Drag(percent, 10);
        RunEventsFor(300);
        EXPECT_NEAR(share->GetValue(), percent, 5);
        if (const int off = percent - share->GetValue(); off != 0)
            SliderInput(share).Keys(off > 0 ? XK_Right : XK_Left, std::abs(off));
        RunEventsUntil([&] { return share->GetValue() == percent; });
        RunEventsFor(200);
        ASSERT_EQ(share->GetValue(), percent);
        const double km = CompensationForPercent(link->Settings(), percent);
        EXPECT_EQ(length->GetValue(), LinkControlPosition(lengthEntry, km)) << percent;
        EXPECT_NEAR(link->Settings().compensationKm, km, 0.05 + 1e-9) << percent;
        EXPECT_NEAR(link->Result().readouts.netDispersionPsNm, first * (1 - percent / 100.0),
                    0.01 * first)
            << percent;
        EXPECT_EQ(share->GetNextSibling()->GetLabel(),
                  wxString::FromUTF8(LinkControlValueText(shareEntry, percent)));
        EXPECT_EQ(length->GetNextSibling()->GetLabel(),
                  wxString::FromUTF8(LinkControlValueText(lengthEntry, length->GetValue())));
    }
    // The length's slider a page longer: the share the settings now hold.
    SliderInput(length).Keys(XK_Page_Up, 1);
    RunEventsFor(300);
    EXPECT_EQ(share->GetValue(), LinkControlPositionIn(shareEntry, link->Settings()));
    EXPECT_GT(share->GetValue(), 50);
    EXPECT_EQ(share->GetNextSibling()->GetLabel(),
              wxString::FromUTF8(LinkControlValueText(shareEntry, share->GetValue())));
}

TEST_F(LinkWindowTest, OwnBitsFieldKeepsOnlyBitsAndF1HelpAndCloseAndReopen)
{
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    auto* pattern = Part<wxChoice>(link, "pattern");
    auto* bits = Part<wxTextCtrl>(link, "bits");
    ASSERT_TRUE(pattern && bits);
    EXPECT_FALSE(bits->IsEnabled()) << "the own bits' field is on for PRBS";
    pattern->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, pattern->GetId());
    chosen.SetEventObject(pattern);
    chosen.SetInt(1);
    pattern->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_TRUE(bits->IsEnabled());
    EXPECT_EQ(link->Settings().pattern, LinkPattern::OwnBits);

    struct Case {
        const char32_t* typed;
        const char* kept;     // what the field shows
        const char* pattern;  // what the link sends
    };
    const Case cases[] = {
        // Letters, a quote, a semicolon, non-ASCII and a zero-width space
        // among the bits are dropped.
        {U"1x0'; 1é\u200b10011001", "10110011001", "10110011001"},
        // Fewer than eight: the field shows them, the link keeps the last
        // whole pattern.
        {U"101", "101", "10110011001"},
        // More than 32: cut at 32.
        {U"1111111111000000000011111111110000000000", "11111111110000000000111111111100",
         "11111111110000000000111111111100"},
    };
    for (const Case& c : cases) {
        bits->SetFocus();
        RunEventsFor(100);
        PressKeySymbol(XK_a, true);
        PressKey(EditKey::Delete);
        for (const char32_t* p = c.typed; *p; ++p)
            ASSERT_TRUE(TypeCharacter(*p));
        RunEventsUntil([&] { return bits->GetValue() == wxString::FromUTF8(c.kept); }, 3000);
        EXPECT_EQ(bits->GetValue(), wxString::FromUTF8(c.kept));
        EXPECT_EQ(link->Settings().ownBits, c.pattern);
        EXPECT_EQ(link->Result().settings.ownBits.size(), std::string(c.pattern).size());
    }

    // F1 opens the model's help, Esc closes it.
    bits->SetFocus();
    RunEventsFor(100);
    PressKeySymbol(XK_F1);
    ASSERT_TRUE(RunEventsUntil([] { return wxWindow::FindWindowByName(wxT("kvlLinkHelp")); }))
        << "F1 opened no help";
    auto* help = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(wxT("kvlLinkHelpText")));
    ASSERT_NE(help, nullptr);
    EXPECT_NE(help->GetValue().Find(wxString::FromUTF8("β₂")), wxNOT_FOUND);
    RunEventsFor(300);
    PressKeySymbol(XK_Escape);
    EXPECT_TRUE(RunEventsUntil([] { return !wxWindow::FindWindowByName(wxT("kvlLinkHelp")); }))
        << "Esc left the help open";

    // Ctrl+W closes the window; the key opens a new one at the start.
    link->Raise();
    bits->SetFocus();
    RunEventsFor(200);
    PressKeySymbol(XK_w, true);
    ASSERT_TRUE(RunEventsUntil([] { return LinkWindow::Find() == nullptr; }))
        << "Ctrl+W left the window open";
    RunEventsFor(200);
    link = OpenWithKey();
    ASSERT_NE(link, nullptr) << "Ctrl+L did not open the window again";
    EXPECT_EQ(link->Settings().pattern, LinkPattern::Prbs7);
    EXPECT_EQ(OpenCount(), 1);
}

TEST_F(LinkWindowTest, PictureSavedAsPngAndSvgCopiedAndF11FullScreen)
{
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    const wxString folder = wxFileName::CreateTempFileName(wxT("kvl-link"));
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxImage shown = link->Picture();
    ASSERT_TRUE(shown.IsOk());
    struct Case {
        const char* name;
        const char* starts;  // the file's first bytes
        const char* inside;  // a text it holds
    };
    const Case cases[] = {
        {"trasa.png", "\x89PNG", ""},
        {"trasa.svg", "<", "<svg"},
        // A name in Czech, with spaces.
        {"optická trasa.svg", "<", "Diagram oka"},
    };
    for (const Case& c : cases) {
        const wxString path = folder + wxT("/") + wxString::FromUTF8(c.name);
        ASSERT_TRUE(link->SavePicture(path)) << c.name;
        const std::string bytes = ReadAll(path);
        EXPECT_EQ(bytes.rfind(c.starts, 0), 0u) << c.name;
        EXPECT_NE(bytes.find(c.inside), std::string::npos) << c.name;
    }
    // The PNG is the picture on the screen, pixel for pixel, with the
    // caption's band below it.
    wxImage png(folder + wxT("/trasa.png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(png.IsOk());
    ASSERT_EQ(png.GetWidth(), shown.GetWidth());
    ASSERT_GT(png.GetHeight(), shown.GetHeight() + 20);
    EXPECT_EQ(
        0, std::memcmp(png.GetData(), shown.GetData(), 3u * shown.GetWidth() * shown.GetHeight()));
    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        png.SaveFile(wxString(keep) + "/link-saved.png", wxBITMAP_TYPE_PNG);
    // The SVG's caption holds the verdict.
    const std::string svg = ReadAll(folder + wxT("/trasa.svg"));
    EXPECT_NE(svg.find(LinkVerdictText(link->Result(), TrUtf8).substr(0, 20)), std::string::npos);
    // The data: CSV with its byte order mark and comment lines, the
    // workbook a zip.
    const std::pair<const char*, const char*> exports[] = {{"trasa.csv", "\xef\xbb\xbf# "},
                                                           {"trasa.xlsx", "PK"}};
    for (const auto& [name, starts] : exports) {
        const wxString path = folder + wxT("/") + wxString::FromUTF8(name);
        ASSERT_TRUE(link->ExportData(path)) << name;
        EXPECT_EQ(ReadAll(path).rfind(starts, 0), 0u) << name;
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);

    EXPECT_TRUE(link->CopyPicture());

    // F11 and Esc, real keys.
    link->Raise();
    Part<wxChoice>(link, "pattern")->SetFocus();
    RunEventsFor(200);
    PressKeySymbol(XK_F11);
    EXPECT_TRUE(RunEventsUntil([&] { return link->IsFullScreen(); })) << "F11 did nothing";
    RunEventsFor(300);
    PressKeySymbol(XK_Escape);
    EXPECT_TRUE(RunEventsUntil([&] { return !link->IsFullScreen(); })) << "Esc stayed full screen";
}

TEST_F(LinkWindowTest, EachLessonPutsItsSettingsAndSaysWhatToLookAt)
{
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    auto* sentence = wxWindow::FindWindowByName(wxT("kvlLinkLesson"), link);
    ASSERT_NE(sentence, nullptr);
    const std::vector<LinkLesson> lessons = LinkLessons(TrUtf8);
    ASSERT_EQ(lessons.size(), static_cast<std::size_t>(kLinkLessonCount));
    for (int i = 0; i < kLinkLessonCount; ++i) {
        const int updates = link->UpdateCount();
        link->ApplyLesson(i);
        RunEventsFor(100);
        const LinkSettings want = ClampedLinkSettings(lessons[i].settings);
        const LinkSettings& got = link->Result().settings;
        EXPECT_GT(link->UpdateCount(), updates) << lessons[i].key;
        EXPECT_EQ(got.fibre, want.fibre) << lessons[i].key;
        EXPECT_EQ(got.source, want.source) << lessons[i].key;
        EXPECT_EQ(got.pattern, want.pattern) << lessons[i].key;
        // The controls show it, to their steps.
        const LinkControl length = TableControl("length");
        EXPECT_NEAR(got.lengthKm, want.lengthKm, length.step) << lessons[i].key;
        EXPECT_EQ(Part<wxSlider>(link, "length")->GetValue(), LinkControlPositionIn(length, want));
        wxString shown = sentence->GetLabel();
        shown.Replace(wxT("\n"), wxT(" "));
        wxString look = wxString::FromUTF8(lessons[i].look);
        EXPECT_EQ(shown.Length() > 0 ? shown.Left(20) : wxString(), look.Left(20))
            << lessons[i].key;
    }
    // The sentence below the picture, the controls whole below it.
    EXPECT_TRUE(sentence->IsShownOnScreen());
    const wxRect inside(link->ClientToScreen(wxPoint(0, 0)), link->GetClientSize());
    EXPECT_TRUE(inside.Contains(sentence->GetScreenRect()));
    EXPECT_TRUE(inside.Contains(Groups(link)->GetScreenRect()));
    if (const char* keep = std::getenv("KVL_TEST_IMAGES")) {
        RunEventsFor(300);
        GrabScreen(link->GetScreenRect())
            .SaveFile(wxString(keep) + "/link-window-lesson.png", wxBITMAP_TYPE_PNG);
    }
}

TEST_F(LinkWindowTest, LanguageSwitchOfTheMainWindowRewritesIt)
{
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    frame->ShowInLanguage(UiLanguage::English);
    EXPECT_EQ(link->GetTitle(), wxT("Optical Link"));
    if (const char* keep = std::getenv("KVL_TEST_IMAGES")) {
        RunEventsFor(300);
        GrabScreen(link->GetScreenRect())
            .SaveFile(wxString(keep) + "/link-window-en.png", wxBITMAP_TYPE_PNG);
    }
    EXPECT_NE(Readouts(link).Find(wxT("Q")), wxNOT_FOUND);
    auto* length = Part<wxSlider>(link, "length");
    ASSERT_NE(length, nullptr);
    const wxString english = length->GetPrevSibling()->GetLabel();
    EXPECT_EQ(english, wxString::FromUTF8(TableControl("length").name) + wxT(":"));
    frame->ShowInLanguage(UiLanguage::Czech);
    EXPECT_EQ(link->GetTitle(), wxString::FromUTF8("Optická trasa"));
    EXPECT_NE(length->GetPrevSibling()->GetLabel(), english);
    EXPECT_EQ(length->GetPrevSibling()->GetLabel(),
              wxString::FromUTF8(TableControl("length").name) + wxT(":"));
}

// On every desktop CTest runs it on (800 x 600 and 1024 x 768, larger
// text, dark and high-contrast themes): the window fits the work area, the
// picture is its largest part and its texts grow with the desktop's, and
// each group's controls are whole in view as Tab takes them, their tab
// picked with the keys from the one before.
TEST_F(LinkWindowTest, FitsTheScreenWithThePictureLargestAndEveryControlReachableByKeys)
{
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        GrabScreen(link->GetScreenRect())
            .SaveFile(wxString(keep) + "/link-window-start.png", wxBITMAP_TYPE_PNG);
    const int display = wxDisplay::GetFromWindow(link);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxRect client(link->ClientToScreen(wxPoint(0, 0)), link->GetClientSize());
    EXPECT_LE(link->GetSize().x, area.width);
    EXPECT_LE(link->GetSize().y, area.height);
    EXPECT_TRUE(area.Contains(client)) << "the window's inside leaves the work area";

    // At the usual text size the picture has the most room; larger text
    // takes more for the controls and the readouts on a small screen, and
    // twice the size below 1024 x 768 leaves the picture's texts no room to
    // grow.
    const char* scaleText = std::getenv("GDK_DPI_SCALE");
    const double scale = scaleText ? std::atof(scaleText) : 1.0;
    const bool roomy = scale < 1.5 || area.width >= 1280;
    const bool cramped = scale >= 2 && area.width < 1024;
    const wxSize picture = link->PicturePanel()->GetSize();
    wxNotebook* groups = Groups(link);
    ASSERT_NE(groups, nullptr);
    wxWindow* readouts = wxWindow::FindWindowByName(wxT("kvlLinkReadouts"), link);
    ASSERT_NE(readouts, nullptr);
    const auto areaOf = [](const wxSize& size) { return double(size.x) * size.y; };
    const double shares[] = {areaOf(picture) / areaOf(link->GetClientSize()),
                             areaOf(groups->GetSize()) / areaOf(link->GetClientSize()),
                             areaOf(readouts->GetSize()) / areaOf(link->GetClientSize())};
    std::printf("window %dx%d, picture %dx%d: shares %.2f (picture) %.2f (controls) %.2f "
                "(readouts)\n",
                link->GetClientSize().x, link->GetClientSize().y, picture.x, picture.y, shares[0],
                shares[1], shares[2]);
    if (roomy) {
        EXPECT_GT(shares[0], shares[1]) << "the controls take more room than the picture";
        EXPECT_GT(shares[0], shares[2]) << "the readouts take more room than the picture";
        EXPECT_GT(shares[0], 0.35);
    } else {
        EXPECT_GT(shares[0], 0.2);
    }
    if (!cramped) {
        // The picture's titles as large as the window's texts, nearly.
        const LinkScene scene = link->PicturePanel()->SceneAt(picture);
        double title = 0;
        for (const LinkLabel& label : scene.labels)
            if (label.size == LinkTextSize::Title)
                title = std::max(title, label.pixels);
        EXPECT_GE(title, 0.6 * link->GetCharHeight())
            << "the picture's titles did not grow with the desktop's texts";
    }

    const std::vector<LinkControl> table = LinkControls(TrUtf8);
    const auto controlOf = [&](wxWindow* focus) -> wxWindow* {
        for (wxWindow* w = focus; w && w != link; w = w->GetParent())
            for (const LinkControl& entry : table)
                if (w->GetName() == LinkWindow::ControlName(entry.key))
                    return w;
        return nullptr;
    };
    // The control that holds the focus: on GTK looked up from the native
    // focus widget (a choice's focus is on the button inside it, which the
    // toolkit does not know).
    const auto focused = [&]() -> wxWindow* {
#ifdef __WXGTK__
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(link->GetHandle()));
        for (const LinkControl& entry : table) {
            wxWindow* control =
                wxWindow::FindWindowByName(LinkWindow::ControlName(entry.key), link);
            GtkWidget* widget = control ? control->GetHandle() : nullptr;
            if (focus && widget && (focus == widget || gtk_widget_is_ancestor(focus, widget)))
                return control;
        }
        return nullptr;
#else
        return controlOf(wxWindow::FindFocus());
#endif
    };
    std::set<std::string> reached;
    for (std::size_t group = 0; group < groups->GetPageCount(); ++group) {
        wxWindow* page = groups->GetPage(group);
        if (group == 0) {
            // The first control of the first group, as the window opens.
            for (wxWindow* child : page->GetChildren())
                if (controlOf(child) == child && child->IsEnabled()) {
                    child->SetFocus();
                    break;
                }
        } else {
            // Shift+Tab to the tabs, Right to the next group, Tab into it.
            PressKeySymbol(XK_Tab, false, true);
            RunEventsFor(150);
            PressKeySymbol(XK_Right);
            EXPECT_TRUE(RunEventsUntil(
                [&] { return groups->GetSelection() == static_cast<int>(group); }, 2000))
                << "Right on the tabs did not show group " << group;
            PressKeySymbol(XK_Tab);
        }
        RunEventsFor(200);
        int enabled = 0;
        for (wxWindow* child : page->GetChildren())
            if (controlOf(child) == child && child->IsEnabled())
                ++enabled;
        for (int step = 0; step < enabled; ++step) {
            wxWindow* control = focused();
            ASSERT_NE(control, nullptr) << "Tab left the controls of group " << group;
            ASSERT_EQ(control->GetParent(), page) << control->GetName();
            reached.insert(control->GetName().ToStdString());
            const wxRect shown(page->GetScreenPosition(), page->GetClientSize());
            EXPECT_TRUE(shown.Contains(control->GetScreenRect()))
                << control->GetName() << " is cut off";
            EXPECT_TRUE(client.Contains(control->GetScreenRect()))
                << control->GetName() << " is outside the window";
            if (step + 1 < enabled) {
                PressKeySymbol(XK_Tab);
                RunEventsFor(120);
            }
        }
        // Back on the group's first control, for the Shift+Tab to the tabs.
        for (int step = 1; step < enabled; ++step) {
            PressKeySymbol(XK_Tab, false, true);
            RunEventsFor(60);
        }
    }
    for (const LinkControl& entry : table) {
        wxWindow* control = wxWindow::FindWindowByName(LinkWindow::ControlName(entry.key), link);
        ASSERT_NE(control, nullptr) << entry.key;
        if (control->IsEnabled()) {
            EXPECT_EQ(reached.count(control->GetName().ToStdString()), 1u)
                << entry.key << " was not reached with Tab";
        }
    }
    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        GrabScreen(link->GetScreenRect())
            .SaveFile(wxString(keep) + "/link-window-keys.png", wxBITMAP_TYPE_PNG);
}

// The picture in the theme's colours however the theme was chosen (GTK_THEME
// or the desktop's settings): in a high-contrast theme black and greys
// only, else the signals in colour. CTest says which it expects.
TEST_F(LinkWindowTest, PictureFollowsTheDesktopsTheme)
{
    const char* expected = std::getenv("KVL_EXPECT_HIGH_CONTRAST");
    if (!expected)
        GTEST_SKIP() << "KVL_EXPECT_HIGH_CONTRAST is not set";
    LinkWindow* link = OpenWithKey();
    ASSERT_NE(link, nullptr);
    const wxImage picture = link->Picture();
    ASSERT_TRUE(picture.IsOk());
    long coloured = 0;
    const unsigned char* rgb = picture.GetData();
    for (long i = 0; i < long(picture.GetWidth()) * picture.GetHeight(); ++i, rgb += 3) {
        const int high = std::max({rgb[0], rgb[1], rgb[2]});
        const int low = std::min({rgb[0], rgb[1], rgb[2]});
        if (high - low > 60)
            ++coloured;
    }
    if (std::string(expected) == "1")
        EXPECT_EQ(coloured, 0) << "coloured pixels in a high-contrast theme";
    else
        EXPECT_GT(coloured, 500) << "the signals are not in colour";
    if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
        picture.SaveFile(wxString(keep) + "/link-theme.png", wxBITMAP_TYPE_PNG);
}

}  // namespace
