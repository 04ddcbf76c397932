// The settings file and three small system helpers.
#include "cmn/shell/IniFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"
#include "platform/system/ProgramPath.h"

// Finds or creates the program's INI file, then reads and writes its keys through the platform's
// profile functions under one current section. OpenIn settles path_, baseName_ and section_; the
// read, write and delete methods need all three, so after Close or TurnOff reads give the caller's
// default and writes return 0. The ById methods turn a resource string id into a key name and then
// use the plain methods. Numbers travel as decimal text, parsed by NumberById and printed by the
// typed writers.
IniFile* TheIniFile = nullptr;

namespace {

constexpr uint32_t kMsgNotWritable = 5101;
constexpr uint32_t kMsgWillCreate = 5377;
constexpr uint32_t kTextWillCreate = 5378;
constexpr uint32_t kMsgReadOnly = 5386;
constexpr uint32_t kMsgCreated = 6035;
constexpr int32_t kNumberSize = 80;
constexpr int32_t kKeyNameSize = 256;

// Joins with exactly one slash: "/opt/app" and "/opt/app/" with base name "Foo" both give
// "/opt/app/Foo.INI". An empty folder would give a path in the root, "/Foo.INI", which is why
// OpenIn tests each folder for being empty before it uses the path.
std::string SettingsPath(const std::string& folder, const std::string& baseName) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path + baseName + ".INI";
}

bool CreateEmpty(const std::string& path) {
    // Append mode creates a missing file but leaves the content of an existing one alone, where
    // "w" would cut it to nothing.
    FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) {
        return false;
    }
    return std::fclose(file) == 0;
}

// The size must be at least 1, which the callers check first: with 0, size - 1 would turn into a
// huge unsigned limit. A text of 10 characters and a size of 8 copies 7, adds the terminator and
// returns 7.
int32_t CopyOut(const std::string& text, char* buffer, int32_t size) {
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

// The key name of a resource string id; an id without a string gives an empty name.
std::string KeyName(uint32_t keyId) {
    char name[kKeyNameSize];
    return LoadStringToBuffer(keyId, name, kKeyNameSize) ? std::string(name) : std::string();
}

}  // namespace

bool IniFile::Open(const char* makerName, const char* programName, bool quiet) {
    return OpenIn(makerName, programName, plat::ProgramFolder(), plat::CurrentFolder(), quiet);
}

