// The rooms list of the design manager: the all-rooms row on top (it never moves in a sort),
// then the board's rooms with their placement side; master of the components list.
#pragma once

#include <string>
#include <vector>

#include "Pcb/designmgr/DMVBoardList.h"

class Pattern;
class Room;

class DMVRoomsList : public DMVBoardList {
public:
    DMVRoomsList();
    ~DMVRoomsList() override;

    static ColumnDefs DefaultColumnDefs();
    ColumnDefs GetDefaultColumnDefs() const override { return DefaultColumnDefs(); }

    void LoadRows() override;
    void SetCaption() override;
    // The all-rooms row.
    int32_t PinnedRowCount() const override { return 1; }
    void OnItemActivate() override;
    void SelectInitialRows() override;
    std::vector<std::string> GetAllColumnTitles() override;
    uint32_t GetContextMenuId() override { return 143; }
    bool IsCommandGreyed(uint32_t command) override;
    bool RunCommand(uint32_t command) override;

    DMVRow BuildRow(Room* room);
    bool IsAllRoomsSelected();
    std::vector<Room*> GetSelectedRooms();
    // Members without a board component (file data) are left out.
    std::vector<Pattern*> GetComponentsOfSelectedRooms();

    void OnDesignCleared() override { Refresh(); }
    void OnRoomAdd(const AString& room) override;
    void OnRoomDelete(const AString& room) override;
    void OnRoomRename(const AString& oldName, const AString& newName) override;
    void OnRoomPlacementSideChange(const AString& room) override;
};
