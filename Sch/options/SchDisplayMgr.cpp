// The schematic display settings: defaults, keys of the settings file, dimming and the lists.
#define ZASSERT_SOURCE "Sch/SchDisplayMgr"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchDisplayMgrHooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"

namespace {

constexpr uint32_t kLayerColorKey = 7521;
constexpr int32_t kValueSize = 81;
constexpr int32_t kColumnTextSize = 2049;
constexpr int32_t kDefaultListHeight = 150;
// The position in the table is the setting's index: setting 0 is stored under 24500, setting 1
// under 14483. Reordering the keys would load a stored number into a different setting. The column
// and object colour keys below work the same way.
constexpr std::array<uint32_t, SchDisplayMgr::kListSettingCount> kListSettingKeys = {
    24500, 14483, 14484, 14485, 14486, 14487, 14488, 14489, 14490, 14491, 14492, 14498};
constexpr std::array<uint32_t, SchDisplayMgr::kColumnListCount> kColumnKeys = {
    14493, 14494, 14495, 14496, 14497, 14499};
constexpr std::array<uint32_t, SchDisplayMgr::kObjectColorCount> kObjectColorKeys = {
    7527, 7528, 7529, 7531, 7532, 7530};
constexpr std::array<plat::Colour, SchDisplayMgr::kObjectColorCount> kDefaultObjectColors = {
    0x808080, 0xFFFF00, 0x00FFFF, 0x808000, 0x00FF00, 0x808080};

// A colour entry of the base class with its settings key and default. SetDefaults, Load and Save
// all walk the table of these, so one new row covers all three.
struct EntryKey {
    uint32_t keyId;
    int32_t entry;
    plat::Colour defaultColour;
};
constexpr EntryKey kEntryKeys[] = {
    {7522, DisplayMgr::kBackgroundEntry, 0x000000},
    {7523, DisplayMgr::kGridEntry, 0xFFFFFF},
    {7524, DisplayMgr::kCoarseGridEntry, 0x00FF00},
    {7525, DisplayMgr::kSelectionEntry, 0x00FFFF},
    {7526, DisplayMgr::kHighlightEntry, 0xFFFF00},
};

// A byte switch reached through a member pointer, which lets SetDefaults, Load and Save share one
// loop each. CopyFrom has its own list of members, so a new switch must be added there too.
struct SwitchKey {
    uint32_t keyId;
    uint8_t SchDisplayMgr::*field;
    uint8_t defaultValue;
};
constexpr SwitchKey kSwitchKeys[] = {
    {7533, &SchDisplayMgr::scrollBars, 1},      {7534, &SchDisplayMgr::thinLines, 0},
    {7409, &SchDisplayMgr::fullTexts, 0},       {7535, &SchDisplayMgr::selectToolSwitch, 0},
    {25083, &SchDisplayMgr::objectTips, 1},     {7555, &SchDisplayMgr::infoPointsShown, 0},
    {7537, &SchDisplayMgr::storedSwitchA, 0},   {7539, &SchDisplayMgr::unconnectedEnds, 1},
    {7832, &SchDisplayMgr::partSuffix, 1},      {7519, &SchDisplayMgr::storedSwitchC, 1},
};
constexpr uint32_t kSwitchBKey = 7833;
constexpr uint32_t kTextStyleNameKey = 7834;
constexpr uint32_t kLengthPairKey = 7835;
constexpr uint32_t kDimPercentageKey = 24503;
constexpr uint32_t kPanelValueKey = 24504;

// Process-wide copy of the part suffix switch, kept apart from the partSuffix member. Load brings
// the two into line; changing the member alone does not alter what ShowsPartSuffix returns.
bool gShowPartSuffix = true;

bool CurrentToolIsPanelTool() {
    // Without a current design there is no tool to ask, and the answer is false.
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    return tool != nullptr && tool->GetKind() == SchDisplayMgr::kPanelToolKind;
}

}  // namespace

// Indexed by kind, not by layer: SetAllLayerColors gives every layer the same seven colours.
const std::array<plat::Colour, DisplayMgr::kKindCount> SchDisplayMgr::kDefaultLayerColors = {
    0x00FF00, 0xFFFFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF, 0x0000FF, 0xFF0000};

