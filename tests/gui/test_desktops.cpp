// The window on the desktops a class really has: small projector screens,
// larger text, a window manager or none, dark and high-contrast themes.
// These hold on any screen; CTest runs them on virtual screens of 800 x 600,
// 1024 x 768 and 1280 x 1024, with and without openbox, with text scales of
// 1 to 2 and under dark themes (tests/desktop_run.sh).
#include <X11/keysym.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "SliderInput.h"
#include "X11Support.h"
#include "plot/Contrast.h"
#include "plot/PlotScene.h"
#include "res/ResourceBitmap.h"
#include "gui/PlotPrimitives.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

std::string Describe(const wxRect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) +
           "+" + std::to_string(r.y);
}

std::string NameOf(wxWindow* window)
{
    return (wxString(window->GetClassInfo()->GetClassName()) + " " + window->GetLabel())
        .utf8_str()
        .data();
}

// What GTK complained of while a window of these tests opened. (The
// toolkit keeps the size of the window manager's frame once it has seen it,
// so the first window of a run is the one that shows a fault there.)
std::vector<std::string>& ToolkitComplaints()
{
    static std::vector<std::string> complaints;
    return complaints;
}

#ifdef __WXGTK__
void NoteComplaint(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    ToolkitComplaints().push_back(std::string(domain ? domain : "") + ": " + message);
    g_log_default_handler(domain, level, message, nullptr);
}
#endif

// The first window of a run as it opened: the one the toolkit opens without
// knowing the window manager's frame yet, as the program's own window does.
struct Opening {
    bool seen = false;
    bool maximised = false;
    wxRect window, area, visible, drawing;
    wxSize layout, virtualSize, inside;
};

Opening& FirstOpening()
{
    static Opening first;
    return first;
}

class DesktopTest : public FrameTest
{
protected:
    void SetUp() override
    {
#ifdef __WXGTK__
        const auto levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
        const guint gtk = g_log_set_handler("Gtk", levels, NoteComplaint, nullptr);
        const guint gdk = g_log_set_handler("Gdk", levels, NoteComplaint, nullptr);
#endif
        FrameTest::SetUp();
        // A window manager places and frames the window a moment later.
        RunEventsFor(WindowManager() ? 500 : 100);
#ifdef __WXGTK__
        g_log_remove_handler("Gtk", gtk);
        g_log_remove_handler("Gdk", gdk);
#endif
        Opening& first = FirstOpening();
        if (!first.seen) {
            first.seen = true;
            first.maximised = frame->IsMaximized();
            first.window = frame->GetScreenRect();
            first.area = WorkArea();
            first.visible = Visible();
            first.drawing = frame->m_drawPanel->GetScreenRect();
            first.layout = frame->LayoutMinSize();
            first.virtualSize = frame->m_mainPanel->GetVirtualSize();
            first.inside = frame->GetClientSize() + wxSize(0, frame->GetMenuBar()->GetSize().y);
        }
    }

    static bool WindowManager()
    {
        return std::getenv("KVL_TEST_WM") != nullptr;
    }

    wxRect WorkArea() const
    {
        const int screen = wxDisplay::GetFromWindow(frame);
        return wxDisplay(screen == wxNOT_FOUND ? 0u : unsigned(screen)).GetClientArea();
    }

    // The part of the scrolling panel that shows, on the screen.
    wxRect Visible() const
    {
        wxRect visible(frame->m_mainPanel->GetScreenPosition(),
                       frame->m_mainPanel->GetClientSize());
        return visible;
    }

    // Scrolls the panel so that a child's top-left corner (or its
    // bottom-right one) comes as near the top-left of the view as it can.
    void ScrollTo(wxWindow* child, bool bottomRight = false)
    {
        wxScrolledWindow* panel = frame->m_mainPanel;
        int ux = 1, uy = 1;
        panel->GetScrollPixelsPerUnit(&ux, &uy);
        wxPoint at = panel->CalcUnscrolledPosition(child->GetPosition());
        // In whole scroll units, rounded so that the corner comes into view.
        const int round = bottomRight ? 1 : 0;
        if (bottomRight)
            at += child->GetSize() - panel->GetClientSize();
        panel->Scroll(ux > 0 ? (std::max(0, at.x) + round * (ux - 1)) / ux : 0,
                      uy > 0 ? (std::max(0, at.y) + round * (uy - 1)) / uy : 0);
        RunEventsFor(30);
    }

