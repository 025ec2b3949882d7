// The optical link's view as the web page calls it (embind): the settings
// as the address's key=value text in; the scene of the three panels
// (plot/LinkScene.h, the desktop's picture), the readouts' texts, the
// verdict, the description for screen readers and the control table
// (model/LinkTexts.h) out. The page computes nothing of its own: a control's
// position becomes a value here, and the value's text comes from here.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/Caption.h"
#include "model/Link.h"
#include "model/LinkLessons.h"
#include "model/LinkPageTexts.h"
#include "model/LinkSettingsText.h"
#include "model/LinkTexts.h"
#include "plot/LinkExport.h"
#ifdef KVL_HAS_WORKBOOK
#include "plot/DataWorkbook.h"
#endif
#include "plot/LinkScene.h"
#include "web/PageSession.h"

using emscripten::val;

// Each function that writes a text takes the page's session (web/PageSession.h),
// whose language it writes in.
namespace {

// Whether a control does anything in these settings (else the page disables
// it, as the main window disables what a demonstration does not use).
bool Used(const LinkSettings& s, const std::string& key)
{
    const bool pulse = s.pattern == LinkPattern::SinglePulse;
    if (key == "bits")
        return s.pattern == LinkPattern::OwnBits;
    if (key == "rate" || key == "code")
        return !pulse;
    if (key == "t0")
        return pulse;
    if (key == "width")
        return s.source != LinkSource::NarrowLaser;
    if (key == "glass")
        return s.fibre == LinkFibre::BulkGlass;
    return true;
}

const char* KindName(LinkControlKind kind)
{
    switch (kind) {
    case LinkControlKind::Slider:
        return "range";
    case LinkControlKind::Choice:
        return "choice";
    case LinkControlKind::Bits:
        break;
    }
    return "bits";
}

// The control table's parts that do not change with the settings (the
// names, kinds, ranges and items), for building the controls.
val ControlTable(const PageSession& session)
{
    val out = val::array();
    for (const LinkControl& c : LinkControls(session.Translator())) {
        val item = val::object();
        item.set("key", std::string(c.key));
        item.set("kind", KindName(c.kind));
        item.set("name", c.name);
        item.set("max", c.positions - 1);
        item.set("pageStep", c.pageStep);
        if (c.kind == LinkControlKind::Choice) {
            val options = val::array();
            for (const std::string& option : c.items)
                options.call<void>("push", option);
            item.set("options", options);
        }
        out.call<void>("push", item);
    }
    return out;
}

// What the controls show at the settings, in the table's order: each one's
// position and whether it does anything (Int32Arrays), and its value's text
// (one text, a line a control).
val ControlState(const LinkSettings& settings, const TranslateText& translate)
{
    std::vector<int> positions, enabled;
    std::string values;
    for (const LinkControl& c : LinkControls(translate)) {
        const int position = LinkControlPositionIn(c, settings);
        positions.push_back(position);
        enabled.push_back(Used(settings, c.key) ? 1 : 0);
        if (positions.size() > 1)
            values += '\n';
        values +=
            c.kind == LinkControlKind::Bits ? settings.ownBits : LinkControlValueText(c, position);
    }
    val out = val::object();
    out.set(
        "positions",
        val(emscripten::typed_memory_view(positions.size(), positions.data())).call<val>("slice"));
    out.set("enabled",
            val(emscripten::typed_memory_view(enabled.size(), enabled.data())).call<val>("slice"));
    out.set("values", values);
    return out;
}

// The scene as the page draws it, in layers: each panel's own (0 the
// signals, 1 the eye, 2 the plane) and the parts drawn over two of them,
// which alone change there when the length does: the received signal and
// what is drawn after it (3), the plane's present link (4). Panels do not
// overlap, and a panel's layer over it holds what is drawn after its own, so
// drawing the layers in the order 0, 3, 1, 2, 4 is drawing the scene.
// Each layer: its panel, whether it is drawn over the panel's own, the
// areas, strokes and marks each as one flat Float64Array
// [colour, width (strokes), count, x0, y0, x1, y1, ...], the labels as one
// [x, y, anchor, pixels, bold, colour, ...] with their texts as one text, a
// line a label, and a hash of all of it: the page redraws a panel only when
// its layers' hashes change.
constexpr int kLayers = 5;
constexpr int kDrawnOrder[kLayers] = {0, 3, 1, 2, 4};

// A part's layer; `over` says whether the signals' received line has come.
int LayerOf(int panel, LinkPart part, bool over)
{
    if (part == LinkPart::Present)
        return 4;
    if (panel == 0 && (over || part == LinkPart::Received))
        return 3;
    return std::max(0, std::min(2, panel));
}

struct Layer {
    std::vector<double> areas, strokes, marks, labels;
    std::string texts;
};

// FNV-1a over the numbers' and the texts' 64-bit words, as a number
// JavaScript holds exactly (53 bits).
struct Hash {
    std::uint64_t h = 14695981039346656037ull;
    void Add(std::uint64_t word) { h = (h ^ word) * 1099511628211ull; }
    void Add(const std::vector<double>& v)
    {
        Add(v.size());
        for (double d : v) {
            std::uint64_t word = 0;
            std::memcpy(&word, &d, sizeof word);
            Add(word);
        }
    }
    void Add(const std::string& text)
    {
        Add(text.size());
        for (std::size_t i = 0; i < text.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, std::min<std::size_t>(8, text.size() - i));
            Add(word);
        }
    }
    double Value() const { return static_cast<double>(h >> 11); }
};

