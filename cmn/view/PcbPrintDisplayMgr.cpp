// The print display manager.
#include "cmn/view/PcbPrintDisplayMgr.h"

#include "cmn/shell/IniFile.h"
#include "gen/Assert.h"
#include "platform/system/ProfileFile.h"

namespace {

// Keeps the colours used for printing under settings keys of their own. PrintKeys ties four single
// colours to their keys and defaults, and SetDefaults, Load and Save share that table; layer
// colours go beside it from this key base. Save writes only while modified is set.
constexpr uint32_t kPrintLayerKeyBase = 7729;

}  // namespace

const std::vector<PcbDisplayMgr::SingleKey>& PcbPrintDisplayMgr::PrintKeys() {
    static const std::vector<SingleKey> keys = {
        {7732, Format::Hex, true, 0xFFFFFF, kBackgroundEntry, nullptr, nullptr},
        {7733, Format::Hex, true, 0x000000, kHighlightEntry, nullptr, nullptr},
        {7734, Format::Hex, true, 0x000000, kSpecial3Entry, nullptr, nullptr},
        {7735, Format::Hex, true, 0x000000, kSpecial4Entry, nullptr, nullptr},
    };
    return keys;
}

PcbPrintDisplayMgr::PcbPrintDisplayMgr() {
    // Calls made during base construction cannot reach this class's overrides, so the print
    // defaults are applied here.
    PcbPrintDisplayMgr::SetDefaults();
}

std::array<plat::Colour, PcbDisplayMgr::kStoredKinds> PcbPrintDisplayMgr::DefaultLayerColors(
    int32_t layer) const {
    return {};
}

void PcbPrintDisplayMgr::SetDefaults() {
    PcbDisplayMgr::SetDefaults();
    ApplyDefaults(PrintKeys());
    // None of the values set from here on is in PrintKeys, so ApplyDefaults does not cover them.
    SetColorEntry(kGridEntry, 0);
    SetColorEntry(kCoarseGridEntry, 0);
    SetColorEntry(kSelectionEntry, 0);
    SetColorEntry(kOverrideEntry, 0);
    switchJ = 0;
    specialColor5 = 0;
    specialColor6 = 0;
    specialColor7 = 0;
}

void PcbPrintDisplayMgr::Load() {
    modified = false;
    LoadLayerColors(kPrintLayerKeyBase, true);
    LoadSingleKeys(PrintKeys());
}

void PcbPrintDisplayMgr::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    if (!modified) {
        return;
    }
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        // modified stays set, so a later Save tries again.
        return;
    }
    SaveLayerColors(kPrintLayerKeyBase, true);
    SaveSingleKeys(PrintKeys());
    modified = false;
}