    // The control with the keyboard focus, as GTK has it.
    wxWindow* FocusedControl() const
    {
#ifdef __WXGTK__
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
        for (wxWindow* child : frame->m_mainPanel->GetChildren()) {
            GtkWidget* widget = child->GetHandle();
            if (focus && widget && (focus == widget || gtk_widget_is_ancestor(focus, widget)))
                return child;
        }
        return nullptr;
#else
        return wxWindow::FindFocus();
#endif
    }

    std::vector<wxWindow*> Children() const
    {
        std::vector<wxWindow*> children;
        for (wxWindow* child : frame->m_mainPanel->GetChildren())
            children.push_back(child);
        return children;
    }
};

}  // namespace

TEST_F(DesktopTest, OpensWhollyInsideTheWorkArea)
{
    const wxRect area = WorkArea();
    const wxRect window = frame->GetScreenRect();
    SCOPED_TRACE("window " + Describe(window) + " in the work area " + Describe(area));
    // (A window that the window manager maximised to fit is measured by
    // what it shows: the toolkit reports its frame off by the title bar.)
    EXPECT_TRUE(area.Contains(frame->IsMaximized() ? Visible() : window));
}

TEST_F(DesktopTest, OpensInTheMiddleOfTheWorkArea)
{
    const Opening& first = FirstOpening();
    if (first.maximised)
        GTEST_SKIP() << "the screen is too small for the window: it was maximised";
    SCOPED_TRACE("window " + Describe(first.window) + " in the work area " + Describe(first.area));
    if (WindowManager()) {
        // The window manager's frame arrives after the window is placed and
        // may move its middle by half the frame's size.
        const wxPoint off = first.window.GetPosition() + first.window.GetSize() / 2 -
                            (first.area.GetPosition() + first.area.GetSize() / 2);
        EXPECT_LE(std::abs(off.x), 16);
        EXPECT_LE(std::abs(off.y), 16);
    } else {
        // Without one, nothing places windows: it opens in the corner.
        EXPECT_EQ(first.window.GetPosition(), first.area.GetPosition());
    }
}

TEST_F(DesktopTest, OpenedWindowShowsItsLayoutWithoutScrolling)
{
    // Where the screen holds the whole layout, the window shows all of it:
    // the window manager's frame is added around it, not taken from it.
    const Opening& first = FirstOpening();
    if (first.maximised || first.area.width < first.layout.x || first.area.height < first.layout.y)
        GTEST_SKIP() << "the screen is too small for the layout";
    EXPECT_LE(first.virtualSize.x, first.visible.width);
    EXPECT_LE(first.virtualSize.y, first.visible.height);
    EXPECT_TRUE(first.visible.Contains(first.drawing))
        << Describe(first.drawing) << " in " << Describe(first.visible);
    // With the usual text and theme, the inside is the usual window's, with
    // or without a frame around it.
    const char* scale = std::getenv("GDK_DPI_SCALE");
    if ((!scale || std::atof(scale) == 1.0) && !std::getenv("GTK_THEME")) {
        EXPECT_EQ(first.inside, wxSize(1009, 669));
    }
}

TEST_F(DesktopTest, OpensWithoutComplaintsFromTheToolkit)
{
    std::string all;
    for (const std::string& complaint : ToolkitComplaints())
        all += complaint + "\n";
    EXPECT_TRUE(ToolkitComplaints().empty()) << all;
}

TEST_F(DesktopTest, EveryControlAndThePictureCanBeBroughtIntoView)
{
    const wxRect area = WorkArea();
    ASSERT_TRUE(area.Contains(Visible())) << Describe(Visible()) << " in " << Describe(area);
    for (wxWindow* child : Children()) {
        SCOPED_TRACE(NameOf(child));
        ScrollTo(child);
        const wxRect shown = child->GetScreenRect();
        if (child == frame->m_drawPanel && !Visible().Contains(shown)) {
            // Larger than the view: both its corners can be scrolled to.
            EXPECT_TRUE(Visible().Contains(shown.GetTopLeft()))
                << Describe(shown) << " in " << Describe(Visible());
            ScrollTo(child, true);
            EXPECT_TRUE(Visible().Contains(child->GetScreenRect().GetBottomRight()))
                << Describe(child->GetScreenRect()) << " in " << Describe(Visible());
            continue;
        }
        EXPECT_TRUE(Visible().Contains(shown)) << Describe(shown) << " in " << Describe(Visible());
    }
    frame->m_mainPanel->Scroll(0, 0);
}

