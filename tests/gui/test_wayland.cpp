// The window on a Wayland compositor with no input seat (a kiosk, a remote
// session): no pointer and no keyboard. tests/wayland_run.sh runs these under
// a headless weston with a 1366 x 768 output; elsewhere they are skipped.
#include <wx/display.h>

#include "GuiTestSupport.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif
#endif

namespace {

bool OnWaylandWithoutPointer()
{
#if defined(__WXGTK__) && defined(GDK_WINDOWING_WAYLAND)
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_WAYLAND_DISPLAY(display))
        return false;
    GdkSeat* seat = gdk_display_get_default_seat(display);
    return !seat || !gdk_seat_get_pointer(seat);
#else
    return false;
#endif
}

// The window as the compositor shows it: the toolkit's window with what GTK
// draws around it on Wayland (title bar, border; no shadow), in its
// surface's coordinates. Empty where that is unknown.
wxSize ShownSize(wxWindow* frame)
{
#ifdef __WXGTK__
    GtkWidget* widget = frame->GetHandle();
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return wxSize();
    GdkRectangle extents = {};
    gdk_window_get_frame_extents(window, &extents);
    return wxSize(extents.width, extents.height);
#else
    return frame->GetSize();
#endif
}

class WaylandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!OnWaylandWithoutPointer())
            GTEST_SKIP() << "not on a Wayland compositor without a pointer";
    }
    void TearDown() override
    {
        if (frame)
            DestroyAndWait(frame);
    }
    TestFrame* frame = nullptr;
};

TEST_F(WaylandTest, OpensAndPaintsWithoutAPointer)
{
    frame = new TestFrame;
    frame->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return frame->PaintCount() > 0; }, 10000))
        << "the drawing was never painted";
    EXPECT_TRUE(frame->IsShownOnScreen());
}

// The compositor keeps the window's place (and its panels) to itself: a
// window growing by the row could reach past the bottom of the output
// (a window of 651 pixels placed at 87 on a 768 output with weston's
// panel did). There the window keeps its size, and the drawing gives the
// row its room (at the start size, from its usual minimum) and takes it
// back.
TEST_F(WaylandTest, MeasurementsRowKeepsTheWindowsSize)
{
    frame = new TestFrame;
    frame->Show();
    ASSERT_TRUE(RunEventsUntil([&] { return frame->PaintCount() > 0; }, 10000));
    RunEventsFor(300);
    const wxSize window = frame->GetSize();
    const wxSize shown = ShownSize(frame);
    const int drawing = frame->m_drawPanel->GetSize().y;
    frame->ShowMeasurements(true);
    RunEventsFor(500);
    auto* row = wxWindow::FindWindowByName(wxT("kvlMeasurements"), frame);
    ASSERT_TRUE(row && row->IsShown());
    EXPECT_EQ(frame->GetSize(), window);
    EXPECT_EQ(ShownSize(frame), shown);
    EXPECT_EQ(frame->m_drawPanel->GetSize().y, drawing - row->GetSize().y);
    // Every control still inside the window's client area.
    const wxRect client(wxPoint(0, 0), frame->m_mainPanel->GetClientSize());
    for (wxWindow* child : frame->m_mainPanel->GetChildren()) {
        if (!child->IsShown())
            continue;
        EXPECT_TRUE(client.Contains(child->GetRect()))
            << child->GetName() << " at " << child->GetRect().y << ", height "
            << child->GetRect().height << ", client height " << client.height;
    }

    frame->ShowMeasurements(false);
    RunEventsFor(500);
    EXPECT_EQ(frame->GetSize(), window);
    EXPECT_EQ(frame->m_drawPanel->GetSize().y, drawing);
}

}  // namespace
