#include "MyFrame.h"

#include <wx/sizer.h>

#include "Texts.h"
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

wxTextCtrl* NewValueDisplay(wxWindow* parent, int width)
{
    auto* display = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxSize(width, -1), 0);
    return display;
}

wxStaticText* NewLabel(wxWindow* parent, const char* text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, Tr(text), wxDefaultPosition,
                                   wxDefaultSize, 0);
    label->Wrap(-1);
    return label;
}

}  // namespace

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    m_mainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    m_drawPanel = new wxPanel(m_mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL);
    mainSizer->Add(m_drawPanel, 1, wxEXPAND | wxALL, 5);

    auto* controlGrid = new wxFlexGridSizer(7, 3, 0, 0);

    // Row 1: mode, sinusoid count, binary signal.
    const wxString modes[] = {Tr(texts::kModeSinusoids), Tr(texts::kModeBinary)};
    m_modeRadio = new wxRadioBox(m_mainPanel, wxID_ANY, Tr(texts::kModeBox), wxDefaultPosition,
                                 wxSize(300, -1), WXSIZEOF(modes), modes, 1, wxRA_SPECIFY_ROWS);
    m_modeRadio->SetSelection(0);
    controlGrid->Add(m_modeRadio, 0, wxALL, 3);

    auto* sinusoidCountGrid = new wxFlexGridSizer(1, 3, 0, 0);
    m_sinusoidCountLabel = NewLabel(m_mainPanel, texts::kSinusoidCount);
    sinusoidCountGrid->Add(m_sinusoidCountLabel, 0, wxALL, 5);
    m_sinusoidCountSlider = new wxSlider(m_mainPanel, wxID_ANY, 50, 0, 100, wxDefaultPosition,
                                         wxDefaultSize, wxSL_HORIZONTAL);
    sinusoidCountGrid->Add(m_sinusoidCountSlider, 0, wxALL, 5);
    m_sinusoidCountValue = NewValueDisplay(m_mainPanel, 70);
    m_sinusoidCountValue->SetMaxLength(8);
    m_sinusoidCountValue->Enable(false);
    sinusoidCountGrid->Add(m_sinusoidCountValue, 0, wxALL, 5);
    MakeAllGrowable(sinusoidCountGrid);
    controlGrid->Add(sinusoidCountGrid, 1, wxEXPAND, 5);

    auto* signalGrid = new wxFlexGridSizer(1, 3, 0, 0);
    m_signalLabel = NewLabel(m_mainPanel, texts::kSignal);
    signalGrid->Add(m_signalLabel, 0, wxALL, 5);
    m_signalText = new wxTextCtrl(m_mainPanel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(90, -1), 0);
    m_signalText->SetMaxLength(8);
    signalGrid->Add(m_signalText, 0, wxALL, 5);
    MakeAllGrowable(signalGrid);
    controlGrid->Add(signalGrid, 1, wxEXPAND, 5);

    // Row 2: fibre length.
    m_fibreLengthLabel = NewLabel(m_mainPanel, texts::kFibreLength);
    controlGrid->Add(m_fibreLengthLabel, 0, wxALL, 5);
    m_fibreLengthSlider = new wxSlider(m_mainPanel, 1001, 50, 0, 100, wxDefaultPosition,
                                       wxSize(300, -1), wxSL_HORIZONTAL);
    controlGrid->Add(m_fibreLengthSlider, 0, wxALL, 5);
    m_fibreLengthValue = NewValueDisplay(m_mainPanel, 200);
    m_fibreLengthValue->Enable(false);
    controlGrid->Add(m_fibreLengthValue, 0, wxALL, 5);

    // Row 3: lower wavelength.
    m_wavelengthFromLabel = NewLabel(m_mainPanel, texts::kWavelengthFrom);
    controlGrid->Add(m_wavelengthFromLabel, 0, wxALL, 5);
    m_wavelengthFromSlider = new wxSlider(m_mainPanel, 1002, 50, 0, 100, wxDefaultPosition,
                                          wxSize(300, -1), wxSL_HORIZONTAL);
    controlGrid->Add(m_wavelengthFromSlider, 0, wxALL, 5);
    m_wavelengthFromValue = NewValueDisplay(m_mainPanel, 200);
    m_wavelengthFromValue->Enable(false);
    controlGrid->Add(m_wavelengthFromValue, 0, wxALL, 5);

    // Row 4: upper wavelength with the lock.
    auto* wavelengthToGrid = new wxFlexGridSizer(2, 2, 0, 0);
    m_wavelengthToLabel = NewLabel(m_mainPanel, texts::kWavelengthTo);
    wavelengthToGrid->Add(m_wavelengthToLabel, 0, wxALL, 5);
    m_lockDifferenceCheck = new wxCheckBox(m_mainPanel, wxID_ANY, Tr(texts::kLockDifference),
                                           wxDefaultPosition, wxDefaultSize, 0);
    wavelengthToGrid->Add(m_lockDifferenceCheck, 0, wxALL, 5);
    MakeAllGrowable(wavelengthToGrid);
    controlGrid->Add(wavelengthToGrid, 1, wxEXPAND, 5);
    m_wavelengthToSlider = new wxSlider(m_mainPanel, 1003, 50, 0, 100, wxDefaultPosition,
                                        wxSize(300, -1), wxSL_HORIZONTAL);
    controlGrid->Add(m_wavelengthToSlider, 0, wxALL, 5);
    m_wavelengthToValue = NewValueDisplay(m_mainPanel, 200);
    m_wavelengthToValue->Enable(false);
    controlGrid->Add(m_wavelengthToValue, 0, wxALL, 5);

    // Row 5: glass.
    m_materialLabel = NewLabel(m_mainPanel, texts::kMaterial);
    controlGrid->Add(m_materialLabel, 0, wxALL, 5);
    wxArrayString materials;
    for (const Material& material : kMaterials)
        materials.Add(Tr(material.name));
    m_materialChoice = new wxChoice(m_mainPanel, wxID_ANY, wxDefaultPosition, wxSize(300, -1),
                                    materials, 0);
    m_materialChoice->SetSelection(0);
    controlGrid->Add(m_materialChoice, 0, wxALL, 5);
    m_cauchyBValue = NewValueDisplay(m_mainPanel, 200);
    m_cauchyBValue->Enable(false);
    controlGrid->Add(m_cauchyBValue, 0, wxALL, 5);

    // Row 6: pulse length.
    m_pulseLengthLabel = NewLabel(m_mainPanel, texts::kPulseLength);
    controlGrid->Add(m_pulseLengthLabel, 0, wxALL, 5);
    m_pulseLengthSlider = new wxSlider(m_mainPanel, 1004, 50, 0, 100, wxDefaultPosition,
                                       wxSize(300, -1), wxSL_HORIZONTAL);
    controlGrid->Add(m_pulseLengthSlider, 0, wxALL, 5);
    m_pulseLengthValue = NewValueDisplay(m_mainPanel, 200);
    m_pulseLengthValue->Enable(false);
    controlGrid->Add(m_pulseLengthValue, 0, wxALL, 5);

    // Row 7: x scale of the graph.
    m_graphScaleLabel = NewLabel(m_mainPanel, texts::kGraphScale);
    controlGrid->Add(m_graphScaleLabel, 0, wxALL, 5);
    m_graphScaleSlider = new wxSlider(m_mainPanel, 1005, 50, 0, 100, wxDefaultPosition,
                                      wxSize(300, -1), wxSL_HORIZONTAL);
    controlGrid->Add(m_graphScaleSlider, 0, wxALL, 5);
    m_graphScaleValue = NewValueDisplay(m_mainPanel, 200);
    m_graphScaleValue->Enable(false);
    controlGrid->Add(m_graphScaleValue, 0, wxALL, 5);

    MakeAllGrowable(controlGrid);
    mainSizer->Add(controlGrid, 1, wxEXPAND, 5);

    m_mainPanel->SetSizer(mainSizer, true);
    m_mainPanel->Layout();
    mainSizer->Fit(m_mainPanel);
    frameSizer->Add(m_mainPanel, 1, wxEXPAND | wxALL, 5);

    SetSizer(frameSizer);
    Layout();

    WireEvents(true);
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
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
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
}
