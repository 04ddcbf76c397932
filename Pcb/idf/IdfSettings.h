// What the IDF dialogs share: their options in the settings file's section "PCB" (on-off
// options as 1 or 0 under their keys) and the file dialog that picks the board file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class IniFile;
namespace plat {
class Window;
}

inline constexpr const char* kIdfSettingsSection = "PCB";

struct IdfFlagKey {
    uint32_t key;
    bool* flag;
};

// Each stored key replaces its flag.
void LoadIdfFlags(const IniFile& settings, std::span<const IdfFlagKey> flags);
void SaveIdfFlags(IniFile& settings, std::span<const IdfFlagKey> flags);

// The board file chosen in a file dialog (open or save) that starts at fileName; false, the
// name unchanged, when none is chosen.
bool BrowseIdfFileName(bool forOpening, std::string& fileName, plat::Window* parent);
