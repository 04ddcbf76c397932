// The program's settings file: one INI file named after the program, next to the program file
// or else in the current folder, read and written under one section. Most keys are resource
// strings given by id. When the file cannot be written, or is too large to be read whole, the
// object turns itself off for the run, after one warning: reads answer their defaults and
// writes are dropped. The parsed file stays in memory (see platform/system/ProfileFile.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat {
class Window;
}

class IniFile {
public:
    IniFile() = default;
    ~IniFile() = default;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Finds or creates <program>.INI next to the program file, else in the current folder.
    // The maker name must be given but is not used otherwise. Quiet shows no messages.
    bool Open(const char* makerName, const char* programName, bool quiet);
    // Open with the two folders given (the start-up passes the program's and the current one).
    bool OpenIn(const char* makerName, const char* programName, const std::string& programFolder,
                const std::string& currentFolder, bool quiet);
    void Close();

    bool IsEnabled() const { return baseName_.has_value(); }
    const std::optional<std::string>& GetPath() const { return path_; }

    bool SetSection(const char* name);
    std::optional<std::string> GetSection() const { return section_; }

    // Length of the value copied into the buffer (at most size - 1 characters, terminated).
    int32_t GetString(const char* key, char* buffer, int32_t size, const char* defaultValue) const;
    int32_t GetStringById(uint32_t keyId, char* buffer, int32_t size,
                          const char* defaultValue) const;
    // True when the value is not empty; the value is left in the buffer.
    bool HasKeyById(uint32_t keyId, char* buffer, int32_t size) const;
    // False, out unchanged, when the value is empty or missing. A value that does not begin
    // with a number answers true and leaves out unchanged; one beyond 32 bits is clamped.
    bool GetByteById(uint32_t keyId, uint8_t& out) const;
    bool GetIntById(uint32_t keyId, int32_t& out) const;
    bool GetLongById(uint32_t keyId, int32_t& out) const;

    // 1 when written, 0 when not (a disabled file writes nothing).
    int32_t WriteString(const char* key, const char* value);
    int32_t WriteStringById(uint32_t keyId, const char* value);
    int32_t WriteTextById(uint32_t keyId, const char* value);
    int32_t WriteByteById(uint32_t keyId, uint8_t value);
    int32_t WriteIntById(uint32_t keyId, int32_t value);
    int32_t WriteLongById(uint32_t keyId, int32_t value);
    void DeleteKey(const char* key);
    void DeleteKeyById(uint32_t keyId);

private:
    bool TurnOff(bool quiet);
    bool NumberById(uint32_t keyId, std::optional<int32_t>& number) const;

    std::optional<std::string> path_;
    std::optional<std::string> baseName_;
    std::optional<std::string> section_;
};

// While it lives the file reads and writes under the section; then under its own again.
class IniSectionScope {
public:
    IniSectionScope(IniFile& settings, const char* section)
        : settings_(settings), previous_(settings.GetSection()) {
        settings_.SetSection(section);
    }
    ~IniSectionScope() {
        if (previous_) {
            settings_.SetSection(previous_->c_str());
        }
    }
    IniSectionScope(const IniSectionScope&) = delete;
    IniSectionScope& operator=(const IniSectionScope&) = delete;

private:
    IniFile& settings_;
    std::optional<std::string> previous_;
};

// The program's settings file, set by the start-up; null before.
extern IniFile* TheIniFile;

// The platform is of the NT family (always, here).
bool IsWindowsNT();
// Copies the program file's full path (at most size - 1 characters); its length.
int32_t GetProgramFileName(char* buffer, int32_t size);
// Whether the window under the mouse cursor is the given one (headless: never).
bool IsCursorOverWindow(const plat::Window* window);
