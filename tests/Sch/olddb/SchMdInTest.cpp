// The older schematic database import's driver and one file's conversion, driven by records
// made in memory: the port distance setting, sheet sizes and offsets, the graphics
// conversions, the annotations, the file's checks and finishing, and the import's outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Wire.h"
#include "Sch/olddb/SchLayerMapDlg.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/XrefFileDlg.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/interchange/WrafAnnotate.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "platform/framework/FailedResults.h"
#include "tests/Sch/fixtures/MemoryMdSource.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

// Named, so that a unity batch with the other tests of the folder sees no two helpers of one
// name.
namespace schmdin_test {

namespace fs = std::filesystem;

// Design units in one mil. 10 mil make 25400 units and 60 inches, 60000 mil, make 152400000.
constexpr int32_t kMil = 2540;
// A predefined layer the default layer map converts.
constexpr int32_t kNotesLayer = 11491;

// File values are tenths of a mil: the importer multiplies by 10 before converting mils.
double FileMil(double mils) {
    // 100 mil goes into a record as 10.0, and the tests expect it back as 254000 units at scale
    // 100.
    return mils / 10.0;
}

// Lets a test state a position in mils: At(400, 200) holds 40.0 and 20.0, which convert at scale
// 100 to (1016000, 508000).
WrafPoint At(double xMil, double yMil) {
    return {FileMil(xMil), FileMil(yMil)};
}

// A schematic database's environment: the type keyword, a unit record of the name and code
// (none for an empty name) and a layer table.
void FillEnvironment(WrafReader& reader, const std::string& unitName = "MIL", int32_t code = 0,
                     const char* type = "Schematic") {
    // A null type leaves the keyword record out altogether, which is not the same as a record with
    // the wrong word in it.
    if (type != nullptr) {
        reader.environment.dbType = std::make_unique<Wraf_DBtype>();
        reader.environment.dbType->text = type;
    }
    // The unit record also chooses the family of sheet sizes: with "MIL" and 0 the tests below
    // expect inch sizes, with "MM" and 2 metric ones.
    if (!unitName.empty()) {
        reader.environment.dbUnit = std::make_unique<Wraf_DBunit>();
        reader.environment.dbUnit->text = unitName;
        reader.environment.dbUnit->unitCode = code;
    }
    // The layer table is made whatever the arguments are. A test that wants a database without one
    // resets layerNames after this call.
    reader.environment.layerNames = std::make_unique<Wraf_Lyrstr>();
    reader.environment.layerNames->entries.push_back({"NOTES", 0});
}

// The points come in file values, through At, while the width comes in mils and is converted here.
// The default layer is one the default map converts, so that an item reaches the sheet unless a
// test picks another layer.
std::unique_ptr<Wraf_L> Polyline(std::vector<WrafPoint> points, double widthMil = 10,
                                 int32_t layer = kNotesLayer) {
    auto line = std::make_unique<Wraf_L>();
    line->points = std::move(points);
    line->width = FileMil(widthMil);
    line->layer = layer;
    return line;
}

// Every object of the current sheet.
std::vector<DrawObj*> SheetObjects(SchDesign& design) {
    // The locator keeps objects in its tree and in a side list, and both are read, or a count of
    // the sheet's objects could come out too low. The pointers are borrowed: they hold as long as
    // the sheet keeps its objects.
    std::vector<DrawObj*> objects;
    Locator* index = design.GetSheetMgr()->GetCurrentSheet()->GetLocator();
    index->GetTree().ForEachObject([&](DrawObj* object) { objects.push_back(object); });
    objects.insert(objects.end(), index->GetSideList().begin(), index->GetSideList().end());
    return objects;
}

// Picks by dynamic_cast and keeps the order, so an object of a class derived from T counts as a T
// too.
template <class T>
std::vector<T*> OfType(const std::vector<DrawObj*>& objects) {
    std::vector<T*> found;
    for (DrawObj* object : objects) {
        if (auto* typed = dynamic_cast<T*>(object)) {
            found.push_back(typed);
        }
    }
    return found;
}

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed search
// for its text, not as an error here.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh schematic, an importer over a source in memory and a database path beside which
// the log goes.
class SchMdInTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the source moves into the importer. Through it a test goes
    // on scripting the records and reading the close count while the importer holds the source.
    SchMdInTest() {
        auto made = std::make_unique<MemoryMdSource>();
        source = made.get();
        // The callbacks return 0 for success. A test replaces this one when it needs another type,
        // unit or layer table.
        source->environment = [](WrafReader& reader) {
            FillEnvironment(reader);
            return 0;
        };
        importer = std::make_unique<SchMdIn>(*s.design, std::move(made));
        // Just the path is made here, as the folder itself comes in SetUp. The records come from
        // the source in memory, so no database file has to be written. The workspace set below
        // reaches 60 inches to either side of the origin.
        database = (folder / "SHEET1.DB").string();
        // As the driver sets it for the files it imports.
        s.Sheets().SetWorkspace(AppRect(AppRect::kCorners, -152400000, -152400000, 152400000,
                                        152400000));
    }
    ~SchMdInTest() override { fs::remove_all(folder); }

