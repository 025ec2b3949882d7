#include "PlotPrimitives.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "model/SimulationParameters.h"
#include "plot/PlotGeometry.h"

namespace {

// Draws each segment as a line of its own, on whole pixels. Where the device
// context draws through a graphics context (GTK 3 windows and bitmaps), the
// segments go over in one call without anti-aliasing: they are stroked as
// separate lines, crisp like the toolkit's plain drawing and at a fraction
// of the cost of one anti-aliased stroke per segment. Elsewhere (SVG, print)
// each segment is a DrawLine.
void DrawSegments(wxDC& dc, const std::vector<Segment>& segments)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc) {
        for (const Segment& s : segments)
            dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    std::vector<wxPoint2DDouble> begins, ends;
    begins.reserve(segments.size());
    ends.reserve(segments.size());
    for (const Segment& s : segments) {
        begins.emplace_back(s.x1, s.y1);
        ends.emplace_back(s.x2, s.y2);
    }
    const wxAntialiasMode mode = gc->GetAntialiasMode();
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    gc->StrokeLines(segments.size(), begins.data(), ends.data());
    gc->SetAntialiasMode(mode);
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
