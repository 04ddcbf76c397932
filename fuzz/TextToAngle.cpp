// Typed angles, formatted back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cmn/util/MorvelLib.h"
#include "gen/GenStr.h"

namespace {
// Swallows assertion reports, so one raised over odd text does not end the run.
void Ignore(const char*, int32_t) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(&Ignore);
    const std::string text(reinterpret_cast<const char*>(data), size);
    int32_t tenths = 0;
    if (TextToAngle(text.c_str(), &tenths)) {
        // An accepted angle must lie within one turn, in tenths of a degree: 3599 (359.9) passes,
        // 3600 traps.
        if (tenths < 0 || tenths > 3599) {
            __builtin_trap();
        }
        char buffer[8];
        AngleToText(buffer, tenths, sizeof(buffer), false);
    }
    return 0;
}
