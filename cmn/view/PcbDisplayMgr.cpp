// The board's screen display manager: defaults, the settings-file keys and dimming.
#include "cmn/view/PcbDisplayMgr.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/system/ProfileFile.h"

namespace {

// The text of this string id is the base name of the layer keys: LayerKey appends the layer
// number, so layer 3 is kept under the base text followed by "3".
constexpr uint32_t kLayerKeyBase = 7512;
constexpr uint32_t kYesText = 7005;
constexpr uint32_t kNoText = 7006;
constexpr uint32_t kDimmingPercentKey = 21611;
// Six consecutive ids, 21613 to 21618, one for each column list; the first run of panel sizes
// starts directly after them.
constexpr uint32_t kFirstColumnListKey = 21613;
constexpr uint32_t kFirstPanelSizeKey = 21619;
constexpr uint32_t kSecondPanelSizeKey = 21629;
constexpr uint32_t kPanelSwitch2Key = 21635;
// While this tool is current, colours are not dimmed.
constexpr int32_t kUndimmedToolKind = 35;
// Large enough for a layer's value: five colours of up to eight hexadecimal digits with four
// blanks and the terminator take 45 characters.
constexpr int32_t kValueSize = 80;
constexpr int32_t kColumnListSize = 2049;

// Indexed by the layer number modulo 8, so layers 2 and 10 share 0x00FF00.
constexpr std::array<plat::Colour, 8> kLayerPalette = {0x808080, 0x0000FF, 0x00FF00, 0xFFFF00,
                                                       0xFF00FF, 0xFF0000, 0xFFFFFF, 0xC0C0C0};
constexpr std::array<int32_t, PcbDisplayMgr::kPanelSizeCount> kDefaultPanelSizes = {
    0, 0, 0, 0, 0, 0, 100, 300, 150, 100, 300, 150};

using Format = PcbDisplayMgr::Format;
using Key = PcbDisplayMgr::SingleKey;

// A row for an entry of the colour table. GetSingleValue and SetSingleValue look at the entry
// first, so it must be zero or more; both member pointers stay null.
Key Colour(uint32_t keyId, int32_t entry, uint32_t value, bool saved = true) {
    return Key{keyId, Format::Hex, saved, value, entry, nullptr, nullptr};
}
// A row for a colour held in a member. Entry -1 sends the accessors on to the field, and saved is
// false, so SaveSingleKeys skips the row although LoadSingleKeys still reads its key.
Key ColourField(uint32_t keyId, plat::Colour PcbDisplayMgr::*field, uint32_t value) {
    return Key{keyId, Format::Hex, false, value, -1, field, nullptr};
}
// A row for a one-byte switch. With entry -1 and no colour field the accessors fall through to the
// byte field, which they use without a null check, so it must be given.
Key Byte(uint32_t keyId, Format format, uint8_t PcbDisplayMgr::*field, uint32_t value,
         bool saved = true) {
    return Key{keyId, format, saved, value, -1, nullptr, field};
}

// With no design open, or no current tool, the answer is false and dimming stays in force.
bool CurrentToolIsUndimmed() {
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    return tool != nullptr && tool->GetKind() == kUndimmedToolKind;
}

// No settings file and an empty value both give false, which the loaders take as "keep the present
// value".
bool ReadKey(const char* key, char* buffer, int32_t size) {
    return TheIniFile != nullptr && TheIniFile->GetString(key, buffer, size, "") > 0;
}

bool ReadKeyById(uint32_t keyId, char* buffer, int32_t size) {
    return TheIniFile != nullptr && TheIniFile->GetStringById(keyId, buffer, size, "") > 0;
}

// Uses TheIniFile unchecked; Save tests it for null before any writing starts.
void WriteNumberById(uint32_t keyId, int32_t value) {
    char text[kValueSize];
    std::snprintf(text, sizeof text, "%d", value);
    TheIniFile->WriteTextById(keyId, text);
}

// A colour reference in hexadecimal, at 32 bits: false for text that does not begin with a
// hexadecimal number, or for one that needs more than 32 bits.
bool ParseColour(const char* text, uint32_t& colour) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    // strtoull would itself accept a leading sign and wrap a negative number, so the first
    // character has to be a digit here.
    if (std::isxdigit(static_cast<unsigned char>(*text)) == 0) {
        return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good colour.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 16);
    // The value is read at 64 bits and then limited, so 1FFFFFFFF is refused rather than cut to 32
    // bits. Text after the digits is ignored.
    if (end == text || errno == ERANGE || value > 0xFFFFFFFFull) {
        return false;
    }
    colour = static_cast<uint32_t>(value);
    return true;
}

