// Numbers written as text, '.' as the decimal point in every locale: the one
// place where the program turns a double into digits ({fmt}, whose own float
// formatting is the same on every platform the program is built for).
#pragma once

#include <string>

enum class NumberStyle {
    Fixed,       // printf's "%.<precision>f"
    Scientific,  // printf's "%.<precision>e"
    Shortest,    // the shortest text that reads back to the same double, in
                 // fixed or scientific notation, whichever is shorter (fixed
                 // on a tie), as std::to_chars(value) writes it
};

std::string NumberText(double value, NumberStyle style, int precision = 0);

// printf-style "%.<precision>f", but locale independent.
std::string FormatFixed(double value, int precision);
// FormatFixed without the trailing zeros (and a trailing point): 1.458, 2.
std::string FormatTrimmed(double value, int precision);
// printf-style "%e", but locale independent.
std::string FormatScientific(double value);

// A number with three significant digits, '.' as the decimal point: 1.23,
// 12.3, 123, 1230, 123000; below 0.001 and from a million on with a power
// of ten (PowerOfTenText: "2.66 × 10⁻⁸", "6.65 × 10¹³"). NaN and infinities
// read "—".
std::string SignificantText(double value);

// A number with three significant digits times a power of ten, the exponent
// in superscript digits: "2.66 × 10⁻⁸", "-2.62 × 10⁹", "1.00 × 10⁰".
std::string PowerOfTenText(double value);

// A time with three significant digits in a unit that suits it: s, ms, µs,
// ns, ps, fs or as ("1.23 ns", "-59.0 fs", "0 s"); below an attosecond in
// seconds with a power of ten ("-1.57 × 10⁻²⁰ s").
std::string TimeText(double seconds);

// The unit TimeText writes a time in: its size in seconds and its symbol
// (s, ms, µs, ns, ps, fs, as; "as" also below an attosecond, "s" for 0 and
// where the time is not finite).
struct TimeUnit {
    double size;
    const char* symbol;
};
TimeUnit TimeUnitOf(double seconds);
