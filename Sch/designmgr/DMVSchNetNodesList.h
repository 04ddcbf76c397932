// The net nodes list of the schematic's design manager: one row per component pin on the nets
// selected in the nets list, keyed component name, hyphen, pin designator, with its sheet and
// net. Pins of power symbols are not listed. The selected pins are highlighted, centred on,
// and taken out of their nets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVRequestHandler.h"

class Pin;
class SchDesign;
class SchNetMgr;

class DMVSchNetNodesList : public DMVListControl, public DMVRequestHandler {
public:
    static constexpr int32_t kColumnSet = 4;
    static constexpr int32_t kKeyEntry = 5;
    static constexpr int32_t kHeightEntry = 10;
    static constexpr int32_t kIdentifyKind = 5;
    static constexpr uint32_t kMenuId = 146;

    DMVSchNetNodesList();
    ~DMVSchNetNodesList() override;

    static ColumnDefs DefaultColumnDefs();

    // --- the base's operations ---
    void LoadRows() override;
    void SetCaption() override;
    std::vector<std::string> GetAllColumnTitles() override;
    // Headings other than the three are dropped as the set is read.
    ColumnDefs GetColumnDefs() override;
    void SetColumnDefs(const ColumnDefs& defs) override;
    int32_t GetKeyColumn() override;
    void SetKeyColumn(int32_t index) override;
    uint32_t GetContextMenuId() override { return kMenuId; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // The net names selected in the nets list; unchanged names refill only with force.
    void ShowRowsFor(const std::vector<std::string>& netNames, bool force) override;

    // Kind 1 collects the pins of the selected keys, kind 5 names this list.
    void HandleRequest(DMVRequest& request) override;

    // Empty for a pin that gives no row (no component, or a power symbol's).
    DMVRow BuildRow(Pin* pin);
    // The pin of a key "component-designator": each hyphen is tried in turn until a part of
    // that component carries that pin, as component names may hold hyphens; null when none.
    Pin* FindPinOfKey(const std::string& key);
    std::vector<Pin*> GetSelectedPins();
    // Command 33076: the selected pins leave their nets; nets left empty are deleted.
    void RemoveSelectedPinsFromNets();
    // Command 33075: the view centred on the one selected pin.
    void CenterOnSelectedPin();

    // --- design events ---
    void OnNetRename(const AString& oldName, const AString& newName) override;
    void OnNetNodeAdd(const AString& net, const AString& component, const AString& pin) override;
    void OnNetNodeDelete(const AString& net, const AString& component, const AString& pin) override;

private:
    SchDesign* GetSchDesign() const;
    SchNetMgr* GetNetMgr() const;
    bool IsInFilter(const std::string& net) const;

    std::vector<std::string> netFilter_;
};
