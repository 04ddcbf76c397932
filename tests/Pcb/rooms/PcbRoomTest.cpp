// The board's rooms: the layers their manager accepts, the room record and what a damaged one
// brings.
#include "Pcb/rooms/PcbRoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using Names = std::vector<std::string>;

// Checks which layers PcbRoomMgr accepts, then sends rooms through their record and back. Good
// records must return an equal room, while records with false counts or a wrong outline must make
// reading fail.
TEST(PcbRoomMgrTest, RoomsStayOnNonSignalBoardLayers) {
    boardtest::Board board;
    PcbRoomMgr mgr;
    EXPECT_FALSE(mgr.AcceptsLayer(&board.Layer(board.kPlane)));
    EXPECT_FALSE(mgr.AcceptsLayer(&board.Layer(1)));
    EXPECT_TRUE(mgr.AcceptsLayer(&board.Layer(6)));
    EXPECT_TRUE(mgr.AcceptsLayer(&board.Layer(10)));
}

// Writes the fields of a room by hand, so that the two counts can disagree with the names that
// follow. There is one name, U1, whatever the counts say.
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

    // Too many names, negative counts, and a pair whose sum, 2147483648, no longer fits in
    // int32_t. In that last pair U1 satisfies the first count, so the second has to be refused by
    // itself.
    for (const auto& [included, secondary] :
         {std::pair{1000000, 0}, {0, -1}, {-5, 0}, {1, 2147483647}}) {
        PcbRoom damaged;
        EXPECT_FALSE(boardtest::ReadBack(RoomRecordWithCounts(included, secondary), damaged));
    }

    // An outline that is no rectangle is no room.
    PcbRoom skew;
    skew.SetRoomName("Skew");
    // The qualified call through the base runs VPolyObj's own SetPolygon and passes by any
    // override, which lets the room take a triangle.
    VPolyObj& base = skew;
    AppPoly triangle;
    triangle.SetPoints({AppPoint(0, 0), AppPoint(100, 0), AppPoint(50, 80)});
    base.VPolyObj::SetPolygon(triangle, false);
    skew.UpdateBounds();
    PcbRoom readSkew;
    // Writing the triangle is not refused; reading it is.
    EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(skew), readSkew));
}

}  // namespace
