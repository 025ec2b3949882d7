/*
 * Paints the binary signal demonstration: the formula bitmap if it loads, the input samples as
 * steps and the computed output as a wave.
 */
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "model/SimulationParameters.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotPrimitives.h"
#include "plot/Traces.h"
#include "res/ResourceBitmap.h"

void DrawBinarySignalDemo(wxDC& dc)
{
    const wxBitmap formula = LoadResourceBitmap(wxT("obr"));
    // Set before CaptureParameters() below, so the traces are computed with this gain; the global
    // keeps it after painting.
    g_plotGain = 1.0f;
    dc.Clear();
    if (formula.IsOk())
        dc.DrawBitmap(formula, 0, 0, false);

    const wxPen pen(wxColour(wxT("#000000")), 3, wxPENSTYLE_SOLID);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    const BinaryTraces traces = ComputeBinaryTraces(CaptureParameters());
    DrawStepPlot(dc, g_signalSamples, kSignalSampleCount, 50,
                 kWavePlotWidth / EffectiveXScale(g_xScale));
    DrawWavePlot(dc, traces.output.data(), static_cast<int>(traces.output.size()), 150, 0);
}
