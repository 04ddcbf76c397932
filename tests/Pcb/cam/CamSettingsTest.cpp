// The Gerber and NC drill settings of a board: apertures and their file codes, assignments,
// the line splitter, sections 900 and 1000 read, written and refused, tools and their
// assignments, the settings file's defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/cam/NcdTool.h"
#include "cmn/files/BitVectr.h"
#include "cmn/files/FileObj.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedSettingsFile.h"

namespace {

using boardtest::Mil;
using Writer = std::function<void(FileObj&)>;

// Runs the writer against a memory stream and hands back what it produced. The bytes are taken
// after Close, and the EXPECTs report a stream failure without stopping the caller.
std::vector<uint8_t> Records(const Writer& write) {
    test::MemoryRecordStream s;
    EXPECT_TRUE(s.OpenWrite());
    write(s);
    EXPECT_TRUE(s.Close());
    return s.Bytes();
}

// The index and name record that ends an aperture, assignment or tool. The index given here is the
// one GetByIndex looks up after the read, so it must follow directly on the member's own records.
void SetObjRecord(FileObj& s, int16_t index, const char* name) {
    s.BeginRecord(SetObj::kRecordType);
    s.PutInt16(index);
    s.PutString(name);
    s.EndRecord();
}

// An aperture record of type 58 with the file shape code and D code.
void Aperture58(FileObj& s, int16_t fileShape, int16_t dCode) {
    // The D code is not part of this record. It travels as the index of the closing SetObj record,
    // which is how Aperture(12) finds the member later.
    s.BeginRecord(ApertureDfn::kRecordRotated);
    s.PutInt32(Mil(10));
    s.PutInt16(ApertureDfn::kFlash);
    s.PutInt16(fileShape);
    s.PutString("");
    s.PutString("note");
    // Angles are in tenths of a degree: 450 is 45 degrees.
    s.PutInt16(450);
    s.EndRecord();
    // Offset and size are point records of their own, in this order: the reading test gets (1, 2)
    // back as the offset and 60 by 40 mil as the size.
    AppPoint(1, 2).Write(&s);
    AppPoint(Mil(60), Mil(40)).Write(&s);
    SetObjRecord(s, dCode, std::to_string(dCode).c_str());
}

// A polygon aperture of type 91 with the side count.
void PolygonAperture(FileObj& s, int16_t sides, int16_t dCode) {
    s.BeginRecord(ApertureDfn::kRecordFull);
    s.PutInt32(0);
    s.PutInt16(ApertureDfn::kFlash);
    // The file code of a polygon, which ShapeFromFileCode turns into kPolygon.
    s.PutInt16(2513);
    s.PutString("");
    s.PutString("");
    s.PutInt16(0);
    // The side count decides whether the aperture survives the read: 6 is kept, 2 is dropped
    // without failing the section.
    s.PutInt16(sides);
    s.PutInt16(0);
    s.PutInt32(Mil(50));
    s.EndRecord();
    // This type carries a point list between its record and the two points, here an empty one.
    // Type 58 has none, so the two helpers can't share a tail.
    AppPoly().Write(&s);
    AppPoint(0, 0).Write(&s);
    AppPoint(Mil(50), Mil(50)).Write(&s);
    SetObjRecord(s, dCode, std::to_string(dCode).c_str());
}

// dCode names the aperture the key belongs to, while index is the assignment's own place in its
// list. The two are independent: D code 12 is filed under index 0 below.
void Assignment(FileObj& s, int16_t dCode, int16_t index, const char* key) {
    s.BeginRecord(ApertureAssignment::kRecordType);
    s.PutInt16(dCode);
    s.PutString(key);
    s.EndRecord();
    SetObjRecord(s, index, std::to_string(index).c_str());
}

// Section 900 with a settings record of the type, the layer set and the given lists.
std::vector<uint8_t> GerberSection(uint8_t settingsType, const Writer& apertures,
                                   const Writer& assignments = {}, const Writer& cam = {}) {
    // The order is fixed, because the reader takes the records one after another: settings, layer
    // set, apertures, assignments, CAM queue.
    return Records([&](FileObj& s) {
        s.BeginRecord(settingsType);
        for (int i = 0; i < 6; ++i) {
            s.PutByte(0);
        }
        // The record grows with its type: six flag bytes for kSettingsRecord, seven for a type
        // that is neither that nor the full one, eight for kSettingsRecordFull.
        if (settingsType != GerberMgr::kSettingsRecord) {
            s.PutByte(0);
        }
        if (settingsType == GerberMgr::kSettingsRecordFull) {
            s.PutByte(0);
        }
        // Units 1, number format 2 and an automatic draw aperture size of 8 mil, the values the
        // reading test looks for.
        s.PutInt16(1);
        s.PutInt16(2);
        s.PutInt32(Mil(8));
        s.PutString("  out  ");
        s.EndRecord();
        // The file's set may have another size than the manager's: after the read it has
        // kLayerBits bits, and bit 3 is still on.
        BitArray layers(16);
        EXPECT_TRUE(layers.Allocate());
        layers.Set(3);
        WriteBitArray(layers, &s);
        if (apertures) {
            apertures(s);
        }
        // Each list is closed by an end record even when it has no writer; without it the reader
        // would take what follows for more of the same list.
        s.WriteEndRecord();
        if (assignments) {
            assignments(s);
        }
        s.WriteEndRecord();
        if (cam) {
            cam(s);
        }
        s.WriteEndRecord();
    });
}

// The test framework builds a new fixture for each test, so settings never carry over from one
// test to the next. Within a test, repeated reads go into the same two managers.
class CamSettingsTest : public testing::Test {
protected:
    GerberMgr& Gerber() { return *board.design.GetGerberMgr(); }
    NcDrillMgr& Drill() { return *board.design.GetNcDrillMgr(); }
    // False stands for either failure, the stream not opening or the section being refused; Read
    // is not called when OpenRead fails.
    bool ReadGerber(const std::vector<uint8_t>& bytes) {
        test::MemoryRecordStream s;
        return s.OpenRead(bytes) && Gerber().Read(&s);
    }
    bool ReadDrill(const std::vector<uint8_t>& bytes) {
        test::MemoryRecordStream s;
        return s.OpenRead(bytes) && Drill().Read(&s);
    }
    // Null when no aperture has the D code, which the tests use to see that one was dropped.
    ApertureDfn* Aperture(int32_t dCode) {
        return static_cast<ApertureDfn*>(
            Gerber().GetApertures().GetByIndex(static_cast<uint16_t>(dCode)));
    }

