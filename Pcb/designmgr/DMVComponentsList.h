// The components list of the design manager: the board's components of the rooms chosen in
// the rooms list (every component under the all-rooms key), with fixed columns and one per
// component attribute the user shows; master of the component pads list, and the source of
// component drags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/designmgr/DMVBoardList.h"
#include "Pcb/designmgr/DMVComponentDrag.h"

class Pattern;

class DMVComponentsList : public DMVBoardList {
public:
    DMVComponentsList();
    ~DMVComponentsList() override;

    static ColumnDefs DefaultColumnDefs();
    ColumnDefs GetDefaultColumnDefs() const override { return DefaultColumnDefs(); }

    void LoadRows() override;
    void SetCaption() override;
    void OnItemActivate() override;
    std::vector<std::string> GetAllColumnTitles() override;
    uint32_t GetContextMenuId() override { return 145; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;
    void ShowRowsFor(const std::vector<std::string>& keys, bool force) override;

    DMVRow BuildRow(Pattern* component);
    std::vector<Pattern*> GetSelectedComponents();
    void UpdateRow(const std::string& refDes);
    void ResetBoardOverlapColumn();
    // Drags the selected rows' keys (nothing without a selection) until the drag ends.
    void OnBeginDrag() override;
    DMVOleDropSource* GetDropSource() { return &dropSource; }
    const std::vector<std::string>& GetMasterKeys() const { return masterKeys; }
    bool IsSortedBySelectedColumn();

    void OnCompMove(const AString& refDes) override;
    void OnCompAdd(const AString& type, const AString& refDes, const AString& value) override;
    void OnCompDelete(const AString& refDes) override;
    void OnWasIs(const AString& was, const AString& is) override;
    void OnCompAttrAdd(const AString& component, const Attr* attr) override;
    void OnCompAttrModify(const AString& component, const Attr* attr) override;
    void OnCompAttrDelete(const AString& component, const AString& attrName) override;
    void OnRoomRename(const AString& oldName, const AString& newName) override;
    void OnRoomComponentAdd(const AString& room, const AString& component) override;
    void OnRoomComponentDelete(const AString& room, const AString& component) override;
    void OnObjectSelectionChanged(MorvelObj* object) override;
    void OnObjectRotated(MorvelObj* object) override { OnObjectSelectionChanged(object); }
    void OnObjectFlipped(MorvelObj* object) override { OnObjectSelectionChanged(object); }
    void OnObjectFixed(MorvelObj* object) override { OnObjectSelectionChanged(object); }
    void OnAllObjectSelectionChanged(bool flag) override;

private:
    bool HasAllRoomsKey() const;
    void SelectChosen();
    void DeselectChosen();
    void RebuildSelectedRows();

    std::vector<std::string> masterKeys;
    DMVOleDropSource dropSource;
};

// The rotation cell: tenths of a degree as "%.1f" degrees.
std::string FormatRotation(int16_t tenths);
