// The electrical rules check's part of the schematic rules check manager: its 56 error types
// with their categories and default severities, and its eleven option switches in the
// settings file. The checks themselves are not part of this program; the types and switches
// are kept so that the settings file keeps what it holds.
#pragma once

#include <array>
#include <cstdint>

class ErcMgr {
public:
    static constexpr int32_t kErrorTypeCount = 56;
    static constexpr int32_t kOptionCount = 11;
    // The switches' settings keys (resource strings), in the order they are read and written.
    static constexpr std::array<uint32_t, kOptionCount> kOptionKeys = {
        7800, 7801, 7802, 7803, 7804, 7805, 7806, 7811, 7807, 7808, 7837};
    // The texts written for on and off.
    static constexpr uint32_t kOnText = 7005;
    static constexpr uint32_t kOffText = 7006;

    // Registers every error type with its default severity; then the registry must hold
    // exactly the 56 types (an internal error otherwise).
    static void RegisterErrorTypes();
    // A key with a value switches on when the value is the on text (ignoring case), else off;
    // then the rules check manager's options.
    static void LoadOptions();
    static void SaveOptions();

    // The switch kept under the key; false for a key that is none of the switches'.
    static bool IsOptionOn(uint32_t keyId);
    // The switches' defaults, as at program start.
    static void ResetOptions();

private:
    static std::array<uint8_t, kOptionCount> options_;
};