// Compares with the same resource text that saving writes for a set switch, ignoring case. Any
// other text counts as no.
bool IsYes(const char* value) {
    return StrCompareNoCase(value, LoadResString(kYesText).c_str()) == 0;
}

std::string LayerKey(const std::string& base, int32_t layer) {
    return base + std::to_string(layer);
}

}  // namespace

// Looks for the next '(' each time, so whatever stands between pairs is skipped. "(A\,B,40),
// (C,25)" gives ("A,B", 40) and ("C", 25).
PcbDisplayMgr::ColumnList ParseColumnList(const std::string& text) {
    PcbDisplayMgr::ColumnList columns;
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('(', position);
        if (open == std::string::npos) {
            break;
        }
        // The title runs to the first ',' that no backslash escapes; a backslash before
        // '\\', ',', '(' or ')' stands for that character.
        std::string title;
        size_t at = open + 1;
        bool closed = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            // A backslash before any other character falls through to the last branch and stays in
            // the title as it is.
            if (c == '\\' && at + 1 < text.size() &&
                std::strchr("\\,()", text[at + 1]) != nullptr) {
                title += text[++at];
            } else if (c == ',') {
                break;
            } else if (c == ')') {
                closed = true;
                break;
            } else {
                title += c;
            }
        }
        // Either ')' came before a comma or the text ran out inside the title. The pairs read so
        // far are still returned.
        if (closed || at >= text.size()) {
            ZASSERT_FAILED();
            break;
        }
        // at rests on the separating comma, so a bracket escaped inside the title cannot be taken
        // for the closing one.
        const size_t close = text.find(')', at);
        if (close == std::string::npos) {
            ZASSERT_FAILED();
            break;
        }
        // Stays 0 when no number follows the comma: "(Net,)" gives a column of width 0.
        int32_t width = 0;
        std::sscanf(text.c_str() + at + 1, "%d", &width);
        columns.emplace_back(title, width);
        position = close + 1;
    }
    return columns;
}

std::string FormatColumnList(const PcbDisplayMgr::ColumnList& columns) {
    std::string text;
    for (const auto& [name, width] : columns) {
        // Each pair adds at least its brackets and comma, even for an empty name, so empty text
        // reliably marks the first pair.
        if (!text.empty()) {
            text += ", ";
        }
        text += "(";
        for (char c : name) {
            // These are the four characters ParseColumnList unescapes. The two sets must change
            // together, or a title would not come back as it was written.
            if (c == '\\' || c == ',' || c == '(' || c == ')') {
                text += '\\';
            }
            text += c;
        }
        text += "," + std::to_string(width) + ")";
    }
    return text;
}

