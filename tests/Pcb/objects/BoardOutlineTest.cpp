// Board outline and board cutout objects: records 171 and 172 read exactly and dropped by the
// reader, bounds, vertex and edge dragging, transforms, comparison and the text entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/BoardCutoutObj.h"
#include "Pcb/objects/BoardOutlineObj.h"
#include "cmn/database/Design.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;
using Vertices = std::vector<EnhVertex>;

// A record that follows the object's.
constexpr uint8_t kNextRecord = 99;

// A record of the type with the count, the vertices and (when given) the width, then the
// base records of an object whose file serial is 4242.
std::vector<uint8_t> ContourRecord(uint8_t type, int32_t count, const Vertices& vertices,
                                   const int32_t* width) {
    return boardtest::Records([&](FileObj& s) {
        s.BeginRecord(type);
        s.PutInt32(count);
        for (const EnhVertex& v : vertices) {
            s.PutInt32(v.x);
            s.PutInt32(v.y);
            s.PutInt16(v.sweep);
        }
        if (width != nullptr) {
            s.PutInt32(*width);
        }
        s.EndRecord();
        s.BeginRecord(DrawObj::kBaseRecord);
        s.PutInt16(0);
        s.PutByte(0);
        s.PutByte(1);
        s.PutByte(0);
        s.PutInt32(4242);
        s.EndRecord();
        AppRect().Write(&s);
        s.BeginRecord(kNextRecord);
        s.EndRecord();
    });
}

const Vertices kSquare = {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};

class BoardOutlineTest : public boardtest::AreaTest {};

TEST_F(BoardOutlineTest, RecordsReadExactly) {
    const int32_t width = 500;
    const Vertices arcs = {{0, 0, 900}, {1000, 0, 0}, {1000, 1000, -1800}};
    BoardCutoutObj cutout;
    ASSERT_TRUE(
        boardtest::ReadBack(ContourRecord(BoardCutoutObj::kRecordType, 3, arcs, &width), cutout));
    EXPECT_EQ(cutout.GetContour().Vertices(), arcs);
    EXPECT_EQ(cutout.GetWidth(), 500);

    // Without the width: 5 mil. A count of 0 reads an empty contour.
    BoardOutlineObj noWidth;
    ASSERT_TRUE(boardtest::ReadBack(
        ContourRecord(BoardOutlineObj::kRecordType, 4, kSquare, nullptr), noWidth));
    EXPECT_EQ(noWidth.GetWidth(), 12700);
    BoardOutlineObj empty;
    ASSERT_TRUE(
        boardtest::ReadBack(ContourRecord(BoardOutlineObj::kRecordType, 0, {}, &width), empty));
    EXPECT_EQ(empty.GetVertexCount(), 0);

    struct Refused {
        const char* what;
        uint8_t type;
        int32_t count;
    };
    // A huge count is read vertex by vertex and fails at the end of the record.
    for (const Refused& r : {Refused{"the other type", BoardCutoutObj::kRecordType, 4},
                             Refused{"a negative count", BoardOutlineObj::kRecordType, -1},
                             Refused{"more vertices than the record holds",
                                     BoardOutlineObj::kRecordType, 0x7FFFFFFF}}) {
        BoardOutlineObj outline;
        EXPECT_FALSE(boardtest::ReadBack(ContourRecord(r.type, r.count, kSquare, &width), outline))
            << r.what;
    }

    // Nothing is built of coordinates or widths beyond the largest workspace.
    const int32_t wide = 2000000000;
    BoardOutlineObj far;
    EXPECT_FALSE(boardtest::ReadBack(
        ContourRecord(BoardOutlineObj::kRecordType, 2, {{0, 0, 0}, {wide, 0, 0}}, &width), far));
    EXPECT_FALSE(boardtest::ReadBack(
        ContourRecord(BoardOutlineObj::kRecordType, 4, kSquare, &wide), far));

    // Written and read again, the same contour and width.
    BoardCutoutObj again;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(cutout), again));
    EXPECT_EQ(again.GetContour().Vertices(), arcs);
    EXPECT_EQ(again.GetWidth(), 500);
}

