#include "model/Demonstrations.h"

#include "model/TextMarks.h"

// The names, as the mode's items show them (the page takes them from here
// by these names).
const char kModeSinusoids[] = TRANSLATABLE("Sinusovky");
const char kModeBinary[] = TRANSLATABLE("Binární signál");

const std::array<DemoDescriptor, kDemoKindCount> kDemonstrations = {{
    // The sum of the sinusoids at half the amplitude stays inside its band.
    {DemoKind::Sinusoids, kModeSinusoids, "kModeSinusoids", "sinusoids",
     TRANSLATABLE("disperze-sinusovky"), 0.5f, false, false},
    {DemoKind::BinarySignal, kModeBinary, "kModeBinary", "binary",
     TRANSLATABLE("disperze-binarni-signal"), 1.0f, true, true},
}};

const DemoDescriptor& Describe(DemoKind kind)
{
    return kDemonstrations[static_cast<int>(kind)];
}

DemoKind DemoKindOfMode(int mode)
{
    if (mode <= 0)
        return DemoKind::Sinusoids;
    if (mode >= kDemoKindCount)
        return kDemonstrations.back().kind;
    return kDemonstrations[mode].kind;
}

int ModeOf(DemoKind kind)
{
    return static_cast<int>(kind);
}