// One table drives the defaults, the loading and the saving of the single keys, so a row added
// here takes part in all three. CopyFrom does not use it and needs a new byte switch or colour
// field added by hand.
const std::vector<Key>& PcbDisplayMgr::ScreenKeys() {
    static const std::vector<Key> keys = {
        Colour(7515, kBackgroundEntry, 0x000000),
        Colour(7516, kGridEntry, 0xFFFFFF),
        Colour(7517, kCoarseGridEntry, 0x00FF00),
        Colour(7518, kSelectionEntry, 0x00FFFF),
        Colour(7519, kHighlightEntry, 0xFFFF00),
        Colour(7536, kOverrideEntry, 0x008080),
        Byte(7523, Format::Int, &PcbDisplayMgr::showScrollBars, 1),
        Byte(7524, Format::Int, &PcbDisplayMgr::outlineDrawing, 0),
        Byte(7409, Format::Int, &PcbDisplayMgr::textDrawing, 0),
        Byte(7525, Format::Int, &PcbDisplayMgr::editFeedback, 0, false),
        Byte(25083, Format::Int, &PcbDisplayMgr::switchD, 1),
        Byte(7537, Format::Int, &PcbDisplayMgr::switchE, 0),
        Byte(7534, Format::YesNo, &PcbDisplayMgr::mergeDrawing, 0),
        Byte(7535, Format::YesNo, &PcbDisplayMgr::switchF, 1),
        Byte(57579, Format::YesNo, &PcbDisplayMgr::panelSwitch, 0, false),
        Colour(7520, kSpecial3Entry, 0xFF0000),
        Colour(7521, kSpecial4Entry, 0x0000FF),
        ColourField(57613, &PcbDisplayMgr::specialColor5, 0xF0CAA6),
        ColourField(57577, &PcbDisplayMgr::specialColor6, 0x008080),
        ColourField(57578, &PcbDisplayMgr::specialColor7, 0x00FF00),
        Byte(7528, Format::Int, &PcbDisplayMgr::switchG, 1),
        Byte(7529, Format::Int, &PcbDisplayMgr::switchH, 1),
        Byte(7530, Format::Int, &PcbDisplayMgr::switchI, 1),
        Byte(7532, Format::YesNo, &PcbDisplayMgr::switchJ, 1),
        Byte(7531, Format::Int, &PcbDisplayMgr::overrideSwitch, 1),
        Byte(7538, Format::Int, &PcbDisplayMgr::switchB, 1),
        Byte(7533, Format::Int, &PcbDisplayMgr::switchK, 1),
        Byte(7539, Format::ZeroOrOne, &PcbDisplayMgr::switchL, 1),
    };
    return keys;
}

PcbDisplayMgr::PcbDisplayMgr() {
    // Virtual calls made during construction stay at this class, so the layer colours set here
    // come from this class's DefaultLayerColors. A derived class with its own defaults has to
    // apply them in its own constructor.
    PcbDisplayMgr::SetDefaults();
}

bool PcbDisplayMgr::IsDimming() const {
    return dimming && !CurrentToolIsUndimmed();
}

// Moves each of the three colour bytes towards the background by the percentage: 0 leaves them
// alone, 100 gives the background. At 50 percent over a background of 0, 0xFFFF00 has channels of
// 127.5, cut to 127, and becomes 0x7F7F00. The top byte of the result is zero.
plat::Colour PcbDisplayMgr::DimColor(plat::Colour colour) const {
    const float share = static_cast<float>(dimmingPercent) * 0.01f;
    const plat::Colour background = BackgroundColor();
    plat::Colour dimmed = 0;
    for (const int32_t shift : {0, 8, 16}) {
        const float c = static_cast<float>((colour >> shift) & 0xFF);
        const float b = static_cast<float>((background >> shift) & 0xFF);
        // A percentage outside 0 to 100 from the settings file stays within the channel.
        const float blended = std::clamp(c + share * (b - c), 0.0f, 255.0f);
        dimmed |= static_cast<plat::Colour>(static_cast<int32_t>(blended)) << shift;
    }
    return dimmed;
}

// Kinds 0 and 1 are the same for every layer; 2 to 4 take the palette colour, 0x0000FF for layer
// 9. The layer must not be negative, since it indexes the palette. SaveLayerColors compares
// against these values, so an override also changes which layers get a key.
std::array<plat::Colour, PcbDisplayMgr::kStoredKinds> PcbDisplayMgr::DefaultLayerColors(
    int32_t layer) const {
    const plat::Colour palette = kLayerPalette[layer % 8];
    return {0xFFFF00, 0xC0C0C0, palette, palette, palette};
}

// Covers what the settings file can hold. The dimming flag, the two panel flags and optionValues
// are not assigned here and keep their values.
void PcbDisplayMgr::SetDefaults() {
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        const auto defaults = DefaultLayerColors(layer);
        for (int32_t kind = 0; kind < kStoredKinds; ++kind) {
            SetLayerColor(layer, defaults[kind], kind);
        }
    }
    ApplyDefaults(ScreenKeys());
    panelSizes = kDefaultPanelSizes;
    panelSwitch2 = 1;
    dimmingPercent = 50;
    for (ColumnList& columns : columnLists) {
        columns.clear();
    }
}

