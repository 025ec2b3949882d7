#include "MyFrame.h"

#include <wx/sizer.h>

#include <utility>
#include <vector>

#include "Accessibility.h"
#include "SignalField.h"
#include "Texts.h"
#include "WindowLook.h"
#include "model/DisplayTexts.h"
#include "model/MenuTable.h"
#include "model/ProgramTexts.h"
#include "model/Scenes.h"
#include "model/SimulationParameters.h"

namespace {

// A grid whose rows and columns each take their own size and share any
// extra space. GTK 3 controls are much taller than the grid was drawn for:
// cells of one uniform size squeezed the drawing area and overlapped labels.
void MakeAllGrowable(wxFlexGridSizer* grid)
{
    const int columns = grid->GetCols();
    const int items = static_cast<int>(grid->GetItemCount());
    const int rows = (items + columns - 1) / columns;
    for (int row = 0; row < rows; ++row)
        grid->AddGrowableRow(row);
    for (int column = 0; column < columns; ++column)
        grid->AddGrowableCol(column);
}

// The controls below are created with their parent and added to their sizer
// at once, each with a border of 5 on all sides, in the order of the tab
// traversal.
wxStaticText* AddLabel(wxWindow* parent, wxSizer* sizer, const char* text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, Tr(text), wxDefaultPosition, wxDefaultSize, 0);
    label->Wrap(-1);
    sizer->Add(label, 0, wxALL, 5);
    return label;
}

// A slider of 0 to 100 at 50; the derived window gives it its real range.
wxSlider* AddSlider(wxWindow* parent, wxSizer* sizer, wxWindowID id, const wxSize& size)
{
    auto* slider = new wxSlider(parent, id, 50, 0, 100, wxDefaultPosition, size, wxSL_HORIZONTAL);
    sizer->Add(slider, 0, wxALL, 5);
    return slider;
}

// A value display: a disabled text control that the program writes into.
wxTextCtrl* AddValueDisplay(wxWindow* parent, wxSizer* sizer, int width)
{
    auto* display = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   parent->FromDIP(wxSize(width, -1)), 0);
    display->Enable(false);
    // Read off the wall in class: not greyed out as far as other disabled
    // fields are.
    ShowDisabledTextReadably(display);
    sizer->Add(display, 0, wxALL, 5);
    return display;
}

// The menu items' ids by their labels; which menu each sits in, and in which
// order, is the core's menu table (model/MenuTable.h), their keys the core's
// too (model/ProgramTexts.h).
struct ItemText {
    int id;
    const char* text;
};
const ItemText kItemTexts[] = {
    {MyFrame::kIdSaveImage, texts::kSaveImage},
    {MyFrame::kIdCopyImage, texts::kCopyImage},
    {MyFrame::kIdExportData, texts::kExportData},
    {MyFrame::kIdQuit, texts::kQuit},
    {MyFrame::kIdReset, texts::kReset},
    {MyFrame::kIdFullScreen, texts::kFullScreen},
    {MyFrame::kIdMeasurements, texts::kMeasurements},
    {MyFrame::kIdReference, texts::kReference},
    {MyFrame::kIdTimeAxis, texts::kTimeAxis},
    {MyFrame::kIdLinkView, texts::kLinkView},
    {MyFrame::kIdModelCauchy, texts::kModelCauchy},
    {MyFrame::kIdModelSellmeier, texts::kModelSellmeier},
    {MyFrame::kIdHelpModel, texts::kHelpModel},
    {MyFrame::kIdHelpShortcuts, texts::kHelpShortcuts},
    {MyFrame::kIdAbout, texts::kAbout},
    {MyFrame::kIdCzech, texts::kCzech},
    {MyFrame::kIdEnglish, texts::kEnglish},
};

int IdOf(const char* text)
{
    for (const ItemText& item : kItemTexts)
        if (item.text == text)
            return item.id;
    return wxID_ANY;
}

