// Saving and copying the drawing panel's picture: the files as other
// programs read them, the failures a user can run into, and the menu's keys
// pressed on the real keyboard.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/msgdlg.h>
#include <wx/modalhook.h>
#include <wx/mstream.h>
#include <wx/timer.h>

#include <X11/keysym.h>
#include <dirent.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GuiTestSupport.h"
#include "X11Support.h"
#include "gui/FileWriting.h"
#include "gui/Texts.h"
#include "model/Caption.h"
#include "model/GlassModel.h"
#include "model/Measurements.h"
#include "plot/ReferenceTrace.h"
#include "tests/common/XlsxReader.h"
#include "gui/PlotPrimitives.h"
#include "plot/PlotScene.h"
#include "tests/common/DemoOf.h"

namespace {

void WriteAll(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
}

wxImage LoadPng(const wxString& path)
{
    wxImage image;
    const std::string bytes = ReadAll(path);
    if (!bytes.empty()) {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        image.LoadFile(stream, wxBITMAP_TYPE_PNG);
    }
    return image;
}

// The names in a folder, sorted.
std::vector<wxString> Listing(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() &&
                     dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Runs a shell command while the event loop keeps going (the program may
// have to answer it, as the owner of the clipboard); returns its exit
// status, -1 when it did not end within ten seconds.
int RunServing(const std::string& command)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    for (int waited = 0; waited < 10000; waited += 10) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Takes the message boxes the window opens: keeps their texts and answers
// them, so that a test goes on. Other dialogs are shown.
class MessageBoxCatcher : public wxModalDialogHook
{
public:
    MessageBoxCatcher() { Register(); }
    ~MessageBoxCatcher() override { Unregister(); }

    std::vector<wxString> messages;
    wxDialog* shown = nullptr;  // the other dialog being shown

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return wxID_OK;
        }
        shown = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == shown)
            shown = nullptr;
    }
};

class ExportTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // A name of lower-case letters and digits only: the dialog test types
        // it with the keys alone.
        static int folders = 0;
        folder = wxString::Format("/tmp/kvl-export-%d-%d", static_cast<int>(getpid()), ++folders);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxMkdir(folder, 0700));
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        FrameTest::TearDown();
    }

    wxString Path(const wxString& name) const { return folder + "/" + name; }

    // Lets the window repaint after a change and returns the panel as the
    // screen shows it.
    wxImage ShownPanel()
    {
        RunEventsFor(200);
        return GrabScreen(frame->m_drawPanel->GetScreenRect());
    }

    bool Binary() const { return frame->m_modeRadio->GetSelection() == 1; }

    wxString folder;
};

bool SamePixels(const wxImage& a, const wxImage& b, int height)
{
    if (!a.IsOk() || !b.IsOk() || a.GetWidth() != b.GetWidth() || a.GetHeight() < height ||
        b.GetHeight() < height)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(a.GetWidth()) * height * 3;
    return std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

// Pixels of the band's rows that are much darker than the background.
int InkIn(const wxImage& image, int top, int bottom)
{
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ink += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300;
    return ink;
}

// A few settings of both demonstrations, as the controls give them.
struct Setting {
    const char* name;
    int mode, fibre, from, to, material, pulse, scale, count;
};
const Setting kSettings[] = {
    {"start", 0, 0, 400, 700, 0, 300, 4, 20},
    {"sinusoids, long fibre", 0, 800, 450, 1100, 5, 300, 4, 7},
    {"binary, start", 1, 0, 400, 700, 0, 300, 4, 20},
    {"binary, smeared", 1, 700, 500, 1500, 4, 200, 9, 20},
    {"binary, scale 16", 1, 300, 400, 900, 2, 600, 16, 20},
};

void Apply(TestFrame* frame, const Setting& s)
{
    SelectMode(frame, s.mode);
    SelectMaterial(frame, s.material);
    MoveSlider(frame->m_wavelengthToSlider, s.to);
    MoveSlider(frame->m_wavelengthFromSlider, s.from);
    MoveSlider(frame->m_fibreLengthSlider, s.fibre);
    MoveSlider(frame->m_pulseLengthSlider, s.pulse);
    MoveSlider(frame->m_graphScaleSlider, s.scale);
    MoveSlider(frame->m_sinusoidCountSlider, s.count);
}

}  // namespace

