// The print display settings and their keys.
#define ZASSERT_SOURCE "Sch/SchPrintDisplayMgr"
#include "Sch/options/SchPrintDisplayMgr.h"

#include <cstdio>

#include "cmn/shell/IniFile.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"

namespace {

constexpr uint32_t kLayerColorKey = 7541;
struct EntryKey {
    uint32_t keyId;
    int32_t entry;
};
constexpr EntryKey kEntryKeys[] = {
    {7542, DisplayMgr::kBackgroundEntry}, {7543, DisplayMgr::kGridEntry},
    {7544, DisplayMgr::kCoarseGridEntry}, {7545, DisplayMgr::kSelectionEntry},
    {7546, DisplayMgr::kHighlightEntry},
};
constexpr uint32_t kObjectColorKeys[SchDisplayMgr::kObjectColorCount] = {7547, 7548, 7549,
                                                                         7551, 7552, 7550};
constexpr uint32_t kThinLinesKey = 7554;
constexpr uint32_t kFullTextsKey = 7410;
constexpr uint32_t kPrintHighlightsKey = 7836;
constexpr plat::Colour kWhite = 0xFFFFFF;

}  // namespace

SchPrintDisplayMgr::SchPrintDisplayMgr() {
    SetPrintDefaults();
}

void SchPrintDisplayMgr::SetPrintDefaults() {
    SetAllLayerColors({0, 0, 0, 0, 0, 0, 0});
    SetColorEntry(kBackgroundEntry, kWhite);
    SetColorEntry(kGridEntry, kWhite);
    SetColorEntry(kCoarseGridEntry, kWhite);
    SetColorEntry(kSelectionEntry, 0);
    SetColorEntry(kHighlightEntry, 0);
    objectColors_.fill(0);
    scrollBars = thinLines = fullTexts = selectToolSwitch = storedSwitchA = unconnectedEnds = 0;
    printHighlights = 0;
    partSuffix = 1;
}

void SchPrintDisplayMgr::SetDefaults() {
    SchDisplayMgr::SetDefaults();
    SetPrintDefaults();
}

void SchPrintDisplayMgr::Load() {
    modified = false;
    // Colour lines that do not hold seven numbers leave the colours as they are.
    LoadLayerColors(kLayerColorKey);
    for (const EntryKey& key : kEntryKeys) {
        plat::Colour colour = GetColorEntry(key.entry);
        ReadHex(key.keyId, colour);
        SetColorEntry(key.entry, colour);
    }
    for (int32_t i = 0; i < kObjectColorCount; ++i) {
        ReadHex(kObjectColorKeys[i], objectColors_[i]);
    }
    ReadSwitch(kThinLinesKey, thinLines);
    ReadSwitch(kFullTextsKey, fullTexts);
    ReadSwitch(kPrintHighlightsKey, printHighlights);
    LoadSharedOptions();
}

void SchPrintDisplayMgr::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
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
    WriteNumber(kThinLinesKey, thinLines);
    WriteNumber(kFullTextsKey, fullTexts);
    WriteNumber(kPrintHighlightsKey, printHighlights);
    modified = false;
}
