// The rooms of a design by name: valid and unique names, default and free names, the rooms that
// hold a component, and the room add and delete events. The manager does not own its rooms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Layer;
class Room;

class RoomMgr {
public:
    // ClassifyName results.
    static constexpr int32_t kNameEmpty = 0;
    static constexpr int32_t kNameTooLong = 1;
    static constexpr int32_t kNameHasSpace = 2;
    static constexpr int32_t kNameUsed = 3;
    static constexpr int32_t kNameFree = 4;

    RoomMgr() = default;
    virtual ~RoomMgr() = default;
    RoomMgr(const RoomMgr&) = delete;
    RoomMgr& operator=(const RoomMgr&) = delete;

    // Every layer may carry rooms; the board's manager narrows this.
    virtual bool AcceptsLayer(const Layer* layer) const;

    // False, nothing changed, when a room of that name exists.
    bool AddRoom(Room* room);
    // A room read from a file: an empty, over-long, blank-holding or used name is replaced by
    // a free one first, so the file stays readable.
    bool AddReadRoom(Room* room);
    bool RemoveRoom(Room* room);
    Room* FindByName(const std::string& name) const;
    int32_t ClassifyName(const std::string& name) const;
    // A used name becomes a free one: its part before the first digit numbered up, or the
    // next default name.
    void MakeFreeName(std::string& name) const;
    bool MakeUniqueName(std::string& name) const;
    std::string NewDefaultName() const;

    std::vector<Room*> GetRooms() const { return rooms_; }
    int32_t RoomCount() const { return static_cast<int32_t>(rooms_.size()); }
    std::vector<Room*> GetSelectedRooms() const;
    std::vector<std::string> GetRoomNames() const;
    std::vector<Room*> FindRoomsOfComponent(const std::string& refDes) const;
    std::vector<std::string> FindRoomNamesOfComponent(const std::string& refDes) const;
    static std::vector<std::string> CommonComponents(const std::vector<Room*>& rooms);
    static std::vector<std::string> AllComponentsOf(const std::vector<Room*>& rooms);
    std::vector<std::string> AllRoomComponents() const { return AllComponentsOf(rooms_); }
    // Each room that holds the old designator gets the new one instead.
    void RenameComponent(const std::string& oldRefDes, const std::string& newRefDes);

private:
    void FreeNameOf(std::string& name) const;

    std::vector<Room*> rooms_;
};