TEST_F(ExportTest, PngIsThePanelPixelForPixelWithTheCaptionBelow)
{
    MessageBoxCatcher boxes;
    const int lineHeight = frame->m_drawPanel->GetCharHeight();
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        Apply(frame, s);
        const wxImage shown = ShownPanel();
        const wxString path = Path(wxString::Format("%s.png", s.name));
        ASSERT_TRUE(frame->SavePicture(path));
        const wxImage saved = LoadPng(path);  // through libpng
        ASSERT_TRUE(saved.IsOk());
        if (const char* images = std::getenv("KVL_TEST_IMAGES"))
            wxCopyFile(path, wxString::Format("%s/export-%s.png", images, s.name));
        EXPECT_EQ(saved.GetWidth(), shown.GetWidth());
        EXPECT_TRUE(SamePixels(saved, shown, shown.GetHeight()));
        EXPECT_TRUE(SamePixels(saved, frame->PanelPicture(), shown.GetHeight()));
        // The band: one to six lines of text with margins (the settings,
        // the model, the measurements over up to three lines, the
        // reference); its top and bottom rows are the background, its text
        // ink.
        const int band = saved.GetHeight() - shown.GetHeight();
        EXPECT_GE(band, lineHeight);
        EXPECT_LE(band, 6 * lineHeight + 24);
        EXPECT_GT(InkIn(saved, shown.GetHeight(), saved.GetHeight()), 200);
        EXPECT_EQ(InkIn(saved, shown.GetHeight(), shown.GetHeight() + 3), 0);
        EXPECT_EQ(InkIn(saved, saved.GetHeight() - 3, saved.GetHeight()), 0);
    }
    EXPECT_TRUE(boxes.messages.empty());
    // Only the pictures: no temporary file left behind.
    EXPECT_EQ(Listing(folder).size(), WXSIZEOF(kSettings));
}

TEST_F(ExportTest, SvgHoldsALinePerSegmentAndParses)
{
    MessageBoxCatcher boxes;
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.name);
        Apply(frame, s);
        RunEventsFor(50);
        const wxSize size = frame->m_drawPanel->GetClientSize();
        const wxString path = Path(wxString::Format("%s.SVG", s.name));
        ASSERT_TRUE(frame->SavePicture(path));
        if (const char* images = std::getenv("KVL_TEST_IMAGES"))
            wxCopyFile(path, wxString::Format("%s/export-%s.svg", images, s.name));
        const PlotScene scene = frame->m_drawPanel->SceneOf(DemoOf(Binary()), size.x, size.y);
        std::size_t segments = 0;
        for (const PlotStroke& stroke : scene.strokes)
            segments += stroke.segments.size();
        ASSERT_GT(segments, 100u);
        const wxString complaint = Path("complaint.txt");
        const std::string command =
            wxString::Format("python3 '%s' '%s' %d %d %zu %d 2>'%s'", KVL_SVG_CHECK, path, size.x,
                             size.y, segments, scene.formula ? 1 : 0, complaint)
                .utf8_str()
                .data();
        EXPECT_EQ(RunServing(command), 0) << ReadAll(complaint);
        wxRemoveFile(complaint);
        // The caption's words are the window's language's, whole in UTF-8.
        const std::string svg = ReadAll(path);
        EXPECT_NE(svg.find(Binary() ? "Binární signál" : "Sinusovky"), std::string::npos);
    }
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(Listing(folder).size(), WXSIZEOF(kSettings));
}

namespace {

// The texts of an SVG document's <text> elements, XML escapes undone.
std::vector<std::string> SvgTexts(const std::string& svg)
{
    std::vector<std::string> texts;
    for (std::size_t at = 0; (at = svg.find("<text", at)) != std::string::npos;) {
        const std::size_t start = svg.find('>', at) + 1;
        const std::size_t end = svg.find("</text>", start);
        std::string text = svg.substr(start, end - start);
        for (const auto& [escaped, plain] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                             {"&gt;", ">"},
                                             {"&quot;", "\""},
                                             {"&apos;", "'"},
                                             {"&amp;", "&"}})
            for (std::size_t e; (e = text.find(escaped)) != std::string::npos;)
                text.replace(e, escaped.size(), plain);
        texts.push_back(text);
        at = end;
    }
    return texts;
}

// The readouts the measurements row shows: its lines, split at the
// separators.
std::vector<std::string> RowItems(const wxString& label)
{
    std::vector<std::string> items;
    const std::string text = label.utf8_string();
    const std::string separator = kMeasurementSeparator;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = std::min(text.find('\n', from), text.find(separator, from));
        to = std::min(to, text.size());
        std::string item = text.substr(from, to - from);
        // A break at a separator leaves its spaces at a line's end or start.
        while (!item.empty() && (item.front() == ' ' || item.rfind("·", 0) == 0))
            item.erase(0, item.front() == ' ' ? 1 : std::string("·").size());
        while (!item.empty() && item.back() == ' ')
            item.pop_back();
        if (!item.empty())
            items.push_back(item);
        from = to + (to < text.size() && text[to] == '\n' ? 1 : separator.size());
    }
    return items;
}

bool HoldsLine(const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::any_of(lines.begin(), lines.end(), [&wanted](const std::string& line) {
        return line.find(wanted) != std::string::npos;
    });
}

}  // namespace

