// The board's engineering-change manager: the board forms of the apply operations (the
// schematic-only ones are refused), the library load flag, and the row placement of added
// components, kept per board.
#pragma once

#include <cstdint>

#include "Pcb/eco/EcoPlacement.h"
#include "cmn/database/EcoMgr.h"

class PcbNetMgr;
class Pattern;

class PcbEcoMgr : public EcoMgr {
public:
    static constexpr size_t kMaxValueLength = 80;
    static constexpr uint32_t kPatternKind = 19;

    explicit PcbEcoMgr(Design* design = nullptr) : EcoMgr(design) {}

    bool IsBoardManager() const override { return true; }
    bool GetLibraryLoadFlag() const override { return libraryLoadFlag_ != 0; }
    void SetLibraryLoadFlag(bool flag) override { libraryLoadFlag_ = flag ? 1 : 0; }

    bool ApplyWasIs(const char* oldRefDes, const char* newRefDes) override;
    bool ApplyGateSwap() override { return false; }
    bool ApplyPinSwap() override { return false; }
    bool ApplyPartAttrDelete() override { return false; }
    bool ApplyPartAttrAdd() override { return false; }
    bool ApplyPartAttrModify() override { return false; }
    bool ApplyNetRename(const char* oldName, const char* newName) override;
    bool ApplyCompAdd(const char* libraryName, const char* refDes, const char* value) override;
    bool ApplyNetAdd(const char* net) override;
    bool ApplyNetDelete(const char* net) override;

    // Moves a new component to its place in the rows; false when it fits nowhere.
    bool PlaceNewComponent(Pattern& pattern);
    EcoPlacement& GetPlacement() { return placement_; }

private:
    PcbNetMgr* NetManager() const;

    uint8_t libraryLoadFlag_ = 0;
    EcoPlacement placement_;
};
