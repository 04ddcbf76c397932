// The schematic frame's command vocabulary as data.
#include "Sch/frame/SchCommandTables.h"

// Both lists end in 0, as the keyboard manager reads them.
const uint32_t kSchMenuCommands[kSchMenuCommandCount + 1] = {
    32769, 32770, 32773, 32774, 32776, 32782, 32786, 32804, 32791, 32792,
    32793, 32794, 32795, 32796, 32797, 32798, 32805, 32806, 32807, 32808,
    32809, 32810, 32811, 32812, 32813, 32814, 32815, 32816, 32817, 59393,
    32821, 32822, 32843, 32844, 33038, 32845, 32846, 32851, 32852, 32848,
    32842, 57648, 57650, 57651, 57649, 32888, 57668, 32887, 0};
// Pairs with kSchMenuCommands by position: the first name, 14201, belongs to 32769, and 14239 at
// index 15 to 32798. Insert or remove in both lists at the same index. The declared size rejects
// extra entries, but a missing one is filled with 0 and would end the list early.
const uint32_t kSchMenuCommandNames[kSchMenuCommandCount + 1] = {
    14201, 14202, 14205, 14206, 14208, 14214, 14226, 14232, 14233, 14234,
    14235, 14236, 14248, 14237, 14238, 14239, 14240, 14241, 14242, 14243,
    14244, 14245, 14246, 14247, 14250, 14251, 14325, 14326, 14252, 14253,
    14254, 14255, 14275, 14276, 14452, 14277, 14278, 14280, 14281, 14282,
    14284, 14312, 14313, 14314, 14315, 14317, 14318, 14320, 0};
// Not in numeric order: 33021 stands last, after 33031, and 33022 follows 33020. Sorting this list
// alone would attach wrong names to commands.
const uint32_t kSchKeyCommands[kSchKeyCommandCount + 1] = {
    33000, 33001, 33002, 33003, 33004, 33005, 33006, 33007, 33008, 33009,
    33010, 33011, 33012, 33013, 33014, 33015, 33016, 33017, 33018, 33019,
    33020, 33022, 33024, 33025, 33026, 33027, 33028, 33029, 33030, 33031,
    33021, 0};
// These run without gaps although the commands do not, so a name cannot be computed from its
// command: 33022 has 14421, and 33021 has 14430.
const uint32_t kSchKeyCommandNames[kSchKeyCommandCount + 1] = {
    14400, 14401, 14402, 14403, 14404, 14405, 14406, 14407, 14408, 14409,
    14410, 14411, 14412, 14413, 14414, 14415, 14416, 14417, 14418, 14419,
    14420, 14421, 14422, 14423, 14424, 14425, 14426, 14427, 14428, 14429,
    14430, 0};

