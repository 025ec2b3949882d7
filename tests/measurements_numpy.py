#!/usr/bin/python3
"""The measurements row's dispersion against an independent computation.

For a table of settings (both models, both demonstrations, several glasses,
bands narrow and wide) numpy computes the delays the drawing uses, from the
formulas as written down here (Cauchy's n = A + B/l^2 with the program's
pulse-delay term 2B/l^2 and c = 3e8 m/s; Sellmeier's equation with the
published coefficients, the group index by numerical differentiation), and
checks that:
- the D the row prints beside the delay is the derivative of those delays by
  the wavelength, per metre of fibre, at the lower wavelength;
- over a narrow band the row's delay is D * L * band with the same sign;
- in the simplified model's binary signal the glass's own D (-6B/(c l^3))
  follows, of the other sign, with the note that real glass delays the other
  end; in the realistic model the printed D is the glass's D.
  measurements_numpy.py KVL_MEASUREMENTS
"""
import re
import subprocess
import sys

import numpy as np

C_PROGRAM = 3e8  # the simplified model's speed of light
C_VACUUM = 299792458.0

CAUCHY = {0: (1.458, 3.54e-15), 1: (1.5046, 4.2e-15), 5: (1.728, 1.342e-14)}
# Malitson 1965 (fused silica), the SCHOTT catalogue (N-BK7, SF10): B, C in µm².
SELLMEIER = {
    0: ([0.6961663, 0.4079426, 0.8974794], [0.0684043**2, 0.1162414**2, 9.896161**2]),
    1: ([1.03961212, 0.231792344, 1.01046945], [0.00600069867, 0.0200179144, 103.560653]),
    5: ([1.61625977, 0.259229334, 1.07762317], [0.0127534559, 0.0581983954, 116.60768]),
}


def sellmeier_n(material, metres):
    b, c = SELLMEIER[material]
    u = (np.asarray(metres, dtype=np.float64) * 1e6) ** 2
    return np.sqrt(1 + sum(bi * u / (u - ci) for bi, ci in zip(b, c)))


def drawn_delay(model, binary, material, metres, length):
    """The delay the drawing gives wavelength l (m), up to a constant."""
    metres = np.asarray(metres, dtype=np.float64)
    if model == 0:
        a, b = CAUCHY[material]
        if binary:
            # Each component is delayed by (2B/lf^2 - 2B/l^2) L/c.
            return -2 * b / metres**2 * length / C_PROGRAM
        return (a + b / metres**2) * length / C_PROGRAM
    if binary:
        # Group delay L n_g / c, n_g = n - l dn/dl, dn/dl by a central
        # difference.
        h = metres * 1e-4
        dn = (sellmeier_n(material, metres + h) - sellmeier_n(material, metres - h)) / (2 * h)
        return (sellmeier_n(material, metres) - metres * dn) * length / C_VACUUM
    return sellmeier_n(material, metres) * length / C_VACUUM


def slope(f, x, h):
    return (f(x + h) - f(x - h)) / (2 * h)


def glass_d(model, material, metres):
    """D = -(l/c) d2n/dl2 of the glass, s/m^2."""
    if model == 0:
        return -6 * CAUCHY[material][1] / (C_PROGRAM * metres**3)
    h = metres * 1e-3
    n = lambda x: sellmeier_n(material, x)
    second = (n(metres + h) - 2 * n(metres) + n(metres - h)) / h**2
    return -metres / C_VACUUM * second


def row_value(row, label):
    """The number after `label ... = ` in the row, ps/(nm·km)."""
    match = re.search(re.escape(label) + r"[^=]*= (-?[0-9.]+)( × 10([⁻⁰¹²³⁴⁵⁶⁷⁸⁹]+))? ps/\(nm·km\)", row)
    if not match:
        return None
    value = float(match.group(1))
    if match.group(3):
        digits = str.maketrans("⁻⁰¹²³⁴⁵⁶⁷⁸⁹", "-0123456789")
        value *= 10.0 ** int(match.group(3).translate(digits))
    return value


def main():
    program = sys.argv[1]
    # model, binary, material, from nm, to nm, fibre m
    settings = []
    for model in (0, 1):
        for binary in (0, 1):
            for material in (0, 1, 5):
                for start in (500, 850, 1300, 1550):
                    for width in (1, 2, 50):
                        settings.append((model, binary, material, start, start + width, 1000.0))
    settings += [(0, 1, 0, 1300, 1310, 63000.0), (1, 1, 0, 1550, 1551, 10000.0)]
    lines = "".join(f"{m} {b} {g} {f} {t} {L}\n" for m, b, g, f, t, L in settings)
    out = subprocess.run([program], input=lines, capture_output=True, text=True, check=True)
    results = out.stdout.splitlines()
    assert len(results) == 2 * len(settings), out.stdout
    faults = []
    for k, (model, binary, material, start, end, length) in enumerate(settings):
        numbers = [float(x) for x in results[2 * k].split()]
        spread, sinusoid_delay, first, last, drawn, dispersion, _ = numbers
        row = results[2 * k + 1]
        lf, lt = start * 1e-9, end * 1e-9
        where = f"model {model} binary {binary} glass {material} {start}-{end} nm {length} m"
        delay = lambda x: drawn_delay(model, binary, material, x, length)
        # The printed D: the derivative of the drawn delays per metre.
        expected = slope(delay, lf, lf * 1e-5) / length
        if not np.isclose(drawn, expected, rtol=2e-3):
            faults.append(f"{where}: drawn D {drawn} against numpy {expected}")
        label = ("disperze zpoždění v obrázku" if binary else "fázová zpoždění v obrázku")
        if binary and model == 1:
            label = "disperze skla"
        printed = row_value(row, label)
        if printed is None or not np.isclose(printed, expected * 1e6, rtol=6e-3):
            faults.append(f"{where}: row's D {printed} against numpy {expected * 1e6}: {row}")
        # The row's delay against D L band, over a narrow band.
        shown = spread if binary else sinusoid_delay
        band = (lt - lf) if binary else (last - first)
        numpy_delay = float(delay(lf + band) - delay(lf))
        if not np.isclose(shown, numpy_delay, rtol=1e-3):
            faults.append(f"{where}: delay {shown} against numpy {numpy_delay}")
        if end - start <= 2:
            estimate = drawn * length * band
            if not (np.sign(estimate) == np.sign(shown) and np.isclose(estimate, shown, rtol=2e-2)):
                faults.append(f"{where}: delay {shown} against D L band {estimate}")
        # The glass's own D, and in the simplified model's pulses the note.
        true_d = glass_d(model, material, lf)
        if not np.isclose(dispersion, true_d, rtol=2e-3):
            faults.append(f"{where}: glass D {dispersion} against numpy {true_d}")
        glass_label = "skutečná disperze skla" if (binary and model == 0) else "disperze skla D"
        glass_printed = row_value(row, glass_label)
        if glass_printed is None or not np.isclose(glass_printed, true_d * 1e6, rtol=6e-3):
            faults.append(f"{where}: row's glass D {glass_printed} against {true_d * 1e6}: {row}")
        note = "skutečné sklo zpožďuje opačný konec spektra" in row
        if note != (binary == 1 and model == 0):
            faults.append(f"{where}: the note on the other end {'shown' if note else 'missing'}")
        if binary == 1 and model == 0 and not (np.sign(drawn) == -np.sign(true_d)):
            faults.append(f"{where}: drawn D {drawn} of the glass's sign {true_d}")
    for fault in faults:
        print("FAIL:", fault)
    print(f"{len(settings)} settings, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