    boardtest::Board board;
};

TEST_F(CamSettingsTest, ShapeFileCodes) {
    int32_t shape = 0;
    EXPECT_EQ(ApertureDfn::FileCodeOfShape(ApertureDfn::kPolygon), 2513);
    // The mapping is not the identity: shape 2505 is stored as 2504 and comes back as 2505, while
    // 2503 is stored as itself.
    EXPECT_EQ(ApertureDfn::FileCodeOfShape(2505), 2504);
    EXPECT_EQ(ApertureDfn::FileCodeOfShape(2503), 2503);
    ASSERT_TRUE(ApertureDfn::ShapeFromFileCode(2513, shape));
    EXPECT_EQ(shape, ApertureDfn::kPolygon);
    ASSERT_TRUE(ApertureDfn::ShapeFromFileCode(2504, shape));
    EXPECT_EQ(shape, 2505);
    // 2499 and 2514 are refused, and 2513 is still accepted above, so 2513 is the last code before
    // the upper gap.
    EXPECT_FALSE(ApertureDfn::ShapeFromFileCode(2514, shape));
    EXPECT_FALSE(ApertureDfn::ShapeFromFileCode(2499, shape));
}

// An unusable member is left out and the read still succeeds: of three apertures 12 and 14 remain,
// and of two assignments the one for D code 12, since 13 no longer has an aperture.
TEST_F(CamSettingsTest, SectionReadsItsListsAndDropsWhatIsUnusable) {
    ASSERT_TRUE(ReadGerber(GerberSection(
        GerberMgr::kSettingsRecord,
        [](FileObj& s) {
            Aperture58(s, 2504, 12);   // read back as the ring shape 2505
            PolygonAperture(s, 2, 13);  // two sides: dropped
            PolygonAperture(s, 6, 14);
        },
        [](FileObj& s) {
            Assignment(s, 12, 0, "PAD key");
            Assignment(s, 13, 1, "dropped with its aperture");
        })));
    EXPECT_EQ(Gerber().GetApertures().CountMembers(), 2);
    ASSERT_NE(Aperture(12), nullptr);
    EXPECT_EQ(Aperture(12)->shape, 2505);
    EXPECT_EQ(Aperture(12)->rotation, 450);
    EXPECT_EQ(Aperture(12)->GetOffset(), AppPoint(1, 2));
    EXPECT_EQ(Aperture(12)->GetSize(), AppPoint(Mil(60), Mil(40)));
    EXPECT_EQ(Aperture(13), nullptr);
    ASSERT_NE(Aperture(14), nullptr);
    EXPECT_EQ(Aperture(14)->GetPolyShape()->sides, 6);
    EXPECT_EQ(Gerber().GetAssignments().CountMembers(), 1);
    // The first settings record leaves draw rotated and draw polygons as they were.
    EXPECT_EQ(Gerber().drawRotated, 1);
    EXPECT_EQ(Gerber().drawPolygons, 1);
    EXPECT_EQ(Gerber().units, 1);
    EXPECT_EQ(Gerber().numberFormat, 2);
    EXPECT_EQ(Gerber().autoDrawApertureSize, Mil(8));
    EXPECT_EQ(Gerber().GetLayerSet().GetBitCount(), GerberMgr::kLayerBits);
    EXPECT_TRUE(Gerber().GetLayerSet().Test(3));
    EXPECT_EQ(Gerber().GetBaseName(), "UNTITLED");

    ApertureDfn* found = nullptr;
    // The lookup ignores letter case but compares the whole key: "pad KEY" matches "PAD key" and
    // leads through D code 12 to its aperture, whereas the mere beginning "PAD" matches nothing.
    EXPECT_TRUE(Gerber().FindApertureForKey("pad KEY", found));
    EXPECT_EQ(found, Aperture(12));
    EXPECT_FALSE(Gerber().FindApertureForKey("PAD", found));
}

TEST_F(CamSettingsTest, DamagedSectionsFailTheRead) {
    test::AssertRecorder asserts;
    // Two apertures under one D code. A duplicate index fails the whole read, unlike the two-sided
    // polygon, which is just skipped.
    const Writer twoOfTwelve = [](FileObj& s) {
        Aperture58(s, 2500, 12);
        Aperture58(s, 2501, 12);
    };
    EXPECT_FALSE(ReadGerber(GerberSection(GerberMgr::kSettingsRecordFull, twoOfTwelve)));
    // ShapeFromFileCode refuses 2514, and an aperture with an unknown shape code fails the section
    // rather than being dropped.
    EXPECT_FALSE(ReadGerber(
        GerberSection(GerberMgr::kSettingsRecordFull, [](FileObj& s) { Aperture58(s, 2514, 1); })));
    // A settings record of another type.
    EXPECT_FALSE(ReadGerber(GerberSection(54, {})));
    // A list ended by a record of another type.
    EXPECT_FALSE(ReadGerber(GerberSection(GerberMgr::kSettingsRecordFull, [](FileObj& s) {
        s.BeginRecord(77);
        s.EndRecord();
    })));
    // A CAM entry whose item part is missing.
    EXPECT_FALSE(ReadGerber(GerberSection(GerberMgr::kSettingsRecordFull, {}, {}, [](FileObj& s) {
        s.BeginRecord(CamQueueEntry::kRecordType);
        s.EndRecord();
        BitArray bits(8);
        bits.Allocate();
        WriteBitArray(bits, &s);
    })));
    // Cut anywhere, a good section fails without a crash.
    const std::vector<uint8_t> good = GerberSection(GerberMgr::kSettingsRecordFull, twoOfTwelve);
    for (size_t cut = 0; cut + 1 < good.size(); cut += 7) {
        EXPECT_FALSE(ReadGerber(std::vector<uint8_t>(good.begin(), good.begin() + cut))) << cut;
    }
}

// Writes the settings, reads them into a second board and writes them again. Equal bytes at the
// end also cover the fields that have no check of their own.
TEST_F(CamSettingsTest, GerberSectionRoundTripsByteForByte) {
    // The setter strips the surrounding blanks but keeps the letter case, unlike the drill
    // manager's setter, which turns the path to capitals.
    Gerber().SetOutputPath("  /boards/out  ");
    EXPECT_EQ(Gerber().GetOutputPath(), "/boards/out");
    PolyShape hexagon(6, 0, Mil(50));
    const ApertureDfn* shapes[] = {
        new ApertureDfn(10, Mil(60), Mil(40), Mil(10), 900, 5, -5, ApertureDfn::kFlash, 2502,
                        nullptr),
        new ApertureDfn(11, Mil(100), Mil(60), Mil(10), 450, 0, 0, ApertureDfn::kDraw, 2506,
                        nullptr),
        new ApertureDfn(12, Mil(50), Mil(50), 0, 0, 0, 0, ApertureDfn::kFlashDraw,
                        ApertureDfn::kPolygon, &hexagon),
    };
    for (const ApertureDfn* a : shapes) {
        // The objects were created non-const and only the array's pointers are const, so the cast
        // is well defined.
        auto* aperture = const_cast<ApertureDfn*>(a);
        aperture->SetComment("comment");
        aperture->SetName(std::to_string(aperture->GetIndex()).c_str());
        ASSERT_TRUE(Gerber().GetApertures().Add(aperture));
    }
    auto* assignment = new ApertureAssignment();
    // Must name one of the apertures added above: the read drops an assignment whose aperture is
    // not there, and the byte comparison would then fail.
    assignment->dCode = 11;
    assignment->SetKeyText("a\nb\nc");
    assignment->SetName("0");
    ASSERT_TRUE(Gerber().GetAssignments().Add(assignment));
    auto* entry = new CamQueueEntry();
    // Init has to succeed before the layer bits are set below.
    ASSERT_TRUE(entry->Init());
    entry->SetName("Top");
    entry->GetLayers().Set(1);
    // A high layer number, to show that the set is stored at its full length and not just its
    // first bits.
    entry->GetLayers().Set(999);
    ASSERT_TRUE(Gerber().GetCamQueue().Add(entry));
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(Gerber());

    boardtest::Board other;
    GerberMgr& read = *other.design.GetGerberMgr();
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenRead(bytes));
    ASSERT_TRUE(read.Read(&s));
    ASSERT_EQ(read.GetApertures().CountMembers(), 3);
    auto* ring = static_cast<ApertureDfn*>(read.GetApertures().GetByIndex(11));
    EXPECT_EQ(ring->shape, 2506);
    EXPECT_EQ(ring->rotation, 450);
    EXPECT_EQ(ring->GetComment().value_or(""), "comment");
    auto* polygon = static_cast<ApertureDfn*>(read.GetApertures().GetByIndex(12));
    ASSERT_NE(polygon->GetPolyShape(), nullptr);
    EXPECT_EQ(polygon->GetPolyShape()->sides, 6);
    // The test gave the entry no index of its own; it is found under 1 in the list that was read.
    auto* job = static_cast<CamQueueEntry*>(read.GetCamQueue().GetByIndex(1));
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->GetLayers().Test(999));
    EXPECT_EQ(read.GetOutputPath(), "/boards/out");
    // Writing must depend on the stored settings alone: anything tied to the board or the run
    // would make the two outputs differ.
    EXPECT_EQ(boardtest::RecordBytes(read), bytes);
}