// Reads the text that FormatSchColumnList writes: "(Name,120), (Type,80)" gives Name with 120 and
// Type with 80. Whatever stands between the parentheses is ignored. An opening parenthesis without
// a closing one ends the parse, and the columns found so far are kept.
SchDisplayMgr::ColumnList ParseSchColumnList(const std::string& text) {
    SchDisplayMgr::ColumnList columns;
    size_t at = 0;
    for (;;) {
        const size_t open = text.find('(', at);
        if (open == std::string::npos) {
            break;
        }
        const size_t close = text.find(')', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string entry = text.substr(open + 1, close - open - 1);
        at = close + 1;
        const size_t comma = entry.find(',');
        // A malformed entry is dropped by itself; the search goes on behind its closing
        // parenthesis, because the position was moved on before this check.
        if (comma == std::string::npos) {
            continue;
        }
        // Text that is no number yields width 0 and the column stays in the list; only a negative
        // width drops it.
        const int32_t width = std::atoi(entry.c_str() + comma + 1);
        if (width < 0) {
            continue;
        }
        columns.emplace_back(entry.substr(0, comma), width);
    }
    return columns;
}

std::string FormatSchColumnList(const SchDisplayMgr::ColumnList& columns) {
    std::string text;
    for (const auto& [name, width] : columns) {
        if (!text.empty()) {
            text += ", ";
        }
        text += "(" + name + "," + std::to_string(width) + ")";
    }
    return text;
}

bool ShowsPartSuffix() {
    return gShowPartSuffix;
}

void SetShowsPartSuffix(bool on) {
    gShowPartSuffix = on;
}

SchDisplayMgr::SchDisplayMgr() {
    InstallSchDisplayHooks();
    // The qualified call runs this class's version and gives the two list vectors their sizes.
    // Load, Save and the indexed getters and setters count on those sizes.
    SchDisplayMgr::SetDefaults();
}

// The emphasis flag itself is left alone while a panel tool is current, so dimming returns once
// another tool takes over.
bool SchDisplayMgr::IsDimming() const {
    return emphasis && !CurrentToolIsPanelTool();
}

bool SchDisplayMgr::PanelSwitchQuery() const {
    return panelSwitch && !CurrentToolIsPanelTool();
}

// Moves each 8-bit channel from the colour towards the background by dimPercentage: 0 leaves the
// colour as it is, 100 gives the background.
plat::Colour SchDisplayMgr::DimColor(plat::Colour colour) const {
    const plat::Colour background = BackgroundColor();
    plat::Colour dimmed = 0;
    for (const int32_t shift : {0, 8, 16}) {
        const int32_t c = static_cast<int32_t>((colour >> shift) & 0xFF);
        const int32_t b = static_cast<int32_t>((background >> shift) & 0xFF);
        // Multiplies before dividing, since the integer division would otherwise lose the
        // fraction. With 50 percent, channel 255 over background 0 gives 255 + 50 * (-255) / 100 =
        // 255 - 127 = 128, so 0x00FF00 on black becomes 0x008000.
        const int32_t moved = c + dimPercentage * (b - c) / 100;
        dimmed |= static_cast<plat::Colour>(moved & 0xFF) << shift;
    }
    return dimmed;
}

void SchDisplayMgr::SetAllLayerColors(const std::array<plat::Colour, kKindCount>& colours) {
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        for (int32_t kind = 0; kind < kKindCount; ++kind) {
            SetLayerColor(layer, colours[kind], kind);
        }
    }
}

// Leaves the emphasis and panel switches, the dim percentage and the panel value as they are; only
// the members set below go back to their defaults.
void SchDisplayMgr::SetDefaults() {
    SetAllLayerColors(kDefaultLayerColors);
    for (const EntryKey& key : kEntryKeys) {
        SetColorEntry(key.entry, key.defaultColour);
    }
    for (const SwitchKey& key : kSwitchKeys) {
        this->*key.field = key.defaultValue;
    }
    objectColors_ = kDefaultObjectColors;
    switchB = 0;
    textStyleName = "(Default)";
    lengthPair[0] = lengthPair[1] = 0;
    printHighlights = 0;
    listSettings_.assign(kListSettingCount, 0);
    // The first six settings stay 0; those from index 6 on are list heights and start at 150.
    std::fill(listSettings_.begin() + 6, listSettings_.end(), kDefaultListHeight);
    // The design manager's panels give their lists their columns until they are stored.
    columns_.assign(kColumnListCount, ColumnList());
}

