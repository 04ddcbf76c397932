// The keyboard shortcut matrix and the key names.
#include "cmn/shell/KeybdMgr.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>

#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

KeybdMgr* TheKeybdMgr = nullptr;

namespace {

constexpr uint32_t kCtrlName = 14000;
constexpr uint32_t kShiftName = 14001;
constexpr uint32_t kFunctionPrefix = 14018;
constexpr int32_t kFirstFunctionKey = 112;
constexpr int32_t kLastFunctionKey = 135;
constexpr int32_t kLetterF = 70;

// The keys named by a resource string, in the order names are read back.
struct NamedKey {
    uint32_t nameId;
    int32_t key;
};
constexpr NamedKey kNamedKeys[] = {
    {14002, 8},   {14003, 9},   {14004, 12},  {14005, 13},  {14006, 27},  {14007, 32},
    {14008, 33},  {14009, 34},  {14010, 35},  {14011, 36},  {14012, 37},  {14013, 38},
    {14014, 39},  {14015, 40},  {14016, 45},  {14017, 46},  {14019, 188}, {14020, 189},
    {14021, 190}, {14022, 191}, {14023, 186}, {14024, 187}, {14025, 191}, {14026, 219},
    {14027, 221}, {14028, 220}, {14029, 192}, {14030, 222}, {14031, 96},  {14032, 97},
    {14033, 98},  {14034, 99},  {14035, 100}, {14036, 101}, {14037, 102}, {14038, 103},
    {14039, 104}, {14040, 105}, {14041, 106}, {14042, 107}, {14043, 109}, {14044, 111},
};

// The string naming a key; 0 for keys named by their character, function keys and keys
// without a name. Key 191 is written with the first of its two names.
uint32_t NameIdOfKey(int32_t key) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) {
            return named.nameId;
        }
    }
    return 0;
}

// Loaded into a working buffer of the name length.
std::string Text(uint32_t id) {
    char buffer[KeybdMgr::kMaxNameLength + 1] = "";
    LoadStringToBuffer(id, buffer, sizeof buffer);
    return buffer;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.size() >= prefix.size() &&
           ::strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

}  // namespace

KeybdMgr::Table KeybdMgr::CopyTable(const uint32_t* commandIds, const uint32_t* nameIds) {
    Table table;
    size_t count = 0;
    while (nameIds[count] != 0) {
        ++count;
    }
    table.names.assign(nameIds, nameIds + count + 1);
    table.commands.assign(commandIds, commandIds + count + 1);
    return table;
}

KeybdMgr::KeybdMgr(const uint32_t* commandIds1, const uint32_t* nameIds1,
                   const uint32_t* commandIds2, const uint32_t* nameIds2) {
    static constexpr uint32_t kEmpty[1] = {0};
    const bool given = commandIds1 != nullptr && nameIds1 != nullptr && commandIds2 != nullptr &&
                       nameIds2 != nullptr;
    ZASSERT(given);
    tables_[0] = given ? CopyTable(commandIds1, nameIds1) : CopyTable(kEmpty, kEmpty);
    tables_[1] = given ? CopyTable(commandIds2, nameIds2) : CopyTable(kEmpty, kEmpty);
    // A one-byte index reaches at most 255 entries.
    ZASSERT(tables_[0].Count() <= 255 && tables_[1].Count() <= 255);
}

void KeybdMgr::Bind(int32_t key, int32_t modifiers, int32_t table, uint32_t nameId) {
    if (table != kTable1 && table != kTable2) {
        ZASSERT_FAILED();
        return;
    }
    const Table& chosen = tables_[table - 1];
    for (size_t i = 0; i < chosen.Count() && i <= 255; ++i) {
        if (chosen.names[i] == nameId) {
            SetEntry(key, modifiers, table, static_cast<uint8_t>(i));
            return;
        }
    }
    ZASSERT_FAILED();
}