TEST_F(CamSettingsTest, DescriptionOfARingAperture) {
    ApertureDfn ring(12, Mil(100), Mil(60), Mil(10), 450, 0, 0, ApertureDfn::kDraw, 2506,
                     nullptr);
    ASSERT_TRUE(ring.UpdateDescription());
    char line[ApertureDfn::kTextLimit];
    ASSERT_GT(ring.GetDescriptionLine(line, sizeof line, 0), 0);
    const std::string first = line;
    // For this thermal the width is the outer size, the height the inner one and the third length
    // the gap: 100, 60 and 10 mil show as O100, I60 and G10. The D code is padded to three digits,
    // rotation 450 prints as 45.0deg, and the draw kind gives the closing DR.
    EXPECT_EQ(first.rfind("D012 Thermal 2 90 O100", 0), 0u) << first;
    EXPECT_NE(first.find(" I60"), std::string::npos) << first;
    EXPECT_NE(first.find(" G10"), std::string::npos) << first;
    EXPECT_NE(first.find(" 45.0deg ("), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - 3), " DR");
    ASSERT_GT(ring.GetDescriptionLine(line, sizeof line, 4), 0);
    EXPECT_NE(std::string(line).find("254000app"), std::string::npos) << line;
    test::AssertRecorder asserts;
    // A marker to show that a refused line number returns 0 and leaves the buffer untouched.
    line[0] = 'x';
    EXPECT_EQ(ring.GetDescriptionLine(line, sizeof line, 1), 0);
    EXPECT_EQ(line[0], 'x');
    EXPECT_EQ(ring.GetDescriptionLine(line, 100, 0), 0);
    EXPECT_TRUE(asserts.Raised("Pcb/GrbrAper"));
}

