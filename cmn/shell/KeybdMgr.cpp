// The key table, its macro slots, the key names and the key files.
#define ZASSERT_SOURCE "cmn/KeybdMgr"

#include "cmn/shell/KeybdMgr.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Design.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/macros/KeyFile.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/resources/ResourceModule.h"

// Maps each key and its Ctrl/Shift state to a table entry, a kind and a one-byte index into one of
// two command groups or the list of macro names. RunKeystroke looks up the cell and either sends
// the command to the main frame or has the event recorder play the macro. Key names are built and
// parsed from resource strings, so a key file can name keys and commands as text;
// LoadKeyDefinitionFile clears the table and lets the file reader fill it. Indexes depend on list
// positions, so changes to the lists and the table must go together.
KeybdMgr* TheKeybdMgr = nullptr;

namespace {

constexpr uint32_t kCtrlName = 14000;
constexpr uint32_t kShiftName = 14001;
constexpr uint32_t kFunctionPrefix = 14018;
// The function keys take the codes 112 to 135, so function key n is 111 + n: the fifth is 116.
constexpr int32_t kFirstFunctionKey = 112;
constexpr int32_t kFunctionKeys = 24;
constexpr int32_t kLetterF = 70;

// The keys named by a resource string, in the order names are read back.
struct NamedKey {
    uint32_t nameId;
    int32_t key;
};
// Key 191 stands here twice, so either name reads back as the same key. Since NameIdOfKey takes
// the first match, changing the order of those two changes which name is written.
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

// As loaded into a working buffer of the name length; a view of the module's own text.
std::string_view LookupText(uint32_t id) {
    // Without a current module or a string for the id the result is empty, which the matching code
    // takes as no name at all. The view points into the module's text, so it must not outlive the
    // module.
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    const std::string* text = module != nullptr ? module->FindString(id) : nullptr;
    if (text == nullptr) {
        return {};
    }
    return std::string_view(*text).substr(0, KeybdMgr::kNameBuffer - 1);
}

// The key names and command names looked up during one reading of a key-definition file:
// every statement parses a key text and names a command, and the module stays as it is.
class RunTexts {
public:
    // Runs may nest: each one remembers the run before it and puts it back at its end, so they
    // must end in the reverse order of their start.
    RunTexts() : previous_(current) { current = this; }
    ~RunTexts() { current = previous_; }
    RunTexts(const RunTexts&) = delete;
    RunTexts& operator=(const RunTexts&) = delete;

    std::string_view Find(uint32_t id) {
        // The lower bound is tested first because the subtraction is unsigned and would wrap for
        // smaller ids. Id 14200 uses slot 200; 14512 lies past the 512 slots and is looked up
        // afresh each time.
        if (id < kFirst || id - kFirst >= kCount) {
            return LookupText(id);
        }
        // The optional tells "not looked up yet" from "looked up and empty", so a missing string
        // is also searched for just once.
        std::optional<std::string_view>& slot = slots_[id - kFirst];
        if (!slot) {
            slot = LookupText(id);
        }
        return *slot;
    }

    // One pointer serves the whole program without a lock, so a run and the name lookups made
    // during it belong on one thread.
    static inline RunTexts* current = nullptr;

private:
    // The key names (14000 on) and the command names (14200 on).
    static constexpr uint32_t kFirst = 14000;
    static constexpr uint32_t kCount = 512;
    std::array<std::optional<std::string_view>, kCount> slots_{};
    RunTexts* previous_;
};

std::string_view Text(uint32_t id) {
    return RunTexts::current != nullptr ? RunTexts::current->Find(id) : LookupText(id);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // An empty prefix must not match: a missing Ctrl or Shift string would otherwise be found at
    // the start of every key name and set its modifier bit.
    return !prefix.empty() && text.size() >= prefix.size() &&
           ::strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Copies at most size - 1 characters and a terminator; the length copied.
int32_t CopyCut(const std::string& text, char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

// A macro name becomes a file name in the recorder's macro folder: it may not leave it.
bool IsSafeMacroName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool IsReadableFile(const std::string& path) {
    // A folder or device is refused even when it can be opened; only a regular file that this
    // process may read passes.
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), R_OK) == 0;
}

bool ValidCell(int32_t key, int32_t state) {
    return key >= 0 && key < KeybdMgr::kKeyCount && state >= 0 && state < KeybdMgr::kModifierCount;
}

}  // namespace