void KeybdMgr::SetEntry(int32_t key, int32_t modifiers, int32_t kind, uint8_t index) {
    if (key < 0 || key >= kKeyCount || modifiers < 0 || modifiers >= kModifierCount) {
        ZASSERT_FAILED();
        return;
    }
    matrix_[key][modifiers] = Entry{kind, index};
}

int32_t KeybdMgr::ModifierIndex(const KeyInfo& key) {
    return (key.Test(KeyInfo::kCtrl) ? kCtrlBit : 0) | (key.Test(KeyInfo::kShift) ? kShiftBit : 0);
}

bool KeybdMgr::GetCommandForKey(const KeyInfo& key, uint32_t& command) const {
    if (key.key >= static_cast<uint32_t>(kKeyCount)) {
        return false;
    }
    const Entry& entry = matrix_[key.key][ModifierIndex(key)];
    if (entry.kind != kTable1 && entry.kind != kTable2) {
        return false;
    }
    const Table& table = tables_[entry.kind - 1];
    if (entry.index >= table.Count()) {
        return false;
    }
    command = table.commands[entry.index];
    return true;
}

bool KeybdMgr::TranslateKey(const KeyInfo& key) const {
    uint32_t command = 0;
    if (!GetCommandForKey(key, command)) {
        return false;
    }
    if (TheMainFrame == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    TheMainFrame->Send(plat::kMsgCommand, plat::PackCommand(command));
    return true;
}

bool KeybdMgr::KeyCodeToName(int32_t key, int32_t modifiers, std::string& name) {
    std::string part;
    if (const uint32_t id = NameIdOfKey(key); id != 0) {
        part = Text(id);
    } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        part = std::string(1, static_cast<char>(key));
    } else if (key >= kFirstFunctionKey && key <= kLastFunctionKey) {
        part = Text(kFunctionPrefix) + std::to_string(key - (kFirstFunctionKey - 1));
    } else {
        name.clear();
        return false;
    }
    name.clear();
    if ((modifiers & kCtrlBit) != 0) {
        name += Text(kCtrlName);
    }
    if ((modifiers & kShiftBit) != 0) {
        name += Text(kShiftName);
    }
    name += part;
    if (name.size() > static_cast<size_t>(kMaxNameLength)) {
        name.resize(kMaxNameLength);
    }
    return true;
}

bool KeybdMgr::KeyNameToCode(const std::string& name, int32_t& key, int32_t& modifiers) {
    std::string rest = name.substr(0, kMaxNameLength);
    int32_t bits = 0;
    if (const std::string ctrl = Text(kCtrlName); StartsWithNoCase(rest, ctrl)) {
        bits |= kCtrlBit;
        rest.erase(0, ctrl.size());
    }
    if (const std::string shift = Text(kShiftName); StartsWithNoCase(rest, shift)) {
        bits |= kShiftBit;
        rest.erase(0, shift.size());
    }
    for (const NamedKey& named : kNamedKeys) {
        const std::string text = Text(named.nameId);
        if (!text.empty() && ::strcasecmp(rest.c_str(), text.c_str()) == 0) {
            key = named.key;
            modifiers = bits;
            return true;
        }
    }
    if (const std::string prefix = Text(kFunctionPrefix); StartsWithNoCase(rest, prefix)) {
        const std::string number = rest.substr(prefix.size());
        if (number.empty()) {
            key = kLetterF;  // the function prefix alone
        } else if (std::isdigit(static_cast<unsigned char>(number[0])) != 0) {
            const long n = std::strtol(number.c_str(), nullptr, 10);
            if (n < 1 || n > 16) {
                return false;
            }
            key = kFirstFunctionKey - 1 + static_cast<int32_t>(n);
        } else {
            return false;
        }
        modifiers = bits;
        return true;
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])) != 0) {
        key = static_cast<unsigned char>(rest[0]);
        modifiers = bits;
        return true;
    }
    return false;
}