void SchDisplayMgr::CopyFrom(const SchDisplayMgr& other) {
    if (&other == this) {
        return;
    }
    colors_ = other.colors_;
    // Names each byte switch one by one, including unnamedByte and printHighlights, which have no
    // settings key and so reach another object only through this copy.
    for (uint8_t SchDisplayMgr::*field :
         {&SchDisplayMgr::scrollBars, &SchDisplayMgr::thinLines, &SchDisplayMgr::fullTexts,
          &SchDisplayMgr::unnamedByte, &SchDisplayMgr::selectToolSwitch, &SchDisplayMgr::objectTips,
          &SchDisplayMgr::infoPointsShown, &SchDisplayMgr::storedSwitchA,
          &SchDisplayMgr::unconnectedEnds, &SchDisplayMgr::partSuffix, &SchDisplayMgr::switchB,
          &SchDisplayMgr::printHighlights, &SchDisplayMgr::storedSwitchC}) {
        this->*field = other.*field;
    }
    textStyleName = other.textStyleName;
    lengthPair[0] = other.lengthPair[0];
    lengthPair[1] = other.lengthPair[1];
    objectColors_ = other.objectColors_;
    // The changed mark travels too: after a copy from settings with unsaved changes, Save on this
    // object writes them.
    modified = other.modified;
    listSettings_ = other.listSettings_;
    columns_ = other.columns_;
    panelSwitch = other.panelSwitch;
    emphasis = other.emphasis;
    thirdPanelSwitch = other.thirdPanelSwitch;
    dimPercentage = other.dimPercentage;
    panelValue = other.panelValue;
}

