// The settings over which the drawing panel's picture is compared and its
// painting timed: both demonstrations, every sinusoid count from 1 to 20,
// the fibre from 0 to its longest, narrow and wide wavelength spans, x scale
// 1 to 16, several signals and pulse lengths, every glass. Each setting is
// given as control positions, as a student would set them.
#pragma once

#include <string>
#include <vector>

struct PictureSetting {
    int mode;            // 0 Sinusovky, 1 Binární signál
    int sinusoidCount;   // slider position 1..20
    int fibre;           // slider position 0..951
    int wavelengthFrom;  // slider positions 1..2000 (nm)
    int wavelengthTo;
    int material;        // 0..5
    int pulse;           // slider position 1..1200
    int scale;           // slider position 1..16
    const char* signal;  // text of the signal field

    std::string Name() const
    {
        return std::string(mode == 0 ? "sin" : "bin") + "_n" + std::to_string(sinusoidCount) +
               "_f" + std::to_string(fibre) + "_w" + std::to_string(wavelengthFrom) + "-" +
               std::to_string(wavelengthTo) + "_m" + std::to_string(material) + "_p" +
               std::to_string(pulse) + "_x" + std::to_string(scale) + "_s" + signal;
    }
};

// The start settings of the window.
inline PictureSetting StartSetting()
{
    return {0, 2, 0, 400, 500, 0, 600, 4, "01010000"};
}

inline std::vector<PictureSetting> PictureSweep()
{
    struct Span {
        int from, to;
    };
    // Narrow, the start span, wide, and the widest the sliders allow.
    const Span spans[] = {{400, 405}, {400, 500}, {300, 1600}, {1, 2000}};
    const int fibres[] = {0, 1, 37, 250, 951};
    const char* const signals[] = {"01010000", "11111111", "10000001", "00000000",
                                   "1",        "0110",     "10101010", "11110000"};
    const int pulses[] = {600, 1, 300, 900, 1200};

    std::vector<PictureSetting> sweep;
    sweep.push_back(StartSetting());
    int k = 0;
    for (int count : {1, 2, 3, 4, 5, 7, 10, 13, 16, 20}) {
        for (const int fibre : fibres) {
            const Span& span = spans[k % 4];
            sweep.push_back({0, count, fibre, span.from, span.to, k % 6, 600, 4, "01010000"});
            ++k;
        }
    }
    k = 0;
    for (int scale : {1, 2, 4, 8, 16}) {
        for (const int fibre : fibres) {
            for (int s = 0; s < 2; ++s) {
                const Span& span = spans[(k + s) % 4];
                sweep.push_back(
                    {1, 2, fibre, span.from, span.to, k % 6, pulses[k % 5], scale, signals[k % 8]});
                ++k;
            }
        }
    }
    return sweep;
}
