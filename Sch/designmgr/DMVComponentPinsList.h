// The component pins list, bottom of the design manager's parts page: one row per pin of each
// part chosen in the parts list, keyed "component-designator", with its sheet and net.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVSchList.h"
#include "Sch/designmgr/DMVSchStrings.h"

class Pin;

class DMVComponentPinsList : public DMVSchList {
public:
    static constexpr uint32_t kContextMenu = dmvstr::kPinsMenu;
    static constexpr uint32_t kModifyPins = 33053;
    static constexpr uint32_t kHighlight = 33056;
    static constexpr uint32_t kUnhighlight = 33057;
    static constexpr uint32_t kCenter = 33058;

    DMVComponentPinsList();
    // Keeps the column widths.
    ~DMVComponentPinsList() override;

    ColumnDefs GetDefaultColumnDefs() const override;
    bool DropsUnknownHeadings() const override { return true; }
    std::vector<std::string> GetAllColumnTitles() override;
    void LoadRows() override;
    void SetCaption() override;
    uint32_t GetContextMenuId() override { return kContextMenu; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // The part names chosen in the parts list.
    void ShowRowsFor(const std::vector<std::string>& partNames, bool force) override;
    // Kind 1 collects the selected pins.
    void HandleRequest(DMVRequest& request) override;

    DMVRow BuildRow(Pin* pin, const std::string& netName);
    DMVRow BuildRow(Pin* pin);
    // The pins of the selected rows; keys that find no pin are skipped.
    std::vector<Pin*> GetSelectedPins();
    const std::vector<std::string>& GetFilter() const { return filter_; }

    void OnNetNodeAdd(const AString& net, const AString& component, const AString& pin) override;
    void OnNetNodeDelete(const AString& net, const AString& component, const AString& pin) override;

    // The longest component name and designator a key holds.
    static constexpr int32_t kMaxNameLength = 30;

private:
    static constexpr int32_t kMaxNetName = 64;
    enum Column : size_t { kKeyColumn, kSheetColumn, kNetColumn };

    void UpdatePinRow(const std::string& component, const std::string& designator,
                      const std::string& netName);
    // The name of the pin's net; empty on no net.
    std::string NetNameOf(const Pin* pin);
    DMVRow BuildRow(Pin* pin, const std::string& netName, const ColumnDefs& defs);
    std::vector<DrawObj*> SelectedObjects();
    void CenterOnSelectedPin();

    // The headings of the key, sheet and net columns.
    std::array<std::string, 3> headings_;
    std::vector<std::string> filter_;
};

// The key of a pin: component name, '-', designator (each at most 30 characters).
std::string PinKeyOf(const Pin* pin);
// The pin a key names: a component name may itself hold '-' (J-1), so every '-' is tried in
// turn, from the first, until the part of that component carrying that designator is found.
// Null when no split finds one.
Pin* FindPinByKey(SchNetMgr* nets, const std::string& key);
