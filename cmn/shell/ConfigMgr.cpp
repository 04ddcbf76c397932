// The configuration manager: its tables, loading and saving through the settings file, and
// the file-name templates.
#include "cmn/shell/ConfigMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/system/ProfileFile.h"

namespace {

ConfigMgr* currentConfig = nullptr;
// GetText returns a reference, so a bad index needs an empty string that outlives the call.
const std::string emptyText;

// Keys of the single settings.
constexpr uint32_t kKeyOption7361 = 7361;
constexpr uint32_t kKeyOptionFlags = 7362;
constexpr uint32_t kKeyCrossProbe = 7364;
constexpr uint32_t kKeyOption7365 = 7365;
constexpr uint32_t kKeyOption7366 = 7366;
constexpr uint32_t kKeyRotationStep = 7369;
constexpr uint32_t kKeyZoomFactor = 7370;
constexpr uint32_t kKeyOption7371 = 7371;
constexpr uint32_t kKeyDisplayUnits = 7372;

// Names of the template variables, brackets included, and the text that means "no folder".
constexpr uint32_t kVarTitle = 25201;
constexpr uint32_t kVarFolder = 25202;
constexpr uint32_t kVarOutputFolder = 25203;
constexpr uint32_t kNoOutputFolder = 25208;

constexpr int32_t kTextValueSize = 256;
constexpr int32_t kNumberValueSize = 80;

// A bad index is an internal error.
template <class T>
bool IsIndexOf(const std::vector<T>& table, int32_t index) {
    // The size is cast to signed so that a negative index is compared as a negative number and not
    // as a huge unsigned one.
    if (index < 0 || index >= static_cast<int32_t>(table.size())) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

// True only when the lookup yields something. No settings file, or a result of zero, gives false,
// and the callers then keep the value they already have or turn to a default.
bool ReadValue(uint32_t keyId, char* buffer, int32_t size) {
    return TheIniFile != nullptr && TheIniFile->GetStringById(keyId, buffer, size, "") > 0;
}

}  // namespace

const std::array<ConfigMgr::TableEntry, ConfigMgr::kFlagCount> ConfigMgr::kFlagTable = {{
    {7380, 1},
    {7386, 0},
    {7387, 1},
    {7388, 1},
    {7389, 1},
    {7411, 0},
    {7412, 0},
    {25163, 0},
    {25164, 0},
    {25169, 0},
    {25172, 0},
    {25165, 0},
    {25168, 0},
    {25170, 0},
    {25166, 0},
    {25167, 0},
    {25171, 0},
}};

const std::array<ConfigMgr::TableEntry, ConfigMgr::kIntegerCount> ConfigMgr::kIntegerTable = {{
    {7381, 0},
    {7390, 3},
    {7392, 1},
    {7393, 20},
    {7394, 3},
}};

// The second number is a string resource id, not a value. Entry 4, the output folder, defaults to
// string 25208, the same text that ExpandFileNameTemplate takes to mean "no folder".
const std::array<ConfigMgr::TableEntry, ConfigMgr::kTextCount> ConfigMgr::kTextTable = {{
    {7382, 2029},
    {7383, 2366},
    {7413, 16146},
    {7414, 16147},
    {25204, 25208},
    {25162, 25208},
}};

ConfigMgr::ConfigMgr() {
    // The tables must have their full size before the loops below index them.
    InitTables();
    for (int32_t i = 0; i < kFlagCount; ++i) {
        flags_[i] = static_cast<uint8_t>(kFlagTable[i].defaultValue);
    }
    for (int32_t i = 0; i < kIntegerCount; ++i) {
        integers_[i] = kIntegerTable[i].defaultValue;
    }
    // A virtual call made in a constructor does not reach a derived class's override, so a derived
    // class has to apply its own defaults in its own constructor.
    ConfigMgr::SetDefaults();
}

bool ConfigMgr::InitTables() {
    flags_.resize(kFlagCount);
    integers_.resize(kIntegerCount);
    // Unlike resize above, which keeps values already present, assign empties every text, so
    // calling this again loses the texts.
    texts_.assign(kTextCount, std::string());
    return true;
}

void ConfigMgr::SetDefaults() {
    m_bOption7361 = 1;
    // Entries 1, 3, 5 and 7 are the ones LoadOptionFlags can change. Entry 7 is off here, but a
    // stored value with fewer than four numbers turns it on.
    m_abOptionFlags = {1, 1, 0, 1, 0, 1, 0, 0};
    m_bCrossProbe = 1;
    m_bOption7365 = 1;
    m_nOption7366 = 25;
    // 450 tenths are 45 degrees.
    m_nRotationStep = 450;
    m_fZoomFactor = 2.0f;
    m_nOption7371 = 100;
    m_nDisplayUnits = 0;
}

void ConfigMgr::Load() {
    // What has just been read needs no writing back, so Save does nothing until someone raises
    // this flag.
    m_bModified = 0;
    LoadTables();
    LoadSingleSettings();
}

void ConfigMgr::LoadTables() {
    for (int32_t i = 0; i < kFlagCount; ++i) {
        // Starts from the table default, not from the current flag, so loading again without a
        // settings file puts the flag back to its default.
        uint8_t value = static_cast<uint8_t>(kFlagTable[i].defaultValue);
        if (TheIniFile != nullptr) {
            TheIniFile->GetByteById(kFlagTable[i].keyId, value);
        }
        flags_[i] = value;
    }
    for (int32_t i = 0; i < kIntegerCount; ++i) {
        int32_t value = kIntegerTable[i].defaultValue;
        if (TheIniFile != nullptr) {
            TheIniFile->GetIntById(kIntegerTable[i].keyId, value);
        }
        integers_[i] = value;
    }
    for (int32_t i = 0; i < kTextCount; ++i) {
        char value[kTextValueSize] = "";
        // The settings file comes first, and the resource string is loaded only when the file
        // yields nothing. It is an internal error only when both fail.
        if (!ReadValue(kTextTable[i].keyId, value, kTextValueSize) &&
            !LoadStringToBuffer(static_cast<uint32_t>(kTextTable[i].defaultValue), value,
                                kTextValueSize)) {
            ZASSERT_FAILED();
        }
        texts_[i] = value;
    }
}

// Each setting is replaced only when its key can be read, and otherwise keeps the member's current
// value. So a second load does not return these settings to their defaults, as it does for the
// tables.
void ConfigMgr::LoadSingleSettings() {
    char value[kNumberValueSize];
    int32_t number = 0;
    // The number is shared by several settings below, so it may be used only when sscanf reports
    // one conversion. Without that test a malformed value would pick up the number read for an
    // earlier setting.
    if (ReadValue(kKeyOption7361, value, kNumberValueSize) &&
        std::sscanf(value, "%d", &number) == 1) {
        m_bOption7361 = static_cast<uint8_t>(number);
    }
    if (ReadValue(kKeyOptionFlags, value, kNumberValueSize)) {
        LoadOptionFlags(value);
    }
    if (ReadValue(kKeyCrossProbe, value, kNumberValueSize) &&
        std::sscanf(value, "%d", &number) == 1) {
        m_bCrossProbe = static_cast<uint8_t>(number);
    }
    if (ReadValue(kKeyOption7365, value, kNumberValueSize) &&
        std::sscanf(value, "%d", &number) == 1) {
        m_bOption7365 = static_cast<uint8_t>(number);
    }
    if (ReadValue(kKeyOption7366, value, kNumberValueSize)) {
        // Scanned straight into the member: sscanf stores nothing when the text is not a number,
        // so the old value stays.
        std::sscanf(value, "%d", &m_nOption7366);
    }
    if (ReadValue(kKeyRotationStep, value, kNumberValueSize)) {
        std::sscanf(value, "%d", &m_nRotationStep);
    }
    float factor = 0.0f;
    // A factor of 1 or less would not enlarge anything, so it is refused along with unreadable
    // text: "1.5" is taken, while "1.0" and "0.5" leave the current factor in place.
    if (ReadValue(kKeyZoomFactor, value, kNumberValueSize) &&
        std::sscanf(value, "%f", &factor) == 1 && factor > 1.0f) {
        m_fZoomFactor = factor;
    }
    if (ReadValue(kKeyOption7371, value, kNumberValueSize)) {
        std::sscanf(value, "%d", &m_nOption7371);
    }
    if (ReadValue(kKeyDisplayUnits, value, kNumberValueSize)) {
        std::sscanf(value, "%d", &m_nDisplayUnits);
    }
}

void ConfigMgr::LoadOptionFlags(const char* value) {
    // Older files hold three numbers; flag 7 came later and then starts on.
    int32_t numbers[4] = {m_abOptionFlags[1], m_abOptionFlags[3], m_abOptionFlags[5],
                          m_abOptionFlags[7]};
    // The numbers start as the current flags, so those that sscanf does not reach keep their
    // state. "1 0 1" converts three: flags 1, 3 and 5 become 1, 0 and 1, and flag 7 becomes 1. "1
    // 0 1 0" converts four and turns flag 7 off.
    if (std::sscanf(value, "%d %d %d %d", &numbers[0], &numbers[1], &numbers[2], &numbers[3]) < 4) {
        numbers[3] = 1;
    }
    m_abOptionFlags[1] = static_cast<uint8_t>(numbers[0]);
    m_abOptionFlags[3] = static_cast<uint8_t>(numbers[1]);
    m_abOptionFlags[5] = static_cast<uint8_t>(numbers[2]);
    m_abOptionFlags[7] = static_cast<uint8_t>(numbers[3]);
}

void ConfigMgr::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    // The setters of this class do not raise m_bModified. Code that changes a setting has to set
    // it, or the change is not written here.
    if (m_bModified == 0) {
        return;
    }
    if (TheIniFile != nullptr) {
        IniFile& ini = *TheIniFile;
        for (int32_t i = 0; i < kFlagCount; ++i) {
            ini.WriteByteById(kFlagTable[i].keyId, flags_[i]);
        }
        for (int32_t i = 0; i < kIntegerCount; ++i) {
            ini.WriteIntById(kIntegerTable[i].keyId, integers_[i]);
        }
        for (int32_t i = 0; i < kTextCount; ++i) {
            ini.WriteTextById(kTextTable[i].keyId, texts_[i].c_str());
        }
        ini.WriteIntById(kKeyOption7361, m_bOption7361);
        ini.WriteIntById(kKeyCrossProbe, m_bCrossProbe);
        ini.WriteIntById(kKeyOption7365, m_bOption7365);
        ini.WriteIntById(kKeyOption7366, m_nOption7366);
        char factor[kNumberValueSize];
        // The float goes out as text with six decimals, 2.0 as "2.000000", which the "%f" scan in
        // LoadSingleSettings reads back.
        std::snprintf(factor, sizeof factor, "%f", static_cast<double>(m_fZoomFactor));
        ini.WriteTextById(kKeyZoomFactor, factor);
        ini.WriteIntById(kKeyOption7371, m_nOption7371);
        ini.WriteIntById(kKeyDisplayUnits, m_nDisplayUnits);
        // Each template is stored under its own key id, the same id that finds it in the map.
        for (const auto& [keyId, text] : templates_) {
            ini.WriteStringById(keyId, text.c_str());
        }
    }
    m_bModified = 0;
}

