// Where the IDF dialogs keep their options: the settings file's section "PCB", on-off options
// as 1 or 0 under their keys.
#pragma once

#include <cstdint>
#include <span>

class IniFile;

inline constexpr const char* kIdfSettingsSection = "PCB";

struct IdfFlagKey {
    uint32_t key;
    bool* flag;
};

// Each stored key replaces its flag.
void LoadIdfFlags(const IniFile& settings, std::span<const IdfFlagKey> flags);
void SaveIdfFlags(IniFile& settings, std::span<const IdfFlagKey> flags);