TEST_F(CamSettingsTest, NamesOfTwentyOneCharactersAreRefused) {
    const char* longName = "123456789012345678901";
    ApertureDfn aperture;
    ApertureAssignment assignment;
    ToolDfn tool;
    ToolAssn toolAssignment;
    CamQueueEntry entry;
    // Going through the base pointer runs the same check on five unrelated kinds of member.
    SetObj* members[] = {&aperture, &assignment, &tool, &toolAssignment, &entry};
    for (SetObj* member : members) {
        EXPECT_TRUE(member->SetName("kept"));
        // 21 characters are refused and the earlier name stays; the 20 characters set last are the
        // longest name that fits.
        EXPECT_FALSE(member->SetName(longName));
        EXPECT_EQ(member->GetNameString(), "kept");
        EXPECT_TRUE(member->SetName("12345678901234567890"));
    }
}

TEST(SplitLinesTest, CutsAtTheFirstThreeLineFeeds) {
    char a[8], b[8], c[8], rest[8];
    // The fourth buffer takes the whole remainder, line feeds included, so nothing after the third
    // line is lost: "D\nE".
    ASSERT_TRUE(GerberMgr::SplitLines("A\nB\nC\nD\nE", a, 8, b, 8, c, 8, rest, 8));
    EXPECT_STREQ(a, "A");
    EXPECT_STREQ(b, "B");
    EXPECT_STREQ(c, "C");
    EXPECT_STREQ(rest, "D\nE");
    // Parts the text does not have are set to empty, so the results of the call before do not show
    // through.
    ASSERT_TRUE(GerberMgr::SplitLines("A", a, 8, b, 8, c, 8, rest, 8));
    EXPECT_STREQ(a, "A");
    EXPECT_STREQ(b, "");
    EXPECT_STREQ(c, "");
    EXPECT_STREQ(rest, "");
    // A null buffer skips its part, but the line is still counted: the second buffer gets "B".
    ASSERT_TRUE(GerberMgr::SplitLines("A\nB", nullptr, 0, b, 8, nullptr, 0, nullptr, 0));
    EXPECT_STREQ(b, "B");

    // Too long a text, or a part too long for its buffer: nothing stale is left behind.
    test::AssertRecorder asserts;
    const std::string huge(1031, 'k');
    std::strcpy(a, "stale");
    EXPECT_FALSE(GerberMgr::SplitLines(huge.c_str(), a, 8, b, 8, c, 8, rest, 8));
    EXPECT_STREQ(a, "");
    // Ten characters don't fit a buffer of 8, which holds seven and the terminator.
    EXPECT_FALSE(GerberMgr::SplitLines("ABCDEFGHIJ\nB", a, 8, b, 8, c, 8, rest, 8));
    EXPECT_TRUE(asserts.Raised("Pcb/GrbrMgr"));
}

