// The drawing panel's picture as the window draws it, or with every segment
// drawn as a line of its own through the device context (DrawSceneAsLines:
// what the window does where the context has no cairo, and how the program
// drew every picture before it kept the picture in memory). The tests hold
// the window's picture against the lines; the benchmarks compare the two.
#pragma once

#include <wx/dc.h>

#include "gui/DrawingPanel.h"
#include "gui/PlotPrimitives.h"
#include "plot/PlotScene.h"

enum class PlotRoute { Automatic, Lines };

inline void DrawDemoBy(DrawingPanel& panel, wxDC& dc, DemoKind demo, PlotRoute route)
{
    if (route == PlotRoute::Lines) {
        const wxSize size = dc.GetSize();
        DrawSceneAsLines(dc, panel.SceneOf(demo, size.x, size.y));
    } else {
        panel.DrawDemonstration(dc, demo);
    }
}
