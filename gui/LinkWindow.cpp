#include "LinkWindow.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#if wxUSE_SVG
#include <wx/dcsvg.h>
#endif
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "Accessibility.h"
#include "FileWriting.h"
#include "PlotPrimitives.h"
#include "Texts.h"
#include "model/NumberText.h"
#include "model/SimulationParameters.h"
#include "model/TextMarks.h"
#include "plot/PngEncoder.h"

namespace {

const char kWindowName[] = "kvlLinkWindow";
const char kHelpName[] = "kvlLinkHelp";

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
const char kPatternLabel[] = TRANSLATABLE("Vzorek:");
const char kPatternPrbs[] = TRANSLATABLE("PRBS 2⁷−1");
const char kPatternOwn[] = TRANSLATABLE("Vlastní bity");
const char kPatternPulse[] = TRANSLATABLE("Jediný puls");
const char kBitsLabel[] = TRANSLATABLE("Vlastní bity:");
const char kBitsHint[] = TRANSLATABLE("8 až 32 nul a jedniček; jiné znaky pole nepřijme");
const char kCodeLabel[] = TRANSLATABLE("Kód:");
const char kSourceLabel[] = TRANSLATABLE("Zdroj:");
const char kSourceNarrow[] = TRANSLATABLE("Úzký laser");
const char kSourceDfb[] = TRANSLATABLE("Laser DFB");
const char kSourceFp[] = TRANSLATABLE("Laser Fabry-Perot");
const char kSourceLed[] = TRANSLATABLE("LED");
const char kFibreLabel[] = TRANSLATABLE("Vlákno:");
const char kFibreBulk[] = TRANSLATABLE("sklo");
const char kGlassLabel[] = TRANSLATABLE("Sklo:");
const char kBitRate[] = TRANSLATABLE("Bitová rychlost:");
const char kPulseWidth[] = TRANSLATABLE("Šířka pulsu T0:");
const char kSourceWidth[] = TRANSLATABLE("Spektrální šířka σλ:");
const char kChirp[] = TRANSLATABLE("Chirp C:");
const char kWavelength[] = TRANSLATABLE("Vlnová délka:");
const char kLength[] = TRANSLATABLE("Délka trasy:");
const char kCompensation[] = TRANSLATABLE("Kompenzační úsek DCF:");
const char kLaunch[] = TRANSLATABLE("Vysílaný výkon:");
const char kSensitivity[] = TRANSLATABLE("Citlivost přijímače:");
const char kSent[] = TRANSLATABLE("vyslaný signál");
const char kReceived[] = TRANSLATABLE("přijatý signál");
const char kEye[] = TRANSLATABLE("diagram oka");
const char kReadD[] = TRANSLATABLE("Disperze D");
const char kReadWidth[] = TRANSLATABLE("Šířka pulsu (vstup → výstup)");
const char kReadNet[] = TRANSLATABLE("Celková disperze");
const char kReadPower[] = TRANSLATABLE("Přijatý výkon");
const char kReadEye[] = TRANSLATABLE("Otevření oka");
const char kReadQ[] = TRANSLATABLE("Q, BER");
const char kReadLimits[] = TRANSLATABLE("Mez disperze, útlumu");
const char kVerdictOk[] = TRANSLATABLE("Trasa přenáší (Q ≥ 6).");
const char kVerdictBad[] = TRANSLATABLE("Trasa nepřenáší (Q < 6).");
const char* const kReadoutNames[] = {kReadD,   kReadWidth, kReadNet,
                                       kReadPower, kReadEye, kReadQ, kReadLimits};
const char kPictureName[] = TRANSLATABLE("Obrázek optické trasy");
const char kSaveFailed[] = TRANSLATABLE("Obrázek se nepodařilo uložit.");

// A slider's row: its label, its range in the settings' unit, spaced evenly
// or on a log scale, the unit and the number of decimals its value shows.
struct SliderSpec {
    const char* name;  // the slider's window name
    const char* label;
    double LinkSettings::*member;
    double min;
    double max;
    int positions;     // on a log scale: positions per decade
    bool logarithmic;
    const char* unit;
    int decimals;
};

const SliderSpec kSliders[] = {
    {"kvlLinkBitRate", kBitRate, &LinkSettings::bitRateGbps, 0.1, 100, 60, true, "Gb/s", 3},
    {"kvlLinkPulseWidth", kPulseWidth, &LinkSettings::pulseWidthPs, 0.1, 1000, 60, true, "ps", 3},
    {"kvlLinkSourceWidth", kSourceWidth, &LinkSettings::sourceWidthNm, 0.01, 50, 60, true, "nm", 3},
    {"kvlLinkChirp", kChirp, &LinkSettings::chirp, -5, 5, 100, false, "", 1},
    {"kvlLinkWavelength", kWavelength, &LinkSettings::wavelengthNm, 800, 1700, 900, false, "nm", 0},
    {"kvlLinkLength", kLength, &LinkSettings::lengthKm, 0, 500, 500, false, "km", 0},
    {"kvlLinkCompensation", kCompensation, &LinkSettings::compensationKm, 0, 100, 100, false, "km", 0},
    {"kvlLinkLaunch", kLaunch, &LinkSettings::launchDbm, -20, 20, 80, false, "dBm", 1},
    {"kvlLinkSensitivity", kSensitivity, &LinkSettings::sensitivityDbm, -40, 0, 80, false, "dBm", 1},
};
constexpr int kSliderCount = static_cast<int>(sizeof kSliders / sizeof kSliders[0]);
constexpr int kRowSourceWidth = 2;

// The slider's last position.
int LastPosition(const SliderSpec& spec)
{
    if (spec.logarithmic)
        return static_cast<int>(std::ceil(spec.positions * std::log10(spec.max / spec.min) - 1e-9));
    return spec.positions;
}

// A log slider's positions fall on round values: each decade in equal steps
// of its exponent, the decade's ends exact.
double ValueAt(const SliderSpec& spec, int position)
{
    if (spec.logarithmic) {
        const int decade = position / spec.positions;
        const int step = position % spec.positions;
        const double value =
            spec.min * std::pow(10.0, decade) * std::pow(10.0, double(step) / spec.positions);
        return std::min(spec.max, value);
    }
    return spec.min + (spec.max - spec.min) * position / spec.positions;
}

int PositionOf(const SliderSpec& spec, double value)
{
    double f = spec.logarithmic ? spec.positions * std::log10(value / spec.min)
                                : spec.positions * (value - spec.min) / (spec.max - spec.min);
    if (!std::isfinite(f))
        f = 0;
    return static_cast<int>(std::lround(std::clamp(f, 0.0, double(LastPosition(spec)))));
}

std::string ValueText(const SliderSpec& spec, double value)
{
    std::string text = spec.logarithmic ? SignificantText(value) : FormatFixed(value, spec.decimals);
    if (*spec.unit) {
        text += ' ';
        text += spec.unit;
    }
    return text;
}

// The own bits as typed: only 0 and 1 kept, at most 32 of them.
std::string BitsOf(const wxString& typed)
{
    std::string bits;
    for (const wxUniChar c : typed) {
        if ((c == '0' || c == '1') && bits.size() < 32)
            bits += static_cast<char>(c.GetValue());
    }
    return bits;
}

std::string Number(double value, const char* unit)
{
    if (std::isinf(value))
        return "∞";
    if (!std::isfinite(value))
        return "–";
    std::string text = SignificantText(value);
    if (*unit) {
        text += ' ';
        text += unit;
    }
    return text;
}

enum {
    kIdLinkSave = wxID_HIGHEST + 300,
    kIdLinkCopy,
    kIdLinkClose,
    kIdLinkFullScreen,
    kIdLinkHelp,
};

struct Palette {
    wxColour background, text, axis, sent, received;
};

Palette PaletteOf(const wxWindow* window)
{
    Palette palette;
    palette.background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    palette.text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    palette.axis = palette.text;
    const bool dark = palette.background.GetLuminance() < 0.5;
    // The received signal in vermilion, the sent one in blue: told apart in
    // every common colour vision; lighter on a dark background.
    palette.sent = dark ? wxColour(86, 180, 233) : wxColour(0, 114, 178);
    palette.received = dark ? wxColour(240, 150, 90) : wxColour(213, 94, 0);
    (void)window;
    return palette;
}

// A curve of (x, y) in [x0, x1] x [0, top] into the rectangle.
void DrawCurve(wxDC& dc, const wxRect& box, const std::vector<double>& xs,
               const std::vector<double>& ys, double x0, double x1, double top)
{
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n < 2 || !(x1 > x0) || !(top > 0))
        return;
    std::vector<wxPoint> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double fx = (xs[i] - x0) / (x1 - x0);
        const double fy = std::clamp(ys[i] / top, -0.1, 1.2);
        if (!std::isfinite(fx) || !std::isfinite(fy))
            continue;
        points.emplace_back(box.x + static_cast<int>(std::lround(fx * box.width)),
                            box.GetBottom() - static_cast<int>(std::lround(fy * box.height)));
    }
    if (points.size() >= 2)
        dc.DrawLines(static_cast<int>(points.size()), points.data());
}

}  // namespace

