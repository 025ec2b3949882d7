// Takes the README's screenshots of the real window: one per demonstration,
// the "Ukázky" menu opened with the keyboard, the page about the model, the
// measurements row, the realistic model at 1550 nm and the window in full
// screen.
//   xvfb-run -a -s '-screen 0 1280x1024x24' kvl_screenshots OUTPUT_FOLDER
#include <wx/app.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <X11/keysym.h>

#include <cstdio>

#include "app/kvlMyFrame.h"
#include "tests/gui/X11Support.h"

namespace {

class ScreenshotFrame : public kvlMyFrame
{
public:
    ScreenshotFrame() : kvlMyFrame(nullptr) {}

    // Settings where the dispersion shows clearly.
    void ShowSinusoidExample()
    {
        m_fibreLengthSlider->SetValue(500);
        m_sinusoidCountSlider->SetValue(3);
        UpdateParameters();
    }
    void ShowBinaryExample()
    {
        SelectMode(1);
        m_fibreLengthSlider->SetValue(175);
        m_pulseLengthSlider->SetValue(300);
        UpdateParameters();
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        GetEventHandler()->ProcessEvent(event);
    }

    void SelectMode(int selection)
    {
        m_modeRadio->SetSelection(selection);
        wxCommandEvent event(wxEVT_RADIOBOX, m_modeRadio->GetId());
        event.SetInt(selection);
        event.SetEventObject(m_modeRadio);
        m_modeRadio->GetEventHandler()->ProcessEvent(event);
    }
};

void Settle()
{
    for (int i = 0; i < 50; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

bool Save(wxWindow* frame, const wxString& path)
{
    Settle();
    // A full-screen window may reach a pixel past the screen's edge.
    const wxRect shown = frame->GetScreenRect().Intersect(wxDisplay().GetGeometry());
    const wxImage image = GrabScreen(shown);
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const wxString folder = wxString::FromUTF8(argv[1]);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "No display: run under xvfb-run.\n");
        return 1;
    }
    wxInitAllImageHandlers();
    auto* frame = new ScreenshotFrame;
    frame->Move(0, 0);
    frame->Show(true);
    frame->ShowSinusoidExample();
    bool ok = Save(frame, folder + "/window-sinusoids.png");
    frame->ShowBinaryExample();
    ok = Save(frame, folder + "/window-binary.png") && ok;

    // The menu of prepared scenes, opened as a keyboard user opens it.
    frame->Raise();
    Settle();
    PressKeySymbol(XK_F10);
    Settle();
    PressKeySymbol(XK_Right);
    ok = Save(frame, folder + "/menu-scenes.png") && ok;
    PressKeySymbol(XK_Escape);
    PressKeySymbol(XK_Escape);
    Settle();

    frame->Command(kvlMyFrame::kIdHelpModel);
    if (wxWindow* help = wxWindow::FindWindowByName(wxT("kvlModelHelp"))) {
        help->Move(0, 0);
        ok = Save(help, folder + "/help-model.png") && ok;
    }
    if (wxWindow* help = wxWindow::FindWindowByName(wxT("kvlModelHelp")))
        help->Close();
    Settle();

    // The measurements row under the long-fibre scene, and the realistic
    // model's scene at 1550 nm.
    frame->Command(kvlMyFrame::kIdSceneFirst + 1);
    frame->ShowMeasurements(true);
    ok = Save(frame, folder + "/measurements.png") && ok;
    frame->Command(kvlMyFrame::kIdSceneFirst + 6);
    ok = Save(frame, folder + "/realistic-1550.png") && ok;
    frame->ShowMeasurements(false);
    frame->UseGlassModel(GlassModel::Cauchy);
    Settle();

    // A scene in full screen: the whole picture drawn larger.
    frame->Command(kvlMyFrame::kIdSceneFirst + 1);
    frame->Command(kvlMyFrame::kIdFullScreen);
    for (int i = 0; i < 6; ++i)  // the window is taken down and shown again
        Settle();
    ok = Save(frame, folder + "/full-screen.png") && ok;
    frame->Command(kvlMyFrame::kIdFullScreen);
    frame->Destroy();
    Settle();
    wxEntryCleanup();
    return ok ? 0 : 1;
}