// The saved picture's caption names the model and holds the measurements
// (the row's own readouts, whether the row is shown or not), its lines
// within the picture's width, the reference's legend included; the CSV and
// the workbook hold the same.
TEST_F(ExportTest, CaptionAndExportsHoldTheModelAndTheRowsMeasurements)
{
    MessageBoxCatcher boxes;
    const struct {
        const Setting& setting;
        GlassModel model;
        bool rowShown;
        bool reference;
    } cases[] = {
        {kSettings[3], GlassModel::Cauchy, true, false},
        {kSettings[3], GlassModel::Sellmeier, false, true},
        {kSettings[4], GlassModel::Sellmeier, true, true},
        {kSettings[1], GlassModel::Sellmeier, true, true},
        {kSettings[0], GlassModel::Cauchy, false, false},
    };
    std::vector<std::string> models;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.setting.name << ", model " << static_cast<int>(c.model) << ", row "
                     << c.rowShown << ", reference " << c.reference);
        Apply(frame, c.setting);
        frame->UseGlassModel(c.model);
        frame->ShowMeasurements(true);
        frame->KeepReference(c.reference);
        if (c.reference)
            MoveSlider(frame->m_fibreLengthSlider, c.setting.fibre / 2 + 1);
        RunEventsFor(100);
        auto* shown = wxWindow::FindWindowByName(wxT("kvlMeasurements"), frame);
        ASSERT_TRUE(shown && shown->IsShown());
        const std::vector<std::string> row = RowItems(shown->GetLabel());
        ASSERT_GE(row.size(), 2u);
        frame->ShowMeasurements(c.rowShown);
        RunEventsFor(100);

        const wxString svgPath = Path("caption.svg"), pngPath = Path("caption.png");
        ASSERT_TRUE(frame->SavePicture(svgPath));
        ASSERT_TRUE(frame->SavePicture(pngPath));
        ASSERT_TRUE(frame->ExportData(Path("data.csv")));
        ASSERT_TRUE(frame->ExportData(Path("data.xlsx")));
        const std::vector<std::string> texts = SvgTexts(ReadAll(svgPath));
        if (const char* images = std::getenv("KVL_TEST_IMAGES"))
            for (const wxString& file : {pngPath, Path("data.xlsx")})
                wxCopyFile(file,
                           wxString::Format("%s/caption-%s-%d-%d-%d.%s", images, c.setting.name,
                                            static_cast<int>(c.model), c.rowShown, c.reference,
                                            wxFileName(file).GetExt()));

        // The caption: the model, every readout of the row, the legend.
        const std::string model = ModelItem(CaptureParameters(), TrUtf8);
        models.push_back(model);
        EXPECT_TRUE(HoldsLine(texts, model)) << model;
        for (const std::string& item : row)
            EXPECT_TRUE(HoldsLine(texts, item)) << item;
        std::string joined;
        for (const std::string& text : texts)
            joined += (joined.empty() ? "" : " ") + text;
        const ReferenceTrace* reference = frame->m_drawPanel->Reference();
        ASSERT_EQ(reference != nullptr, c.reference);
        if (reference) {
            EXPECT_NE(joined.find(ReferenceLegend(*reference, TrUtf8)), std::string::npos)
                << joined;
        }
        // Every line within the picture, in the panel's font.
        const int width = frame->m_drawPanel->GetClientSize().x;
        wxBitmap scratch(1, 1);
        wxMemoryDC dc(scratch);
        dc.SetFont(frame->m_drawPanel->GetFont());
        for (const std::string& text : texts)
            EXPECT_LE(dc.GetTextExtent(wxString::FromUTF8(text)).x, width - 12) << text;
        // The PNG's band is the SVG's.
        const wxImage png = LoadPng(pngPath);
        const std::string svg = ReadAll(svgPath);
        EXPECT_NE(svg.find("height=\"" + std::to_string(png.GetHeight()) + "\""),
                  std::string::npos);
        EXPECT_GE(png.GetHeight() - frame->m_drawPanel->GetClientSize().y,
                  static_cast<int>(texts.size()) * frame->m_drawPanel->GetCharHeight());

        // The CSV's comment lines and the workbook's first sheet.
        const std::string csv = ReadAll(Path("data.csv"));
        EXPECT_NE(csv.find("\n# " + model + "\n"), std::string::npos);
        std::vector<std::string> cells;
        for (const auto& cell : xlsx::Cells(std::string(Path("data.xlsx").fn_str())))
            cells.push_back(cell.second.text);
        EXPECT_TRUE(HoldsLine(cells, model));
        for (const std::string& item : row) {
            EXPECT_NE(csv.find("\n# " + item + "\n"), std::string::npos) << item;
            EXPECT_TRUE(std::find(cells.begin(), cells.end(), item) != cells.end()) << item;
        }
    }
    // The simplified and the realistic model's pictures tell which they are.
    EXPECT_NE(models[0], models[1]);
    frame->KeepReference(false);
    frame->ShowMeasurements(false);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ExportTest, FailuresAreToldAndLeaveNoFileBehind)
{
    // The folder holds an earlier picture, a plain file and a folder.
    const std::string earlier = "an earlier picture";
    WriteAll(Path("earlier.png"), earlier);
    WriteAll(Path("plain"), "x");
    ASSERT_TRUE(wxMkdir(Path("taken.png")));
    const std::vector<wxString> before = Listing(folder);

    struct rlimit unlimited {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    const struct {
        const char* name;
        wxString path;
        bool fullDisk;  // files may grow only to 4 KiB, as on a full disk
        const char* reason;
    } cases[] = {
        {"missing folder", Path("nowhere/picture.png"), false, "Složka neexistuje"},
        {"a file as the folder", Path("plain/picture.svg"), false, "Složka neexistuje"},
        {"a folder of that name", Path("taken.png"), false, "nelze nahradit"},
        {"full disk, new file", Path("new.png"), true, "disk je možná plný"},
        {"full disk, earlier file", Path("earlier.png"), true, "disk je možná plný"},
        {"full disk, SVG", Path("new.svg"), true, "disk je možná plný"},
    };
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the program
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxCatcher boxes;
        if (c.fullDisk) {
            struct rlimit small = unlimited;
            small.rlim_cur = 4096;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        const bool saved = frame->SavePicture(c.path);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_FALSE(saved);
        ASSERT_EQ(boxes.messages.size(), 1u);
        const wxString& message = boxes.messages.front();
        EXPECT_TRUE(message.StartsWith(wxString::FromUTF8("Obrázek se nepodařilo uložit")))
            << message;
        EXPECT_TRUE(message.Contains(c.path)) << message;
        EXPECT_TRUE(message.Contains(wxString::FromUTF8(c.reason))) << message;
        EXPECT_EQ(Listing(folder), before);
        EXPECT_EQ(ReadAll(Path("earlier.png")), earlier);
    }
    std::signal(SIGXFSZ, SIG_DFL);

    // And it still saves, over the earlier file.
    MessageBoxCatcher boxes;
    EXPECT_TRUE(frame->SavePicture(Path("earlier.png")));
    EXPECT_TRUE(LoadPng(Path("earlier.png")).IsOk());
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(Listing(folder), before);
}

TEST_F(ExportTest, WriterReportsWhereItFailed)
{
    const std::string bytes(100000, 'k');
    EXPECT_EQ(ReplaceFileWith(Path("a/b"), bytes.data(), bytes.size()).failure,
              WriteFailure::Create);
    ASSERT_TRUE(wxMkdir(Path("dir")));
    const WriteResult overDir = ReplaceFileWith(Path("dir"), bytes.data(), bytes.size());
    EXPECT_EQ(overDir.failure, WriteFailure::Replace);
    EXPECT_NE(overDir.systemError, 0);
    const WriteResult written = ReplaceFileWith(Path("file"), bytes.data(), bytes.size());
    EXPECT_EQ(written.failure, WriteFailure::None);
    EXPECT_EQ(ReadAll(Path("file")), bytes);
    EXPECT_EQ(Listing(folder), (std::vector<wxString>{"dir", "file"}));
}

// Ctrl+Shift+C on the real keyboard copies the panel's picture, wherever the
// keyboard focus is; another program reads it from the clipboard.
TEST_F(ExportTest, CtrlShiftCCopiesThePictureFromAnyControl)
{
    MessageBoxCatcher boxes;
    SelectMode(frame, 1);
    RunEventsFor(200);
    wxWindow* const focused[] = {frame->m_signalText, frame->m_fibreLengthSlider,
                                 frame->m_drawPanel, frame->m_materialChoice};
    for (wxWindow* window : focused) {
        SCOPED_TRACE(window->GetClassInfo()->GetClassName());
        // Something else on the clipboard first.
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject("nic"));
            wxTheClipboard->Close();
        }
        const wxString copy = Path("clipboard.png");
        const std::string read =
            wxString::Format("xclip -selection clipboard -t image/png -o > '%s'", copy)
                .utf8_str()
                .data();
        EXPECT_NE(RunServing(read), 0);

        window->SetFocus();
        RunEventsFor(100);
        const wxString text = frame->m_signalText->GetValue();
        // The program registers the toolkit's PNG handler for the clipboard
        // itself: the copy must not need the test runner's.
        ASSERT_TRUE(wxImage::RemoveHandler("PNG file"));
        const bool pressed = PressKeySymbol(XK_c, true, true);
        RunEventsFor(300);
        const int status = RunServing(read);
        wxImage::AddHandler(new wxPNGHandler);
        ASSERT_TRUE(pressed);
        ASSERT_EQ(status, 0);
        const wxImage pasted = LoadPng(copy);
        ASSERT_TRUE(pasted.IsOk());
        const wxImage shown = GrabScreen(frame->m_drawPanel->GetScreenRect());
        EXPECT_EQ(pasted.GetSize(), frame->m_drawPanel->GetClientSize());
        EXPECT_TRUE(SamePixels(pasted, shown, shown.GetHeight()));
        // The key did nothing else to the control.
        EXPECT_EQ(frame->m_signalText->GetValue(), text);
        wxRemoveFile(copy);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// Ctrl+S on the real keyboard opens the save dialog; a path typed into it
// and Return save the picture there.
TEST_F(ExportTest, CtrlSOpensTheDialogAndSavesWhereTyped)
{
    MessageBoxCatcher boxes;
    const wxString path = Path("z-dialogu.png");
    frame->m_sinusoidCountSlider->SetFocus();
    RunEventsFor(100);

    // The dialog runs its own event loop: the typing is done from a timer
    // inside it.
    FileDialogTypist typist([&] { return boxes.shown; }, path,
                            [] {
                                if (const char* images = std::getenv("KVL_TEST_IMAGES"))
                                    GrabScreen(wxRect(0, 0, 1280, 1024))
                                        .SaveFile(wxString(images) + "/save-dialog.png");
                            });
    ASSERT_TRUE(PressKeySymbol(XK_s, true));
    const bool saved = RunEventsUntil([&] { return wxFileExists(path); }, 20000);
    typist.Stop();
    EXPECT_TRUE(typist.DialogSeen());
    ASSERT_TRUE(saved);
    RunEventsFor(200);
    const wxImage image = LoadPng(path);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), frame->m_drawPanel->GetClientSize().x);
    EXPECT_GT(image.GetHeight(), frame->m_drawPanel->GetClientSize().y);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(wxTopLevelWindows.size() == 1);
}

