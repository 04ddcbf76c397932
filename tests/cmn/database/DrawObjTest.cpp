/*
 * Exercises the behaviour drawing objects share: serial numbers, record reading and writing,
 * copying, net and dimension links, outline tests, repainting and menus, and also the reader that
 * skips a draw-order section. Calls an object makes to net, dimension and shell managers end in
 * small fakes that log what they were handed, and the tests compare those logs. Record tests pass
 * bytes through an in-memory stream, written either by an object's Write or by hand where the
 * layout has to be damaged or old. Throughout, the caller makes the first record current with
 * ReadRecord, and the code under test reads on from there. The fixture supplies one current
 * design, into which a test puts a manager or id map when it needs one.
 */
#include "cmn/database/DrawObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "cmn/database/Design.h"
#include "cmn/util/ScopedSeam.h"
#include "cmn/view/APort.h"
#include "tests/cmn/fixtures/DrawObjFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using test::BoxObj;

// Stand-ins for the managers a design holds; the hooks only compare the pointers.
NetMgr* const kNetMgr = reinterpret_cast<NetMgr*>(0x1000);
DimensionMgr* const kDimMgr = reinterpret_cast<DimensionMgr*>(0x2000);

// Logs each add, remove and refresh before answering, so a refused call still shows up in the
// vectors. The answer is `accept`, which a test turns to false to see how the object reacts to a
// refusal.
class FakeNets : public DrawObjNetHooks {
public:
    bool AddObjectToNet(NetMgr* mgr, DrawObj* obj) override {
        added.push_back(obj);
        return accept;
    }
    bool RemoveObjectFromNet(NetMgr* mgr, DrawObj* obj, int32_t) override {
        removed.push_back(obj);
        return accept;
    }
    bool GetNetClassNumber(NetMgr*, int32_t netIndex, int32_t& classNumber) override {
        // Ten times the net index, so a test can tell a class number from the index it came from:
        // net 3 gives 30.
        classNumber = netIndex * 10;
        return accept;
    }
    bool RefreshNetConnectivity(NetMgr*, int32_t netIndex) override {
        refreshed.push_back(netIndex);
        return accept;
    }
    bool accept = true;
    std::vector<DrawObj*> added, removed;
    std::vector<int32_t> refreshed;
};

// `stored` decides whether dimension links go into the file; `registered` collects the objects
// announced to the manager, in order of the calls.
class FakeDimensions : public DrawObjDimensionHooks {
public:
    bool LinksStored(DimensionMgr*) override { return stored; }
    void RegisterObject(DimensionMgr*, DrawObj* obj) override { registered.push_back(obj); }
    bool stored = true;
    std::vector<DrawObj*> registered;
};

// Records repaint rectangles and menu ids without a window. The view is not dereferenced here, so
// a test may pass a made-up pointer for it.
class FakeShell : public DrawObjShellHooks {
public:
    void InvalidateViewRect(AView* view, const plat::DevRect& rect, bool erase) override {
        rects.push_back(rect);
        lastErase = erase;
    }
    APopupMenu* CreateObjectMenu(const uint32_t* ids) override {
        // Each call replaces the ids of the one before, so `menu` shows just the latest request.
        menu.clear();
        // The id list has no length; a zero id ends it and is not stored.
        for (; *ids != 0; ++ids) {
            menu.push_back(*ids);
        }
        // The vector's address serves as a non-null menu handle. It must be compared with null at
        // most, since no menu object lies behind it.
        return reinterpret_cast<APopupMenu*>(&menu);
    }
    std::vector<plat::DevRect> rects;
    bool lastErase = false;
    std::vector<uint32_t> menu;
};

// Member order matters here. The design comes before the context that takes its address, and the
// fakes come before the seams that point at them; destruction runs the other way, so each seam
// goes before its fake.
class DrawObjTest : public ::testing::Test {
protected:
    ~DrawObjTest() override {
        // The manager pointers are invented addresses. This body runs before the members are
        // destroyed, so the design's own destruction finds null in their place.
        design.netMgr = nullptr;
        design.dimensionMgr = nullptr;
    }
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    FakeNets nets;
    FakeDimensions dims;
    ScopedSeam<SetDrawObjNetHooks> netHooks{&nets};
    ScopedSeam<SetDrawObjDimensionHooks> dimHooks{&dims};
};

// Writes the object, then reads it back into a fresh one.
bool RoundTrip(DrawObj& written, DrawObj& read, test::MemoryRecordStream& stream) {
    // The stream is the caller's, so its contents remain available after the call. A failed step
    // ends the trip at once and returns false.
    if (!stream.OpenWrite() || !written.Write(&stream) || !stream.Rewind()) {
        return false;
    }
    // Read expects the base record to be current already, and fetches the bounds record behind it
    // itself.
    return stream.ReadRecord(DrawObj::kBaseRecord) && read.Read(&stream);
}

