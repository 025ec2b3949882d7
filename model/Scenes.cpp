#include "model/Scenes.h"

#include <string>

#include "model/DisplayTexts.h"
#include "model/TextMarks.h"

const ControlSettings kStartSettings = {
    0, 2, "01010000", 0, 400, 500, false, 0, 600, 4,
};

AfterReset ResetState()
{
    ControlSettings settings = kStartSettings;
    settings.glassModel = -1;
    return {settings, false};
}

// Every scene shows the binary signal, where a spread pulse is easiest to
// see; each makes one point, and the settings that differ between two scenes
// are the point (the fibre length, the width of the spectrum, the glass).
// 1 ns pulses throughout; the graph scale shows the whole spread output.
// Each carries the glass model its point needs, and its help names it: the
// fibre length and the glass (Cauchy's B) in the simplified model, where
// fused silica at 1300 nm still spreads (real silica hardly does there);
// the width of the spectrum at 850 nm, where real glass spreads pulses as
// strongly, in the realistic one.
const std::array<Scene, kSceneCount> kScenes = {{
    {TRANSLATABLE("Krátké vlákno: signál projde beze změny"),
     TRANSLATABLE("Zjednodušený model, 1 m vlákna, spektrum 1300 až 1310 nm: zpoždění jsou "
                  "zanedbatelná, výstup je stejný jako vstup."),
     {1, 2, "01011001", 0, 1300, 1310, false, 0, 300, 1, 0}},
    {TRANSLATABLE("Dlouhé vlákno: bity splývají"),
     TRANSLATABLE("Zjednodušený model, tentýž signál po 63 km vlákna: pulzy se rozšíří přes "
                  "několik bitů a jedničky od nul nelze rozlišit. (Skutečné křemenné sklo má "
                  "u 1300 nm disperzi blízkou nule, viz realistický model.)"),
     {1, 2, "01011001", 600, 1300, 1310, false, 0, 300, 4, 0}},
    {TRANSLATABLE("Úzké spektrum (laser)"),
     TRANSLATABLE("Realistický model, zdroj u 850 nm se spektrem širokým 1 nm po 1 km "
                  "křemenného vlákna: pulzy se téměř nerozšíří."),
     {1, 2, "01011001", 375, 850, 851, false, 0, 300, 2, 1}},
    {TRANSLATABLE("Široké spektrum (LED)"),
     TRANSLATABLE("Realistický model, zdroj se spektrem širokým 50 nm po stejném 1 km "
                  "vlákna: pulzy se rozšíří přes několik bitů."),
     {1, 2, "01011001", 375, 850, 900, false, 0, 300, 2, 1}},
    {TRANSLATABLE("Silně disperzní sklo (SF10)"),
     TRANSLATABLE("Zjednodušený model, těžké flintové sklo SF10 po 4 km: pulzy se rozšíří "
                  "téměř čtyřikrát víc než v křemenném skle a bity splývají."),
     {1, 2, "01011001", 450, 1300, 1310, false, 5, 300, 2, 0}},
    // The realistic model: fused silica's dispersion is near zero at 1310 nm
    // and about +22 ps/(nm km) at 1550 nm; 100 ps pulses from a source 1 nm
    // wide after 10 km.
    {TRANSLATABLE("Křemenné sklo při 1310 nm (realistický model)"),
     TRANSLATABLE("Realistický model, 10 km křemenného skla, zdroj široký 1 nm, pulzy 100 ps: "
                  "u 1310 nm je disperze téměř nulová a bity zůstanou zřetelné."),
     {1, 2, "01011001", 500, 1310, 1311, false, 0, 200, 2, 1}},
    {TRANSLATABLE("Křemenné sklo při 1550 nm (realistický model)"),
     TRANSLATABLE("Realistický model, totéž při 1550 nm: disperze skla je asi +22 ps/(nm·km), "
                  "pulzy se rozšíří o více než dva bity a splývají."),
     {1, 2, "01011001", 500, 1550, 1551, false, 0, 200, 2, 1}},
}};

ParameterSet ParametersOf(const ControlSettings& settings, std::wstring_view signal,
                          const ParameterSet& before)
{
    ParameterSet p = before;
    const DemoKind demo = DemoKindOfMode(settings.mode);
    p.plotGain = Describe(demo).gain;
    ParseSignalBits(signal, p.signalSamples, kSignalSampleCount);
    p.fibreLength = FibreLengthFromPosition(settings.fibrePosition, demo);
    p.wavelengthFrom = WavelengthFromPosition(settings.wavelengthFromPosition);
    p.wavelengthTo = WavelengthFromPosition(settings.wavelengthToPosition);
    if (settings.material >= 0 && settings.material < kMaterialCount) {
        p.cauchyA = kMaterials[settings.material].cauchyA;
        p.cauchyB = kMaterials[settings.material].cauchyB;
        p.material = settings.material;
    }
    p.xScale = settings.graphScalePosition;
    p.pulseLength = PulseLengthFromPosition(settings.pulsePosition);
    p.sinusoidCount = settings.sinusoidCount;
    if (settings.glassModel >= 0)
        p.glassModel = settings.glassModel;
    return p;
}

ParameterSet ParametersOf(const ControlSettings& settings)
{
    const std::string signal = settings.signal ? settings.signal : "";
    return ParametersOf(settings, std::wstring(signal.begin(), signal.end()), ParameterSet());
}
