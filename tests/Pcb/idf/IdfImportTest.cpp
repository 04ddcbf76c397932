// The import: the board outline replaced, components moved, turned, flipped and owned, rooms
// updated or added, mounting holes added once, keepouts checked, the offsets, and the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pcb/layers/LayerObjects.h"
#include "Pcb/objects/OpenComponentLibraries.h"
#include "cmn/shell/LibraryTable.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/rooms/PcbRoom.h"
#include "tests/Pcb/idf/IdfFixture.h"

namespace idftest {
namespace {

// The rule id under which a room's height is looked up in its rules after a placement outline has
// been imported.
constexpr int32_t kHeightLimit = 14712;

// The unit word ends the board line of the header, and the numbers in the sections after it are
// read in that unit. The hole test passes MM so that it can name a point to the unit; the other
// tests use thousandths of an inch, so their figures are mils.
std::string Header(const char* units = "THOU") {
    return std::string(".HEADER\nBOARD_FILE 3.0 Tool 2024/01/02.03:04:05 1\nboard ") + units +
           "\n.END_HEADER\n";
}

// Builds a placement section with a single record of two lines: first geometry, part and
// reference, then x, y, a mounting offset of 0.0, the rotation in degrees, the side and the
// status. The part names are fixed to those PlaceResistor uses, so a record for a component
// already on the board matches it.
std::string PlacementOf(const std::string& refDes, double x, double y, double rotation,
                        const char* side = "TOP", const char* status = "PLACED") {
    return ".PLACEMENT\nR0805 RES " + refDes + "\n" + CFileHandler::FormatDouble(x) + " " +
           CFileHandler::FormatDouble(y) + " 0.0 " + CFileHandler::FormatDouble(rotation) + " " +
           side + " " + status + "\n.END_PLACEMENT\n";
}

class IdfImportTest : public IdfBoard {
protected:
    // Collects the objects of the given kinds on one layer of the board. LayerObjects gets the
    // kinds as a bare pointer without a count, so the 0 appended here ends the list and must stay
    // last.
    std::vector<DrawObj*> On(int32_t layer, std::initializer_list<int32_t> kinds) {
        std::vector<int32_t> list(kinds);
        list.push_back(0);
        return LayerObjects(Layers().GetPcbLayer(layer), list.data());
    }

    // Looks the component up by reference in the nets, so a test sees what the board holds after
    // the import. The check is EXPECT and not ASSERT because a fatal assertion can be used only in
    // a function returning void.
    Pattern& Component(const char* refDes) {
        auto* found = dynamic_cast<Pattern*>(Nets().FindComponent(refDes));
        EXPECT_NE(nullptr, found) << refDes;
        return *found;
    }

    // Places a two-pad resistor with its pads at 0 and 100 mil from the origin. The first call of
    // a test defines the component type and the pad style and keeps them in the fixture; later
    // calls share them, so several resistors can be placed without defining RES twice.
    Pattern* PlaceResistor(const char* refDes, const AppPoint& at) {
        if (type_ == nullptr) {
            type_ = Define("RES", 2);
            style_ = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kRect, 60, 60, 30);
        }
        return Place(type_, "R0805", refDes, at, style_, {P(0, 0), P(100, 0)});
    }

    // Gives the pattern the IDF_COMP attribute, in which the import keeps the owner of a
    // component. A successful AddAttr takes the attribute over, hence the release.
    static void MarkOwner(Pattern& pattern, const char* owner) {
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        attr->SetName("IDF_COMP");
        attr->SetValue(owner);
        ASSERT_TRUE(pattern.AddAttr(attr.release()));
    }

    // True once an error log exists for the board file. The tests use its absence to show that an
    // import raised no error at all, not just that it returned true.
    bool HasLog() const { return std::filesystem::exists(CIdfFile::ErrorLogPath(BoardPath())); }

