// The schematic environment and its keys in the settings file.
#define ZASSERT_SOURCE "Sch/SchEnvironment"
#include "Sch/app/SchEnvironment.h"

#include <cstdlib>
#include <string>

#include "Sch/objects/SymbolLibraryKind.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"

namespace {

constexpr uint32_t kSettingAKey = 7193;
constexpr uint32_t kSettingAWords[] = {7020, 7021, 7022};
constexpr uint32_t kSettingBKey = 7503;
constexpr uint32_t kYesText = 7011;
constexpr uint32_t kNoText = 7012;
constexpr uint32_t kSettingCKey = 7815;
constexpr uint32_t kUnusedKey = 7816;
constexpr uint32_t kBusEntryStyleKey = 2805;
// The words of styles 3, 4 and 5.
constexpr uint32_t kBusEntryWords[] = {2806, 2807, 2808};
constexpr uint32_t kWireWidthKey = 2312;
constexpr int32_t kValueSize = 81;
constexpr int32_t kPlacementSize = 21;
constexpr int32_t kWidthSize = 37;
// From 2005 on, a stored 1 reads as 0.

bool ReadValue(uint32_t keyId, char* buffer, int32_t size) {
    return TheIniFile != nullptr && TheIniFile->GetStringById(keyId, buffer, size, "") > 0;
}

bool Is(const char* text, uint32_t wordId) {
    return LoadResString(wordId) == text;
}

}  // namespace

const std::array<uint32_t, SchEnvironment::kPlacementCount> SchEnvironment::kPlacementKeys = {
    2013, 8232, 3130, 3131, 8239, 8240, 3132, 2005, 2538, 2531, 8246, 2804, 8244, 8245, 2011, 2811};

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
    modified_ = true;
}

void SchEnvironment::SetBusEntryStyle(int32_t style) {
    busEntryStyle_ = style;
    modified_ = true;
}

void SchEnvironment::SetWireWidth(int32_t width) {
    wireWidth_ = width;
    modified_ = true;
}

void SchEnvironment::SetSettingC(int32_t value) {
    settingC_ = value;
    modified_ = true;
}

int32_t SchEnvironment::GetPlacement(int32_t index) const {
    if (index < 0 || index >= kPlacementCount) {
        ZASSERT_FAILED();
        return 0;
    }
    return placements_[index];
}

void SchEnvironment::SetPlacement(int32_t index, int32_t value) {
    if (index < 0 || index >= kPlacementCount) {
        ZASSERT_FAILED();
        return;
    }
    placements_[index] = value;
}

void SchEnvironment::LoadPlacements() {
    // Keys 2005, 2538, 2531, 2804, 2011 and 2811 keep no 1: it reads as 0.
    static constexpr bool kZeroesOne[kPlacementCount] = {
        false, false, false, false, false, false, false, true,
        true,  true,  false, true,  false, false, true,  true};
    for (int32_t i = 0; i < kPlacementCount; ++i) {
        char text[kPlacementSize];
        if (!ReadValue(kPlacementKeys[i], text, sizeof text)) {
            continue;
        }
        const int32_t value = std::atoi(text);
        placements_[i] = kZeroesOne[i] && value == 1 ? 0 : value;
    }
}

void SchEnvironment::SavePlacements() {
    if (TheIniFile == nullptr) {
        return;
    }
    for (int32_t i = 0; i < kPlacementCount; ++i) {
        TheIniFile->WriteStringById(kPlacementKeys[i], std::to_string(placements_[i]).c_str());
    }
}

void SchEnvironment::Load() {
    Environment::Load();
    LoadPlacements();
    char text[kValueSize];
    if (ReadValue(kSettingAKey, text, sizeof text)) {
        settingA_ = 0;
        for (int32_t i = 0; i < 3; ++i) {
            if (Is(text, kSettingAWords[i])) {
                settingA_ = i;
            }
        }
    }
    wireWidth_ = kDefaultWireWidth;
    char width[kWidthSize];
    int32_t parsed = 0;
    if (ReadValue(kWireWidthKey, width, sizeof width) && TextToUnits(width, &parsed, kUnitMil)) {
        wireWidth_ = parsed;
    }
    if (ReadValue(kSettingBKey, text, sizeof text)) {
        settingB_ = Is(text, kYesText);
    }
    if (ReadValue(kSettingCKey, text, sizeof text)) {
        settingC_ = std::atoi(text);
    }
    ReadValue(kUnusedKey, text, sizeof text);
    if (ReadValue(kBusEntryStyleKey, text, sizeof text)) {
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
    SavePlacements();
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
    TheIniFile->WriteStringById(kSettingCKey, std::to_string(settingC_).c_str());
    const int32_t style = busEntryStyle_ >= 3 && busEntryStyle_ <= 5 ? busEntryStyle_ : 5;
    TheIniFile->WriteStringById(kBusEntryStyleKey, LoadResString(kBusEntryWords[style - 3]).c_str());
    LibraryTable::Save();
    modified_ = false;
}

SchEnvironment* TheSchEnvironment() {
    return dynamic_cast<SchEnvironment*>(TheEnvironment);
}