// The name list sets the length: it is counted up to its 0, and as many commands are taken, plus
// one place for the end mark. With names {a, b, 0} three values are read from each array, so the
// command array must hold at least as many.
KeybdMgr::Group KeybdMgr::CopyGroup(const uint32_t* commandIds, const uint32_t* nameIds) {
    Group group;
    size_t count = 0;
    while (nameIds[count] != 0) {
        ++count;
    }
    group.names.assign(nameIds, nameIds + count + 1);
    group.commands.assign(commandIds, commandIds + count + 1);
    return group;
}

KeybdMgr::KeybdMgr(const uint32_t* commandIds1, const uint32_t* nameIds1,
                   const uint32_t* commandIds2, const uint32_t* nameIds2) {
    static constexpr uint32_t kEmpty[1] = {0};
    // It is all or nothing: if any one of the four lists is missing, both groups start empty.
    const bool given = commandIds1 != nullptr && nameIds1 != nullptr && commandIds2 != nullptr &&
                       nameIds2 != nullptr;
    ZASSERT(given);
    groups_[0] = given ? CopyGroup(commandIds1, nameIds1) : CopyGroup(kEmpty, kEmpty);
    groups_[1] = given ? CopyGroup(commandIds2, nameIds2) : CopyGroup(kEmpty, kEmpty);
    // A one-byte index reaches at most 255 commands.
    ZASSERT(groups_[0].Count() <= kMaxIndex && groups_[1].Count() <= kMaxIndex);
}

KeybdMgr::~KeybdMgr() {
    Save();
}

const KeybdMgr::Group* KeybdMgr::GroupOf(int32_t group) const {
    // Null for macros and unbound cells, which is how callers tell a command binding from the
    // rest. The index works because the two group kinds are 1 and 2, matching groups_[0] and
    // groups_[1].
    return group == kGroup1 || group == kGroup2 ? &groups_[group - 1] : nullptr;
}