    // A library of the resistor's component and its pattern, open in the program's table.
    void OpenResistorLibrary() {
        // Called for its side effect: it fills type_ and style_, which the clone and the new
        // pattern below are made from. It also leaves an R1 on the board, so the test that uses
        // the library has to ask for another reference.
        PlaceResistor("R1", P(500, 500));
        const std::string path = (folder / "parts.lib").string();
        auto library = OpenLibraryFile(path);
        ASSERT_NE(library, nullptr);
        std::unique_ptr<SetObj> component(type_->Clone());
        std::unique_ptr<Pattern> pattern(
            Make(type_, type_->GetAttachedPatternNameString().c_str(), "X", P(0, 0), style_,
                 {P(0, 0), P(100, 0)}));
        // The styles the pattern uses are collected before it is written, and the references are
        // cleared again after both records are out, while the pattern still exists.
        ASSERT_TRUE(pattern->CollectUsedStyles());
        // A record is complete only after EndWrite, and the && keeps EndWrite from running when
        // the write itself failed. The component is stored under RES, the part name that the
        // placement records give.
        ASSERT_TRUE(library->WriteRecord(LibFile::kComponent, "RES", component.get()) &&
                    library->EndWrite());
        ASSERT_TRUE(library->WriteRecord(LibFile::kPattern, "FP", pattern.get()) &&
                    library->EndWrite());
        pattern->ClearStyleRefs();
        // The table takes the library over and keeps it open after this method returns, so the
        // test has to call CloseAll when it is done.
        LibraryTable::Add(path, std::move(library));
    }

private:
    const Cmponent* type_ = nullptr;
    const PadViaStyle* style_ = nullptr;
};

TEST_F(IdfImportTest, BoardOutlineReplacesEveryLineArcAndCutoutOfTheBoardLayer) {
    // The records with label 0 run from (0, 0) round to (0, 0) in five steps. The step to (750,
    // 1000) carries 90 degrees and becomes the arc, which leaves four lines. The records with
    // label 1 are a closed square and become one cutout.
    const std::string loop =
        "0 0.0 0.0 0.0\n0 1000.0 0.0 0.0\n0 1000.0 750.0 0.0\n0 750.0 1000.0 90.0\n"
        "0 0.0 1000.0 0.0\n0 0.0 0.0 0.0\n"
        "1 100.0 100.0 0.0\n1 100.0 200.0 0.0\n1 200.0 200.0 0.0\n1 200.0 100.0 0.0\n"
        "1 100.0 100.0 0.0\n";
    struct Case {
        std::string records;
        size_t lines;
        size_t arcs;
        size_t cutouts;
    };
    // The second case is a lone point, which makes no segment. The section still replaces the
    // outline, so the board layer ends up with no lines, arcs or cutouts.
    for (const Case& c : {Case{loop, 4, 1, 1}, Case{"0 0.0 0.0 0.0\n", 0, 0, 0}}) {
        // Each pass puts a line outline, an arc and a cutout on the board layer first, so the
        // counts below hold only if the import removes all three kinds. In the second pass the
        // objects imported by the first one have to go as well.
        AddOutline(-500, -500, 3000, 3000);
        AddArc(PcbLayerMgr::kBoard, P(0, 0), Mil(100), 0, 900);
        auto* oldCutout = new PolyCutout();
        AppPoly box;
        box.SetRectCorners(P(400, 400), P(600, 600));
        oldCutout->SetPolygon(box, false);
        oldCutout->SetLayer(PcbLayerMgr::kBoard);
        Add(oldCutout);
        // A line on another layer, which must survive the replacement; the last check of the loop
        // looks for this very object.
        Line* trace = AddLine(PcbLayerMgr::kTop, P(0, 0), P(100, 0));

        IdfImportOptions options;
        options.outlineLineWidth = Mil(7);
        ASSERT_TRUE(
            Import(Header() + ".BOARD_OUTLINE MCAD\n62.0\n" + c.records + ".END_BOARD_OUTLINE\n",
                   options));
        EXPECT_FALSE(HasLog());
        const auto lines = On(PcbLayerMgr::kBoard, {ObjKind::kLine});
        EXPECT_EQ(c.lines, lines.size());
        for (const DrawObj* line : lines) {
            EXPECT_EQ(Mil(7), static_cast<const Line&>(*line).GetWidth());
        }
        const auto arcs = On(PcbLayerMgr::kBoard, {ObjKind::kArc});
        ASSERT_EQ(c.arcs, arcs.size());
        if (!arcs.empty()) {
            const AppArc& arc = static_cast<const MorvelArc&>(*arcs[0]).GetAppArc();
            // The arc goes from (1000, 750) to (750, 1000) by a counter-clockwise quarter turn.
            // Its centre is therefore (750, 750), and both ends lie 250 mil from it.
            EXPECT_EQ(P(750, 750), arc.centre);
            EXPECT_EQ(Mil(250), arc.GetRadius());
        }
        const auto cutouts = On(PcbLayerMgr::kBoard, {ObjKind::kPolyCutout});
        ASSERT_EQ(c.cutouts, cutouts.size());
        if (!cutouts.empty()) {
            // The square has five records, but the last repeats the first and is not kept as a
            // vertex.
            EXPECT_EQ(4, static_cast<const PolyCutout&>(*cutouts[0]).GetVertexCount());
        }
        const auto top = On(PcbLayerMgr::kTop, {ObjKind::kLine});
        EXPECT_NE(top.end(), std::find(top.begin(), top.end(), trace));
    }
}

TEST_F(IdfImportTest, ComponentsAreMovedTurnedAndFlippedUnlessOwnedByTheElectricalSide) {
    PlaceResistor("R1", P(500, 500));
    Pattern* owned = PlaceResistor("R2", P(1500, 500));
    // The mark is in lower case here, while the files write owners in capitals; the refused move
    // further down shows that it counts all the same.
    MarkOwner(*owned, "ecad");
    PlaceResistor("R3", P(500, 1500));

    // R1 changes place, angle and side at once. R2 is owned but its record names the place it
    // already has. R3 also stays, yet its status MCAD is an owner and is to be stored on the
    // component.
    ASSERT_TRUE(Import(Header() + ".PLACEMENT\n"
                                  "R0805 RES R1\n700.0 800.0 0.0 -90.0 BOTTOM PLACED\n"
                                  "R0805 RES R2\n1500.0 500.0 0.0 0.0 TOP PLACED\n"
                                  "R0805 RES R3\n500.0 1500.0 0.0 0.0 TOP MCAD\n"
                                  ".END_PLACEMENT\n"));
    EXPECT_FALSE(HasLog());
    const Pattern& r1 = Component("R1");
    EXPECT_EQ(P(700, 800), r1.GetOrigin());
    // Rotations on the board are in tenths of a degree from 0 up to a full turn: -90 degrees
    // becomes 270 and so 2700.
    EXPECT_EQ(2700, r1.GetRotation());
    EXPECT_NE(0, r1.Side());
    EXPECT_EQ(nullptr, r1.FindAttr("IDF_COMP"));
    ASSERT_NE(nullptr, Component("R3").FindAttr("IDF_COMP"));
    EXPECT_EQ("MCAD", Component("R3").FindAttr("IDF_COMP")->GetValue());
    // Left where it was, the owned component raises nothing.
    EXPECT_EQ(P(1500, 500), Component("R2").GetOrigin());

    // Moving it is refused; a placed record leaves an owner mark alone.
    ASSERT_TRUE(Import(Header() + ".PLACEMENT\n"
                                  "R0805 RES R2\n1600.0 500.0 0.0 0.0 TOP PLACED\n"
                                  "R0805 RES R3\n510.0 1500.0 0.0 0.0 TOP PLACED\n"
                                  "R0805 RES R99\n10.0 10.0 0.0 0.0 TOP PLACED\n"
                                  ".END_PLACEMENT\n"));
    EXPECT_EQ(P(1500, 500), Component("R2").GetOrigin());
    // An MCAD mark does not lock the component against the import as the electrical owner's mark
    // does: R3 moves by 10 mil and keeps its mark.
    EXPECT_EQ(P(510, 1500), Component("R3").GetOrigin());
    EXPECT_EQ("MCAD", Component("R3").FindAttr("IDF_COMP")->GetValue());
    // R99 is neither on the board nor in an open library, so it is logged and skipped. The import
    // still returns true, and the errors stand in the order of the records.
    EXPECT_EQ((std::vector<std::string>{ErrorText(CIdfSection::kErrLocked, "R2"),
                                        ErrorText(CIdfSection::kErrNotInLibrary, "R99")}),
              LogErrors());
}

TEST_F(IdfImportTest, AComponentTheBoardLacksIsPlacedFromTheFirstLibraryThatHoldsIt) {
    OpenComponentLibraries libraries;
    // The previous libraries are kept because this setting outlives the test, while the object it
    // now points to is local. It has to be put back before the function ends.
    ComponentLibraries* previous = SetComponentLibraries(&libraries);
    OpenResistorLibrary();
    ASSERT_TRUE(Import(Header() + ".PLACEMENT\n"
                                  "R0805 RES R50\n800.0 900.0 0.0 90.0 TOP PLACED\n"
                                  "R0805 CAP C1\n10.0 10.0 0.0 0.0 TOP PLACED\n"
                                  ".END_PLACEMENT\n"));
    // R50 was not on the board, so it can only come from the library's RES. The 90 degrees of its
    // record arrive as 900 tenths, and both pads of the stored pattern come with it. C1 asks for
    // CAP, which the library lacks.
    const Pattern& placed = Component("R50");
    EXPECT_EQ(P(800, 900), placed.GetOrigin());
    EXPECT_EQ(900, placed.GetRotation());
    EXPECT_EQ(2, placed.GetPadCount());
    EXPECT_EQ((std::vector<std::string>{ErrorText(CIdfSection::kErrNotInLibrary, "C1")}),
              LogErrors());
    LibraryTable::CloseAll();
    SetComponentLibraries(previous);
}

// A fixed component is refused even a turn on the spot, with the same error as an owned one. R2 is
// sent to x = 9990, which would put its second pad at 10090 mil. Both keep their old state and the
// import still succeeds.
TEST_F(IdfImportTest, FixedComponentsStayAndMovesOffTheWorkspaceAreRefused) {
    Pattern* fixed = PlaceResistor("R1", P(500, 500));
    fixed->SetFixed(DrawObj::kFixed);
    PlaceResistor("R2", P(1500, 500));
    ASSERT_TRUE(Import(Header() + ".PLACEMENT\n"
                                  "R0805 RES R1\n500.0 500.0 0.0 90.0 TOP PLACED\n"
                                  "R0805 RES R2\n9990.0 500.0 0.0 0.0 TOP PLACED\n"
                                  ".END_PLACEMENT\n"));
    EXPECT_EQ(0, Component("R1").GetRotation());
    EXPECT_EQ(P(1500, 500), Component("R2").GetOrigin());
    EXPECT_EQ((std::vector<std::string>{ErrorText(CIdfSection::kErrLocked, "R1"),
                                        ErrorText(CIdfSection::kErrComponentOutside, "R2")}),
              LogErrors());
}

TEST_F(IdfImportTest, OffsetsMoveEverythingImported) {
    PlaceResistor("R1", P(500, 500));
    IdfImportOptions options;
    // The offsets differ in size and sign, so swapped axes or a subtraction instead of an addition
    // would show in the results. All the sections stand in one file and must be shifted alike.
    options.xOffset = Mil(100);
    options.yOffset = Mil(-50);
    ASSERT_TRUE(Import(Header() +
                           ".BOARD_OUTLINE MCAD\n62.0\n0 0.0 0.0 0.0\n0 2000.0 0.0 0.0\n"
                           "0 2000.0 1000.0 0.0\n0 0.0 0.0 0.0\n.END_BOARD_OUTLINE\n"
                           ".ROUTE_KEEPOUT MCAD\nTOP\n0 300.0 300.0 0.0\n0 400.0 300.0 0.0\n"
                           "0 400.0 400.0 0.0\n0 300.0 300.0 0.0\n.END_ROUTE_KEEPOUT\n"
                           ".PLACE_REGION MCAD\nTOP NEWROOM\n0 1000.0 100.0 0.0\n"
                           "0 1400.0 100.0 0.0\n0 1400.0 400.0 0.0\n0 1000.0 400.0 0.0\n"
                           "0 1000.0 100.0 0.0\n.END_PLACE_REGION\n"
                           ".DRILLED_HOLES\n125.0 1800.0 200.0 PTH BOARD MTG MCAD\n"
                           ".END_DRILLED_HOLES\n" +
                           PlacementOf("R1", 700.0, 800.0, 0.0),
                       options));
    EXPECT_FALSE(HasLog());
    const auto lines = On(PcbLayerMgr::kBoard, {ObjKind::kLine});
    ASSERT_EQ(3u, lines.size());
    // The box is gathered from both ends of all three lines, so the check does not depend on their
    // order or direction. It is seeded with a real end and not with zero: the expected left side
    // is 100, and a zero seed would have stayed the minimum.
    EXPECT_EQ(AppRect(AppRect::kCorners, Mil(100), Mil(-50), Mil(2100), Mil(950)), [&] {
        AppPoint first;
        AppPoint second;
        SegmentEnds(*lines[0], first, second);
        AppRect all(AppRect::kCorners, first.x, first.y, first.x, first.y);
        for (const DrawObj* line : lines) {
            AppPoint a;
            AppPoint b;
            SegmentEnds(*line, a, b);
            for (const AppPoint& p : {a, b}) {
                all.left = std::min(all.left, p.x);
                all.right = std::max(all.right, p.x);
                all.bottom = std::min(all.bottom, p.y);
                all.top = std::max(all.top, p.y);
            }
        }
        return all;
    }());
    const auto keepouts = On(PcbLayerMgr::kTop, {ObjKind::kPolyKeepout});
    ASSERT_EQ(1u, keepouts.size());
    const AppPoly& keepout = static_cast<const PolyKeepout&>(*keepouts[0]).GetPolygonRef();
    ASSERT_EQ(3, keepout.GetCount());
    // The first record's (300, 300) is shifted by (100, -50) to (400, 250). The fourth record only
    // closes the triangle, which leaves three points.
    EXPECT_EQ(P(400, 250), keepout[0]);
    const auto rooms = On(PcbLayerMgr::kTopAssy, {ObjKind::kPcbRoom});
    ASSERT_EQ(1u, rooms.size());
    AppPoint low;
    ASSERT_TRUE(static_cast<const Room&>(*rooms[0]).GetLowCorner(low));
    EXPECT_EQ(P(1100, 50), low);
    EXPECT_EQ("NEWROOM", rooms[0]->GetNameString());
    EXPECT_EQ(Room::kSideTop, static_cast<const Room&>(*rooms[0]).GetPlacementSide());
    const auto pads = On(PcbLayerMgr::kMultiLayer, {ObjKind::kPad});
    ASSERT_EQ(1u, pads.size());
    EXPECT_EQ(P(1900, 150), static_cast<const PadVia&>(*pads[0]).location);
    EXPECT_TRUE(IsMountingHole(static_cast<const PadVia&>(*pads[0])));
    EXPECT_EQ(P(800, 750), Component("R1").GetOrigin());
}

TEST_F(IdfImportTest, RoomsOfTheSameRectangleAreUpdatedNotDoubled) {
    // The room starts on the top side without a height limit, so both the side and the rule
    // checked below must come from the file. Its rectangle is the one both sections repeat.
    auto* room = new PcbRoom(Mil(100), Mil(100), Mil(500), Mil(300), "KEEP", PcbLayerMgr::kTopAssy,
                             Room::kFillHatched, Room::kSideTop);
    Add(room);
    const std::string rectangle =
        "0 100.0 100.0 0.0\n0 500.0 100.0 0.0\n0 500.0 300.0 0.0\n0 100.0 300.0 0.0\n"
        "0 100.0 100.0 0.0\n";
    // The two sections describe one room between them: the outline brings the height of 250 and
    // the region the name, and both give the bottom side. Matching by rectangle must lead both to
    // the existing room.
    const std::string file = Header() + ".PLACE_OUTLINE MCAD\nBOTTOM 250.0\n" + rectangle +
                             ".END_PLACE_OUTLINE\n.PLACE_REGION MCAD\nBOTTOM KEEP\n" + rectangle +
                             ".END_PLACE_REGION\n";
    // Importing the same file twice keeps the room's name: it is the room's own.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(Import(file));
        EXPECT_FALSE(HasLog());
        const auto rooms = On(PcbLayerMgr::kTopAssy, {ObjKind::kPcbRoom});
        ASSERT_EQ(1u, rooms.size()) << pass;
        // Comparing pointers shows that the room itself was changed and not deleted and rebuilt.
        // It also means that room may still be read in the lines below.
        EXPECT_EQ(room, rooms[0]);
        EXPECT_EQ("KEEP", room->GetNameString()) << pass;
        EXPECT_EQ(Room::kSideBottom, room->GetPlacementSide());
        ASSERT_NE(nullptr, room->GetRules().FindById(kHeightLimit));
        EXPECT_EQ(250.0, std::stod(room->GetRules().FindById(kHeightLimit)->GetValue()));
    }
}

