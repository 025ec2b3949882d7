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
#include "model/Scenes.h"
#include "model/ScreenReaderTexts.h"
#include "model/SituationLink.h"
#include "model/WavelengthCoupling.h"
#include "plot/DataExport.h"
#include "plot/Demonstration.h"
#include "plot/ReferenceTrace.h"
#include "plot/SvgWriter.h"
#include "res/EmbeddedResources.h"

using emscripten::val;

namespace {

// The English catalogue (po/en.po, handed over by the page) and whether the
// page speaks English.
std::map<std::string, std::string>& English()
{
    static std::map<std::string, std::string> catalogue;
    return catalogue;
}
bool g_english = false;

std::string Translate(const char* utf8)
{
    if (!g_english)
        return utf8;
    const auto it = English().find(utf8);
    return it == English().end() || it->second.empty() ? std::string(utf8) : it->second;
}

// The English catalogue's texts with a count: the Czech form for one ->
// the English forms, and the catalogue's rule (Plural-Forms, as a JavaScript
// function of the count) that picks one of them.
std::map<std::string, std::vector<std::string>>& EnglishPlurals()
{
    static std::map<std::string, std::vector<std::string>> catalogue;
    return catalogue;
}
val& PluralRule()
{
    static val rule = val::null();
    return rule;
}

// A text with a count in the page's language, as the window's TrPluralUtf8
// gives it: the catalogue's form for the count where it has the text, else
// the Czech form.
std::string TranslateCount(const CzechPlural& text, long long count)
{
    if (g_english && PluralRule().typeOf().as<std::string>() == "function") {
        const auto it = EnglishPlurals().find(text.one);
        if (it != EnglishPlurals().end()) {
            const unsigned long long magnitude = count < 0
                                                     ? 0ULL - static_cast<unsigned long long>(count)
                                                     : static_cast<unsigned long long>(count);
            // Counts past the catalogue's unsigned take the form of 5.
            const double n = magnitude > 1000000 ? 5.0 : static_cast<double>(magnitude);
            const int index = PluralRule()(n).as<int>();
            if (index >= 0 && static_cast<std::size_t>(index) < it->second.size() &&
                !it->second[static_cast<std::size_t>(index)].empty())
                return it->second[static_cast<std::size_t>(index)];
        }
    }
    return CzechPluralForm(text, count);
}

ParameterSet ParametersOfSituation(const Situation& s)
{
    return ParametersOf(s.Settings());
}

// The kept reference trace (Ctrl+K), as the window keeps it.
std::optional<ReferenceTrace>& KeptReference()
{
    static std::optional<ReferenceTrace> reference;
    return reference;
}

const ReferenceTrace* Reference()
{
    return KeptReference() ? &*KeptReference() : nullptr;
}

// The reference's legend when the situation's demonstration shows it, or
// nothing.
std::string LegendFor(const Situation& s)
{
    const ReferenceTrace* reference = Reference();
    if (!reference || reference->binarySignal != (s.mode != 0))
        return std::string();
    const ParameterSet live = ParametersOfSituation(s);
    return ReferenceLegend(*reference, Translate, &live);
}

val Displays(const ValueTexts& t)
{
    val out = val::object();
    out.set("fibreLength", TranslateDisplayText(t.fibreLength, Translate));
    out.set("wavelengthFrom", t.wavelengthFrom);
    out.set("wavelengthTo", t.wavelengthTo);
    out.set("cauchyB", t.cauchyB);
    out.set("graphScale", TranslateDisplayText(t.graphScale, Translate));
    out.set("pulseLength", TranslateDisplayText(t.pulseLength, Translate));
    out.set("sinusoidCount", t.sinusoidCount);
    return out;
}

// The scene as whole numbers: per stroke its colour (0xRRGGBB), its width,
// its number of segments and then x1 y1 x2 y2 of each.
std::vector<int> SceneNumbers(const PlotScene& scene)
{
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
    return val::global("Int32Array")
        .new_(emscripten::typed_memory_view(numbers.size(), numbers.data()))
        .call<val>("slice");
}

const PixelCanvas& Formula()
{
    static const PixelCanvas canvas = [] {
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
    }();
    return canvas;
}

}  // namespace

