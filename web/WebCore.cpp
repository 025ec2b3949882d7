// The numeric core as the web page calls it (embind): the controls' settings
// in; the picture's scene, the displays' texts, the measurements, the
// description for screen readers, the exports, the wavelength coupling and
// the link to a situation out. The page computes nothing of its own.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#include <stb_image.h>

#include "model/Caption.h"
#include "model/DisplayTexts.h"
#include "model/LanguageChoice.h"
#include "model/ModelHelp.h"
#include "model/ProgramTexts.h"
#include "model/Scenes.h"
#include "model/ScreenReaderTexts.h"
#include "model/SituationLink.h"
#include "model/WavelengthCoupling.h"
#include "plot/ControlTable.h"
#include "plot/DataExport.h"
#include "plot/Demonstration.h"
#include "plot/ReferenceTrace.h"
#include "plot/SvgWriter.h"
#include "plot/TimeAxis.h"
#include "res/EmbeddedResources.h"
#include "web/PageSession.h"

using emscripten::val;

namespace {

ParameterSet ParametersOfSituation(const Situation& s)
{
    return ParametersOf(s.Settings());
}

// The displays' texts by their rows' names (ControlRowTable), as the
// window writes them.
val Displays(const ValueTexts& t, const TranslateText& translate)
{
    val out = val::object();
    for (const ControlRowEntry& row : ControlRowTable())
        out.set(row.name, TranslateDisplayText(t.*row.shown, translate));
    return out;
}

// The scene as whole numbers: per stroke its colour (0xRRGGBB), its width,
// its number of segments and then x1 y1 x2 y2 of each.
std::vector<int> SceneNumbers(const PlotScene& scene)
{
    // A reader has to walk the strokes in order, since the segment count is what tells where the
    // next stroke begins. A stroke with two segments takes 3 + 2 * 4 = 11 numbers; one without
    // segments still takes its 3.
    std::vector<int> numbers;
    for (const PlotStroke& stroke : scene.strokes) {
        numbers.push_back(static_cast<int>(stroke.colour));
        numbers.push_back(stroke.width);
        numbers.push_back(static_cast<int>(stroke.segments.size()));
        for (const Segment& s : stroke.segments) {
            numbers.push_back(s.x1);
            numbers.push_back(s.y1);
            numbers.push_back(s.x2);
            numbers.push_back(s.y2);
        }
    }
    return numbers;
}

val Int32Array(const std::vector<int>& numbers)
{
    // The memory view only points into the vector's storage in the module's memory. Constructing
    // the Int32Array from it copies the numbers, so the result stays valid after the vector is
    // gone, as with the temporary that Update passes.
    return val::global("Int32Array")
        .new_(emscripten::typed_memory_view(numbers.size(), numbers.data()))
        .call<val>("slice");
}

PixelCanvas DecodedFormula()
{
    const auto resource = FindEmbeddedResource("OBR");
    if (!resource)
        return PixelCanvas();
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load_from_memory(resource->data, static_cast<int>(resource->size),
                                               &width, &height, &channels, 3);
    if (!rgb)
        return PixelCanvas();
    PixelCanvas pixels(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgb + 3 * (y * width + x);
            pixels.Row(y)[x] = MakeRgb(p[0], p[1], p[2]);
        }
    stbi_image_free(rgb);
    return pixels;
}

}  // namespace

std::string PageSession::Translate(const char* utf8) const
{
    if (!m_isEnglish)
        return utf8;
    const auto it = m_english.find(utf8);
    return it == m_english.end() || it->second.empty() ? std::string(utf8) : it->second;
}

std::string PageSession::TranslateCount(const CzechPlural& text, long long count) const
{
    if (m_isEnglish && m_pluralRule.typeOf().as<std::string>() == "function") {
        const auto it = m_englishPlurals.find(text.one);
        if (it != m_englishPlurals.end()) {
            const unsigned long long magnitude = count < 0
                                                     ? 0ULL - static_cast<unsigned long long>(count)
                                                     : static_cast<unsigned long long>(count);
            // Counts past the catalogue's unsigned take the form of 5.
            const double n = magnitude > 1000000 ? 5.0 : static_cast<double>(magnitude);
            const int index = m_pluralRule(n).as<int>();
            if (index >= 0 && static_cast<std::size_t>(index) < it->second.size() &&
                !it->second[static_cast<std::size_t>(index)].empty())
                return it->second[static_cast<std::size_t>(index)];
        }
    }
    return CzechPluralForm(text, count);
}

