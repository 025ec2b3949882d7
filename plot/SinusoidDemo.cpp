/*
 * Clears the device context and strokes the sinusoid demonstration on it: the traces are computed
 * from the captured parameters, then the input is drawn at offset 0 and the output at offset 100.
 */
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "model/SimulationParameters.h"
#include "plot/PlotPrimitives.h"
#include "plot/Traces.h"

void DrawSinusoidDemo(wxDC& dc)
{
    g_plotGain = 0.5f;
    dc.Clear();
    const wxPen pen(wxColour(wxT("#000000")), 2, wxPENSTYLE_SOLID);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    const SinusoidTraces traces = ComputeSinusoidTraces(CaptureParameters());
    const int count = static_cast<int>(traces.input.size());
    DrawWavePlot(dc, traces.input.data(), count, 0, 0);
    DrawWavePlot(dc, traces.output.data(), count, 100, 0);
}
