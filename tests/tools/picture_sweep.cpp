// Writes the drawing panel's picture for every setting of the picture sweep,
// read back from the real window on the screen, as PNG files into a folder,
//   xvfb-run -a -s '-screen 0 1280x1024x24' kvl_picture_sweep FOLDER
// Two builds' folders compare with cmp(1): the pictures before and after a
// change to the drawing.
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstring>

#include "app/kvlMyFrame.h"
#include "gui/PlotPrimitives.h"
#include "tests/common/PictureSweep.h"
#include "tests/common/SettingFrame.h"
#include "tests/gui/X11Support.h"
#include "tests/common/DemoOf.h"

namespace {

class SweepFrame : public SettingFrame<kvlMyFrame>
{
public:
    SweepFrame() : SettingFrame<kvlMyFrame>(nullptr) {}

    // Paints the panel now and returns what the screen shows.
    wxImage Shown()
    {
        const int before = PaintCount();
        m_drawPanel->Refresh();
        m_drawPanel->Update();
        for (int i = 0; i < 200 && PaintCount() == before; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        wxTheApp->Yield(true);
        return GrabScreen(m_drawPanel->GetScreenRect());
    }

    // The same picture painted into a bitmap of the panel's size.
    wxImage Rendered(int mode)
    {
        wxBitmap bitmap(m_drawPanel->GetClientSize());
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(m_drawPanel->GetBackgroundColour());
            m_drawPanel->DrawDemonstration(dc, DemoKindOfMode(mode));
        }
        return bitmap.ConvertToImage();
    }
};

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
    auto* frame = new SweepFrame;
    frame->Move(0, 0);
    frame->Show(true);
    for (int i = 0; i < 50; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    bool ok = true;
    int differing = 0;
    for (const PictureSetting& s : PictureSweep()) {
        frame->Apply(s);
        const wxImage shown = frame->Shown();
        const wxImage rendered = frame->Rendered(s.mode);
        const wxString name = folder + "/" + wxString::FromUTF8(s.Name());
        ok = shown.SaveFile(name + ".png", wxBITMAP_TYPE_PNG) && ok;
        if (shown.GetSize() != rendered.GetSize() ||
            memcmp(shown.GetData(), rendered.GetData(), shown.GetWidth() * shown.GetHeight() * 3)) {
            ++differing;
            rendered.SaveFile(name + "-bitmap.png", wxBITMAP_TYPE_PNG);
        }
    }
    std::fprintf(stderr, "%d of %zu pictures differ between the screen and a bitmap\n", differing,
                 PictureSweep().size());
    frame->Destroy();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    wxEntryCleanup();
    return ok ? 0 : 1;
}
