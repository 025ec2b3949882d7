#!/usr/bin/python3
"""The optical link against an independent numpy implementation.

For a sweep of random settings (a fixed seed: the same sweep every run) this
computes, from the model as docs/lab.md writes it down, and compares with
what kvl-lab-report prints (--signals):
- the fibre's D and slope (bulk glass: Sellmeier's n differentiated
  numerically), beta2 and beta3 (beta3 as d beta2 / d omega, numerically),
  the net dispersion, the received power, the limits of the plane;
- the sent intensity (PRBS 2^7 - 1 by its recurrence, NRZ/RZ shapes, the
  single Gaussian pulse);
- the intensity at the fibre's end: the field propagated with numpy's FFT;
  a broad source summed over 301 spectral lines, each a narrow-band field at
  its own frequency (no slices' tents: the plain sum the model approximates);
- the received intensity after the 4th-order Bessel filter (its -3 dB point
  and its delay found numerically here);
- the rms widths in and out, the eye's opening and Q;
- the plane's limits and the verdict, from numpy's own Q and eye and the
  textbook's criteria, over links about 10 Gb/s x 80 km (their eye's
  opening, its penalty against 0 km and Q printed as a table).
  link_numpy.py KVL_LAB_REPORT
"""
import json
import subprocess
import sys

import numpy as np

C_NM_PS = 299792.458
C_VACUUM = 299792458.0
# Malitson 1965 (fused silica), the SCHOTT catalogue (N-BK7, SF10): B, C in um^2.
SELLMEIER = {
    0: ([0.6961663, 0.4079426, 0.8974794], [0.0684043**2, 0.1162414**2, 9.896161**2]),
    1: ([1.03961212, 0.231792344, 1.01046945], [0.00600069867, 0.0200179144, 103.560653]),
    5: ([1.61625977, 0.259229334, 1.07762317], [0.0127534559, 0.0581983954, 116.60768]),
}
# The silica fibre's loss, dB/km (docs/lab.md), interpolated in log(loss).
LOSS = [(800, 3.0), (850, 2.5), (980, 1.3), (1100, 0.75), (1240, 0.45), (1310, 0.35),
        (1383, 0.32), (1460, 0.25), (1550, 0.20), (1625, 0.22), (1700, 0.32)]


def silica_loss(nm):
    xs, ys = zip(*LOSS)
    return float(np.exp(np.interp(nm, xs, np.log(ys))))


def glass_d(glass, nm):
    """-(l/c) d2n/dl2 in ps/(nm km), n differentiated numerically."""
    b, c = SELLMEIER[glass]

    def n(l_nm):
        u = (l_nm * 1e-3) ** 2
        return np.sqrt(1 + sum(bi * u / (u - ci) for bi, ci in zip(b, c)))

    h = 2.0
    d2 = (-n(nm + 2 * h) + 16 * n(nm + h) - 30 * n(nm) + 16 * n(nm - h) - n(nm - 2 * h)) / (
        12 * (h * 1e-9) ** 2)  # per m^2
    return -(nm * 1e-9 / C_VACUUM) * d2 * 1e6


def fibre(name, glass, nm):
    """(D, slope, loss) of a fibre at nm."""
    def g652(l):
        return 0.09 / 4 * (l - 1310.0**4 / l**3)

    if name == "g652":
        d = g652
        loss = silica_loss(nm)
    elif name == "g655":
        d = lambda l: 4.5 + 0.045 * (l - 1550)  # noqa: E731
        loss = 1.05 * silica_loss(nm)
    elif name == "dcf":
        h = 1e-3
        smf_slope = (g652(1550 + h) - g652(1550 - h)) / (2 * h)
        rds = smf_slope / g652(1550)
        d = lambda l: -100 + (-100 * rds) * (l - 1550)  # noqa: E731
        loss = 2.5 * silica_loss(nm)
    else:
        d = lambda l: glass_d(glass, l)  # noqa: E731
        loss = silica_loss(nm)
    h = 1.0 if name == "glass" else 1e-3
    return d(nm), (d(nm + h) - d(nm - h)) / (2 * h), loss


