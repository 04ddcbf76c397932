// The keyboard shortcuts of the views: a key with Ctrl and Shift gives a command of one of the
// program's two tables of bindable commands, sent to the main frame. Also the display names
// of keys, and reading them back, which recorded event files store keystrokes by.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cmn/view/KeyInfo.h"

class KeybdMgr {
public:
    static constexpr int32_t kKeyCount = 255;
    static constexpr int32_t kModifierCount = 4;
    // Modifier index bits.
    static constexpr int32_t kCtrlBit = 1;
    static constexpr int32_t kShiftBit = 2;
    // Binding kinds: none, an entry of table 1, an entry of table 2.
    static constexpr int32_t kUnbound = 0;
    static constexpr int32_t kTable1 = 1;
    static constexpr int32_t kTable2 = 2;
    static constexpr int32_t kMaxNameLength = 49;

    // Each table: command ids and the string ids naming them, both lists ending in 0; the
    // count is the length of the name list.
    KeybdMgr(const uint32_t* commandIds1, const uint32_t* nameIds1, const uint32_t* commandIds2,
             const uint32_t* nameIds2);

    // Binds the key to the command the name id names in the table.
    void Bind(int32_t key, int32_t modifiers, int32_t table, uint32_t nameId);
    void SetEntry(int32_t key, int32_t modifiers, int32_t kind, uint8_t index);

    // Sends a bound key's command to the main frame; false for a key that is not bound.
    bool TranslateKey(const KeyInfo& key) const;
    bool GetCommandForKey(const KeyInfo& key, uint32_t& command) const;

    // "Ctrl+Shift+F1" and back; false (an empty text) for a key without a name.
    static bool KeyCodeToName(int32_t key, int32_t modifiers, std::string& name);
    static bool KeyNameToCode(const std::string& name, int32_t& key, int32_t& modifiers);

    // The modifier index of the Ctrl and Shift bits of a key record (Alt does not count).
    static int32_t ModifierIndex(const KeyInfo& key);

private:
    struct Entry {
        int32_t kind = kUnbound;
        uint8_t index = 0;
    };
    struct Table {
        std::vector<uint32_t> commands;
        std::vector<uint32_t> names;
        size_t Count() const { return names.size() - 1; }
    };
    static Table CopyTable(const uint32_t* commandIds, const uint32_t* nameIds);

    Table tables_[2];
    std::array<std::array<Entry, kModifierCount>, kKeyCount> matrix_{};
};

// The main frame's keyboard manager; null while there is none.
extern KeybdMgr* TheKeybdMgr;