    // The log takes the database's name with the extension ERR, in the same folder.
    std::string LogText() { return ReadText((folder / "SHEET1.ERR").string()); }

    // Declared ahead of the importer, which is built over this design. Members go in reverse
    // order, so the importer is destroyed while its design still exists.
    test::NewSchematic s;
    MemoryMdSource* source = nullptr;
    std::unique_ptr<SchMdIn> importer;
    // The test's name keeps the folders of different tests apart. gtest sets the current test
    // before it builds the fixture, so the name can be read in a member initialiser.
    fs::path folder = fs::temp_directory_path() /
                      ("schmdin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string database;

    void SetUp() override { fs::create_directories(folder); }
};

// The setting is in mils: 50 gives 50 * 2540 = 127000 units. Text without a number is treated like
// zero and negative values and gives the default.
TEST(SchMdInSettingTest, PortDistanceKeepsTheDefaultBelowOneUnitAndStopsAtSixtyInches) {
    const struct {
        const char* value;
        int32_t units;
    } cases[] = {
        {"", SchMdIn::kDefaultPortDistance},
        {"0", SchMdIn::kDefaultPortDistance},
        {"-50", SchMdIn::kDefaultPortDistance},
        {"abc", SchMdIn::kDefaultPortDistance},
        {"50", 127000},
        {"60000", 152400000},
        // Beyond 60 inches, and beyond what 32 bits hold: 60 inches.
        {"60001", 152400000},
        {"99999999999999999999", 152400000},
    };
    // 60001 mil would be 152402540 units, which still fits 32 bits, so that row checks the limit
    // itself. The twenty digit row checks a number that does not fit at all.
    for (const auto& c : cases) {
        EXPECT_EQ(SchMdIn::PortDistanceFromSetting(c.value), c.units) << c.value;
    }
}

TEST(SchMdInSettingTest, SheetSizeIsTheFirstStandardSizeThatHoldsTheExtent) {
    // Builds an extent of whole inches with its lower left corner at the origin.
    auto inches = [](int32_t x, int32_t y) {
        return AppRect(AppRect::kCorners, 0, 0, x * 1000 * kMil, y * 1000 * kMil);
    };
    // 10 by 8 inches fits into 11 by 8.5. At 12 inches the width alone is too much, and the next
    // size, 17 by 11, is taken although the height would still have fitted.
    EXPECT_EQ(SchMdIn::SheetSizeFor(inches(10, 8), false), AppPoint(11000 * kMil, 8500 * kMil));
    EXPECT_EQ(SchMdIn::SheetSizeFor(inches(12, 8), false), AppPoint(17000 * kMil, 11000 * kMil));
    // No standard size holds 50 by 40 inches, so the sheet is made to measure: the extent and one
    // mil more each way.
    EXPECT_EQ(SchMdIn::SheetSizeFor(inches(50, 40), false),
              AppPoint(50000 * kMil + kMil, 40000 * kMil + kMil));
    // The same extents against the metric sizes: 10 by 8 inches are 254 by 203.2 mm and fit 297 by
    // 210, while 12 inches are 304.8 mm and need the sheet of 420 by 297.
    EXPECT_EQ(SchMdIn::SheetSizeFor(inches(10, 8), true), AppPoint(MmToUnits(297), MmToUnits(210)));
    EXPECT_EQ(SchMdIn::SheetSizeFor(inches(12, 8), true), AppPoint(MmToUnits(420), MmToUnits(297)));
    // The extent counts from its own corner, wherever it lies.
    EXPECT_EQ(SchMdIn::SheetSizeFor(AppRect(AppRect::kCorners, -5000 * kMil, -4000 * kMil,
                                            5000 * kMil, 4000 * kMil),
                                    false),
              AppPoint(11000 * kMil, 8500 * kMil));
}

TEST(SchMdInSettingTest, OffsetMovesTheLowerLeftCornerIntoWholeStepsClearOfTheOrigin) {
    const struct {
        int32_t xMil, yMil, dxMil, dyMil;
    } cases[] = {
        {100, 700, 500, 0},
        {-100, -100, 500, 500},
        {0, 0, 500, 500},
        {1200, -600, -500, 1000},
    };
    // Steps are 500 mil, and each axis moves by itself: 100 + 500 = 600, 700 stays, -100 + 500 =
    // 400, 0 + 500 = 500, 1200 - 500 = 700 and -600 + 1000 = 400. Whole steps keep objects on any
    // grid that divides 500 mil.
    for (const auto& c : cases) {
        // The far corner is the same in each row, so the differences between the results come from
        // the lower left corner.
        const AppRect extent(AppRect::kCorners, c.xMil * kMil, c.yMil * kMil, 20000 * kMil,
                             20000 * kMil);
        EXPECT_EQ(SchMdIn::SheetOffset(extent), AppPoint(c.dxMil * kMil, c.dyMil * kMil))
            << c.xMil << "," << c.yMil;
    }
}

TEST(SchMdInSettingTest, UcRenameStopsWhenNoLongerNameCanComeInsteadOfLoopingForever) {
    int32_t tries = 0;
    std::string name = "UC12";
    // The callback refuses each candidate. The rename has to give up by itself, return false and
    // leave the name as it was; the bound on the tries shows that the growing name runs into a
    // limit.
    EXPECT_FALSE(SchMdIn::NameForUcComponent(name, [&](std::string&) {
        ++tries;
        return false;
    }));
    EXPECT_EQ(name, "UC12");
    EXPECT_LT(tries, 30);
    // The second try has one more X.
    std::vector<std::string> asked;
    // The callback gets the candidate by reference and may change it before it accepts. Here "X"
    // becomes "X_1" and is refused, and the next try starts from "XX", not from the changed text.
    // The accepted "XX_1" is what ends up in the name.
    EXPECT_TRUE(SchMdIn::NameForUcComponent(name, [&](std::string& candidate) {
        asked.push_back(candidate);
        candidate += "_1";
        return asked.size() == 2;
    }));
    EXPECT_EQ(asked, (std::vector<std::string>{"X", "XX"}));
    EXPECT_EQ(name, "XX_1");
}

TEST_F(SchMdInTest, PolylineGivesOneSegmentPerPairOfPointsAndTheCursorBelongsToTheItem) {
    // The conversions are called directly here, without ImportFile, so the importer's environment
    // has to be filled by hand first.
    FillEnvironment(*importer);
    SchMdSegmentCursor cursor;
    // One point makes no pair, so the first call already gives null.
    const auto single = Polyline({At(0, 0)});
    EXPECT_EQ(importer->NextLineSegment(*single, 100, cursor), nullptr);

    const auto three = Polyline({At(0, 0), At(100, 0), At(100, 200)});
    // Line style 2 in the record comes out as the dashed pen.
    three->lineStyle = 2;
    auto first = importer->NextLineSegment(*three, 100, cursor);
    ASSERT_NE(first, nullptr);
    auto* line = dynamic_cast<SchLine*>(first.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->StartPoint(), AppPoint(0, 0));
    EXPECT_EQ(line->EndPoint(), AppPoint(100 * kMil, 0));
    EXPECT_EQ(line->GetPenStyle(), Line::kPenDashed);
    // A conversion abandoned here leaves nothing behind for the next item's own cursor.
    SchMdSegmentCursor fresh;
    // Progress lives in the cursor, not in the importer: a new cursor starts the same polyline at
    // its first point while the other one stands in the middle.
    auto other = importer->NextLineSegment(*three, 100, fresh);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(static_cast<Line&>(*other).StartPoint(), AppPoint(0, 0));
    // The first cursor goes on with the second segment, unmoved by the conversion in between.
    // Three points give two segments, so the call after it returns null and sets the cursor back
    // to 0, ready for another item.
    ASSERT_NE(importer->NextLineSegment(*three, 100, cursor), nullptr);
    EXPECT_EQ(importer->NextLineSegment(*three, 100, cursor), nullptr);
    EXPECT_EQ(cursor.next, 0);

    // On the bus layer a bus segment of the bus width; a scale halves the coordinates.
    const auto bus = Polyline({At(0, 0), At(400, 0)}, 10, 11492);
    SchMdSegmentCursor busCursor;
    // The scale is a percentage: 400 mil at 50 end at 200 mil.
    auto segment = importer->NextLineSegment(*bus, 50, busCursor);
    auto* wire = dynamic_cast<Wire*>(segment.get());
    ASSERT_NE(wire, nullptr);
    EXPECT_TRUE(wire->IsBus());
    // Neither the 10 mil in the record nor the scale touches the width of a bus, which stays the
    // fixed one.
    EXPECT_EQ(wire->GetWidth(), Wire::kBusWidth);
    EXPECT_EQ(wire->EndPoint(), AppPoint(200 * kMil, 0));
}

// The sides of a box run corner to corner round it at any scale, and the segments of a
// polyline point to point; a point out of range ends the item at the first step that needs it.
TEST_F(SchMdInTest, SidesAndSegmentsJoinTheirPointsAndStopAtOneOutOfRange) {
    FillEnvironment(*importer);
    using Ends = std::vector<std::pair<AppPoint, AppPoint>>;
    // Drives a conversion until it returns null and collects the end points in order. The cast to
    // Line holds because the items used here become plain lines.
    const auto ends = [](auto&& next) {
        SchMdSegmentCursor cursor;
        Ends out;
        while (auto made = next(cursor)) {
            const auto& line = static_cast<const Line&>(*made);
            out.emplace_back(line.StartPoint(), line.EndPoint());
        }
        // Checked after each run, so also when an item stops early at a point out of range: the
        // cursor must not keep a position inside the broken item.
        EXPECT_EQ(cursor.next, 0);
        return out;
    };
    Wraf_R box;
    box.first = At(100, 0);
    box.second = At(400, 200);
    box.width = FileMil(10);
    for (const int32_t scale : {100, 50}) {
        SCOPED_TRACE(scale);
        // At scale 50 the corners are l = 127000, r = 508000 and t = 254000. The multiplication
        // comes before the division and still fits 32 bits: 400 mil * 100 is 101600000.
        const int32_t l = 100 * kMil * scale / 100;
        const int32_t r = 400 * kMil * scale / 100;
        const int32_t t = 200 * kMil * scale / 100;
        // The sides start at the first corner, run along the bottom and go round, each beginning
        // where the one before ended, so the last one closes the box.
        EXPECT_EQ(ends([&](SchMdSegmentCursor& c) { return importer->NextBoxSide(box, scale, c); }),
                  (Ends{{AppPoint(l, 0), AppPoint(r, 0)},
                        {AppPoint(r, 0), AppPoint(r, t)},
                        {AppPoint(r, t), AppPoint(l, t)},
                        {AppPoint(l, t), AppPoint(l, 0)}}));
    }
    // The second corner's y is beyond any coordinate. The bottom side needs just the first y and
    // is still made; the right side needs the bad value, and the box ends there.
    Wraf_R far;
    far.first = box.first;
    far.second = {box.second.x, 1e12};
    far.width = box.width;
    EXPECT_EQ(ends([&](SchMdSegmentCursor& c) { return importer->NextBoxSide(far, 100, c); }),
              (Ends{{AppPoint(100 * kMil, 0), AppPoint(400 * kMil, 0)}}));
    // The second segment would need the third point, so one segment is made. The last point is in
    // range, but the conversion does not skip ahead to it.
    const auto broken = Polyline({At(0, 0), At(100, 0), {1e12, 0}, At(0, 0)});
    EXPECT_EQ(
        ends([&](SchMdSegmentCursor& c) { return importer->NextLineSegment(*broken, 100, c); }),
        (Ends{{AppPoint(0, 0), AppPoint(100 * kMil, 0)}}));
    // A polyline stays open: four points give three segments, with no side back to the start as a
    // box has.
    const auto path = Polyline({At(0, 0), At(100, 0), At(100, 300), At(0, 300)});
    EXPECT_EQ(ends([&](SchMdSegmentCursor& c) { return importer->NextLineSegment(*path, 100, c); }),
              (Ends{{AppPoint(0, 0), AppPoint(100 * kMil, 0)},
                    {AppPoint(100 * kMil, 0), AppPoint(100 * kMil, 300 * kMil)},
                    {AppPoint(100 * kMil, 300 * kMil), AppPoint(0, 300 * kMil)}}));
}

TEST_F(SchMdInTest, RectangleAlwaysGivesFourSidesAndWidthsSnapToTenOrThirtyMil) {
    FillEnvironment(*importer);
    // A box without height still gives four sides. Two of them have no length, and leaving those
    // out is not this conversion's job.
    Wraf_R flat;
    flat.first = At(0, 0);
    flat.second = At(300, 0);
    flat.width = FileMil(29);
    SchMdSegmentCursor cursor;
    int32_t sides = 0;
    while (auto side = importer->NextBoxSide(flat, 100, cursor)) {
        EXPECT_EQ(static_cast<Line&>(*side).GetWidth(), 10 * kMil);
        ++sides;
    }
    EXPECT_EQ(sides, 4);

    // Below 30 mil a width is drawn as 10 mil, from 30 mil on as 30. Zero therefore becomes 10
    // mil, and 80 mil comes down to 30. Arcs and circles must agree on this.
    const struct {
        double widthMil;
        int32_t drawnMil;
    } widths[] = {{0, 10}, {29, 10}, {29.9, 10}, {30, 30}, {80, 30}};
    for (const auto& w : widths) {
        Wraf_Arc arc;
        arc.centre = At(0, 0);
        arc.start = At(100, 0);
        arc.end = At(0, 100);
        arc.width = FileMil(w.widthMil);
        auto made = importer->MakeArc(arc, 100);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(static_cast<MorvelArc&>(*made).GetWidth(), w.drawnMil * kMil) << w.widthMil;
        Wraf_C circle;
        circle.radius = FileMil(50);
        circle.width = FileMil(w.widthMil);
        auto round = importer->MakeCircle(circle, 100);
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(static_cast<MorvelArc&>(*round).GetWidth(), w.drawnMil * kMil) << w.widthMil;
    }
    // In design units the border is 30 * 2540 = 76200: one unit less gives 10 mil, the border
    // itself gives 30 mil.
    EXPECT_EQ(SchMdIn::SnapLineWidth(76199), 25400);
    EXPECT_EQ(SchMdIn::SnapLineWidth(76200), 76200);
}

TEST_F(SchMdInTest, FileMovesItsSheetRenamesUcComponentsAndAddsTheTitleFields) {
    source->annotations = [](Wraf_ANNOTATE& record) {
        // This line gives the extent its lower left corner, (100, 700) mil. By the offset rule the
        // sheet's contents move by (500, 0), which explains the positions expected below.
        record.items.push_back(Polyline({At(100, 700), At(2100, 700)}));
        // Zero length: refused by the sheet and left out without a word.
        record.items.push_back(Polyline({At(900, 900), At(900, 900)}));
        return 0;
    };
    // Two attributes are given, but a single field is expected: TITLE becomes a layer number
    // field, and DRAWN adds nothing.
    source->sheetSymbol = [](WrafReader& reader) {
        reader.symbol.attributes = std::make_unique<Wraf_ATR>();
        auto title = std::make_unique<Wraf_At>();
        title->name = "TITLE";
        title->position = At(1000, 1000);
        title->settings.size = FileMil(80);
        auto other = std::make_unique<Wraf_At>();
        other->name = "DRAWN";
        reader.symbol.attributes->attributes.push_back(std::move(title));
        reader.symbol.attributes->attributes.push_back(std::move(other));
        return 0;
    };
    SchNetMgr& nets = *s.design->GetSchNetMgr();
    auto* uc = new CmpInst();
    uc->SetName("UC12");
    // The component needs a free id before it is added, and it has to be among the nets before the
    // import runs, which then renames it.
    uc->SetIndex(static_cast<int16_t>(nets.FindFreeComponentId()));
    ASSERT_TRUE(nets.AddComponent(uc, false, false, nullptr, false));

    // Wire segments the nets left: one of no length goes.
    for (const int32_t length : {400, 0}) {
        std::unique_ptr<Wire> wire(Wire::WireFromPoints(
            ObjKind::kWire, AppPoint(3000 * kMil, 3000 * kMil),
            AppPoint((3000 + length) * kMil, 3000 * kMil), 0, 0));
        wire->SetLayer(static_cast<int16_t>(importer->CurrentSheetNumber()));
        // Objects waiting here are placed by ImportFile, which leaves the list empty. They carry
        // the current sheet's number as their layer.
        importer->pendingObjects.push_back(std::move(wire));
    }

    EXPECT_EQ(importer->ImportFile(database.c_str()), SchMdResult::kImported);
    EXPECT_EQ(source->closeCount, 1);
    EXPECT_TRUE(importer->pendingObjects.empty());
    const std::vector<DrawObj*> objects = SheetObjects(*s.design);
    const std::vector<Wire*> wires = OfType<Wire>(objects);
    ASSERT_EQ(wires.size(), 1u);
    // Wire, line and title move by the same 500 mil to the right: 3000 to 3500, 100 to 600 and
    // 1000 to 1500. Were one kind left out of the move, the drawing would come apart.
    EXPECT_EQ(wires[0]->StartPoint(), AppPoint(3500 * kMil, 3000 * kMil));
    const std::vector<SchLine*> lines = OfType<SchLine>(objects);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->StartPoint(), AppPoint(600 * kMil, 700 * kMil));
    const std::vector<Field*> fields = OfType<Field>(objects);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->GetFieldKind(), Field::kLayerNumber);
    EXPECT_EQ(fields[0]->GetLocation(), AppPoint(1500 * kMil, 1000 * kMil));
    // The digits and the UC are dropped for "X", and the name the component ends up with carries
    // the suffix _1.
    EXPECT_EQ(uc->GetNameString(), "X_1");
    // Neither the items without length nor the rename counts as a warning or an error.
    EXPECT_EQ(importer->warningCount + importer->errorCount, 0);
}