void SetTranslation(const std::string& czech, const std::string& english)
{
    English()[czech] = english;
}

// A text with a count: the Czech form for one and the English forms, in the
// catalogue's order.
void SetPluralTranslation(const std::string& czechOne, val forms)
{
    std::vector<std::string>& out = EnglishPlurals()[czechOne];
    out.clear();
    const int count = forms["length"].as<int>();
    for (int i = 0; i < count; ++i)
        out.push_back(forms[i].as<std::string>());
}

// The catalogue's rule: a function of the count giving the index of its form.
void SetPluralRule(val rule)
{
    PluralRule() = rule;
}

void SetEnglish(bool english)
{
    g_english = english;
}

std::string Tr(const std::string& czech)
{
    return Translate(czech.c_str());
}

// The page's language for one of the browser's ("de-DE", "en", "cs-CZ"):
// "cs" or "en" where the page has it, else nothing.
std::string PageLanguage(const std::string& name)
{
    std::string primary = name.substr(0, name.find_first_of("-_"));
    for (char& c : primary)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const std::optional<UiLanguage> language = LanguageFromCode(primary);
    return language ? LanguageCode(*language) : std::string();
}

// Everything the page shows for a situation, for a drawing of width x height
// pixels.
val Update(const Situation& s, int width, int height)
{
    const bool binary = s.mode != 0;
    // The sinusoids' samples kept from one update to the next, as the window
    // keeps them: a fibre drag only sums them again.
    static SinusoidTracer tracer;
    const Demonstration d = Demonstrate(ParametersOfSituation(s), binary, Translate, width, height,
                                        &tracer, Reference(), TranslateCount);
    val out = val::object();
    out.set("displays", Displays(d.displays));
    out.set("binaryControls", BinaryControlsEnabled(binary));
    out.set("measurements", d.measurementLine);
    out.set("verdict", MeasurementVerdict(d.measurements, Translate));
    out.set("description", d.description);
    out.set("formula", d.scene.formula);
    out.set("scale", d.scene.scale);
    out.set("scene", Int32Array(SceneNumbers(d.scene)));
    return out;
}

val FormulaPicture()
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
val Csv(const Situation& s)
{
    const std::string csv = DataCsv(ParametersOfSituation(s), s.mode != 0, Translate, Reference());
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(csv.size(),
                                            reinterpret_cast<const unsigned char*>(csv.data())));
}

// The caption's lines for a picture `width` pixels wide; measure(text) gives
// a text's width in the page's font.
val CaptionLines(const Situation& s, int width, int margin, val measure)
{
    // The settings, the model, the measurements and the reference drawn in
    // the picture, as the window writes them below its pictures.
    const std::vector<std::string> lines = WrapCaptionGroups(
        PictureCaption(ParametersOfSituation(s), s.mode != 0, Translate, Reference()), "    ",
        width - 2 * margin,
        [&measure](const std::string& text) { return measure(text).as<int>(); });
    val out = val::array();
    for (const std::string& line : lines)
        out.call<void>("push", line);
    return out;
}

std::string Svg(const Situation& s, int width, int height, val lines, int lineHeight, int ascent,
                int fontSize, int margin)
{
    CaptionLayout caption;
    const int count = lines["length"].as<int>();
    for (int i = 0; i < count; ++i)
        caption.lines.push_back(lines[i].as<std::string>());
    caption.lineHeight = lineHeight;
    caption.ascent = ascent;
    caption.fontSize = fontSize;
    caption.margin = margin;
    const bool binary = s.mode != 0;
    const PlotScene scene = DemonstrationScene(ParametersOfSituation(s), binary, width, height, 1.0,
                                               nullptr, Reference());
    return SvgPicture(scene, width, height, MakeRgb(255, 255, 255), Formula(), caption,
                      MakeRgb(0, 0, 0));
}