void PcbDisplayMgr::CopyFrom(const PcbDisplayMgr& other) {
    if (&other == this) {
        return;
    }
    colors_ = other.colors_;
    // The byte switches are listed one by one, and panelSwitch2 is among them although it has no
    // row in ScreenKeys. A switch left out would silently keep its old value in the copy.
    for (uint8_t PcbDisplayMgr::*field :
         {&PcbDisplayMgr::showScrollBars, &PcbDisplayMgr::outlineDrawing,
          &PcbDisplayMgr::textDrawing, &PcbDisplayMgr::editFeedback, &PcbDisplayMgr::switchD,
          &PcbDisplayMgr::switchE, &PcbDisplayMgr::mergeDrawing, &PcbDisplayMgr::switchF,
          &PcbDisplayMgr::panelSwitch, &PcbDisplayMgr::switchG, &PcbDisplayMgr::switchH,
          &PcbDisplayMgr::switchI, &PcbDisplayMgr::switchJ, &PcbDisplayMgr::overrideSwitch,
          &PcbDisplayMgr::switchB, &PcbDisplayMgr::switchK, &PcbDisplayMgr::switchL,
          &PcbDisplayMgr::panelSwitch2}) {
        this->*field = other.*field;
    }
    optionValues = other.optionValues;
    // The modified flag travels with the settings, so a copy of an unsaved manager is itself due
    // for saving, and a copy of an unmodified one is not.
    modified = other.modified;
    dimming = other.dimming;
    panelFlag1 = other.panelFlag1;
    panelFlag2 = other.panelFlag2;
    dimmingPercent = other.dimmingPercent;
    specialColor5 = other.specialColor5;
    specialColor6 = other.specialColor6;
    specialColor7 = other.specialColor7;
    panelSizes = other.panelSizes;
    columnLists = other.columnLists;
}

// Settings without a key keep the value they have, so the result depends on the defaults being in
// place, as the constructor leaves them. To drop earlier values before loading again, call
// SetDefaults first.
void PcbDisplayMgr::Load() {
    modified = false;
    LoadLayerColors(kLayerKeyBase, false);
    LoadSingleKeys(ScreenKeys());
    LoadPanelSettings();
}

void PcbDisplayMgr::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    if (!modified) {
        return;
    }
    // The saving helpers below use TheIniFile without testing it, so this check has to come before
    // them.
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    SaveLayerColors(kLayerKeyBase, false);
    SaveSingleKeys(ScreenKeys());
    modified = false;
    SavePanelSettings();
}

// With markModified false, the change alone does not make the next Save write anything.
void PcbDisplayMgr::SetDimming(bool on, bool markModified) {
    dimming = on;
    if (markModified) {
        modified = true;
    }
}

void PcbDisplayMgr::SetPanelFlag1(bool on) {
    panelFlag1 = on;
    modified = true;
}

bool PcbDisplayMgr::IsPanelFlag1Active() const {
    return panelFlag1 && !CurrentToolIsUndimmed();
}

void PcbDisplayMgr::SetPanelSwitch2(bool on) {
    panelSwitch2 = on ? 1 : 0;
    modified = true;
}

// Stored without a range check. DimColor limits each channel instead: 150 percent of the way from
// 255 to 0 gives -127.5, which becomes 0.
void PcbDisplayMgr::SetDimmingPercent(int32_t percent) {
    dimmingPercent = percent;
    modified = true;
}

int32_t PcbDisplayMgr::GetPanelSize(int32_t index) const {
    if (index < 0 || index >= kPanelSizeCount) {
        ZASSERT_FAILED();
        return 0;
    }
    return panelSizes[index];
}

void PcbDisplayMgr::SetPanelSize(int32_t index, int32_t size) {
    if (index < 0 || index >= kPanelSizeCount) {
        ZASSERT_FAILED();
        return;
    }
    panelSizes[index] = size;
    modified = true;
}

// Returns a copy; changes to it take effect only when handed back through SetColumnList, which
// also marks the settings modified.
PcbDisplayMgr::ColumnList PcbDisplayMgr::GetColumnList(int32_t index) const {
    if (index < 0 || index >= kColumnListCount) {
        ZASSERT_FAILED();
        return {};
    }
    return columnLists[index];
}