TEST_F(SchMdInTest, FileChecksItsDatabaseTypeLayerTableAndArea) {
    test::ScriptedMessageBoxes boxes;
    // A database of another type is answered with box 16111 and ends as cancelled, not failed, and
    // adds nothing to the error count, which is 1 after the next run.
    source->environment = [](WrafReader& reader) {
        FillEnvironment(reader, "MIL", 0, "Board");
        return 0;
    };
    EXPECT_EQ(importer->ImportFile(database.c_str()), SchMdResult::kCancelled);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().caption.find("16111"), std::string::npos);

    // Without a layer table the file fails with one counted error and no further box.
    source->environment = [](WrafReader& reader) {
        FillEnvironment(reader);
        reader.environment.layerNames.reset();
        return 0;
    };
    EXPECT_EQ(importer->ImportFile(database.c_str()), SchMdResult::kFailed);
    EXPECT_EQ(importer->errorCount, 1);

    source->environment = [](WrafReader& reader) {
        FillEnvironment(reader);
        return 0;
    };
    source->annotations = [](Wraf_ANNOTATE& record) {
        // Inside 60 inches each way, but 80 inches wide.
        record.items.push_back(Polyline({At(-40000, 0), At(40000, 0)}));
        return 0;
    };
    // The counts add up over the runs of one importer, so this second failure brings the errors to
    // 2. The extent of 80 inches fails although each end lies within the 60 inch workspace.
    EXPECT_EQ(importer->ImportFile(database.c_str()), SchMdResult::kFailed);
    EXPECT_EQ(importer->errorCount, 2);
    // A result other than 0 from the open fails the file as well.
    source->openResult = 2;
    EXPECT_EQ(importer->ImportFile(database.c_str()), SchMdResult::kFailed);
    // Four runs, four closes: the source is closed after a failed open and after each refusal too.
    EXPECT_EQ(source->closeCount, 4);
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(SchMdInTest, AnnotationsOfEveryKindAndTheMessagesOfThoseThatDoNotConvert) {
    source->annotations = [](Wraf_ANNOTATE& record) {
        auto rect = std::make_unique<Wraf_R>();
        rect->layer = kNotesLayer;
        rect->first = At(0, 0);
        rect->second = At(200, 100);
        record.items.push_back(std::move(rect));
        auto filled = std::make_unique<Wraf_Fr>();
        filled->layer = kNotesLayer;
        filled->first = At(300, 0);
        filled->second = At(500, 100);
        record.items.push_back(std::move(filled));
        auto flat = std::make_unique<Wraf_Fr>();
        flat->layer = kNotesLayer;
        flat->first = At(600, 0);
        flat->second = At(900, 0);
        record.items.push_back(std::move(flat));
        auto text = std::make_unique<Wraf_T>();
        text->layer = kNotesLayer;
        text->text = "NOTE";
        text->position = At(100, 300);
        text->settings.size = FileMil(100);
        record.items.push_back(std::move(text));
        auto circle = std::make_unique<Wraf_C>();
        circle->layer = kNotesLayer;
        circle->centre = At(1000, 1000);
        circle->radius = FileMil(100);
        record.items.push_back(std::move(circle));
        // A radius no coordinate holds, and a kind the sheet has no object for.
        auto huge = std::make_unique<Wraf_C>();
        huge->layer = kNotesLayer;
        huge->radius = 1e12;
        record.items.push_back(std::move(huge));
        auto via = std::make_unique<Wraf_V>();
        via->layer = kNotesLayer;
        record.items.push_back(std::move(via));
        // Layers the default map does not convert go without a word.
        record.items.push_back(Polyline({At(0, 0), At(100, 0)}, 10, 11494));
        auto hidden = std::make_unique<Wraf_V>();
        hidden->layer = 11495;
        record.items.push_back(std::move(hidden));
        return 0;
    };
    EXPECT_EQ(importer->ImportFile(database.c_str()), SchMdResult::kImported);
    const std::vector<DrawObj*> objects = SheetObjects(*s.design);
    // Four sides of the box and one line from the filled box without height, which has no area to
    // fill. The polyline on layer 11494 adds none.
    EXPECT_EQ(OfType<SchLine>(objects).size(), 5u);
    EXPECT_EQ(OfType<MorvelPoly>(objects).size(), 1u);
    EXPECT_EQ(OfType<MorvelText>(objects).size(), 1u);
    EXPECT_EQ(OfType<MorvelArc>(objects).size(), 1u);
    // The warning is for the circle whose radius is out of range, the error for the via. The
    // second via adds no error, as its layer is not converted.
    EXPECT_EQ(importer->warningCount, 1);  // 15908
    EXPECT_EQ(importer->errorCount, 1);    // 15913

    // A read that ends with something other than 0 is handed back to the caller as it is.
    source->annotations = [](Wraf_ANNOTATE&) { return 1; };
    EXPECT_EQ(importer->ConvertAnnotations(), 1);
}