LinkPicture::LinkPicture(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(560, 360),
              wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS, wxT("kvlLinkPicture"))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(FromDIP(wxSize(400, 260)));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        Draw(dc, GetClientSize());
    });
}

void LinkPicture::Show(const LinkResult& result)
{
    m_result = result;
    Refresh(false);
}

void LinkPicture::Draw(wxDC& dc, const wxSize& size) const
{
    const Palette palette = PaletteOf(this);
    dc.SetBackground(wxBrush(palette.background));
    dc.Clear();
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(palette.text);
    const int margin = std::max(8, size.x / 60);
    const int textHeight = dc.GetCharHeight();
    const int signalHeight = (size.y - 3 * margin - 2 * textHeight) * 3 / 5;
    const wxRect signalBox(margin, margin + textHeight, std::max(1, size.x - 2 * margin),
                           std::max(1, signalHeight));
    const int eyeTop = signalBox.GetBottom() + margin + textHeight;
    const int eyeSide = std::max(1, size.y - eyeTop - margin);
    const wxRect eyeBox(margin, eyeTop, std::min(std::max(1, size.x - 2 * margin), 2 * eyeSide),
                        eyeSide);

    const LinkResult& r = m_result;
    double top = 0;
    for (double v : r.sent)
        top = std::max(top, v);
    for (double v : r.received)
        top = std::max(top, v);
    if (!(top > 0))
        top = 1;
    top *= 1.05;

    dc.SetPen(wxPen(palette.axis, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(signalBox);
    dc.DrawRectangle(eyeBox);

    const double end = r.timePs.empty() ? 1.0 : r.timePs.back();
    // The signals' first 32 bits at most, so that the bits can be told
    // apart; the single pulse in the middle of its window.
    double x0 = 0;
    double x1 = end;
    if (r.bitPs > 0 && r.settings.pattern != LinkPattern::SinglePulse)
        x1 = std::min(end, 32 * r.bitPs);
    dc.SetClippingRegion(signalBox);
    dc.SetPen(wxPen(palette.sent, 2));
    DrawCurve(dc, signalBox, r.timePs, r.sent, x0, x1, top);
    dc.SetPen(wxPen(palette.received, 2));
    DrawCurve(dc, signalBox, r.timePs, r.received, x0, x1, top);
    dc.DestroyClippingRegion();

    dc.SetClippingRegion(eyeBox);
    dc.SetPen(wxPen(palette.received, 1));
    for (const auto& trace : r.eyeTraces)
        DrawCurve(dc, eyeBox, r.eyeTimePs, trace, 0, 2 * r.bitPs, top);
    dc.DestroyClippingRegion();

    dc.SetTextForeground(palette.sent);
    const wxString sent = Tr(kSent);
    dc.DrawText(sent, signalBox.x, margin);
    dc.SetTextForeground(palette.received);
    dc.DrawText(Tr(kReceived), signalBox.x + dc.GetTextExtent(sent).x + 3 * margin, margin);
    dc.SetTextForeground(palette.text);
    const wxString span = wxString::FromUTF8("0 – " + Number(x1 - x0, "ps"));
    dc.DrawText(span, signalBox.GetRight() - dc.GetTextExtent(span).x, eyeBox.y - textHeight);
    dc.DrawText(Tr(kEye), eyeBox.x, eyeBox.y - textHeight);
}

LinkWindow* LinkWindow::Find()
{
    return dynamic_cast<LinkWindow*>(wxWindow::FindWindowByName(kWindowName));
}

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
    m_settings = ClampedLinkSettings(LinkSettings{});
    auto* fileMenu = new wxMenu;
    auto* viewMenu = new wxMenu;
    auto* helpMenu = new wxMenu;
    fileMenu->Append(kIdLinkSave, Tr(texts::kSaveImage) + wxT("\tCtrl+S"));
    fileMenu->Append(kIdLinkCopy, Tr(texts::kCopyImage) + wxT("\tCtrl+Shift+C"));
    fileMenu->AppendSeparator();
    fileMenu->Append(kIdLinkClose, Tr(kLinkClose) + wxT("\tCtrl+W"));
    viewMenu->AppendCheckItem(kIdLinkFullScreen, Tr(texts::kFullScreen) + wxT("\tF11"));
    helpMenu->Append(kIdLinkHelp, Tr(kLinkHelpItem) + wxT("\tF1"));
    auto* bar = new wxMenuBar;
    bar->Append(fileMenu, Tr(texts::kFileMenu));
    bar->Append(viewMenu, Tr(texts::kViewMenu));
    bar->Append(helpMenu, Tr(texts::kHelpMenu));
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
            ShowFullScreen(!IsFullScreen(), wxFULLSCREEN_NOBORDER | wxFULLSCREEN_NOCAPTION);
            GetMenuBar()->Check(kIdLinkFullScreen, IsFullScreen());
        },
        kIdLinkFullScreen);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowHelp(); }, kIdLinkHelp);
    Bind(wxEVT_CHAR_HOOK, &LinkWindow::OnCharHook, this);

    BuildControls();
    Recompute();
}

