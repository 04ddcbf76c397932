// The net nodes list, bottom of the design manager's nets page: one row per component pin on
// the nets chosen in the nets list, keyed "component-designator", with its sheet and net. Pins
// of power symbols and sheet connectors are not listed. The selected pins are highlighted,
// centred on, and taken out of their nets.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Sch/designmgr/DMVSchList.h"

class Pin;

class DMVSchNetNodesList : public DMVSchList {
public:
    static constexpr uint32_t kContextMenu = 146;
    static constexpr uint32_t kModifyPins = 33070;
    static constexpr uint32_t kHighlight = 33073;
    static constexpr uint32_t kUnhighlight = 33074;
    static constexpr uint32_t kCenter = 33075;
    static constexpr uint32_t kRemoveFromNets = 33076;

    DMVSchNetNodesList();
    ~DMVSchNetNodesList() override;

    ColumnDefs GetDefaultColumnDefs() const override;
    bool DropsUnknownHeadings() const override { return true; }
    std::vector<std::string> GetAllColumnTitles() override;
    void LoadRows() override;
    void SetCaption() override;
    uint32_t GetContextMenuId() override { return kContextMenu; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // The net names chosen in the nets list; the same names again refill only when forced.
    void ShowRowsFor(const std::vector<std::string>& netNames, bool force) override;
    // Kind 1 collects the selected pins.
    void HandleRequest(DMVRequest& request) override;

    // Empty for a pin that gives no row (no known component, or a power symbol's).
    DMVRow BuildRow(Pin* pin);
    // The pins of the selected rows; keys that find no pin are skipped.
    std::vector<Pin*> GetSelectedPins();
    const std::vector<std::string>& GetFilter() const { return filter_; }
    // Command 33076: the selected pins leave their nets; nets left empty are deleted.
    void RemoveSelectedPinsFromNets();
    // Command 33075: the view centred on the one selected pin.
    void CenterOnSelectedPin();

    void OnNetRename(const AString& oldName, const AString& newName) override;
    void OnNetNodeAdd(const AString& net, const AString& component, const AString& pin) override;
    void OnNetNodeDelete(const AString& net, const AString& component, const AString& pin) override;

private:
    bool IsInFilter(const std::string& net) const;
    void SetFilter(std::vector<std::string> netNames);
    // A name as the filter's look-up holds it: folded to upper case unless names compare with
    // their case.
    static std::string FilterKey(const std::string& net);

    std::vector<std::string> filter_;
    // The filter's names for look-ups: a node event asks once per pin, and the filter may hold
    // every net of the design.
    std::unordered_set<std::string> filterKeys_;
};