// Accepts exactly seven hex numbers. The output array is untouched when the text is refused.
bool SchDisplayMgr::ParseLayerColors(const char* text,
                                      std::array<plat::Colour, kKindCount>& out) {
    unsigned int v[kKindCount] = {};
    char extra = 0;
    // The last conversion catches surplus text. Seven numbers alone return 7; a further character
    // after them makes it 8, and too few numbers return less than 7, so both are refused.
    if (std::sscanf(text, "%x %x %x %x %x %x %x %c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                    &v[6], &extra) != kKindCount) {
        return false;
    }
    for (int32_t i = 0; i < kKindCount; ++i) {
        out[i] = v[i];
    }
    return true;
}

// True only for a value of at least one character: an empty entry counts as missing, as does
// having no settings file. The Read helpers then leave the caller's value alone.
bool SchDisplayMgr::ReadValue(uint32_t keyId, char* buffer, int32_t size) {
    return TheIniFile != nullptr && TheIniFile->GetStringById(keyId, buffer, size, "") > 0;
}

bool SchDisplayMgr::LoadLayerColors(uint32_t keyId) {
    if (TheIniFile == nullptr) {
        return false;
    }
    // One key for every layer: the key string followed by "0".
    const std::string key = LoadResString(keyId) + "0";
    char text[kValueSize];
    std::array<plat::Colour, kKindCount> colours{};
    // The colours are parsed into a local array first, so a missing or malformed value changes no
    // layer; Load then falls back to the defaults.
    if (TheIniFile->GetString(key.c_str(), text, sizeof text, "") == 0 ||
        !ParseLayerColors(text, colours)) {
        return false;
    }
    SetAllLayerColors(colours);
    return true;
}

// Writes the colours of layer 0 on behalf of all layers. Layers that differ from it come back with
// its colours at the next Load. The settings file must exist, which Save checks first.
void SchDisplayMgr::SaveLayerColors(uint32_t keyId) const {
    const std::string key = LoadResString(keyId) + "0";
    char text[kValueSize];
    // Seven values of at most eight hex digits and six spaces make 62 characters, which fits the
    // buffer.
    std::snprintf(text, sizeof text, "%x %x %x %x %x %x %x", GetLayerColor(0, 0),
                  GetLayerColor(0, 1), GetLayerColor(0, 2), GetLayerColor(0, 3),
                  GetLayerColor(0, 4), GetLayerColor(0, 5), GetLayerColor(0, 6));
    TheIniFile->WriteString(key.c_str(), text);
}

void SchDisplayMgr::ReadHex(uint32_t keyId, plat::Colour& colour) {
    char text[kValueSize];
    unsigned int value = 0;
    if (ReadValue(keyId, text, sizeof text) && std::sscanf(text, "%x", &value) == 1) {
        colour = value;
    }
}

void SchDisplayMgr::ReadSwitch(uint32_t keyId, uint8_t& value) {
    char text[kValueSize];
    int number = 0;
    if (ReadValue(keyId, text, sizeof text) && std::sscanf(text, "%d", &number) == 1) {
        // Any number other than 0 is stored as 1, so a switch read from the file holds only 0 or
        // 1.
        value = number != 0 ? 1 : 0;
    }
}

// Like WriteNumber, uses the settings file without a check; the caller must have made sure that
// there is one.
void SchDisplayMgr::WriteHex(uint32_t keyId, plat::Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", colour);
    TheIniFile->WriteStringById(keyId, text);
}

void SchDisplayMgr::WriteNumber(uint32_t keyId, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    TheIniFile->WriteStringById(keyId, text);
}

void SchDisplayMgr::LoadSharedOptions() {
    char text[kValueSize];
    int number = 0;
    if (ReadValue(kSwitchBKey, text, sizeof text) && std::sscanf(text, "%d", &number) == 1) {
        // Unlike the switches read through ReadSwitch, the number is kept as it stands, narrowed
        // to eight bits, and not folded to 0 or 1.
        switchB = static_cast<uint8_t>(number);
    }
    if (ReadValue(kTextStyleNameKey, text, sizeof text)) {
        textStyleName = text;
    }
    if (ReadValue(kLengthPairKey, text, sizeof text)) {
        // Splits at the last comma by ending the first text there, in the same buffer.
        char* comma = std::strrchr(text, ',');
        int32_t first = 0;
        int32_t second = 0;
        if (comma != nullptr) {
            *comma = '\0';
            // Both halves must convert before either is stored, so a half-readable pair leaves the
            // old lengths in place.
            if (TextToUnits(text, &first, kUnitApp) && TextToUnits(comma + 1, &second, kUnitApp)) {
                lengthPair[0] = first;
                lengthPair[1] = second;
            }
        }
    }
}

void SchDisplayMgr::SaveSharedOptions() const {
    WriteNumber(kSwitchBKey, switchB);
    TheIniFile->WriteStringById(kTextStyleNameKey, textStyleName.c_str());
    char first[33] = "";
    char second[33] = "";
    UnitsToText(lengthPair[0], first, sizeof first, kUnitApp, true);
    UnitsToText(lengthPair[1], second, sizeof second, kUnitApp, true);
    // Written as first, comma, second, the form that LoadSharedOptions takes apart again.
    TheIniFile->WriteStringById(kLengthPairKey, (std::string(first) + "," + second).c_str());
}

// Reads over the present values: apart from the layer colours, whose failure brings back their
// defaults, a missing or unreadable key keeps what the object already holds. SetDefaults must
// therefore have run before, as the constructor sees to.
void SchDisplayMgr::Load() {
    modified = false;
    if (!LoadLayerColors(kLayerColorKey)) {
        SetAllLayerColors(kDefaultLayerColors);
    }
    for (const EntryKey& key : kEntryKeys) {
        // Starts from the present colour because ReadHex changes it only on success; the write
        // back then does no harm to an entry without a key.
        plat::Colour colour = GetColorEntry(key.entry);
        ReadHex(key.keyId, colour);
        SetColorEntry(key.entry, colour);
    }
    for (int32_t i = 0; i < kObjectColorCount; ++i) {
        ReadHex(kObjectColorKeys[i], objectColors_[i]);
    }
    for (const SwitchKey& key : kSwitchKeys) {
        ReadSwitch(key.keyId, this->*key.field);
    }
    LoadSharedOptions();
    char text[kValueSize];
    int number = 0;
    if (ReadValue(kDimPercentageKey, text, sizeof text) && std::sscanf(text, "%d", &number) == 1) {
        // A stored value outside the range is pulled to its nearest end, for example 150 to 100,
        // as SetDimPercentage does.
        dimPercentage = std::clamp(number, 0, 100);
    }
    if (ReadValue(kPanelValueKey, text, sizeof text) && std::sscanf(text, "%d", &number) == 1) {
        panelValue = number;
    }
    ZASSERT(listSettings_.size() == kListSettingCount);
    for (int32_t i = 0; i < kListSettingCount; ++i) {
        if (ReadValue(kListSettingKeys[i], text, sizeof text) &&
            std::sscanf(text, "%d", &number) == 1) {
            listSettings_[i] = number;
        }
    }
    ZASSERT(columns_.size() == kColumnListCount);
    // One buffer serves all the lists. It is parsed through c_str, which stops at the first
    // terminator, so the rest of a longer earlier text is not read.
    std::string columns(kColumnTextSize, '\0');
    for (int32_t i = 0; i < kColumnListCount; ++i) {
        if (ReadValue(kColumnKeys[i], columns.data(), kColumnTextSize)) {
            columns_[i] = ParseSchColumnList(columns.c_str());
        }
    }
    // Must follow the switch loop, which has just read partSuffix.
    gShowPartSuffix = partSuffix != 0;
}

void SchDisplayMgr::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    // Only changed settings are written. Code that sets a public member directly has to set
    // modified as well, or the change is not stored.
    if (!modified || TheIniFile == nullptr) {
        return;
    }
    SaveLayerColors(kLayerColorKey);
    for (const EntryKey& key : kEntryKeys) {
        WriteHex(key.keyId, GetColorEntry(key.entry));
    }
    for (int32_t i = 0; i < kObjectColorCount; ++i) {
        WriteHex(kObjectColorKeys[i], objectColors_[i]);
    }
    for (const SwitchKey& key : kSwitchKeys) {
        WriteNumber(key.keyId, this->*key.field);
    }
    SaveSharedOptions();
    WriteNumber(kDimPercentageKey, dimPercentage);
    WriteNumber(kPanelValueKey, panelValue);
    for (int32_t i = 0; i < kListSettingCount; ++i) {
        WriteNumber(kListSettingKeys[i], listSettings_[i]);
    }
    for (int32_t i = 0; i < kColumnListCount; ++i) {
        TheIniFile->WriteStringById(kColumnKeys[i], FormatSchColumnList(columns_[i]).c_str());
    }
    // Cleared after the writes, so another Save without a change in between does nothing.
    modified = false;
}

