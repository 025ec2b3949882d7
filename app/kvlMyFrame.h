// The main window with its behaviour: start values, the parameter update,
// the coupling of the controls, the painting of the drawing panel and the
// commands of the menus. It lives in app/: kvlMyFrame.cpp (start-up, layout,
// language), UpdateParameters.cpp (the parameter update and the controls'
// handlers), PaintDispatch.cpp, Export.cpp (saving and copying the picture),
// Scenes.cpp (start values and prepared scenes), View.cpp (full screen),
// Help.cpp (the help dialogs), Measurements.cpp (the measurements row's
// place in the layout and the glass model), Reference.cpp (the reference
// trace) and ScreenReader.cpp (names for screen readers). The drawing panel,
// the measurements row and the reference's legend are parts of their own
// (gui/DrawingPanel.h, gui/MeasurementsRow.h, gui/ReferenceLegendBox.h).
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <wx/timer.h>

#include "model/Demonstrations.h"
#include "gui/MeasurementsRow.h"
#include "gui/MyFrame.h"
#include "gui/ReferenceLegendBox.h"
#include "model/GlassModel.h"
#include "model/LanguageChoice.h"

struct ControlSettings;

class kvlMyFrame : public MyFrame
{
public:
    explicit kvlMyFrame(wxWindow* parent);

    bool Show(bool show = true) override;

    // Reads every control into the simulation parameter set, rewrites the
    // value displays, enables the controls of the selected demonstration and
    // shows the result: the measurements, the description for screen
    // readers, the picture. Every handler of a control ends here.
    void UpdateParameters();

    // The demonstration shown, as the last update
    // read it from the mode box.
    DemoKind DemonstrationShown() const { return m_drawPanel->ShownDemonstration(); }

    // Rewrites every text of the window in a language at once, makes it the
    // language of everything shown from now on and ticks it in the menu.
    // (The menu also keeps the choice in the settings.)
    void ShowInLanguage(UiLanguage language);

    // Every key of the window with what it does, as the help lists them:
    // the menu items' keys in the order of the menus, then the others.
    std::vector<std::pair<wxString, wxString>> ShortcutList() const;

    // Puts every control in the settings, as the lock box's handler leaves
    // the upper wavelength slider, and updates the parameters once
    // (app/Scenes.cpp).
    void ApplySettings(const ControlSettings& settings);
    // The settings the controls stand in (the signal field's text aside, which
    // the update reads as it is).
    ControlSettings ControlsShown() const;

    // The window's size for the whole layout, as its frame is now (a window
    // manager's frame included).
    wxSize LayoutMinSize() const;

    // The smallest drawing panel that holds both traces whole.
    static constexpr int kMinDrawWidth = 950;
    static constexpr int kMinDrawHeight = 250;

    // Runs `step` once the drawing panel has been painted for the first time,
    // or before a menu command should one come first, or half a second after
    // the window was made should it not be painted (started minimised):
    // start-up work that the first picture does not need (the window's icon,
    // the toolkit's texts). Straight away once that has happened.
    void AfterFirstPaint(std::function<void()> step);

    // How often the parameters were updated and the drawing panel painted
    // since this window was created.
    int UpdateRunCount() const { return m_updateRuns; }
    int PaintCount() const { return m_paints; }

    // app/Export.cpp. The drawing panel's picture as the window shows it,
    // pixel for pixel, at the panel's size.
    wxImage PanelPicture();
    // Saves the picture with its caption below it to a file, PNG or SVG by
    // the name's extension (PNG for any other); tells the user when that
    // fails and leaves no part-written file behind.
    bool SavePicture(const wxString& path);
    // Puts the picture on the clipboard, without a caption.
    bool CopyPicture();
    // Writes the traces of the drawing with the settings, as a workbook for a
    // name ending in ".xlsx" and as CSV for any other, through a temporary
    // file renamed over the target; tells the user when that fails.
    bool ExportData(const wxString& path);

    // app/Measurements.cpp. Shows or hides the measurements row below the
    // drawing (the window grows by it) and ticks the menu item.
    void ShowMeasurements(bool show);
    bool MeasurementsShown() const;
    // Computes with the glass model from now on, ticks it
    // in the menu and updates.
    void UseGlassModel(GlassModel model);
    GlassModel GlassModelInUse() const { return m_glassModel; }

    // app/Reference.cpp. Keeps the output trace shown as the reference,
    // drawn behind the live one with its legend, or lets it go; ticks the
    // menu item.
    void KeepReference(bool keep);

protected:
    wxString m_pictureFolder;  // where the last picture was saved
    // Finishes the start before a menu command (a dialog needs the toolkit's
    // texts).
    bool TryBefore(wxEvent& event) override;

