// The schematic environment and its keys in the settings file.
#define ZASSERT_SOURCE "Sch/SchEnvironment"
#include "Sch/app/SchEnvironment.h"

#include <cstdlib>
#include <string>

#include "Sch/objects/SymbolLibraryKind.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"

namespace {

// Moves the schematic's settings between memory and the settings file, with keys and most word
// values named by resource string ids. Load runs the shared Environment::Load first, then the
// selection mask, the schematic's own keys and last the library table; Save goes the same way
// round inside one write batch. The setters and the loader raise modified_, which decides whether
// Save writes the schematic's own keys and the libraries. The base values and the mask are outside
// that test.
constexpr uint32_t kSettingAKey = 7193;
// The position is the value: settingA_ 1 is stored as the text of 7021. Reordering the words would
// change what existing settings files mean.
constexpr uint32_t kSettingAWords[] = {7020, 7021, 7022};
constexpr uint32_t kSettingBKey = 7503;
constexpr uint32_t kYesText = 7011;
constexpr uint32_t kNoText = 7012;
constexpr uint32_t kNetNameStepKey = 7815;
constexpr uint32_t kUnusedKey = 7816;
constexpr uint32_t kBusEntryStyleKey = 2805;
// The words of styles 3, 4 and 5.
constexpr uint32_t kBusEntryWords[] = {2806, 2807, 2808};
constexpr uint32_t kWireWidthKey = 2312;
constexpr int32_t kValueSize = 81;
// A mask value is read into 20 bytes.
constexpr int32_t kMaskValueSize = 20;
constexpr int32_t kWidthSize = 37;

// False without a settings file and for a missing or empty key, since the fallback is empty text.
// Callers then leave the buffer unread.
bool ReadValue(uint32_t keyId, char* buffer, int32_t size) {
    return TheIniFile != nullptr && TheIniFile->GetStringById(keyId, buffer, size, "") > 0;
}

bool Is(const char* text, uint32_t wordId) {
    return LoadResString(wordId) == text;
}

}  // namespace

// Keep kMaskKeyCount equal to the rows: a count too high still compiles and leaves zeroed rows,
// which would be read and written under key 0.
const std::array<SchEnvironment::MaskKey, SchEnvironment::kMaskKeyCount>
    SchEnvironment::kMaskKeys = {{
        {2013, ObjKind::kArc, false},
        {8232, ObjKind::kAttr, false},
        {3130, ObjKind::kBus, false},
        {3131, ObjKind::kBusEntry, false},
        {8239, ObjKind::kInfoPoint, false},
        {8240, ObjKind::kField, false},
        {3132, ObjKind::kJunction, false},
        {2005, ObjKind::kLine, true},
        {2538, ObjKind::kSymbol, true},
        {2531, ObjKind::kPin, true},
        {8246, ObjKind::kPoly, false},
        {2804, ObjKind::kPort, true},
        {8244, ObjKind::kRefPoint, false},
        {8245, ObjKind::kDrawTable, false},
        {2011, ObjKind::kText, true},
        {2811, ObjKind::kWire, true},
    }};

// The schematic viewer's table holds library files, which store its symbols too.
SchEnvironment::SchEnvironment() {
    InstallLibraryFiles();
    RegisterSymbolLibraryKind();
}

void SchEnvironment::NextBusEntryStyle() {
    switch (busEntryStyle_) {
        case 3:
        case 4:
            ++busEntryStyle_;
            break;
        case 5:
            busEntryStyle_ = 3;
            break;
        default:
            ZASSERT_FAILED();
            return;
    }
    // Reached only after a real step; an unknown style has returned above with the style and
    // modified_ untouched.
    modified_ = true;
}

// Takes the value unchecked. A style of 7, say, would stay in memory, trip the assertion in
// NextBusEntryStyle and be saved as the word for 5.
void SchEnvironment::SetBusEntryStyle(int32_t style) {
    busEntryStyle_ = style;
    modified_ = true;
}

// The width is in internal units, 2540 to the mil going by the default, so 12 mil is 30480.
void SchEnvironment::SetWireWidth(int32_t width) {
    wireWidth_ = width;
    modified_ = true;
}

void SchEnvironment::SetNetNameStep(int32_t step) {
    netNameStep_ = step;
    modified_ = true;
}

int64_t SchEnvironment::MaskValueOf(const char* text) {
    return std::strtoll(text, nullptr, 10);
}