TEST_F(BoardOutlineTest, TheReaderDropsThemAndTheirSerialsNameNoObject) {
    ObjectIdMap ids(16);
    board.design.idMap = &ids;
    const int32_t width = 500;
    for (const uint8_t type : {BoardOutlineObj::kRecordType, BoardCutoutObj::kRecordType}) {
        test::MemoryRecordStream stream;
        ASSERT_TRUE(stream.OpenRead(ContourRecord(type, 4, kSquare, &width)));
        ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
        const int32_t before = MorvelObj::GetSerialCounter();
        EXPECT_TRUE(BoardOutlineBaseObj::ReadAndDrop(&stream));
        // One serial spent, as if the object stayed.
        EXPECT_EQ(MorvelObj::GetSerialCounter(), before + 1);
        EXPECT_EQ(ids.Find(4242), nullptr);
        EXPECT_EQ(ids.GetCount(), 0);
        EXPECT_EQ(board.design.idMap, &ids);
        // The stream stands after the object's records.
        ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
        EXPECT_EQ(stream.GetRecordType(), kNextRecord);
    }
    test::MemoryRecordStream other;
    ASSERT_TRUE(other.OpenRead(boardtest::Records([](FileObj& s) {
        s.BeginRecord(12);
        s.EndRecord();
    })));
    ASSERT_TRUE(other.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(BoardOutlineBaseObj::ReadAndDrop(&other));
    board.design.idMap = nullptr;
}

TEST_F(BoardOutlineTest, BoundsTransformsAndComparison) {
    BoardOutlineObj outline;
    for (const EnhVertex& v : {EnhVertex{10, 0, 0}, EnhVertex{20, 0, 0}, EnhVertex{20, 30, 0}}) {
        outline.Contour().Append(v);
    }
    outline.SetWidth(4);
    outline.UpdateBounds();
    EXPECT_EQ(outline.GetBounds(), AppRect(AppRect::kCorners, 8, -2, 22, 32));

    const AppPoint origin(0, 0);
    ASSERT_TRUE(outline.Rotate90(&origin, 0));
    EXPECT_EQ(outline.GetVertex(0).Point(), AppPoint(0, 10));
    outline.Contour().SetVertex(EnhVertex{2, 0, 450}, 0);
    const AppPoint five(5, 0);
    ASSERT_TRUE(outline.Flip(&five, 0));
    EXPECT_EQ(outline.GetVertex(0).x, 8);
    EXPECT_EQ(outline.GetVertex(0).sweep, -450);
    EXPECT_EQ(outline.GetAnchorPoint(), AppPoint());

    // Cutouts compare vertex positions only; outlines do not compare.
    BoardCutoutObj a;
    BoardCutoutObj b;
    for (const EnhVertex& v : kSquare) {
        a.Contour().Append(v);
        b.Contour().Append(EnhVertex{v.x, v.y, 300});
    }
    b.SetWidth(99);
    EXPECT_TRUE(a.IsEqual(&b));
    b.Contour().SetVertex(EnhVertex{1, 0, 0}, 0);
    EXPECT_FALSE(a.IsEqual(&b));
    test::AssertRecorder asserts;
    EXPECT_FALSE(outline.IsEqual(&outline));
    EXPECT_TRUE(asserts.Raised("cmn/DrawObj"));
}

TEST_F(BoardOutlineTest, DraggingAVertexOrAnEdgeKeepsTheContourValid) {
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext on(nullptr, &port, &board.design);
    auto contour = [](const BoardOutlineBaseObj& o) { return o.GetContour().Vertices(); };
    // Grabs the handle of vertex `at`, or the edge near `at`, and drags by the offset.
    auto drag = [&](BoardOutlineBaseObj& o, const AppPoint& at, const AppPoint& by) {
        EXPECT_TRUE(o.CanEditHandles(true));
        EXPECT_TRUE(o.BeginMove(at, {}, nullptr));
        EXPECT_TRUE(o.CanEditHandles(false));
        EXPECT_TRUE(o.EndMove(at, by, nullptr));
    };
    const Vertices big = {{0, 0, 0}, {100000, 0, 0}, {100000, 100000, 0}, {0, 100000, 450}};
    auto fresh = [&] {
        auto o = std::make_unique<BoardCutoutObj>();
        for (const EnhVertex& v : big) {
            o->Contour().Append(v);
        }
        return o;
    };
    // Onto its predecessor: it goes and the predecessor takes its sweep.
    auto onPredecessor = fresh();
    drag(*onPredecessor, {0, 100000}, {100000, 0});
    EXPECT_EQ(contour(*onPredecessor),
              (Vertices{{0, 0, 0}, {100000, 0, 0}, {100000, 100000, 450}}));
    // Onto its successor: it goes, the successor keeps its own sweep.
    auto onSuccessor = fresh();
    drag(*onSuccessor, {100000, 100000}, {-100000, 0});
    EXPECT_EQ(contour(*onSuccessor), (Vertices{{0, 0, 0}, {100000, 0, 0}, {0, 100000, 450}}));
    // A crossing, or fewer than three vertices, leaves it as it was.
    auto crossing = fresh();
    drag(*crossing, {100000, 100000}, {-150000, -50000});
    EXPECT_EQ(contour(*crossing), big);
    auto triangle = std::make_unique<BoardCutoutObj>();
    for (const EnhVertex& v :
         {EnhVertex{0, 0, 0}, EnhVertex{100000, 0, 0}, EnhVertex{0, 100000, 0}}) {
        triangle->Contour().Append(v);
    }
    drag(*triangle, {0, 100000}, {0, -100000});
    EXPECT_EQ(triangle->GetVertexCount(), 3);
    // An edge moves both its ends; nothing grabbed moves everything, unchecked.
    auto edge = fresh();
    drag(*edge, {50000, 0}, {0, -5000});
    EXPECT_EQ(contour(*edge),
              (Vertices{{0, -5000, 0}, {100000, -5000, 0}, {100000, 100000, 0}, {0, 100000, 450}}));
    auto whole = fresh();
    drag(*whole, {50000, 50000}, {7, 8});
    EXPECT_EQ(whole->GetVertex(2).Point(), AppPoint(100007, 100008));
    EXPECT_EQ(whole->GetEditVertex(), -1);
    EXPECT_EQ(whole->GetEditEdge(), -1);

    // A fixed object makes no handles and says yes.
    whole->SetFixed(1);
    EXPECT_TRUE(whole->CanEditHandles(true));
    EXPECT_EQ(board.design.editHandles, nullptr);
}

TEST_F(BoardOutlineTest, TextEntriesOutlinesAndTheClearanceShape) {
    test::ScopedMilConfig mil;
    BoardOutlineObj outline;
    outline.Contour().Append({Mil(1), Mil(2), 0});
    outline.Contour().Append({Mil(3), Mil(4), 900});
    outline.SetWidth(Mil(5));
    const AppPoint origin(Mil(1), 0);
    test::TextCollector out;
    ASSERT_TRUE(outline.WriteAscii(&out, &origin));
    EXPECT_EQ(out.out,
              "(BOARDOUTLINEOBJ \n(ENHANCEDPOLYGON \n(POLYPOINT 0.0mil 2.0mil 0)\n"
              "(POLYPOINT 2.0mil 4.0mil 900)\n)\n(WIDTH 5.0mil) )\n");
    test::TextCollector cut;
    BoardCutoutObj cutout;
    EXPECT_TRUE(cutout.WriteAscii(&cut, nullptr));
    EXPECT_EQ(cut.out.rfind("(BOARDCUTOUTOBJ ", 0), 0u);
    // The reports only set the orientation.
    for (const EnhVertex& v : kSquare) {
        cutout.Contour().Append(v);
    }
    EXPECT_FALSE(cutout.WriteReport(&out, 0, "", false, 0));
    EXPECT_TRUE(cutout.GetContour().IsClockwise());
    EXPECT_FALSE(outline.WriteReport(&out, 0, "", false, 0));

    AppPoly grown;
    ASSERT_TRUE(cutout.GetOutline(grown, 100, 0, 0));
    EXPECT_EQ(grown.GetBounds(), AppRect(AppRect::kCorners, -100, -100, 1100, 1100));
    std::unique_ptr<Shape> shape(cutout.GetClearanceShape(200, 0));
    ASSERT_NE(shape, nullptr);
    const AppRect box = static_cast<AbstractPolygon*>(shape.get())->GetBounds();
    EXPECT_LE(box.left, -200);
    EXPECT_GT(box.left, -220);
    EXPECT_GE(box.top, 1200);
    EXPECT_LT(box.top, 1220);
    EXPECT_TRUE(cutout.GetContour().IsClockwise());
}

}  // namespace
