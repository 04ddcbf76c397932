// The export: the header and what the options leave out, the component types of the library,
// the placement of rotated bottom-side components at their outline's centre, holes by mode,
// the route outline by the board clearance, rooms and keepouts, the dialog's units, and a
// failed export said in one message.
#include <gtest/gtest.h>

#include <cmath>

#include "Pcb/idf/IdfExportDlg.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/rooms/PcbRoom.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "tests/Pcb/idf/IdfFixture.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedDialogs.h"

namespace idftest {
namespace {

// The tests build a board in memory through the IdfBoard fixture, export it with CIdfMgr into the
// test's folder, and read the board and library files back as text. SectionLines cuts one section
// out, keyword and end lines included, so the expected line counts are two more than the section's
// content. Most tests call Export with options directly; the one on messages goes through the
// scripted export dialog, and the one on units runs that dialog alone. A second export in one test
// writes over the first, so the text must be read again after it.
class IdfExportTest : public IdfBoard {
protected:
    // Every section off.
    static IdfExportOptions Nothing() {
        // Default options do write placements, place regions, place outlines and route keepouts,
        // and tests that call Export() bare rely on that. A test of a single section starts from
        // here and turns its own flag on.
        IdfExportOptions options;
        options.boardOutline = options.drilledHoles = options.placement = false;
        options.placeRegions = options.placeOutlines = options.routeKeepouts = false;
        options.routeOutline = false;
        return options;
    }

    void AddBoardOutline(double side) {
        // The side is in mils. The lines go in first because the board outline is updated from
        // what is already on the board.
        AddOutline(0, 0, side, side);
        Nets().UpdateBoardOutline();
    }

    // The last argument is the hole diameter, which the drilled hole record gives as 125.0.
    PadViaStyle* MountingStyle() {
        return AddStyle(ObjKind::kPadStyle, "MTG", PadShape::kMountingHole, 125, 125, 125);
    }

    // A component whose Top Silk outline is a rectangle 400 by 200 mil, its lower left corner
    // at the origin point plus (100, 50), and nothing else on that layer.
    Pattern* OutlinedComponent(const Cmponent* type, const char* refDes, const AppPoint& at) {
        const PadViaStyle* style = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kRect, 60, 60, 30);
        auto* pattern = new Pattern(type->GetIndex());
        pattern->EnsureCurrentGraphics();
        pattern->SetPatternName("BOX");
        for (int16_t number = 1; number <= 2; ++number) {
            // With the origin at (1000, 1000) mil the pads sit at x 1000 and 1100, below and to
            // the left of the outline, so neither pad position can pass for the outline's centre.
            pattern->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()),
                                       AppPoint(at.x + Mil(100) * (number - 1), at.y), number));
        }
        // Corners run counter-clockwise. For an origin at (1000, 1000) mil they are (1100, 1050),
        // (1500, 1050), (1500, 1250) and (1100, 1250), with the centre at (1300, 1150).
        const AppPoint a(at.x + Mil(100), at.y + Mil(50));
        const AppPoint b(a.x + Mil(400), a.y);
        const AppPoint c(b.x, b.y + Mil(200));
        const AppPoint d(a.x, c.y);
        for (const auto& [from, to] :
             {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}}) {
            Line* line = Line::LineFromPoints(from, to, 0, Line::kPenContinuous);
            line->SetLayer(PcbLayerMgr::kTopSilk);
            pattern->AddItem(line);
        }
        // The reference point stays (300, 150) mil away from the outline's centre, so an export
        // that wrote the origin in place of the centre would show.
        pattern->AddItem(new RefPoint(at));
        pattern->SetRefDesAttr(refDes);
        pattern->SetCompTypeAttr(type->GetNameString().c_str());
        // The pattern is not on the board yet: the caller turns it if need be and then hands it to
        // Add.
        return pattern;
    }
};

