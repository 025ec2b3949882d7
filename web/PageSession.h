// One page's session with the core (web/WebCore.cpp), as the page holds it
// (new module.PageSession()) and hands it to the optical link's view
// (web/LinkCore.cpp).
#pragma once

#include <emscripten/val.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/DisplayTexts.h"
#include "model/SituationLink.h"
#include "plot/PixelCanvas.h"
#include "plot/ReferenceTrace.h"
#include "plot/Traces.h"

// One page's session with the core: the English catalogue and whether the
// page speaks English, the kept reference trace, the sinusoids' samples kept
// from one update to the next and the decoded formula picture. The page
// makes one (new module.PageSession()) and calls the core through it.
class PageSession
{
public:
    PageSession() = default;
    PageSession(const PageSession&) = delete;
    PageSession& operator=(const PageSession&) = delete;
    void SetTranslation(const std::string& czech, const std::string& english);
    void SetPluralTranslation(const std::string& czechOne, emscripten::val forms);
    void SetPluralRule(emscripten::val rule);
    void SetEnglish(bool english);
    std::string Tr(const std::string& czech) const;
    std::string PageLanguage(const std::string& name) const;
    emscripten::val Update(const Situation& s, int width, int height);
    emscripten::val FormulaPicture();
    emscripten::val Csv(const Situation& s) const;
    emscripten::val CaptionLines(const Situation& s, int width, int margin,
                                 emscripten::val measure) const;
    std::string Svg(const Situation& s, int width, int height, emscripten::val lines,
                    int lineHeight, int ascent, int fontSize, int margin);
    emscripten::val CoupleLower(const Situation& s, int from, int to) const;
    emscripten::val CoupleUpper(int from, int to) const;
    void KeepReferenceOf(const Situation& s);
    void ClearReference();
    bool HasReference() const;
    std::string ReferenceLegendFor(const Situation& s) const;
    Situation StartSituation() const;
    Situation Reset(const Situation& current);
    emscripten::val SceneList() const;
    Situation SceneSituation(int index, const Situation& current) const;
    int PageStep(int minimum, int maximum) const;
    std::string Link(const Situation& s) const;
    Situation FromLink(const std::string& link, const Situation& base) const;
    std::string HelpHtml() const;
    std::string Name(const std::string& label) const;
    emscripten::val Ranges() const;
    void SetTimeAxis(bool show);
    // The texts in the page's language, as the optical link's view
    // (web/LinkCore.cpp) writes them for this session.
    TranslateText Translator() const
    {
        return [this](const char* utf8) { return Translate(utf8); };
    }

private:
    std::string Translate(const char* utf8) const;
    // A text with a count in the page's language, as the window's
    // TrPluralUtf8 gives it: the catalogue's form for the count where it has
    // the text, else the Czech form.
    std::string TranslateCount(const CzechPlural& text, long long count) const;
    TranslatePlural PluralTranslator() const
    {
        return [this](const CzechPlural& text, long long count) {
            return TranslateCount(text, count);
        };
    }
    const ReferenceTrace* Reference() const { return m_reference ? &*m_reference : nullptr; }
    const PixelCanvas& Formula();

    // The English catalogue (po/en.po, handed over by the page) and whether
    // the page speaks English.
    std::map<std::string, std::string> m_english;
    bool m_isEnglish = false;
    // The English catalogue's texts with a count: the Czech form for one ->
    // the English forms, and the catalogue's rule (Plural-Forms, as a
    // JavaScript function of the count) that picks one of them.
    std::map<std::string, std::vector<std::string>> m_englishPlurals;
    emscripten::val m_pluralRule = emscripten::val::null();
    // The kept reference trace (Ctrl+K), as the window keeps it.
    std::optional<ReferenceTrace> m_reference;
    // The sinusoids' samples kept from one update to the next, as the window
    // keeps them: a fibre drag only sums them again.
    SinusoidTracer m_tracer;
    std::optional<PixelCanvas> m_formula;
    // Whether the drawing shows its time axis ("Zobrazení → Časová osa").
    bool m_timeAxis = false;
};