val Float64Array(const std::vector<double>& numbers)
{
    return val(emscripten::typed_memory_view(numbers.size(), numbers.data())).call<val>("slice");
}

val SceneValue(const LinkScene& scene)
{
    std::array<Layer, kLayers> layers;
    auto shape = [](std::vector<double>& out, const LinkMark& m) {
        out.push_back(m.colour);
        out.push_back(static_cast<double>(m.points.size()));
        for (const LinkPoint& p : m.points) {
            out.push_back(p.x);
            out.push_back(p.y);
        }
    };
    for (const LinkMark& m : scene.areas)
        shape(layers[LayerOf(m.panel, m.part, false)].areas, m);
    for (const LinkMark& m : scene.marks)
        shape(layers[LayerOf(m.panel, m.part, true)].marks, m);
    bool received = false;
    for (const LinkStroke& s : scene.strokes) {
        received = received || (s.panel == 0 && s.part == LinkPart::Received);
        std::vector<double>& strokes = layers[LayerOf(s.panel, s.part, received)].strokes;
        strokes.push_back(s.colour);
        strokes.push_back(s.width);
        strokes.push_back(static_cast<double>(s.points.size()));
        for (const LinkPoint& p : s.points) {
            strokes.push_back(p.x);
            strokes.push_back(p.y);
        }
    }
    for (const LinkLabel& l : scene.labels) {
        Layer& layer = layers[LayerOf(l.panel, l.part, true)];
        layer.labels.insert(layer.labels.end(),
                            {l.x, l.y, static_cast<double>(static_cast<int>(l.anchor)), l.pixels,
                             l.size == LinkTextSize::Title ? 1.0 : 0.0,
                             static_cast<double>(l.colour)});
        if (layer.labels.size() > 6)
            layer.texts += '\n';
        layer.texts += l.text;
    }
    val list = val::array();
    for (int i : kDrawnOrder) {
        const Layer& layer = layers[i];
        Hash hash;
        for (const std::vector<double>* v :
             {&layer.areas, &layer.strokes, &layer.marks, &layer.labels})
            hash.Add(*v);
        hash.Add(layer.texts);
        val out = val::object();
        out.set("panel", i == 3 ? 0 : i == 4 ? 2 : i);
        out.set("over", i >= 3);
        out.set("hash", hash.Value());
        out.set("areas", Float64Array(layer.areas));
        out.set("strokes", Float64Array(layer.strokes));
        out.set("marks", Float64Array(layer.marks));
        out.set("labels", Float64Array(layer.labels));
        out.set("texts", layer.texts);
        list.call<void>("push", out);
    }
    // The panels' boxes, [left, top, width, height] each.
    std::vector<double> boxes;
    for (const LinkPanel& p : scene.panels)
        boxes.insert(boxes.end(), {p.box.left, p.box.top, p.box.width, p.box.height});
    val out = val::object();
    out.set("background", scene.background);
    out.set("boxes", Float64Array(boxes));
    out.set("layers", list);
    return out;
}

LinkScene SceneOf(const LinkResult& result, int width, int height, int panel, bool highContrast,
                  const TranslateText& translate)
{
    return MakeLinkScene(result, width, height,
                         LinkColoursFor(static_cast<Rgb>(panel), highContrast), translate);
}

// The settings of an address's text (after "trasa?"), hostile input taken
// as the page's address takes it: known keys with valid values, the rest
// ignored, numbers clamped (model/LinkSettingsText.h).
LinkSettings SettingsOf(const std::string& text)
{
    return ReadLinkSettingsText(text).settings;
}

std::string TextOfSettings(const LinkSettings& settings)
{
    return LinkSettingsText(settings);
}

// The address's text with one control set to a position (or the bits to a
// text of '0' and '1'). (The controls' keys only: no text in a language.)
std::string WithControl(const std::string& text, const std::string& key, val value)
{
    const TranslateText untranslated = [](const char* utf8) { return std::string(utf8); };
    const LinkSettings s = SettingsOf(text);
    if (key == "bits")
        return TextOfSettings(SettingsOf(TextOfSettings(s) + "&bits=" + value.as<std::string>()));
    for (const LinkControl& c : LinkControls(untranslated))
        if (key == c.key)
            return TextOfSettings(ClampedLinkSettings(WithLinkControl(s, c, value.as<int>())));
    return TextOfSettings(s);
}