val CoupleLower(const Situation& s, int from, int to)
{
    const WavelengthPositions p = CoupleAfterLowerMoved(
        from, to, s.lockDifference, WavelengthFromPosition(s.wavelengthFromPosition),
        WavelengthFromPosition(s.wavelengthToPosition));
    val out = val::object();
    out.set("from", p.from);
    out.set("to", p.to);
    return out;
}

val CoupleUpper(int from, int to)
{
    const WavelengthPositions p = CoupleAfterUpperMoved(from, to);
    val out = val::object();
    out.set("from", p.from);
    out.set("to", p.to);
    return out;
}

// Ctrl+K: keeps the output trace of the situation as the reference.
void KeepReferenceOf(const Situation& s)
{
    KeptReference() = KeepReference(ParametersOfSituation(s), s.mode != 0);
}

void ClearReference()
{
    KeptReference().reset();
}

bool HasReference()
{
    return Reference() != nullptr;
}

std::string ReferenceLegendFor(const Situation& s)
{
    return LegendFor(s);
}

Situation StartSituation()
{
    return SituationOf(kStartSettings, 0);
}

// The prepared scenes: their names and helps, translated.
val SceneList()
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

Situation SceneSituation(int index, const Situation& current)
{
    if (index < 0 || index >= kSceneCount)
        return current;
    return SituationOf(kScenes[static_cast<std::size_t>(index)].settings, current.glassModel);
}

int PageStep(int minimum, int maximum)
{
    return SliderPageStep(minimum, maximum);
}

std::string Link(const Situation& s)
{
    return SituationLink(s);
}

Situation FromLink(const std::string& link, const Situation& base)
{
    return SituationFromLink(link, base);
}

std::string HelpHtml()
{
    return ModelHelpHtml(Translate);
}

std::string Name(const std::string& label)
{
    return AccessibleName(Translate(label.c_str()));
}

val Ranges()
{
    val out = val::object();
    auto range = [&out](const char* name, int low, int high) {
        val r = val::array();
        r.call<void>("push", low);
        r.call<void>("push", high);
        out.set(name, r);
    };
    range("sinusoidCount", kSinusoidCountMinPosition, kSinusoidCountMaxPosition);
    range("fibre", 0, kFibreMaxPosition);
    range("wavelength", kWavelengthMinPosition, kWavelengthMaxPosition);
    range("pulse", kPulseMinPosition, kPulseMaxPosition);
    range("graphScale", kGraphScaleMinPosition, kGraphScaleMaxPosition);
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
    emscripten::function("setTranslation", &SetTranslation);
    emscripten::function("setPluralTranslation", &SetPluralTranslation);
    emscripten::function("setPluralRule", &SetPluralRule);
    emscripten::function("setEnglish", &SetEnglish);
    emscripten::function("tr", &Tr);
    emscripten::function("pageLanguage", &PageLanguage);
    emscripten::function("update", &Update);
    emscripten::function("formulaPicture", &FormulaPicture);
    emscripten::function("csv", &Csv);
    emscripten::function("captionLines", &CaptionLines);
    emscripten::function("svg", &Svg);
    emscripten::function("coupleLower", &CoupleLower);
    emscripten::function("coupleUpper", &CoupleUpper);
    emscripten::function("startSituation", &StartSituation);
    emscripten::function("keepReference", &KeepReferenceOf);
    emscripten::function("clearReference", &ClearReference);
    emscripten::function("hasReference", &HasReference);
    emscripten::function("referenceLegend", &ReferenceLegendFor);
    emscripten::function("sceneList", &SceneList);
    emscripten::function("sceneSituation", &SceneSituation);
    emscripten::function("pageStep", &PageStep);
    emscripten::function("link", &Link);
    emscripten::function("fromLink", &FromLink);
    emscripten::function("helpHtml", &HelpHtml);
    emscripten::function("accessibleName", &Name);
    emscripten::function("ranges", &Ranges);
}

// The page's translation, for the optical link's functions (web/LinkCore.cpp).
std::string WebTranslate(const char* utf8)
{
    return Translate(utf8);
}