TEST_F(IdfExportTest, WithEverySectionOffBothFilesHoldTheirHeaderAlone) {
    AddBoardOutline(1000);
    IdfExportOptions options = Nothing();
    // Millimetres differ from the THOU that a default export writes, so the unit in the header
    // must come from the options.
    options.unitCode = kUnitMm;
    const CIdfMgr::ExportResult result = Export(options);
    ASSERT_TRUE(result.written);
    EXPECT_TRUE(result.errors.empty());
    const std::string board = BoardText();
    const std::vector<std::string> header = SectionLines(board, ".HEADER");
    ASSERT_EQ(4u, header.size()) << board;
    EXPECT_EQ(".HEADER", header[0]);
    // The date and time vary from run to run, so only the text up to the century is compared, and
    // the file version at the end of the line is checked apart.
    EXPECT_EQ(0u, header[1].find("BOARD_FILE 3.0 \"Zentor Brasca : 1.0\" 20")) << header[1];
    EXPECT_EQ(" 1", header[1].substr(header[1].size() - 2));
    EXPECT_EQ("Untitled MM", header[2]);
    // Taking the rest of the text from the end keyword shows that nothing follows the header.
    EXPECT_EQ(".END_HEADER\n", board.substr(board.find(".END_HEADER")));
    const std::string library = LibraryText();
    EXPECT_EQ(0u, library.find(".HEADER\nLIBRARY_FILE 3.0 \"Zentor Brasca : 1.0\" "));
    // One line fewer than the board file's header, as a library has no line for board name and
    // units.
    EXPECT_EQ(3u, SectionLines(library, ".HEADER").size());
    EXPECT_EQ(".END_HEADER\n", library.substr(library.find(".END_HEADER")));
    // Every record ends with CR LF.
    const std::string raw = ReadRaw(BoardPath());
    // BoardText gives line feeds alone, so the line ends can only be checked on the raw bytes.
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '\n'), std::count(raw.begin(), raw.end(), '\r'));
}

TEST_F(IdfExportTest, ComponentTypesMakeOneElectricalSectionEach) {
    // R1 and R2 share both type and pattern and so give one section; R3 has the same type on R1206
    // and gives the second. A third section would mean that sections were made per component.
    const Cmponent* res = Define("RES", 2);
    const PadViaStyle* style = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kRect, 60, 60, 30);
    Place(res, "R0805", "R1", P(500, 500), style, {P(0, 0), P(100, 0)});
    Place(res, "R0805", "R2", P(1500, 500), style, {P(0, 0), P(100, 0)});
    // The same type on a pattern of its own needs an outline of its own.
    Place(res, "R1206", "R3", P(500, 1500), style, {P(0, 0), P(100, 0)});
    ASSERT_TRUE(Export().written);
    const std::string library = LibraryText();
    // A missing section gives an empty vector, for which at() throws and fails the test, where an
    // index would read out of bounds.
    EXPECT_EQ("R0805 RES THOU 0.0", SectionLines(library, ".ELECTRICAL", 0).at(1));
    EXPECT_EQ("R1206 RES THOU 0.0", SectionLines(library, ".ELECTRICAL", 1).at(1));
    EXPECT_TRUE(SectionLines(library, ".ELECTRICAL", 2).empty());
    // Two lines a component between the keyword and the end.
    EXPECT_EQ(2u + 3u * 2u, SectionLines(BoardText(), ".PLACEMENT").size());
}