TEST_F(IdfImportTest, MountingHolesAreAddedOnceAtTheirExactPoint) {
    const PadViaStyle* style =
        AddStyle(ObjKind::kPadStyle, "MTG", PadShape::kMountingHole, 125, 125, 125);
    // The hole already on the board stands exactly where the first record puts one, so that record
    // must add nothing.
    const AppPoint at = P(1000, 500);
    Add(new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()), at, 0));
    const std::string x = CFileHandler::FormatDouble(UnitsToMm(at.x));
    // One unit is 0.00001 mm, so 25.4 becomes 25.40001 here. The smallest possible difference
    // already makes another hole, and the file is in millimetres so that the text can express it.
    const std::string beside = CFileHandler::FormatDouble(UnitsToMm(at.x + 1));
    const std::string y = CFileHandler::FormatDouble(UnitsToMm(at.y));
    ASSERT_TRUE(Import(Header("MM") + ".DRILLED_HOLES\n3.175 " + x + " " + y +
                       " PTH BOARD MTG MCAD\n3.175 " + beside + " " + y +
                       " PTH BOARD MTG MCAD\n1.0 20.0 20.0 PTH U1 PIN ECAD\n"
                       "1.0 30.0 30.0 PTH BOARD OTHER MCAD\n.END_DRILLED_HOLES\n"));
    const auto pads = On(PcbLayerMgr::kMultiLayer, {ObjKind::kPad});
    // Of the four records only the second adds a pad. The first meets its twin, the third is a
    // component pin and the fourth is a board hole of another kind than MTG.
    ASSERT_EQ(2u, pads.size());
    // Both holes have the same size, so the one whose bounds start further right is the new one,
    // whatever order the layer lists them in.
    const auto& added = static_cast<const PadVia&>(
        *(pads[0]->GetBounds().left < pads[1]->GetBounds().left ? pads[1] : pads[0]));
    EXPECT_EQ(AppPoint(at.x + 1, at.y), added.location);
    // 3.175 mm is 125 mil, the size of the style already defined, so the new hole shares that
    // style instead of getting its own.
    EXPECT_EQ(style, added.GetStyle());
}