int32_t KeybdMgr::GetEntryCount(int32_t kind) const {
    const Group* chosen = GroupOf(kind);
    if (chosen == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return chosen->Count();
}

uint32_t KeybdMgr::GetEntryNameId(int32_t kind, int32_t index) const {
    const Group* chosen = GroupOf(kind);
    if (chosen == nullptr) {
        return 0;
    }
    if (index < 0 || index >= chosen->Count()) {
        ZASSERT_FAILED();
        return 0;
    }
    return chosen->names[static_cast<size_t>(index)];
}

uint32_t KeybdMgr::CommandId(int32_t group, int32_t index) const {
    const Group* chosen = GroupOf(group);
    if (chosen == nullptr || index < 0 || index >= chosen->Count()) {
        return 0;
    }
    return chosen->commands[static_cast<size_t>(index)];
}

KeybdMgr::Entry KeybdMgr::GetEntry(int32_t key, int32_t state) const {
    // A cell outside the table reads as the same empty entry that ClearBindings puts in, so
    // callers need no range check of their own.
    return ValidCell(key, state) ? table_[key][state] : Entry{};
}

void KeybdMgr::SetEntry(int32_t key, int32_t state, int32_t kind, uint8_t index) {
    if (!ValidCell(key, state)) {
        ZASSERT_FAILED();
        return;
    }
    table_[key][state] = Entry{kind, index};
    changed_ = true;
}

void KeybdMgr::Unbind(int32_t key, int32_t state) {
    SetEntry(key, state, kUnbound, 0);
}

void KeybdMgr::AssignById(int32_t key, int32_t state, int32_t group, uint32_t nameId) {
    const Group* chosen = GroupOf(group);
    if (chosen == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The search stops at kMaxIndex because the position is stored in one byte; a later position
    // would be cut to a wrong one. If the name id is not found the cell keeps its binding.
    for (int32_t i = 0; i < chosen->Count() && i <= kMaxIndex; ++i) {
        if (chosen->names[static_cast<size_t>(i)] == nameId) {
            SetEntry(key, state, group, static_cast<uint8_t>(i));
            return;
        }
    }
    ZASSERT_FAILED();
}

// Finds the slot for a macro name, or makes one, and gives -1 when no slot is left. Names
// differing only in case share a slot and keep the first spelling. The name must not be empty, or
// it would match an emptied slot; BindByName sees to that.
int32_t KeybdMgr::MacroSlotFor(const std::string& name) {
    int32_t emptied = -1;
    for (size_t slot = 0; slot < macroNames_.size(); ++slot) {
        if (EqualNoCase(macroNames_[slot], name)) {
            return static_cast<int32_t>(slot);
        }
        // Only the first emptied slot is noted, and the loop goes on, since the name itself may
        // still stand further down.
        if (emptied < 0 && macroNames_[slot].empty() &&
            slot < static_cast<size_t>(kMacroSlotLimit)) {
            emptied = static_cast<int32_t>(slot);
        }
    }
    // New texts go after the emptied places while a one-byte index reaches the end of the
    // list; past that an emptied place is taken again rather than binding a wrong macro.
    if (macroNames_.size() < static_cast<size_t>(kMacroSlotLimit)) {
        macroNames_.push_back(name);
        return static_cast<int32_t>(macroNames_.size() - 1);
    }
    if (emptied >= 0) {
        macroNames_[static_cast<size_t>(emptied)] = name;
        return emptied;
    }
    return -1;
}

bool KeybdMgr::BindByName(int32_t key, int32_t state, int32_t kind, const std::string& target) {
    if (const Group* chosen = GroupOf(kind)) {
        for (int32_t i = 0; i < chosen->Count() && i <= kMaxIndex; ++i) {
            // Commands are matched by the text of their name, not by id, so a key file has to use
            // the names of the loaded resource module. If two commands have the same name, the
            // first one is bound.
            if (EqualNoCase(Text(chosen->names[static_cast<size_t>(i)]), target)) {
                SetEntry(key, state, kind, static_cast<uint8_t>(i));
                return true;
            }
        }
        return false;
    }
    if (kind != kMacro) {
        ZASSERT_FAILED();
        return false;
    }
    // The cell is checked before a slot is asked for, so a binding that cannot be stored does not
    // use up one of the limited macro slots.
    if (!macrosSupported_ || !IsSafeMacroName(target) || !ValidCell(key, state)) {
        return false;
    }
    const int32_t slot = MacroSlotFor(target);
    if (slot < 0) {
        return false;
    }
    SetEntry(key, state, kMacro, static_cast<uint8_t>(slot));
    return true;
}

void KeybdMgr::ClearBindings() {
    for (auto& row : table_) {
        row.fill(Entry{});
    }
    // The names are emptied but their slots stay, so the list does not shrink. The cells were
    // reset just before, which is why an emptied slot can later be given to another macro.
    for (std::string& name : macroNames_) {
        name.clear();
    }
}

// Works on the first group only, and removes the first entry with this command id; an unknown id
// changes nothing.
void KeybdMgr::RemoveCommand(uint32_t commandId) {
    Group& group = groups_[0];
    int32_t position = -1;
    for (int32_t i = 0; i < group.Count(); ++i) {
        if (group.commands[static_cast<size_t>(i)] == commandId) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        return;
    }
    for (auto& row : table_) {
        for (Entry& entry : row) {
            // Bindings store positions, so those past the removed one must move down with the
            // list. Removing position 3 clears cells with index 3 and turns 4 into 3 and 5 into 4;
            // without this those keys would run the next command.
            if (entry.kind == kGroup1 && entry.index == position) {
                entry = Entry{};
            } else if (entry.kind == kGroup1 && entry.index > position) {
                --entry.index;
            }
        }
    }
    // Both lists lose the same position, so that each name still stands beside its command.
    group.commands.erase(group.commands.begin() + position);
    group.names.erase(group.names.begin() + position);
}

const std::string& KeybdMgr::MacroName(int32_t slot) const {
    // The shared empty string lets the method return a reference even for a slot that does not
    // exist.
    static const std::string kNone;
    return slot >= 0 && slot < MacroSlotCount() ? macroNames_[static_cast<size_t>(slot)] : kNone;
}

int32_t KeybdMgr::ModifierState(const KeyInfo& keystroke) {
    // Only Ctrl and Shift choose the column. The lookups index the table with this value
    // unchecked, so both bits together must stay below kModifierCount.
    return (keystroke.Test(KeyInfo::kCtrl) ? kCtrlBit : 0) |
           (keystroke.Test(KeyInfo::kShift) ? kShiftBit : 0);
}

bool KeybdMgr::LookupKeystroke(const KeyInfo& keystroke, uint32_t& command) const {
    if (keystroke.key >= static_cast<uint32_t>(kKeyCount)) {
        return false;
    }
    const Entry& entry = table_[keystroke.key][ModifierState(keystroke)];
    const Group* group = GroupOf(entry.kind);
    // Macro and unbound cells have no group and end here as false, with command left unchanged.
    // The index test also covers an entry past the end of its list.
    if (group == nullptr || entry.index >= group->Count()) {
        return false;
    }
    command = group->commands[entry.index];
    return true;
}

bool KeybdMgr::PlayMacro(const Entry& entry) const {
    EventRecordMgr* recorder = TheEventRecorder;
    // A busy recorder or an active tool is an ordinary state, so the key just does nothing. A
    // missing design or an empty macro name asserts, because a bound macro key should meet
    // neither.
    if (recorder == nullptr || !recorder->IsIdle()) {
        return false;
    }
    if (CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (CurrentDesign->IsCurrentToolActive()) {
        return false;
    }
    const std::string& name = MacroName(entry.index);
    if (name.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    // The name is tested again right before it becomes part of a file path, not only when it is
    // bound.
    if (!IsSafeMacroName(name)) {
        return false;
    }
    return recorder->PlayFile(recorder->MakeEventFilePath(name));
}

bool KeybdMgr::RunKeystroke(const KeyInfo& keystroke) const {
    if (keystroke.key >= static_cast<uint32_t>(kKeyCount)) {
        return false;
    }
    const Entry& entry = table_[keystroke.key][ModifierState(keystroke)];
    // Macros are taken out first because LookupKeystroke knows only the two command groups and
    // would report such a key as not bound.
    if (entry.kind == kMacro) {
        return PlayMacro(entry);
    }
    uint32_t command = 0;
    if (!LookupKeystroke(keystroke, command)) {
        return false;
    }
    if (TheMainFrame == nullptr) {
        ZASSERT_FAILED();
        // The key does have a command, so it counts as handled even though there is no frame to
        // send it to.
        return true;
    }
    TheMainFrame->Send(plat::kMsgCommand, plat::PackCommand(command));
    return true;
}

// Builds the name in the order ParseKeyNameText reads it: Ctrl, Shift, then the key. With both
// modifiers, key 116 gives the two modifier strings, the function prefix and "5". A key without a
// name answers false and leaves the text untouched.
bool KeybdMgr::FormatKeyNameText(int32_t key, int32_t state, std::string& text) {
    std::string part;
    if (const uint32_t id = NameIdOfKey(key); id != 0) {
        part = Text(id);
    } else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        part = std::string(1, static_cast<char>(key));
    } else if (key >= kFirstFunctionKey && key < kFirstFunctionKey + kFunctionKeys) {
        part = std::string(Text(kFunctionPrefix)) + std::to_string(key - (kFirstFunctionKey - 1));
    } else {
        return false;
    }
    std::string name;
    if ((state & kCtrlBit) != 0) {
        name += Text(kCtrlName);
    }
    if ((state & kShiftBit) != 0) {
        name += Text(kShiftName);
    }
    name += part;
    if (name.size() > static_cast<size_t>(kMaxNameLength)) {
        name.resize(kMaxNameLength);
    }
    text = std::move(name);
    return true;
}

int32_t KeybdMgr::FormatKeyName(int32_t key, int32_t state, char* buffer, int32_t size) {
    std::string name;
    // The result needs no check: for a key without a name the string stays empty, so the buffer
    // receives "" and the length is 0.
    FormatKeyNameText(key, state, name);
    return CopyCut(name, buffer, size);
}

bool KeybdMgr::ParseKeyNameText(const std::string& text, int32_t& key, int32_t& state) {
    std::string rest = text.substr(0, kMaxNameLength);
    int32_t bits = 0;
    // The modifiers are taken off in a fixed order, so Shift written before Ctrl is not
    // understood. Key and state are set only on success.
    if (const std::string_view ctrl = Text(kCtrlName); StartsWithNoCase(rest, ctrl)) {
        bits |= kCtrlBit;
        rest.erase(0, ctrl.size());
    }
    if (const std::string_view shift = Text(kShiftName); StartsWithNoCase(rest, shift)) {
        bits |= kShiftBit;
        rest.erase(0, shift.size());
    }
    // The whole remaining text must equal a name here, and this comes before the function prefix
    // test; otherwise a key whose name happens to begin with that prefix would be refused for
    // having no digit after it.
    for (const NamedKey& named : kNamedKeys) {
        if (const std::string_view name = Text(named.nameId);
            !name.empty() && EqualNoCase(rest, name)) {
            key = named.key;
            state = bits;
            return true;
        }
    }
    if (const std::string_view prefix = Text(kFunctionPrefix); StartsWithNoCase(rest, prefix)) {
        const std::string number = rest.substr(prefix.size());
        if (number.empty()) {
            key = kLetterF;  // the function prefix alone
        } else if (std::isdigit(static_cast<unsigned char>(number[0])) != 0) {
            // Every function key that has a name reads back, so recorded keys replay.
            const long n = std::strtol(number.c_str(), nullptr, 10);
            // Only 1 to 24 are keys: "5" gives 111 + 5 = 116 and "24" gives 135, while "0" and
            // "25" are refused.
            if (n < 1 || n > kFunctionKeys) {
                return false;
            }
            key = kFirstFunctionKey - 1 + static_cast<int32_t>(n);
        } else {
            return false;
        }
        state = bits;
        return true;
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])) != 0) {
        // A letter is its letter key in either case (a lower-case code is a numeric-pad key).
        key = std::toupper(static_cast<unsigned char>(rest[0]));
        state = bits;
        return true;
    }
    return false;
}