// The item's label with its keys (the core's MenuCommandKeys); a language's
// label is in its own language.
wxString ItemLabel(const ItemText& item)
{
    if (item.text == texts::kCzech || item.text == texts::kEnglish)
        return wxString::FromUTF8(item.text);
    wxString label = Tr(item.text);
    if (const char* keys = KeysOfMenuItem(item.text))
        label << wxT('\t') << keys;
    return label;
}

wxString ItemLabel(int id)
{
    for (const ItemText& item : kItemTexts)
        if (item.id == id)
            return ItemLabel(item);
    return wxString();
}

}  // namespace

void MyFrame::CreateMenus()
{
    // Each menu's items as the core's table has them for the window.
    const auto fill = [this](wxMenu* menu, const std::vector<MenuItem>& items,
                             const auto& self) -> void {
        for (const MenuItem& item : items) {
            if (!(item.shownIn & kInWindow))
                continue;
            const int id = IdOf(item.text);
            switch (item.kind) {
            case MenuItemKind::Command:
                menu->Append(id, ItemLabel(id));
                break;
            case MenuItemKind::Check:
                menu->AppendCheckItem(id, ItemLabel(id));
                break;
            case MenuItemKind::Radio:
                menu->AppendRadioItem(id, ItemLabel(id));
                break;
            case MenuItemKind::Separator:
                menu->AppendSeparator();
                break;
            case MenuItemKind::Submenu: {
                auto* submenu = new wxMenu;
                self(submenu, item.items, self);
                menu->AppendSubMenu(submenu, Tr(item.text));
                if (item.text == texts::kModelMenu)
                    m_modelMenu = submenu;
                break;
            }
            case MenuItemKind::Scenes:
                for (int i = 0; i < kSceneCount; ++i)
                    menu->Append(kIdSceneFirst + i, Tr(kScenes[i].name), Tr(kScenes[i].help));
                break;
            }
        }
    };
    const std::pair<const char*, wxMenu**> kept[] = {
        {texts::kFileMenu, &m_fileMenu}, {texts::kScenesMenu, &m_scenesMenu},
        {texts::kViewMenu, &m_viewMenu}, {texts::kLanguageMenu, &m_languageMenu},
        {texts::kHelpMenu, &m_helpMenu},
    };
    m_menuBar = new wxMenuBar;
    for (const Menu& entry : MenuBar()) {
        auto* menu = new wxMenu;
        fill(menu, entry.items, fill);
        for (const auto& [title, member] : kept)
            if (title == entry.title)
                *member = menu;
        m_menuBar->Append(menu, Tr(entry.title));
    }
    SetMenuBar(m_menuBar);
}

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    CreateMenus();

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    // Both panels repaint wholly when their size changes: the picture is
    // drawn at the panel's size, and the controls move (Windows would
    // otherwise repaint only the newly shown strip).
    m_mainPanel =
        new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE);
    // Scrollbars appear only when the window is smaller than the layout; the
    // window's own minimum size keeps that to screens too small for it.
    m_mainPanel->SetScrollRate(10, 10);
    // Scrollbars that show, not GTK's overlay indicators that appear only
    // when the pointer moves over the panel.
    ShowScrollBarsAlways(m_mainPanel);
    ScrollFocusIntoView(m_mainPanel);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    m_drawPanel = new DrawingPanel(m_mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE);
    mainSizer->Add(m_drawPanel, 1, wxEXPAND | wxALL, 5);

    auto* controlGrid = new wxFlexGridSizer(7, 3, 0, 0);

    // Row 1: mode, sinusoid count, binary signal.
    // One item per demonstration, in the order of their modes.
    wxString modes[kDemoKindCount];
    for (const DemoDescriptor& demo : kDemonstrations)
        modes[ModeOf(demo.kind)] = Tr(demo.name);
    // Sizes in device-independent pixels: the same on a screen of 96 DPI,
    // larger in proportion on one of higher DPI.
    m_modeRadio =
        new wxRadioBox(m_mainPanel, wxID_ANY, Tr(texts::kModeBox), wxDefaultPosition,
                       FromDIP(wxSize(300, -1)), WXSIZEOF(modes), modes, 1, wxRA_SPECIFY_ROWS);
    m_modeRadio->SetSelection(0);
    controlGrid->Add(m_modeRadio, 0, wxALL, 3);

    wxWindow* const panel = m_mainPanel;
    const wxSize sliderSize = FromDIP(wxSize(300, -1));

    auto* sinusoidCountGrid = new wxFlexGridSizer(1, 3, 0, 0);
    m_sinusoidCountLabel = AddLabel(panel, sinusoidCountGrid, texts::kSinusoidCount);
    m_sinusoidCountSlider = AddSlider(panel, sinusoidCountGrid, wxID_ANY, wxDefaultSize);
    m_sinusoidCountValue = AddValueDisplay(panel, sinusoidCountGrid, 70);
    m_sinusoidCountValue->SetMaxLength(8);
    MakeAllGrowable(sinusoidCountGrid);
    controlGrid->Add(sinusoidCountGrid, 1, wxEXPAND, 5);

    auto* signalGrid = new wxFlexGridSizer(1, 3, 0, 0);
    m_signalLabel = AddLabel(panel, signalGrid, texts::kSignal);
    m_signalText = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  FromDIP(wxSize(90, -1)), 0);
    m_signalText->SetMaxLength(kSignalBits);
    CutOverlongInsertions(m_signalText);
    signalGrid->Add(m_signalText, 0, wxALL, 5);
    MakeAllGrowable(signalGrid);
    controlGrid->Add(signalGrid, 1, wxEXPAND, 5);

    // Row 2: fibre length.
    m_fibreLengthLabel = AddLabel(panel, controlGrid, texts::kFibreLength);
    m_fibreLengthSlider = AddSlider(panel, controlGrid, 1001, sliderSize);
    m_fibreLengthValue = AddValueDisplay(panel, controlGrid, 200);

    // Row 3: lower wavelength.
    m_wavelengthFromLabel = AddLabel(panel, controlGrid, texts::kWavelengthFrom);
    m_wavelengthFromSlider = AddSlider(panel, controlGrid, 1002, sliderSize);
    m_wavelengthFromValue = AddValueDisplay(panel, controlGrid, 200);

    // Row 4: upper wavelength with the lock.
    auto* wavelengthToGrid = new wxFlexGridSizer(2, 2, 0, 0);
    m_wavelengthToLabel = AddLabel(panel, wavelengthToGrid, texts::kWavelengthTo);
    m_lockDifferenceCheck = new wxCheckBox(panel, wxID_ANY, Tr(texts::kLockDifference),
                                           wxDefaultPosition, wxDefaultSize, 0);
    wavelengthToGrid->Add(m_lockDifferenceCheck, 0, wxALL, 5);
    MakeAllGrowable(wavelengthToGrid);
    controlGrid->Add(wavelengthToGrid, 1, wxEXPAND, 5);
    m_wavelengthToSlider = AddSlider(panel, controlGrid, 1003, sliderSize);
    m_wavelengthToValue = AddValueDisplay(panel, controlGrid, 200);

    // Row 5: glass.
    m_materialLabel = AddLabel(panel, controlGrid, texts::kMaterial);
    wxArrayString materials;
    for (const Material& material : kMaterials)
        materials.Add(wxString::FromUTF8(material.name));
    m_materialChoice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, sliderSize, materials, 0);
    m_materialChoice->SetSelection(0);
    controlGrid->Add(m_materialChoice, 0, wxALL, 5);
    m_cauchyBValue = AddValueDisplay(panel, controlGrid, 200);

    // Row 6: pulse length.
    m_pulseLengthLabel = AddLabel(panel, controlGrid, texts::kPulseLength);
    m_pulseLengthSlider = AddSlider(panel, controlGrid, 1004, sliderSize);
    m_pulseLengthValue = AddValueDisplay(panel, controlGrid, 200);

    // Row 7: x scale of the graph.
    m_graphScaleLabel = AddLabel(panel, controlGrid, texts::kGraphScale);
    m_graphScaleSlider = AddSlider(panel, controlGrid, 1005, sliderSize);
    m_graphScaleValue = AddValueDisplay(panel, controlGrid, 200);

    MakeAllGrowable(controlGrid);
    mainSizer->Add(controlGrid, 1, wxEXPAND, 5);

    m_mainPanel->SetSizer(mainSizer, true);
    m_mainPanel->Layout();
    mainSizer->Fit(m_mainPanel);
    // The frame may be smaller than the layout (the panel scrolls then).
    m_mainPanel->SetMinSize(wxSize(1, 1));
    frameSizer->Add(m_mainPanel, 1, wxEXPAND | wxALL, 5);

    // The 5-pixel border around the main panel in the panel's colour.
    PaintFrameAsPanel(this, m_mainPanel);
    SetSizer(frameSizer);
    Layout();

    m_rows = DescribeRows();

    // The keyboard: the sliders go up their ranges with Up, Right and Page
    // Up, the arrows select in the mode box, and the drawing shows a focus
    // ring once the keyboard is used.
    for (const ControlRow& row : m_rows)
        if (row.slider)
            UseIncreasingSliderKeys(row.slider);
    SelectRadioItemsWithArrows(m_modeRadio);
    LeaveRoomForFocusRing(m_modeRadio);
    ShowFocusAround(m_drawPanel);

    WireEvents(true);
}

