/*
 * Writes a link result out as text items, as a table for a workbook and as CSV. LinkSettingsItems
 * and LinkResultItems build the "name: value" lines that the caption, the table and the CSV share,
 * so the three agree in wording and order. ShownReceived picks the received signal for both the
 * table and the CSV. Headings pass through Say, which gives back the source text where there is no
 * translator.
 */
#include "plot/LinkExport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/LinkTexts.h"
#include "model/TextMarks.h"

namespace {

const char kTitle[] = TRANSLATABLE("Optická trasa: data z obrázku");
const char kResults[] = TRANSLATABLE("Výsledky");
const char kTimeSeconds[] = TRANSLATABLE("čas [s]");
const char kTimePs[] = TRANSLATABLE("čas [ps]");
const char kSent[] = TRANSLATABLE("vyslaný");
const char kReceived[] = TRANSLATABLE("přijatý");
const char kEyeTime[] = TRANSLATABLE("čas v oku [ps]");
const char kEyeTitle[] = TRANSLATABLE("Diagram oka");
// TRANSLATORS: a column of the eye's table; {1} is the trace's number.
const char kEyeTrace[] = TRANSLATABLE("oko {1}");

std::string Say(const TranslateText& translate, const char* text)
{
    return translate ? translate(text) : std::string(text);
}

// Decides by the control's key whether a setting has a meaning for these settings. A key not named
// here counts as applying, so a new control is listed until a rule is added, and a renamed key
// silently loses its rule.
bool Applies(const char* key, const LinkSettings& s)
{
    // Copied into a string so that == compares the characters and not the pointers.
    const std::string k = key;
    const bool pulse = s.pattern == LinkPattern::SinglePulse;
    if (k == "bits")
        return s.pattern == LinkPattern::OwnBits;
    if (k == "rate" || k == "code")
        return !pulse;
    if (k == "t0")
        return pulse;
    if (k == "width")
        return s.source != LinkSource::NarrowLaser;
    if (k == "glass")
        return s.fibre == LinkFibre::BulkGlass;
    return true;
}

// A cell of the CSV: a number, or nothing where it is not one; a text
// quoted where it holds a comma, a quote or a line break.
std::string NumberCell(double value)
{
    return std::isfinite(value) ? ShortestText(value) : "";
}

std::string TextCell(const std::string& text)
{
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    // The cell is wrapped in quotes and each quote inside is doubled: a "b", c becomes "a ""b"",
    // c".
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The comment line: "# " and the text, line breaks inside become spaces;
// quoted as one cell where it holds a comma or a quote, so that a
// spreadsheet reads the whole sentence in the first column.
std::string Comment(std::string text)
{
    // Line breaks go first, so that a comment stays on one physical line and TextCell has just
    // commas and quotes left to react to. The "# " is added before quoting and so ends up inside
    // the quotes.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return TextCell("# " + text) + "\n";
}

// Returns a reference into the result, which must outlive its use. A single pulse without arrived
// samples falls back to the received ones.
const std::vector<double>& ShownReceived(const LinkResult& r)
{
    return r.settings.pattern == LinkPattern::SinglePulse && !r.arrived.empty() ? r.arrived
                                                                                : r.received;
}

std::string Replaced(const std::string& pattern, const std::string& value)
{
    // "oko {1}" with 3 gives "oko 3". A translation that lost its placeholder gets the value
    // appended after a space, so the columns stay distinguishable.
    const std::size_t at = pattern.find("{1}");
    return at == std::string::npos ? pattern + " " + value
                                   : pattern.substr(0, at) + value + pattern.substr(at + 3);
}

}  // namespace

std::vector<std::string> LinkSettingsItems(const LinkSettings& settings,
                                           const TranslateText& translate)
{
    std::vector<std::string> items;
    for (const LinkControl& control : LinkControls(translate)) {
        if (!Applies(control.key, settings))
            continue;
        // The own bits are taken from the settings as they stand; other kinds go through the
        // control's own formatting.
        const std::string value = control.kind == LinkControlKind::Bits
                                      ? settings.ownBits
                                      : LinkControlValueTextIn(control, settings);
        items.push_back(control.name + ": " + value);
    }
    return items;
}

std::vector<std::string> LinkResultItems(const LinkResult& result, const TranslateText& translate)
{
    std::vector<std::string> items;
    for (const LinkReadoutText& text : LinkReadoutTexts(result, translate))
        items.push_back(LinkReadoutLine(text));
    items.push_back(LinkVerdictText(result, translate));
    return items;
}

std::vector<std::vector<std::string>> LinkPictureCaption(const LinkResult& result,
                                                         const TranslateText& translate)
{
    // Two groups, in this order: settings, then readouts with the verdict.
    return {LinkSettingsItems(result.settings, translate), LinkResultItems(result, translate)};
}

ExportTable LinkExportTable(const LinkResult& result, const TranslateText& translate)
{
    ExportTable table;
    table.title = Say(translate, kTitle);
    table.settings = LinkSettingsItems(result.settings, translate);
    table.measurementsTitle = Say(translate, kResults);
    table.measurements = LinkResultItems(result, translate);
    DataColumn time{Say(translate, kTimeSeconds), {}};
    // Picoseconds to seconds: 250 ps becomes 2.5e-10 s.
    for (double t : result.timePs)
        time.values.push_back(t * 1e-12);
    table.columns = {std::move(time),
                     {Say(translate, kSent), result.sent},
                     {Say(translate, kReceived), ShownReceived(result)}};
    // The eye: every trace on the eye's time axis, one after another, a
    // gap between them. A single pulse has none.
    if (result.settings.pattern != LinkPattern::SinglePulse && !result.eyeTraces.empty() &&
        !result.eyeTimePs.empty()) {
        // The NaN pair after each trace, the last one included, is the gap. Two traces over times
        // 0, 1, 2 give x = 0, 1, 2, NaN, 0, 1, 2, NaN; without it a line would run back from one
        // trace's end to the next one's start.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        SideChart eye;
        eye.title = Say(translate, kEyeTitle);
        eye.xHeader = Say(translate, kEyeTime);
        eye.yHeader = Say(translate, kReceived);
        for (const std::vector<double>& trace : result.eyeTraces) {
            for (std::size_t i = 0; i < trace.size() && i < result.eyeTimePs.size(); ++i) {
                eye.x.push_back(result.eyeTimePs[i]);
                eye.y.push_back(trace[i]);
            }
            eye.x.push_back(nan);
            eye.y.push_back(nan);
        }
        // Taking the ends as the axis range relies on the eye's times ascending; the condition
        // above guarantees that there is at least one.
        eye.xMinimum = result.eyeTimePs.front();
        eye.xMaximum = result.eyeTimePs.back();
        table.sideChart = std::move(eye);
    }
    return table;
}

std::string LinkCsv(const LinkResult& result, const TranslateText& translate)
{
    // The mark has to be the very first bytes of the file to be recognised as one.
    std::string text = kUtf8ByteOrderMark;
    text += Comment(Say(translate, kTitle));
    for (const std::string& item : LinkSettingsItems(result.settings, translate))
        text += Comment(item);
    text += Comment(Say(translate, kResults));
    for (const std::string& item : LinkResultItems(result, translate))
        text += Comment(item);

    const std::vector<double>& received = ShownReceived(result);
    text += TextCell(Say(translate, kTimePs)) + "," + TextCell(Say(translate, kSent)) + "," +
            TextCell(Say(translate, kReceived)) + "\n";
    // The times set the number of rows. A shorter signal leaves empty cells but keeps its commas,
    // so the columns stay aligned; samples beyond the last time are not written.
    for (std::size_t i = 0; i < result.timePs.size(); ++i) {
        text += NumberCell(result.timePs[i]) + ",";
        text += (i < result.sent.size() ? NumberCell(result.sent[i]) : "") + ",";
        text += (i < received.size() ? NumberCell(received[i]) : "") + "\n";
    }

    // The eye's heading row is written even where the result has no traces or eye times; the loops
    // below then add nothing to it.
    text += "\n" + TextCell(Say(translate, kEyeTime));
    const std::string trace = Say(translate, kEyeTrace);
    // Traces are numbered from 1 in their headings.
    for (std::size_t k = 0; k < result.eyeTraces.size(); ++k)
        text += "," + TextCell(Replaced(trace, std::to_string(k + 1)));
    text += "\n";
    for (std::size_t i = 0; i < result.eyeTimePs.size(); ++i) {
        text += NumberCell(result.eyeTimePs[i]);
        for (const std::vector<double>& each : result.eyeTraces)
            text += "," + (i < each.size() ? NumberCell(each[i]) : "");
        text += "\n";
    }
    return text;
}