namespace {

constexpr int32_t kNone = 0;
constexpr int32_t kCtrl = 1;
constexpr int32_t kShift = 2;
// Tells which command table a default key refers to. The value equals kCtrl, so in a row the
// position of the field alone tells the two apart.
constexpr int32_t kMenu = 1;
constexpr int32_t kKeys = 2;
// Virtual keys.
constexpr int32_t kKeyF1 = 0x70;
constexpr int32_t kKeyF4 = 0x73;
constexpr int32_t kKeyF5 = 0x74;
constexpr int32_t kKeyPageUp = 0x21;
constexpr int32_t kKeyPageDown = 0x22;
constexpr int32_t kKeyLeft = 0x25;
constexpr int32_t kKeyUp = 0x26;
constexpr int32_t kKeyRight = 0x27;
constexpr int32_t kKeyDown = 0x28;
constexpr int32_t kKeySpace = 0x20;
constexpr int32_t kKeyEscape = 0x1B;
constexpr int32_t kKeyAdd = 0x6B;
constexpr int32_t kKeySubtract = 0x6D;
// Main-keyboard "=" (plus with Shift) and "-".
constexpr int32_t kKeyOemPlus = 0xBB;
constexpr int32_t kKeyOemMinus = 0xBD;

// Each row gives key, modifier, table and the id of the command's name, not the command itself.
// 'O' with Ctrl names 14201, which is index 0 of the menu names and so command 32769. A command
// may have several keys: 14424 and 14425 are each bound on the keypad and on the main keyboard.
constexpr SchDefaultKey kDefaultKeys[] = {
    {'O', kCtrl, kMenu, 14201},           {'P', kCtrl, kMenu, 14205},
    {'S', kNone, kMenu, 14239},           {'Y', kNone, kMenu, 14282},
    {kKeyF5, kShift, kMenu, 14313},       {kKeyF4, kShift, kMenu, 14314},
    {kKeyF1, kNone, kMenu, 14317},        {'J', kNone, kKeys, 14400},
    {'A', kNone, kKeys, 14401},           {'G', kNone, kKeys, 14402},
    {'G', kShift, kKeys, 14403},          {'L', kNone, kKeys, 14404},
    {'L', kShift, kKeys, 14405},          {'W', kNone, kKeys, 14406},
    {'W', kShift, kKeys, 14407},          {'Q', kNone, kKeys, 14428},
    {'B', kNone, kKeys, 14430},           {kKeyUp, kNone, kKeys, 14410},
    {kKeyUp, kCtrl, kKeys, 14411},        {kKeyDown, kNone, kKeys, 14412},
    {kKeyDown, kCtrl, kKeys, 14413},      {kKeyLeft, kNone, kKeys, 14414},
    {kKeyLeft, kCtrl, kKeys, 14415},      {kKeyRight, kNone, kKeys, 14416},
    {kKeyRight, kCtrl, kKeys, 14417},     {kKeyPageUp, kNone, kKeys, 14418},
    {kKeyPageUp, kCtrl, kKeys, 14420},    {kKeyPageDown, kNone, kKeys, 14419},
    {kKeyPageDown, kCtrl, kKeys, 14421},  {kKeySpace, kNone, kKeys, 14422},
    {kKeyEscape, kNone, kKeys, 14423},    {kKeyAdd, kNone, kKeys, 14424},
    {kKeyOemPlus, kNone, kKeys, 14424},   {kKeySubtract, kNone, kKeys, 14425},
    {kKeyOemMinus, kNone, kKeys, 14425},  {'C', kNone, kKeys, 14426},
    {'Z', kNone, kKeys, 14427},           {'X', kNone, kKeys, 14429},
};

// Both ends are included, so a single id is written as a pair of equal numbers. The 14 ranges
// ascend without overlapping and cover 82 ids.
constexpr SchIdRange kEditorCommands[] = {
    {32771, 32772}, {32775, 32775}, {32777, 32781}, {32783, 32785}, {32787, 32790},
    {32799, 32803}, {32823, 32841}, {32849, 32850}, {32854, 32869}, {32872, 32886},
    {32999, 32999}, {33008, 33009}, {33032, 33033}, {33035, 33039},
};

// None of these falls in kEditorCommands: 32853 and 32871 sit in gaps between its ranges. Widening
// a range over one of them would make it an ignored command as well as a passed-on one.
constexpr uint32_t kPassedOn[] = {32853, 32871, 33001};
constexpr uint32_t kBars[] = {32817, 32818, 32819, 32820, 32821, 32896, 59393};
// All but 32768 and 32871 are also in kEditorCommands, so their buttons would do nothing here.
constexpr uint32_t kHiddenStandardButtons[] = {32768, 32771, 32799, 32800, 32801,
                                               32802, 32803, 32836, 32871, 32886};

}  // namespace

// The spans returned here and below view constant tables with static lifetime, so callers may keep
// them.
std::span<const SchDefaultKey> SchDefaultKeys() {
    return kDefaultKeys;
}

std::span<const SchIdRange> SchEditorCommandRanges() {
    return kEditorCommands;
}

bool IsSchEditorCommand(uint32_t commandId) {
    return InCommandRanges(kEditorCommands, commandId);
}

size_t CountSchEditorCommands() {
    return CountCommandIds(kEditorCommands);
}

std::span<const uint32_t> SchPassedOnCommands() {
    return kPassedOn;
}

std::span<const uint32_t> SchBarCommands() {
    return kBars;
}

std::span<const uint32_t> SchHiddenStandardButtons() {
    return kHiddenStandardButtons;
}
