// Objects from their records: which class and kind each record type makes, object lists read
// back in order, and the lists that fail or end early.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "Sch/tables/NetIndexTbl.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchObjectRecords.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::NewSchematic;
constexpr int32_t kUnitsPerMil = 2540;

TEST(SchRecordTypes, EveryTypeOfTheTableMakesItsKindAndNothingElseMakesOne) {
    // Pairs each record type with the kind of object it must make. Types 105 to 109 are five
    // tables that share kind 58, so the kind alone cannot tell them apart.
    const struct {
        uint8_t type;
        int32_t kind;
    } table[] = {{8, 5},    {10, 7},   {11, 8},   {14, 13},  {15, 14},  {16, 16},
                 {25, 15},  {28, 35},  {44, 39},  {47, 41},  {60, 40},  {64, 42},
                 {66, 44},  {67, 45},  {69, 47},  {75, 50},  {98, 57},  {100, 59},
                 {105, 58}, {106, 58}, {107, 58}, {108, 58}, {109, 58}};
    NewSchematic s;
    const RecordFactory& factory = SchObjectRecordFactory();
    // One flag for each value a byte can have, set for the listed types, so the loop below can
    // test all the others except 0.
    std::vector<bool> listed(256, false);
    for (const auto& row : table) {
        listed[row.type] = true;
        std::unique_ptr<DrawObj> obj = factory.Make(row.type, true);
        ASSERT_NE(obj, nullptr) << int{row.type};
        EXPECT_EQ(obj->GetKind(), row.kind) << int{row.type};
    }
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
    for (int type = 1; type < 256; ++type) {
        if (!listed[static_cast<size_t>(type)]) {
            EXPECT_FALSE(factory.Knows(static_cast<uint8_t>(type), true)) << type;
        }
    }
}

TEST(SchRecordTypes, TablesDifferByClassAndTheTwoNoteTablesByTheirFlag) {
    NewSchematic s;
    const RecordFactory& factory = SchObjectRecordFactory();
    // These tables share one kind, so the check is on the class. The temporary object lives until
    // the end of the statement, long enough for the cast.
    EXPECT_NE(dynamic_cast<SpareGateTbl*>(factory.Make(105, true).get()), nullptr);
    auto netIndex = factory.Make(106, true);
    auto* index = dynamic_cast<NetIndexTbl*>(netIndex.get());
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->name, "DEFAULT TABLE");
    EXPECT_EQ(index->columnGroups, 1);
    // One sum covers three switches, which are all off in a new table.
    EXPECT_EQ(index->thisSheetOnly + index->groupsVary + index->thisSheetOnlyVaries, 0);
    EXPECT_NE(dynamic_cast<PowerTbl*>(factory.Make(108, true).get()), nullptr);
    auto first = factory.Make(107, true);
    auto second = factory.Make(109, true);
    ASSERT_NE(dynamic_cast<NoteDrawTbl*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<NoteDrawTbl*>(second.get()), nullptr);
    EXPECT_EQ(static_cast<NoteDrawTbl&>(*first).noteKind, 0);
    // Types 107 and 109 make the same class, and noteKind is what tells them apart: 0 for the
    // first and 1 for the second.
    EXPECT_EQ(static_cast<NoteDrawTbl&>(*second).noteKind, 1);
    auto wire = factory.Make(66, true);
    auto bus = factory.Make(67, true);
    const DrawObj& wireObj = *wire;
    const DrawObj& busObj = *bus;
    // On a reference to a class with virtual functions, typeid gives the class of the object
    // itself. A bus is thus exactly a Wire too, and differs from one by its kind, 45 instead of
    // 44.
    EXPECT_EQ(typeid(wireObj), typeid(Wire));
    EXPECT_EQ(typeid(busObj), typeid(Wire));
}