bool IniFile::OpenIn(const char* makerName, const char* programName,
                     const std::string& programFolder, const std::string& currentFolder,
                     bool quiet) {
    ZASSERT(makerName != nullptr);
    if (programName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (path_ || baseName_) {
        ZASSERT_FAILED();
        Close();
    }
    baseName_ = programName;
    const std::string pathA = SettingsPath(programFolder, *baseName_);
    const std::string pathB = SettingsPath(currentFolder, *baseName_);
    // An existing file wins over creating one, and the program folder wins over the current one.
    // Both places are searched before anything is created, so a file in the current folder is not
    // hidden by a new empty one beside the program.
    if (!programFolder.empty() && plat::ProfileFileExists(pathA)) {
        path_ = pathA;
    } else if (!currentFolder.empty() && plat::ProfileFileExists(pathB)) {
        path_ = pathB;
    } else {
        if (!quiet) {
            WarningBox(kButtonsOk, kMsgWillCreate, nullptr, *baseName_, *baseName_,
                       LoadResString(kTextWillCreate));
        }
        if (!programFolder.empty() && CreateEmpty(pathA)) {
            path_ = pathA;
        } else if (!currentFolder.empty() && CreateEmpty(pathB)) {
            path_ = pathB;
        } else {
            // Nothing to name in the warning but the place it was first looked for.
            path_ = pathA;
            return TurnOff(quiet);
        }
        if (!quiet) {
            InfoBox(kButtonsOk, kMsgCreated, nullptr, *path_);
        }
    }
    // This test covers found and newly created files alike, and must come before section_ is set,
    // as a failure leaves the object turned off.
    if (!plat::IsProfileFileWritable(*path_)) {
        if (!quiet) {
            WarningBox(kButtonsOk, kMsgReadOnly, nullptr, *path_);
        }
        return TurnOff(quiet);
    }
    // A file too large to be read whole cannot be written back without losing keys.
    if (plat::GetProfileFileState(*path_) == plat::ProfileFileState::Cut) {
        return TurnOff(quiet);
    }
    section_ = *baseName_;
    return true;
}

bool IniFile::TurnOff(bool quiet) {
    if (!quiet) {
        // The warning needs the path, so it is shown before path_ is reset. Resetting baseName_ is
        // what makes IsEnabled answer false.
        WarningBox(kButtonsOk, kMsgNotWritable, nullptr, path_.value_or(std::string()));
    }
    path_.reset();
    baseName_.reset();
    return false;
}

void IniFile::Close() {
    path_.reset();
    baseName_.reset();
    section_.reset();
}

// Works only while a file is open; a refused call leaves the current section as it was. The name
// is not checked against the file.
bool IniFile::SetSection(const char* name) {
    if (name == nullptr || !path_) {
        ZASSERT_FAILED();
        return false;
    }
    section_ = name;
    return true;
}

int32_t IniFile::GetString(const char* key, char* buffer, int32_t size,
                           const char* defaultValue) const {
    if (key == nullptr || buffer == nullptr || defaultValue == nullptr || size < 1) {
        ZASSERT_FAILED();
        if (buffer != nullptr && size >= 1) {
            // Even a refused call leaves a terminated empty string when there is room for one, so
            // the caller can read the buffer.
            buffer[0] = '\0';
        }
        return 0;
    }
    if (IsEnabled() && path_ && section_ && key[0] != '\0') {
        // A key that is present with an empty value gives the empty value and length 0, not the
        // default.
        if (auto value = plat::ProfileReadString(*path_, *section_, key)) {
            return CopyOut(*value, buffer, size);
        }
    }
    return CopyOut(defaultValue, buffer, size);
}

int32_t IniFile::GetStringById(uint32_t keyId, char* buffer, int32_t size,
                               const char* defaultValue) const {
    // An id without a string gives an empty key, which GetString answers with the default without
    // asking the file.
    return GetString(KeyName(keyId).c_str(), buffer, size, defaultValue);
}

bool IniFile::HasKeyById(uint32_t keyId, char* buffer, int32_t size) const {
    return GetStringById(keyId, buffer, size, "") > 0;
}

bool IniFile::NumberById(uint32_t keyId, std::optional<int32_t>& number) const {
    char value[kNumberSize];
    if (GetStringById(keyId, value, kNumberSize, "") == 0) {
        return false;
    }
    char* end = nullptr;
    // Parsing goes through 64 bits so that clamping can see the excess: "3000000000" becomes
    // 2147483647. Text without a leading number leaves end at value, so the optional stays empty
    // while the method still answers true; "12 px" gives 12.
    const long long parsed = std::strtoll(value, &end, 10);
    if (end != value) {
        number = static_cast<int32_t>(std::clamp<long long>(parsed, INT32_MIN, INT32_MAX));
    }
    return true;
}

bool IniFile::GetByteById(uint32_t keyId, uint8_t& out) const {
    std::optional<int32_t> number;
    const bool had = NumberById(keyId, number);
    if (number) {
        // Keeping the low eight bits undoes the signed form WriteByteById prints: "-56" reads back
        // as 200, and "200" gives 200 as well.
        out = static_cast<uint8_t>(*number & 0xFF);
    }
    return had;
}

bool IniFile::GetIntById(uint32_t keyId, int32_t& out) const {
    std::optional<int32_t> number;
    const bool had = NumberById(keyId, number);
    if (number) {
        out = *number;
    }
    return had;
}

bool IniFile::GetLongById(uint32_t keyId, int32_t& out) const {
    return GetIntById(keyId, out);
}
int32_t IniFile::WriteString(const char* key, const char* value) {
    if (key == nullptr || value == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    if (!IsEnabled() || !path_ || !section_) {
        return 0;
    }
    return plat::ProfileWriteString(*path_, *section_, key, std::string_view(value)) ? 1 : 0;
}

int32_t IniFile::WriteStringById(uint32_t keyId, const char* value) {
    return WriteString(KeyName(keyId).c_str(), value);
}

// Unlike WriteStringById, an id whose string cannot be loaded stops here with an assertion and 0.
// The typed writers all end up here.
int32_t IniFile::WriteTextById(uint32_t keyId, const char* value) {
    char name[kKeyNameSize];
    if (!LoadStringToBuffer(keyId, name, kKeyNameSize)) {
        ZASSERT_FAILED();
        return 0;
    }
    return WriteString(name, value);
}

int32_t IniFile::WriteByteById(uint32_t keyId, uint8_t value) {
    char text[kNumberSize];
    // The byte is printed as a signed number, so 200 is stored as "-56" and 100 as "100".
    // GetByteById masks the sign away again.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<int8_t>(value)));
    return WriteTextById(keyId, text);
}

int32_t IniFile::WriteIntById(uint32_t keyId, int32_t value) {
    char text[kNumberSize];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return WriteTextById(keyId, text);
}

int32_t IniFile::WriteLongById(uint32_t keyId, int32_t value) {
    return WriteIntById(keyId, value);
}

// A null key is a caller's error and asserts, while a file that is turned off or not open is
// passed over in silence.
void IniFile::DeleteKey(const char* key) {
    if (key == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (IsEnabled() && path_ && section_) {
        plat::ProfileDeleteKey(*path_, *section_, key);
    }
}

void IniFile::DeleteKeyById(uint32_t keyId) {
    DeleteKey(KeyName(keyId).c_str());
}

bool IsWindowsNT() {
    return true;
}

int32_t GetProgramFileName(char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    // CopyOut relies on the size check above. A path that does not fit is cut, and the length
    // returned is that of the cut text.
    return CopyOut(plat::ProgramFilePath(), buffer, size);
}

bool IsCursorOverWindow(const plat::Window* window) {
    return false;
}
