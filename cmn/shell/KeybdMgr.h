// The application's key table: each keystroke (a virtual key with its Ctrl and Shift state)
// runs a command of one of the program's two command groups, plays a recorded macro, or does
// nothing. Also the display names of keys and reading them back, which recorded event files
// and key files store keystrokes by, and the key-definition files that replace the whole
// table. A few operations also keep the names the keyboard page calls them by.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/view/KeyInfo.h"

class MorvelSList;

class KeybdMgr {
public:
    static constexpr int32_t kKeyCount = 255;
    static constexpr int32_t kModifierCount = 4;
    // Modifier state bits.
    static constexpr int32_t kCtrlBit = 1;
    static constexpr int32_t kShiftBit = 2;
    // Binding kinds: none, a command of group 1 or 2, a macro slot.
    static constexpr int32_t kUnbound = 0;
    static constexpr int32_t kGroup1 = 1;
    static constexpr int32_t kGroup2 = 2;
    static constexpr int32_t kMacro = 3;
    // An entry's index is one byte: commands and macro slots beyond it cannot be bound.
    static constexpr int32_t kMaxIndex = 255;
    static constexpr int32_t kMacroSlotLimit = 256;
    // Key names are built in a buffer of 50 characters.
    static constexpr int32_t kNameBuffer = 50;
    static constexpr int32_t kMaxNameLength = kNameBuffer - 1;

    struct Entry {
        int32_t kind = kUnbound;
        uint8_t index = 0;
        bool operator==(const Entry&) const = default;
    };

    // Each group: command ids and the string ids naming them, both lists ending in 0; the
    // count is the length of the name list.
    KeybdMgr(const uint32_t* commandIds1, const uint32_t* nameIds1, const uint32_t* commandIds2,
             const uint32_t* nameIds2);
    ~KeybdMgr();
    KeybdMgr(const KeybdMgr&) = delete;
    KeybdMgr& operator=(const KeybdMgr&) = delete;

    // --- groups and entries ---
    // The count of table 1 or 2; another kind is an internal error and gives 0.
    int32_t GetEntryCount(int32_t kind) const;
    // The name string of a table entry; 0 for another kind.
    uint32_t GetEntryNameId(int32_t kind, int32_t index) const;
    int32_t GroupCount(int32_t group) const { return GetEntryCount(group); }
    uint32_t CommandNameId(int32_t group, int32_t index) const {
        return GetEntryNameId(group, index);
    }
    uint32_t CommandId(int32_t group, int32_t index) const;
    Entry GetEntry(int32_t key, int32_t state) const;
    void SetEntry(int32_t key, int32_t state, int32_t kind, uint8_t index);
    // The cell becomes unbound; the changed mark is set.
    void Unbind(int32_t key, int32_t state);
    void ClearEntry(int32_t key, int32_t state) { Unbind(key, state); }
    // Binds the keystroke to the command of the group that the name id names.
    void AssignById(int32_t key, int32_t state, int32_t group, uint32_t nameId);
    // Kind 1 or 2: the first entry whose name text equals the target, ignoring case. Kind 3:
    // the first macro text equal to the target ignoring case (an emptied place is an empty
    // text), else a copy of the target appended to the list. False, the cell as it was, when
    // nothing was bound.
    bool BindByName(int32_t key, int32_t state, int32_t kind, const std::string& target);
    bool AssignByName(int32_t key, int32_t state, int32_t group, const std::string& name) {
        return BindByName(key, state, group, name);
    }
    // Unbinds every keystroke and empties every macro text; the list keeps its length and the
    // changed mark is not touched.
    void ClearBindings();
    void ClearAll() { ClearBindings(); }
    // Takes a command out of group 1; the other group-1 bindings keep their commands.
    void RemoveCommand(uint32_t commandId);
    bool MacrosSupported() const { return macrosSupported_; }
    bool IsChanged() const { return changed_; }

    // --- macro slots ---
    int32_t MacroSlotCount() const { return static_cast<int32_t>(macroNames_.size()); }
    // Empty for an emptied slot or one out of range.
    const std::string& MacroName(int32_t slot) const;