TEST_F(DesktopTest, TabShowsEachControlItReaches)
{
    // A keyboard user reaches every control, and each one scrolls into view.
    frame->Raise();
    frame->m_drawPanel->SetFocus();
    RunEventsFor(100);
    for (int i = 0; i < 11; ++i) {
        PressKeySymbol(XK_Tab);
        RunEventsFor(80);
        wxWindow* focus = FocusedControl();
        ASSERT_NE(focus, nullptr) << "Tab " << i + 1 << " left the controls";
        SCOPED_TRACE(NameOf(focus));
        EXPECT_TRUE(Visible().Contains(focus->GetScreenRect()) || focus == frame->m_drawPanel)
            << Describe(focus->GetScreenRect()) << " in " << Describe(Visible());
    }
}

// The measurements row at its widest: the binary signal's readouts with the
// verdict after a long fibre, the realistic model's notice that a
// wavelength lies outside its range. Each case is reached with real input
// from the start settings, the row shown with Ctrl+M.
TEST_F(DesktopTest, MeasurementsRowReadsWholeWithoutScrollingSideways)
{
    // The row shown and the model chosen are kept in a settings folder of
    // this test's own, so that the windows of later tests open as usual.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = old ? old : "";
    wxString config = wxFileName::CreateTempFileName("kvl-desktop-row");
    wxRemoveFile(config);
    ASSERT_TRUE(wxFileName::Mkdir(config, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    setenv("XDG_CONFIG_HOME", config.utf8_str(), 1);
    struct Restore {
        std::string saved;
        wxString folder;
        ~Restore()
        {
            if (saved.empty())
                unsetenv("XDG_CONFIG_HOME");
            else
                setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        }
    } restore{savedConfig, config};
    // Picks an item of a menu with the keyboard: F10 opens the first menu,
    // Right goes on to the others, Down to the item (Right opens a
    // submenu), Return picks it.
    const auto pick = [&](int rights, std::vector<int> downs) {
        PressKeySymbol(XK_F10);
        RunEventsFor(200);
        for (int i = 0; i < rights; ++i) {
            PressKeySymbol(XK_Right);
            RunEventsFor(100);
        }
        for (std::size_t level = 0; level < downs.size(); ++level) {
            if (level > 0) {
                PressKeySymbol(XK_Right);
                RunEventsFor(200);
            }
            for (int i = 0; i < downs[level]; ++i) {
                PressKeySymbol(XK_Down);
                RunEventsFor(60);
            }
        }
        PressKeySymbol(XK_Return);
        RunEventsFor(400);
    };
    const struct {
        const char* name;
        std::function<void()> input;
        wxSlider* slider;  // moved step by step to the key's end
        unsigned long key;
        const char* shows;  // the readout that made the row longer
    } cases[] = {
        // "Ukázky", past "Výchozí nastavení" to "Krátké vlákno".
        {"short fibre, fibre to its end", [&] { pick(1, {2}); }, frame->m_fibreLengthSlider, XK_End,
         "bity nelze rozlišit (|Δt| > T/2)"},
        // "Zobrazení", "Model", the realistic one.
        {"realistic model, lower wavelength at 1 nm",
         [&] {
             pick(2, {3, 1});
         },
         frame->m_wavelengthFromSlider, XK_Home, "mimo rozsah platnosti koeficientů skla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->Raise();
        frame->m_signalText->SetFocus();
        RunEventsFor(150);
        if (!frame->MeasurementsShown()) {
            ASSERT_TRUE(PressKeySymbol(XK_m, true));
            ASSERT_TRUE(RunEventsUntil([&] { return frame->MeasurementsShown(); }));
            RunEventsFor(300);
        }
        frame->m_signalText->SetFocus();
        RunEventsFor(100);
        c.input();
        auto* row = wxWindow::FindWindowByName(wxT("kvlMeasurements"), frame);
        ASSERT_NE(row, nullptr);
        // The slider moved a step at a time: the row never gets shorter
        // under it, so the controls below never jump back and forth.
        const int steps = 8;
        const int target = c.key == XK_End ? c.slider->GetMax() : c.slider->GetMin();
        int height = row->GetSize().y;
        for (int step = 1; step <= steps; ++step) {
            const int value = c.slider->GetValue();
            const int next = value + (target - value) / (steps + 1 - step);
            const bool up = next > value;
            SliderInput(c.slider).Keys(up ? XK_Right : XK_Left, std::abs(next - value));
            SettleInput(frame);
            EXPECT_GE(row->GetSize().y, height) << "step " << step;
            height = row->GetSize().y;
        }
        SliderInput(c.slider).Keys(c.key, 1);
        SettleInput(frame);
        RunEventsFor(300);
        EXPECT_EQ(c.slider->GetValue(), target);
        EXPECT_GE(row->GetSize().y, height);
        const wxString text = row->GetLabel();
        EXPECT_NE(text.Find(wxString::FromUTF8(c.shows)), wxNOT_FOUND) << text;
        // The row's lines, as GTK lays them out, end inside the panel's
        // visible width with the panel scrolled to its left edge.
        frame->m_mainPanel->Scroll(0, -1);
        RunEventsFor(100);
        const wxPoint at = frame->m_mainPanel->CalcUnscrolledPosition(row->GetPosition());
        int width = row->GetBestSize().x;
#ifdef __WXGTK__
        int minimum = 0;
        gtk_widget_get_preferred_width(row->GetHandle(), &minimum, &width);
#endif
        EXPECT_LE(at.x + width, frame->m_mainPanel->GetClientSize().x)
            << text << "\nat " << at.x << ", width " << width;
        EXPECT_GE(row->GetSize().y, row->GetBestSize().y) << "lines cut off below";
    }
}

TEST_F(DesktopTest, EveryTextStaysWhole)
{
    for (wxWindow* child : Children()) {
        if (child == frame->m_drawPanel)
            continue;
        SCOPED_TRACE(NameOf(child));
        const wxSize size = child->GetSize();
        if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
            // A text box wide enough for its text and as tall as GTK needs
            // to show a line of it whole.
            int width = 0, height = 0;
            text->GetTextExtent(text->GetValue().empty() ? wxString("0") : text->GetValue(), &width,
                                &height);
            EXPECT_GE(size.x, width);
#ifdef __WXGTK__
            int minimum = 0, natural = 0;
            gtk_widget_get_preferred_height(text->GetHandle(), &minimum, &natural);
            EXPECT_GE(size.y, minimum) << "natural " << natural << ", text " << height;
#endif
        } else {
            const wxSize best = child->GetBestSize();
            EXPECT_GE(size.x, best.x);
            EXPECT_GE(size.y, best.y);
        }
    }
}

TEST_F(DesktopTest, SmallestWindowKeepsTheWholePicture)
{
    SelectMode(frame, 1);
    const wxRect area = WorkArea();
    const wxRect before = frame->GetScreenRect();
    if (WindowManager()) {
        // The window's corner dragged as far up and left as it goes.
        PointerMove(before.GetRight() - 1, before.GetBottom() - 1);
        RunEventsFor(100);
        PointerButton(1, true);
        for (int step = 1; step <= 10; ++step) {
            PointerMove(before.GetRight() - step * before.width / 10,
                        before.GetBottom() - step * before.height / 10);
            RunEventsFor(30);
        }
        PointerButton(1, false);
        RunEventsFor(500);
        // It shrinks, unless the screen already held it at its smallest.
        EXPECT_LE(frame->GetSize().x, before.width);
        if (frame->LayoutMinSize().x < before.width) {
            EXPECT_LT(frame->GetSize().x, before.width) << "the corner drag did not resize";
        }
    } else {
        frame->SetSize(wxSize(1, 1));
        RunEventsFor(300);
    }
    const wxSize panel = frame->m_drawPanel->GetClientSize();
    SCOPED_TRACE("window " + Describe(frame->GetScreenRect()) + ", panel " +
                 std::to_string(panel.x) + "x" + std::to_string(panel.y));
    EXPECT_GE(panel.x, TestFrame::kMinDrawWidth);
    EXPECT_GE(panel.y, TestFrame::kMinDrawHeight);
    if (area.width >= frame->LayoutMinSize().x && area.height >= frame->LayoutMinSize().y) {
        // The screen holds the whole layout: nothing needs scrolling.
        EXPECT_TRUE(Visible().Contains(frame->m_drawPanel->GetScreenRect()));
        for (wxWindow* child : Children())
            EXPECT_TRUE(Visible().Contains(child->GetScreenRect())) << NameOf(child);
    }
    EXPECT_TRUE(area.Contains(frame->IsMaximized() ? Visible() : frame->GetScreenRect()));
}

TEST_F(DesktopTest, TracesStandOutFromTheDrawing)
{
    // Read back from the screen: the drawing's background and the pixels of
    // a trace, whatever the theme.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode ? "binary signal" : "sinusoids");
        SelectMode(frame, mode);
        RunEventsFor(300);
        ScrollTo(frame->m_drawPanel);
        const wxRect rect = frame->m_drawPanel->GetScreenRect().Intersect(Visible());
        const wxImage shown = GrabScreen(rect);
        ASSERT_TRUE(shown.IsOk());
        const Rgb background = MakeRgb(shown.GetRed(rect.width - 2, rect.height - 2),
                                       shown.GetGreen(rect.width - 2, rect.height - 2),
                                       shown.GetBlue(rect.width - 2, rect.height - 2));
        // The darkest and lightest pixels over the traces' area (the formula
        // picture, in the corner, left out).
        double best = 1.0;
        for (int y = 40; y < rect.height && y < 250; ++y)
            for (int x = 200; x < rect.width && x < 940; ++x) {
                const Rgb pixel =
                    MakeRgb(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
                best = std::max(best, ContrastRatio(pixel, background));
            }
        EXPECT_GE(best, kReadableContrast) << std::hex << "background " << background;
        if (mode == 1) {
            // The formula picture sits on the drawing as on a light
            // theme's panel, not as a light patch on a dark one.
            const Rgb corner =
                MakeRgb(shown.GetRed(2, 2), shown.GetGreen(2, 2), shown.GetBlue(2, 2));
            const Rgb formula = CanvasOf(FormulaPicture().ConvertToImage()).At(2, 2);
            EXPECT_EQ(corner, formula);
            // (Its grey against white is 1.5 : 1, against a dark panel 8 : 1 or more.)
            EXPECT_LE(ContrastRatio(corner, background), 1.6)
                << std::hex << corner << " on " << background;
        }
    }
    SelectMode(frame, 0);
}

TEST_F(DesktopTest, ValueDisplaysReadAtWcagContrast)
{
    // The displays are disabled text fields, which themes grey out. Read back
    // from the screen as a colour picker on the projected picture would: the
    // most frequent colour inside the field is its background, and the pixel
    // that stands out most from it is the text's own colour (the stems of
    // the digits are whole pixels).
    const std::pair<wxTextCtrl*, const char*> displays[] = {
        {frame->m_sinusoidCountValue, "sinusoid count"},
        {frame->m_fibreLengthValue, "fibre length"},
        {frame->m_wavelengthFromValue, "lower wavelength"},
        {frame->m_wavelengthToValue, "upper wavelength"},
        {frame->m_cauchyBValue, "glass"},
        {frame->m_pulseLengthValue, "pulse length"},
        {frame->m_graphScaleValue, "graph scale"},
    };
    for (const auto& [display, name] : displays) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(display->IsEnabled());
        ScrollTo(display);
        // Inside the frame of the field.
        const wxRect rect = display->GetScreenRect().Deflate(3).Intersect(Visible());
        const wxImage shown = GrabScreen(rect);
        ASSERT_TRUE(shown.IsOk());
        std::map<Rgb, int> counts;
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x)
                ++counts[MakeRgb(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y))];
        const Rgb background =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        Rgb text = background;
        for (const auto& [colour, count] : counts)
            if (ContrastRatio(colour, background) > ContrastRatio(text, background))
                text = colour;
        const double contrast = ContrastRatio(text, background);
        std::printf("[ contrast ] %s: %06x on %06x, %.2f : 1\n", name, unsigned(text),
                    unsigned(background), contrast);
        EXPECT_GE(contrast, kReadableContrast)
            << std::hex << "text " << text << " on " << background;
    }
}