void PcbDisplayMgr::SetColumnList(int32_t index, const ColumnList& columns) {
    if (index < 0 || index >= kColumnListCount) {
        ZASSERT_FAILED();
        return;
    }
    columnLists[index] = columns;
    modified = true;
}

void PcbDisplayMgr::LoadLayerColors(uint32_t baseKeyId, bool stopOnBad) {
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    char base[kValueSize];
    if (!LoadStringToBuffer(baseKeyId, base, kValueSize)) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        char value[kValueSize];
        // A missing key is normal, since SaveLayerColors deletes the key of a layer at its
        // defaults. The layer then keeps the colours it already has.
        if (!ReadKey(LayerKey(base, layer).c_str(), value, kValueSize)) {
            continue;
        }
        unsigned int kinds[kStoredKinds] = {};
        // sscanf returns how many numbers it read, so four colours count as a bad value while text
        // after the fifth is ignored. Layers read before a bad one keep their loaded colours even
        // with stopOnBad.
        if (std::sscanf(value, "%x %x %x %x %x", &kinds[0], &kinds[1], &kinds[2], &kinds[3],
                        &kinds[4]) != kStoredKinds) {
            if (stopOnBad) {
                return;
            }
            // All five kinds get the palette colour here, including 0 and 1, which
            // DefaultLayerColors sets differently.
            kinds[0] = kinds[1] = kinds[2] = kinds[3] = kinds[4] = kLayerPalette[layer % 8];
        }
        for (int32_t kind = 0; kind < kStoredKinds; ++kind) {
            SetLayerColor(layer, kinds[kind], kind);
        }
    }
}

void PcbDisplayMgr::SaveLayerColors(uint32_t baseKeyId, bool writeAll) {
    char base[kValueSize];
    if (!LoadStringToBuffer(baseKeyId, base, kValueSize)) {
        ZASSERT_FAILED();
        return;
    }
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        const std::string key = LayerKey(base, layer);
        const auto defaults = DefaultLayerColors(layer);
        bool atDefaults = true;
        for (int32_t kind = 0; kind < kStoredKinds; ++kind) {
            atDefaults = atDefaults && GetLayerColor(layer, kind) == defaults[kind];
        }
        if (atDefaults && !writeAll) {
            // Without the deletion, a key from an earlier save would bring the old colours back
            // over the defaults at the next load.
            TheIniFile->DeleteKey(key.c_str());
            continue;
        }
        char value[kValueSize];
        std::snprintf(value, sizeof value, "%x %x %x %x %x", GetLayerColor(layer, 0),
                      GetLayerColor(layer, 1), GetLayerColor(layer, 2), GetLayerColor(layer, 3),
                      GetLayerColor(layer, 4));
        TheIniFile->WriteString(key.c_str(), value);
    }
}

// Tests the targets in the same order as SetSingleValue; the two must agree, or a row would be
// read from one place and written to another.
uint32_t PcbDisplayMgr::GetSingleValue(const SingleKey& key) const {
    if (key.colorEntry >= 0) {
        return GetColorEntry(key.colorEntry);
    }
    if (key.colorField != nullptr) {
        return this->*key.colorField;
    }
    return this->*key.byteField;
}

void PcbDisplayMgr::SetSingleValue(const SingleKey& key, uint32_t value) {
    if (key.colorEntry >= 0) {
        SetColorEntry(key.colorEntry, value);
    } else if (key.colorField != nullptr) {
        this->*key.colorField = value;
    } else {
        // Keeps the low byte alone, which is all the field can hold.
        this->*key.byteField = static_cast<uint8_t>(value);
    }
}

void PcbDisplayMgr::ApplyDefaults(const std::vector<SingleKey>& keys) {
    for (const SingleKey& key : keys) {
        SetSingleValue(key, key.defaultValue);
    }
}

