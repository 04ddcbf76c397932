// The net classes list of the schematic's design manager: the all-nets row on top (it keeps
// its place in every sort), then the design's net classes with class attribute columns. It is
// the master of the nets list: the classes selected here choose the nets shown there. Classes
// are renamed in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVRequestHandler.h"

class NetClass;
class NetClassMgr;
class SchDesign;
class SchNetMgr;

class DMVSchNetClassesList : public DMVListControl, public DMVRequestHandler {
public:
    // Its entries among the schematic display settings and the request that names it.
    static constexpr int32_t kColumnSet = 2;
    static constexpr int32_t kKeyEntry = 3;
    static constexpr int32_t kHeightEntry = 8;
    static constexpr int32_t kIdentifyKind = 7;
    static constexpr uint32_t kMenuId = 145;

    DMVSchNetClassesList();
    ~DMVSchNetClassesList() override;

    static ColumnDefs DefaultColumnDefs();

    // --- the base's operations ---
    void LoadRows() override;
    void SetCaption() override;
    int32_t PinnedRowCount() const override { return 1; }
    // Selects and focuses the all-nets row.
    void SelectInitialRows() override;
    std::vector<std::string> GetAllColumnTitles() override;
    ColumnDefs GetColumnDefs() override;
    void SetColumnDefs(const ColumnDefs& defs) override;
    int32_t GetKeyColumn() override;
    void SetKeyColumn(int32_t index) override;
    uint32_t GetContextMenuId() override { return kMenuId; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    void OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) override;

    // Kinds 0 and 1 collect the objects or the members of the selection's nets, kind 7 names
    // this list, kind 15 refreshes it.
    void HandleRequest(DMVRequest& request) override;

    // The row of a class (the all-nets row for null).
    DMVRow BuildRow(NetClass* netClass);
    bool IsAllNetsRow(int32_t row);
    // The nets of the selection: every net under the all-nets row, else the selected classes'
    // nets class by class; a selected name without a class is skipped.
    std::vector<std::string> GetSelectedNetNames();
    // The rename of the row: an invalid name or one in use shows message 5535 and keeps the
    // old one; false then.
    bool RenameRow(int32_t row, const std::string& typed);

    // --- design events ---
    void OnNetClassAdd(const AString& name) override;
    void OnNetClassDelete(const AString& name) override;
    void OnNetClassRename(const AString& oldName, const AString& newName) override;
    void OnNetClassAttrAdd(const AString& name, const Attr*) override;
    void OnNetClassAttrModify(const AString& name, const Attr*) override;
    void OnNetClassAttrDelete(const AString& name, const AString&) override;
    void OnDesignCleared() override;

private:
    SchDesign* GetSchDesign() const;
    NetClassMgr* GetClassMgr() const;
    // The row of the old name follows the class of the new one: added, replaced or removed.
    void SyncRow(const std::string& rowName, const std::string& className);
};
