// Writes the measurements of the settings read from stdin, one set a line
//   MODEL BINARY MATERIAL FROM_NM TO_NM FIBRE_M
// as a line of numbers (SI units)
//   spread sinusoidDelay firstSinusoid lastSinusoid drawnDispersion
//   dispersion zeroDispersion
// followed by a line with the row as shown (Czech, its two lines joined by
// " | "):
//   kvl_measurements < settings
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "model/Measurements.h"
#include "model/Scenes.h"
#include "tests/common/DemoOf.h"

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        int model = 0, binary = 0, material = 0;
        double from = 0.0, to = 0.0, fibre = 0.0;
        if (!(in >> model >> binary >> material >> from >> to >> fibre))
            return 2;
        ControlSettings settings = kStartSettings;
        settings.material = material;
        settings.mode = binary;
        ParameterSet p = ParametersOf(settings);
        p.glassModel = model;
        p.wavelengthFrom = from * 1e-9;
        p.wavelengthTo = to * 1e-9;
        p.fibreLength = fibre;
        const Measurements m = Measure(p, DemoKindOfMode(binary));
        std::printf("%.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", m.spread, m.sinusoidDelay,
                    m.firstSinusoid, m.lastSinusoid, m.drawnDispersion, m.dispersion,
                    m.zeroDispersion);
        std::string row = MeasurementLine(m, p, [](const char* text) { return std::string(text); });
        for (std::size_t at; (at = row.find('\n')) != std::string::npos;)
            row.replace(at, 1, " | ");
        std::printf("%s\n", row.c_str());
    }
    return 0;
}