// In English the caption and the messages come from the catalogue.
TEST_F(ExportTest, CaptionAndMessagesInTheWindowsLanguage)
{
    MessageBoxCatcher boxes;
    frame->ShowInLanguage(UiLanguage::English);
    SelectMode(frame, 1);
    const bool saved = frame->SavePicture(Path("english.svg"));
    const bool failed = !frame->SavePicture(Path("nowhere/english.png"));
    frame->ShowInLanguage(UiLanguage::Czech);
    EXPECT_TRUE(saved);
    const std::string svg = ReadAll(Path("english.svg"));
    for (const char* words :
         {">Binary signal ", "Wavelength: ", "Glass: ", "seconds", "Graph scale"})
        EXPECT_NE(svg.find(words), std::string::npos) << words;
    for (const char* words : {"Vlnová", "sekund"})
        EXPECT_EQ(svg.find(words), std::string::npos) << words;
    EXPECT_TRUE(failed);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].StartsWith("The picture could not be saved"))
        << boxes.messages[0];
    EXPECT_TRUE(boxes.messages[0].Contains("The folder does not exist")) << boxes.messages[0];
}

// ---------------------------------------------------------------------------
// Saving under hostile conditions, as an unprivileged user meets them (the
// ctest entry kvl_gui_tests_unprivileged runs these as the user nobody;
// the cases that only such a user meets are skipped, with a word, as root).