// Section 1000: settings, the reserved tool numbers of the given size, tools, assignments
// and an empty CAM queue.
std::vector<uint8_t> DrillSection(int32_t reservedBits, const Writer& tools,
                                  const Writer& assignments, bool closed = true) {
    // Three lists, each closed by its end record, and then one more that closes the section
    // itself. With closed set to false only that last one is left out.
    return Records([&](FileObj& s) {
        s.BeginRecord(NcDrillMgr::kSettingsRecord);
        // The reading test finds these as number format 2, zero format 1 and view log 0.
        s.PutInt16(2);
        s.PutInt16(0);
        s.PutInt16(1);
        s.PutByte(0);
        s.PutByte(1);
        s.PutString("drill");
        s.EndRecord();
        BitArray reserved(reservedBits);
        EXPECT_TRUE(reserved.Allocate());
        // Bit 0 stays clear because tool numbers start at 1. A size of 4 therefore reserves 1 to
        // 3, and a size of 2 reserves just 1.
        for (int32_t i = 1; i < reservedBits; ++i) {
            reserved.Set(i);
        }
        WriteBitArray(reserved, &s);
        if (tools) {
            tools(s);
        }
        s.WriteEndRecord();
        if (assignments) {
            assignments(s);
        }
        s.WriteEndRecord();
        s.WriteEndRecord();
        if (closed) {
            s.WriteEndRecord();
        }
    });
}