void LinkWindow::BuildControls()
{
    // The controls scroll where the screen is too small for them all (a
    // projector at 800 x 600); the picture takes the rest of the room.
    m_controls = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxVSCROLL | wxTAB_TRAVERSAL, wxT("kvlLinkControls"));
    m_controls->SetScrollRate(0, 10);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(3, 2, 6);
    grid->AddGrowableCol(1);
    auto label = [&](const char* text) {
        auto* l = new wxStaticText(m_controls, wxID_ANY, Tr(text));
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };
    auto choice = [&](wxStaticText* l, const char* name, std::initializer_list<const char*> items) {
        auto* c = new wxChoice(m_controls, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               0, wxDefaultValidator, name);
        for (const char* item : items)
            c->Append(Tr(item));
        c->SetSelection(0);
        grid->Add(c, 0, wxEXPAND);
        grid->AddSpacer(0);
        c->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Recompute(); });
        (void)l;
        return c;
    };

    m_patternLabel = label(kPatternLabel);
    m_pattern = choice(m_patternLabel, "kvlLinkPattern", {kPatternPrbs, kPatternOwn, kPatternPulse});
    m_bitsLabel = label(kBitsLabel);
    m_bits = new wxTextCtrl(m_controls, wxID_ANY, wxString::FromUTF8(m_settings.ownBits),
                            wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            wxT("kvlLinkBits"));
    m_bits->SetMaxLength(64);
    m_bits->SetToolTip(Tr(kBitsHint));
    grid->Add(m_bits, 0, wxEXPAND);
    grid->AddSpacer(0);
    m_bits->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // Only 0 and 1 stay in the field, at most 32 of them.
        const wxString typed = m_bits->GetValue();
        const wxString kept = wxString::FromUTF8(BitsOf(typed));
        if (kept != typed) {
            const long at = std::min<long>(m_bits->GetInsertionPoint(),
                                           static_cast<long>(kept.length()));
            m_bits->ChangeValue(kept);
            m_bits->SetInsertionPoint(at);
        }
        Recompute();
    });
    m_codeLabel = label(kCodeLabel);
    m_code = choice(m_codeLabel, "kvlLinkCode", {"NRZ", "RZ"});
    m_sourceLabel = label(kSourceLabel);
    m_source = choice(m_sourceLabel, "kvlLinkSource", {kSourceNarrow, kSourceDfb, kSourceFp, kSourceLed});
    m_fibreLabel = label(kFibreLabel);
    m_fibre = choice(m_fibreLabel, "kvlLinkFibre", {"G.652", "G.655", "DCF", kFibreBulk});
    m_glassLabel = label(kGlassLabel);
    m_glass = new wxChoice(m_controls, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                           wxDefaultValidator, wxT("kvlLinkGlass"));
    for (const Material& material : kMaterials)
        m_glass->Append(wxString::FromUTF8(material.name));
    m_glass->SetSelection(0);
    grid->Add(m_glass, 0, wxEXPAND);
    grid->AddSpacer(0);
    m_glass->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Recompute(); });

    for (int i = 0; i < kSliderCount; ++i) {
        const SliderSpec& spec = kSliders[i];
        Row row{};
        row.label = label(spec.label);
        row.slider = new wxSlider(m_controls, wxID_ANY, PositionOf(spec, m_settings.*spec.member),
                                  0, LastPosition(spec), wxDefaultPosition, FromDIP(wxSize(150, -1)),
                                  wxSL_HORIZONTAL, wxDefaultValidator, spec.name);
        row.slider->SetLineSize(1);
        row.slider->SetPageSize(std::max(1, LastPosition(spec) / 10));
        UseIncreasingSliderKeys(row.slider);
        grid->Add(row.slider, 0, wxEXPAND);
        // As wide as the widest of its texts.
        row.value = new wxStaticText(m_controls, wxID_ANY, wxEmptyString);
        int width = 0;
        for (double v : {spec.min, spec.max, 1.23 * spec.min,
                         -0.888 * std::max(std::abs(spec.min), std::abs(spec.max))})
            width = std::max(width, row.value->GetTextExtent(wxString::FromUTF8(ValueText(spec, v))).x);
        row.value->SetMinSize(wxSize(width + FromDIP(4), -1));
        grid->Add(row.value, 0, wxALIGN_CENTER_VERTICAL);
        // Every kind of move, as the main window's sliders: the keys of
        // UseIncreasingSliderKeys raise scroll events of their own.
        const auto bindAll = [this, &row](const auto&... tags) {
            (row.slider->Bind(tags, [this](wxScrollEvent&) { Recompute(); }), ...);
        };
        bindAll(wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED);
        m_rows.push_back(row);
    }

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 0, wxEXPAND | wxALL, 8);
    m_controls->SetSizer(left);
    m_controls->FitInside();
    m_controls->SetMinSize(wxSize(left->GetMinSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X),
                                  FromDIP(200)));

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_picture = new LinkPicture(this);
    right->Add(m_picture, 1, wxEXPAND | wxALL, 4);
    // The readouts as plain text beside the picture: a screen reader reads
    // them, and they can be read off from the back of the room.
    auto* readouts = new wxFlexGridSizer(2, 2, 12);
    for (std::size_t i = 0; i < std::size(kReadoutNames); ++i) {
        m_readoutNames.push_back(new wxStaticText(this, wxID_ANY, wxEmptyString));
        m_readoutValues.push_back(new wxStaticText(this, wxID_ANY, wxEmptyString,
                                                   wxDefaultPosition, wxDefaultSize, 0,
                                                   wxT("kvlLinkReadout")));
        readouts->Add(m_readoutNames.back());
        readouts->Add(m_readoutValues.back());
    }
    right->Add(readouts, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_verdict = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, wxT("kvlLinkVerdict"));
    m_verdict->SetFont(m_verdict->GetFont().Bold());
    right->Add(m_verdict, 0, wxEXPAND | wxALL, 8);
    outer->Add(m_controls, 0, wxEXPAND);
    outer->Add(right, 1, wxEXPAND);
    SetSizer(outer);
    WriteTexts();
    // As large as the work area allows, up to a size where the picture
    // reads well.
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(GetParent())).GetClientArea();
    const wxSize wanted = FromDIP(wxSize(1100, 720));
    SetSize(std::min(wanted.x, area.width), std::min(wanted.y, area.height));
    SetMinSize(wxSize(std::min(FromDIP(640), area.width), std::min(FromDIP(420), area.height)));
}