namespace {

// A path as the file system stores it, byte for byte.
std::string Bytes(const wxString& path)
{
    return std::string(FileSystemName(path).value());
}

bool IsPng(const std::string& bytes)
{
    return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// Sets the umask for a scope.
struct Umask {
    explicit Umask(mode_t mask) : old(umask(mask)) {}
    ~Umask() { umask(old); }
    mode_t old;
};

}  // namespace

// A folder named in cp1250 (not UTF-8): Ctrl+S (the picture) or Ctrl+E (the
// data), the dialog opens there, the name typed on the real keyboard,
// Return. The file lands in that folder and nowhere else.
TEST_F(ExportTest, DialogSavesIntoAFolderNamedInAnotherEncoding)
{
    const struct {
        const char* name;
        unsigned long key;  // with Ctrl
        wxString TestFrame::*lastFolder;
        const char* typed;
        std::string start;  // how the file written starts
    } cases[] = {
        {"the picture", XK_s, &TestFrame::m_pictureFolder, "new.png", "\x89PNG\r\n\x1a\n"},
        {"the data", XK_e, &TestFrame::m_dataFolder, "new.csv", "\xef\xbb\xbf#"},
    };
    const std::string cwd = Bytes(folder) + "/cwd";
    ASSERT_EQ(mkdir(cwd.c_str(), 0700), 0);
    const wxString oldCwd = wxGetCwd();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxCatcher boxes;
        const std::string bad = Bytes(folder) +
                                "/bad\xff"
                                "dir-" +
                                c.typed;
        ASSERT_EQ(mkdir(bad.c_str(), 0700), 0);
        ASSERT_EQ(chdir(cwd.c_str()), 0);
        frame->*c.lastFolder = FromFileSystemName(bad);
        frame->m_sinusoidCountSlider->SetFocus();
        RunEventsFor(100);

        FileDialogTypist typist([&] { return boxes.shown; }, wxString(c.typed));
        ASSERT_TRUE(PressKeySymbol(c.key, true));
        const std::string saved = bad + "/" + c.typed;
        RunEventsUntil([&] { return ModeOf(saved) != 0 || !boxes.messages.empty(); }, 20000);
        typist.Stop();
        RunEventsFor(200);
        const int back = chdir(oldCwd.fn_str());
        EXPECT_EQ(back, 0);
        EXPECT_TRUE(boxes.messages.empty()) << (boxes.messages.empty() ? "" : boxes.messages[0]);
        EXPECT_EQ(ReadAll(FromFileSystemName(saved)).compare(0, c.start.size(), c.start), 0);
        EXPECT_EQ(RawListing(bad), std::vector<std::string>{c.typed});
        EXPECT_TRUE(RawListing(cwd).empty()) << RawListing(cwd).front();
    }
    MessageBoxCatcher boxes;
    // A path without its folder is refused, not written where the program runs.
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    EXPECT_FALSE(frame->SavePicture(".png"));
    EXPECT_EQ(chdir(oldCwd.fn_str()), 0);
    EXPECT_TRUE(RawListing(cwd).empty());
    ASSERT_EQ(boxes.messages.size(), 1u);
}