int32_t ConfigMgr::GetString(int32_t index, char* buffer, int32_t size) const {
    if (index < 0 || index >= static_cast<int32_t>(texts_.size()) || buffer == nullptr ||
        size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    const std::string& text = texts_[index];
    ZASSERT(text.size() <= static_cast<size_t>(size));
    // One place is kept for the terminator: with a size of 4 at most 3 characters are copied and
    // the terminator goes to buffer[3]. The count returned leaves the terminator out.
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
}

uint8_t ConfigMgr::GetOptionFlag(int32_t index) const {
    if (index < 0 || index >= kOptionFlagCount) {
        ZASSERT_FAILED();
        return 0;
    }
    return m_abOptionFlags[index];
}

// Copies member by member, so a new setting must be added here too or the copy silently keeps its
// old value. The modified flag goes along, so a copy of changed settings will also want saving.
bool ConfigMgr::CopyTo(ConfigMgr& other) const {
    other.m_bModified = m_bModified;
    other.m_bOption7361 = m_bOption7361;
    other.m_abOptionFlags = m_abOptionFlags;
    other.m_bCrossProbe = m_bCrossProbe;
    other.m_bOption7365 = m_bOption7365;
    other.m_nOption7366 = m_nOption7366;
    other.m_nRotationStep = m_nRotationStep;
    other.m_fZoomFactor = m_fZoomFactor;
    other.m_nOption7371 = m_nOption7371;
    other.m_nDisplayUnits = m_nDisplayUnits;
    other.flags_ = flags_;
    other.integers_ = integers_;
    other.texts_ = texts_;
    if (&other != this) {
        other.templates_ = templates_;
    }
    return true;
}

bool ConfigMgr::FindFileNameTemplate(uint32_t keyId, std::string& text) const {
    const auto found = templates_.find(keyId);
    // The caller's text is left as it was when there is no such template.
    if (found == templates_.end()) {
        return false;
    }
    text = found->second;
    return true;
}

void ConfigMgr::SetFileNameTemplate(uint32_t keyId, const std::string& text) {
    templates_[keyId] = text;
}

// Expands in one pass over the pattern: plain characters are copied, and a bracketed name is
// gathered and looked up when its closing bracket arrives. Inserted values are not scanned again,
// so brackets inside a folder name do no harm. If the title variable is called T and the file's
// title is "board", then T in brackets followed by "_v1" gives "board_v1".
bool ConfigMgr::ExpandFileNameTemplate(uint32_t keyId, const char* filePath,
                                       std::string& text) const {
    std::string pattern;
    // An empty template counts as no template.
    if (!FindFileNameTemplate(keyId, pattern) || pattern.empty()) {
        return false;
    }
    const std::string outputName = LoadResString(kVarOutputFolder);
    const std::string folderName = LoadResString(kVarFolder);
    const std::string titleName = LoadResString(kVarTitle);
    // The variable names come from resources. An empty one could not match any reference, since a
    // reference holds at least its brackets.
    ZASSERT(!outputName.empty() && !folderName.empty() && !titleName.empty());

    const AFilenameString path(filePath != nullptr ? filePath : "");
    std::string outputFolder = GetText(kOutputFolder);
    // The setting holds a readable text when no folder is chosen. It is turned into an empty
    // value, so that a template using the variable fails instead of producing a path that starts
    // with that text.
    if (StrCompareNoCase(outputFolder.c_str(), LoadResString(kNoOutputFolder).c_str()) == 0) {
        outputFolder.clear();
    }
    AFilenameString folder = path.DriveAndDirectory();
    // With the separator in place a template can put the title directly after the folder variable.
    // The output folder is inserted as it is stored.
    folder.AddTrailingBackslash();
    // The pairs point at the name strings above, which must stay alive while the loop runs. An
    // empty value is allowed here and matters only if the pattern refers to it.
    const std::pair<const std::string*, std::string> variables[] = {
        {&outputName, outputFolder}, {&folderName, folder}, {&titleName, path.Title()}};

    std::string expanded;
    std::string reference;
    bool inReference = false;
    for (const char c : pattern) {
        if (!inReference) {
            // A closing bracket that nothing opened.
            if (c == '>') {
                return false;
            }
            if (c == '<') {
                inReference = true;
                // The brackets are gathered too, because the resource names include them.
                reference = "<";
            } else {
                expanded += c;
            }
            continue;
        }
        // References do not nest, so a second opening bracket before the closing one makes the
        // pattern invalid.
        if (c == '<') {
            return false;
        }
        reference += c;
        if (c != '>') {
            continue;
        }
        inReference = false;
        // Case is ignored, so a template may spell a variable in capitals or small letters.
        const auto named = std::find_if(std::begin(variables), std::end(variables), [&](auto& v) {
            return StrCompareNoCase(v.first->c_str(), reference.c_str()) == 0;
        });
        if (named == std::end(variables)) {
            // An unknown name is no error: it stays in the result, brackets included.
            expanded += reference;
        } else if (named->second.empty()) {
            // Leaving the gap empty would give a path to some other place, so the whole expansion
            // fails.
            return false;
        } else {
            expanded += named->second;
        }
    }
    // Assigned only at the end, so every false return leaves the caller's text untouched.
    text = expanded;
    return true;
}

uint8_t ConfigMgr::GetFlag(int32_t index) const {
    return IsIndexOf(flags_, index) ? flags_[index] : 0;
}

void ConfigMgr::SetFlag(int32_t index, uint8_t value) {
    if (IsIndexOf(flags_, index)) {
        flags_[index] = value;
    }
}

int32_t ConfigMgr::GetInteger(int32_t index) const {
    return IsIndexOf(integers_, index) ? integers_[index] : 0;
}

void ConfigMgr::SetInteger(int32_t index, int32_t value) {
    if (IsIndexOf(integers_, index)) {
        integers_[index] = value;
    }
}

// The reference is to the live entry: it shows later changes and must not be kept longer than the
// manager exists.
const std::string& ConfigMgr::GetText(int32_t index) const {
    return IsIndexOf(texts_, index) ? texts_[index] : emptyText;
}

bool ConfigMgr::GetText(int32_t index, char* buffer, int32_t size) const {
    if (!IsIndexOf(texts_, index) || buffer == nullptr || size < 1) {
        // A bad index has already been reported by IsIndexOf, so this check speaks only for the
        // buffer and the size.
        ZASSERT(buffer != nullptr && size >= 1);
        return false;
    }
    GetString(index, buffer, size);
    return true;
}

void ConfigMgr::SetText(int32_t index, const std::string& text) {
    if (IsIndexOf(texts_, index)) {
        // A longer text is cut without any report: of 300 characters the first 260 are kept.
        texts_[index] = text.substr(0, kTextLimit);
    }
}

ConfigMgr* GetConfigMgr() {
    return currentConfig;
}

// Only the pointer is stored. Whoever destroys the manager must first set null or another one
// here, or GetConfigMgr hands out a dangling pointer.
void SetConfigMgr(ConfigMgr* config) {
    currentConfig = config;
}