TEST_F(IdfImportTest, RouteKeepoutsNeedThreePointsInsideTheWorkspaceAndNoTwin) {
    // The twin has three points and no closing one, while the third section below repeats its
    // first point. The two still have to be recognised as the same keepout.
    auto* twin = new PolyKeepout();
    AppPoly box;
    box.Append(P(300, 300));
    box.Append(P(400, 300));
    box.Append(P(400, 400));
    twin->SetPolygon(box, false);
    twin->SetLayer(PcbLayerMgr::kBottom);
    Add(twin);
    ASSERT_TRUE(Import(Header() +
                       ".ROUTE_KEEPOUT MCAD\nTOP\n0 10.0 20.0 0.0\n0 10.0 20.0 0.0\n"
                       ".END_ROUTE_KEEPOUT\n"
                       ".ROUTE_KEEPOUT MCAD\nTOP\n0 0.0 0.0 0.0\n0 20000.0 0.0 0.0\n"
                       "0 0.0 100.0 0.0\n0 0.0 0.0 0.0\n.END_ROUTE_KEEPOUT\n"
                       ".ROUTE_KEEPOUT MCAD\nBOTTOM\n0 300.0 300.0 0.0\n0 400.0 300.0 0.0\n"
                       "0 400.0 400.0 0.0\n0 300.0 300.0 0.0\n.END_ROUTE_KEEPOUT\n"));
    // The first two errors give the keepout's first point as its location, the third the lower
    // left corner of the bounds. None of them makes the import itself fail.
    EXPECT_EQ(
        (std::vector<std::string>{
            ErrorText(CIdfSection::kErrKeepoutPoints, CIdfSection::LocationText(Mil(10), Mil(20))),
            ErrorText(CIdfSection::kErrKeepoutOutside, CIdfSection::LocationText(0, 0)),
            ErrorText(
                CIdfSection::kErrKeepoutExists,
                CIdfSection::LocationText(twin->GetBounds().left, twin->GetBounds().bottom))}),
        LogErrors());
    EXPECT_EQ(1u, On(PcbLayerMgr::kBottom, {ObjKind::kPolyKeepout}).size());
    EXPECT_TRUE(On(PcbLayerMgr::kTop, {ObjKind::kPolyKeepout}).empty());
}

