// Pixel geometry of the two kinds of trace, as plain data: the line segments
// of a square wave and of a sampled wave, which SinusoidScene and
// BinarySignalScene (plot/PlotScene.h) make into the strokes of the picture.
// Coordinates are device pixels of the drawing panel, origin top-left,
// y downward.
#pragma once

#include <vector>

#include "model/Extended.h"

constexpr int kPlotLeft = 20;        // x of the first sample
constexpr int kWavePlotWidth = 920;  // width over which wave samples are spread
constexpr int kBaseLineRight = 900;  // right end of a wave plot's base line

struct Segment {
    int x1, y1, x2, y2;
    bool operator==(const Segment& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
};

// Converts an extended-precision coordinate to a pixel by truncation toward
// zero. Values beyond the int range (and NaN) are clamped so the conversion
// is always defined.
int TruncateToPixel(Extended v);

// Square-wave trace of count slots spread over width pixels.
// amplitude and gain are the parameter set's plotAmplitude and plotGain.
std::vector<Segment> StepPlotSegments(const double* samples, int count, int offset, int width,
                                      int amplitude, float gain);

struct WaveStride {
    double step;  // horizontal distance in pixels between drawn vertices, times the stride
    int stride;   // only every stride-th sample becomes a vertex
};
WaveStride WavePlotStride(int count);

struct WavePlotShape {
    Segment baseLine;            // drawn with the grey pen
    std::vector<Segment> trace;  // drawn with the caller's pen
};

// Polyline trace of count samples spread over 920 pixels, with its base line.
// normalise == 1 scales the trace by twice its largest sample.
WavePlotShape WavePlotSegments(const double* samples, int count, int offset, int normalise,
                               int amplitude, float gain);