// A missing key leaves the setting alone, but unreadable text depends on the format: a colour goes
// back to its default, a number keeps the present value, and a yes/no switch becomes 0.
void PcbDisplayMgr::LoadSingleKeys(const std::vector<SingleKey>& keys) {
    for (const SingleKey& key : keys) {
        char value[kValueSize];
        if (!ReadKeyById(key.keyId, value, kValueSize)) {
            continue;
        }
        uint32_t hex = 0;
        int32_t number = 0;
        switch (key.format) {
            case Format::Hex:
                // A colour that does not read keeps the key's default.
                SetSingleValue(key, ParseColour(value, hex) ? hex : key.defaultValue);
                break;
            case Format::Int:
            case Format::ZeroOrOne:
                if (std::sscanf(value, "%d", &number) == 1) {
                    // Masking lets negative numbers through as bytes: "-1" is stored as 255, which
                    // SaveSingleKeys writes as -1 again.
                    SetSingleValue(key, static_cast<uint32_t>(number) & 0xFF);
                }
                break;
            case Format::YesNo:
                SetSingleValue(key, IsYes(value) ? 1 : 0);
                break;
        }
    }
}

void PcbDisplayMgr::SaveSingleKeys(const std::vector<SingleKey>& keys) {
    for (const SingleKey& key : keys) {
        if (!key.saved) {
            continue;
        }
        const uint32_t value = GetSingleValue(key);
        char text[kValueSize];
        switch (key.format) {
            case Format::Hex:
                std::snprintf(text, sizeof text, "%x", value);
                TheIniFile->WriteTextById(key.keyId, text);
                break;
            case Format::Int:
                // The byte is written as a signed number, so 200 goes out as -56; loading masks it
                // with 0xFF and gets 200 back.
                WriteNumberById(key.keyId, static_cast<int8_t>(value));
                break;
            case Format::ZeroOrOne:
                // Any non-zero byte is written as 1, whatever number was loaded.
                WriteNumberById(key.keyId, value != 0 ? 1 : 0);
                break;
            case Format::YesNo:
                TheIniFile->WriteTextById(key.keyId,
                                          LoadResString(value != 0 ? kYesText : kNoText).c_str());
                break;
        }
    }
}

void PcbDisplayMgr::LoadPanelSettings() {
    char value[kValueSize];
    if (ReadKeyById(kDimmingPercentKey, value, kValueSize)) {
        // sscanf leaves its target untouched when the text holds no number, so the present
        // percentage survives a bad value. The panel sizes below rely on the same behaviour.
        std::sscanf(value, "%d", &dimmingPercent);
    }
    for (int32_t i = 0; i < kColumnListCount; ++i) {
        std::string columns(kColumnListSize, '\0');
        if (ReadKeyById(kFirstColumnListKey + i, columns.data(), kColumnListSize)) {
            // Passing c_str() ends the text at its terminator; the string itself is the full 2049
            // characters long, padded with NULs.
            columnLists[i] = ParseColumnList(columns.c_str());
        }
    }
    for (int32_t i = 0; i < kPanelSizeCount; ++i) {
        // The twelve sizes lie in two runs of ids: index 5 is 21624, index 6 jumps to 21629 and
        // index 11 is 21634. SavePanelSettings repeats this mapping, and both must change
        // together.
        const uint32_t keyId = i < 6 ? kFirstPanelSizeKey + i : kSecondPanelSizeKey + (i - 6);
        if (ReadKeyById(keyId, value, kValueSize)) {
            std::sscanf(value, "%d", &panelSizes[i]);
        }
    }
    if (ReadKeyById(kPanelSwitch2Key, value, kValueSize)) {
        panelSwitch2 = IsYes(value) ? 1 : 0;
    }
}

// Writes every panel key, including those at their defaults, unlike the layer colours. Its yes/no
// text must come from the same resources that IsYes compares with.
void PcbDisplayMgr::SavePanelSettings() {
    WriteNumberById(kDimmingPercentKey, dimmingPercent);
    for (int32_t i = 0; i < kColumnListCount; ++i) {
        TheIniFile->WriteTextById(kFirstColumnListKey + i,
                                  FormatColumnList(columnLists[i]).c_str());
    }
    for (int32_t i = 0; i < kPanelSizeCount; ++i) {
        const uint32_t keyId = i < 6 ? kFirstPanelSizeKey + i : kSecondPanelSizeKey + (i - 6);
        WriteNumberById(keyId, panelSizes[i]);
    }
    TheIniFile->WriteTextById(kPanelSwitch2Key,
                              LoadResString(panelSwitch2 != 0 ? kYesText : kNoText).c_str());
}