void ToolRecord(FileObj& s, int16_t number, int32_t diameter) {
    // As with apertures, the number is not in the tool's own record but is the index of the SetObj
    // record after it.
    s.BeginRecord(ToolDfn::kRecordType);
    s.PutInt32(diameter);
    s.EndRecord();
    SetObjRecord(s, number, std::to_string(number).c_str());
}

// A tool assignment record, with or without its plated byte.
void ToolAssnRecord(FileObj& s, int16_t index, int16_t tool, int32_t hole, int plated) {
    s.BeginRecord(ToolAssn::kRecordType);
    s.PutInt16(tool);
    s.PutInt32(hole);
    // A negative value leaves the byte out, giving the shorter form of the record, which reads
    // back as plated.
    if (plated >= 0) {
        s.PutByte(static_cast<uint8_t>(plated));
    }
    s.EndRecord();
    SetObjRecord(s, index, std::to_string(index).c_str());
}

TEST_F(CamSettingsTest, DrillSectionReadsToolsAndAssignments) {
    ASSERT_TRUE(ReadDrill(DrillSection(
        4, [](FileObj& s) { ToolRecord(s, 1, Mil(28)); },
        [](FileObj& s) {
            ToolAssnRecord(s, 1, 1, Mil(28), -1);  // no plated byte: plated
            // The section defines no tool 2, yet the assignment is kept. Gerber assignments behave
            // differently and go when their aperture is missing.
            ToolAssnRecord(s, 2, 2, Mil(28), 0);
        })));
    EXPECT_EQ(Drill().numberFormat, 2);
    EXPECT_EQ(Drill().zeroFormat, 1);
    EXPECT_EQ(Drill().viewLog, 0);
    EXPECT_EQ(Drill().GetOutputPath(), "drill");
    // Bits 1 to 3 reserved; the set is one bit per tool number whatever the file gave.
    EXPECT_EQ(Drill().GetReservedTools().GetBitCount(), NcDrillMgr::kToolBits);
    // The file's set ended at bit 3, so number 4 can be found only because the set was widened to
    // kToolBits on reading.
    EXPECT_EQ(Drill().FirstFreeToolNumber(), 4);
    ToolAssn found;
    // Both assignments have a 28 mil hole, so the plated flag alone decides between them: 1 gives
    // tool 1, and 0 gives tool 2.
    ASSERT_TRUE(Drill().FindToolAssignment(Mil(28), 1, found));
    EXPECT_EQ(found.toolNumber, 1);
    EXPECT_EQ(found.plated, 1);
    ToolAssn notPlated;
    ASSERT_TRUE(Drill().FindToolAssignment(Mil(28), 0, notPlated));
    EXPECT_EQ(notPlated.toolNumber, 2);
    ToolAssn none;
    EXPECT_FALSE(Drill().FindToolAssignment(Mil(30), 1, none));
}

