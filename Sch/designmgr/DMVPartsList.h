// The parts list, middle of the design manager's parts page: one row per placed part of the
// sheets chosen in the sheets list, with fixed columns and one per part attribute the user
// shows; master of the component pins list.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVSchList.h"
#include "Sch/designmgr/DMVSchStrings.h"

class CmpInst;
class Symbol;

class DMVPartsList : public DMVSchList {
public:
    static constexpr uint32_t kContextMenu = dmvstr::kPartsMenu;
    static constexpr uint32_t kProperties = 33045;
    static constexpr uint32_t kSelect = 33046;
    static constexpr uint32_t kDeselect = 33047;
    static constexpr uint32_t kHighlight = 33048;
    static constexpr uint32_t kUnhighlight = 33049;
    static constexpr uint32_t kHighlightNets = 33050;
    static constexpr uint32_t kUnhighlightNets = 33051;
    static constexpr uint32_t kCenter = 33052;

    DMVPartsList();
    ~DMVPartsList() override;

    ColumnDefs GetDefaultColumnDefs() const override;
    std::vector<std::string> GetAllColumnTitles() override;
    void LoadRows() override;
    void SetCaption() override;
    uint32_t GetContextMenuId() override { return kContextMenu; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    // The sheet names chosen in the sheets list; the all-sheets text lists every part.
    void ShowRowsFor(const std::vector<std::string>& sheetNames, bool force) override;
    // Kinds 0 and 1 collect the selected parts.
    void HandleRequest(DMVRequest& request) override;

    DMVRow BuildRow(Symbol* part);
    // The parts of the selected rows; keys that name no part are skipped.
    std::vector<Symbol*> GetSelectedParts();
    const std::vector<std::string>& GetFilter() const { return filter_; }
    // Every placed part of the design, in the net manager's order.
    std::vector<Symbol*> AllParts() const;
    Symbol* FindPart(const std::string& name) const;

    void OnObjectAdded(MorvelObj* object) override;
    void OnObjectDeleted(MorvelObj* object) override;
    void OnObjectSelectionChanged(MorvelObj* object) override;
    void OnAllObjectSelectionChanged(bool flag) override;
    void OnWasIs(const AString& was, const AString& is) override;

private:
    static constexpr size_t kMaxPatternName = 32;
    // The indexes of the texts the list loads.
    enum TextIndex : size_t {
        kYes, kNo, kName, kType, kValue, kSelected, kFlipped, kRotation, kPinCount, kPattern,
        kSheet, kTextCount
    };
    // The headings shown when the settings hold none.
    static constexpr size_t kDefaultHeadings[] = {kName, kType, kValue, kSelected, kSheet};
    // Every fixed heading, in the order the customize dialog offers them.
    static constexpr size_t kFixedHeadings[] = {kName,    kType,     kValue,    kSelected, kSheet,
                                                kFlipped, kRotation, kPinCount, kPattern};

    bool ShowsPartOf(const Symbol* part) const;
    // The part's 14462 cell (at the column) made to say whether it is selected.
    void UpdateSelectedCell(Symbol* part, int32_t column);
    // The placed parts of the component.
    static std::vector<Symbol*> PartsOf(SchNetMgr& nets, CmpInst& component);
    // What each column shows: the index of its fixed heading, -1 for an attribute's value.
    std::vector<int32_t> ColumnFields(const ColumnDefs& defs) const;
    std::string Cell(const Symbol* part, int32_t field, const std::string& heading);
    DMVRow BuildRow(Symbol* part, const ColumnDefs& defs, const std::vector<int32_t>& fields);
    std::vector<DrawObj*> SelectedObjects();
    void HighlightNetsOfParts(bool on);

    // The yes and no texts and the fixed headings.
    std::vector<std::string> texts_;
    std::vector<std::string> filter_;
    bool allSheets_ = false;
    std::set<int32_t> sheetNumbers_;
};

// The key of a part: its name as stored, at most 30 characters; empty without one.
std::string PartKeyOf(const Symbol* part);
// The part of the design with that name; null when none has it.
Symbol* FindPartByName(SchNetMgr* nets, const std::string& name);