TEST_F(IdfExportTest, RotatedBottomComponentWithOriginFlagSitsAtItsOutlineCentre) {
    const Cmponent* box = Define("BOXTYPE", 2);
    // Turned before it is filed: the board finds a filed object by its bounds.
    Pattern* turned = OutlinedComponent(box, "U1", P(1000, 1000));
    turned->Flip(nullptr, 0);
    // Angles are in tenths of a degree, so 900 is a quarter turn; the expected record multiplies
    // GetRotation by 0.1 for the same reason.
    turned->Rotate(900, nullptr, 0);
    turned->UpdateBounds();
    Add(turned);
    IdfExportOptions options;
    options.originAtOutlineCentre = true;
    ASSERT_TRUE(Export(options).written);

    // The outline's centre, computed from the turned component's own outline lines.
    const AppPoint centre = GetPatternOutlineCentre(*turned);
    const std::vector<std::string> placement = SectionLines(BoardText(), ".PLACEMENT");
    ASSERT_EQ(4u, placement.size());
    EXPECT_EQ("BOX BOXTYPE U1", placement[1]);
    EXPECT_EQ(CFileHandler::FormatDouble(UnitsToMils(centre.x)) + " " +
                  CFileHandler::FormatDouble(UnitsToMils(centre.y)) + " 0.0 " +
                  CFileHandler::FormatDouble(turned->GetRotation() * 0.1) + " BOTTOM PLACED",
              placement[2]);
    // The library outline: the 400 by 200 rectangle round the centre, unturned and on top.
    const std::vector<std::string> electrical = SectionLines(LibraryText(), ".ELECTRICAL");
    // Keyword, name line, five points and end. The rectangle needs five points because the first
    // corner is repeated to close it.
    ASSERT_EQ(8u, electrical.size());
    for (size_t i = 2; i < 7; ++i) {
        std::istringstream record(electrical[i]);
        int label = -1;
        double x = 0;
        double y = 0;
        double angle = -1;
        record >> label >> x >> y >> angle;
        // Corners relative to the centre are (±200, ±100). Had the quarter turn leaked into the
        // library outline they would be (±100, ±200), so the test tells the two apart while
        // leaving the starting corner and direction free.
        EXPECT_EQ(200.0, std::fabs(x)) << electrical[i];
        EXPECT_EQ(100.0, std::fabs(y)) << electrical[i];
        EXPECT_EQ(0.0, angle);
    }
}

TEST_F(IdfExportTest, HoleModesChooseTheHoles) {
    const PadViaStyle* via = AddStyle(ObjKind::kViaStyle, "V24", PadShape::kEllipse, 24, 24, 12);
    const PadViaStyle* mounting = MountingStyle();
    const PadViaStyle* big = AddStyle(ObjKind::kPadStyle, "BIG", PadShape::kEllipse, 150, 150, 100);
    // The three holes differ in x, so a record can be traced to its hole by its second number.
    Add(new PadVia(ObjKind::kVia, static_cast<uint16_t>(via->GetIndex()), P(100, 100), 0));
    Add(new PadVia(ObjKind::kPad, static_cast<uint16_t>(mounting->GetIndex()), P(200, 100), 0));
    Add(new PadVia(ObjKind::kPad, static_cast<uint16_t>(big->GetIndex()), P(300, 100), 0));
    struct Case {
        int32_t mode;
        std::vector<std::string> holes;
    };
    // Mode 0 keeps the mounting hole alone and leaves out the 100 mil hole although it is above
    // the minimum. Mode 1 keeps the 12 mil via although it is below the minimum. In mode 2 the
    // minimum of 80 decides: 12 goes, 100 and 125 stay.
    for (const Case& c :
         {Case{0, {"125.0 200.0 100.0 PTH BOARD MTG ECAD"}},
          Case{1,
               {"12.0 100.0 100.0 PTH BOARD VIA ECAD", "125.0 200.0 100.0 PTH BOARD MTG ECAD",
                "100.0 300.0 100.0 PTH BOARD OTHER UNOWNED"}},
          Case{2,
               {"125.0 200.0 100.0 PTH BOARD MTG ECAD",
                "100.0 300.0 100.0 PTH BOARD OTHER UNOWNED"}}}) {
        IdfExportOptions options = Nothing();
        options.drilledHoles = true;
        options.holeMode = c.mode;
        options.minHoleDiameter = Mil(80);
        ASSERT_TRUE(Export(options).written);
        std::vector<std::string> lines = SectionLines(BoardText(), ".DRILLED_HOLES");
        // With fewer than two lines the range below, which strips keyword and end, would run
        // backwards.
        ASSERT_GE(lines.size(), 2u) << c.mode;
        std::vector<std::string> holes(lines.begin() + 1, lines.end() - 1);
        // Both lists are sorted, so the order in which the export meets the holes does not matter.
        std::sort(holes.begin(), holes.end());
        std::vector<std::string> expected = c.holes;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, holes) << c.mode;
    }
}

