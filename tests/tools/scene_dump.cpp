// Writes what the core makes of situations, so that two builds of the core
// (the native one and the WebAssembly one under node) can be compared:
//   scene_dump sweep COUNT   the scene's vertices and pens of COUNT situations
//                            drawn from a fixed sequence, one line each (every
//                            third with a reference trace)
//   scene_dump csv LINK [REFERENCE]
//                            the data export (Czech) of the situation of a link
//                            ("demo=binary&fibre=600&..."), with the output of
//                            the situation of the link REFERENCE kept as the
//                            reference trace when one is given
//   scene_dump ticks LINK    the time axis of the situation of a link: the
//                            unit, then per tick its column and its label
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/Scenes.h"
#include "model/SituationLink.h"
#include "plot/DataExport.h"
#include "plot/Demonstration.h"
#include "plot/ReferenceTrace.h"
#include "plot/TimeAxis.h"
#include "tests/common/DemoOf.h"

namespace {

// A small generator of its own, the same in every C++ library.
std::uint32_t Next(std::uint64_t& state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state >> 33);
}

int Between(std::uint64_t& state, int low, int high)
{
    return low + static_cast<int>(Next(state) % static_cast<std::uint32_t>(high - low + 1));
}

std::string Czech(const char* utf8)
{
    return utf8;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "sweep") == 0) {
        const int count = std::atoi(argv[2]);
        std::uint64_t state = 26;
        ReferenceTrace previous;
        for (int i = 0; i < count; ++i) {
            Situation s = SituationOf(kStartSettings, 0);
            s.mode = Between(state, 0, 1);
            s.sinusoidCount = Between(state, 1, 20);
            s.signal.clear();
            for (int b = 0; b < 8; ++b)
                s.signal += Between(state, 0, 1) ? '1' : '0';
            s.fibrePosition = Between(state, 0, 951);
            s.wavelengthFromPosition = Between(state, 1, 2000);
            s.wavelengthToPosition = Between(state, s.wavelengthFromPosition, 2000);
            s.material = Between(state, 0, 5);
            s.pulsePosition = Between(state, 1, 1200);
            s.graphScalePosition = Between(state, 1, 16);
            s.glassModel = Between(state, 0, 1);
            // Every third scene with the output of the scene before as its
            // reference (drawn when that one is of the same demonstration).
            const ParameterSet params = ParametersOf(s.Settings());
            const bool withReference = i % 3 == 2;
            const PlotScene scene = DemonstrationScene(
                params, DemoKindOfMode(s.mode), kStartPanelWidth, kStartPanelHeight, 1.0, nullptr,
                withReference ? &previous : nullptr);
            previous = KeepReference(params, DemoKindOfMode(s.mode));
            std::string line = SituationLink(s) + " |";
            for (const PlotStroke& stroke : scene.strokes) {
                line +=
                    " " + std::to_string(stroke.colour) + "/" + std::to_string(stroke.width) + ":";
                for (const Segment& g : stroke.segments)
                    line += " " + std::to_string(g.x1) + "," + std::to_string(g.y1) + "," +
                            std::to_string(g.x2) + "," + std::to_string(g.y2);
            }
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "csv") == 0) {
        const Situation s = SituationFromLink(argv[2], SituationOf(kStartSettings, 0));
        if (argc == 4) {
            const Situation kept = SituationFromLink(argv[3], SituationOf(kStartSettings, 0));
            const ReferenceTrace reference =
                KeepReference(ParametersOf(kept.Settings()), DemoKindOfMode(kept.mode));
            std::fputs(
                DataCsv(ParametersOf(s.Settings()), DemoKindOfMode(s.mode), Czech, &reference)
                    .c_str(),
                stdout);
            return 0;
        }
        std::fputs(DataCsv(ParametersOf(s.Settings()), DemoKindOfMode(s.mode), Czech).c_str(),
                   stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "ticks") == 0) {
        const Situation s = SituationFromLink(argv[2], SituationOf(kStartSettings, 0));
        const TimeAxis axis = TimeAxisOf(ParametersOf(s.Settings()), DemoKindOfMode(s.mode));
        std::printf("%s\n", axis.unit.c_str());
        for (const TimeTick& tick : axis.ticks)
            std::printf("%.3f %s\n", tick.x, tick.label.c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: scene_dump sweep COUNT | scene_dump csv LINK [REFERENCE] | "
                         "scene_dump ticks LINK\n");
    return 2;
}