TEST(MorvelObjTest, SerialNumbersCountFromOneAndCopiesKeepThem) {
    // The counter is shared by all objects, so without the reset the numbers below would depend on
    // which tests ran before.
    MorvelObj::ResetSerialCounter();
    BoxObj first;
    EXPECT_EQ(first.GetSerial(), 1);
    EXPECT_EQ(first.GetKind(), ObjKind::kDrawObj);
    BoxObj copy(first);
    EXPECT_EQ(copy.GetSerial(), 1);
    BoxObj second;
    // The copy took serial 1 from its source and did not advance the counter, so the next new
    // object gets 2 and not 3.
    EXPECT_EQ(second.GetSerial(), 2);
    EXPECT_EQ(MorvelObj::GetSerialCounter(), 2);
}

TEST(MorvelObjTest, KindNamesComeFromTheTable) {
    struct Case {
        int32_t code;
        uint32_t id;
    };
    // Covers the edges of the table: code 10 shares the text of code 0, code 6 breaks the run of
    // ids, 76 and 77 lie on either side of a jump, and 79 and -1 fall outside and give 0.
    const Case cases[] = {{0, 2061},   {10, 2061},  {1, 2062}, {5, 2066},  {6, 2071},
                          {7, 2068},   {8, 2069},   {9, 2070}, {11, 2072}, {76, 2137},
                          {77, 25217}, {78, 25218}, {79, 0},   {-1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetKindNameId(c.code), c.id) << c.code;
    }
    // Codes 1 to 5 run from 2062 to 2066, so 2067 would be next for code 6, which has 2071
    // instead. No other row may use the skipped id either.
    for (const CodeStringId& row : CodeStringIdTable) {
        EXPECT_NE(row.stringId, 2067u);
    }
    test::ScopedResourceStrings res{{2061, "nothing"}, {2068, "Arc"}};
    EXPECT_EQ(GetKindName(7), "Arc");
    EXPECT_EQ(GetKindName(10), "nothing");
    EXPECT_EQ(GetKindName(79), "");
    EXPECT_EQ(GetKindName(8), "");  // no text in the module
}

