// The main window's base class: it only builds the controls and sizers and
// routes their events to virtual handlers, each of which by default
// lets the event go on. The behaviour lives in the derived kvlMyFrame.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>

#include "model/Demonstrations.h"
#include "gui/DrawingPanel.h"
#include "model/DisplayTexts.h"

struct ControlSettings;
struct ValueTexts;

// One row of the controls: the label, the control that sets a quantity (a
// slider, or the glass choice), the display that shows its value, and what
// the window does with each. The rows are described once, in a table of the
// window (gui/ControlRows.cpp); the labels' texts, the parameter update, the
// displays' widths and the names for screen readers all go over it. The
// conversions and texts themselves are the core's (model/DisplayTexts.h).
struct ControlRow {
    wxStaticText* label;
    // The label's Czech text. Screen readers know the control and the display
    // by it (AccessibleName: without its colon), in the current language.
    const char* text;
    wxSlider* slider;  // nullptr in the glass row, which has
    wxChoice* choice;  // the glass choice instead (else nullptr)
    wxTextCtrl* display;
    // The display's text among the texts of an update (ValueTextsOf), and
    // every text it can show, of which the widest sets its width.
    std::string ValueTexts::*shown;
    ValueDisplay shapes;
    // The slider's range, and where the settings and scenes keep its
    // position (the glass choice's item).
    int minimum, maximum;
    int ControlSettings::*setting;
    // Adjustable only in a demonstration of pulses (PulseControlsEnabled).
    bool pulsesOnly;

    // The slider, or the glass choice.
    wxControl* Control() const;
    // The slider's position, or the choice's item (-1 when none is picked).
    int Position() const;
};

class MyFrame : public wxFrame
{
public:
    MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
            const wxSize& size, long style);
    ~MyFrame() override;

    MyFrame(const MyFrame&) = delete;
    MyFrame& operator=(const MyFrame&) = delete;

    // The menu items.
    enum {
        kIdCzech = 2001,
        kIdEnglish = 2002,
        kIdSaveImage = 2101,
        kIdCopyImage,
        kIdQuit,
        kIdReset,
        kIdFullScreen,
        kIdHelpModel,
        kIdHelpShortcuts,
        kIdAbout,
        kIdExportData,
        kIdMeasurements,
        kIdModelCauchy,
        kIdModelSellmeier,
        kIdReference,
        kIdTimeAxis,
        kIdLinkView,
        kIdSceneFirst = 2201,  // one item per prepared scene, in the order of the table
    };

protected:
    // Writes every text of the window in the current language: the title,
    // the labels, the mode box, the lock box and the menu. (The glass names
    // are names and stay as they are; the value displays are written by the
    // parameter update.)
    void WriteTexts();

    wxMenuBar* m_menuBar;
    wxMenu* m_fileMenu;
    wxMenu* m_scenesMenu;
    wxMenu* m_viewMenu;
    wxMenu* m_modelMenu;  // in m_viewMenu
    wxMenu* m_languageMenu;
    wxMenu* m_helpMenu;
    // Holds the drawing and the controls; scrolls where the screen is too
    // small for the whole layout (a projector at 800 x 600, larger text).
    wxScrolledWindow* m_mainPanel;
    // The drawing: the demonstration shown and its picture.
    DrawingPanel* m_drawPanel;
    wxRadioBox* m_modeRadio;
    wxStaticText* m_sinusoidCountLabel;
    wxSlider* m_sinusoidCountSlider;
    wxTextCtrl* m_sinusoidCountValue;
    wxStaticText* m_signalLabel;
    wxTextCtrl* m_signalText;
    wxStaticText* m_fibreLengthLabel;
    wxSlider* m_fibreLengthSlider;
    wxTextCtrl* m_fibreLengthValue;
    wxStaticText* m_wavelengthFromLabel;
    wxSlider* m_wavelengthFromSlider;
    wxTextCtrl* m_wavelengthFromValue;
    wxStaticText* m_wavelengthToLabel;
    wxCheckBox* m_lockDifferenceCheck;
    wxSlider* m_wavelengthToSlider;
    wxTextCtrl* m_wavelengthToValue;
    wxStaticText* m_materialLabel;
    wxChoice* m_materialChoice;
    wxTextCtrl* m_cauchyBValue;
    wxStaticText* m_pulseLengthLabel;
    wxSlider* m_pulseLengthSlider;
    wxTextCtrl* m_pulseLengthValue;
    wxStaticText* m_graphScaleLabel;
    wxSlider* m_graphScaleSlider;
    wxTextCtrl* m_graphScaleValue;

    // The rows of the controls above with their quantities, in the order of
    // the parameter set's values (ValueTexts): fibre length, lower and upper
    // wavelength, glass, graph scale, pulse length, sinusoid count. The
    // displays are written in this order.
    static constexpr std::size_t kRowCount = 7;
    std::array<ControlRow, kRowCount> m_rows;

    // Event handlers; override them in the derived class.
    virtual void OnCloseFrame(wxCloseEvent& event) { event.Skip(); }
    virtual void OnPaintDrawPanel(wxPaintEvent& event) { event.Skip(); }
    virtual void OnModeSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSinusoidCountScroll(wxScrollEvent& event) { event.Skip(); }
    virtual void OnSignalTextChanged(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFibreLengthScroll(wxScrollEvent& event) { event.Skip(); }
    virtual void OnWavelengthFromScroll(wxScrollEvent& event) { event.Skip(); }
    virtual void OnLockDifferenceToggled(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWavelengthToScroll(wxScrollEvent& event) { event.Skip(); }
    virtual void OnMaterialSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPulseLengthScroll(wxScrollEvent& event) { event.Skip(); }
    virtual void OnGraphScaleScroll(wxScrollEvent& event) { event.Skip(); }
    virtual void OnLanguageSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveImage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCopyImage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExportData(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMeasurements(wxCommandEvent& event) { event.Skip(); }
    virtual void OnModelSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReference(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTimeAxis(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLinkView(wxCommandEvent& event) { event.Skip(); }
    virtual void OnQuit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnReset(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSceneSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFullScreen(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHelpModel(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHelpShortcuts(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbout(wxCommandEvent& event) { event.Skip(); }
    // Every key press in the window, before the control with the focus.
    virtual void OnCharHook(wxKeyEvent& event) { event.Skip(); }

private:
    // Builds the menu bar.
    void CreateMenus();
    // The table of the rows, once their controls exist (gui/ControlRows.cpp).
    std::array<ControlRow, kRowCount> DescribeRows();
    // Connects (true) or disconnects (false) all handlers, in one fixed order.
    void WireEvents(bool connect);
};