bool KeybdMgr::ParseKeyName(const char* name, int32_t& key, int32_t& state) {
    return name != nullptr && ParseKeyNameText(name, key, state);
}

// Appends in table order, all keys of one modifier state before the next, starting with the keys
// without modifiers. The count returned is that of the whole list, including what it held before
// the call.
int32_t KeybdMgr::CollectKeysOfBinding(int32_t kind, int32_t index, MorvelSList& list) const {
    // The range is checked before the index is cut to a byte; 256 would otherwise become 0 and
    // list the keys of the first entry.
    if (index < 0 || index > kMaxIndex) {
        return list.GetCount();
    }
    const Entry wanted{kind, static_cast<uint8_t>(index)};
    for (int32_t state = 0; state < kModifierCount; ++state) {
        for (int32_t key = 0; key < kKeyCount; ++key) {
            if (table_[key][state] == wanted) {
                char name[kNameBuffer];
                FormatKeyName(key, state, name, sizeof name);
                // The list gets its own heap copy, as the local buffer is gone after each pass.
                // Memory from strdup has to be released with free().
                list.Append(::strdup(name));
            }
        }
    }
    return list.GetCount();
}

// The first place whose text equals the given one ignoring case; -1 for none.
int32_t KeybdMgr::MacroIndexOf(const std::string& text) const {
    for (int32_t slot = 0; slot < MacroSlotCount() && slot <= kMaxIndex; ++slot) {
        if (EqualNoCase(macroNames_[static_cast<size_t>(slot)], text)) {
            return slot;
        }
    }
    return -1;
}

