// A link's result made up without the propagation, for the tests of what is
// drawn and written from a result: NRZ bits of a PRBS 2^7 - 1, the received
// signal a smoothed copy, the eye cut from it, the plane's curves from the
// closed forms (a narrow laser's B^2 L |beta2| = 1/16 on standard fibre, the
// loss limit flat).
#pragma once

#include <cmath>
#include <vector>

#include "model/Link.h"

inline LinkResult MadeUpLinkResult(double bitRateGbps = 10.0, double lengthKm = 80.0,
                                   double blurBits = 0.3, int samples = 4096)
{
    LinkResult r;
    r.settings.bitRateGbps = bitRateGbps;
    r.settings.lengthKm = lengthKm;
    r.bitPs = 1000.0 / bitRateGbps;
    const int bitCount = 127;
    std::vector<int> bits;
    unsigned state = 0x7f;
    for (int i = 0; i < bitCount; ++i) {
        const unsigned bit = ((state >> 6) ^ (state >> 5)) & 1u;
        state = ((state << 1) | bit) & 0x7f;
        bits.push_back(static_cast<int>(bit));
    }
    r.samplePs = bitCount * r.bitPs / samples;
    for (int i = 0; i < samples; ++i) {
        r.timePs.push_back(i * r.samplePs);
        r.sent.push_back(bits[static_cast<std::size_t>(i * bitCount / samples)]);
    }
    const double sigma = blurBits * r.bitPs / r.samplePs;
    const int reach = static_cast<int>(4 * sigma) + 1;
    for (int i = 0; i < samples; ++i) {
        double sum = 0, weight = 0;
        for (int k = -reach; k <= reach; ++k) {
            const double w = std::exp(-0.5 * k * k / (sigma * sigma + 1e-12));
            sum += w * r.sent[static_cast<std::size_t>((i + k + samples) % samples)];
            weight += w;
        }
        r.received.push_back(0.9 * sum / weight);
    }
    const int perBit = samples / bitCount;
    for (int i = 0; i <= 2 * perBit; ++i)
        r.eyeTimePs.push_back(i * r.samplePs);
    for (int b = 1; b + 2 < bitCount; ++b) {
        std::vector<double> trace;
        const int start = static_cast<int>((b - 0.5) * r.bitPs / r.samplePs);
        for (int i = 0; i <= 2 * perBit; ++i)
            trace.push_back(r.received[static_cast<std::size_t>(start + i)]);
        r.eyeTraces.push_back(trace);
    }
    r.readouts.dispersionPsNmKm = 17;
    r.readouts.beta2Ps2Km = -21.68;
    r.readouts.dispersionLimitKm = 1 / (16 * std::pow(bitRateGbps * 1e-3, 2) * 21.68);
    r.readouts.lossLimitKm = 140;
    r.readouts.dispersionCriterion = LinkDispersionCriterion::Beta2;
    r.readouts.eyeOpening = 0.7;
    r.readouts.q = 7.5;
    r.readouts.ber = 0.5 * std::erfc(7.5 / std::sqrt(2.0));
    for (int i = 0; i <= 60; ++i) {
        const double gbps = 0.1 * std::pow(10.0, 3.0 * i / 60);
        r.dispersionLimit.push_back({gbps, 1 / (16 * std::pow(gbps * 1e-3, 2) * 21.68)});
        r.lossLimit.push_back({gbps, 140});
    }
    r.present = {bitRateGbps, lengthKm};
    return r;
}
