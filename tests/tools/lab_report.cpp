// kvl-lab-report: the optical link's readouts as JSON, from the same core as
// the views. Built with the tests, not installed.
//   kvl-lab-report [--signals] key=value ...
// The keys and units are in docs/lab.md (model/LinkSettingsText.h). The JSON
// holds the settings as clamped, the readouts, the plane's limits and the
// present link; with --signals also the time axis, the sent, arrived and
// received intensities and the eye. A bad argument: a message on stderr per
// bad argument, exit status 2, nothing on stdout.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "model/Link.h"
#include "model/LinkSettingsText.h"
#include "model/LinkTexts.h"

namespace {

// Infinity and NaN have no literal in JSON, so both become null and the key or array place they
// fill stays present.
std::string Number(double value)
{
    if (!std::isfinite(value))
        return "null";
    // The fewest digits that read back as the same double.
    for (int digits = 15; digits <= 17; ++digits) {
        // Both streams get the classic locale, so the decimal sign is a point and no digit
        // grouping appears whatever the global locale is. Each pass needs fresh streams, because
        // reading to the end leaves the input stream's state flags set.
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(digits);
        out << value;
        std::istringstream back(out.str());
        back.imbue(std::locale::classic());
        double read = 0.0;
        back >> read;
        // 0.1 already reads back equal at 15 digits and is written as 0.1. The sum 0.1 + 0.2 comes
        // out as 0.3 at 15 and 16 digits, which is a different double, so it goes on to 17 and
        // becomes 0.30000000000000004. Seventeen digits are enough for an IEEE double, so that
        // pass returns without needing the comparison.
        if (read == value || digits == 17)
            return out.str();
    }
    return "null";
}

// A value that is not finite still takes its place as null, so indices keep matching between
// arrays of the same length. An empty vector gives [].
std::string Array(const std::vector<double>& values)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ",";
        out += Number(values[i]);
    }
    return out + "]";
}

// Each point becomes an inner pair, bit rate first and length second: 10 Gb/s and 80 km give
// [10,80]. The "present" entry in main uses the same order.
std::string Curve(const std::vector<PlanePoint>& points)
{
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            out += ",";
        out += "[" + Number(points[i].bitRateGbps) + "," + Number(points[i].lengthKm) + "]";
    }
    return out + "]";
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new one. NoLimit leaves the switch and gets "none", as would a value outside the enumeration.
const char* CriterionName(LinkDispersionCriterion criterion)
{
    switch (criterion) {
    case LinkDispersionCriterion::Beta2:
        return "beta2";
    case LinkDispersionCriterion::Beta3:
        return "beta3";
    case LinkDispersionCriterion::SourceWidth:
        return "sourceWidth";
    case LinkDispersionCriterion::SourceWidthSlope:
        return "sourceWidthSlope";
    case LinkDispersionCriterion::NoLimit:
        break;
    }
    return "none";
}

// These strings are part of the output that readers of the JSON match on, so renaming an
// enumerator need not change them. NoResult falls through to the return at the end.
const char* VerdictName(LinkVerdict verdict)
{
    switch (verdict) {
    case LinkVerdict::ErrorFree:
        return "errorFree";
    case LinkVerdict::ErrorFreeBeyondDispersion:
        return "errorFreeBeyondDispersion";
    case LinkVerdict::ErrorFreeBeyondLoss:
        return "errorFreeBeyondLoss";
    case LinkVerdict::ErrorFreeBeyondBoth:
        return "errorFreeBeyondBoth";
    case LinkVerdict::Dispersion:
        return "dispersion";
    case LinkVerdict::Loss:
        return "loss";
    case LinkVerdict::DispersionAndLoss:
        return "dispersionAndLoss";
    case LinkVerdict::DispersionWithinLimit:
        return "dispersionWithinLimit";
    case LinkVerdict::SmallMargin:
        return "smallMargin";
    case LinkVerdict::PulseWider:
        return "pulseWider";
    case LinkVerdict::PulseNarrower:
        return "pulseNarrower";
    case LinkVerdict::PulseKept:
        return "pulseKept";
    case LinkVerdict::NoResult:
        break;
    }
    return "noResult";
}

// Tells main which setting values to put in quotes. The value of a key not listed here is written
// bare, so a new setting whose value is a word must be added or the JSON becomes invalid.
bool IsName(const std::string& key)
{
    return key == "pattern" || key == "bits" || key == "code" || key == "source" || key == "fibre";
}

}  // namespace

