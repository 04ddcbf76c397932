// The run of an older database import: the design kind, the extents, the move into the
// positive quadrant, the grid, the log's lines and the question whether to view it, and the
// board emptied after a failed or cancelled run.
#include <gtest/gtest.h>

#include "Pcb/objects/PadVia.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/import/OldDbBoardFixture.h"
#include "tests/cmn/fixtures/IndexedBox.h"

namespace olddbtest {
namespace {

constexpr int32_t kTop = PcbLayerMgr::kTop;

Section LineSection(double width, std::initializer_list<MdPair> points) {
    Section s = {{MdItemTag::Line, LineWord(width)}};
    s.insert(s.end(), points.begin(), points.end());
    return s;
}

class PcbMdImportTest : public OldDbBoardTest {};

TEST_F(PcbMdImportTest, OnlyTheBoardsDesignKindIsImported) {
    // The database layer gives every board database the board's kind; a library is another.
    ImporterScene scene(PathOf("kind.ERR"));
    for (const char* kind : {"Board", "board", "Board Library", "Schematic"}) {
        boxes.Clear();
        scene.importer.environment.dbType = std::make_unique<Wraf_DBtype>();
        scene.importer.environment.dbType->text = kind;
        const bool board = std::string(kind) == "Board" || std::string(kind) == "board";
        EXPECT_EQ(scene.importer.CheckDesignKind(),
                  board ? PcbMdImporter::kDone : PcbMdImporter::kStepCancelled)
            << kind;
        EXPECT_EQ(Boxes(16113).size(), board ? 0u : 1u) << kind;
    }
}

TEST_F(PcbMdImportTest, ADesignBelowTheAxesMovesUpInWholeStepsOf1000Mil) {
    struct Case {
        MdPair from, to;
        AppPoint start;  // where the line's start lands, in mil
    };
    for (const Case& c : {Case{Point(100, 200), Point(300, 200), {100, 200}},
                          Case{Point(-500, 300), Point(0, 300), {500, 1300}}}) {
        Reset();
        Database database;
        database.Graphics(RowOf("PADCOM"), {LineSection(0, {c.from, c.to})});
        ASSERT_EQ(Import(database), kOldDbImported);
        const std::vector<Line*> lines = On<Line>(kTop, ObjKind::kLine);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->StartPoint(), AppPoint(boardtest::Mil(c.start.x), boardtest::Mil(c.start.y)));
        EXPECT_EQ(lines[0]->GetWidth(), boardtest::Mil(1));  // a zero-width line is 1 mil wide
    }
}

TEST_F(PcbMdImportTest, ADesignWiderThanTheWorkAreaFailsAndLeavesAnEmptyBoard) {
    // A 1 mil line's extent runs half its width past each end: 60,000 mil and a hundredth.
    for (const bool tooWide : {false, true}) {
        Reset();
        Database database;
        const double start = tooWide ? -29999.5 : -28999.5;
        const double end = tooWide ? 29999.51 : 29000;
        database.Graphics(RowOf("PADCOM"),
                          {LineSection(1, {Point(start, 100), Point(end, 100)})});
        EXPECT_EQ(Import(database), tooWide ? kOldDbFailed : kOldDbImported) << end;
        EXPECT_EQ(Logged("60 by 60 inches"), tooWide);
        if (tooWide) {
            EXPECT_EQ(design->GetPcbNetMgr(), nullptr);
            EXPECT_TRUE(On(kTop, ObjKind::kLine).empty());
            EXPECT_EQ(Boxes(16101).size(), 1u);  // an error asks to view the log
        }
    }
}

TEST_F(PcbMdImportTest, TheGridIsTheLargerViewSpacingOr100Mil) {
    struct Case {
        int32_t x, y;  // hundredths of a mil
        int32_t grid;  // mil
    };
    for (const Case& c : {Case{0, 0, 100}, Case{2500, 5000, 50}, Case{7500, 100, 75}}) {
        Reset();
        Database database;
        md_set_header_word(database.writer.header, MdHeaderAt::GridX, c.x);
        md_set_header_word(database.writer.header, MdHeaderAt::GridY, c.y);
        ASSERT_EQ(Import(database), kOldDbImported);
        const GridMngr* grids = design->gridMngr;
        ASSERT_NE(grids, nullptr);
        const GridMngr::Grid* active = grids->GetGrid(grids->GetActiveGridIndex());
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(*active, GridMngr::Grid{boardtest::Mil(c.grid)}) << c.x << " " << c.y;
    }
}

TEST_F(PcbMdImportTest, ACancelledMappingDialogStillWritesTheLogLinesAndAsksNothing) {
    dialogs.Answer(PcbMdImporter::kLayerMapTemplate, 2);
    Database database;
    database.Graphics(RowOf("PADCOM"), {LineSection(1, {Point(0, 0), Point(10, 0)})});
    EXPECT_EQ(Import(database), kOldDbCancelled);
    EXPECT_TRUE(Logged("No cross-reference file was read"));
    EXPECT_TRUE(Logged("Errors: 0\r\nWarnings: ")) << Log();
    EXPECT_TRUE(Boxes(16101).empty());
    EXPECT_TRUE(Boxes(5395).empty());
}

TEST_F(PcbMdImportTest, AWarningAsksToViewTheLogOfASuccessfulImport) {
    Database database;
    // A net name of 23 characters whose tildes double: 31 after the conversion, cut to 20.
    database.Net("~~~~~~~~ABCDEFGHIJKLMNO", RowOf("PADCOM"),
                 {{{MdItemTag::Wire, LineWord(1)}, Point(0, 0), Point(10, 0)}});
    ASSERT_EQ(Import(database), kOldDbImported);
    EXPECT_TRUE(Logged("is cut to its first 20 characters"));
    EXPECT_EQ(Boxes(16101).size(), 1u);
}

TEST_F(PcbMdImportTest, TheOpenMarksTheBoardModifiedOrShows5395) {
    Database good;
    good.Graphics(RowOf("PADCOM"), {LineSection(1, {Point(0, 0), Point(10, 0)})});
    const std::string path = Write(good, "good.db");
    ASSERT_TRUE(Open(path));
    EXPECT_TRUE(design->IsModified());
    EXPECT_EQ(On(kTop, ObjKind::kLine).size(), 1u);

    // A database cut short loads as the empty design, then the extents check still passes;
    // one that fails the import shows 5395 once.
    Database wide;
    wide.Graphics(RowOf("PADCOM"), {LineSection(1, {Point(-40000, 0), Point(40000, 0)})});
    EXPECT_FALSE(Open(Write(wide, "wide.db")));
    EXPECT_EQ(Boxes(5395).size(), 1u);
}

// A box that moves, numbered so that two indexes of equal boxes can be compared.
class MovingBox : public test::IndexedBox {
public:
    MovingBox(int32_t kind, const AppRect& box, int32_t number)
        : IndexedBox(kind, box), number(number) {}
    bool Translate(const AppPoint& offset, int32_t) override {
        const AppRect& b = GetBounds();
        SetGeometry(AppRect(AppRect::kCorners, b.left + offset.x, b.bottom + offset.y,
                            b.right + offset.x, b.top + offset.y));
        UpdateBounds();
        return true;
    }
    const int32_t number;
};

std::vector<int32_t> NumbersOf(const Locator& index) {
    std::vector<int32_t> numbers;
    index.GetTree().ForEachObject(
        [&](DrawObj* object) { numbers.push_back(static_cast<MovingBox*>(object)->number); });
    numbers.push_back(-1);
    for (DrawObj* object : index.GetSideList()) {
        numbers.push_back(static_cast<MovingBox*>(object)->number);
    }
    return numbers;
}

// Filed again in one step, each cell of the index and its side list hold the moved objects
// in the order that taking them out and filing them again one at a time gives.
TEST(MoveIndexedObjects, RefilesInTheOrderOfAMoveOneObjectAtATime) {
    constexpr int32_t kHalf = PcbMdImporter::kWorkspaceHalf;
    const AppRect workspace(AppRect::kCorners, -kHalf, -kHalf, kHalf, kHalf);
    Locator oneByOne(workspace, true, Locator::kCellSize, Locator::kCellSize, 4, 4);
    Locator inOneStep(workspace, true, Locator::kCellSize, Locator::kCellSize, 4, 4);
    // Small and large boxes over a few cells, several to a cell, filed out of order, and two
    // connections of the side list.
    const int32_t step = Locator::kCellSize / 3;
    int32_t number = 0;
    for (const int32_t size : {step / 4, 5 * Locator::kCellSize, step}) {
        for (int32_t i = 11; i >= 0; --i) {
            const int32_t x = -4 * step + (i * 7 % 12) * step;
            const int32_t y = -2 * step + (i % 5) * step;
            const AppRect box(AppRect::kCorners, x, y, x + size, y + size);
            const int32_t kind = number % 17 == 3 ? ObjKind::kFromTo : ObjKind::kLine;
            ASSERT_TRUE(oneByOne.Insert(new MovingBox(kind, box, number)));
            ASSERT_TRUE(inOneStep.Insert(new MovingBox(kind, box, number)));
            ++number;
        }
    }
    ASSERT_EQ(NumbersOf(oneByOne), NumbersOf(inOneStep));
    ASSERT_EQ(inOneStep.GetSideList().size(), 2u);

    const AppPoint offset(7 * 2540000, 3 * 2540000);
    std::vector<DrawObj*> objects;
    oneByOne.GetTree().ForEachObject([&](DrawObj* object) { objects.push_back(object); });
    objects.insert(objects.end(), oneByOne.GetSideList().begin(), oneByOne.GetSideList().end());
    for (DrawObj* object : objects) {
        ASSERT_TRUE(oneByOne.Remove(object));
    }
    for (DrawObj* object : objects) {
        object->Translate(offset, 0);
        ASSERT_TRUE(oneByOne.Insert(object));
    }
    ASSERT_TRUE(MoveIndexedObjects(inOneStep, offset));

    EXPECT_EQ(NumbersOf(inOneStep), NumbersOf(oneByOne));
    EXPECT_EQ(inOneStep.GetObjectCount(), oneByOne.GetObjectCount());
    EXPECT_EQ(inOneStep.GetExtent(), oneByOne.GetExtent());
    EXPECT_EQ(inOneStep.GetExtent().left, -4 * step + offset.x);
}

}  // namespace
}  // namespace olddbtest