TEST_F(SchMdInTest, ImportSizesTheSheetsWritesTheCountsAndClearsTheDesignOnFailure) {
    // The queued answer is for the summary box and declines its offer to show the log.
    test::ScriptedMessageBoxes boxes({plat::MessageAnswer::Cancel});
    test::ScopedSettingsFile settings("[Brasca]\n[WRAF]\nMaxDistanceToPort=50\n");
    source->environment = [](WrafReader& reader) {
        FillEnvironment(reader, "MM", 2);
        return 0;
    };
    source->annotations = [](Wraf_ANNOTATE& record) {
        // 5000 by 4000 mil are 127 by 101.6 mm, so with the unit MM the sheet is the smallest
        // metric size, 297 by 210.
        record.items.push_back(Polyline({At(0, 0), At(5000, 4000)}));
        auto huge = std::make_unique<Wraf_C>();
        huge->layer = kNotesLayer;
        huge->radius = 1e12;
        record.items.push_back(std::move(huge));
        return 0;
    };
    EXPECT_EQ(importer->Import(database.c_str()), SchMdResult::kImported);
    EXPECT_EQ(importer->portDistance, 127000);
    EXPECT_EQ(s.design->GetSheetMgr()->GetWorkspace(),
              AppRect(AppRect::kCorners, 0, 0, MmToUnits(297), MmToUnits(210)));
    // Warnings only: the summary box offers the log.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().caption.find("16101"), std::string::npos);
    const std::string log = LogText();
    EXPECT_NE(log.find("Errors: 0"), std::string::npos) << log;
    EXPECT_NE(log.find("Warnings: 1"), std::string::npos) << log;

    // A run whose file fails after placing objects (they span more than 60 inches) leaves the
    // design empty, with the workspace it had.
    test::NewSchematic again;
    // Taken before the run, because the import changes the workspace while it works and has to put
    // this one back when it fails.
    const AppRect workspace = again.design->GetSheetMgr()->GetWorkspace();
    auto made = std::make_unique<MemoryMdSource>();
    made->environment = [](WrafReader& reader) {
        FillEnvironment(reader);
        return 0;
    };
    made->annotations = [](Wraf_ANNOTATE& record) {
        // The first line could be placed by itself; the second stretches the extent to 80 inches.
        // So the failure comes with objects already made, and these have to go again.
        record.items.push_back(Polyline({At(0, 0), At(500, 0)}));
        record.items.push_back(Polyline({At(-40000, 0), At(40000, 0)}));
        return 0;
    };
    SchMdIn failing(*again.design, std::move(made));
    // The request from the first import is dropped and a new answer queued, so that the count
    // below is for the failing run alone.
    boxes.Clear();
    boxes.Queue(plat::MessageAnswer::Cancel);
    EXPECT_EQ(failing.Import(database.c_str()), SchMdResult::kFailed);
    EXPECT_TRUE(SheetObjects(*again.design).empty());
    EXPECT_EQ(again.design->GetSheetMgr()->GetWorkspace(), workspace);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().caption.find("16101"), std::string::npos);
    EXPECT_NE(LogText().find("Errors: 1"), std::string::npos);
}