int main(int argc, char** argv)
{
    bool signals = false;
    std::vector<std::string> pairs;
    // The flag may stand anywhere among the arguments. Everything else, an unknown option
    // included, goes on to ReadLinkSettings to be judged.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--signals")
            signals = true;
        else
            pairs.push_back(argument);
    }
    const LinkSettingsReading reading = ReadLinkSettings(pairs);
    // This check comes before any JSON is built, which keeps stdout empty on bad input, and the
    // loop reports all problems in one run.
    if (!reading.problems.empty()) {
        for (const std::string& problem : reading.problems)
            std::cerr << "kvl-lab-report: " << problem << "\n";
        return 2;
    }
    const LinkResult result = SimulateLink(reading.settings);
    const LinkReadouts& r = result.readouts;

    std::string json = "{\n  \"settings\": {";
    bool first = true;
    // The settings come from the result, not from the reading, so the report shows the values that
    // belong to the readouts below.
    for (const auto& [key, value] : LinkSettingsPairs(result.settings)) {
        json += first ? "" : ", ";
        first = false;
        json += "\"" + key + "\": " + (IsName(key) ? "\"" + value + "\"" : value);
    }
    json += "},\n  \"readouts\": {";
    // The order here is the order in the JSON.
    const std::pair<const char*, double> readouts[] = {
        {"dispersionPsNmKm", r.dispersionPsNmKm},
        {"slopePsNm2Km", r.slopePsNm2Km},
        {"beta2Ps2Km", r.beta2Ps2Km},
        {"beta3Ps3Km", r.beta3Ps3Km},
        {"dispersionLengthKm", r.dispersionLengthKm},
        {"widthInPs", r.widthInPs},
        {"widthOutPs", r.widthOutPs},
        {"broadening", r.broadening},
        {"netDispersionPsNm", r.netDispersionPsNm},
        {"receivedDbm", r.receivedDbm},
        {"eyeOpening", r.eyeOpening},
        {"q", r.q},
        {"ber", r.ber},
        {"dispersionLimitKm", r.dispersionLimitKm},
        {"lossLimitKm", r.lossLimitKm},
    };
    first = true;
    for (const auto& [name, value] : readouts) {
        json += first ? "\n    " : ",\n    ";
        first = false;
        json += std::string("\"") + name + "\": " + Number(value);
    }
    // The loop leaves no comma after its last entry, so this one starts with its own.
    json += std::string(",\n    \"dispersionCriterion\": \"") +
            CriterionName(r.dispersionCriterion) + "\"";
    json += "\n  },\n";
    json += std::string("  \"verdict\": \"") + VerdictName(LinkVerdictOf(result)) + "\",\n";
    json += "  \"samples\": " + std::to_string(result.timePs.size()) + ",\n";
    json += "  \"samplePs\": " + Number(result.samplePs) + ",\n";
    json += "  \"bitPs\": " + Number(result.bitPs) + ",\n";
    json += "  \"eyeTraces\": " + std::to_string(result.eyeTraces.size()) + ",\n";
    json += "  \"dispersionLimit\": " + Curve(result.dispersionLimit) + ",\n";
    json += "  \"lossLimit\": " + Curve(result.lossLimit) + ",\n";
    json += "  \"present\": [" + Number(result.present.bitRateGbps) + "," +
            Number(result.present.lengthKm) + "]";
    // "present" ends without a comma for the same reason: each optional part brings its own in
    // front, and the closing brace fits with or without them.
    if (signals) {
        json += ",\n  \"timePs\": " + Array(result.timePs);
        json += ",\n  \"sent\": " + Array(result.sent);
        json += ",\n  \"arrived\": " + Array(result.arrived);
        json += ",\n  \"received\": " + Array(result.received);
        json += ",\n  \"eyeTimePs\": " + Array(result.eyeTimePs);
        // One inner array per trace, as many as the "eyeTraces" count above.
        json += ",\n  \"eye\": [";
        for (std::size_t i = 0; i < result.eyeTraces.size(); ++i)
            json += (i > 0 ? "," : "") + Array(result.eyeTraces[i]);
        json += "]";
    }
    json += "\n}\n";
    std::fwrite(json.data(), 1, json.size(), stdout);
    // Part of the text may still sit in the stdio buffer; flushing here lets a failure to write it
    // out show in the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
