/*
 * Describes the control rows as data in one constant table. Pointers to members say which setting
 * and which display text belong to a row, so a caller can handle the rows in one loop without
 * naming the fields.
 */
#include "plot/ControlTable.h"

#include "model/ProgramTexts.h"
#include "model/SimulationParameters.h"
#include "model/WavelengthCoupling.h"

const std::array<ControlRowEntry, kControlRowCount>& ControlRowTable()
{
    // Built at the first call and then shared, so the reference stays valid while the program
    // runs. A new row needs kControlRowCount raised with it: too many rows do not compile, too few
    // leave blank ones with null names. The glass row alone is no slider, and its range holds
    // indices from 0 to kMaterialCount - 1.
    static const std::array<ControlRowEntry, kControlRowCount> table = {{
        {"fibre", texts::kFibreLength, &ValueTexts::fibreLength, ValueDisplay::FibreLength, 0,
         kFibreMaxPosition, &ControlSettings::fibrePosition, false, true},
        {"from", texts::kWavelengthFrom, &ValueTexts::wavelengthFrom, ValueDisplay::Wavelength,
         kWavelengthMinPosition, kWavelengthMaxPosition, &ControlSettings::wavelengthFromPosition,
         false, true},
        {"to", texts::kWavelengthTo, &ValueTexts::wavelengthTo, ValueDisplay::Wavelength,
         kWavelengthMinPosition, kWavelengthMaxPosition, &ControlSettings::wavelengthToPosition,
         false, true},
        {"material", texts::kMaterial, &ValueTexts::cauchyB, ValueDisplay::CauchyB, 0,
         kMaterialCount - 1, &ControlSettings::material, false, false},
        {"graphScale", texts::kGraphScale, &ValueTexts::graphScale, ValueDisplay::GraphScale,
         kGraphScaleMinPosition, kGraphScaleMaxPosition, &ControlSettings::graphScalePosition, true,
         true},
        {"pulse", texts::kPulseLength, &ValueTexts::pulseLength, ValueDisplay::PulseLength,
         kPulseMinPosition, kPulseMaxPosition, &ControlSettings::pulsePosition, true, true},
        {"sinusoidCount", texts::kSinusoidCount, &ValueTexts::sinusoidCount,
         ValueDisplay::SinusoidCount, kSinusoidCountMinPosition, kSinusoidCountMaxPosition,
         &ControlSettings::sinusoidCount, false, true},
    }};
    return table;
}