const PixelCanvas& PageSession::Formula()
{
    if (!m_formula)
        m_formula = DecodedFormula();
    return *m_formula;
}

void PageSession::SetTranslation(const std::string& czech, const std::string& english)
{
    m_english[czech] = english;
}

// A text with a count: the Czech form for one and the English forms, in the
// catalogue's order.
void PageSession::SetPluralTranslation(const std::string& czechOne, val forms)
{
    std::vector<std::string>& out = m_englishPlurals[czechOne];
    out.clear();
    const int count = forms["length"].as<int>();
    for (int i = 0; i < count; ++i)
        out.push_back(forms[i].as<std::string>());
}

// The catalogue's rule: a function of the count giving the index of its form.
void PageSession::SetPluralRule(val rule)
{
    m_pluralRule = rule;
}

void PageSession::SetEnglish(bool english)
{
    m_isEnglish = english;
}

std::string PageSession::Tr(const std::string& czech) const
{
    return Translate(czech.c_str());
}

// The page's language for one of the browser's ("de-DE", "en", "cs-CZ"):
// "cs" or "en" where the page has it, else nothing.
std::string PageSession::PageLanguage(const std::string& name) const
{
    std::string primary = name.substr(0, name.find_first_of("-_"));
    for (char& c : primary)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::optional<UiLanguage> language = LanguageFromCode(primary);
    return language ? LanguageCode(*language) : std::string();
}

// Whether the drawing shows its time axis (plot/TimeAxis.h): the page's
// "Zobrazení → Časová osa".
void PageSession::SetTimeAxis(bool show)
{
    m_timeAxis = show;
}

// The scene's labels: per label x, y (its baseline), text, size (pixels),
// colour (0xRRGGBB) and whether x is its centre.
val Labels(const PlotScene& scene)
{
    val out = val::array();
    for (const PlotLabel& label : scene.labels) {
        val l = val::object();
        l.set("x", label.x);
        l.set("y", label.y);
        l.set("text", label.text);
        l.set("size", label.size);
        l.set("colour", static_cast<int>(label.colour));
        l.set("centre", label.anchor == PlotLabel::Centre);
        out.call<void>("push", l);
    }
    return out;
}

// Everything the page shows for a situation, for a drawing of width x height
// pixels.
val PageSession::Update(const Situation& s, int width, int height)
{
    const DemoKind demo = DemoKindOfMode(s.mode);
    Demonstration d = Demonstrate(ParametersOfSituation(s), demo, Translator(), width, height,
                                  &m_tracer, Reference(), PluralTranslator());
    if (m_timeAxis) {
        AddTimeAxis(d.scene, ParametersOfSituation(s), demo);
        d.description += ", " + TimeAxisDescription(ParametersOfSituation(s), demo, Translator());
    }
    val out = val::object();
    out.set("displays", Displays(d.displays, Translator()));
    out.set("binaryControls", d.pulseControls);
    out.set("upperAdjustable", UpperWavelengthAdjustable(s.lockDifference));
    out.set("measurements", d.measurementLine);
    out.set("verdict", MeasurementVerdict(d.measurements, Translator()));
    out.set("description", d.description);
    out.set("formula", d.scene.formula);
    out.set("scale", d.scene.scale);
    out.set("scene", Int32Array(SceneNumbers(d.scene)));
    out.set("labels", Labels(d.scene));
    return out;
}

val PageSession::FormulaPicture()
{
    const PixelCanvas& formula = Formula();
    std::vector<int> rgba;
    rgba.reserve(static_cast<std::size_t>(formula.Width() * formula.Height()));
    for (int y = 0; y < formula.Height(); ++y)
        for (int x = 0; x < formula.Width(); ++x)
            rgba.push_back(static_cast<int>(formula.Row(y)[x]));
    val out = val::object();
    out.set("width", formula.Width());
    out.set("height", formula.Height());
    out.set("rgb", Int32Array(rgba));
    return out;
}

