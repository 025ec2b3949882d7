// The type of the core's extended-precision arithmetic (the delays, the
// traces' sums, the coordinates before they are truncated to pixels).
//
// Natively it is long double: a 64-bit significand on x86-64, which the
// desktop's numbers and pixels are made with. WebAssembly has no extended
// type: its long double is a 128-bit type done in software, many times slower
// than the hardware's double. The web page's core therefore computes in
// double; its coordinates then differ from the desktop's only where a value
// lies within rounding error of a whole pixel (tests/web/compare_cores.py
// counts and bounds those differences).
#pragma once

#ifdef __EMSCRIPTEN__
using Extended = double;
#else
using Extended = long double;
#endif

// Precise is the type of the few sums and products the sines' phases come
// from (the wavelengths, the time step, the angular frequencies, the phases),
// whose rounding errors the sine magnifies by the phase's size (hundreds of
// radians). Natively it is Extended (long double). In WebAssembly it is a
// pair of doubles (about 106 bits, each operation's error far below a long
// double's), rounded to double where the desktop rounds its long double: the
// results are the desktop's except where the exact value lies within a long
// double's rounding error of halfway between two doubles. Only + - * / and
// the conversion to double, for values well inside the double range (the
// exact product splits each factor, multiplying it by 2^27 + 1).
#ifdef __EMSCRIPTEN__
#include <cmath>

class Precise
{
public:
    constexpr Precise(double value = 0.0) : m_high(value), m_low(0.0) {}
    explicit operator double() const { return m_high; }

    friend Precise operator+(Precise a, Precise b)
    {
        const Precise s = TwoSum(a.m_high, b.m_high);
        return QuickTwoSum(s.m_high, s.m_low + a.m_low + b.m_low);
    }
    friend Precise operator-(Precise a, Precise b) { return a + Precise(-b.m_high, -b.m_low); }
    friend Precise operator*(Precise a, Precise b)
    {
        const Precise p = TwoProduct(a.m_high, b.m_high);
        return QuickTwoSum(p.m_high, p.m_low + (a.m_high * b.m_low + a.m_low * b.m_high));
    }
    friend Precise operator/(Precise a, Precise b)
    {
        const double q1 = a.m_high / b.m_high;
        if (!std::isfinite(q1) || !std::isfinite(b.m_high) || b.m_high == 0.0)
            return Precise(q1);  // as a double's quotient: an infinity, NaN or 0
        Precise r = a - b * Precise(q1);
        const double q2 = r.m_high / b.m_high;
        r = r - b * Precise(q2);
        const double q3 = r.m_high / b.m_high;
        return QuickTwoSum(q1, q2) + Precise(q3);
    }

private:
    constexpr Precise(double high, double low) : m_high(high), m_low(low) {}
    // a + b exactly as a pair; the second for |a| >= |b|.
    static Precise TwoSum(double a, double b)
    {
        const double s = a + b;
        const double v = s - a;
        return {s, (a - (s - v)) + (b - v)};
    }
    static Precise QuickTwoSum(double a, double b)
    {
        const double s = a + b;
        return {s, b - (s - a)};
    }
    // a * b exactly as a pair (Dekker: each split into halves of 26 bits).
    static Precise TwoProduct(double a, double b)
    {
        const double p = a * b;
        const double ca = 134217729.0 * a;  // 2^27 + 1
        const double ah = ca - (ca - a), al = a - ah;
        const double cb = 134217729.0 * b;
        const double bh = cb - (cb - b), bl = b - bh;
        return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
    }

    double m_high;
    double m_low;
};
#else
using Precise = long double;
#endif