TEST(MorvelObjTest, RootNameOperations) {
    BoxObj obj;
    // Filled beforehand, so the empty string below proves that GetName wrote a terminator even
    // though it returned length 0.
    char buffer[8] = "junk";
    EXPECT_EQ(obj.GetName(buffer, sizeof buffer, 0), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(obj.GetName(nullptr, 0, 0), 0);
    EXPECT_EQ(obj.GetNameString(), "");
    EXPECT_FALSE(obj.SetName("U1"));
}

TEST_F(DrawObjTest, NewObjectIsShownAndOtherwiseZero) {
    BoxObj obj;
    EXPECT_EQ(obj.GetVisibility(), 1);
    EXPECT_EQ(obj.IsVisible(), 1);
    EXPECT_EQ(obj.GetFixed(), 0);
    EXPECT_FALSE(obj.IsSelected() || obj.IsDragging() || obj.IsRouteLocked());
    EXPECT_EQ(obj.GetNetIndex(), 0);
    EXPECT_EQ(obj.GetHighlight(), 0);
    EXPECT_EQ(obj.GetFlipped(), 0);
    EXPECT_FALSE(obj.HasConnectivityRecord());
}

TEST_F(DrawObjTest, FixedStateAndRouteLockSetters) {
    // The setter folds a byte into three states: 0 stays 0, 0xFF becomes 2, and the values tried
    // between them become 1.
    const std::pair<uint8_t, uint8_t> fixedCases[] = {{0, 0}, {1, 1}, {5, 1}, {0xFE, 1}, {0xFF, 2}};
    BoxObj obj;
    for (auto [in, out] : fixedCases) {
        obj.SetFixed(in);
        EXPECT_EQ(obj.GetFixed(), out) << int{in};
    }
    // Bit 0 decides: 2 has it clear and leaves the object unlocked, 3 has it set and locks it.
    obj.SetRouteLock(2);
    EXPECT_FALSE(obj.IsRouteLocked());
    obj.SetRouteLock(3);
    EXPECT_TRUE(obj.IsRouteLocked());
}

TEST_F(DrawObjTest, RecordsRoundTripWithTheLayoutOfTheFile) {
    BoxObj obj({20, 30}, 10);
    obj.SetBounds(AppRect(AppRect::kCorners, 10, 20, 30, 40));
    obj.SetNetIndex(0x12345);  // only the low 16 bits are stored
    obj.SetLayer(-3);
    obj.SetVisibility(2);
    obj.SetFlipped(1);
    obj.SetFixed(1);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(obj.Write(&stream));
    ASSERT_TRUE(stream.Rewind());

    ASSERT_TRUE(stream.ReadRecord(DrawObj::kBaseRecord));
    // Little-endian, in order: net index 0x2345, an unused-looking zero byte, visibility 2,
    // flipped 1, four bytes of serial, fixed 1, a link count of 0, and layer -3 as FD FF. That
    // makes 2+1+1+1+4+1+2+2 = 14 bytes.
    const uint8_t expected[] = {0x45, 0x23, 0, 2, 1, 0, 0, 0, 0, 1, 0, 0, 0xFD, 0xFF};
    ASSERT_EQ(stream.GetRecordLength(), static_cast<int16_t>(sizeof expected));
    std::vector<uint8_t> payload(stream.GetRecordBuffer(), stream.GetRecordBuffer() + 14);
    int32_t serial = obj.GetSerial();
    // The serial depends on how many objects were made earlier, so its four bytes are blanked for
    // the comparison with the fixed table and checked on their own against the object.
    std::memcpy(&payload[5], "\0\0\0\0", 4);
    EXPECT_EQ(payload, std::vector<uint8_t>(expected, expected + 14));
    EXPECT_EQ(std::memcmp(stream.GetRecordBuffer() + 5, &serial, 4), 0);

    BoxObj read;
    // The base record is still current from the ReadRecord above; looking at its buffer has not
    // consumed it.
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_EQ(read.GetNetIndex(), 0x2345);
    EXPECT_EQ(read.GetLayer(), -3);
    EXPECT_EQ(read.GetVisibility(), 2);
    EXPECT_EQ(read.GetFlipped(), 1);
    EXPECT_EQ(read.GetFixed(), 1);
    EXPECT_EQ(read.GetBounds(), obj.GetBounds());
}

TEST_F(DrawObjTest, BoundsRecordStoresTopBottomLeftRight) {
    BoxObj obj;
    obj.SetBounds(AppRect(AppRect::kCorners, 10, 20, 30, 40));
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(obj.Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(stream.ReadRecord(DrawObj::kBaseRecord));
    // The bounds follow as a record of their own, so the base record has to be passed first.
    ASSERT_TRUE(stream.ReadRecord(DrawObj::kBoundsRecord));
    int32_t v[4];
    for (int32_t& x : v) {
        ASSERT_TRUE(stream.GetInt32(&x));
    }
    // The corners were given as left 10, bottom 20, right 30, top 40. In the file the vertical
    // pair comes first, which yields 40, 20, 10, 30.
    EXPECT_EQ(std::vector<int32_t>(v, v + 4), (std::vector<int32_t>{40, 20, 10, 30}));
}

TEST_F(DrawObjTest, ShortBaseRecordOfOlderFilesReads) {
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // This form stops after five bytes: net index, a one-byte layer, visibility and flipped. There
    // is no serial, fixed state, link count or two-byte layer.
    ASSERT_TRUE(stream.BeginRecord(2) && stream.PutInt16(-2) && stream.PutByte(0xFE) &&
                stream.PutByte(0x0D) && stream.PutByte(1) && stream.EndRecord());
    ASSERT_TRUE(AppRect(AppRect::kCorners, 1, 2, 3, 4).Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(stream.ReadRecord(2));
    BoxObj obj;
    // Set beforehand so that the 0 expected below shows the read resetting a field the short
    // record does not carry.
    obj.SetFixed(1);
    ASSERT_TRUE(obj.Read(&stream));
    EXPECT_EQ(obj.GetNetIndex(), -2);
    EXPECT_EQ(obj.GetLayer(), -2);  // the old layer byte, sign-extended
    EXPECT_EQ(obj.GetVisibility(), 1);
    EXPECT_EQ(obj.GetFixed(), 0);
    EXPECT_EQ(obj.GetDimensionLinkCount(), 0);
    EXPECT_EQ(obj.GetBounds(), AppRect(AppRect::kCorners, 1, 2, 3, 4));
}

TEST_F(DrawObjTest, DimensionLinksAreStoredOnlyWhenTheManagerSaysSo) {
    design.dimensionMgr = kDimMgr;
    BoxObj obj;
    ASSERT_TRUE(obj.AddDimensionLink(7, 1));
    ASSERT_TRUE(obj.AddDimensionLink(9, 2));
    {
        test::MemoryRecordStream stream;
        BoxObj read;
        ASSERT_TRUE(RoundTrip(obj, read, stream));
        ASSERT_EQ(read.GetDimensionLinkCount(), 2);
        int32_t id = 0, pt = 0;
        // Link indexes count from zero, so index 1 is the second pair, 9 with point 2.
        read.GetDimensionLink(1, &id);
        read.GetDimensionPoint(1, &pt);
        EXPECT_EQ(id, 9);
        EXPECT_EQ(pt, 2);
        // Only the object that was read is registered; writing the source leaves the log alone.
        EXPECT_EQ(dims.registered, std::vector<DrawObj*>{&read});
    }
    // With the manager declining, the same object is written without its links. Nothing is then
    // read back, and the reader is not registered either.
    dims.stored = false;
    dims.registered.clear();
    test::MemoryRecordStream stream;
    BoxObj read;
    ASSERT_TRUE(RoundTrip(obj, read, stream));
    EXPECT_EQ(read.GetDimensionLinkCount(), 0);
    EXPECT_TRUE(dims.registered.empty());
}

// The start of a base record: its type and the fields up to the flags.
void BeginBaseRecord(test::MemoryRecordStream& stream) {
    // The record is left open on return: the caller appends what it wants behind these five bytes
    // and must then call EndRecord.
    stream.BeginRecord(2);
    stream.PutInt16(1);
    stream.PutByte(0);
    stream.PutByte(1);
    stream.PutByte(0);
}

// A base record whose fields after the flags are given as raw bytes.
bool ReadBaseWithTail(const std::vector<uint8_t>& tail, BoxObj& obj) {
    test::MemoryRecordStream stream;
    stream.OpenWrite();
    BeginBaseRecord(stream);
    for (uint8_t b : tail) {
        stream.PutByte(b);
    }
    stream.EndRecord();
    // A valid bounds record follows, so a failing read can be blamed on the tail and not on
    // missing bounds.
    AppRect().Write(&stream);
    stream.Rewind();
    stream.ReadRecord(2);
    return obj.Read(&stream);
}

TEST_F(DrawObjTest, LinkCountsFromTheFileAreChecked) {
    // Serial 1 in four bytes, then fixed state 0. The link count comes right behind these in the
    // record.
    const std::vector<uint8_t> serialAndFixed = {1, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> counted;
        bool ok;
    };
    // A two-byte count is followed by four bytes for each link, an id and a point. A count of 2
    // needs eight bytes where four are left, FF 7F asks for 32767 links, and FF FF is -1. The
    // first case shows that the layer may be absent after the links.
    const Case cases[] = {
        {"one link", {1, 0, 5, 0, 6, 0}, true},
        {"one link and a layer", {1, 0, 5, 0, 6, 0, 3, 0}, true},
        {"count beyond the record", {2, 0, 5, 0, 6, 0}, false},
        {"huge count", {0xFF, 0x7F, 5, 0}, false},
        {"negative count", {0xFF, 0xFF}, false},
        {"truncated count", {1}, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> tail = serialAndFixed;
        tail.insert(tail.end(), c.counted.begin(), c.counted.end());
        BoxObj obj;
        EXPECT_EQ(ReadBaseWithTail(tail, obj), c.ok) << c.what;
    }
}

TEST_F(DrawObjTest, SurplusBytesInTheBaseRecordAreReportedButRead) {
    test::AssertRecorder rec;
    BoxObj obj;
    // Serial 1, fixed 0, no links and layer 4 use up the known fields; 0x99 is one byte too many.
    // It raises an assertion, yet the read succeeds and the layer is intact.
    EXPECT_TRUE(ReadBaseWithTail({1, 0, 0, 0, 0, 0, 0, 4, 0, 0x99}, obj));
    EXPECT_TRUE(rec.Raised("cmn/DrawObj"));
    EXPECT_EQ(obj.GetLayer(), 4);
}

TEST_F(DrawObjTest, ReadFailsWithoutItsRecords) {
    BoxObj obj;
    test::MemoryRecordStream stream;
    stream.OpenWrite();
    // A five-byte base record is acceptable in itself, so the first read fails over what comes
    // after it.
    BeginBaseRecord(stream);
    stream.EndRecord();
    stream.BeginRecord(4);  // not the bounds
    stream.PutInt32(0);
    stream.EndRecord();
    stream.Rewind();
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(obj.Read(&stream));
    ASSERT_EQ(stream.GetRecordType(), 4);  // now the current record, not a base record
    EXPECT_FALSE(obj.Read(&stream));
}

TEST_F(DrawObjTest, ReadingEntersSavedSerialsInTheIdMap) {
    // Both reads below share this map. The design holds a bare pointer to it and outlives this
    // local, so the pointer has to be withdrawn before the test ends.
    ObjectIdMap map(7);
    design.idMap = &map;
    BoxObj a, b;
    test::MemoryRecordStream s1, s2;
    BoxObj readA, readB;
    ASSERT_TRUE(RoundTrip(a, readA, s1));
    ASSERT_TRUE(RoundTrip(b, readB, s2));
    design.idMap = nullptr;
    EXPECT_EQ(map.GetCount(), 2);
    // The key is the serial from the file, that of the written object, while the value is the
    // newly read object. Saved references can thus be turned into pointers to the new objects.
    EXPECT_EQ(map.Find(a.GetSerial()), &readA);
    EXPECT_EQ(map.Find(b.GetSerial()), &readB);
    EXPECT_EQ(map.Find(-5), nullptr);
}

// A base record of the given payload, then its bounds, read into the object.
bool ReadBaseRecord(const std::vector<uint8_t>& payload, BoxObj& obj) {
    test::MemoryRecordStream stream;
    stream.OpenWrite();
    // Here the caller supplies the entire payload, from the net index on. The bounds are not the
    // default ones, so a test can see that they were read too.
    stream.BeginRecord(DrawObj::kBaseRecord);
    for (uint8_t b : payload) {
        stream.PutByte(b);
    }
    stream.EndRecord();
    AppRect(AppRect::kCorners, 1, 2, 3, 4).Write(&stream);
    stream.Rewind();
    stream.ReadRecord(DrawObj::kBaseRecord);
    return obj.Read(&stream);
}

// Records as written today, without dimension links, are read in one step; the same fields
// with a link between them take the field-by-field read, and both must set the same.
TEST_F(DrawObjTest, AWholeRecordReadsAsTheFieldByFieldRead) {
    ObjectIdMap map(7);
    design.idMap = &map;
    struct Case {
        int16_t net;
        uint8_t visibility, flipped, fixed;
        int16_t layer;
    };
    // The values reach for sign and range: negative and largest net index, a negative layer, one
    // that needs both bytes, and state bytes beyond the usual small numbers.
    const Case cases[] = {{-2, 0xFE, 0x0D, 0xFF, -3}, {0x7FFF, 1, 0, 0, 0}, {0, 3, 3, 2, 0x1234}};
    int32_t serial = 100;
    for (const Case& c : cases) {
        // Low byte first, as in the file: -3 becomes FD FF and 0x1234 becomes 34 12.
        const auto bytes16 = [](int16_t v) {
            return std::vector<uint8_t>{static_cast<uint8_t>(v & 0xFF),
                                        static_cast<uint8_t>((v >> 8) & 0xFF)};
        };
        const auto record = [&](int32_t saved, const std::vector<uint8_t>& links) {
            std::vector<uint8_t> r = bytes16(c.net);
            // This is where the short, older record keeps its layer. The value 0x80 would show up
            // in GetLayer if the reader took it from here although a two-byte layer follows.
            r.push_back(0x80);
            r.push_back(c.visibility);
            r.push_back(c.flipped);
            for (int shift = 0; shift < 32; shift += 8) {
                r.push_back(static_cast<uint8_t>(saved >> shift));
            }
            r.push_back(c.fixed);
            // `links` holds the count as well as the pairs. With {0, 0} the payload comes to 14
            // bytes, and with one link to 18.
            r.insert(r.end(), links.begin(), links.end());
            const std::vector<uint8_t> layer = bytes16(c.layer);
            r.insert(r.end(), layer.begin(), layer.end());
            return r;
        };
        BoxObj whole, linked;
        // An existing link, which the one-step read has to drop: the count is expected to be 0
        // afterwards although the record names no link to replace it.
        ASSERT_TRUE(whole.AddDimensionLink(7, 1));
        // Each record takes a fresh serial, so in the first case `whole` is entered under 101 and
        // `linked` under 102. The lookups below use `serial - 1` and `serial` accordingly.
        ASSERT_TRUE(ReadBaseRecord(record(++serial, {0, 0}), whole)) << c.net;
        ASSERT_TRUE(ReadBaseRecord(record(++serial, {1, 0, 5, 0, 6, 0}), linked)) << c.net;
        EXPECT_EQ(whole.GetNetIndex(), c.net);
        EXPECT_EQ(whole.GetNetIndex(), linked.GetNetIndex());
        EXPECT_EQ(whole.GetLayer(), c.layer);
        EXPECT_EQ(whole.GetLayer(), linked.GetLayer());
        // The state bytes are compared between the two objects rather than with the input, because
        // a setter or reader may fold them: a fixed byte of 0xFF, for one, need not come back as
        // 0xFF.
        EXPECT_EQ(whole.GetVisibility(), linked.GetVisibility());
        EXPECT_EQ(whole.GetFlipped(), linked.GetFlipped());
        EXPECT_EQ(whole.GetFixed(), linked.GetFixed());
        EXPECT_EQ(whole.GetDimensionLinkCount(), 0);
        EXPECT_EQ(whole.GetBounds(), AppRect(AppRect::kCorners, 1, 2, 3, 4));
        EXPECT_EQ(map.Find(serial - 1), &whole);
        EXPECT_EQ(map.Find(serial), &linked);
        // Of the same length, a record whose count is not zero is not a whole one.
        BoxObj counted;
        // The count of 1 calls for four bytes of link, but only the two of the layer remain.
        // Length alone must therefore not select the one-step read.
        EXPECT_FALSE(ReadBaseRecord(record(0, {1, 0}), counted));
    }
    design.idMap = nullptr;
}

TEST_F(DrawObjTest, DuplicateLeavesTheNetAndTheFixedState) {
    BoxObj obj({5, 5}, 3);
    obj.SetNetIndex(7);
    obj.SetFixed(1);
    obj.SetLayer(4);
    obj.StoreHighlight(2);
    obj.AddDimensionLink(1, 1);
    // Called for its side effect: asking for the connectivity record creates it, so there is
    // something the duplicate could wrongly inherit.
    obj.GetConnectedObjects();
    // The caller owns the duplicate. Layer and highlight come along, while net, fixed state, links
    // and connectivity start afresh.
    std::unique_ptr<DrawObj> copy(obj.Duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNetIndex(), 0);
    EXPECT_EQ(copy->GetFixed(), 0);
    EXPECT_EQ(copy->GetLayer(), 4);
    EXPECT_EQ(copy->GetHighlight(), 2);
    EXPECT_EQ(copy->GetDimensionLinkCount(), 0);
    EXPECT_FALSE(copy->HasConnectivityRecord());
}

// Objects of a class without a record room keep their records in a table by object: each
// its own, gone with the object.
TEST_F(DrawObjTest, RecordsKeptOutsideTheObjectsStayApart) {
    // Held by pointer so that `a` can be destroyed in the middle of the test while `b` lives on.
    auto a = std::make_unique<BoxObj>();
    auto b = std::make_unique<BoxObj>();
    BoxObj linked;
    EXPECT_FALSE(a->HasConnectivityRecord());
    a->SetConnectionGroup(3);
    a->GetConnectedObjects()->objects.Append(&linked);
    b->SetConnectionGroup(4);
    EXPECT_TRUE(a->HasConnectivityRecord());
    // Asking twice must give the same record, not a new one for each call.
    EXPECT_EQ(&a->GetConnectedObjects()->objects, &a->GetConnectedObjects()->objects);
    EXPECT_NE(&a->GetConnectedObjects()->objects, &b->GetConnectedObjects()->objects);
    EXPECT_NE(&a->GetConnectedObjects()->group, &b->GetConnectedObjects()->group);
    EXPECT_EQ(a->GetConnectedObjects()->group, 3);
    EXPECT_EQ(b->GetConnectedObjects()->group, 4);
    EXPECT_EQ(b->GetConnectedObjects()->objects.GetCount(), 0);
    a.reset();
    EXPECT_EQ(b->GetConnectedObjects()->group, 4);
    // The new object may land at the address `a` had. If destruction left the old entry in the
    // table, group 3 and its linked object would reappear here.
    auto c = std::make_unique<BoxObj>();
    EXPECT_FALSE(c->HasConnectivityRecord());
    EXPECT_EQ(c->GetConnectedObjects()->objects.GetCount(), 0);
    EXPECT_EQ(c->GetConnectedObjects()->group, 0);
}

TEST_F(DrawObjTest, CopyConstructionLeavesNetLinksConnectivityAndDimensionLinks) {
    BoxObj obj;
    BoxObj other;
    obj.SetNetLinks(&other, &other);
    obj.SetSelected(true);
    obj.SetMark(2, true);
    obj.SetRouteLock(1);
    obj.AddDimensionLink(3, 4);
    obj.SetConnectionGroup(9);
    BoxObj copy(obj);
    // Locals go in reverse order, so `other` is destroyed before `obj`; clearing the links keeps
    // `obj` from pointing at a dead object. The copy was made earlier and is not affected.
    obj.SetNetLinks(nullptr, nullptr);
    EXPECT_EQ(copy.GetNextInNet(), nullptr);
    EXPECT_EQ(copy.GetPrevInNet(), nullptr);
    EXPECT_FALSE(copy.HasConnectivityRecord());
    EXPECT_EQ(copy.GetDimensionLinkCount(), 0);
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_TRUE(copy.GetMark(2));
    EXPECT_TRUE(copy.IsRouteLocked());
}

TEST_F(DrawObjTest, DimensionLinkPairs) {
    BoxObj obj;
    EXPECT_TRUE(obj.AddDimensionLink(5, 1));
    EXPECT_TRUE(obj.AddDimensionLink(5, 1));  // already there
    EXPECT_TRUE(obj.AddDimensionLink(6, 1));
    EXPECT_TRUE(obj.AddDimensionLink(5, 2));
    // A link is identified by id and point together. Adding (5, 1) twice counts once, while (6, 1)
    // and (5, 2) are separate, which makes 3.
    EXPECT_EQ(obj.GetDimensionLinkCount(), 3);
    // Removal goes by id alone, so (5, 1) and (5, 2) both disappear and (6, 1) is left at index 0.
    obj.RemoveDimensionLink(5);
    ASSERT_EQ(obj.GetDimensionLinkCount(), 1);
    int32_t v = 0;
    EXPECT_TRUE(obj.GetDimensionLink(0, &v));
    EXPECT_EQ(v, 6);
    {
        test::AssertRecorder rec;
        v = -1;
        // Index 1 is just past the single remaining link. The call raises an assertion and still
        // returns true, but leaves the output at -1, so the return value does not tell that a link
        // was found.
        EXPECT_TRUE(obj.GetDimensionPoint(1, &v));
        EXPECT_EQ(v, -1);
        EXPECT_TRUE(rec.Raised("cmn/DrawObj"));
    }
    obj.ClearDimensionLinks();
    EXPECT_EQ(obj.GetDimensionLinkCount(), 0);
}

// The links live apart from the objects: each object keeps its own, and one that goes takes
// its links along.
TEST_F(DrawObjTest, DimensionLinksBelongToTheirObject) {
    BoxObj kept;
    kept.AddDimensionLink(4, 1);
    // Objects made in turn may reuse the same memory. Each must still begin with no links, and
    // their passing must not disturb those of `kept`.
    for (int round = 0; round < 3; ++round) {
        auto gone = std::make_unique<BoxObj>();
        EXPECT_EQ(gone->GetDimensionLinkCount(), 0);
        gone->AddDimensionLink(8, 2);
        gone->AddDimensionLink(9, 3);
        EXPECT_EQ(gone->GetDimensionLinkCount(), 2);
    }
    ASSERT_EQ(kept.GetDimensionLinkCount(), 1);
    int32_t id = 0;
    EXPECT_TRUE(kept.GetDimensionLink(0, &id));
    EXPECT_EQ(id, 4);
}

TEST_F(DrawObjTest, NetMembershipGoesThroughTheDesignsNetManager) {
    BoxObj obj;
    // Net index 0 means the object belongs to no net, so the manager is not consulted and its
    // absence is not reported.
    obj.AttachToNet();  // no net: nothing asked
    EXPECT_TRUE(nets.added.empty());
    obj.SetNetIndex(3);
    {
        test::AssertRecorder rec;
        obj.AttachToNet();  // the design has no net manager
        EXPECT_TRUE(rec.Raised("cmn/DrawObj"));
    }
    design.netMgr = kNetMgr;
    obj.AttachToNet();
    obj.DetachFromNet(0);
    EXPECT_EQ(nets.added, std::vector<DrawObj*>{&obj});
    EXPECT_EQ(nets.removed, std::vector<DrawObj*>{&obj});
    EXPECT_EQ(obj.GetNetClassIndex(), 30);

    // The manager now refuses, and each refusal is reported once: one assertion after attaching, a
    // second after detaching.
    nets.accept = false;
    test::AssertRecorder rec;
    obj.AttachToNet();
    EXPECT_EQ(rec.Count(), 1u);
    obj.DetachFromNet(0);
    EXPECT_EQ(rec.Count(), 2u);
}

TEST_F(DrawObjTest, ConnectionGroupRefreshesTheNetFirst) {
    BoxObj obj;
    EXPECT_EQ(obj.UpdateNetConnections(), 0);  // no record: nothing asked
    EXPECT_TRUE(nets.refreshed.empty());
    design.netMgr = kNetMgr;
    obj.SetNetIndex(4);
    // Setting a group also creates the connectivity record, without which the update would return
    // 0 as it did above.
    obj.SetConnectionGroup(12);
    // The net of the object, 4, is refreshed before the group is returned. The fake does not alter
    // connectivity, so 12 stands.
    EXPECT_EQ(obj.UpdateNetConnections(), 12);
    EXPECT_EQ(nets.refreshed, std::vector<int32_t>{4});
    EXPECT_EQ(obj.GetConnectedObjects()->group, 12);
}

TEST_F(DrawObjTest, DefaultOperations) {
    BoxObj obj;
    BoxObj other;
    {
        // The recorder lives just for this block, so it captures the base comparison alone, which
        // reports an assertion and answers false.
        test::AssertRecorder rec;
        EXPECT_FALSE(obj.IsEqual(&other));
        EXPECT_TRUE(rec.Raised("cmn/DrawObj"));
    }
    EXPECT_FALSE(obj.IsNetNode());
    EXPECT_EQ(obj.ReplacePart(&other, nullptr), nullptr);
    EXPECT_TRUE(obj.FitsWithStyle(nullptr));
    EXPECT_TRUE(obj.CanEditHandles(true));
    EXPECT_TRUE(obj.Flip(nullptr, 0));
    EXPECT_TRUE(obj.ApplyPrototype(&other));
    EXPECT_EQ(obj.EditProperties(false, nullptr, 0), nullptr);
    MorvelSList* list = nullptr;
    EXPECT_FALSE(obj.Explode(&list, false));
    EXPECT_EQ(list, nullptr);
    AppPoint p(1, 1);
    EXPECT_FALSE(obj.GetReferencePoint(p));
    obj.Redraw();
    // Redraw ends in exactly one draw call with both arguments 0, as logged by the test object.
    EXPECT_EQ(obj.draws, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    EXPECT_TRUE(obj.CompleteMove({}, {}, nullptr));
    // CompleteMove takes effect through the end-of-move step, which the test object counts.
    EXPECT_EQ(obj.endMoves, 1);
}

TEST_F(DrawObjTest, OutlineTestsUseTheGrownOutline) {
    BoxObj obj({0, 0}, 10);
    BoxObj near({25, 0}, 10);  // 5 units apart
    EXPECT_FALSE(obj.IntersectsObject(0, 0, &near));
    // The boxes reach to 10 and from 15. Growing by 5 makes the edges touch, and touching counts
    // as an intersection, unlike a point on the boundary in the containment test below.
    EXPECT_TRUE(obj.IntersectsObject(5, 0, &near));  // edges meet
    EXPECT_TRUE(obj.ContainsPointOnLayer(0, 0, {9, 9}));
    EXPECT_FALSE(obj.ContainsPointOnLayer(0, 0, {10, 0}));  // the boundary is outside
    EXPECT_TRUE(obj.ContainsPointOnLayer(1, 0, {10, 0}));
    test::AssertRecorder rec;
    EXPECT_FALSE(obj.IntersectsObject(0, 0, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/DrawObj"));
}

TEST_F(DrawObjTest, InvalidateMarksTheBoundsGrownByAPixel) {
    FakeShell shell;
    ScopedSeam<SetDrawObjShellHooks> hooks(&shell);
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    BoxObj obj;
    obj.SetBounds(AppRect(AppRect::kCorners, 1000, 2000, 3000, 5000));
    obj.Invalidate(true);  // no view: nothing
    EXPECT_TRUE(shell.rects.empty());

    // Any non-null pointer will do for the view, since the fake shell ignores it; the address of
    // the fake is simply at hand.
    AView* view = reinterpret_cast<AView*>(&shell);
    // Overrides the fixture's context, which has neither view nor port. The port is needed to turn
    // the bounds into device pixels.
    test::ScopedCurrentContext ctx(view, &port, &design);
    obj.Invalidate(true);
    ASSERT_EQ(shell.rects.size(), 1u);
    plat::DevRect device;
    ASSERT_TRUE(port.RectToDevice(obj.GetBounds(), device));
    // The expectation comes from the port's own conversion, so it holds whatever the scale and
    // checks only the extra pixel on each side.
    EXPECT_EQ(shell.rects[0], (plat::DevRect{device.left - 1, device.top - 1, device.right + 1,
                                             device.bottom + 1}));
    EXPECT_TRUE(shell.lastErase);
}

TEST_F(DrawObjTest, PopupMenuOfTheObject) {
    BoxObj obj;
    // Relies on no shell hooks being installed yet; the seam further down must stay below this
    // line.
    EXPECT_EQ(obj.GetPopupMenu(), nullptr);  // no shell
    FakeShell shell;
    ScopedSeam<SetDrawObjShellHooks> hooks(&shell);
    EXPECT_NE(obj.GetPopupMenu(), nullptr);
    // A box offers 2163 ahead of the two ids that the mark object below has as well, so the id
    // list depends on the class.
    EXPECT_EQ(shell.menu, (std::vector<uint32_t>{2163, 2044, 2045}));
    test::MarkObj point;
    point.GetPopupMenu();
    EXPECT_EQ(shell.menu, (std::vector<uint32_t>{2044, 2045}));
}

// The draw-order section: its first record, then items and layer lists.
std::vector<uint8_t> DrawOrderSection(const std::function<void(FileObj&)>& body) {
    test::MemoryRecordStream s;
    s.OpenWrite();
    // The opening record carries three bytes. The body must write the end records itself, since
    // some cases depend on leaving them out.
    s.BeginRecord(0xAD);
    s.PutByte(1);
    s.PutByte(2);
    s.PutByte(3);
    s.EndRecord();
    body(s);
    // Closed before the bytes are taken, so the section is finished when it is copied out.
    s.Close();
    return s.Bytes();
}

void Item(FileObj& s) {
    s.BeginRecord(0xAE);
    s.PutInt16(1);
    s.PutString("Top");
    s.PutInt16(2);
    s.EndRecord();
}

void LayerItem(FileObj& s, bool surplus) {
    // Opens a nested list: the items after it belong to it until an end record closes it, and a
    // further end record is needed for the section. With `surplus`, one byte follows the known
    // fields.
    s.BeginRecord(0xAF);
    s.PutString("Top");
    s.PutString("Order");
    s.PutInt16(5);
    if (surplus) {
        s.PutByte(0);
    }
    s.EndRecord();
}

TEST(DrawObjDrawOrderTest, SectionIsReadAndDiscarded) {
    struct Case {
        const char* what;
        std::function<void(FileObj&)> body;
        bool ok;
    };
    const Case cases[] = {
        {"items and a layer list",
         [](FileObj& s) {
             Item(s);
             LayerItem(s, false);
             Item(s);
             Item(s);
             // Closes the layer list only; the item after it belongs to the section again.
             s.WriteEndRecord();
             Item(s);
             s.WriteEndRecord();
             s.BeginRecord(0x42);  // behind the section
             s.EndRecord();
         },
         true},
        {"empty", [](FileObj& s) { s.WriteEndRecord(); }, true},
        {"unknown record",
         [](FileObj& s) {
             s.BeginRecord(0x42);
             s.EndRecord();
         },
         false},
        {"layer list with surplus bytes",
         [](FileObj& s) {
             // Both end records are in place, so the extra byte is the one thing wrong with this
             // section.
             LayerItem(s, true);
             s.WriteEndRecord();
             s.WriteEndRecord();
         },
         false},
        {"layer list holding another record",
         [](FileObj& s) {
             // A list takes items up to its end record; another 0xAF in that position makes the
             // read fail.
             LayerItem(s, false);
             s.BeginRecord(0xAF);
             s.EndRecord();
         },
         false},
        {"short item",
         [](FileObj& s) {
             // Stops after the first number, without the string and second number that a full item
             // has.
             s.BeginRecord(0xAE);
             s.PutInt16(1);
             s.EndRecord();
         },
         false},
        {"no end record", [](FileObj& s) { Item(s); }, false},
    };
    for (const Case& c : cases) {
        test::MemoryRecordStream s;
        ASSERT_TRUE(s.OpenRead(DrawOrderSection(c.body)));
        // SkipDrawOrder starts from a current 0xAD record, so the caller reads it first.
        ASSERT_TRUE(s.ReadRecord(0xAD));
        EXPECT_EQ(SkipDrawOrder(&s), c.ok) << c.what;
        if (c.ok && std::string(c.what) == "items and a layer list") {
            // The skip must stop right behind the section's own end record, leaving the next
            // record unread for whoever reads on.
            EXPECT_EQ(s.PeekType(), 0x42);
        }
    }
}

TEST(DrawObjDrawOrderTest, FirstRecordMustHoldThreeBytes) {
    test::MemoryRecordStream s;
    s.OpenWrite();
    s.BeginRecord(0xAD);
    s.PutByte(1);
    s.PutByte(2);
    s.EndRecord();
    // The section is ended properly, so the refusal comes from the two-byte opening record.
    s.WriteEndRecord();
    s.Rewind();
    ASSERT_TRUE(s.ReadRecord(0xAD));
    EXPECT_FALSE(SkipDrawOrder(&s));
}

}  // namespace