TEST_F(IdfExportTest, RouteOutlineIsTheBoardShrunkByTheBoardLayersClearance) {
    AddBoardOutline(1000);
    IdfExportOptions options = Nothing();
    options.routeOutline = true;
    ASSERT_TRUE(Export(options).written);
    // Without a clearance rule the section is left out entirely, even with its option on.
    EXPECT_TRUE(SectionLines(BoardText(), ".ROUTE_OUTLINE").empty());

    // The options stay as they were, so the rule alone makes the section appear in the second
    // export.
    AddRule(Layers().GetPcbLayer(PcbLayerMgr::kBoard)->GetRules(), PcbRulesMgr::kBoardEdge,
            "20mil");
    ASSERT_TRUE(Export(options).written);
    const std::vector<std::string> route = SectionLines(BoardText(), ".ROUTE_OUTLINE");
    ASSERT_EQ(8u, route.size()) << BoardText();
    EXPECT_EQ(".ROUTE_OUTLINE UNOWNED", route[0]);
    EXPECT_EQ("ALL", route[1]);
    EXPECT_EQ(route[2], route[6]);
    // A clearance of 20 moves each side of the 1000 mil square inwards, to 20 and 980. Testing
    // each coordinate against both values leaves the starting corner and the direction open.
    for (size_t i = 2; i < 7; ++i) {
        std::istringstream record(route[i]);
        int label = -1;
        double x = 0;
        double y = 0;
        record >> label >> x >> y;
        EXPECT_TRUE((x == 20.0 || x == 980.0) && (y == 20.0 || y == 980.0)) << route[i];
    }
}

TEST_F(IdfExportTest, OutlineThatCannotShrinkIsSaidWithTheFileErrorsInOneMessage) {
    // Two squares joined by a neck of 20 mil, which a clearance of 20 mil cuts in two.
    const std::vector<AppPoint> corners = {P(0, 0),     P(400, 0),   P(400, 190),  P(600, 190),
                                           P(600, 0),   P(1000, 0),  P(1000, 400), P(600, 400),
                                           P(600, 210), P(400, 210), P(400, 400),  P(0, 400)};
    for (size_t i = 0; i < corners.size(); ++i) {
        // The modulo joins the last corner to the first, which closes the outline.
        AddLine(PcbLayerMgr::kBoard, corners[i], corners[(i + 1) % corners.size()]);
    }
    Nets().UpdateBoardOutline();
    AddRule(Layers().GetPcbLayer(PcbLayerMgr::kBoard)->GetRules(), PcbRulesMgr::kBoardEdge,
            "20mil");
    // The folder is never made, so the board file cannot be opened for writing.
    const std::string missing = (folder / "no-such-folder" / "board.brd").string();
    test::ScriptedDialogs dialogs;
    dialogs.On(IdfExportDlg::kTemplateId, [&](plat::Dialog& dialog) {
        dialog.SetItemText(IdfExportDlg::kFileName, missing);
        dialog.Click(plat::kIdOk);
    });
    test::ScriptedMessageBoxes boxes;
    EXPECT_EQ(0, CIdfMgr(design).ExportIdfDesign(nullptr));
    // The route outline fails in this run as well, so a count of one shows that the errors are
    // gathered before they are shown.
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, boxes.Last().text.find(missing)) << boxes.Last().text;

    // Written where it can be, the route outline's failure alone.
    boxes.Clear();
    dialogs.On(IdfExportDlg::kTemplateId, [&](plat::Dialog& dialog) {
        dialog.SetItemText(IdfExportDlg::kFileName, BoardPath());
        dialog.Click(plat::kIdOk);
    });
    // A route outline that cannot be made does not fail the export: the files are written and the
    // result is 1, with the message shown all the same.
    EXPECT_EQ(1, CIdfMgr(design).ExportIdfDesign(nullptr));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, boxes.Last().text.find(ErrorText(CIdfSection::kErrRouteOutline,
                                                                  CIdfSection::LocationText(0, 0))))
        << boxes.Last().text;
}

