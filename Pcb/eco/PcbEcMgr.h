// The board's engineering-change manager: the board forms of the apply operations (the
// schematic-only ones are refused), the library load flag, and the row placement of added
// components, kept per board.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Pcb/eco/EcoPlacement.h"
#include "cmn/database/EcoMgr.h"

class Net;
class PcbNetMgr;
class Pattern;

class PcbEcoMgr : public EcoMgr {
public:
    static constexpr size_t kMaxValueLength = 80;
    static constexpr uint32_t kPatternKind = 19;
    // Warning: a loaded pattern uses layers the board lacks.
    static constexpr uint32_t kLayersMissing = 5560;

    explicit PcbEcoMgr(Design* design = nullptr) : EcoMgr(design) {}

    bool IsBoardManager() const override { return true; }
    bool GetLibraryLoadFlag() const override { return libraryLoadFlag_ != 0; }
    void SetLibraryLoadFlag(bool flag) override { libraryLoadFlag_ = flag ? 1 : 0; }

    bool ApplyWasIs(const char* oldRefDes, const char* newRefDes) override;
    bool ApplyGateSwap(const char*, const char*) override { return false; }
    bool ApplyPinSwap(const char*, const char*, const char*, const char*) override {
        return false;
    }
    bool ApplyPartAttrDelete(const char*, const char*) override { return false; }
    bool ApplyPartAttrAdd(const char*, const char*, const char*) override { return false; }
    bool ApplyPartAttrModify(const char*, const char*, const char*) override { return false; }
    bool ApplyNetRename(const char* oldName, const char* newName) override;
    bool ApplyCompAdd(const char* libraryName, const char* refDes, const char* value) override;
    bool ApplyCompDelete(const char* refDes) override;
    // The placed component takes the new library component's pattern in its place, keeping
    // its designator, placement, fixed state and connections; one undo step.
    bool ApplyCompReplace(const char* refDes, const char* oldName, const char* newName) override;
    bool ApplyCompAttrAdd(const char* refDes, const char* attrName, const char* value,
                          const char* extra1, const char* units, const char* extra2) override;
    bool ApplyCompAttrModify(const char* refDes, const char* attrName, const char* value,
                             const char* extra1, const char* units, const char* extra2) override;
    bool ApplyCompAttrDelete(const char* refDes, const char* attrName) override;
    bool ApplyNetAdd(const char* net) override;
    bool ApplyNetDelete(const char* net) override;
    bool ApplyNetNodeAdd(const char* net, const char* refDes, const char* pin) override;
    bool ApplyNetNodeDelete(const char* net, const char* refDes, const char* pin) override;
    bool ApplyNetMerge(const char* goes, const char* stays) override;
    bool ApplyNetSplit(const char* net, const char* newName,
                       const std::vector<std::string>& nodes) override;
    bool ApplyNetAttrAdd(const char* net, const char* attrName, const char* value,
                         const char* extra1, const char* units, const char* extra2) override;
    bool ApplyNetAttrModify(const char* net, const char* attrName, const char* value,
                            const char* extra1, const char* units, const char* extra2) override;
    bool ApplyNetAttrDelete(const char* net, const char* attrName) override;

    // Moves a new component to its place in the rows; false when it fits nowhere.
    bool PlaceNewComponent(Pattern& pattern);
    EcoPlacement& GetPlacement() { return placement_; }

private:
    // False, with an assertion, when any of the texts is missing.
    static bool Given(std::initializer_list<const char*> texts);
    PcbNetMgr* NetManager() const;
    // The placed component with the reference designator; null when there is none.
    static Pattern* FindPattern(PcbNetMgr& nets, const char* refDes);
    // After a change of its attributes the component leaves the board and enters it again.
    static bool Reenter(PcbNetMgr& nets, Pattern& pattern);
    int32_t CurrentTextStyle() const;
    // The library component's new pattern; null, after the loader's error box, when it cannot
    // be loaded.
    Pattern* LoadPattern(const char* libraryName) const;
    // A loaded pattern made fit for the board: warning 5560 and its items on layers the board
    // lacks removed, the type attribute set to the library component's name.
    static void PrepareLoadedPattern(Pattern& pattern, const char* libraryName);
    // A new net of the first free index; null when naming or adding it fails.
    static Net* AddNamedNet(PcbNetMgr& nets, const char* name);

    uint8_t libraryLoadFlag_ = 0;
    EcoPlacement placement_;
};
