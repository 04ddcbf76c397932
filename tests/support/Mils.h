// Lengths in mils as database units, for tests that draw in mils.
#pragma once

#include <cstdint>

#include "cmn/util/MorvelLibUnits.h"

namespace testunits {

inline int32_t Mil(double mils) {
    return MilsToUnits(mils);
}

}  // namespace testunits