void LinkWindow::WriteTexts()
{
    SetTitle(Tr(kLinkTitle));
    wxMenuBar* bar = GetMenuBar();
    bar->SetMenuLabel(0, Tr(texts::kFileMenu));
    bar->SetMenuLabel(1, Tr(texts::kViewMenu));
    bar->SetMenuLabel(2, Tr(texts::kHelpMenu));
    bar->SetLabel(kIdLinkSave, Tr(texts::kSaveImage) + wxT("\tCtrl+S"));
    bar->SetLabel(kIdLinkCopy, Tr(texts::kCopyImage) + wxT("\tCtrl+Shift+C"));
    bar->SetLabel(kIdLinkClose, Tr(kLinkClose) + wxT("\tCtrl+W"));
    bar->SetLabel(kIdLinkFullScreen, Tr(texts::kFullScreen) + wxT("\tF11"));
    bar->SetLabel(kIdLinkHelp, Tr(kLinkHelpItem) + wxT("\tF1"));

    const std::pair<wxStaticText*, const char*> labels[] = {
        {m_patternLabel, kPatternLabel}, {m_bitsLabel, kBitsLabel},
        {m_codeLabel, kCodeLabel},       {m_sourceLabel, kSourceLabel},
        {m_fibreLabel, kFibreLabel},     {m_glassLabel, kGlassLabel},
    };
    for (const auto& [l, text] : labels)
        l->SetLabel(Tr(text));
    const std::pair<wxChoice*, std::vector<const char*>> choices[] = {
        {m_pattern, {kPatternPrbs, kPatternOwn, kPatternPulse}},
        {m_source, {kSourceNarrow, kSourceDfb, kSourceFp, kSourceLed}},
        {m_fibre, {"G.652", "G.655", "DCF", kFibreBulk}},
    };
    for (const auto& [c, items] : choices)
        for (std::size_t i = 0; i < items.size(); ++i)
            c->SetString(static_cast<unsigned>(i), Tr(items[i]));
    SetAccessibleName(m_pattern, Tr(kPatternLabel));
    SetAccessibleName(m_bits, Tr(kBitsLabel));
    m_bits->SetToolTip(Tr(kBitsHint));
    SetAccessibleName(m_code, Tr(kCodeLabel));
    SetAccessibleName(m_source, Tr(kSourceLabel));
    SetAccessibleName(m_fibre, Tr(kFibreLabel));
    SetAccessibleName(m_glass, Tr(kGlassLabel));
    for (int i = 0; i < kSliderCount; ++i) {
        m_rows[i].label->SetLabel(Tr(kSliders[i].label));
        SetAccessibleName(m_rows[i].slider, Tr(kSliders[i].label));
    }
    WriteReadouts();
    m_controls->Layout();
    Layout();
}