TEST_F(SchMdInTest, CancellingTheCrossReferenceOrLayerDialogClearsTheDesignWithoutASummary) {
    // Boxes and dialogs are made anew in each round, so a cancel scripted for one dialog does not
    // reach into the round for the other.
    for (const uint32_t dialog : {XrefFileDlg::kTemplateId, SchLayerMapDlg::kTemplateId}) {
        test::ScriptedMessageBoxes boxes;
        test::ScriptedDialogs dialogs;
        dialogs.Answer(dialog, plat::kIdCancel);
        // Something on the sheet before, which the cancel clears.
        FillEnvironment(*importer);
        SchMdSegmentCursor cursor;
        const auto polyline = Polyline({At(1000, 1000), At(2000, 1000)});
        std::unique_ptr<DrawObj> line = importer->NextLineSegment(*polyline, 100, cursor);
        ASSERT_TRUE(importer->PlaceObject(*line));
        // The sheet holds the object once PlaceObject has succeeded, so the unique_ptr must let go
        // or the object would be deleted twice. On a failed placing the assertion leaves before
        // this line, and the pointer still frees the line.
        line.release();
        EXPECT_EQ(importer->Import(database.c_str()), SchMdResult::kCancelled) << dialog;
        EXPECT_TRUE(SheetObjects(*s.design).empty()) << dialog;
        EXPECT_EQ(boxes.Count(), 0u) << dialog;
    }
}

