// Typed lengths: every unit code, then the text formatted back in each unit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cmn/util/MorvelLib.h"
#include "gen/GenStr.h"

namespace {
void Ignore(const char*, int32_t) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(&Ignore);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int32_t code : {0, 1, 2, 3, 4, 8, 9, 10, 11}) {
        int32_t units = 0;
        if (!TextToUnits(text.c_str(), &units, code)) {
            continue;
        }
        char buffer[40];
        for (int32_t unit = 0; unit <= 4; ++unit) {
            UnitsToText(units, buffer, sizeof(buffer), unit, true);
        }
    }
    return 0;
}
