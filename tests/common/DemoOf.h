// The demonstration of a test case that names it by whether it is the
// binary signal.
#pragma once

#include "model/Demonstrations.h"

inline DemoKind DemoOf(bool binarySignal)
{
    return binarySignal ? DemoKind::BinarySignal : DemoKind::Sinusoids;
}
