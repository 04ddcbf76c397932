// The sheets list, top of the design manager's parts page: a first row that stands for all
// sheets, then one row per sheet of the design in display order. The parts list below shows
// the parts of the sheets chosen here.
#pragma once

#include <string>
#include <vector>

#include "Sch/designmgr/DMVSchList.h"
#include "Sch/designmgr/DMVSchStrings.h"

class Sheet;

class DMVSheetsList : public DMVSchList {
public:
    static constexpr uint32_t kContextMenu = dmvstr::kSheetsMenu;
    static constexpr uint32_t kOpenSheetCommand = 33080;

    DMVSheetsList();
    ~DMVSheetsList() override;

    ColumnDefs GetDefaultColumnDefs() const override;
    bool DropsUnknownHeadings() const override { return true; }
    std::vector<std::string> GetAllColumnTitles() override;
    void LoadRows() override;
    void SetCaption() override;
    // Keeps the all-sheets row first in both directions.
    int32_t PinnedRowCount() const override { return 1; }
    void SelectInitialRows() override;
    uint32_t GetContextMenuId() override { return kContextMenu; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    bool RefreshesOnRequest() const override { return true; }

    // The text of the all-sheets row.
    static std::string AllSheetsText();
    DMVRow BuildRow(const std::string& name);
    // Makes the one selected sheet current; the all-sheets row finds none.
    void OpenSelectedSheet();

    void OnSheetAdded(const AString& sheet) override;
    void OnSheetDeleted(const AString& sheet) override;
    void OnSheetNameChanged(const AString& oldName, const AString& newName) override;
    void OnDesignCleared() override { Refresh(); }
    // After work done with notifications off.
    void OnResetObserver() override { Refresh(); }
};