// The file's bytes as they are (a JavaScript string would lose the byte
// order mark: the text decoder drops it).
val PageSession::Csv(const Situation& s) const
{
    const std::string csv =
        DataCsv(ParametersOfSituation(s), DemoKindOfMode(s.mode), Translator(), Reference());
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(csv.size(),
                                            reinterpret_cast<const unsigned char*>(csv.data())));
}

// The caption's lines for a picture `width` pixels wide; measure(text) gives
// a text's width in the page's font.
val PageSession::CaptionLines(const Situation& s, int width, int margin, val measure) const
{
    // The settings, the model, the measurements and the reference drawn in
    // the picture, as the window writes them below its pictures.
    const std::vector<std::string> lines = WrapCaptionGroups(
        PictureCaption(ParametersOfSituation(s), DemoKindOfMode(s.mode), Translator(), Reference()),
        "    ", width - 2 * margin,
        [&measure](const std::string& text) { return measure(text).as<int>(); });
    val out = val::array();
    for (const std::string& line : lines)
        out.call<void>("push", line);
    return out;
}

std::string PageSession::Svg(const Situation& s, int width, int height, val lines, int lineHeight,
                             int ascent, int fontSize, int margin)
{
    CaptionLayout caption;
    const int count = lines["length"].as<int>();
    for (int i = 0; i < count; ++i)
        caption.lines.push_back(lines[i].as<std::string>());
    caption.lineHeight = lineHeight;
    caption.ascent = ascent;
    caption.fontSize = fontSize;
    caption.margin = margin;
    const DemoKind demo = DemoKindOfMode(s.mode);
    PlotScene scene = DemonstrationScene(ParametersOfSituation(s), demo, width, height, 1.0,
                                         nullptr, Reference());
    if (m_timeAxis)
        AddTimeAxis(scene, ParametersOfSituation(s), demo);
    return SvgPicture(scene, width, height, MakeRgb(255, 255, 255), Formula(), caption,
                      MakeRgb(0, 0, 0));
}

val PageSession::CoupleLower(const Situation& s, int from, int to) const
{
    const WavelengthPositions p = CoupleAfterLowerMoved(
        from, to, s.lockDifference, WavelengthFromPosition(s.wavelengthFromPosition),
        WavelengthFromPosition(s.wavelengthToPosition));
    val out = val::object();
    out.set("from", p.from);
    out.set("to", p.to);
    return out;
}

val PageSession::CoupleUpper(int from, int to) const
{
    const WavelengthPositions p = CoupleAfterUpperMoved(from, to);
    val out = val::object();
    out.set("from", p.from);
    out.set("to", p.to);
    return out;
}

// Ctrl+K: keeps the output trace of the situation as the reference.
void PageSession::KeepReferenceOf(const Situation& s)
{
    m_reference = KeepReference(ParametersOfSituation(s), DemoKindOfMode(s.mode));
}

void PageSession::ClearReference()
{
    m_reference.reset();
}

bool PageSession::HasReference() const
{
    return Reference() != nullptr;
}

std::string PageSession::ReferenceLegendFor(const Situation& s) const
{
    const ReferenceTrace* reference = Reference();
    if (!reference || reference->demo != DemoKindOfMode(s.mode))
        return std::string();
    const ParameterSet live = ParametersOfSituation(s);
    return ReferenceLegend(*reference, Translator(), &live);
}

Situation PageSession::StartSituation() const
{
    return SituationOf(kStartSettings, 0);
}

// "Výchozí nastavení": the situation it leaves from the current one, the
// reference let go as ResetState says.
Situation PageSession::Reset(const Situation& current)
{
    const AfterReset reset = ResetState();
    if (!reset.referenceKept)
        m_reference.reset();
    return SituationOf(reset.settings, current.glassModel);
}

// The prepared scenes: their names and helps, translated.
val PageSession::SceneList() const
{
    val out = val::array();
    for (const Scene& scene : kScenes) {
        val item = val::object();
        item.set("name", Translate(scene.name));
        item.set("help", Translate(scene.help));
        out.call<void>("push", item);
    }
    return out;
}