void LinkWindow::ReadControls()
{
    LinkSettings s = m_settings;
    s.pattern = static_cast<LinkPattern>(std::max(0, m_pattern->GetSelection()));
    const std::string bits = BitsOf(m_bits->GetValue());
    // Fewer than 8 bits while typing: the last whole pattern stays.
    if (bits.size() >= 8)
        s.ownBits = bits;
    s.lineCode = static_cast<LineCode>(std::max(0, m_code->GetSelection()));
    s.source = static_cast<LinkSource>(std::max(0, m_source->GetSelection()));
    s.fibre = static_cast<LinkFibre>(std::max(0, m_fibre->GetSelection()));
    s.glass = std::max(0, m_glass->GetSelection());
    for (int i = 0; i < kSliderCount; ++i)
        s.*(kSliders[i].member) = ValueAt(kSliders[i], m_rows[i].slider->GetValue());
    m_settings = s;
}

void LinkWindow::Recompute()
{
    ReadControls();
    const LinkResult result = SimulateLink(m_settings);
    ++m_updates;
    m_picture->Show(result);
    m_bits->Enable(m_settings.pattern == LinkPattern::OwnBits);
    m_glass->Enable(m_settings.fibre == LinkFibre::BulkGlass);
    m_rows[kRowSourceWidth].slider->Enable(m_settings.source != LinkSource::NarrowLaser);
    WriteReadouts();
}

