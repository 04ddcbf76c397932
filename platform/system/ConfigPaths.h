// Where the suite keeps per-user settings: one folder under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), holding win.ini, the stand-in for WIN.INI and the registry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config; empty when neither is set.
std::string UserConfigFolder();
// UserConfigFolder()/zentor; empty when there is no configuration folder.
std::string SuiteConfigFolder();
// SuiteConfigFolder()/win.ini; empty when there is no configuration folder.
std::string WinIniPath();
// The suite's folder of the user's own files ($XDG_DATA_HOME/zentor when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/zentor), with the subfolder when one is given, made
// (mode 0700) when missing; empty when there is no such folder or it cannot be made. What a
// design without a file writes goes here, not to whatever folder the program started in.
std::string SuiteDataFolder(std::string_view subfolder = {});

// WIN.INI profile reads and writes. The write creates the suite's folder (mode 0700) first.
std::optional<std::string> ReadWinIniString(std::string_view section, std::string_view key);
bool WriteWinIniString(std::string_view section, std::string_view key,
                       std::optional<std::string_view> value);

// The unnamed value of a key under the classes root of the registry, which lives in win.ini as
// the section "HKEY_CLASSES_ROOT\KEY" with the value "@", read as it stands (quotes kept).
std::optional<std::string> ReadClassesRootValue(std::string_view key);

}  // namespace plat