TEST_F(IdfImportTest, UnreadableFilesLeaveTheirErrorInTheLogAndChangeNothing) {
    PlaceResistor("R1", P(500, 500));
    IdfImportOptions options;
    options.fileName = (folder / "missing.brd").string();
    {
        // The manager is called directly because this file must not exist. The failure asks the
        // user a question, which the script answers with No; the inner scope ends the script
        // before the next import.
        test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
        EXPECT_FALSE(CIdfMgr(design).Import(options));
        ASSERT_EQ(1u, boxes.Count());
    }
    // The first line of the log is skipped and the rest must be exactly one error text. Without a
    // line break, find gives npos, the sum wraps to 0 and the whole log is compared.
    const std::string log = ReadText(CIdfFile::ErrorLogPath(options.fileName));
    EXPECT_EQ(ErrorText(CIdfSection::kErrOpen, 0), log.substr(log.find('\n') + 1));

    // Read up to a damaged section: what was read before it is not applied either.
    EXPECT_FALSE(Import(Header() + PlacementOf("R1", 900.0, 900.0, 0.0).substr(0, 30)));
    // The cut after 30 characters falls six characters into the coordinate line: 11 belong to the
    // section line and 13 to the part line. R1 must not have gone to (900, 900).
    EXPECT_EQ(P(500, 500), Component("R1").GetOrigin());
    ASSERT_EQ(1u, LogErrors().size());
}

}  // namespace
}  // namespace idftest