class ObjectListTest : public testing::Test {
protected:
    // Writes the objects one after another, then what `tail` adds, and opens it for reading.
    void Write(const std::vector<DrawObj*>& objects, const std::function<void()>& tail) {
        // Each call starts a new stream, so nothing written earlier in the test can be read back.
        stream_ = std::make_unique<test::MemoryRecordStream>();
        ASSERT_TRUE(stream_->OpenWrite());
        for (DrawObj* obj : objects) {
            ASSERT_TRUE(obj->Write(stream_.get()));
        }
        if (tail) {
            tail();
        }
        // Moves back to the start, so the next read sees the first object written.
        ASSERT_TRUE(stream_->Rewind());
    }
    // Writes a record with a type and no contents. It needs the stream that Write opens, so tests
    // call it from inside the tail.
    void PutRecord(uint8_t type) {
        ASSERT_TRUE(stream_->BeginRecord(type));
        ASSERT_TRUE(stream_->EndRecord());
    }
    FileObj* Stream() { return stream_.get(); }

    // Declared before the object list, so the objects are destroyed while the design still exists.
    NewSchematic s;
    SchDesign::ObjectList objects;

private:
    std::unique_ptr<test::MemoryRecordStream> stream_;
};

TEST_F(ObjectListTest, ObjectsComeBackInFileOrderWithTheirSettings) {
    ASSERT_TRUE(s.created);
    std::unique_ptr<Wire> wire(
        Wire::WireFromPoints(ObjKind::kWire, AppPoint(0, 0), AppPoint(100 * kUnitsPerMil, 0), 0, 0));
    std::unique_ptr<Wire> bus(
        Wire::WireFromPoints(ObjKind::kBus, AppPoint(0, 0), AppPoint(0, 100 * kUnitsPerMil), 0, 0));
    NetIndexTbl table;
    // Three groups and a set flag both differ from a new table's 1 and 0, so settings that were
    // not read would show.
    table.columnGroups = 3;
    table.thisSheetOnly = 1;
    // The result is the position of the new column. The cell set next is in column 0, so the
    // insertion has to answer 0.
    ASSERT_EQ(table.InsertColumn("Net", -1, false), 0);
    ASSERT_TRUE(table.SetCell(0, 0, "VCC"));
    InfoPoint info(AppPoint(kUnitsPerMil, 2 * kUnitsPerMil), "look here", 7);
    Write({wire.get(), bus.get(), &table, &info}, [&] { PutRecord(FileObj::kListEnd); });
    ASSERT_EQ(s.design->ReadObjectList(Stream(), objects), SchDesign::kReadLoaded);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->GetKind(), ObjKind::kWire);
    EXPECT_EQ(objects[1]->GetKind(), ObjKind::kBus);
    auto* back = dynamic_cast<NetIndexTbl*>(objects[2].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->columnGroups, 3);
    EXPECT_EQ(back->thisSheetOnly, 1);
    std::string cell;
    EXPECT_TRUE(back->GetCell(0, 0, cell));
    EXPECT_EQ(cell, "VCC");
    auto* point = dynamic_cast<InfoPoint*>(objects[3].get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetTextString(), "look here");
    EXPECT_EQ(point->number, 7);
}

TEST_F(ObjectListTest, AListWithoutItsEndIsCompleteAndTheSingleFormEndsTooWithoutAnObject) {
    ASSERT_TRUE(s.created);
    std::unique_ptr<Wire> wire(
        Wire::WireFromPoints(ObjKind::kWire, AppPoint(0, 0), AppPoint(100 * kUnitsPerMil, 0), 0, 0));
    // With no tail the stream stops right after the wire, without an end record, and the list
    // still counts as loaded.
    Write({wire.get()}, nullptr);
    ASSERT_EQ(s.design->ReadObjectList(Stream(), objects), SchDesign::kReadLoaded);
    EXPECT_EQ(objects.size(), 1u);
    // Starts out pointing at the wire, so the null found afterwards must have been put there by
    // the call. The stream is already at its end, and that counts as success without an object.
    DrawObj* obj = wire.get();
    EXPECT_TRUE(s.design->CreateObjectForRecord(Stream(), &obj));
    EXPECT_EQ(obj, nullptr);
}