void MyFrame::WriteTexts()
{
    SetTitle(Tr(texts::kTitle));
    for (std::size_t i = 0; i < MenuBar().size(); ++i)
        m_menuBar->SetMenuLabel(i, Tr(MenuBar()[i].title));
    for (const ItemText& item : kItemTexts)
        m_menuBar->SetLabel(item.id, ItemLabel(item));
    // The model submenu's own item, found by its submenu.
    for (wxMenuItem* item : m_viewMenu->GetMenuItems())
        if (item->GetSubMenu() == m_modelMenu)
            item->SetItemLabel(Tr(texts::kModelMenu));
    for (int i = 0; i < kSceneCount; ++i) {
        m_menuBar->SetLabel(kIdSceneFirst + i, Tr(kScenes[i].name));
        m_menuBar->SetHelpString(kIdSceneFirst + i, Tr(kScenes[i].help));
    }
    m_modeRadio->SetLabel(Tr(texts::kModeBox));
    for (const DemoDescriptor& demo : kDemonstrations)
        m_modeRadio->SetString(ModeOf(demo.kind), Tr(demo.name));
    for (const ControlRow& row : m_rows)
        row.label->SetLabel(Tr(row.text));
    m_signalLabel->SetLabel(Tr(texts::kSignal));
    m_lockDifferenceCheck->SetLabel(Tr(texts::kLockDifference));
}