def betas(dfun_value, slope, nm):
    """beta2 = -D l^2 / (2 pi c); beta3 = d beta2 / d omega, numerically."""
    def beta2_at(l):
        d = dfun_value + slope * (l - nm)
        return -d * l**2 / (2 * np.pi * C_NM_PS)

    w0 = 2 * np.pi * C_NM_PS / nm
    dw = w0 * 1e-6
    beta3 = (beta2_at(2 * np.pi * C_NM_PS / (w0 + dw)) -
             beta2_at(2 * np.pi * C_NM_PS / (w0 - dw))) / (2 * dw)
    return beta2_at(nm), beta3


def prbs7():
    bits = [1] * 7
    for _ in range(127):
        bits.append(bits[-7] ^ bits[-6])
    return np.array(bits[7:], dtype=float)


def pattern_intensity(bits, code, bit_ps, t):
    pos = t / bit_ps
    k = np.floor(pos).astype(int)
    u = pos - k
    n = len(bits)
    here = bits[k % n]
    if code == "rz":
        return here * np.sin(np.pi * u) ** 2
    edge = 0.3
    before = bits[(k - 1) % n]
    after = bits[(k + 1) % n]
    out = here.copy()
    lo = u < edge / 2
    s = 0.5 * (1 + np.sin(np.pi * u[lo] / edge))
    out[lo] = before[lo] * (1 - s) + here[lo] * s
    hi = u > 1 - edge / 2
    s = 0.5 * (1 + np.sin(np.pi * (u[hi] - 1) / edge))
    out[hi] = here[hi] * (1 - s) + after[hi] * s
    return out


def chirped(p, chirp):
    field = np.zeros(p.shape, dtype=complex)
    on = p > 1e-30
    field[on] = np.sqrt(p[on]) * np.exp(1j * chirp / 2 * np.log(p[on]))
    return field


def arrive(field, dt, spans, sigma_w):
    """Intensity at the end. A broad source's Gaussian spectrum averaged
    exactly: I(t) = E over the source's offset W of |a_W(t)|^2, in the
    intensity's spectrum a double sum over pairs of the field's bins with
    the Gaussian average of exp(i (phi(a + W) - phi(b + W))) in closed form
    (phi cubic: the exponent is quadratic in W)."""
    n = len(field)
    w = -2 * np.pi * np.fft.fftfreq(n, dt)  # the textbook's omega (exp(+i w t))
    spectrum = np.fft.fft(field)
    b2 = sum(beta2 * km for beta2, _, km in spans)
    b3 = sum(beta3 * km for _, beta3, km in spans)

    def phase(x):
        return b2 / 2 * x**2 + b3 / 6 * x**3

    if sigma_w == 0:
        return np.abs(np.fft.ifft(spectrum * np.exp(1j * phase(w)))) ** 2
    # The bins that carry the field.
    keep = np.nonzero(np.abs(spectrum) > 1e-10 * np.abs(spectrum).max())[0]
    a_s = spectrum[keep]
    wk = w[keep]
    result = np.zeros(n, dtype=complex)
    var = sigma_w**2
    for start in range(0, len(keep), 256):
        rows = slice(start, start + 256)
        a = wk[rows, None]
        b = wk[None, :]
        c0 = phase(a) - phase(b)
        c1 = b2 * (a - b) + b3 / 2 * (a**2 - b**2)
        c2 = b3 / 2 * (a - b)
        d = 1 - 2j * c2 * var
        kernel = np.exp(1j * c0 - c1**2 * var / (2 * d)) / np.sqrt(d)
        terms = a_s[rows, None] * np.conj(a_s[None, :]) * kernel
        p = (keep[rows, None] - keep[None, :]) % n
        result += np.bincount(p.ravel(), weights=terms.real.ravel(), minlength=n)
        result += 1j * np.bincount(p.ravel(), weights=terms.imag.ravel(), minlength=n)
    return np.real(np.fft.ifft(result / n))


def bessel_filter(intensity, dt, fc_ghz):
    """4th-order Bessel, -3 dB at fc, its DC group delay removed."""
    poly = np.array([1.0, 10.0, 45.0, 105.0, 105.0])

    def h(x):  # x: normalised angular frequency
        return 105.0 / np.polyval(poly, 1j * x)

    lo, hi = 0.1, 10.0
    for _ in range(200):  # |H| = 1/sqrt 2
        mid = (lo + hi) / 2
        if abs(h(mid)) > 2**-0.5:
            lo = mid
        else:
            hi = mid
    x3 = (lo + hi) / 2
    eps = 1e-6
    delay = -(np.angle(h(eps)) - np.angle(h(-eps))) / (2 * eps)  # normalised
    f = np.fft.fftfreq(len(intensity), dt) * 1000.0  # GHz
    x = f / fc_ghz * x3
    scale = x3 / (2 * np.pi * fc_ghz)  # ns per normalised second
    shift = np.exp(1j * 2 * np.pi * f * delay * scale)
    return np.real(np.fft.ifft(np.fft.fft(intensity) * h(x) * shift))