#ifdef __WXGTK__
namespace {

bool AnyMenuShows()
{
    bool shows = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        GtkWidget* window = GTK_WIDGET(w->data);
        if (gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP &&
            gtk_widget_get_mapped(window)) {
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(window));
            shows |= child && GTK_IS_MENU(child);
        }
    }
    g_list_free(windows);
    return shows;
}

}  // namespace

TEST_F(DesktopTest, EscapeInAMenuOnlyClosesTheMenu)
{
    frame->Raise();
    frame->m_signalText->SetFocus();
    RunEventsFor(200);
    PressKeySymbol(XK_F11);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsFullScreen(); }, 3000));
    RunEventsFor(300);

    // F10 opens "Soubor", Right goes on to "Ukázky".
    PressKeySymbol(XK_F10);
    RunEventsFor(200);
    PressKeySymbol(XK_Right);
    ASSERT_TRUE(RunEventsUntil(AnyMenuShows, 2000)) << "no menu opened";
    PressKeySymbol(XK_Escape);
    RunEventsFor(500);
    EXPECT_TRUE(frame->IsFullScreen()) << "Escape in the menu left full screen";
    // A second Escape, where GTK keeps the menu bar active after the first.
    if (AnyMenuShows()) {
        ADD_FAILURE() << "the menu stayed open";
        PressKeySymbol(XK_Escape);
        RunEventsFor(300);
    }

    // F11 works at once, as before the menu was opened.
    PressKeySymbol(XK_F11);
    EXPECT_TRUE(RunEventsUntil([&] { return !frame->IsFullScreen(); }, 3000))
        << "F11 did not leave full screen after the menu";
    if (frame->IsFullScreen()) {
        frame->ShowFullScreen(false);
        RunEventsFor(300);
    }
}
#endif