MyFrame::~MyFrame()
{
    WireEvents(false);
}

void MyFrame::WireEvents(bool connect)
{
    auto wire = [connect](wxEvtHandler* source, wxEventType type, wxObjectEventFunction function,
                          wxEvtHandler* sink) {
        if (connect)
            source->Connect(wxID_ANY, wxID_ANY, type, function, nullptr, sink);
        else
            source->Disconnect(wxID_ANY, wxID_ANY, type, function, nullptr, sink);
    };
    static const wxEventType scrollTypes[] = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
    };
    auto wireScroll = [&](wxSlider* slider, wxObjectEventFunction function) {
        for (wxEventType type : scrollTypes)
            wire(slider, type, function, this);
    };

    wire(this, wxEVT_CLOSE_WINDOW, wxCloseEventHandler(MyFrame::OnCloseFrame), nullptr);
    wire(m_drawPanel, wxEVT_PAINT, wxPaintEventHandler(MyFrame::OnPaintDrawPanel), this);
    wire(m_modeRadio, wxEVT_COMMAND_RADIOBOX_SELECTED,
         wxCommandEventHandler(MyFrame::OnModeSelected), this);
    wireScroll(m_sinusoidCountSlider, wxScrollEventHandler(MyFrame::OnSinusoidCountScroll));
    wire(m_signalText, wxEVT_COMMAND_TEXT_UPDATED,
         wxCommandEventHandler(MyFrame::OnSignalTextChanged), this);
    wireScroll(m_fibreLengthSlider, wxScrollEventHandler(MyFrame::OnFibreLengthScroll));
    wireScroll(m_wavelengthFromSlider, wxScrollEventHandler(MyFrame::OnWavelengthFromScroll));
    wire(m_lockDifferenceCheck, wxEVT_COMMAND_CHECKBOX_CLICKED,
         wxCommandEventHandler(MyFrame::OnLockDifferenceToggled), this);
    wireScroll(m_wavelengthToSlider, wxScrollEventHandler(MyFrame::OnWavelengthToScroll));
    wire(m_materialChoice, wxEVT_COMMAND_CHOICE_SELECTED,
         wxCommandEventHandler(MyFrame::OnMaterialSelected), this);
    wireScroll(m_pulseLengthSlider, wxScrollEventHandler(MyFrame::OnPulseLengthScroll));
    wireScroll(m_graphScaleSlider, wxScrollEventHandler(MyFrame::OnGraphScaleScroll));
    auto wireMenu = [&](int first, int last, wxObjectEventFunction function) {
        if (connect)
            Connect(first, last, wxEVT_MENU, function);
        else
            Disconnect(first, last, wxEVT_MENU, function);
    };
    wireMenu(kIdCzech, kIdEnglish, wxCommandEventHandler(MyFrame::OnLanguageSelected));
    wireMenu(kIdSaveImage, kIdSaveImage, wxCommandEventHandler(MyFrame::OnSaveImage));
    wireMenu(kIdCopyImage, kIdCopyImage, wxCommandEventHandler(MyFrame::OnCopyImage));
    wireMenu(kIdExportData, kIdExportData, wxCommandEventHandler(MyFrame::OnExportData));
    wireMenu(kIdMeasurements, kIdMeasurements, wxCommandEventHandler(MyFrame::OnMeasurements));
    wireMenu(kIdModelCauchy, kIdModelSellmeier, wxCommandEventHandler(MyFrame::OnModelSelected));
    wireMenu(kIdReference, kIdReference, wxCommandEventHandler(MyFrame::OnReference));
    wireMenu(kIdTimeAxis, kIdTimeAxis, wxCommandEventHandler(MyFrame::OnTimeAxis));
    wireMenu(kIdLinkView, kIdLinkView, wxCommandEventHandler(MyFrame::OnLinkView));
    wireMenu(kIdQuit, kIdQuit, wxCommandEventHandler(MyFrame::OnQuit));
    wireMenu(kIdReset, kIdReset, wxCommandEventHandler(MyFrame::OnReset));
    wireMenu(kIdSceneFirst, kIdSceneFirst + kSceneCount - 1,
             wxCommandEventHandler(MyFrame::OnSceneSelected));
    wireMenu(kIdFullScreen, kIdFullScreen, wxCommandEventHandler(MyFrame::OnFullScreen));
    wireMenu(kIdHelpModel, kIdHelpModel, wxCommandEventHandler(MyFrame::OnHelpModel));
    wireMenu(kIdHelpShortcuts, kIdHelpShortcuts, wxCommandEventHandler(MyFrame::OnHelpShortcuts));
    wireMenu(kIdAbout, kIdAbout, wxCommandEventHandler(MyFrame::OnAbout));
    wire(this, wxEVT_CHAR_HOOK, wxKeyEventHandler(MyFrame::OnCharHook), nullptr);
}
