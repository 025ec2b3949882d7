// The instrument's features worked with real input through the X server:
// the measurements row (Ctrl+M), the glass model in the menu, remembered
// over a restart, the data export through the real file dialog (Ctrl+E),
// and the help page following a language switch.
#include <X11/keysym.h>
#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "SliderInput.h"
#include "X11Support.h"
#include "gui/Language.h"
#include "gui/MeasurementsRow.h"
#include "model/GlassModel.h"
#include "model/Measurements.h"
#include "plot/DataExport.h"
#include "tests/common/XlsxReader.h"

namespace {

// A window with a settings folder of its own, so that what a test keeps is
// seen by its own restart and by no other test.
class InstrumentTest : public FrameTest
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        savedConfig = old ? old : "";
        config = wxFileName::CreateTempFileName("kvl-instrument");
        wxRemoveFile(config);
        ASSERT_TRUE(wxFileName::Mkdir(config, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        setenv("XDG_CONFIG_HOME", config.utf8_str(), 1);
        FrameTest::SetUp();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        UseLanguage(UiLanguage::Czech);
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        wxFileName::Rmdir(config, wxPATH_RMDIR_RECURSIVE);
    }

    // Closes the window and opens it again, as a new start of the program.
    void Restart()
    {
        FrameTest::TearDown();
        FrameTest::SetUp();
    }

    // Gives the main window the keyboard focus, in the signal field.
    void Focus()
    {
        frame->Raise();
        frame->m_signalText->SetFocus();
        RunEventsFor(150);
    }

    wxString Row() const
    {
        auto* row = wxWindow::FindWindowByName(wxT("kvlMeasurements"), frame);
        return row && row->IsShown() ? row->GetLabel() : wxString();
    }

    // Picks an item of the model submenu with the keyboard: F10 opens the
    // first menu, Right twice goes to "Zobrazení", Down to its third item,
    // "Model", Right opens it on its first item.
    void PickModel(int item)
    {
        Focus();
        PressKeySymbol(XK_F10);
        RunEventsFor(200);
        for (int i = 0; i < 2; ++i) {
            PressKeySymbol(XK_Right);
            RunEventsFor(100);
        }
        for (int i = 0; i < 3; ++i) {
            PressKeySymbol(XK_Down);
            RunEventsFor(60);
        }
        PressKeySymbol(XK_Right);
        RunEventsFor(200);
        for (int i = 0; i < item; ++i) {
            PressKeySymbol(XK_Down);
            RunEventsFor(60);
        }
        PressKeySymbol(XK_Return);
        RunEventsFor(300);
    }

    std::string savedConfig;
    wxString config;
};

TEST_F(InstrumentTest, CtrlMShowsTheRowWhichFollowsASliderAndHidesIt)
{
    const wxSize start = frame->GetSize();
    const wxSize drawing = frame->m_drawPanel->GetSize();
    EXPECT_TRUE(Row().empty()) << "the row is off at start";

    Focus();
    ASSERT_TRUE(PressKeySymbol(XK_m, true));
    ASSERT_TRUE(RunEventsUntil([&] { return !Row().empty(); })) << "Ctrl+M showed no row";
    RunEventsFor(300);
    // The window grew by the row; the drawing kept its size.
    EXPECT_GT(frame->GetSize().y, start.y);
    EXPECT_EQ(frame->m_drawPanel->GetSize(), drawing);
    const wxString first = Row();
    EXPECT_NE(first.Find(wxString::FromUTF8("Sinusovky: zpoždění poslední sinusovky proti první")),
              wxNOT_FOUND)
        << first;
    EXPECT_NE(first.Find(wxString::FromUTF8("disperze skla D(400 nm) = ")), wxNOT_FOUND);

    // It follows the fibre slider moved with the keyboard.
    SliderInput(frame->m_fibreLengthSlider).Keys(XK_End, 1);
    SettleInput(frame);
    EXPECT_EQ(frame->m_fibreLengthSlider->GetValue(), frame->m_fibreLengthSlider->GetMax());
    EXPECT_NE(Row(), first);
    const ParameterSet params = CaptureParameters();
    EXPECT_EQ(Row(),
              wxString::FromUTF8(MeasurementLine(Measure(params, DemoKind::Sinusoids), params,
                                                 [](const char* t) { return std::string(t); })));

    Focus();
    ASSERT_TRUE(PressKeySymbol(XK_m, true));
    ASSERT_TRUE(RunEventsUntil([&] { return Row().empty(); })) << "Ctrl+M left the row";
    RunEventsFor(300);
    EXPECT_EQ(frame->GetSize(), start);
    EXPECT_EQ(frame->m_drawPanel->GetSize(), drawing);
}

TEST_F(InstrumentTest, RowWrapsAgainAsTheWindowNarrowsAndWidens)
{
    Focus();
    ASSERT_TRUE(PressKeySymbol(XK_m, true));
    ASSERT_TRUE(RunEventsUntil([&] { return !Row().empty(); })) << "Ctrl+M showed no row";
    RunEventsFor(300);
    // The long fibre's scene: the row's longest readouts, in lines at the
    // start width already.
    wxCommandEvent scene(wxEVT_MENU, kvlMyFrame::kIdSceneFirst + 1);
    frame->GetEventHandler()->ProcessEvent(scene);
    RunEventsFor(300);
    auto* row = wxWindow::FindWindowByName(wxT("kvlMeasurements"), frame);
    ASSERT_NE(row, nullptr);
    const ParameterSet params = CaptureParameters();
    const std::string line = MeasurementLine(Measure(params, frame->DemonstrationShown()), params,
                                             [](const char* t) { return std::string(t); });
    const auto measure = [row](const std::string& text) {
        return row->GetTextExtent(wxString::FromUTF8(text)).x;
    };
    // The widest piece the row never breaks: the row is never narrower.
    int widest = 0;
    for (const wxString& piece :
         wxSplit(wxString::FromUTF8(WrapMeasurementLine(line, 0, measure)), '\n', '\0'))
        widest = std::max(widest, row->GetTextExtent(piece).x);

    // Wider, then as narrow as the window gets (the layout's width on this
    // screen), then back.
    const wxSize start = frame->GetSize();
    const struct {
        int width;
        const char* name;
    } widths[] = {{start.x, "start"}, {1250, "wide"}, {420, "narrowest"}, {start.x, "start-again"}};
    wxString atStart;
    for (const auto& w : widths) {
        SCOPED_TRACE(w.name);
        frame->SetSize(wxSize(w.width, start.y));
        RunEventsFor(400);
        frame->m_mainPanel->Scroll(0, 0);
        RunEventsFor(100);
        // Wrapped at the width the window shows of the row, less its border.
        const int room = frame->m_mainPanel->GetClientSize().x - 2 * MeasurementsRow::kBorder;
        EXPECT_EQ(Row(), wxString::FromUTF8(WrapMeasurementLine(line, room, measure)))
            << "room " << room;
        EXPECT_GE(row->GetMinSize().x, widest);
        EXPECT_GE(row->GetSize().y, row->GetBestSize().y) << "lines cut off below";
        if (const char* keep = std::getenv("KVL_TEST_IMAGES"))
            GrabScreen(row->GetScreenRect())
                .SaveFile(wxString(keep) + "/measurements-" + w.name + ".png", wxBITMAP_TYPE_PNG);
        if (atStart.empty())
            atStart = Row();
    }
    EXPECT_NE(atStart.Find('\n'), wxNOT_FOUND) << "not wrapped at the start width";
    EXPECT_EQ(Row(), atStart);
}

TEST_F(InstrumentTest, ModelChoiceChangesPictureAndReadoutsAndComesBackAfterARestart)
{
    SelectMode(frame, 1);
    MoveSlider(frame->m_fibreLengthSlider, 500);
    MoveSlider(frame->m_wavelengthToSlider, 1560);
    MoveSlider(frame->m_wavelengthFromSlider, 1550);
    MoveSlider(frame->m_pulseLengthSlider, 200);  // 100 ps
    Focus();
    PressKeySymbol(XK_m, true);
    ASSERT_TRUE(RunEventsUntil([&] { return !Row().empty(); }));
    const wxString cauchyRow = Row();
    const std::vector<double> cauchy = TracesOf(CaptureParameters(), DemoKind::BinarySignal).output;

    PickModel(1);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->GlassModelInUse() == GlassModel::Sellmeier; }))
        << "the menu did not choose the realistic model";
    EXPECT_EQ(CaptureParameters().glassModel, 1);
    EXPECT_NE(TracesOf(CaptureParameters(), DemoKind::BinarySignal).output, cauchy);
    EXPECT_NE(Row(), cauchyRow);
    EXPECT_NE(Row().Find(wxT("D(1550 nm) = 21.9 ps/(nm")), wxNOT_FOUND) << Row();
    // The realistic model takes Sellmeier's coefficients, not Cauchy's B.
    EXPECT_EQ(frame->m_cauchyBValue->GetValue(), wxT("Sellmeier"));

    // Both choices are kept: the next start has the realistic model and the
    // row.
    Restart();
    EXPECT_EQ(frame->GlassModelInUse(), GlassModel::Sellmeier);
    EXPECT_EQ(CaptureParameters().glassModel, 1);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(kvlMyFrame::kIdModelSellmeier));
    EXPECT_FALSE(Row().empty());

    PickModel(0);
    ASSERT_TRUE(RunEventsUntil([&] { return frame->GlassModelInUse() == GlassModel::Cauchy; }));
    Restart();
    EXPECT_EQ(frame->GlassModelInUse(), GlassModel::Cauchy);
}

