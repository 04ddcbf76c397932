// The router session import: its tokens, result codes and messages, the grammar's forms with
// their units and names, the apply onto a small board with its log and its undo, and the routes
// of a generated board written by the session writer and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Pcb/docobjects/PcbDimen.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drc/OnlineDRC.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/session/SESimporter.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/SessionWriter.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/Process.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace sestest {
namespace {

namespace fs = std::filesystem;
using builtboard::Mil;
using builtboard::P;
using builtboard::ReadText;

// The tokenizer yields views, which are copied into strings so that the result does not depend on
// the life of the input. A caller that passes no ok gets the tokens without hearing of a failure.
std::vector<std::string> Tokens(std::string_view text, bool* ok = nullptr) {
    std::vector<std::string_view> views;
    const bool done = SESimporter::TokenizeText(text, views);
    if (ok != nullptr) {
        *ok = done;
    }
    return {views.begin(), views.end()};
}

TEST(SesTokens, DelimitersQuotesAndComments) {
    using V = std::vector<std::string>;
    // A parenthesis is a token by itself and also ends the word before it, so no blank is needed
    // between the closing one and c.
    EXPECT_EQ(Tokens("(a b)c"), (V{"(", "a", "b", ")", "c"}));
    // Tabs belong to the token; an apostrophe quotes up to the next one, both kept.
    EXPECT_EQ(Tokens("(x\ty 'a (b)' z)"), (V{"(", "x\ty", "'a (b)'", "z", ")"}));
    // A comment runs to the end of its line, so the parenthesis inside it is not a token. Blank
    // lines and carriage returns separate tokens and leave none behind.
    EXPECT_EQ(Tokens("  # a comment (\n\n (k)  \r\n"), (V{"(", "k", ")"}));
    // A quote must close on its own line: one is never closed, one closes after a line break, and
    // one stands alone at the end of the text.
    for (const char* bad : {"(name 'open)", "(name ')\n'", "(a) '"}) {
        // The flag starts as true, so a false can come from the tokenizer alone.
        bool ok = true;
        Tokens(bad, &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

// The small board: Top and Bottom, via style V20, pad style P60, U1 with two pads on net A,
// nets A and B, and the session import run as the command runs it.
class SesBoard : public builtboard::BuiltBoard {
protected:
    // The styles, nets and component are built before any import, because sessions refer to them
    // by name.
    SesBoard() {
        via20 = AddStyle(ObjKind::kViaStyle, "V20", 1, 20, 20, 10);
        pad60 = AddStyle(ObjKind::kPadStyle, "P60", 1, 60, 60, 30);
        // This via style shares its name with the pad style above. A session's via P60 finds the
        // pad style, and CCTVIA_P60 finds this one.
        AddStyle(ObjKind::kViaStyle, "P60", 1, 30, 30, 12);
        netA = &AddNet("A");
        netB = &AddNet("B");
        u1 = Place(Define("R", 2), "FP", "U1", P(1000, 1000), pad60, {P(0, 0), P(200, 0)});
    }

    std::string SessionPath() const { return (folder / "board.SES").string(); }
    std::string LogPath() const { return SESimporter::LogPathFor(SessionPath()); }
    std::string Log() const { return ReadText(LogPath()); }

    // The path of data here is the full one: text to file, file through the import, then the log
    // beside it. The result is the import's code, 0 on success.
    int32_t Import(const std::string& text) {
        // The stream is a temporary that is closed at the end of this statement, so the whole text
        // is on disk before the import opens it. Binary mode keeps the line ends as given.
        std::ofstream(SessionPath(), std::ios::binary) << text;
        return RunSessionImport(design, SessionPath(), LogPath(), nullptr);
    }

    // A parse of the text with the importer held for its records.
    bool Parse(const std::string& text) {
        // A new importer for each text keeps records of an earlier parse out of the result.
        // References to its records are good until the next call.
        importer = std::make_unique<SESimporter>(design);
        // Parsing is tried only when the text could be set.
        return importer->SetText(text) && importer->Parse();
    }

    // Objects of the kind on the layer.
    std::vector<DrawObj*> On(int32_t layer, int32_t kind) {
        std::vector<DrawObj*> found;
        // The search walks the locator of one layer, so an object is found under the layer whose
        // locator holds it.
        LocIter it(Layers().GetLayer(layer)->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            if (obj->GetKind() == kind) {
                found.push_back(obj);
            }
        }
        return found;
    }

    // With mm 100000 a number in the file equals the same number of board units, which lets tests
    // write coordinates directly. The nets go into network_out and the extra forms follow it
    // inside routes, so a second parser form given as extra is read after the accepted one.
    static std::string Routes(const std::string& nets, const std::string& extra = "") {
        return "(session s\n (routes\n  (resolution mm 100000)\n  (parser (host_cad Vantrell))\n"
               "  (network_out\n" +
               nets + "  )\n" + extra + " )\n)\n";
    }

    PadViaStyle* via20 = nullptr;
    PadViaStyle* pad60 = nullptr;
    PcbNet* netA = nullptr;
    PcbNet* netB = nullptr;
    Pattern* u1 = nullptr;
    std::unique_ptr<SESimporter> importer;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(SesBoard, ResultCodesShowTheirMessages) {
    const std::string missing = (folder / "none.SES").string();
    // A folder takes the log's name, so the path is plausible but cannot be opened as a file.
    fs::create_directories(folder / "folder.LOG");
    // The open quote makes this session fail in the tokenizer, before the grammar sees it.
    std::ofstream(SessionPath()) << "(session s 'open\n)\n";
    const std::string good = (folder / "good.SES").string();
    // This session has sound tokens but names another host, so it gets past the tokenizer and
    // fails in the parse.
    std::ofstream(good) << Routes("(net B)\n", "  (parser (host_cad Other))\n");
    struct Case {
        std::string session;
        std::string log;
        int32_t code;
        uint32_t message;
        std::string argument;
    };
    // The codes also show the order of the checks. A log path in a folder that does not exist
    // gives 2 although the session's text would give 4, so paths come before content. The log that
    // cannot be opened gives 7 although the same session would give 8, so the log is opened before
    // the parse.
    const Case cases[] = {
        {"", LogPath(), 1, 55290, "SES"},
        {SessionPath(), "", 2, 55290, "LOG"},
        {(folder / "no/such.SES").string(), LogPath(), 1, 55290, "SES"},
        {SessionPath(), (folder / "no/such.LOG").string(), 2, 55290, "LOG"},
        {missing, LogPath(), 3, 55294, missing},
        {SessionPath(), LogPath(), 4, 58025, SessionPath()},
        {good, (folder / "folder.LOG").string(), 7, 55293, (folder / "folder.LOG").string()},
        {good, LogPath(), 8, 58026, good},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        EXPECT_EQ(c.code, RunSessionImport(design, c.session, c.log, nullptr)) << c.session;
        // There must be exactly one box before its text is read.
        ASSERT_EQ(1u, boxes.Count()) << c.code;
        const std::string format = LoadResString(c.message);
        // The message is compared up to its first placeholder, since the rest depends on the
        // argument. The argument is looked for separately below.
        EXPECT_EQ(format.substr(0, format.find('%')),
                  boxes.Last().text.substr(0, format.find('%')))
            << c.code;
        EXPECT_NE(std::string::npos, boxes.Last().text.find(c.argument)) << boxes.Last().text;
    }
}

TEST_F(SesBoard, AnotherHostFailsBeforeAnyChange) {
    // This line is the witness: it has to be the same object and the sole line on the layer after
    // each refused import.
    Line* old = AddLine(PcbLayerMgr::kTop, P(0, 0), P(100, 0), Mil(10), netA->GetIndex());
    // Vantrell2 begins with the accepted name and is still refused, so the whole name counts. The
    // last check accepts it in other letter case.
    for (const char* host : {"Other", "Vantrell2"}) {
        EXPECT_EQ(8, Import(Routes("(net A (wire (path Top 100 0 0 5000 0)))\n",
                                   std::string("  (parser (host_cad ") + host + "))\n")));
        EXPECT_EQ(On(PcbLayerMgr::kTop, ObjKind::kLine), std::vector<DrawObj*>{old});
        const std::string log = Log();
        // Taking the log from its last error to the end also proves that nothing is logged after
        // it.
        EXPECT_EQ("# Error - Could not tokenize and parse SES file for import!\n",
                  log.substr(log.rfind("# Error")));
    }
    EXPECT_EQ(0, Import(Routes("", "  (parser (host_cad vANTRELL))\n")));
}

TEST_F(SesBoard, CoordinatesTakeTheResolutionsUnit) {
    struct Case {
        const char* resolution;
        const char* x;
        bool parses;
        int32_t units;
    };
    // A number is divided by the resolution and taken in the named unit. At 2540 board units per
    // mil, 25 with mil 10 is 2.5 mil or 6350 units, and 1 with mm 1000 is 0.001 mm or 100 units. A
    // fraction is dropped, so 12.7 counts as 12. Negative numbers, numbers too large to hold, a
    // resolution of 0 and unknown units fail the parse.
    const Case cases[] = {
        {"mil 10", "25", true, 6350},
        {"MIL 1", "12.7", true, Mil(12)},
        {"MM 100000", "123456", true, 123456},
        {"mm 1000", "1", true, 100},
        {"mil 10", "-25", false, 0},
        {"mil 10", "99999999999999999999999", false, 0},
        // Scaled beyond the workspace (10,000 mil from the origin).
        {"mil 1", "10001", false, 0},
        {"mil 0", "25", false, 0},
        {"inch 1", "25", false, 0},
        // A word is no coordinate, where its missing digits would have read as 0.
        {"mil 10", "x25", false, 0},
    };
    for (const Case& c : cases) {
        // The x of one placed component carries the value under test, while its y stays at 0.
        const bool parsed = Parse(std::string("(placement (resolution ") + c.resolution +
                                  ") (component FP (place U1 " + c.x + " 0 front 0)))");
        // A mismatch ends the test here, before a record is read that may not exist.
        ASSERT_EQ(c.parses, parsed) << c.resolution << " " << c.x;
        if (parsed) {
            ASSERT_EQ(1u, importer->Placements().size());
            EXPECT_EQ(c.units, importer->Placements()[0].x) << c.resolution << " " << c.x;
        }
    }
    // A coordinate before any resolution has no unit.
    EXPECT_FALSE(Parse("(placement (component FP (place U1 1 1 front 0)))"));
}

TEST_F(SesBoard, PlaceFormsSideAndRotation) {
    // Inside a name the character 1F stands for a blank and 1E for an apostrophe, which the tokens
    // themselves could not carry. The literals are split after these escapes because a following
    // digit would be read as part of the hexadecimal number.
    ASSERT_TRUE(Parse("(placement (resolution mil 1) (component FP x y (place U1 1 2 back 90)"
                      " (place 'U\x1F" "2' 1 2 BACK 0) (place U\x1E" "3 1 2 front 90)))"));
    const auto& placed = importer->Placements();
    ASSERT_EQ(3u, placed.size());
    // Rotations are kept in tenths of a degree and mirrored on the back: 90 becomes 360 - 90 =
    // 270, or 2700. On the front 90 stays 900, and 0 on the back stays 0 rather than becoming
    // 3600.
    EXPECT_EQ(2700, placed[0].rotation);
    EXPECT_EQ(1, placed[0].side);
    EXPECT_EQ(0, placed[1].rotation);
    EXPECT_EQ("U 2", placed[1].refDes);
    EXPECT_EQ(900, placed[2].rotation);
    EXPECT_EQ("U'3", placed[2].refDes);
    // These fail in turn for an unknown side, a form after the rotation, a stray apostrophe in the
    // name, an empty name, and two rotations that are not numbers.
    for (const char* bad : {"(place U1 1 2 top 0)", "(place U1 1 2 front 0 (x))",
                            "(place U1' 1 2 front 0)", "(place '' 1 2 front 0)",
                            "(place U1 1 2 front nan)", "(place U1 1 2 front -)"}) {
        EXPECT_FALSE(Parse(std::string("(placement (resolution mil 1) (component FP ") + bad +
                           "))"))
            << bad;
    }
}

TEST_F(SesBoard, PathsArcsAndVias) {
    ASSERT_TRUE(Parse(Routes(
        "(net A (wire (path Top 100 0 0 0 0 100 0 100 50) (type fix))\n"
        " (wire (path Bottom 100 5 5))\n"
        " (wire (qarc Top 100 100 0 0 100 0 0) (net a))\n"
        " (via flipped__CCTVIA_V20 10 20 (type route)) (via P60 1 1) (via CCTVIA_P60 2 2))\n"
        "(net B (unassigned) (wire (path Top 1 0 0 9 9)))\n"
        "(net ProtectedFreePad (wire (path Top 1 0 0 9 9)))\n"
        "(net orphan_NET) (net +UNUSED_PINS+ (via V20 1 1))\n")));
    const auto& nets = importer->NetRecords();
    // Net A alone leaves a record. An unassigned net is passed over together with its wire, and so
    // are the free pad, orphan and unused pin nets, although two of them hold copper.
    ASSERT_EQ(1u, nets.size());
    const SesNetRecord& a = nets[0];
    EXPECT_EQ("A", a.name);
    // The first path has four points, but the first two coincide and give no segment, so two lines
    // remain. The path on Bottom has a single point and adds none.
    ASSERT_EQ(2u, a.lines.size());
    AppPoint s;
    AppPoint e;
    a.lines[0]->GetEndPoints(s, e);
    EXPECT_EQ(std::make_pair(0, 100), std::make_pair(s.x, e.x));
    EXPECT_TRUE(a.lines[0]->IsFixed());
    ASSERT_EQ(1u, a.arcs.size());
    AppPoint centre;
    int32_t radius = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t width = 0;
    // The arc's numbers are width, start, end and centre: from (100, 0) to (0, 100) about (0, 0).
    // That is a radius of 100 and a sweep from 0 to 900 in tenths of a degree.
    a.arcs[0]->GetArc(&centre, &radius, &start, &end, &width);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 100, 0, 900, 100}),
              (std::vector<int32_t>{centre.x, centre.y, radius, start, end, width}));
    ASSERT_EQ(3u, a.vias.size());
    EXPECT_TRUE(a.vias[0]->IsVia());
    // The prefix of the first via's name sets the flipped state and is removed before the style is
    // looked up, which is why V20 is found.
    EXPECT_TRUE(a.vias[0]->IsFlipped());
    // The via is given type route and still counts as fixed, as the wire with type fix does.
    EXPECT_TRUE(a.vias[0]->IsFixed());
    EXPECT_EQ(via20->GetIndex(), a.vias[0]->GetStyleIndex());
    // The plain name P60 made a pad, and the prefixed one a via, although both styles carry the
    // same name.
    EXPECT_TRUE(a.vias[1]->IsPad());
    EXPECT_TRUE(a.vias[2]->IsVia());

    // Each text has one flaw: an unknown layer, an arc whose start is off the axis, an arc without
    // radius, two shapes in one wire, a wire naming another net, an empty type, an unknown style,
    // a bare word, and a path with an odd count of coordinates. In the last one a good via comes
    // first, so a valid beginning does not save the parse.
    for (const char* bad : {
             "(net A (wire (path Inner 100 0 0 9 9)))",
             "(net A (wire (qarc Top 100 100 5 0 100 0 0)))",
             "(net A (wire (qarc Top 100 0 0 0 0 0 0)))",
             "(net A (wire (path Top 100 0 0 9 9) (qarc Top 100 100 0 0 100 0 0)))",
             "(net A (wire (path Top 100 0 0 9 9) (net B)))",
             "(net A (wire (path Top 100 0 0 9 9) (type )))",
             "(net A (via NOSTYLE 1 1))",
             "(net A word)",
             "(net A (via V20 1 1) (wire (path Top 100 0 0 9)))",
         }) {
        EXPECT_FALSE(Parse(Routes(std::string(bad) + "\n"))) << bad;
    }
}

TEST_F(SesBoard, FileKindsAndTheirEnds) {
    // Routes and placement may stand at the top level without a session around them.
    EXPECT_TRUE(Parse("(routes (resolution mil 1)) (placement)"));
    // Unknown forms inside a session are skipped, and so are unknown forms inside the parser form
    // below.
    EXPECT_TRUE(Parse("(session s (base_design b) (routes (resolution mil 1)) (other (x)))"));
    EXPECT_TRUE(Parse("(routes (parser ((x)) (host_cad Vantrell)))"));
    // What follows the closing parenthesis matters as well: a surplus one, a bare word, an unknown
    // outer form and a missing end are all refused.
    EXPECT_FALSE(Parse("(routes (resolution mil 1)) )"));
    EXPECT_FALSE(Parse("(session s (routes (resolution mil 1))) extra)"));
    EXPECT_FALSE(Parse("(session s (routes (resolution mil 1)) word)"));
    EXPECT_FALSE(Parse("(wiring (routes))"));
    EXPECT_FALSE(Parse("(routes (resolution mil 1)"));
    // The parser form's test point layers, defaulted below 1.
    ASSERT_TRUE(Parse(Routes("", "  (parser (constant TestPointLayerNumBack 7)"
                                 " (constant TestPointLayerNumFront -3))\n"
                                 "  (test_points (point 10 10 front (type fix) (net A))"
                                 " (point 10 10 back))\n")));
    // The front layer was given as -3 and becomes 10, while the back keeps the 7 it was given.
    EXPECT_EQ(10, importer->GetFrontTestLayer());
    EXPECT_EQ(7, importer->GetBackTestLayer());
    ASSERT_EQ(2u, importer->TestPoints().size());
    // The second point is on the back, so it takes the layer that the parser form named for that
    // side.
    EXPECT_EQ(7, importer->TestPoints()[1]->GetLayer());
    EXPECT_TRUE(importer->TestPoints()[0]->IsFixed());
    // A test point's side must be in small letters, unlike the side of a placed component, where
    // BACK is accepted.
    EXPECT_FALSE(Parse(Routes("", "  (test_points (point 10 10 Front))\n")));
}

TEST_F(SesBoard, ApplyReplacesTheRoutesAndLogsEachStep) {
    // The old copper: a line with a dimension linked to it, a via and a test point.
    Line* old = AddLine(PcbLayerMgr::kTop, P(0, 0), P(100, 0), Mil(10), netA->GetIndex());
    auto* oldVia = new PadVia(ObjKind::kVia, via20->GetIndex(), P(50, 50), 0);
    oldVia->SetNetIndex(netA->GetIndex());
    Add(oldVia);
    auto* oldPoint = new TestPoint(P(300, 300));
    oldPoint->side = TestPoint::kTop;
    oldPoint->SetLayer(PcbLayerMgr::kTopAssy);
    Add(oldPoint);
    ASSERT_NE(nullptr, design.dimensionMgr);
    auto* dimension = new PcbDimension(Dimension::kPointToPoint);
    // The number is the dimension's place in the manager. The registration below and the later
    // look at entry 0 both rely on it.
    dimension->dimensionId = 0;
    dimension->SetLayer(PcbLayerMgr::kTopAssy);
    dimension->SetOffsets({{0, 0}});
    // The link is made in both directions: the dimension refers to the line here, and the line
    // gets its link to dimension 0 after the registration. Removing the line can then find the
    // dimension.
    dimension->SetReferences({old});
    Add(dimension);
    ASSERT_TRUE(design.dimensionMgr->RegisterDimension(dimension));
    old->AddDimensionLink(0, 0);

    ASSERT_EQ(0, Import(Routes("(net A (wire (path Top 100 0 0 25400 0 25400 25400))"
                               " (via V20 254000 254000) (via P60 1000 1000))\n",
                               "  (test_points (point 500000 500000 front))\n")));
    const std::vector<DrawObj*> lines = On(PcbLayerMgr::kTop, ObjKind::kLine);
    // Three points make two lines, each 25400 units or 10 mil long. A third line here would be the
    // old one left behind.
    ASSERT_EQ(2u, lines.size());
    for (DrawObj* line : lines) {
        EXPECT_EQ(netA->GetIndex(), line->GetNetIndex());
    }
    // The pad-style via never reaches the board.
    const std::vector<DrawObj*> vias = On(0, ObjKind::kVia);
    ASSERT_EQ(1u, vias.size());
    // The count alone could not tell a replaced via from a kept one, so the object is compared
    // too.
    EXPECT_NE(oldVia, vias[0]);
    // The dimension goes with its line, both from the manager and, as checked next, from its
    // layer.
    EXPECT_EQ(nullptr, design.dimensionMgr->At(0));
    EXPECT_TRUE(On(PcbLayerMgr::kTopAssy, ObjKind::kPcbDimension).empty());
    const std::vector<DrawObj*> points = On(PcbLayerMgr::kTopAssy, ObjKind::kTestPoint);
    ASSERT_EQ(1u, points.size());
    EXPECT_NE(oldPoint, points[0]);

    const std::string log = Log();
    // Each piece must be found in one stretch, so the long one also pins the order of the apply:
    // removal, placement, nets, test points. The pieces are separate where the log has text that
    // varies, such as the path.
    for (const char* line : {
             "#\n# Importing SES file ",
             "# into current Zentor PCB design.\n# Parsing session file.\n",
             "# Parsing net section for net A.\n",
             "# Updating current design component placement and routes.\n"
             "# Removing existing routes, test points, and their associated dimensions from "
             "current design.\n"
             "# No component placement locations modified. No placement updates required.\n"
             "# Adding routes to net A.\n# Adding 1 test points to current design.\n"
             "# SES file successfully imported into current Zentor PCB design.\n",
         }) {
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\n---\n" << log;
    }
}

TEST_F(SesBoard, PlacementMovesFlipsAndTurnsNamedComponents) {
    const AppPoint at = P(2000, 3000);
    ASSERT_EQ(0, Import("(placement (resolution mm 100000) (component FP (place U1 " +
                        std::to_string(at.x) + " " + std::to_string(at.y) + " back 90)))"));
    // U1 is looked up again by name, which proves that the board still finds it after the move.
    auto* moved = dynamic_cast<Pattern*>(Nets().FindComponent("U1"));
    ASSERT_NE(nullptr, moved);
    EXPECT_EQ(at.x, moved->GetOrigin().x);
    EXPECT_EQ(at.y, moved->GetOrigin().y);
    EXPECT_EQ(1, moved->Side());
    // The file's 90 on the back is 270 degrees on the board, by the same mirroring as in the
    // parse.
    EXPECT_EQ(2700, moved->GetRotation());
    EXPECT_NE(std::string::npos, Log().find("# Updating placement location for component U1.\n"));
    // Nothing moves a second time: the component is left alone.
    ASSERT_EQ(0, Import("(placement (resolution mm 100000) (component FP (place U1 " +
                        std::to_string(at.x) + " " + std::to_string(at.y) + " back 90)))"));
    EXPECT_EQ(moved, Nets().FindComponent("U1"));

    EXPECT_EQ(8, Import("(placement (resolution mil 1) (component FP (place U9 1 1 front 0)))"));
    EXPECT_NE(std::string::npos,
              Log().find("# Error - Component U9 referenced in import file does not exist in "
                         "current PCB design.\n"));
    // The origin at 9990 mil is still inside the workspace, but the second pad lies 200 mil
    // further, at 10190, beyond the limit of 10000.
    EXPECT_EQ(8, Import("(placement (resolution mil 1) (component FP (place U1 9990 0 front 0)))"));
    EXPECT_NE(std::string::npos, Log().find("to falls outside of workspace extents!\n"));
    EXPECT_EQ(moved, Nets().FindComponent("U1"));
}

TEST_F(SesBoard, AFailedApplyIsUndoneAndAnEarlierImportStays) {
    ASSERT_EQ(0, Import(Routes("(net A (wire (path Top 100 0 0 25400 0)))\n")));
    // The digest stands for all routes of the board, so one comparison later shows whether
    // anything was left changed.
    const uint64_t first = sessiongen::RouteDigest(design);
    const int32_t group = Nets().GetUndoMgr().GetCurrent();
    struct Case {
        const char* nets;
        const char* logged;
    };
    // In the first and third case something valid comes before the failure, so copper is already
    // on its way to the board when the import stops. The number 25400000 is 10000 mil, and a point
    // exactly on that edge counts as outside.
    const Case cases[] = {
        // A line inside the workspace and one that ends on its edge.
        {"(net A (wire (path Top 100 0 0 2540 0)) (wire (path Top 100 0 0 0 25400000)))\n",
         "# Error - Detected import file line that is outside of workspace extents!\n"},
        {"(net A (via V20 25400000 0))\n",
         "# Error - Detected import file via that is outside of workspace extents!\n"},
        {"(net A (wire (path Top 100 0 0 9 9))) (net C (wire (path Top 100 0 0 9 9)))\n",
         "# Error - Net C referenced in import file does not exist in current PCB design.\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(8, Import(Routes(c.nets))) << c.nets;
        const std::string log = Log();
        EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
        EXPECT_NE(std::string::npos,
                  log.find("# SES file FAILED to import into current Zentor PCB design!\n"));
        // An import removes the existing routes before it adds new ones, so an equal digest means
        // that the removal was taken back as well as the additions.
        EXPECT_EQ(first, sessiongen::RouteDigest(design)) << c.nets;
    }
    // Each failed group was taken back; the first import's is the one in force.
    EXPECT_EQ(group, Nets().GetUndoMgr().GetCurrent());
    // A missing session file changes nothing either.
    EXPECT_EQ(3, RunSessionImport(design, (folder / "none.SES").string(), LogPath(), nullptr));
    EXPECT_EQ(first, sessiongen::RouteDigest(design));
}

// A component moved before the import fails comes back as it was: the same pattern, where it
// stood, with its pads the nodes of their net again; taking the move back raises no assertion.
TEST_F(SesBoard, AFailedImportPutsAMovedComponentBackIntoItsNet) {
    // The pads become nodes of net A here, so the undo has a membership to restore.
    for (PadVia* pad : u1->Pads()) {
        ASSERT_TRUE(netA->AddNode(pad));
    }
    const AppPoint origin = u1->GetOrigin();
    const AppPoint at = P(2000, 3000);
    // U1 can be moved and U9 does not exist, so the import fails after a change has been made.
    EXPECT_EQ(8, Import("(placement (resolution mm 100000) (component FP (place U1 " +
                        std::to_string(at.x) + " " + std::to_string(at.y) +
                        " front 0) (place U9 1 1 front 0)))"));
    // This entry shows that the move did happen. Without it the checks below would also pass if U1
    // had never been touched.
    EXPECT_NE(std::string::npos, Log().find("# Updating placement location for component U1.\n"));
    ASSERT_EQ(u1, Nets().FindComponent("U1"));
    EXPECT_EQ(origin.x, u1->GetOrigin().x);
    EXPECT_EQ(origin.y, u1->GetOrigin().y);
    std::vector<DrawObj*> nodes;
    // The nodes are read from the net's own chain, so a pad that knows its net but is missing from
    // the chain would be noticed.
    for (DrawObj* m = netA->GetHead(); m != nullptr; m = m->GetNextInNet()) {
        nodes.push_back(m);
    }
    std::vector<DrawObj*> pads(u1->Pads().begin(), u1->Pads().end());
    // Both lists are sorted because the order of the nodes after the undo is not part of what is
    // promised.
    std::sort(nodes.begin(), nodes.end());
    std::sort(pads.begin(), pads.end());
    EXPECT_EQ(pads, nodes);
    // The net's count is checked beside its chain, as a pad added twice or counted twice would
    // make them disagree.
    EXPECT_EQ(2, netA->GetNodeCount());
    EXPECT_EQ(0, netB->GetNodeCount());
    for (const PadVia* pad : u1->Pads()) {
        EXPECT_EQ(netA->GetIndex(), pad->GetNetIndex());
    }
}

TEST_F(SesBoard, WithTheOnlineCheckOnAnImportIsCheckedReportedAndMarked) {
    // The checks are registered for the whole process, which is why the test clears them again at
    // its end.
    DrcMgr::RegisterDrcChecks();
    // The report's place is derived from the document's path, so the design needs one before the
    // import.
    design.SetDocumentPath((folder / "board.pcb").string());
    design.onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    test::TestShell shell;
    // The count runs for the whole process, so it is compared with its value before the import and
    // not with 0.
    const int64_t beeps = plat::BeepCount();
    // Traces of A and B that cross.
    EXPECT_EQ(0, Import(Routes("(net A (wire (path Top 100 10000 127000 254000 127000)))\n"
                               "(net B (wire (path Top 100 127000 10000 127000 254000)))\n")));
    // The list of kinds ends with 0.
    const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
    LocIter walk(Layers().GetLayer(0)->GetLocator());
    int32_t markers = 0;
    for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
        ++markers;
    }
    EXPECT_GT(markers, 0);
    EXPECT_TRUE(fs::exists(OnlineReportPath(design))) << OnlineReportPath(design);
    EXPECT_EQ(folder, fs::path(OnlineReportPath(design)).parent_path());
    EXPECT_GT(plat::BeepCount(), beeps);
    EXPECT_FALSE(shell.statusTexts.empty());

    // A failed import is taken back unchecked.
    fs::remove(OnlineReportPath(design));
    // The new trace of A is valid, and net C does not exist, so the import fails with copper
    // already added.
    EXPECT_EQ(8, Import(Routes("(net A (wire (path Top 100 10000 100000 254000 100000)))\n"
                               "(net C)\n")));
    EXPECT_FALSE(fs::exists(OnlineReportPath(design)));
    RulesCheckCore::ClearCheckTypes();
}

// A finished generated board: every route written by the session writer comes back from the
// import as it was.
class SesRoundTrip : public ::testing::Test {
protected:
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::ScopedTempConfig folders_;
};

// The fixed seed makes runs comparable. EXPECT is used because ASSERT cannot leave a function that
// returns a value, so callers check the pointer themselves.
std::unique_ptr<boardgen::GeneratedBoard> FinishedBoard(int32_t objects) {
    boardgen::Options options;
    options.objects = objects;
    options.seed = 7;
    options.finished = true;
    options.documentation = false;
    options.fontFolder = test::BuiltFontFolder().string();
    std::string error;
    auto board = boardgen::GeneratedBoard::Make(options, &error);
    EXPECT_NE(nullptr, board) << error;
    return board;
}

TEST_F(SesRoundTrip, WrittenRoutesImportAsTheyWere) {
    const auto generated = FinishedBoard(1500);
    ASSERT_NE(nullptr, generated);
    const fs::path board = folders_.Folder("boards") / "board.pcb";
    ASSERT_TRUE(generated->Write(board.string()));
    // The board is read back from its file into a new design, so the session is written from and
    // applied to a loaded document.
    PcbDesign design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    ASSERT_TRUE(design.OnOpenDocument(board.string()));
    const uint64_t before = sessiongen::RouteDigest(design);
    const sessiongen::Written written = sessiongen::WriteSession(design, "board");
    // These bounds keep the comparison from passing on a board with next to no routes.
    ASSERT_GT(written.wires, 100);
    ASSERT_GT(written.vias, 0);
    // An arc the writer had to skip would be missing after the import and change the digest, so
    // this tells that cause from an error of the import.
    EXPECT_EQ(0, written.skippedArcs);
    const fs::path session = folders_.Folder("boards") / "board.SES";
    std::ofstream(session, std::ios::binary) << written.text;
    test::ScriptedMessageBoxes boxes;
    ASSERT_EQ(0, RunSessionImport(design, session.string(),
                                  SESimporter::LogPathFor(session.string()), nullptr))
        << ReadText(SESimporter::LogPathFor(session.string()));
    // The import removed every route and built new ones from the text. Equal digests show that
    // coordinates, widths, nets and styles survive the way through the file as far as the digest
    // covers them.
    EXPECT_EQ(before, sessiongen::RouteDigest(design));
    // Success is silent: message boxes are for failures.
    EXPECT_EQ(0u, boxes.Count());
    EXPECT_NE(std::string::npos,
              ReadText(SESimporter::LogPathFor(session.string()))
                  .find("# No component placement locations modified."));
}

TEST_F(SesRoundTrip, HeadlessCommandImportsTheSessionBesideTheBoard) {
    const auto generated = FinishedBoard(300);
    ASSERT_NE(nullptr, generated);
    const fs::path board = folders_.Folder("boards") / "board.pcb";
    ASSERT_TRUE(generated->Write(board.string()));
    // The command file holds one command number on a line and serves all three runs below.
    const fs::path commands = folders_.WriteFile("commands.txt", "33001\n");
    std::string output;
    // Without a session beside the board, the command is not carried out.
    EXPECT_EQ(1, plat::RunProgramForOutput({BRASCA_PROGRAM, "--headless", "--commands",
                                            commands.string(), board.string()},
                                           1 << 20, output, true))
        << output;
    EXPECT_NE(std::string::npos, output.find("not carried out")) << output;

    // The session is written from the generated design in memory, and the program reads the same
    // board from its file.
    std::ofstream(folders_.Folder("boards") / "board.SES", std::ios::binary)
        << sessiongen::WriteSession(generated->Design(), "board").text;
    // The arguments are those of the first run. The session file now beside the board is what
    // turns the exit code from 1 to 0.
    EXPECT_EQ(0, plat::RunProgramForOutput({BRASCA_PROGRAM, "--headless", "--commands",
                                            commands.string(), board.string()},
                                           1 << 20, output, true))
        << output;
    // The log stands beside the board, and its name joins the session's name and extension with an
    // underscore.
    const std::string log = ReadText((folders_.Folder("boards") / "board_SES.LOG").string());
    EXPECT_NE(std::string::npos,
              log.find("# SES file successfully imported into current Zentor PCB design.\n"))
        << log << output;

    // A session the board refuses (a negative coordinate) is told and ends the run with 1.
    std::ofstream(folders_.Folder("boards") / "board.SES", std::ios::binary)
        << "(session board (base_design board) (placement (resolution mil 1) "
           "(component SIP4 (place U1 -100 100 front 0))))\n";
    // The good session has been overwritten by one with x = -100, which the parse refuses. The
    // message differs from the one for a missing session, although both runs end with 1.
    EXPECT_EQ(1, plat::RunProgramForOutput({BRASCA_PROGRAM, "--headless", "--commands",
                                            commands.string(), board.string()},
                                           1 << 20, output, true))
        << output;
    EXPECT_NE(std::string::npos, output.find("could not be imported")) << output;
}

}  // namespace
}  // namespace sestest