def rms(intensity, t):
    s = intensity.sum()
    mean = (intensity * t).sum() / s
    return np.sqrt((intensity * (t - mean) ** 2).sum() / s)


def judge(values, bits, noise):
    ones = values[bits == 1]
    zeros = values[bits == 0]
    if len(ones) == 0:
        return 0.0, 0.0
    mu1, var1 = ones.mean(), ones.var()
    mu0, var0, high0 = (zeros.mean(), zeros.var(), zeros.max()) if len(zeros) else (0, 0, 0)
    q = max(0.0, (mu1 - mu0) / (np.sqrt(var1 + noise**2) + np.sqrt(var0 + noise**2)))
    opening = min(1.0, max(0.0, (ones.min() - high0) / mu1)) if mu1 > 0 else 0.0
    return q, opening


def sample(signal, dt, t, periodic):
    n = len(signal)
    pos = np.asarray(t) / dt
    i = np.floor(pos).astype(int)
    u = pos - i
    if periodic:
        return signal[i % n] * (1 - u) + signal[(i + 1) % n] * u
    padded = lambda j: np.where((j >= 0) & (j < n), signal[np.clip(j, 0, n - 1)], 0.0)  # noqa
    return padded(i) * (1 - u) + padded(i + 1) * u


def model(s, report):
    """Everything numpy computes for settings s on the report's time axis;
    out["judge"](received) judges another received signal's eye with the
    same clock (the readouts' logic apart from the propagation)."""
    out = {}
    nm = s["lambda"]
    d1, s1, a1 = fibre(s["fibre"], s["glass"], nm)
    d2, s2, a2 = fibre("dcf", 0, nm)
    b21, b31 = betas(d1, s1, nm)
    b22, b32 = betas(d2, s2, nm)
    spans = [(b21, b31, s["length"]), (b22, b32, s["dcf"])]
    out.update(dispersionPsNmKm=d1, slopePsNm2Km=s1, beta2Ps2Km=b21, beta3Ps3Km=b31)
    out["netDispersionPsNm"] = d1 * s["length"] + d2 * s["dcf"]
    out["receivedDbm"] = s["launch"] - a1 * s["length"] - a2 * s["dcf"]
    broad = s["source"] != "laser"
    sigma_w = 2 * np.pi * C_NM_PS * s["width"] / nm**2 if broad else 0.0

    t = np.array(report["timePs"])
    dt = report["samplePs"]
    n = len(t)
    bit_ps = 1000.0 / s["rate"]
    single = s["pattern"] == "pulse"
    if single:
        t0 = s["t0"]
        tc = t - n * dt / 2
        field = np.exp(-(1 + 1j * s["chirp"]) * tc**2 / (2 * t0**2))
        sent = np.abs(field) ** 2
        pulse = None
    else:
        bits = prbs7() if s["pattern"] == "prbs7" else np.array([float(c) for c in s["bits"]])
        sent = pattern_intensity(bits, s["code"], bit_ps, t)
        field = chirped(sent, s["chirp"])
        lone = np.zeros(len(bits))
        lone[len(bits) // 2] = 1
        sent_pulse = pattern_intensity(lone, s["code"], bit_ps, t)
        pulse = chirped(sent_pulse, s["chirp"])
    out["sent"] = sent
    arrived = arrive(field, dt, spans, sigma_w)
    out["arrived"] = arrived
    received = bessel_filter(arrived, dt, 0.7 * s["rate"])
    out["received"] = received
    if single:
        out["widthInPs"] = t0 / np.sqrt(2)
        out["widthOutPs"] = rms(arrived, t)
        # Where the samples are coarser than the pulse's spectrum asks (+-7
        # rms within the band), the closed form (Agrawal's rms width of a
        # chirped Gaussian from a Gaussian source).
        spectral_rms = np.sqrt((1 + s["chirp"] ** 2) / 2) / t0
        if dt > np.pi / (7 * spectral_rms) * (1 + 1e-12):
            b2 = sum(b * km for b, _, km in spans)
            b3 = sum(b * km for _, b, km in spans)
            s0 = t0 / np.sqrt(2)
            v = 2 * sigma_w * s0
            c = s["chirp"]
            out["widthOutPs"] = s0 * np.sqrt((1 + c * b2 / (2 * s0**2)) ** 2 +
                                             (1 + v**2) * (b2 / (2 * s0**2)) ** 2 +
                                             ((1 + c**2 + v**2) * b3 / (4 * np.sqrt(2) * s0**3)) ** 2)
    else:
        out["widthInPs"] = rms(sent_pulse, t)
        pulse_arrived = arrive(pulse, dt, spans, sigma_w)
        out["widthOutPs"] = rms(pulse_arrived, t)

    # The noise: Q = 6 for an ideal NRZ eye (mean 1/2) at the sensitivity.
    mean = 0.5 if single else sent.mean()
    rx = 10 ** (out["receivedDbm"] / 10)
    noise = 10 ** (s["sensitivity"] / 10) / 6 * mean / rx
    # The clock from a pulse's centroid, then the best phase within half a
    # bit of the bit's centre.
    def centroid(x):
        return (x * t).sum() / x.sum()

    if single:
        centre = centroid(arrived)
        offsets = np.array([-bit_ps, 0.0, bit_ps])
        judged = np.array([0, 1, 0])
    else:
        centre = 0.5 * bit_ps + centroid(pulse_arrived) - centroid(sent_pulse)
        offsets = np.arange(len(bits)) * bit_ps
        judged = bits.astype(int)

    def judge_eye(signal):
        best = None
        for phase in range(33):
            at = centre + bit_ps * (phase / 32 - 0.5) + offsets
            q_here, open_here = judge(sample(signal, dt, at, not single), judged, noise)
            if best is None or q_here > best[0]:
                best = (q_here, open_here)
        return best

    out["judge"] = judge_eye
    q, opening = judge_eye(received)
    out["q"] = q
    out["eyeOpening"] = opening
    return out


KEYS_NUMERIC = ["rate", "t0", "width", "chirp", "lambda", "length", "dcf", "launch",
                "sensitivity", "glass"]


def random_settings(rng):
    s = {
        "pattern": rng.choice(["prbs7", "bits", "pulse"]),
        "bits": "".join(rng.choice(["0", "1"], size=int(rng.integers(8, 33)))),
        "rate": float(np.round(10 ** rng.uniform(-0.5, 1.6), 3)),
        "code": rng.choice(["nrz", "rz"]),
        "t0": float(np.round(10 ** rng.uniform(0.3, 2), 3)),
        "source": rng.choice(["laser", "laser", "dfb", "fp", "led"]),
        "chirp": float(np.round(rng.uniform(-4, 4), 2)),
        "lambda": float(np.round(rng.uniform(1260, 1650), 1)),
        "fibre": rng.choice(["g652", "g652", "g655", "dcf", "glass"]),
        "glass": int(rng.choice([0, 1, 5])),
        "length": float(np.round(rng.uniform(0, 120), 2)),
        "dcf": float(np.round(rng.uniform(0, 20), 2)) if rng.random() < 0.4 else 0.0,
        "launch": float(np.round(rng.uniform(-10, 10), 1)),
        "sensitivity": float(np.round(rng.uniform(-35, -15), 1)),
    }
    s["width"] = {"laser": 0.1, "dfb": 0.1, "fp": 1.0, "led": 5.0}[s["source"]]
    s["width"] = float(np.round(s["width"] * 10 ** rng.uniform(-0.5, 0.3), 3))
    if s["fibre"] == "dcf":
        s["length"] = float(np.round(s["length"] / 10, 2))
    return s


def run(program, s):
    args = [program, "--signals"] + [f"{k}={v}" for k, v in s.items()]
    out = subprocess.run(args, capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def limits(s):
    """The plane's limits at the settings' bit rate, from docs/lab.md: the
    least of the textbook's dispersion criteria (the link's net figures per
    km of the first span where there is a compensating span) and the loss
    limit; with the criterion that sets the first."""
    nm = s["lambda"]
    d1, s1, a1 = fibre(s["fibre"], s["glass"], nm)
    d2, s2, a2 = fibre("dcf", 0, nm)
    b21, b31 = betas(d1, s1, nm)
    b22, b32 = betas(d2, s2, nm)
    length, dcf = s["length"], s["dcf"]
    d, slope, b2, b3 = d1, s1, b21, b31
    if length > 0 and dcf > 0:
        d = (d1 * length + d2 * dcf) / length
        slope = (s1 * length + s2 * dcf) / length
        b2 = (b21 * length + b22 * dcf) / length
        b3 = (b31 * length + b32 * dcf) / length
    b = s["rate"] / 1000.0
    found = [(np.inf, "none")]
    if b2 != 0:
        found.append((1 / (16 * b**2 * abs(b2)), "beta2"))
    if b3 != 0:
        found.append((0.324**3 / (b**3 * abs(b3)), "beta3"))
    if s["source"] != "laser":
        w = s["width"]
        if d != 0:
            found.append((1 / (4 * b * abs(d) * w), "sourceWidth"))
        if slope != 0:
            found.append((1 / (np.sqrt(8) * b * abs(slope) * w**2), "sourceWidthSlope"))
    km, criterion = min(found)
    margin = s["launch"] - a2 * dcf - s["sensitivity"]
    loss_km = 0.0 if margin <= 0 else margin / a1
    return min(km, 1e6), criterion, min(loss_km, 1e6)


def expected_verdict(s, q, opening):
    """The verdict as docs/lab.md states it, from numpy's own Q, eye and limits."""
    dispersion_km, _, loss_km = limits(s)
    beyond_d = s["length"] > dispersion_km
    beyond_l = s["length"] > loss_km
    if q >= 6:
        return {(False, False): "errorFree", (True, False): "errorFreeBeyondDispersion",
                (False, True): "errorFreeBeyondLoss", (True, True): "errorFreeBeyondBoth"}[
                    (beyond_d, beyond_l)]
    if beyond_d or beyond_l:
        return {(True, False): "dispersion", (False, True): "loss",
                (True, True): "dispersionAndLoss"}[(beyond_d, beyond_l)]
    return "smallMargin" if opening >= 0.8 else "dispersionWithinLimit"


# Links about 10 Gb/s over 80 km of G.652 at 1550 nm, and the other paths of
# the verdict: each judged by numpy (its own propagation, eye and Q, and the
# textbook's limits) against the report's verdict and limits. Kept off the
# limits' edges, so that numpy's Q and the program's agree on the side of 6.
VERDICT_CASES = [
    {"length": 0}, {"length": 20}, {"length": 40}, {"length": 80}, {"length": 100},
    {"length": 120}, {"source": "dfb", "width": 0.1}, {"source": "dfb", "width": 0.1, "dcf": 13.7},
    {"rate": 1, "source": "fp", "width": 2, "length": 9},
    {"rate": 1, "source": "fp", "width": 2, "length": 12},
    {"rate": 1, "length": 150}, {"length": 200, "launch": -5},
    {"lambda": 1310, "length": 82, "code": "rz"},
    {"launch": -20, "length": 45, "pattern": "bits", "bits": "10000000"},
    {"code": "rz", "chirp": -5, "length": 20},
    {"lambda": 1310, "length": 76, "pattern": "bits", "bits": "11101110"},
]


def check_verdicts(program, faults, table):
    opening_at_zero = None
    for s in VERDICT_CASES:
        report = run(program, s)
        settings = report["settings"]
        for key in KEYS_NUMERIC:
            settings[key] = float(settings[key])
        settings["glass"] = int(settings["glass"])
        want = model(settings, report)
        where = " ".join(f"{k}={v}" for k, v in s.items())
        dispersion_km, criterion, loss_km = limits(settings)
        got = report["readouts"]
        if not np.isclose(got["dispersionLimitKm"], dispersion_km, rtol=1e-6):
            faults.append(f"{where}: dispersion limit {got['dispersionLimitKm']} against numpy "
                          f"{dispersion_km}")
        if got["dispersionCriterion"] != criterion:
            faults.append(f"{where}: criterion {got['dispersionCriterion']} against {criterion}")
        if not np.isclose(got["lossLimitKm"], loss_km, rtol=1e-6):
            faults.append(f"{where}: loss limit {got['lossLimitKm']} against numpy {loss_km}")
        verdict = expected_verdict(settings, want["q"], want["eyeOpening"])
        if report["verdict"] != verdict:
            faults.append(f"{where}: verdict {report['verdict']} against numpy's {verdict} "
                          f"(Q {want['q']:.2f}, eye {want['eyeOpening']:.3f})")
        if s == {"length": 0}:
            opening_at_zero = want["eyeOpening"]
        if len(s) == 1 and "length" in s and opening_at_zero:
            penalty = 10 * np.log10(opening_at_zero / want["eyeOpening"]) if want[
                "eyeOpening"] > 0 else np.inf
            table.append(f"  {settings['length']:5.0f} km: eye {want['eyeOpening']:.3f}, "
                         f"penalty {penalty:.2f} dB, Q {want['q']:.2f}, limit "
                         f"{dispersion_km:.1f} km, {report['verdict']}")


def main():
    program = sys.argv[1]
    rng = np.random.default_rng(20270104)
    faults = []
    cases = [random_settings(rng) for _ in range(40)]
    # A few set by hand: the default link, a compensated one, a broad pulse.
    cases += [
        {},
        {"length": 80, "dcf": 13.66, "source": "fp", "width": 1},
        {"pattern": "pulse", "source": "led", "width": 20, "lambda": 1310, "length": 10,
         "t0": 100},
    ]
    for s in cases:
        report = run(program, s)
        settings = report["settings"]  # as clamped: every key
        for key in KEYS_NUMERIC:
            settings[key] = float(settings[key])
        settings["glass"] = int(settings["glass"])
        got = report["readouts"]
        want = model(settings, report)
        where = " ".join(f"{k}={v}" for k, v in s.items()) or "(defaults)"
        broad = settings["source"] != "laser"

        def check(name, expected, actual, rtol, atol=1e-12):
            if actual is None or not np.isclose(actual, expected, rtol=rtol, atol=atol):
                faults.append(f"{where}: {name} {actual} against numpy {expected}")

        for name in ["dispersionPsNmKm", "beta2Ps2Km", "netDispersionPsNm", "receivedDbm"]:
            check(name, want[name], got[name], 1e-6, 1e-6)
        check("slopePsNm2Km", want["slopePsNm2Km"], got["slopePsNm2Km"], 1e-4, 1e-6)
        check("beta3Ps3Km", want["beta3Ps3Km"], got["beta3Ps3Km"], 1e-4, 1e-6)
        sent = np.array(report["sent"])
        if np.max(np.abs(sent - want["sent"])) > 1e-9:
            faults.append(f"{where}: sent intensity differs by {np.max(np.abs(sent - want['sent']))}")
        # The intensities, relative to the sent peak: the tents between a
        # broad source's slices against the plain sum over 301 lines.
        tolerance = 0.02 if broad else 1e-5
        for name in ["arrived", "received"]:
            diff = np.max(np.abs(np.array(report[name]) - want[name]))
            if diff > tolerance:
                faults.append(f"{where}: {name} intensity differs by {diff}")
        check("widthInPs", want["widthInPs"], got["widthInPs"], 1e-6)
        check("widthOutPs", want["widthOutPs"], got["widthOutPs"], 0.005 if broad else 1e-5)
        # Q and the eye's opening: judged by numpy on the program's own
        # received signal, they agree closely; from numpy's own signal too
        # where the eye is open (a closed eye's Q is the difference of nearly
        # equal levels: a 2 % difference of the signals moves it far).
        # (The clock comes from numpy's own pulse: a little apart.)
        same_q, same_opening = want["judge"](np.array(report["received"]))
        check("q (same signal)", same_q, got["q"], 5e-3, 2e-3)
        check("eyeOpening (same signal)", same_opening, got["eyeOpening"], 5e-3, 2e-3)
        if want["q"] > 2 or not broad:
            check("q", want["q"], got["q"], 0.03 if broad else 1e-3, 0.02)
            check("eyeOpening", want["eyeOpening"], got["eyeOpening"], 0.05 if broad else 1e-3,
                  0.02)
        check("ber", 0.5 * np.vectorize(__import__("math").erfc)(got["q"] / np.sqrt(2)),
              got["ber"], 1e-9, 1e-300)
    table = []
    check_verdicts(program, faults, table)
    print("10 Gb/s NRZ, G.652 at 1550 nm, a narrow laser (numpy):")
    print("\n".join(table))
    for fault in faults:
        print("FAIL:", fault)
    print(f"{len(cases)} settings and {len(VERDICT_CASES)} verdicts, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