// With markModified false the display can be switched without making the next Save write the
// settings.
void SchDisplayMgr::SetEmphasis(bool on, bool markModified) {
    emphasis = on;
    if (markModified) {
        modified = true;
    }
}

void SchDisplayMgr::SetPanelSwitch(bool on) {
    panelSwitch = on;
    modified = true;
}

// An index out of range raises an internal error and yields 0, which is also a valid setting, so
// callers cannot tell the two apart by the result.
int32_t SchDisplayMgr::GetListSetting(int32_t index) const {
    if (index < 0 || index >= kListSettingCount) {
        ZASSERT_FAILED();
        return 0;
    }
    return listSettings_[index];
}

void SchDisplayMgr::SetListSetting(int32_t index, int32_t value) {
    if (index < 0 || index >= kListSettingCount) {
        ZASSERT_FAILED();
        return;
    }
    listSettings_[index] = value;
    modified = true;
}

// Returns a copy; changes to it take effect only through SetColumns. An empty list can mean that
// no columns have been stored yet.
SchDisplayMgr::ColumnList SchDisplayMgr::GetColumns(int32_t list) const {
    if (list < 0 || list >= kColumnListCount) {
        ZASSERT_FAILED();
        return {};
    }
    return columns_[list];
}

void SchDisplayMgr::SetColumns(int32_t list, const ColumnList& columns) {
    if (list < 0 || list >= kColumnListCount) {
        ZASSERT_FAILED();
        return;
    }
    columns_[list] = columns;
    modified = true;
}

void SchDisplayMgr::SetDimPercentage(int32_t percent) {
    // The range keeps each channel that DimColor computes between the colour and the background,
    // and so within 0 to 255.
    dimPercentage = std::clamp(percent, 0, 100);
    modified = true;
}

plat::Colour SchDisplayMgr::GetObjectColor(int32_t index) const {
    if (index < 0 || index >= kObjectColorCount) {
        ZASSERT_FAILED();
        return 0;
    }
    return objectColors_[index];
}

void SchDisplayMgr::SetObjectColor(int32_t index, plat::Colour colour) {
    if (index < 0 || index >= kObjectColorCount) {
        ZASSERT_FAILED();
        return;
    }
    objectColors_[index] = colour;
    modified = true;
}

// Null when there are no display settings or when they belong to another kind of manager, so
// callers must check the result.
SchDisplayMgr* CurrentSchDisplayMgr() {
    return dynamic_cast<SchDisplayMgr*>(TheDisplayMgr);
}
