// The window's own texts. They are written in UTF-8 in the sources and are
// converted from UTF-8 explicitly, so that they read the same in every locale
// (a narrow literal converted through the C library's locale comes out empty
// in the C locale).
#pragma once

#include <wx/string.h>

// The translation of a UTF-8 text (shown as written: no catalogue is installed).
wxString Tr(const char* utf8);

namespace texts {
extern const char kTitle[];
extern const char kModeBox[];
extern const char kModeSinusoids[];
extern const char kModeBinary[];
extern const char kSinusoidCount[];
extern const char kSignal[];
extern const char kFibreLength[];
extern const char kWavelengthFrom[];
extern const char kWavelengthTo[];
extern const char kLockDifference[];
extern const char kMaterial[];
extern const char kPulseLength[];
extern const char kGraphScale[];
}  // namespace texts
