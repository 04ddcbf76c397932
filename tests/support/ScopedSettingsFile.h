// A settings file in a fresh temporary folder, made the program's settings file for the
// lifetime of the object; the one that was set before comes back afterwards.
#pragma once

#include <string>

#include "cmn/shell/IniFile.h"
#include "tests/support/ScopedTempConfig.h"

namespace test {

class ScopedSettingsFile {
public:
    // The file starts with the text (a section "[Brasca]" is the program's section).
    explicit ScopedSettingsFile(const std::string& text = "[Brasca]\n") : previous_(TheIniFile) {
        tmp_.WriteFile("prog/Brasca.INI", text);
        ini_.OpenIn("Ombrix", "Brasca", tmp_.Folder("prog").string(), tmp_.Folder("cwd").string(),
                    true);
        TheIniFile = &ini_;
    }
    ~ScopedSettingsFile() { TheIniFile = previous_; }
    ScopedSettingsFile(const ScopedSettingsFile&) = delete;
    ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

    IniFile& File() { return ini_; }
    std::string Text() const { return ReadFileText(tmp_.Root() / "prog/Brasca.INI"); }
    // Replaces the file's text.
    void SetText(const std::string& text) { tmp_.WriteFile("prog/Brasca.INI", text); }

private:
    ScopedTempConfig tmp_;
    IniFile ini_;
    IniFile* previous_;
};

}  // namespace test