// Written in binary, so the line ends in the file are the same on each platform.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST_F(SchMdInTest, ConfigurationGivesASheetPerEntryAndReadsTheFilesFoundInAnyCase) {
    // What was left out is said; the summary's offer of the log is declined.
    test::ScriptedMessageBoxes boxes({plat::MessageAnswer::Ok, plat::MessageAnswer::Cancel});
    // Entries 1 and 3 have no file. Entry 3 also gives a path with a folder and an extension, of
    // which just "gone" stays as the sheet's name.
    WriteText(folder / "design.cfg",
              "SHEET 1 missing\n"
              "SHEET 2 Main\n"
              "SHEET 3 c:\\old\\gone.sch\n"
              "SHEET 4 io\n");
    // The case of both file names differs from their entries, "Main" and "io". What stands in the
    // files hardly matters here, as the records come from the source in memory.
    WriteText(folder / "main.sch", "database");
    WriteText(folder / "IO.SCH", "database");
    const std::string cfg = (folder / "design.cfg").string();
    EXPECT_EQ(importer->Import(cfg.c_str()), SchMdResult::kImported);
    // Each entry has its sheet, named after its file; only the two files there are read.
    EXPECT_EQ(source->closeCount, 2);
    SheetMgr& sheets = s.Sheets();
    std::vector<std::string> names;
    for (Layer* layer : sheets.GetLayers()) {
        // The list holds layers that are no sheets as well. The number is checked first, since the
        // static_cast to Sheet relies on it.
        if (layer->GetNumber() > 0) {
            names.push_back(static_cast<Sheet*>(layer)->NameText());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"missing", "Main", "gone", "io"}));
    // Unit name MIL: the ANSI sizes.
    EXPECT_EQ(sheets.GetWorkspace(), AppRect(AppRect::kCorners, 0, 0, 11000 * kMil, 8500 * kMil));
}

