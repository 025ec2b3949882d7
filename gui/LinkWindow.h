// The optical link's window: a frame of its own beside the main window, with
// the link's controls (built from the core's table, model/LinkTexts.h), its
// picture (plot/LinkScene.h drawn on a device context) and its readouts as
// text. Every change of a control computes the link again (SimulateLink)
// and redraws. One window at a time: opening it again brings the open one
// to the front.
#pragma once

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/LinkCanvas.h"
#include "model/Link.h"
#include "model/LinkTexts.h"
#include "plot/LinkScene.h"

// The picture of the link. One Draw for the screen, the saved file and the
// clipboard, through the picture it keeps (gui/LinkCanvas.h).
class LinkPicture : public wxPanel
{
public:
    explicit LinkPicture(wxWindow* parent);

    void Show(const LinkResult& result);
    const LinkResult& Result() const { return m_result; }
    // The scene at a size, in the theme's colours.
    LinkScene SceneAt(const wxSize& size) const;
    // Draws the picture at the panel's size from the device context's
    // top-left corner (the rest, if any, in the picture's background).
    void Draw(wxDC& dc);
    // How often the panel was painted.
    int PaintCount() const { return m_paints; }
    // The parts of the kept picture that the last change drew again.
    const std::vector<PixelRect>& LastDrawn() const { return m_canvas.LastDrawn(); }

private:
    // The theme's colours and the desktop's text size, read when the
    // picture is made and again when the desktop changes them.
    void FollowDesktop();

    LinkResult m_result;
    LinkCanvas m_canvas;
    LinkColours m_colours{};
    double m_textScale = 1.0;
    int m_paints = 0;
};

class LinkWindow : public wxFrame
{
public:
    // The open window brought to the front, or a new one opened.
    static LinkWindow* Open(wxWindow* parent);
    // The open window, if any.
    static LinkWindow* Find();

    // Rewrites every text in the current language (the main window's
    // language menu calls it).
    void WriteTexts();

    const LinkSettings& Settings() const { return m_settings; }
    const LinkResult& Result() const { return m_picture->Result(); }
    const LinkPicture* PicturePanel() const { return m_picture; }
    // How often the link was computed since the window opened.
    int UpdateCount() const { return m_updates; }

    // The picture at the panel's size; saved as PNG or SVG by the name's
    // extension (SVG through the core's writer, with the caption below);
    // put on the clipboard.
    wxImage Picture() const;
    bool SavePicture(const wxString& path);
    bool CopyPicture();
    // The link's numbers: a workbook for a name ending in ".xlsx", CSV for
    // any other.
    bool ExportData(const wxString& path);
    // Puts the controls in a prepared situation (model/LinkLessons.h) and
    // shows what to look at.
    void ApplyLesson(int lesson);

    // The window's name of a control of the table: "kvlLink_" and its key.
    static wxString ControlName(const char* key);

private:
    explicit LinkWindow(wxWindow* parent);

    void BuildControls();
    struct Control;
    struct Group;
    // The group (its page) a control of the table is shown in.
    static std::size_t GroupOf(const char* key);
    static wxWindow* ControlWindow(const Control& row);
    // A group's controls in that many columns, and the width they then take.
    void PlaceControls(Group& group, int columns);
    int ControlsWidth(const Group& group, int columns) const;
    // The columns the window's width takes, the groups' pages as tall as
    // they need where the screen has the room (else they scroll), the
    // verdict and the lesson's sentence wrapped to their widths.
    void ArrangeControls();
    int VerdictWidth() const;
    int LessonWidth() const;
    // "Compensate to x %": the compensating length for the share slider at a position.
    void FollowShare(int position);
    void ReadControls();
    void Recompute();
    void WriteReadouts();
    void ShowHelp();
    void OnSave();
    void OnExport();
    void PutControls(const LinkSettings& settings);
    void OnCharHook(wxKeyEvent& event);

    struct Control {
        LinkControl entry;
        wxStaticText* label = nullptr;
        wxSlider* slider = nullptr;
        wxChoice* choice = nullptr;
        wxTextCtrl* bits = nullptr;
        wxStaticText* value = nullptr;
        int writtenPosition = -1;  // the slider's position its value was written for
    };
    Control* ControlOf(const char* key);
    struct Group {
        wxScrolledWindow* page = nullptr;
        wxFlexGridSizer* grid = nullptr;
        std::vector<int> rows;  // its controls, as indices of m_rows
        int columns = 0;
    };

    LinkSettings m_settings;
    // The share slider's position while it is the one moved, else -1.
    int m_shareHeld = -1;
    wxNotebook* m_controls = nullptr;  // the groups' pages
    std::vector<Group> m_groups;
    wxScrolledWindow* m_side = nullptr;  // the readouts and the verdict
    wxFlexGridSizer* m_readoutGrid = nullptr;
    LinkPicture* m_picture = nullptr;
    std::vector<Control> m_rows;
    std::vector<wxStaticText*> m_readoutNames;
    std::vector<wxStaticText*> m_readoutValues;
    wxStaticText* m_verdict = nullptr;
    wxStaticText* m_lesson = nullptr;  // what the chosen lesson asks to look at
    int m_lessonShown = -1;
    wxString m_verdictText;  // as written, before it is wrapped
    int m_verdictWidth = 0;  // the width it was wrapped to
    int m_lessonWidth = 0;   // the width the lesson's sentence was wrapped to
    int m_updates = 0;
};