    wxString m_dataFolder;  // where the last data were exported
    void OnCloseFrame(wxCloseEvent& event) override;
    void OnPaintDrawPanel(wxPaintEvent& event) override;
    void OnModeSelected(wxCommandEvent& event) override;
    void OnSinusoidCountScroll(wxScrollEvent& event) override;
    void OnSignalTextChanged(wxCommandEvent& event) override;
    void OnFibreLengthScroll(wxScrollEvent& event) override;
    void OnWavelengthFromScroll(wxScrollEvent& event) override;
    void OnLockDifferenceToggled(wxCommandEvent& event) override;
    void OnWavelengthToScroll(wxScrollEvent& event) override;
    void OnMaterialSelected(wxCommandEvent& event) override;
    void OnPulseLengthScroll(wxScrollEvent& event) override;
    void OnGraphScaleScroll(wxScrollEvent& event) override;
    void OnLanguageSelected(wxCommandEvent& event) override;
    void OnQuit(wxCommandEvent& event) override;
    // app/Export.cpp
    void OnSaveImage(wxCommandEvent& event) override;
    void OnCopyImage(wxCommandEvent& event) override;
    void OnExportData(wxCommandEvent& event) override;
    // app/Measurements.cpp
    void OnMeasurements(wxCommandEvent& event) override;
    void OnModelSelected(wxCommandEvent& event) override;
    // app/Reference.cpp
    void OnReference(wxCommandEvent& event) override;
    // app/TimeAxis.cpp
    void OnTimeAxis(wxCommandEvent& event) override;
    // Shows the drawing's time axis or not, the menu item checked alike.
    void ShowTimeAxis(bool show);
    // Opens the optical link's window, or brings the open one to the front.
    void OnLinkView(wxCommandEvent& event) override;
    // app/Scenes.cpp
    void OnReset(wxCommandEvent& event) override;
    void OnSceneSelected(wxCommandEvent& event) override;
    // app/View.cpp
    void OnFullScreen(wxCommandEvent& event) override;
    void OnCharHook(wxKeyEvent& event) override;
    void OnFullScreenChanged(wxFullScreenEvent& event);
    // app/Help.cpp
    void OnHelpModel(wxCommandEvent& event) override;
    void OnHelpShortcuts(wxCommandEvent& event) override;
    void OnAbout(wxCommandEvent& event) override;

private:
    // The steps left for after the first paint, run once (PaintDispatch.cpp
    // asks for it after the first paint).
    void FinishStart();
    // Sizes the value displays and the signal field for their texts, and the
    // window for its layout.
    void FitToContents();
    // The work area of the screen with the pointer before the window shows,
    // of the screen with the window afterwards.
    wxRect WorkArea() const;
    // Moves the window wholly inside that work area.
    void PlaceInWorkArea();
    // Moves the window to the middle of that work area.
    void CentreInWorkArea();
    // Where the window opens: in the middle where a window manager places
    // windows, inside the work area in any case.
    void PlaceAtStart();
    // The window's minimum size: the layout's, or the work area where that
    // is smaller.
    void ApplyMinSize();
    // The drawing panel's minimum size: both traces whole, less the
    // measurements row's room where the window keeps its size for the row
    // (app/Measurements.cpp).
    wxSize DrawingMinSize() const;
    void OnSizeChanged(wxSizeEvent& event);
    // Which menus are open, so that Escape closing one does nothing else.
    void OnMenuOpened(wxMenuEvent& event);
    void OnMenuClosed(wxMenuEvent& event);
    // The three steps of UpdateParameters (app/UpdateParameters.cpp), each
    // over the rows of the controls (m_rows): the controls' positions into
    // the parameter set (the g_ variables); the value displays written from
    // it, each only when its text changes, and the controls of the
    // demonstration enabled; the measurements, the reference's legend, the
    // description for screen readers and the picture made from it.
    void ReadFromControls();
    // The upper wavelength slider enabled as the lock box says.
    void EnableUpperWavelength();
    void WriteToDisplays(DemoKind demo);
    void ShowParameters();
    // Keeps the two wavelength sliders in order and, when the difference is
    // locked, moves the upper one along with the lower one; then updates.
    void CoupleWavelengths(bool lowerMoved);
    // The sliders are in order and the last update read their positions.
    bool WavelengthsUpToDate() const;
    // Enters or leaves full screen and ticks the menu item as the window is
    // (app/View.cpp).
    void ShowFullScreenAndTick(bool show);
    // From the first layout on, the controls keep their height and a larger
    // window gives its extra height to the drawing panel (app/View.cpp).
    void GiveExtraHeightToDrawing();
    // Names the controls and describes the drawing for screen readers, in
    // the current language (app/ScreenReader.cpp).
    void DescribeForScreenReaders();
    // Asks where to save the picture; empty when the user cancels.
    wxString AskPicturePath();
    // Asks where to export the data; empty when the user cancels.
    wxString AskDataPath();
    // The measurements row (app/Measurements.cpp): made hidden, rewritten
    // with every update while shown. Its lines, more or fewer as a slider
    // moves, never move the controls below it; where it grows, the window
    // grows as it does for the row, or the drawing gives it the room
    // (RefitAroundDrawing).
    void CreateMeasurementsRow();
    void WriteMeasurements();
    // Lays the window out again around the drawing's minimum size
    // (DrawingMinSize) after a row below it (the measurements) changed its
    // height by change; with resize, the window's height changes with it
    // where it can, and grows to the layout's minimum.
    void RefitAroundDrawing(int change, bool resize);
    // Makes the drawing panel as tall as the reference's legend needs
    // (app/Reference.cpp); whether that changed the layout.
    bool GiveReferenceLegendRoom();
    // Rewrites the open help windows in the current language (app/Help.cpp).
    void RewriteOpenHelp();

    bool m_fittedToContents = false;
    bool m_startFinished = false;
    std::vector<std::function<void()>> m_afterFirstPaint;
    wxTimer m_finishStartTimer;
    bool m_extraHeightToDrawing = false;
    int m_openMenus = 0;
    // The language the controls were last named in for screen readers.
    std::optional<UiLanguage> m_accessibleNamesLanguage;
    int m_updateRuns = 0;
    int m_paints = 0;
    GlassModel m_glassModel = GlassModel::Cauchy;
    // The parts below the drawing and on it.
    MeasurementsRow m_measurements;
    ReferenceLegendBox m_referenceLegend{m_drawPanel, m_mainPanel,
                                         [this] { return GiveReferenceLegendRoom(); }};
};