TEST_F(ExportTest, ReplacingKeepsTheModeFollowsLinksAndSparesProtectedFiles)
{
    const bool root = geteuid() == 0;
    const std::string dir = Bytes(folder);
    const struct {
        const char* name;
        mode_t before;  // 0: no file; S_IFLNK: a link to target.png (0600)
        mode_t umask;
        const char* linkTo;  // for a link
        bool saves;
        mode_t after;        // the mode of the file written (through a link: its target's)
        const char* reason;  // when it does not save
        bool onlyUnprivileged;
    } cases[] = {
        {"private 0600 file", 0600, 022, nullptr, true, 0600, nullptr, false},
        {"group 0640 file", 0640, 022, nullptr, true, 0640, nullptr, false},
        {"new file, umask 022", 0, 022, nullptr, true, 0644, nullptr, false},
        {"new file, umask 077", 0, 077, nullptr, true, 0600, nullptr, false},
        {"link to a private file", S_IFLNK, 022, "target.png", true, 0600, nullptr, false},
        {"link to nothing", S_IFLNK, 022, "missing.png", false, 0, "není obyčejný soubor", false},
        {"link to a device", S_IFLNK, 022, "/dev/null", false, 0, "není obyčejný soubor", false},
        {"read-only 0444 file", 0444, 022, nullptr, false, 0444, "chráněn proti zápisu", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onlyUnprivileged && root) {
            std::printf("[ SKIPPED  ] %s: root may write any file; kvl_gui_tests_unprivileged "
                        "runs it as nobody\n",
                        c.name);
            continue;
        }
        const std::string path = dir + "/picture.png", target = dir + "/target.png";
        unlink(path.c_str());
        unlink(target.c_str());
        const std::string earlier = "an earlier picture";
        if (c.before == S_IFLNK) {
            ASSERT_EQ(symlink(c.linkTo, path.c_str()), 0);
            WriteAll(FromFileSystemName(target), earlier);
            chmod(target.c_str(), 0600);
        } else if (c.before != 0) {
            WriteAll(FromFileSystemName(path), earlier);
            ASSERT_EQ(chmod(path.c_str(), c.before), 0);
        }
        const std::vector<std::string> before = RawListing(dir);
        MessageBoxCatcher boxes;
        bool saved;
        {
            const Umask mask(c.umask);
            saved = frame->SavePicture(FromFileSystemName(path));
        }
        EXPECT_EQ(saved, c.saves);
        const std::string written =
            c.before == S_IFLNK && c.linkTo[0] != '/' ? dir + "/" + c.linkTo : path;
        if (c.saves) {
            EXPECT_TRUE(boxes.messages.empty());
            EXPECT_TRUE(IsPng(ReadAll(FromFileSystemName(written))));
            EXPECT_EQ(ModeOf(written) & 07777, c.after);
            if (c.before == S_IFLNK) {
                EXPECT_TRUE(S_ISLNK(ModeOf(path))) << "the link was replaced";
            }
        } else if (boxes.messages.size() != 1u) {
            ADD_FAILURE() << boxes.messages.size() << " messages instead of one";
        } else {
            EXPECT_TRUE(boxes.messages[0].Contains(wxString::FromUTF8(c.reason)))
                << boxes.messages[0];
            if (c.before != S_IFLNK) {
                EXPECT_EQ(ReadAll(FromFileSystemName(path)), earlier);
                EXPECT_EQ(ModeOf(path) & 07777, c.after);
            }
        }
        EXPECT_EQ(RawListing(dir),
                  c.saves && c.before == 0 ? std::vector<std::string>{"picture.png"} : before);
        unlink(path.c_str());
        unlink(target.c_str());
    }
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
}