TEST_F(IdfExportTest, RoomsAndKeepoutsGiveASectionEach) {
    // The room lies on a top layer but its side is bottom. Both sections below say BOTTOM, so the
    // side decides and not the layer.
    auto* room = new PcbRoom(Mil(100), Mil(100), Mil(500), Mil(300), "ROOM7", PcbLayerMgr::kTopAssy,
                             Room::kFillHatched, Room::kSideBottom);
    // The length in this rule comes back as 125.5 on the second line of the place outline.
    AddRule(room->GetRules(), 14712, "125.5mil");
    Add(room);
    for (const int16_t layer :
         {PcbLayerMgr::kTop, PcbLayerMgr::kBottom, PcbLayerMgr::kMultiLayer}) {
        auto* keepout = new PolyKeepout();
        AppPoly box;
        // The layer number sets the y position: boxes 50 mil high at steps of 100 mil cannot
        // overlap, so each keepout stays a shape of its own.
        box.SetRectCorners(P(600, 100 * layer), P(700, 100 * layer + 50));
        keepout->SetPolygon(box, false);
        keepout->SetLayer(layer);
        Add(keepout);
    }
    ASSERT_TRUE(Export().written);
    const std::string board = BoardText();
    const std::vector<std::string> region = SectionLines(board, ".PLACE_REGION");
    ASSERT_EQ(8u, region.size());
    EXPECT_EQ("BOTTOM ROOM7", region[1]);
    EXPECT_EQ(region[2], region[6]);
    const std::vector<std::string> outline = SectionLines(board, ".PLACE_OUTLINE");
    ASSERT_EQ(8u, outline.size());
    EXPECT_EQ("BOTTOM 125.5", outline[1]);
    std::vector<std::string> layers;
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<std::string> keepout = SectionLines(board, ".ROUTE_KEEPOUT", i);
        ASSERT_EQ(8u, keepout.size()) << i;
        layers.push_back(keepout[1]);
    }
    // The keepouts are compared as a set, as their order in the file is not fixed here. The one on
    // the multi-layer gives ALL.
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ((std::vector<std::string>{"ALL", "BOTTOM", "TOP"}), layers);
}

TEST_F(IdfExportTest, SwitchingUnitsReExpressesTheLengths) {
    test::ScopedSettingsFile settings;
    test::ScriptedDialogs dialogs;
    std::vector<std::string> thickness;
    // The handler only records, and the checks follow once the dialog has closed. Thickness is
    // read in mils, in millimetres and in mils again.
    dialogs.On(IdfExportDlg::kTemplateId, [&](plat::Dialog& dialog) {
        thickness.push_back(dialog.ItemText(IdfExportDlg::kBoardThickness));
        dialog.Click(IdfExportDlg::kMillimetres);
        thickness.push_back(dialog.ItemText(IdfExportDlg::kBoardThickness));
        dialog.Click(IdfExportDlg::kMils);
        thickness.push_back(dialog.ItemText(IdfExportDlg::kBoardThickness));
        dialog.Click(plat::kIdCancel);
    });
    IdfExportDlg dialog(design, nullptr);
    EXPECT_FALSE(ADialog::IsConfirmed(dialog.RunModal()));
    // Three readings mean that the handler ran exactly once; the indexing below depends on it.
    ASSERT_EQ(3u, thickness.size());
    EXPECT_EQ(UnitsToCString(Mil(64), kUnitMil, true), thickness[0]);
    // 64 mil is 162560 units, or 1.6256 mm at 100000 units a millimetre.
    EXPECT_EQ(UnitsToCString(Mil(64), kUnitMm, true), thickness[1]);
    // Going to millimetres and back must not change the value by rounding.
    EXPECT_EQ(thickness[0], thickness[2]);
}

}  // namespace
}  // namespace idftest
