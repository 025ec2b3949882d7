// Drawing of the traces onto any device context (window, memory bitmap, SVG).
#pragma once

class wxDC;

// Square-wave trace of count slots spread over width pixels, base line at
// y = offset + g_plotAmplitude. Draws with the pen selected on dc.
void DrawStepPlot(wxDC& dc, const double* samples, int count, int offset, int width);

// Polyline trace of count samples spread over 920 pixels, over a grey base
// line. normalise == 1 scales the trace by twice its largest sample. The pen
// selected on dc is used for the trace and is selected again afterwards.
void DrawWavePlot(wxDC& dc, const double* samples, int count, int offset, int normalise);

// The two demonstrations, each redrawing the whole panel from the simulation
// parameter set.
void DrawSinusoidDemo(wxDC& dc);
void DrawBinarySignalDemo(wxDC& dc);