void LinkWindow::WriteReadouts()
{
    if (!m_picture || !m_verdict)
        return;
    const LinkSettings& s = Result().settings;
    for (int i = 0; i < kSliderCount; ++i) {
        const wxString text = wxString::FromUTF8(ValueText(kSliders[i], s.*(kSliders[i].member)));
        if (m_rows[i].value->GetLabel() != text)
            m_rows[i].value->SetLabel(text);
        SetSliderValueText(m_rows[i].slider, text);
    }
    const LinkReadouts& r = Result().readouts;
    const std::string values[] = {
        Number(r.dispersionPsNmKm, "ps/(nm km)"),
        Number(r.widthInPs, "ps") + " → " + Number(r.widthOutPs, "ps"),
        Number(r.netDispersionPsNm, "ps/nm"),
        Number(r.receivedDbm, "dBm"),
        Number(100 * r.eyeOpening, "%"),
        Number(r.q, "") + ", " + Number(r.ber, ""),
        Number(r.dispersionLimitKm, "km") + ", " + Number(r.lossLimitKm, "km"),
    };
    wxString text;
    bool moved = false;
    for (std::size_t i = 0; i < std::size(kReadoutNames); ++i) {
        const wxString name = Tr(kReadoutNames[i]) + wxT(":");
        const wxString value = wxString::FromUTF8(values[i]);
        if (m_readoutNames[i]->GetLabel() != name) {
            m_readoutNames[i]->SetLabel(name);
            moved = true;
        }
        if (m_readoutValues[i]->GetLabel() != value) {
            m_readoutValues[i]->SetLabel(value);
            moved = true;
        }
        text << name << wxT(" ") << value << wxT(". ");
    }
    const wxString verdict = Tr(r.q >= 6 ? kVerdictOk : kVerdictBad);
    if (m_verdict->GetLabel() != verdict) {
        m_verdict->SetLabel(verdict);
        moved = true;
    }
    text << verdict;
    if (moved)
        Layout();
    DescribePicture(m_picture, Tr(kPictureName) + wxT(". ") + text);
}

