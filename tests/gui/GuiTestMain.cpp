// Runs the GUI tests inside a real application object on a real display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

#include "app/HelloWorldApp.h"
#include "gui/Language.h"

namespace {

// The program's own application class, started without its window: the
// tests create the windows they need.
class TestApp : public HelloWorldApp
{
public:
    bool OnInit() override { return true; }

    // A failed toolkit assertion fails the test instead of opening a dialog.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override
    {
        ADD_FAILURE_AT(wxString(file).utf8_str(), line)
            << "toolkit assertion in " << wxString(func).utf8_str() << ": "
            << wxString(cond).utf8_str() << " " << wxString(msg).utf8_str();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The GUI tests need a display: run them under xvfb-run.\n");
        return 1;
    }
    wxInitAllImageHandlers();
    // The catalogues of this build.
    AddCatalogFolder(KVL_TEST_LOCALE_DIR);
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
