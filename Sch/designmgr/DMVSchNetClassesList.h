// The net classes list, top of the design manager's nets page: the all-nets row first (it keeps
// its place in every sort), then the design's net classes with a column per class attribute
// the user shows. It is the master of the nets list: the classes selected here choose the nets
// shown there. Classes are renamed in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVSchList.h"

class NetClass;
class NetClassMgr;

class DMVSchNetClassesList : public DMVSchList {
public:
    static constexpr uint32_t kContextMenu = 145;
    static constexpr uint32_t kSelect = 33059;
    static constexpr uint32_t kDeselect = 33060;
    static constexpr uint32_t kHighlight = 33061;
    static constexpr uint32_t kUnhighlight = 33062;
    static constexpr uint32_t kRename = 33063;
    static constexpr uint32_t kClassDialog = 33064;

    DMVSchNetClassesList();
    // Keeps the column widths.
    ~DMVSchNetClassesList() override;

    ColumnDefs GetDefaultColumnDefs() const override;
    std::vector<std::string> GetAllColumnTitles() override;
    void LoadRows() override;
    void SetCaption() override;
    int32_t PinnedRowCount() const override { return 1; }
    // Selects and focuses the all-nets row.
    void SelectInitialRows() override;
    uint32_t GetContextMenuId() override { return kContextMenu; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    void OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) override;
    bool RefreshesOnRequest() const override { return true; }
    // Kind 0 collects the objects of the selection's nets, kind 1 all their members.
    void HandleRequest(DMVRequest& request) override;

    // The row of a class; null gives the all-nets row.
    DMVRow BuildRow(NetClass* netClass);
    bool IsAllNetsSelected();
    // The nets of the selection by name: every net under the all-nets row, else the selected
    // classes' nets class by class; a selected name without a class is skipped.
    std::vector<std::string> GetSelectedNetNames();
    // The rename of the class of the row: an invalid name, or one another class has, shows
    // message 5535 and keeps the old one; false then.
    bool RenameRow(int32_t row, const std::string& typed);

    void OnNetClassAdd(const AString& name) override { SyncRow(name, name); }
    void OnNetClassDelete(const AString& name) override { SyncRow(name, name); }
    void OnNetClassRename(const AString& oldName, const AString& newName) override {
        SyncRow(oldName, newName);
    }
    void OnNetClassAttrAdd(const AString& name, const Attr*) override { SyncRow(name, name); }
    void OnNetClassAttrModify(const AString& name, const Attr*) override { SyncRow(name, name); }
    void OnNetClassAttrDelete(const AString& name, const AString&) override { SyncRow(name, name); }
    void OnDesignCleared() override { Refresh(); }
    // After work done with notifications off.
    void OnResetObserver() override { Refresh(); }

private:
    NetClassMgr* GetClassMgr() const;
    // The row of the name follows the class of the other: added, replaced or removed.
    void SyncRow(const std::string& rowName, const std::string& className);
};