TEST_F(CamSettingsTest, ReservedToolNumbersGiveTheNextAssignmentItsIndex) {
    // A reference to the manager's own set, so the bits set here count at once for the assignments
    // constructed below.
    BitArray& reserved = Drill().GetReservedTools();
    for (int32_t i = 1; i <= 3; ++i) {
        reserved.Set(i);
    }
    // With 1 to 3 reserved, the new assignment takes 4, the lowest free number.
    EXPECT_EQ(ToolAssn(Mil(28), 1, 5).GetIndex(), 4);
    for (int32_t i = 1; i <= 80; ++i) {
        reserved.Set(i);
    }
    // All of 1 to 80 are taken, and index 0 stands for no free number.
    EXPECT_EQ(ToolAssn(Mil(28), 1, 5).GetIndex(), 0);
    // A file whose set is shorter than 81 bits: no test beyond its end.
    ASSERT_TRUE(ReadDrill(DrillSection(2, {}, {})));
    // The two-bit set reserves number 1, so the search has to go on to 2, just past what the file
    // held.
    EXPECT_EQ(Drill().FirstFreeToolNumber(), 2);
}

TEST_F(CamSettingsTest, DamagedDrillSectionsFailTheRead) {
    test::AssertRecorder asserts;
    // Two tools under number 1: as with D codes, a duplicate index fails the read.
    const Writer twoOfOne = [](FileObj& s) {
        ToolRecord(s, 1, Mil(28));
        ToolRecord(s, 1, Mil(30));
    };
    EXPECT_FALSE(ReadDrill(DrillSection(81, twoOfOne, {})));
    // The three lists are empty and properly ended; just the section's closing record is absent,
    // and that alone fails the read.
    EXPECT_FALSE(ReadDrill(DrillSection(81, {}, {}, false)));
    const std::vector<uint8_t> good = DrillSection(
        81, [](FileObj& s) { ToolRecord(s, 1, Mil(28)); },
        [](FileObj& s) { ToolAssnRecord(s, 1, 1, Mil(28), 1); });
    // The uncut section has to read first, otherwise the failures below would say nothing about
    // the cuts.
    ASSERT_TRUE(ReadDrill(good));
    // Starts with no bytes at all and goes up in steps of 5, stopping short of the full length, so
    // each piece lacks at least the end of the closing record.
    for (size_t cut = 0; cut + 1 < good.size(); cut += 5) {
        EXPECT_FALSE(ReadDrill(std::vector<uint8_t>(good.begin(), good.begin() + cut))) << cut;
    }
}