    // --- keystrokes ---
    // Runs a bound keystroke: a command goes to the main frame, a macro plays while the
    // recorder is idle and no tool is in the middle of an action. Whether it was taken.
    bool RunKeystroke(const KeyInfo& keystroke) const;
    // The command of a command binding; false for an unbound or macro-bound keystroke.
    bool LookupKeystroke(const KeyInfo& keystroke, uint32_t& command) const;
    // The modifier state of the Ctrl and Shift bits of a key record (Alt does not count).
    static int32_t ModifierState(const KeyInfo& keystroke);

    // --- names ---
    // "Ctrl+Shift+F1": the name's length, cut to size - 1; 0 and an empty buffer for a key
    // without a name.
    static int32_t FormatKeyName(int32_t key, int32_t state, char* buffer, int32_t size);
    // False, the text unchanged, for a key without a name.
    static bool FormatKeyNameText(int32_t key, int32_t state, std::string& text);
    static bool ParseKeyName(const char* name, int32_t& key, int32_t& state);
    static bool ParseKeyNameText(const std::string& text, int32_t& key, int32_t& state);
    // Appends the text of every keystroke bound to (kind, index) to a list of heap texts, in
    // the matrix's order: modifier set 0 first, each set in key order. The list's count.
    int32_t CollectKeysOfBinding(int32_t kind, int32_t index, MorvelSList& list) const;
    // The same for the first macro text equal to the text ignoring case; 0 for none.
    int32_t CollectKeysOfMacro(const std::string& text, MorvelSList& list) const;
    // Adds the name of every keystroke bound to (kind, index) to a sorted list of heap texts
    // without duplicates; the list's count.
    int32_t ListKeysBoundTo(int32_t kind, int32_t index, MorvelSList& list) const;
    int32_t ListKeysBoundToMacro(const std::string& macroName, MorvelSList& list) const;
    // The macro text or the entry's name; empty when unbound. Its length, cut to length - 1
    // characters and terminated.
    int32_t GetBindingText(int32_t key, int32_t state, char* buffer, int32_t length) const;
    int32_t BindingName(int32_t key, int32_t state, char* buffer, int32_t size) const {
        return GetBindingText(key, state, buffer, size);
    }
    std::string BindingNameText(int32_t key, int32_t state) const;

    // --- key-definition files ---
    // Remembers the path; an existing readable file replaces the whole table. A missing one
    // keeps every binding and answers true.
    bool LoadKeyDefinitionFile(const std::string& path);
    bool SetKeyFile(const std::string& path) { return LoadKeyDefinitionFile(path); }
    // Reads the remembered file into the table; false when it cannot be opened.
    bool RunKeyDefinitionParser();
    bool LoadKeyFile() { return RunKeyDefinitionParser(); }
    // The remembered name, cut to length - 1 characters and terminated; empty for none.
    void GetKeyDefinitionFileName(char* buffer, int32_t length) const;
    int32_t GetKeyFile(char* buffer, int32_t size) const;
    const std::string& KeyFileName() const { return keyFile_; }
    // Key files are never written: only clears the changed mark.
    bool Save();

private:
    struct Group {
        std::vector<uint32_t> commands;
        std::vector<uint32_t> names;
        int32_t Count() const { return static_cast<int32_t>(names.size()) - 1; }
    };
    static Group CopyGroup(const uint32_t* commandIds, const uint32_t* nameIds);
    const Group* GroupOf(int32_t group) const;
    // The place of the text (ignoring case), else a new place at the end; once a binding's
    // index cannot reach a new place, the first emptied one. -1 when all of places 0-255 hold
    // other texts.
    int32_t MacroSlotFor(const std::string& name);
    int32_t MacroIndexOf(const std::string& text) const;
    bool PlayMacro(const Entry& entry) const;

    Group groups_[2];
    std::array<std::array<Entry, kModifierCount>, kKeyCount> table_{};
    std::vector<std::string> macroNames_;
    bool changed_ = false;
    bool macrosSupported_ = true;
    std::string keyFile_;
};

// The main frame's keyboard manager; null while there is none.
extern KeybdMgr* TheKeybdMgr;