// Takes the file dialog the window opens and types a name into it.
class DialogTypist : public wxModalDialogHook
{
public:
    DialogTypist() { Register(); }
    ~DialogTypist() override { Unregister(); }
    wxDialog* shown = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        shown = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == shown)
            shown = nullptr;
    }
};

std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// Ctrl+E pressed through the X server and the name typed into the real
// file dialog (`beforeReturn` runs just before Return); true once `written`
// exists.
bool ExportThroughTheDialog(TestFrame* frame, const wxString& typed, const wxString& written,
                            std::function<void(wxDialog*)> beforeReturn = {})
{
    DialogTypist hook;
    FileDialogTypist typist([&] { return hook.shown; }, typed,
                            [&] {
                                if (beforeReturn)
                                    beforeReturn(hook.shown);
                            });
    frame->m_sinusoidCountSlider->SetFocus();
    RunEventsFor(100);
    if (!PressKeySymbol(XK_e, true))
        return false;
    const bool saved = RunEventsUntil([&] { return wxFileExists(written); }, 20000);
    typist.Stop();
    EXPECT_TRUE(typist.DialogSeen());
    RunEventsFor(200);
    return saved;
}

TEST_F(InstrumentTest, CtrlEWritesTheTracesOfTheDrawingBitForBit)
{
    // A name of lower-case letters and digits only: typed with the keys alone.
    const wxString folder = wxString::Format("/tmp/kvl-data-%d", static_cast<int>(getpid()));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(wxMkdir(folder, 0700));
    const wxString path = folder + "/traces.csv";
    SelectMode(frame, 1);
    MoveSlider(frame->m_fibreLengthSlider, 400);
    frame->UseGlassModel(GlassModel::Sellmeier);

    ASSERT_TRUE(ExportThroughTheDialog(frame, path, path));

    // The traces the drawing is made from.
    const TraceData data = TracesOf(CaptureParameters(), DemoKind::BinarySignal);
    std::ifstream in(path.fn_str());
    std::string line;
    // A byte order mark, then the comment lines.
    std::string mark(sizeof kUtf8ByteOrderMark - 1, '\0');
    in.read(&mark[0], static_cast<std::streamsize>(mark.size()));
    EXPECT_EQ(mark, kUtf8ByteOrderMark);
    int comments = 0;
    while (std::getline(in, line) && !line.empty() && line[0] == '#')
        ++comments;
    EXPECT_GE(comments, 8);
    std::size_t row = 0;
    auto read = [](const std::string& text) {
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    };
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = SplitCells(line);
        ASSERT_EQ(cells.size(), 3u);
        ASSERT_LT(row, data.output.size());
        if (row < data.input.size()) {
            EXPECT_EQ(read(cells[1]), data.input[row]) << row;
        }
        EXPECT_EQ(read(cells[2]), data.output[row]) << row;
        ++row;
    }
    EXPECT_EQ(row, data.output.size());
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Ctrl+E with a picture's name typed: the export goes into a file of the
// chosen type's extension beside it, the picture stays as it was, and no
// question about replacing the picture comes up. The workbook, the type
// offered first, holds the traces as numbers; the CSV, chosen in the
// dialog, starts with its byte order mark.
TEST_F(InstrumentTest, CtrlEIntoAPicturesNameWritesBesideIt)
{
    const wxString folder = wxString::Format("/tmp/kvl-graf-%d", static_cast<int>(getpid()));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    ASSERT_TRUE(wxMkdir(folder, 0700));
    const wxString picture = folder + "/graf.png";
    const std::string pictureBytes = "\x89PNG\r\n\x1a\n a picture";
    std::ofstream(picture.fn_str(), std::ios::binary) << pictureBytes;
    SelectMode(frame, 1);

    const struct {
        int filter;  // -1: as the dialog opens
        const char* written;
    } cases[] = {{-1, "/graf.png.xlsx"}, {1, "/graf.png.csv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const wxString path = folder + c.written;
        ASSERT_TRUE(ExportThroughTheDialog(frame, picture, path, [&](wxDialog* shown) {
            if (auto* dialog = dynamic_cast<wxFileDialog*>(shown); dialog && c.filter >= 0)
                dialog->SetFilterIndex(c.filter);
        }));
        std::ifstream in(picture.fn_str(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), pictureBytes);
    }

    const TraceData data = TracesOf(CaptureParameters(), DemoKind::BinarySignal);
    // The table on the workbook's second sheet: the time, the traces and
    // the time in the chart's unit.
    const std::map<std::string, xlsx::Cell> cells =
        xlsx::Cells(std::string((folder + "/graf.png.xlsx").fn_str()), "xl/worksheets/sheet2.xml");
    std::size_t numbers = 0;
    for (const auto& cell : cells)
        numbers += cell.second.number;
    EXPECT_EQ(numbers, data.input.size() + 3 * data.output.size());
    std::ifstream csv((folder + "/graf.png.csv").fn_str(), std::ios::binary);
    std::string first;
    std::getline(csv, first);
    EXPECT_EQ(first.rfind(std::string(kUtf8ByteOrderMark) + "# ", 0), 0u) << first;
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// With "O modelu" open, a switch of the language rewrites it at once, and
// F1 brings that page forward.
TEST_F(InstrumentTest, OpenHelpPagesFollowTheLanguage)
{
    Focus();
    ASSERT_TRUE(PressKeySymbol(XK_F1));
    ASSERT_TRUE(RunEventsUntil([] { return wxWindow::FindWindowByName(wxT("kvlModelHelp")); }));
    wxCommandEvent shortcuts(wxEVT_MENU, kvlMyFrame::kIdHelpShortcuts);
    frame->GetEventHandler()->ProcessEvent(shortcuts);
    RunEventsFor(300);
    auto page = [] {
        auto* text = wxDynamicCast(wxWindow::FindWindowByName(wxT("kvlModelHelpText")), wxTextCtrl);
        return text ? text->GetValue() : wxString();
    };
    EXPECT_NE(page().Find(wxString::FromUTF8("Dva modely skla")), wxNOT_FOUND);

    // Jazyk -> English with the keyboard: F10, Right three times, the second
    // item.
    Focus();
    PressKeySymbol(XK_F10);
    RunEventsFor(200);
    for (int i = 0; i < 3; ++i) {
        PressKeySymbol(XK_Right);
        RunEventsFor(100);
    }
    for (int i = 0; i < 2; ++i) {
        PressKeySymbol(XK_Down);
        RunEventsFor(60);
    }
    PressKeySymbol(XK_Return);
    ASSERT_TRUE(RunEventsUntil([] { return CurrentLanguage() == UiLanguage::English; }));
    RunEventsFor(300);
    EXPECT_NE(page().Find(wxT("Two models of the glass")), wxNOT_FOUND) << page();
    EXPECT_EQ(page().Find(wxString::FromUTF8("Dva modely skla")), wxNOT_FOUND);
    auto* help = static_cast<wxTopLevelWindow*>(wxWindow::FindWindowByName(wxT("kvlModelHelp")));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetTitle(), wxT("About the Model"));
    auto* keys =
        static_cast<wxTopLevelWindow*>(wxWindow::FindWindowByName(wxT("kvlShortcutsHelp")));
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->GetTitle(), wxT("Keyboard Shortcuts"));

    // The text can still be selected and copied.
    auto* text = wxDynamicCast(wxWindow::FindWindowByName(wxT("kvlModelHelpText")), wxTextCtrl);
    ASSERT_NE(text, nullptr);
    text->SelectAll();
    EXPECT_NE(text->GetStringSelection().Find(wxString::FromUTF8("n(λ) = A + B/λ²")), wxNOT_FOUND);
}

}  // namespace