TEST_F(ObjectListTest, ATypeOutsideTheTableFailsTheListAndKeepsWhatWasRead) {
    ASSERT_TRUE(s.created);
    // Record 0x94 follows the object list in a design file; inside a list it is unknown, as is
    // any type above 127 and a type of the board's table.
    for (const uint8_t type : {uint8_t{0x94}, uint8_t{200}, uint8_t{6}}) {
        SCOPED_TRACE(int{type});
        std::unique_ptr<Wire> wire(
            Wire::WireFromPoints(ObjKind::kWire, AppPoint(0, 0), AppPoint(100 * kUnitsPerMil, 0), 0, 0));
        Write({wire.get()}, [&] { PutRecord(type); });
        // The list belongs to the fixture and is shared by the three rounds, so it is emptied for
        // the count of 1 to refer to this round's wire.
        objects.clear();
        // A damaged file, not an internal error: the test's handler fails on any report.
        EXPECT_EQ(s.design->ReadObjectList(Stream(), objects), SchDesign::kReadFailed);
        EXPECT_EQ(objects.size(), 1u);
        // The single form refuses it quietly.
        Write({}, [&] { PutRecord(type); });
        DrawObj* obj = nullptr;
        EXPECT_FALSE(s.design->CreateObjectForRecord(Stream(), &obj));
        EXPECT_EQ(obj, nullptr);
    }
}

TEST_F(ObjectListTest, ANetIndexTableReadsWithoutItsSettingsAndTakesOnlyFlagOne) {
    ASSERT_TRUE(s.created);
    // Each row gives the bytes written and the values expected back. Without settings the table
    // keeps 1 group and flag 0. A flag byte of 1 switches the flag on, while 2 reads as 0.
    const struct {
        const char* what;
        int groupsBytes;  // -1: no settings at all
        int flagByte;     // -1: none
        int32_t groups;
        uint8_t flag;
    } cases[] = {
        {"no settings", -1, -1, 1, 0},
        {"groups only", 3, -1, 3, 0},
        {"flag 1", 2, 1, 2, 1},
        {"flag 2", 2, 2, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NetIndexTbl part;
        Write({}, [&] {
            ASSERT_TRUE(Stream()->BeginRecord(NetIndexTbl::kRecordType));
            // A value of -1 leaves the field out, which makes the record shorter. The flag follows
            // the groups, so a row with a flag also needs groups.
            if (c.groupsBytes >= 0) {
                ASSERT_TRUE(Stream()->PutInt16(static_cast<int16_t>(c.groupsBytes)));
            }
            if (c.flagByte >= 0) {
                ASSERT_TRUE(Stream()->PutByte(static_cast<uint8_t>(c.flagByte)));
            }
            ASSERT_TRUE(Stream()->EndRecord());
            // The qualified call writes just the part of the base table. The table's own Write
            // would put out its settings record again, after the one made by hand above.
            ASSERT_TRUE(part.DrawTable::Write(Stream()));
        });
        objects.clear();
        ASSERT_EQ(s.design->ReadObjectList(Stream(), objects), SchDesign::kReadLoaded);
        ASSERT_EQ(objects.size(), 1u);
        // A cast to a reference throws when the class is wrong, so the test fails there instead of
        // using a null pointer.
        const auto& table = dynamic_cast<const NetIndexTbl&>(*objects[0]);
        EXPECT_EQ(table.columnGroups, c.groups);
        EXPECT_EQ(table.thisSheetOnly, c.flag);
    }
}

TEST_F(ObjectListTest, AnObjectThatDoesNotReadFailsTheList) {
    ASSERT_TRUE(s.created);
    // A wire's group without its line record.
    Write({}, [&] {
        ASSERT_TRUE(Stream()->BeginRecord(Wire::kWireRecord));
        ASSERT_TRUE(Stream()->PutByte(0));
        ASSERT_TRUE(Stream()->EndRecord());
        // The list end comes where the wire's line record should be, so the wire's group breaks
        // off halfway.
        PutRecord(FileObj::kListEnd);
    });
    EXPECT_EQ(s.design->ReadObjectList(Stream(), objects), SchDesign::kReadFailed);
    // The half-read wire is not handed over. Whole objects read before a failure would stay in the
    // list, but here there were none.
    EXPECT_TRUE(objects.empty());
}

}  // namespace
