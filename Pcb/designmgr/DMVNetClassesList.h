// The net classes list of the design manager: the all-nets row on top (it never moves in a
// sort), then the board's net classes with class attribute columns; master of the nets list.
#pragma once

#include <string>
#include <vector>

#include "Pcb/designmgr/DMVBoardList.h"

class NetClass;

class DMVNetClassesList : public DMVBoardList {
public:
    DMVNetClassesList();
    ~DMVNetClassesList() override;

    static ColumnDefs DefaultColumnDefs();
    ColumnDefs GetDefaultColumnDefs() const override { return DefaultColumnDefs(); }

    void LoadRows() override;
    void SetCaption() override;
    // The all-nets row.
    int32_t PinnedRowCount() const override { return 1; }
    void SelectInitialRows() override;
    std::vector<std::string> GetAllColumnTitles() override;
    uint32_t GetContextMenuId() override { return 144; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;

    DMVRow BuildRow(NetClass* netClass);
    bool IsAllNetsSelected();
    std::vector<std::string> GetSelectedNetNames();
    std::vector<DrawObj*> GetSelectedNetObjects();
    std::vector<DrawObj*> GetSelectedMembers();
    void UpdateRow(const std::string& name);
    // The end of an in-place rename (command 34072): a typed name goes to RenameRow.
    void OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) override;
    // The rename: upper-cased; an invalid or taken name shows 5530.
    bool RenameRow(int32_t row, const std::string& typed);

    void OnDesignCleared() override { Refresh(); }
    void OnNetClassAdd(const AString& name) override;
    void OnNetClassDelete(const AString& name) override;
    void OnNetClassRename(const AString& oldName, const AString& newName) override;
    void OnNetClassAttrAdd(const AString& name, const Attr*) override { UpdateRow(name); }
    void OnNetClassAttrModify(const AString& name, const Attr*) override { UpdateRow(name); }
    void OnNetClassAttrDelete(const AString& name, const AString&) override { UpdateRow(name); }
};
