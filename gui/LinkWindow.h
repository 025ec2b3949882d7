// The optical link's window: a frame of its own beside the main window, with
// the link's controls, its picture and its readouts. Every change of a
// control computes the link again (SimulateLink) and redraws. One window at
// a time: opening it again brings the open one to the front.
#pragma once

#include <vector>

#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "model/Link.h"

// The picture of the link: the sent and received signal, the eye. One
// Draw for the screen, the saved file and the clipboard.
class LinkPicture : public wxPanel
{
public:
    explicit LinkPicture(wxWindow* parent);

    void Show(const LinkResult& result);
    const LinkResult& Result() const { return m_result; }
    // Draws the picture over the whole device context of this size.
    void Draw(wxDC& dc, const wxSize& size) const;

private:
    LinkResult m_result;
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
    // How often the link was computed since the window opened.
    int UpdateCount() const { return m_updates; }

    // The picture at the panel's size; saved as PNG or SVG by the name's
    // extension; put on the clipboard.
    wxImage Picture() const;
    bool SavePicture(const wxString& path);
    bool CopyPicture();

    struct SliderRow;

private:
    explicit LinkWindow(wxWindow* parent);

    void BuildControls();
    void ReadControls();
    void Recompute();
    void WriteReadouts();
    void ShowHelp();
    void OnSave();
    void ApplyLesson(int lesson);
    void OnCharHook(wxKeyEvent& event);

    LinkSettings m_settings;
    wxScrolledWindow* m_controls = nullptr;
    LinkPicture* m_picture = nullptr;
    struct Row {
        wxStaticText* label;
        wxSlider* slider;
        wxStaticText* value;
    };
    std::vector<Row> m_rows;
    wxStaticText* m_patternLabel = nullptr;
    wxChoice* m_pattern = nullptr;
    wxStaticText* m_bitsLabel = nullptr;
    wxTextCtrl* m_bits = nullptr;
    wxStaticText* m_codeLabel = nullptr;
    wxChoice* m_code = nullptr;
    wxStaticText* m_sourceLabel = nullptr;
    wxChoice* m_source = nullptr;
    wxStaticText* m_fibreLabel = nullptr;
    wxChoice* m_fibre = nullptr;
    wxStaticText* m_glassLabel = nullptr;
    wxChoice* m_glass = nullptr;
    std::vector<wxStaticText*> m_readoutNames;
    std::vector<wxStaticText*> m_readoutValues;
    wxStaticText* m_verdict = nullptr;
    int m_updates = 0;
};
