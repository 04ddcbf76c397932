// The component library the generated older text schematics place their parts from: a
// resistor, a four-gate part with hidden power pins, a power symbol and a driver whose hidden
// supply pin connects by position, written through the library file's own writer.
#pragma once

#include <cstdint>
#include <string>

namespace schgen {

// The library's component names.
inline constexpr const char* kOlderResistor = "RES";
inline constexpr const char* kOlderGate = "7400";
inline constexpr const char* kOlderPower = "GND";
inline constexpr const char* kOlderDriver = "DRV";

// Every symbol's pins start at the origin and 100 mil apart in y, each 300 mil long in +x.
inline constexpr int32_t kOlderPinPitchMils = 100;
inline constexpr int32_t kOlderPinLengthMils = 300;

// Writes the library file at the path (an existing file is written over); false on failure.
bool WriteOlderSchLibrary(const std::string& path);

// The library file at the path opened as the environment's only component library.
bool OpenOlderSchLibrary(const std::string& path);

}  // namespace schgen