void LinkWindow::ShowHelp()
{
    if (wxWindow* open = wxWindow::FindWindowByName(kHelpName)) {
        open->Raise();
        return;
    }
    auto* dialog = new wxDialog(this, wxID_ANY, Tr(kLinkHelpItem), wxDefaultPosition,
                                wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, kHelpName);
    auto* text = new wxTextCtrl(dialog, wxID_ANY, Tr(kLinkHelpText), wxDefaultPosition,
                                dialog->FromDIP(wxSize(520, 260)),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP,
                                wxDefaultValidator, wxT("kvlLinkHelpText"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 1, wxEXPAND | wxALL, 10);
    dialog->SetSizerAndFit(sizer);
    dialog->SetEscapeId(wxID_CANCEL);
    dialog->Bind(wxEVT_CLOSE_WINDOW, [dialog](wxCloseEvent&) { dialog->Destroy(); });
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
        wxMemoryDC dc(bitmap);
        m_picture->Draw(dc, bitmap.GetSize());
    }
    return bitmap.ConvertToImage();
}

bool LinkWindow::SavePicture(const wxString& path)
{
    WriteResult written{};
#if wxUSE_SVG
    if (path.Lower().EndsWith(wxT(".svg"))) {
        const wxSize size = m_picture->GetClientSize();
        // The SVG drawn into a scratch file first, then written in place of
        // the target once it is whole.
        const wxString scratch = wxFileName::CreateTempFileName(wxT("kvl-link"));
        if (scratch.empty())
            return false;
        {
            wxSVGFileDC dc(scratch, size.x, size.y, 72, Tr(kLinkTitle));
            m_picture->Draw(dc, size);
        }
        const std::optional<std::string> svg = ReadSmallFile(scratch, 64u << 20);
        wxRemoveFile(scratch);
        if (!svg)
            return false;
        written = ReplaceFileWith(path, svg->data(), svg->size());
    } else
#endif
    {
        const std::vector<unsigned char> png = EncodePng(CanvasOf(Picture()));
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
#if wxUSE_SVG
                        wxT("PNG (*.png)|*.png|SVG (*.svg)|*.svg"),
#else
                        // The Windows build's toolkit has no SVG device
                        // context.
                        wxT("PNG (*.png)|*.png"),
#endif
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_OK)
        SavePicture(dialog.GetPath());
}

bool LinkWindow::CopyPicture()
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    return wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(Picture())));
}