TEST_F(CamSettingsTest, DrillSectionRoundTripsByteForByte) {
    // The state to be written comes from a read. Tool 3 and assignment 7 leave gaps before them,
    // so an output that renumbered its members would show.
    ASSERT_TRUE(ReadDrill(DrillSection(
        81, [](FileObj& s) { ToolRecord(s, 3, Mil(40)); },
        [](FileObj& s) { ToolAssnRecord(s, 7, 3, Mil(40), 0); })));
    auto* entry = new CamQueueEntry();
    ASSERT_TRUE(entry->Init());
    entry->SetName("Drill");
    ASSERT_TRUE(Drill().GetCamQueue().Add(entry));
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(Drill());
    boardtest::Board other;
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenRead(bytes));
    ASSERT_TRUE(other.design.GetNcDrillMgr()->Read(&s));
    EXPECT_EQ(boardtest::RecordBytes(*other.design.GetNcDrillMgr()), bytes);
}

TEST_F(CamSettingsTest, SettingsFileDefaults) {
    struct Case {
        const char* value;
        int32_t number, code, zero;
    };
    // The last case shows the built-in values 0, 1 and 0. Each field is judged alone: in "5,1,1"
    // only the first falls back to its default, and in "1" the two that are absent keep theirs.
    const Case cases[] = {
        {"2,1,2", 2, 1, 2},
        {"5,1,1", 0, 1, 1},  // the number format out of range is ignored
        {"1", 1, 1, 0},
        {"x", 0, 1, 0},
    };
    for (const Case& c : cases) {
        test::ScopedSettingsFile settings(std::string("[Brasca]\nNCDrillFormats=") + c.value +
                                          "\nNCDrillViewLog=0\n");
        // A new manager for each case, since fields the settings file does not supply would
        // otherwise keep the values of the case before.
        NcDrillMgr mgr(&board.design);
        ASSERT_TRUE(mgr.Init(""));
        mgr.LoadDefaults();
        EXPECT_EQ(mgr.numberFormat, c.number) << c.value;
        EXPECT_EQ(mgr.codeFormat, c.code) << c.value;
        EXPECT_EQ(mgr.zeroFormat, c.zero) << c.value;
        EXPECT_EQ(mgr.viewLog, 0) << c.value;
    }
}

TEST_F(CamSettingsTest, TheSameDrillPathAgainLeavesTheDesignUnmodified) {
    Drill().SetOutputPath("out/nc");
    // The setter turns the path to capitals. A path read from a section is kept as stored, as
    // "drill" is above.
    EXPECT_EQ(Drill().GetOutputPath(), "OUT/NC");
    // Cleared here so that the checks below see just the effect of the calls that follow.
    board.design.SetModifiedFlag(false);
    // Becomes OUT/NC, equal to the stored path, so the design is not marked as modified.
    Drill().SetOutputPath("OUT/nc");
    EXPECT_FALSE(board.design.IsModified());
    Drill().SetOutputPath("other");
    EXPECT_TRUE(board.design.IsModified());
}

TEST_F(CamSettingsTest, DrillSpanOfAThroughVia) {
    PadViaStyle* style = board.AddStyle(ObjKind::kViaStyle, "V", Mil(12));
    PadVia* via = board.Place(ObjKind::kVia, style, {Mil(100), Mil(100)});
    BitArray layers(1000);
    ASSERT_TRUE(layers.Allocate());
    layers.Set(1);
    layers.Set(2);
    // Layers 1 and 2 alone are not enough: a through via also passes the inner and the plane
    // layer, and the set matches once those are in it.
    EXPECT_FALSE(Drill().DrillSpanMatchesLayers(*via, layers));
    layers.Set(board.kInner);
    layers.Set(board.kPlane);
    EXPECT_TRUE(Drill().DrillSpanMatchesLayers(*via, layers));
    PadViaStyle* noHole = board.AddStyle(ObjKind::kViaStyle, "V0", 0);
    // The set that just matched does not help here: a via with hole size 0 has nothing to drill.
    EXPECT_FALSE(Drill().DrillSpanMatchesLayers(
        *board.Place(ObjKind::kVia, noHole, {Mil(200), Mil(100)}), layers));
}

}  // namespace
