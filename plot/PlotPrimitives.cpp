#include "PlotPrimitives.h"

#include <wx/dc.h>
#include <wx/pen.h>

#include "model/SimulationParameters.h"
#include "plot/PlotGeometry.h"

namespace {

void DrawSegments(wxDC& dc, const std::vector<Segment>& segments)
{
    for (const Segment& s : segments)
        dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
}

}  // namespace

void DrawStepPlot(wxDC& dc, const double* samples, int count, int offset, int width)
{
    DrawSegments(dc, StepPlotSegments(samples, count, offset, width, g_plotAmplitude, g_plotGain));
}

void DrawWavePlot(wxDC& dc, const double* samples, int count, int offset, int normalise)
{
    const WavePlotShape shape =
        WavePlotSegments(samples, count, offset, normalise, g_plotAmplitude, g_plotGain);

    const wxPen tracePen = dc.GetPen();
    dc.SetPen(*wxGREY_PEN);
    DrawSegments(dc, {shape.baseLine});
    dc.SetPen(tracePen);

    DrawSegments(dc, shape.trace);
}