Situation PageSession::SceneSituation(int index, const Situation& current) const
{
    if (index < 0 || index >= kSceneCount)
        return current;
    return SituationOf(kScenes[static_cast<std::size_t>(index)].settings, current.glassModel);
}

int PageSession::PageStep(int minimum, int maximum) const
{
    return SliderPageStep(minimum, maximum);
}

std::string PageSession::Link(const Situation& s) const
{
    return SituationLink(s);
}

Situation PageSession::FromLink(const std::string& link, const Situation& base) const
{
    return SituationFromLink(link, base);
}

std::string PageSession::HelpHtml() const
{
    return ModelHelpHtml(Translator());
}

std::string PageSession::Name(const std::string& label) const
{
    return AccessibleName(Translate(label.c_str()));
}

val PageSession::Ranges() const
{
    val out = val::object();
    // The rows of the controls: their names, their labels' names (the page's
    // data-label), their ranges, whether only "Binární signál" enables them
    // and whether they are sliders.
    val rows = val::array();
    for (const ControlRowEntry& entry : ControlRowTable()) {
        val row = val::object();
        row.set("name", entry.name);
        row.set("label", NameOfText(entry.text));
        row.set("minimum", entry.minimum);
        row.set("maximum", entry.maximum);
        row.set("binaryOnly", entry.pulsesOnly);
        row.set("slider", entry.slider);
        rows.call<void>("push", row);
    }
    out.set("rows", rows);
    out.set("signalBits", kSignalBits);
    out.set("panelWidth", kStartPanelWidth);
    out.set("panelHeight", kStartPanelHeight);
    val materials = val::array();
    for (const Material& m : kMaterials)
        materials.call<void>("push", std::string(m.name));
    out.set("materials", materials);
    return out;
}

EMSCRIPTEN_BINDINGS(kvl_core)
{
    emscripten::value_object<Situation>("Situation")
        .field("mode", &Situation::mode)
        .field("sinusoidCount", &Situation::sinusoidCount)
        .field("signal", &Situation::signal)
        .field("fibre", &Situation::fibrePosition)
        .field("from", &Situation::wavelengthFromPosition)
        .field("to", &Situation::wavelengthToPosition)
        .field("lock", &Situation::lockDifference)
        .field("material", &Situation::material)
        .field("pulse", &Situation::pulsePosition)
        .field("graphScale", &Situation::graphScalePosition)
        .field("glassModel", &Situation::glassModel);
    emscripten::class_<PageSession>("PageSession")
        .constructor<>()
        .function("setTranslation", &PageSession::SetTranslation)
        .function("setPluralTranslation", &PageSession::SetPluralTranslation)
        .function("setPluralRule", &PageSession::SetPluralRule)
        .function("setEnglish", &PageSession::SetEnglish)
        .function("tr", &PageSession::Tr)
        .function("pageLanguage", &PageSession::PageLanguage)
        .function("update", &PageSession::Update)
        .function("setTimeAxis", &PageSession::SetTimeAxis)
        .function("formulaPicture", &PageSession::FormulaPicture)
        .function("csv", &PageSession::Csv)
        .function("captionLines", &PageSession::CaptionLines)
        .function("svg", &PageSession::Svg)
        .function("coupleLower", &PageSession::CoupleLower)
        .function("coupleUpper", &PageSession::CoupleUpper)
        .function("startSituation", &PageSession::StartSituation)
        .function("reset", &PageSession::Reset)
        .function("keepReference", &PageSession::KeepReferenceOf)
        .function("clearReference", &PageSession::ClearReference)
        .function("hasReference", &PageSession::HasReference)
        .function("referenceLegend", &PageSession::ReferenceLegendFor)
        .function("sceneList", &PageSession::SceneList)
        .function("sceneSituation", &PageSession::SceneSituation)
        .function("pageStep", &PageSession::PageStep)
        .function("link", &PageSession::Link)
        .function("fromLink", &PageSession::FromLink)
        .function("helpHtml", &PageSession::HelpHtml)
        .function("accessibleName", &PageSession::Name)
        .function("ranges", &PageSession::Ranges);
}