// Everything the view shows for the settings, for a drawing of width x
// height CSS pixels on a page of the panel colour `panel` (0xRRGGBB).
val Update(const PageSession& session, const std::string& text, int width, int height, int panel,
           bool highContrast)
{
    const TranslateText translate = session.Translator();
    const LinkResult result = SimulateLink(SettingsOf(text));
    val out = val::object();
    out.set("text", TextOfSettings(result.settings));
    out.set("scene", SceneValue(SceneOf(result, width, height, panel, highContrast, translate)));
    // The readouts' lines as one text, a line a readout.
    std::string readouts;
    bool first = true;
    for (const LinkReadoutText& r : LinkReadoutTexts(result, translate)) {
        readouts += (first ? "" : "\n") + LinkReadoutLine(r);
        first = false;
    }
    out.set("readouts", readouts);
    out.set("verdict", LinkVerdictText(result, translate));
    out.set("description", LinkDrawingDescription(result, translate));
    out.set("controls", ControlState(result.settings, translate));
    return out;
}

// The view's prepared situations: each its name, what to look at and its
// settings as the address's text.
val Lessons(const PageSession& session)
{
    val out = val::array();
    for (const LinkLesson& lesson : LinkLessons(session.Translator())) {
        val item = val::object();
        item.set("key", std::string(lesson.key));
        item.set("name", lesson.name);
        item.set("sentence", lesson.look);
        item.set("text", TextOfSettings(ClampedLinkSettings(lesson.settings)));
        out.call<void>("push", item);
    }
    return out;
}

// The caption below a saved picture (the settings, the readouts and the
// verdict), wrapped to the width with the page's measure of a text.
val CaptionLines(const PageSession& session, const std::string& text, int width, int margin,
                 val measure)
{
    const std::vector<std::string> lines = WrapCaptionGroups(
        LinkPictureCaption(SimulateLink(SettingsOf(text)), session.Translator()), "    ",
        width - 2 * margin, [&measure](const std::string& t) { return measure(t).as<int>(); });
    val out = val::array();
    for (const std::string& line : lines)
        out.call<void>("push", line);
    return out;
}

// The SVG of the picture with the caption's lines below it.
std::string LinkSvg(const PageSession& session, const std::string& text, int width, int height,
                    int panel, bool highContrast, val lines, int lineHeight, int ascent,
                    int fontSize, int margin)
{
    const LinkScene scene = SceneOf(SimulateLink(SettingsOf(text)), width, height, panel,
                                    highContrast, session.Translator());
    CaptionLayout caption;
    const int count = lines["length"].as<int>();
    for (int i = 0; i < count; ++i)
        caption.lines.push_back(lines[i].as<std::string>());
    caption.lineHeight = lineHeight;
    caption.ascent = ascent;
    caption.fontSize = fontSize;
    caption.margin = margin;
    return LinkSvgPicture(scene, caption,
                          LinkColoursFor(static_cast<Rgb>(panel), highContrast).text);
}

// The link's numbers as CSV (model's signals and eye, with the settings and
// readouts as comments), UTF-8 bytes.
val Csv(const PageSession& session, const std::string& text)
{
    const std::string csv = LinkCsv(SimulateLink(SettingsOf(text)), session.Translator());
    return val(emscripten::typed_memory_view(csv.size(),
                                             reinterpret_cast<const unsigned char*>(csv.data())))
        .call<val>("slice");
}

#ifdef KVL_HAS_WORKBOOK
// The link's workbook (the desktop's: the readouts and the charts of the
// signals and the eye on a printable sheet, the numbers on another), its
// bytes; an empty array where it could not be made. It is made in the
// module's memory file system.
val Workbook(const PageSession& session, const std::string& text)
{
    const TranslateText translate = session.Translator();
    const std::string bytes =
        DataWorkbook(LinkExportTable(SimulateLink(SettingsOf(text)), translate), translate);
    return val(emscripten::typed_memory_view(bytes.size(),
                                             reinterpret_cast<const unsigned char*>(bytes.data())))
        .call<val>("slice");
}
#endif

val ViewTexts(const PageSession& session)
{
    const TranslateText translate = session.Translator();
    val out = val::object();
    out.set("menu", translate(link_page_texts::kLinkViewMenu));
    out.set("back", translate(link_page_texts::kLinkBack));
    out.set("title", translate(link_page_texts::kLinkTitle));
    out.set("lessons", translate(link_page_texts::kLinkLessons));
    out.set("readouts", translate(link_page_texts::kLinkReadouts));
    out.set("controls", translate(link_page_texts::kLinkControls));
    return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kvl_link)
{
    emscripten::function("linkUpdate", &Update);
    emscripten::function("linkControls", &ControlTable);
    emscripten::function("linkWithControl", &WithControl);
    emscripten::function("linkLessons", &Lessons);
    emscripten::function("linkSvg", &LinkSvg);
    emscripten::function("linkCaptionLines", &CaptionLines);
    emscripten::function("linkCsv", &Csv);
#ifdef KVL_HAS_WORKBOOK
    emscripten::function("linkWorkbook", &Workbook);
#endif
    emscripten::function("linkTexts", &ViewTexts);
}
