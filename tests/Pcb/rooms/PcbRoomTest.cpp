// Rooms and the room manager: names made valid and free, members, the room record and what a
// damaged one brings.
#include "Pcb/rooms/PcbRoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Names = std::vector<std::string>;

struct Rooms {
    // Rooms on Top Assy, owned here.
    PcbRoom* Make(const std::string& name, Names members = {}) {
        owned.push_back(
            std::make_unique<PcbRoom>(0, 0, 1000, 500, name, 10, Room::kFillClear, Room::kSideTop));
        for (const std::string& m : members) {
            owned.back()->AddComponent(m);
        }
        mgr.AddRoom(owned.back().get());
        return owned.back().get();
    }
    PcbRoomMgr mgr;
    std::vector<std::unique_ptr<PcbRoom>> owned;
};

TEST(RoomMgrTest, NamesAreClassifiedAndMadeFree) {
    Rooms rooms;
    rooms.Make("Room1");
    rooms.Make("Room2");
    rooms.Make("Room3");
    rooms.Make("PowerSupply");
    rooms.Make("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(rooms.mgr.ClassifyName(""), RoomMgr::kNameEmpty);
    EXPECT_EQ(rooms.mgr.ClassifyName("A room of more than 20"), RoomMgr::kNameTooLong);
    EXPECT_EQ(rooms.mgr.ClassifyName("A room"), RoomMgr::kNameHasSpace);
    EXPECT_EQ(rooms.mgr.ClassifyName("ROOM2"), RoomMgr::kNameUsed);
    EXPECT_EQ(rooms.mgr.ClassifyName("Room9"), RoomMgr::kNameFree);
    struct Case {
        std::string used;
        std::string free;
    };
    for (const Case& c : {Case{"Room3", "Room4"}, Case{"PowerSupply", "PowerSupply1"},
                          Case{"ABCDEFGHIJKLMNOPQRST", "Room4"}, Case{"room1", "room4"}}) {
        std::string name = c.used;
        rooms.mgr.MakeFreeName(name);
        EXPECT_EQ(name, c.free) << c.used;
    }
    EXPECT_EQ(rooms.mgr.NewDefaultName(), "Room4");
    PcbRoom twin(0, 0, 10, 10, "room1", 10, Room::kFillClear, Room::kSideTop);
    EXPECT_FALSE(rooms.mgr.AddRoom(&twin));
    std::string base = "ABCDEFGHIJKLMNOPQR";  // 18 characters: 1 to 99 fit, 100 does not
    EXPECT_TRUE(rooms.mgr.MakeUniqueName(base));
    EXPECT_EQ(base, "ABCDEFGHIJKLMNOPQR1");
}

TEST(RoomMgrTest, MembersAcrossRooms) {
    Rooms rooms;
    PcbRoom* a = rooms.Make("A", {"U1", "U2"});
    PcbRoom* b = rooms.Make("B", {"U2", "U3"});
    PcbRoom* c = rooms.Make("C", {"U1", "U3"});
    PcbRoom* d = rooms.Make("D", {"u2"});
    EXPECT_EQ(RoomMgr::CommonComponents({a, b, c}), Names{});
    EXPECT_EQ(RoomMgr::CommonComponents({a, d}), Names{"U2"});
    EXPECT_EQ(RoomMgr::AllComponentsOf({a, b, d}), (Names{"U1", "U2", "U3"}));
    EXPECT_FALSE(a->AddComponent("u1"));
    EXPECT_EQ(rooms.mgr.FindRoomNamesOfComponent("U3"), (Names{"B", "C"}));
    rooms.mgr.RenameComponent("U3", "U30");
    EXPECT_EQ(b->GetComponents(), (Names{"U2", "U30"}));
    EXPECT_TRUE(rooms.mgr.RemoveRoom(d));
    EXPECT_FALSE(rooms.mgr.RemoveRoom(d));
}

TEST(RoomMgrTest, RoomsStayOnNonSignalBoardLayers) {
    boardtest::Board board;
    PcbRoomMgr mgr;
    EXPECT_FALSE(mgr.AcceptsLayer(&board.Layer(board.kPlane)));
    EXPECT_FALSE(mgr.AcceptsLayer(&board.Layer(1)));
    EXPECT_TRUE(mgr.AcceptsLayer(&board.Layer(6)));
    EXPECT_TRUE(mgr.AcceptsLayer(&board.Layer(10)));
}

std::vector<uint8_t> RoomRecordWithCounts(int32_t included, int32_t secondary) {
    test::MemoryRecordStream stream;
    EXPECT_TRUE(stream.OpenWrite());
    stream.BeginRecord(Room::kRecordType);
    stream.PutString("R1");
    stream.PutInt16(1);
    stream.PutInt16(1);
    stream.PutInt32(included);
    stream.PutInt32(secondary);
    stream.PutString("U1");
    stream.EndRecord();
    EXPECT_TRUE(stream.Close());
    return stream.Bytes();
}

TEST(PcbRoomTest, TheRoomRecordReadsBackAndRefusesDamage) {
    boardtest::Board board;
    PcbRoom room(100, 200, 5000, 3000, "Power", 10, Room::kFillHatched, Room::kSideEither);
    room.AddComponent("U1");
    room.AddComponent("C7");
    room.SetSecondaryComponents({"R1"});
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(room);
    PcbRoom read;
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    EXPECT_TRUE(read.IsEqual(&room));
    EXPECT_EQ(read.GetComponents(), (Names{"U1", "C7"}));
    EXPECT_EQ(read.GetSecondaryComponents(), Names{"R1"});
    EXPECT_TRUE(read.IsRectangle());
    std::unique_ptr<DrawObj> copy(room.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(&room));

    for (const auto& [included, secondary] :
         {std::pair{1000000, 0}, {0, -1}, {-5, 0}, {1, 2147483647}}) {
        PcbRoom damaged;
        EXPECT_FALSE(boardtest::ReadBack(RoomRecordWithCounts(included, secondary), damaged));
    }

    // An outline that is no rectangle is no room.
    PcbRoom skew;
    skew.SetRoomName("Skew");
    VPolyObj& base = skew;
    AppPoly triangle;
    triangle.SetPoints({AppPoint(0, 0), AppPoint(100, 0), AppPoint(50, 80)});
    base.VPolyObj::SetPolygon(triangle, false);
    skew.UpdateBounds();
    PcbRoom readSkew;
    EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(skew), readSkew));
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
        auto room = std::make_unique<PcbRoom>();
        room->SetRectangle(AppPoint(0, 0), AppPoint(10, 10));
        room->SetRoomName(c.read);
        EXPECT_TRUE(rooms.mgr.AddReadRoom(room.get())) << c.read;
        EXPECT_EQ(room->GetNameString(), c.kept) << c.read;
        rooms.owned.push_back(std::move(room));
    }
}

}  // namespace