void SchEnvironment::LoadSelectionMask() {
    if (TheIniFile == nullptr) {
        return;
    }
    for (const MaskKey& key : kMaskKeys) {
        char text[kMaskValueSize];
        if (!ReadValue(key.keyId, text, sizeof text)) {
            continue;
        }
        // Text with no leading number gives 0, which is in range and so is applied. A stored "1"
        // becomes 0 for a line but stays 1 for an arc; "3" is skipped for both.
        int64_t value = MaskValueOf(text);
        if (key.oneReadsAsZero && value == 1) {
            value = 0;
        }
        // Neither the dialog nor the picking knows another value: the kind keeps its own.
        if (value < 0 || value > kModeAll) {
            continue;
        }
        SetBlockMode(key.kind, static_cast<int32_t>(value));
    }
}

void SchEnvironment::SaveSelectionMask() {
    if (TheIniFile == nullptr) {
        return;
    }
    for (const MaskKey& key : kMaskKeys) {
        // Writes the mode as it stands, so a 1 held by a kind marked oneReadsAsZero goes out as 1
        // and turns into 0 only on the next load.
        TheIniFile->WriteStringById(key.keyId, std::to_string(GetBlockMode(key.kind)).c_str());
    }
}

void SchEnvironment::Load() {
    Environment::Load();
    LoadSelectionMask();
    char text[kValueSize];
    if (ReadValue(kSettingAKey, text, sizeof text)) {
        // Cleared before the search, so a word that matches none of the three gives 0, while a
        // missing key keeps the current value.
        settingA_ = 0;
        for (int32_t i = 0; i < 3; ++i) {
            if (Is(text, kSettingAWords[i])) {
                settingA_ = i;
            }
        }
    }
    // Reset first, so a missing or unreadable width gives the default, unlike the other keys here,
    // which keep their current value when absent.
    wireWidth_ = kDefaultWireWidth;
    char width[kWidthSize];
    int32_t parsed = 0;
    if (ReadValue(kWireWidthKey, width, sizeof width) && TextToUnits(width, &parsed, kUnitMil)) {
        wireWidth_ = parsed;
    }
    if (ReadValue(kSettingBKey, text, sizeof text)) {
        // Any text other than the yes word counts as no.
        settingB_ = Is(text, kYesText);
    }
    if (ReadValue(kNetNameStepKey, text, sizeof text)) {
        // The leading integer, as for the mask; a step past 32 bits keeps the default.
        const int64_t step = MaskValueOf(text);
        if (step >= INT32_MIN && step <= INT32_MAX) {
            netNameStep_ = static_cast<int32_t>(step);
        }
    }
    ReadValue(kUnusedKey, text, sizeof text);
    if (ReadValue(kBusEntryStyleKey, text, sizeof text)) {
        // The third word is not tested: whatever is neither the first nor the second gives 5.
        busEntryStyle_ = Is(text, kBusEntryWords[0]) ? 3 : Is(text, kBusEntryWords[1]) ? 4 : 5;
        modified_ = true;
    }
    if (!LibraryTable::Load()) {
        WarningBox(kButtonsOk, LibraryTable::kMsgLibrariesDropped);
        // The next save writes the list without the libraries left out.
        modified_ = true;
    }
}

void SchEnvironment::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    Environment::Save();
    // Comes before the modified_ test because changes to the pick values do not pass through this
    // class's setters.
    SaveSelectionMask();
    // The library table tracks its own changes, so they are folded in here; otherwise a changed
    // list alone would be lost at the return below.
    if (LibraryTable::IsChanged()) {
        modified_ = true;
    }
    if (!modified_ || TheIniFile == nullptr) {
        return;
    }
    TheIniFile->WriteStringById(kSettingAKey, LoadResString(kSettingAWords[settingA_ >= 0 &&
                                                                                   settingA_ <= 2
                                                                               ? settingA_
                                                                               : 0])
                                                  .c_str());
    char width[kWidthSize] = "";
    UnitsToText(wireWidth_, width, sizeof width, kUnitApp, true);
    TheIniFile->WriteStringById(kWireWidthKey, width);
    TheIniFile->WriteStringById(kSettingBKey, LoadResString(settingB_ ? kYesText : kNoText).c_str());
    TheIniFile->WriteStringById(kNetNameStepKey, std::to_string(netNameStep_).c_str());
    // Forces the style into 3 to 5 so that the index below stays within the three words: 4 gives
    // index 1, and 9 becomes 5 with index 2.
    const int32_t style = busEntryStyle_ >= 3 && busEntryStyle_ <= 5 ? busEntryStyle_ : 5;
    TheIniFile->WriteStringById(kBusEntryStyleKey, LoadResString(kBusEntryWords[style - 3]).c_str());
    LibraryTable::Save();
    modified_ = false;
}

SchEnvironment* TheSchEnvironment() {
    // The cast gives null both when no environment exists and when it is of another type, so
    // callers must test the result.
    return dynamic_cast<SchEnvironment*>(TheEnvironment);
}
