// The parts list, middle of the design manager's parts page: one row per placed part of the
// sheets chosen in the sheets list, with fixed columns and one per part attribute the user
// shows; master of the component pins list.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVSchList.h"

class Symbol;

class DMVPartsList : public DMVSchList {
public:
    static constexpr uint32_t kContextMenu = 142;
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

    void OnObjectAdded(MorvelObj* object) override;
    void OnObjectDeleted(MorvelObj* object) override;
    void OnObjectSelectionChanged(MorvelObj* object) override;
    void OnWasIs(const AString& was, const AString& is) override;

private:
    bool ShowsPartOf(const Symbol* part) const;
    std::string Cell(const Symbol* part, const std::string& heading);

    std::vector<std::string> filter_;
    bool allSheets_ = false;
    std::set<int32_t> sheetNumbers_;
};

// The key of a part: its name as stored, at most 30 characters; empty without one.
std::string PartKeyOf(const Symbol* part);