// Names as long as the file system takes; temporary names nobody can block
// by guessing; each failure told as what it is; leftovers of a killed save
// tidied.
TEST_F(ExportTest, LongNamesSharedFoldersAndLeftovers)
{
    MessageBoxCatcher boxes;
    const std::string dir = Bytes(folder);
    // 120 Czech letters of two bytes and ".png": 244 bytes.
    std::string longName;
    for (int i = 0; i < 120; ++i)
        longName += "ž";
    longName += ".png";
    EXPECT_TRUE(frame->SavePicture(FromFileSystemName(dir + "/" + longName)));
    EXPECT_EQ(RawListing(dir), std::vector<std::string>{longName});
    unlink((dir + "/" + longName).c_str());

    // A shared folder (sticky, writable by all) where the names a save
    // would once have used are taken already.
    const std::string shared = dir + "/shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    for (int i = 0; i < 100; ++i)
        WriteAll(FromFileSystemName(shared + "/.x.png." + std::to_string(getpid()) + "-" +
                                    std::to_string(i) + ".tmp"),
                 "taken");
    EXPECT_TRUE(frame->SavePicture(FromFileSystemName(shared + "/x.png")));
    EXPECT_TRUE(IsPng(ReadAll(FromFileSystemName(shared + "/x.png"))));
    EXPECT_EQ(RawListing(shared).size(), 101u);

    // A killed save's leftover: complete, hidden, of this program's pattern.
    const std::string leftover = dir + "/.big.svg~kvl-a1B2c3.tmp";
    const std::string fresh = dir + "/.big.svg~kvl-d4E5f6.tmp";  // a save still running
    const std::string foreign = dir + "/.big.svg.1640-0.tmp";    // not this program's pattern
    for (const std::string& name : {leftover, fresh, foreign})
        WriteAll(FromFileSystemName(name), "<svg/>");
    const struct timespec old[2] = {{time(nullptr) - 2 * kLeftoverAgeSeconds, 0},
                                    {time(nullptr) - 2 * kLeftoverAgeSeconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, leftover.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, foreign.c_str(), old, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_TRUE(frame->SavePicture(FromFileSystemName(dir + "/big.svg")));
    EXPECT_EQ(RawListing(dir),
              (std::vector<std::string>{".big.svg.1640-0.tmp", ".big.svg~kvl-d4E5f6.tmp", "big.svg",
                                        "shared"}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ExportTest, MessagesSayWhatFailed)
{
    const wxString missing = wxString::FromUTF8("Složka neexistuje");
    const struct {
        WriteResult result;
        const char* says;
    } cases[] = {
        {{WriteFailure::Create, ENOENT}, "Složka neexistuje."},
        {{WriteFailure::Create, ENOTDIR}, "Složka neexistuje."},
        {{WriteFailure::Create, EACCES}, "Do složky nemáte právo zapisovat."},
        {{WriteFailure::Create, ENOSPC}, "Na disku není místo pro nový soubor."},  // no inodes
        {{WriteFailure::Create, EROFS}, "Disk je určen jen pro čtení."},
        {{WriteFailure::Create, ENAMETOOLONG}, "Jméno souboru je příliš dlouhé."},
        {{WriteFailure::Create, EMFILE}, "Ve složce nelze vytvořit nový soubor."},
        {{WriteFailure::Write, ENOSPC}, "disk je možná plný"},
        {{WriteFailure::Write, EIO}, "Soubor se nepodařilo celý zapsat."},
        {{WriteFailure::Replace, EBUSY}, "nelze nahradit"},
        {{WriteFailure::ReadOnly, EACCES}, "chráněn proti zápisu"},
        {{WriteFailure::NotAFile, 0}, "není obyčejný soubor"},
        {{WriteFailure::Name, 0}, "Jméno souboru nelze"},
    };
    for (const auto& c : cases) {
        const wxString text = WriteFailureText(c.result);
        SCOPED_TRACE(text.utf8_str().data());
        EXPECT_TRUE(text.Contains(wxString::FromUTF8(c.says)));
        EXPECT_EQ(text.StartsWith(missing),
                  c.result.systemError == ENOENT || c.result.systemError == ENOTDIR);
        if (c.result.systemError != 0) {
            EXPECT_TRUE(text.EndsWith(" (" + SystemErrorText(c.result.systemError) + ")"));
        }
    }

    // A folder the user may not write in.
    if (geteuid() == 0) {
        std::printf("[ SKIPPED  ] a read-only folder: root may write anywhere; "
                    "kvl_gui_tests_unprivileged runs it as nobody\n");
        return;
    }
    MessageBoxCatcher boxes;
    const std::string locked = Bytes(folder) + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    EXPECT_FALSE(frame->SavePicture(FromFileSystemName(locked + "/x.png")));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains(wxString::FromUTF8("nemáte právo")))
        << boxes.messages[0];
    chmod(locked.c_str(), 0700);
}

namespace {

// The C library's message for an error as a UTF-8 locale of the language
// gives it, or nothing where the machine has no such locale.
std::optional<std::string> LibraryMessage(int error, UiLanguage language)
{
    const char* names[] = {"C.UTF-8", "C.utf8"};
    const char* czech[] = {"cs_CZ.UTF-8", "cs_CZ.utf8"};
    for (const char* name : language == UiLanguage::Czech ? czech : names) {
        const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
        if (locale == static_cast<locale_t>(nullptr))
            continue;
        const std::string text = strerror_l(error, locale);
        freelocale(locale);
        return text;
    }
    return std::nullopt;
}

}  // namespace

// The system's words for an error in a failure's message read whole in
// either language, whatever the locale the program started in (the C
// library's own character type stays ASCII, and made '?' of every Czech
// letter): the program's own words for the errors a save meets, the C
// library's in UTF-8 for any other. tests/system_messages.sh runs it under
// several LANG values, with a full disk and a read-only file system of its
// own (KVL_TEST_FULL_DISK, KVL_TEST_READ_ONLY_DISK) and as an unprivileged
// user; without them those cases are skipped with a word.
TEST_F(ExportTest, SystemsWordsReadWholeInEitherLanguage)
{
    const char* fullDisk = std::getenv("KVL_TEST_FULL_DISK");
    const char* readOnlyDisk = std::getenv("KVL_TEST_READ_ONLY_DISK");
    if (!fullDisk)
        std::printf("[ SKIPPED  ] a full disk: tests/system_messages.sh gives one\n");
    if (!readOnlyDisk)
        std::printf("[ SKIPPED  ] a read-only file system: tests/system_messages.sh gives one\n");
    if (geteuid() == 0)
        std::printf("[ SKIPPED  ] a write-protected file: root may write it; "
                    "tests/system_messages.sh runs it as nobody\n");
    const std::string locked = Bytes(folder) + "/locked.csv";
    WriteAll(FromFileSystemName(locked), "an earlier export");
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);

    const struct {
        UiLanguage language;
        const char* denied;
        const char* full;
        const char* readOnly;
    } languages[] = {
        {UiLanguage::Czech, "(Přístup odepřen)", "(Na zařízení není volné místo)",
         "(Systém souborů je jen pro čtení)"},
        {UiLanguage::English, "(Permission denied)", "(No space left on device)",
         "(Read-only file system)"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language == UiLanguage::Czech ? "Czech" : "English");
        frame->ShowInLanguage(l.language);
        const struct {
            const char* name;
            const char* path;  // nothing: the case is skipped
            bool picture;      // else the data
            const char* says;
        } cases[] = {
            {"a write-protected file", geteuid() != 0 ? locked.c_str() : nullptr, false, l.denied},
            {"a full disk, data", fullDisk, false, l.full},
            {"a full disk, picture", fullDisk, true, l.full},
            {"a read-only file system", readOnlyDisk, false, l.readOnly},
        };
        for (const auto& c : cases) {
            if (!c.path)
                continue;
            SCOPED_TRACE(c.name);
            MessageBoxCatcher boxes;
            const std::string path =
                c.path == locked.c_str() ? locked : std::string(c.path) + "/export.csv";
            const wxString name = FromFileSystemName(c.picture ? path + ".png" : path);
            EXPECT_FALSE(c.picture ? frame->SavePicture(name) : frame->ExportData(name));
            ASSERT_EQ(boxes.messages.size(), 1u);
            const wxString& message = boxes.messages[0];
            wxString line = message;
            line.Replace("\n", " ");
            std::printf("[ message  ] %s\n", line.utf8_str().data());
            EXPECT_TRUE(message.Contains(wxString::FromUTF8(c.says))) << message;
            EXPECT_FALSE(message.Contains("?")) << message;
        }

        // Every error the C library knows: no '?' for a letter; an error
        // the program has no words of its own for in the C library's words.
        for (int e = 1; e < 134; ++e) {
            const wxString text = SystemErrorText(e);
            SCOPED_TRACE(text.utf8_str().data());
            EXPECT_FALSE(text.empty()) << e;
            EXPECT_FALSE(text.Contains("?")) << e;
            const WriteResult result{WriteFailure::Write, e};
            EXPECT_TRUE(WriteFailureText(result).EndsWith(" (" + text + ")"));
        }
        for (const int e : {EINVAL, ENXIO, EAGAIN}) {
            const std::optional<std::string> library = LibraryMessage(e, l.language);
            if (library) {
                EXPECT_EQ(SystemErrorText(e).utf8_string(), *library);
            }
        }
    }
    frame->ShowInLanguage(UiLanguage::Czech);
    chmod(locked.c_str(), 0644);
}

// The box that tells of a failure fits an 800 pixels wide screen, however
// long the path; the whole path is in it.
TEST_F(ExportTest, TheFailureBoxFitsTheScreenForALongPath)
{
    // A name as long as the file system allows (240 bytes), in a folder
    // that is not there.
    wxString path = folder + "/nowhere/";
    for (int i = 0; i < 120; ++i)
        path += wxString::FromUTF8("ž");
    path += ".png";
    int width = 0;
    wxString message;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (GList* l = gtk_window_list_toplevels(); l; l = l->next) {
            GtkWidget* w = GTK_WIDGET(l->data);
            if (GTK_IS_MESSAGE_DIALOG(w) && gtk_widget_get_mapped(w) && width == 0) {
                width = gtk_widget_get_allocated_width(w);
                PressKeySymbol(XK_Return);
            }
        }
    });
    closer.Start(300);
    struct Keeper : wxModalDialogHook {
        wxString* text;
        int Enter(wxDialog* d) override
        {
            if (auto* box = dynamic_cast<wxMessageDialogBase*>(d))
                *text = box->GetMessage();
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}
    } keeper;
    keeper.text = &message;
    keeper.Register();
    EXPECT_FALSE(frame->SavePicture(path));
    keeper.Unregister();
    closer.Stop();
    EXPECT_GT(width, 0);
    EXPECT_LE(width, 800) << "the box is wider than the screen";
    message.Replace("\n", "");
    EXPECT_TRUE(message.Contains(path)) << message;
}
