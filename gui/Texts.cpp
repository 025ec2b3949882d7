#include "Texts.h"

#include <wx/intl.h>

wxString Tr(const char* utf8)
{
    return wxGetTranslation(wxString::FromUTF8(utf8));
}

namespace texts {
const char kTitle[] = "Projekt KVL - disperze v optickém vlákně";
const char kModeBox[] = "Demonstrace posunu:";
const char kModeSinusoids[] = "Sinusovky";
const char kModeBinary[] = "Binární signál";
const char kSinusoidCount[] = "Počet sinusovek:";
const char kSignal[] = "Binární signál (8 bitů):";
const char kFibreLength[] = "Délka optického vlákna:";
const char kWavelengthFrom[] = "Vlnová délka od:";
const char kWavelengthTo[] = "Vlnová délka do:";
const char kLockDifference[] = "Zablokovat rozdíl";
const char kMaterial[] = "Materiálová konstanta B:";
const char kPulseLength[] = "Délka pulzu:";
const char kGraphScale[] = "Měřítko grafu (osa x):";
}  // namespace texts
