// The room manager: names classified, made valid and free, the members of rooms, and the rooms
// read with names that must be replaced.
#include "cmn/rooms/RoomMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/rooms/Room.h"

namespace {

using Names = std::vector<std::string>;

// The shared room as a design's own room class would make it.
class TestRoom : public Room {
public:
    // No test here calls this, so null is enough. Code that copies a room would need a real
    // implementation.
    DrawObj* Clone() const override { return nullptr; }
};

struct Rooms {
    // Rooms owned here, in the manager.
    Room* Make(const std::string& name, Names members = {}) {
        // The manager is given a plain pointer, while ownership stays in this list.
        owned.push_back(std::make_unique<TestRoom>());
        Room* room = owned.back().get();
        room->SetRoomName(name);
        room->SetRectangle(AppPoint(0, 0), AppPoint(1000, 500));
        for (const std::string& m : members) {
            room->AddComponent(m);
        }
        // The name must be set before this call, because the manager refuses one already in use.
        // The result is not looked at, so a test that passes a used name gets a room the manager
        // does not hold.
        mgr.AddRoom(room);
        return room;
    }
    RoomMgr mgr;
    std::vector<std::unique_ptr<TestRoom>> owned;
};

TEST(RoomMgrTest, NamesAreClassifiedAndMadeFree) {
    Rooms rooms;
    rooms.Make("Room1");
    rooms.Make("Room2");
    rooms.Make("Room3");
    rooms.Make("PowerSupply");
    // Exactly 20 characters, the longest name allowed.
    rooms.Make("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(rooms.mgr.ClassifyName(""), RoomMgr::kNameEmpty);
    // The text has 22 characters and also contains spaces, so the length is judged first.
    EXPECT_EQ(rooms.mgr.ClassifyName("A room of more than 20"), RoomMgr::kNameTooLong);
    EXPECT_EQ(rooms.mgr.ClassifyName("A room"), RoomMgr::kNameHasSpace);
    EXPECT_EQ(rooms.mgr.ClassifyName("ROOM2"), RoomMgr::kNameUsed);
    EXPECT_EQ(rooms.mgr.ClassifyName("Room9"), RoomMgr::kNameFree);
    struct Case {
        std::string used;
        std::string free;
    };
    // A trailing number is counted up and a name without one gets 1. The 20-character name has no
    // room for a digit and falls back to the default name. For "room1" the numbers 2 and 3 are
    // taken in any case, so it becomes "room4" and keeps its small letter.
    for (const Case& c : {Case{"Room3", "Room4"}, Case{"PowerSupply", "PowerSupply1"},
                          Case{"ABCDEFGHIJKLMNOPQRST", "Room4"}, Case{"room1", "room4"}}) {
        std::string name = c.used;
        rooms.mgr.MakeFreeName(name);
        EXPECT_EQ(name, c.free) << c.used;
    }
    EXPECT_EQ(rooms.mgr.NewDefaultName(), "Room4");
    TestRoom twin;
    twin.SetRoomName("room1");
    EXPECT_FALSE(rooms.mgr.AddRoom(&twin));
    std::string base = "ABCDEFGHIJKLMNOPQR";  // 18 characters: 1 to 99 fit, 100 does not
    // The number is added even though no room has the plain name.
    EXPECT_TRUE(rooms.mgr.MakeUniqueName(base));
    EXPECT_EQ(base, "ABCDEFGHIJKLMNOPQR1");
}

TEST(RoomMgrTest, MembersAcrossRooms) {
    Rooms rooms;
    Room* a = rooms.Make("A", {"U1", "U2"});
    Room* b = rooms.Make("B", {"U2", "U3"});
    Room* c = rooms.Make("C", {"U1", "U3"});
    Room* d = rooms.Make("D", {"u2"});
    // Each component is in only two of the three rooms, so none is common to all.
    EXPECT_EQ(RoomMgr::CommonComponents({a, b, c}), Names{});
    // "U2" and "u2" count as the same component, and the spelling of the first room is returned.
    EXPECT_EQ(RoomMgr::CommonComponents({a, d}), Names{"U2"});
    EXPECT_EQ(RoomMgr::AllComponentsOf({a, b, d}), (Names{"U1", "U2", "U3"}));
    EXPECT_FALSE(a->AddComponent("u1"));
    EXPECT_EQ(rooms.mgr.FindRoomNamesOfComponent("U3"), (Names{"B", "C"}));
    rooms.mgr.RenameComponent("U3", "U30");
    EXPECT_EQ(b->GetComponents(), (Names{"U2", "U30"}));
    EXPECT_TRUE(rooms.mgr.RemoveRoom(d));
    // The room is already gone, so a second removal reports false.
    EXPECT_FALSE(rooms.mgr.RemoveRoom(d));
}

TEST(RoomMgrTest, RoomsReadWithBadNamesGetFreeOnes) {
    Rooms rooms;
    rooms.Make("Power");
    struct Case {
        std::string read;
        std::string kept;
    };
    for (const Case& c :
         {Case{"", "Room1"}, Case{"power", "power1"}, Case{"NameOfMoreThanTwentyChars", "Room2"},
          Case{"Two words", "Room3"}, Case{"Fine", "Fine"}}) {
        auto room = std::make_unique<TestRoom>();
        room->SetRectangle(AppPoint(0, 0), AppPoint(10, 10));
        room->SetRoomName(c.read);
        EXPECT_TRUE(rooms.mgr.AddReadRoom(room.get())) << c.read;
        EXPECT_EQ(room->GetNameString(), c.kept) << c.read;
        // Moving the pointer leaves the room at its address, so the one the manager was given
        // stays valid for the following cases.
        rooms.owned.push_back(std::move(room));
    }
}

}  // namespace