// A sheet file that is not there, or a sheet line damaged past recognition, leaves its sheet
// out of the design as the configuration's walk passes it over; the log counted nothing, no
// message said so and the open counted as whole. Now each goes to the log as an error, one
// message names them all, and the open counts as a result that failed.
TEST_F(SchMdInTest, ASheetLeftOutOfAConfigurationWentWithoutAWord) {
    const std::string cfg = (folder / "design.cfg").string();
    WriteText(folder / "main.sch", "database");
    const struct {
        const char* lines;
        int32_t errors;
        std::vector<std::string> said;
    } cases[] = {
        {"SHEET 1 main\nSHEET 2 gone\n", 1,
         {"Sheet 2 (gone): the file " + (folder / "GONE.SCH").string() +
          " cannot be read (No such file or directory)"}},
        {"SHEE 1 main\nSHEET 2 main\nSHEET 3\n", 2,
         {"Line 1 of design.cfg", ": SHEE 1 main", "Line 3 of design.cfg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        WriteText(cfg, c.lines);
        // The count of failed results outlives a single import, so it is cleared before each case,
        // and once more at the end for the tests that follow.
        plat::ResetFailedResults();
        test::ScriptedMessageBoxes boxes({plat::MessageAnswer::Ok, plat::MessageAnswer::Cancel});
        auto database = std::make_unique<MemoryMdSource>();
        database->environment = [](WrafReader& reader) {
            FillEnvironment(reader);
            return 0;
        };
        SchMdIn run(*s.design, std::move(database));
        // The sheets that are there are read: the design opens.
        EXPECT_EQ(run.Import(cfg.c_str()), SchMdResult::kImported);
        EXPECT_EQ(run.errorCount, c.errors);
        ASSERT_EQ(boxes.Count(), 2u);
        const std::string box = boxes.Shown()[0].text;
        // For a configuration the log is named after the configuration file, not after a sheet's
        // file.
        const std::string log = ReadText((folder / "design.ERR").string());
        for (const std::string& part : c.said) {
            EXPECT_NE(box.find(part), std::string::npos) << part << "\n" << box;
            EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log;
        }
        EXPECT_NE(log.find("Errors: " + std::to_string(run.errorCount)), std::string::npos) << log;
        // One open counts as one failed result, even in the case that leaves out two lines.
        EXPECT_EQ(plat::FailedResultCount(), 1);
    }
    plat::ResetFailedResults();
}

TEST_F(SchMdInTest, ConfigurationWithoutSheetsOrWithAnOlderProgramsFileIsRefused) {
    const std::string cfg = (folder / "DESIGN.CFG").string();
    // Two configurations have no sheet line and fail with 5463. The third names a file that begins
    // with an older program's heading and is refused with 16135, a result of its own.
    const struct {
        std::string lines;
        int32_t result;
        const char* box;
    } cases[] = {
        {"XREF parts.fil\n", SchMdResult::kFailed, "5463"},
        {"", SchMdResult::kFailed, "5463"},
        {"SHEET 1 old\n", SchMdResult::kRefused, "16135"},
    };
    WriteText(folder / "OLD.SCH", "vantrell design database 2.0 and more");
    for (const auto& c : cases) {
        // The cross-reference file that is not there is a warning: the summary follows.
        test::ScriptedMessageBoxes boxes({plat::MessageAnswer::Ok, plat::MessageAnswer::Cancel});
        WriteText(cfg, c.lines);
        SchMdIn run(*s.design, std::make_unique<MemoryMdSource>());
        EXPECT_EQ(run.Import(cfg.c_str()), c.result) << c.lines;
        ASSERT_GE(boxes.Count(), 1u) << c.lines;
        EXPECT_NE(boxes.Shown()[0].caption.find(c.box), std::string::npos) << c.lines;
        // The missing cross-reference file in the first case is a warning and brings the summary
        // as a second box. The other two cases end with the one box.
        EXPECT_EQ(boxes.Count(), run.warningCount > 0 ? 2u : 1u) << c.lines;
    }
}

TEST(SchMdInOpenTest, TheOpenHandsATaggedDatabaseToTheImportAndShows5395WhenItFails) {
    test::NewSchematic s;
    test::TempPath path(".DB");
    {
        std::ofstream out(path.str(), std::ios::binary);
        // The tag that sends a file to the import stands at offset 24, behind zero bytes. What
        // follows is filler and no readable database, so the open is bound to fail.
        out << std::string(24, '\0') << "Zentor/VANTRELL" << std::string(100, '\x7f');
    }
    test::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(s.design->LoadDesignFile(path.c_str()));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().caption.find("5395"), std::string::npos);
    // The import's log lies beside the file.
    std::string log = path.str();
    // The path ends in ".DB" because the TempPath above was given that extension, so cutting three
    // characters removes exactly the extension.
    log.replace(log.size() - 3, 3, ".ERR");
    EXPECT_TRUE(fs::exists(log));
    // The log is a file of its own beside the temporary one, so the test removes it itself.
    fs::remove(log);

    // A "design.cfg" goes to the import too (here: no sheet line, 5463, then the open's 5395);
    // the same lines under another name are an older text schematic's.
    const fs::path folder = fs::path(path.str()).parent_path() / "schmdin-open";
    fs::create_directories(folder);
    // Both files have the same contents, so the different boxes, 5463 and 5239, can come from
    // nothing but the name.
    for (const char* name : {"design.cfg", "design2.cfg"}) {
        WriteText(folder / name, "XREF none.fil\n");
        boxes.Clear();
        // The missing cross-reference is a warning: the summary is answered No.
        for (const plat::MessageAnswer answer :
             {plat::MessageAnswer::Ok, plat::MessageAnswer::Cancel, plat::MessageAnswer::Ok}) {
            boxes.Queue(answer);
        }
        EXPECT_FALSE(s.design->LoadDesignFile((folder / name).string().c_str()));
        std::string captions;
        for (const plat::MessageBoxRequest& box : boxes.Shown()) {
            // The number is the last word of a caption. For a caption without a space, npos + 1
            // wraps to 0 and the whole caption is taken.
            captions += box.caption.substr(box.caption.find_last_of(' ') + 1) + " ";
        }
        // The name is a char pointer, so it is compared through a std::string: == on two pointers
        // would compare addresses, not text.
        EXPECT_NE(captions.find(name == std::string("design.cfg") ? "5463" : "5239"),
                  std::string::npos)
            << name << ": " << captions;
    }
    fs::remove_all(folder);
}

}  // namespace schmdin_test