int32_t KeybdMgr::CollectKeysOfMacro(const std::string& text, MorvelSList& list) const {
    const int32_t index = MacroIndexOf(text);
    // An unknown macro returns 0, whatever the list already holds.
    return index < 0 ? 0 : CollectKeysOfBinding(kMacro, index, list);
}

// Like CollectKeysOfBinding, but the names go in through InsertSortedUnique instead of being
// appended in table order.
int32_t KeybdMgr::ListKeysBoundTo(int32_t kind, int32_t index, MorvelSList& list) const {
    const Entry wanted{kind, static_cast<uint8_t>(index)};
    for (int32_t state = 0; state < kModifierCount; ++state) {
        for (int32_t key = 0; key < kKeyCount; ++key) {
            // The index is tested here because the cast above has already cut it to a byte: 260
            // would look like 4. Out of range, nothing is added and the list's count is returned.
            if (index >= 0 && index <= kMaxIndex && table_[key][state] == wanted) {
                char name[kNameBuffer];
                FormatKeyName(key, state, name, sizeof name);
                InsertSortedUnique(list, name);
            }
        }
    }
    return list.GetCount();
}

int32_t KeybdMgr::ListKeysBoundToMacro(const std::string& macroName, MorvelSList& list) const {
    const int32_t index = MacroIndexOf(macroName);
    return index < 0 ? 0 : ListKeysBoundTo(kMacro, index, list);
}

