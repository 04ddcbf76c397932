// The schematic's engineering-change manager: carries change orders out on the open schematic
// (components, gate and pin swaps, nets and their nodes, attributes), records only changes of
// normal components, and places the symbols it creates on the "ECO" sheet, row by row.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cmn/database/EcoMgr.h"

class Attr;
class CmpInst;
class CmpPin;
class DrawObj;
class Pin;
class SchNet;
class SchNetMgr;
class SheetMgr;
class Symbol;

// Where new symbols go, shared by every schematic of the program (design units). The origin is
// computed from the "ECO" sheet the first time a symbol is placed, and again after a reset.
struct SchEcoPlacementState {
    int32_t nextX = 0;
    int32_t nextY = 0;
    int32_t rowTopX = 0;
    int32_t rowTopY = 0;
    int32_t rowStartX = 0;
    int32_t wrapLimitX = 0;
    bool originDue = true;
};
SchEcoPlacementState& SchEcoPlacement();
// Back to the start (tests).
void ResetSchEcoPlacement();

class SchEcMgr : public EcoMgr {
public:
    static constexpr const char* kEcoSheetName = "ECO";
    static constexpr int32_t kMaxSheetNumber = 999;
    static constexpr size_t kMaxValueLength = 80;
    // No sheet number is left for the "ECO" sheet.
    static constexpr uint32_t kNoSheetNumber = 5508;
    // The component value attribute.
    static constexpr uint32_t kValueAttr = 14528;
    // The attribute whose value two swapped gates must share.
    static constexpr uint32_t kSwapAttr = 14531;

    explicit SchEcMgr(Design* design = nullptr) : EcoMgr(design) {}

    // --- record operations: only normal components are recorded ---
    bool RecordWasIs(const char* oldRefDes, const char* newRefDes, bool undo) override;
    bool RecordNetNodeAdd(const char* net, const char* refDes, const char* pin,
                          bool undo) override;
    bool RecordNetNodeDelete(const char* net, const char* refDes, const char* pin,
                             bool undo) override;
    bool RecordCompAttrAdd(const char* refDes, const Attr* attr, bool undo) override;
    bool RecordCompAttrModify(const char* refDes, const Attr* attr, bool undo) override;
    bool RecordCompAttrDelete(const char* refDes, const char* attrName, bool undo) override;

    // --- components ---
    bool ApplyWasIs(const char* oldRefDes, const char* newRefDes) override;
    bool ApplyGateSwap(const char* partA, const char* partB) override;
    bool ApplyPinSwap(const char* refDesA, const char* pinA, const char* refDesB,
                      const char* pinB) override;
    bool ApplyCompAdd(const char* libraryName, const char* refDes, const char* value) override;
    bool ApplyCompDelete(const char* refDes) override;
    bool ApplyCompReplace(const char* refDes, const char* oldName, const char* newName) override;

    // --- attributes ---
    bool ApplyCompAttrAdd(const char* refDes, const char* attrName, const char* value,
                          const char* extra1, const char* units, const char* extra2) override;
    bool ApplyCompAttrModify(const char* refDes, const char* attrName, const char* value,
                             const char* extra1, const char* units, const char* extra2) override;
    bool ApplyCompAttrDelete(const char* refDes, const char* attrName) override;
    bool ApplyPartAttrAdd(const char* part, const char* attrName, const char* value) override;
    bool ApplyPartAttrModify(const char* part, const char* attrName, const char* value) override;
    bool ApplyPartAttrDelete(const char* part, const char* attrName) override;
    bool ApplyNetAttrAdd(const char* net, const char* attrName, const char* value,
                         const char* extra1, const char* units, const char* extra2) override;
    bool ApplyNetAttrModify(const char* net, const char* attrName, const char* value,
                            const char* extra1, const char* units, const char* extra2) override;
    bool ApplyNetAttrDelete(const char* net, const char* attrName) override;

    // --- nets ---
    bool ApplyNetRename(const char* oldName, const char* newName) override;
    bool ApplyNetAdd(const char* net) override;
    bool ApplyNetDelete(const char* net) override;
    bool ApplyNetNodeAdd(const char* net, const char* refDes, const char* pin) override;
    bool ApplyNetNodeDelete(const char* net, const char* refDes, const char* pin) override;
    bool ApplyNetMerge(const char* goes, const char* stays) override;
    bool ApplyNetSplit(const char* net, const char* newName,
                       const std::vector<std::string>& nodes) override;

    // --- helpers ---
    // The component exists and is of type Normal (a missing one is an internal failure).
    bool IsNormalComponent(const char* refDes) const;
    // The "ECO" sheet made current, created one above the last sheet when missing.
    bool SelectEcoSheet();
    // Moves the symbol to the next free place on the current sheet; false, the placement
    // state unchanged, when it would not lie inside the sheets' extents.
    bool PlaceNewSymbol(Symbol& symbol);
    // A new symbol of the component's part loaded from the library, placed on the "ECO" sheet
    // and filed; null when any step fails.
    Symbol* AddPartSymbol(int32_t part, const char* libraryPath, const char* refDes,
                          const char* value, CmpInst& component);

private:
    // False, with an assertion, when any of the texts is missing.
    static bool Given(std::initializer_list<const char*> texts);
    SchNetMgr* NetManager() const;
    SheetMgr* SheetManager() const;
    SchNet* FindNet(const char* name) const;
    CmpInst* FindComponent(const char* refDes) const;
    // The net, component and library pin that a net-node change names; false when one of them
    // does not exist.
    struct NetNode {
        SchNetMgr* nets = nullptr;
        SchNet* net = nullptr;
        CmpInst* component = nullptr;
        CmpPin* libraryPin = nullptr;
    };
    bool FindNetNode(const char* netName, const char* refDes, const char* pinName,
                     NetNode& node) const;
    // The placed symbol showing the pin of the component; null when none does.
    Symbol* FindSymbolShowing(CmpInst& component, const char* pin, Pin** shown) const;
    // The first open library holding the library component; empty when none does.
    static std::string LibraryHolding(const char* libraryName);
    // Whether the logging-off rule applies: the observers hear of it, the list does not.
    bool NotifyOnly(DesignChangeEvent* event);
    bool AttachPinToNet(SchNet& net, Pin& pin);
    bool DetachPinFromNet(SchNet& net, Pin& pin);
    bool RebuildNet(SchNet& net);
    bool RefreshNodeMarks(SchNet& net);
    // Takes an object out of the design and deletes it.
    bool DeleteObject(DrawObj* obj);
};
