// Slider positions turned into physical quantities, and the texts of the
// seven value displays. Numbers are formatted with a '.' decimal point in
// every locale.
#pragma once

#include <string>
#include <string_view>

// Shown in the graph-scale and pulse-length displays while the sinusoid
// demonstration is selected.
extern const char kNotAdjustableText[];

// Fibre length in metres for a slider position: p * 1e-6 in the sinusoid
// demonstration, 10^(p/125) in the binary-signal demonstration.
double FibreLengthFromPosition(int position, bool binaryMode);
// Wavelength in metres for a slider position in nanometres.
double WavelengthFromPosition(int position);
// Pulse length in seconds, 10^(p/100 - 12).
double PulseLengthFromPosition(int position);

// printf-style "%.<precision>f", but locale independent.
std::string FormatFixed(double value, int precision);
// printf-style "%e", but locale independent.
std::string FormatScientific(double value);

std::string FibreLengthText(double metres, bool binaryMode);  // "%.3f mm" / "%.3f km"
std::string WavelengthText(double metres);                    // "%.0f nm"
std::string CauchyBText(double squareMetres);                 // "%e"
std::string GraphScaleText(int scale);                        // "%dx"
std::string PulseLengthText(double seconds);                  // four time units
std::string SinusoidCountText(int count);                     // "%d"

// Reads the signal text character by character into samples[1 .. length-1]:
// a '1' gives 1.0, anything else (or a missing character) 0.0. samples[0] is
// left alone.
void ParseSignalBits(std::wstring_view text, double* samples, int length);