// Gives the macro's name or the command's resource text, and an empty string for an unbound cell
// or an index past the end of its group.
std::string KeybdMgr::BindingNameText(int32_t key, int32_t state) const {
    const Entry entry = GetEntry(key, state);
    if (entry.kind == kMacro) {
        return MacroName(entry.index);
    }
    const Group* group = GroupOf(entry.kind);
    if (group == nullptr || entry.index >= group->Count()) {
        return std::string();
    }
    return LoadResString(group->names[entry.index]);
}

int32_t KeybdMgr::GetBindingText(int32_t key, int32_t state, char* buffer, int32_t length) const {
    return CopyCut(BindingNameText(key, state), buffer, length);
}

bool KeybdMgr::LoadKeyDefinitionFile(const std::string& path) {
    changed_ = false;
    // The path is kept even if the file cannot be read, so the file name getters still report it.
    // That case counts as success and leaves the current bindings in place.
    keyFile_ = path;
    if (!IsReadableFile(path)) {
        return true;
    }
    // A key-definition file replaces the whole table; the defaults are not put back first.
    ClearBindings();
    return RunKeyDefinitionParser();
}

// Reads the file named by keyFile_ into the table as it stands; clearing the old bindings is up to
// the caller, as LoadKeyDefinitionFile does.
bool KeybdMgr::RunKeyDefinitionParser() {
    if (keyFile_.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    // This local must live until ReadKeyFile returns: while it exists, Text answers from its
    // cache, and its end puts the earlier lookup back.
    RunTexts texts;
    return ReadKeyFile(*this, keyFile_);
}

void KeybdMgr::GetKeyDefinitionFileName(char* buffer, int32_t length) const {
    CopyCut(keyFile_, buffer, length);
}

int32_t KeybdMgr::GetKeyFile(char* buffer, int32_t size) const {
    return CopyCut(keyFile_, buffer, size);
}

bool KeybdMgr::Save() {
    changed_ = false;
    return true;
}
