// The violation markers: where a marker between two objects goes, how objects are described
// in its text, and which list it joins.
#include "Pcb/drc/DrcMgr.h"

#include <gtest/gtest.h>

#include <string>

#include "Pcb/drc/DrcViolation.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/files/FileObj.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using builtboard::P;

// The cases cover the path of a marker: choosing the spot between two objects, describing the
// objects in its text, and adding it to the list of its category. Most of them call those steps of
// the manager directly with hand-made violations; the silk case runs a whole check. The last part
// tests the table of check types, which is shared by the program and has to be put back
// afterwards. Pads made by the fixture share one round style of 20 mil without a hole.
class DrcMarkerTest : public builtboard::BuiltBoard {
protected:
    DrcMarkerTest() {
        padStyle = AddStyle(ObjKind::kPadStyle, "ROUND20", PadShape::kEllipse, 20, 20, 0);
    }

    DrcMgr& drc() { return *design.drcMgr; }

    PadVia* AddPad(const AppPoint& at, int32_t net = 0) {
        auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()), at, 1);
        pad->SetNetIndex(net);
        return Add(pad);
    }

    PcbPoly* AddPolygon(int32_t layer, std::initializer_list<AppPoint> corners) {
        auto* poly = new PcbPoly();
        poly->SetLayer(static_cast<int16_t>(layer));
        // EXPECT is used because the helper returns a value, and a failing ASSERT can only be used
        // in a function that returns nothing.
        EXPECT_TRUE(poly->SetPolygon(AppPoly(std::vector<AppPoint>(corners)), false));
        return Add(poly);
    }

    PadViaStyle* padStyle = nullptr;
};

TEST_F(DrcMarkerTest, MarkersGoWhereTheTwoObjectsMeetOrComeClosest) {
    // The two diagonals of one 100 mil square meet in its centre, which gives 50, 50.
    Line* rising = AddLine(PcbLayerMgr::kTop, P(0, 0), P(100, 100));
    Line* falling = AddLine(PcbLayerMgr::kTop, P(0, 100), P(100, 0));
    // This line lies 20 mil below the flat one and within its length, so both of its ends are
    // equally near. The case expects the first end, 10, -40.
    Line* parallel = AddLine(PcbLayerMgr::kTop, P(10, -40), P(90, -40));
    Line* flat = AddLine(PcbLayerMgr::kTop, P(0, -20), P(100, -20));
    // The nearest point of the flat line is straight above this pad, at 30, -20. For the next pad,
    // at x 150, it is held at the line's end, x 100.
    PadVia* beside = AddPad(P(30, -60));
    PadVia* beyond = AddPad(P(150, -20));
    // The pad lies wholly inside the square, so the spot is the pad's own centre and not a point
    // on the polygon's edge.
    PadVia* inside = AddPad(P(520, 520));
    PcbPoly* square = AddPolygon(PcbLayerMgr::kTop, {P(500, 500), P(600, 500), P(600, 600), P(500, 600)});
    MorvelText* text = AddText(PcbLayerMgr::kTop, "R1", P(300, 300), 0);
    Pattern* component = Place(Define("RES", 2), "FP2", "R9", P(1000, 1000), padStyle,
                               {P(0, 0), P(100, 0)});

    // The pairs come in both orders where it matters: a line and a pad give the same spot
    // whichever is first, and a text gives its own position first or second.
    const struct {
        const char* what;
        DrawObj* first;
        DrawObj* second;
        AppPoint spot;
    } cases[] = {
        {"crossing lines", rising, falling, P(50, 50)},
        {"parallel lines: the end nearest the other", parallel, flat, P(10, -40)},
        {"pad beside a line", beside, flat, P(30, -20)},
        {"pad beyond a line's end", beyond, flat, P(100, -20)},
        {"line and pad, other order", flat, beside, P(30, -20)},
        {"pad inside a polygon", inside, square, P(520, 520)},
        {"text with anything", beside, text, P(300, 300)},
        {"text first", text, flat, P(300, 300)},
    };
    for (const auto& c : cases) {
        const AppPoint spot = drc().ViolationSpot(c.first, c.second);
        EXPECT_EQ(spot.x, c.spot.x) << c.what;
        EXPECT_EQ(spot.y, c.spot.y) << c.what;
    }
    // An unlisted kind: halfway between the two bounding box centres.
    const AppRect& a = component->GetBounds();
    const AppRect& b = flat->GetBounds();
    const AppPoint half = drc().ViolationSpot(component, flat);
    // The expected value repeats the integer steps in the same order, because rounding differs
    // otherwise. Edges 1 and 4 give a centre of 2, edges 3 and 4 give 3, and half their sum is 2;
    // adding all four edges and dividing by 4 would give 3.
    EXPECT_EQ(half.x, (((a.left + a.right) >> 1) + ((b.left + b.right) >> 1)) / 2);
    EXPECT_EQ(half.y, (((a.bottom + a.top) >> 1) + ((b.bottom + b.top) >> 1)) / 2);
}

TEST_F(DrcMarkerTest, DescriptionsNameThePadCutLongTextsAndPrintPointsInMils) {
    std::string point;
    std::string unit;
    drc().FormatPoint(P(12.5, -3), point, unit);
    // Each coordinate has one decimal and is padded to six characters, so 12.5 gets two leading
    // blanks. The unit comes back in a string of its own.
    EXPECT_EQ(point, "(  12.5,  -3.0)");
    EXPECT_EQ(unit, "mils");

    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789wxyz";
    MorvelText* text = AddText(PcbLayerMgr::kTopSilk, forty.c_str(), P(0, 0), 0);
    const std::string described = drc().DescribeObject(text, 0, 0);
    // A text of 40 characters is cut after 29 and followed by three dots. The next check makes
    // sure that the 30th character is not there.
    EXPECT_NE(described.find(forty.substr(0, 29) + "..."), std::string::npos) << described;
    EXPECT_EQ(described.find(forty.substr(0, 30)), std::string::npos) << described;

    Pattern* u1 = Place(Define("IC", 3), "FP3", "U1", P(200, 200), padStyle,
                        {P(0, 0), P(50, 0), P(100, 0)});
    // Pads are counted from 0 here, so index 2 is the third pad, named 3. It lies 100 mil right of
    // the component at 200, 200, which gives the 300, 200 expected below.
    const std::string pad3 = drc().DescribeObject(u1->GetPadAt(2), PcbLayerMgr::kTop, 0);
    EXPECT_NE(pad3.find("U1-3"), std::string::npos) << pad3;
    EXPECT_NE(pad3.find("( 300.0, 200.0) mils"), std::string::npos) << pad3;
    // A pad without a component has no name to put before a hyphen. At 0, 0 it also has no
    // negative coordinate, whose minus sign would be found by the search for the hyphen.
    PadVia* free = AddPad(P(0, 0));
    free->SetPadName("7");
    EXPECT_EQ(drc().DescribeObject(free, PcbLayerMgr::kTop, 0).find("-"), std::string::npos);
    // No object gives an empty description and no failure.
    EXPECT_EQ(drc().DescribeObject(nullptr, 0, 0), "");
}

TEST_F(DrcMarkerTest, APairMarkerSaysTheGapUnlessAKeepoutIsInvolved) {
    Line* line = AddLine(PcbLayerMgr::kTop, P(0, 0), P(100, 0));
    Line* other = AddLine(PcbLayerMgr::kTop, P(0, 15), P(100, 15));
    auto* keepout = new LineKeepout(P(50, -50), P(50, 50));
    keepout->SetLayer(PcbLayerMgr::kTop);
    Add(keepout);
    // This is a reference to the manager's own list, so it shows the markers added through the
    // calls below and also that ClearViolations() empties it.
    DrcMgr::ViolationList& list = *drc().GetViolationList(DrcMgr::kPairs);

    DrcViolation near;
    near.Set(line, other, DrcViolation::kClearance, PcbLayerMgr::kTop, builtboard::Mil(10),
             builtboard::Mil(5), "because");
    DrcViolation blocked;
    blocked.Set(line, keepout, DrcViolation::kClearance, PcbLayerMgr::kTop, 0, 0, "because");
    // A violation of kind 0 stands for no violation. It is passed on like the others but must add
    // no marker, so three calls leave two.
    DrcViolation none;
    none.Set(line, other, 0, PcbLayerMgr::kTop, 0, 0, nullptr);
    drc().AddPairViolation(16, 83, near, P(50, 7.5), list);
    drc().AddPairViolation(16, 83, blocked, P(50, 0), list);
    drc().AddPairViolation(16, 83, none, P(50, 0), list);

    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ruleClass, 16);
    EXPECT_EQ(list[0]->rule, 83);
    EXPECT_EQ(list[0]->number, 0);
    EXPECT_EQ(list[0]->GetInfoKind(), 0);
    // The rule line, with the explanation, only when no keepout is involved.
    EXPECT_NE(list[0]->GetTextString().find("because"), std::string::npos);
    EXPECT_EQ(list[1]->GetTextString().find("because"), std::string::npos);
    drc().ClearViolations();
    EXPECT_TRUE(list.empty());
}

TEST_F(DrcMarkerTest, NetMarkersSitOnTheFirstPadOrAtAHundredMils) {
    // The net has no pads, so its marker has no natural place and goes to 100 mil in both
    // directions. That is 254000 board units, at 2540 to the mil.
    PcbNet& empty = AddNet("EMPTY");
    drc().AddViaCountViolation(&empty, 3, "2");
    const DrcMgr::ViolationList& rules = *drc().GetViolationList(DrcMgr::kNetRules);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->rule, 66);
    EXPECT_EQ(rules[0]->GetPoint().x, 254000);
    EXPECT_EQ(rules[0]->GetPoint().y, 254000);
    EXPECT_NE(rules[0]->GetTextString().find("EMPTY"), std::string::npos);

    PcbNet& padded = AddNet("PADDED");
    ASSERT_TRUE(padded.AddNode(AddPad(P(40, 60))));
    // With a pad on the net the location is that pad's position. It is asked for directly here,
    // without adding a marker.
    const AppPoint at = drc().NetLocation(&padded);
    EXPECT_EQ(at.x, builtboard::Mil(40));
    EXPECT_EQ(at.y, builtboard::Mil(60));
}

TEST_F(DrcMarkerTest, CopperTiesOfOneValueInDifferentGroupsAreMarked) {
    PcbPoly* first = AddPolygon(PcbLayerMgr::kTop, {P(0, 0), P(10, 0), P(10, 10)});
    PcbPoly* same = AddPolygon(PcbLayerMgr::kTop, {P(100, 0), P(110, 0), P(110, 10)});
    PcbPoly* apart = AddPolygon(PcbLayerMgr::kTop, {P(200, 0), P(210, 0), P(210, 10)});
    for (PcbPoly* tie : {first, same, apart}) {
        tie->SetTie(1);
        tie->SetTieName("GNDTIE");
    }
    // The map is keyed by the tie's value, so three polygons of one value make one entry that
    // lists three ties.
    drc().BuildTieMap();
    ASSERT_EQ(drc().GetTieMap().size(), 1u);
    EXPECT_EQ(drc().GetTieMap().begin()->second.ties.size(), 3u);
    // The groups are set by hand because no connectivity check runs in this case. Two ties agree
    // on group 4 and the third has 5, which has to give one marker for the value and not one for
    // each polygon.
    first->tieGroup = 4;
    same->tieGroup = 4;
    apart->tieGroup = 5;
    drc().CheckTieGroups();
    // The check empties the map when it is done, so BuildTieMap() has to run again before another
    // check.
    EXPECT_TRUE(drc().GetTieMap().empty());
    const DrcMgr::ViolationList& rules = *drc().GetViolationList(DrcMgr::kNetRules);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->rule, 107);
}

TEST_F(DrcMarkerTest, TheCheckRegionIsReadNormalisedFromItsTwoPoints) {
    const struct {
        int32_t x1, y1, x2, y2;
    } corners[] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}};
    for (const auto& c : corners) {
        test::MemoryRecordStream stream;
        ASSERT_TRUE(stream.OpenWrite());
        // The region record itself is empty. Its corners follow as two point records, each with an
        // x and a y.
        stream.BeginRecord(DrcMgr::kRegionRecord);
        stream.EndRecord();
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            stream.BeginRecord(DrcMgr::kPointRecord);
            stream.PutInt32(x);
            stream.PutInt32(y);
            stream.EndRecord();
        }
        ASSERT_TRUE(stream.Rewind());
        ASSERT_TRUE(drc().ReadSettings(&stream));
        const AppRect& region = drc().GetCheckRegion();
        EXPECT_EQ(region.left, 10);
        EXPECT_EQ(region.bottom, 20);
        EXPECT_EQ(region.right, 30);
        EXPECT_EQ(region.top, 40);
    }
    // A region record without its second point fails the read.
    test::MemoryRecordStream cut;
    ASSERT_TRUE(cut.OpenWrite());
    cut.BeginRecord(DrcMgr::kRegionRecord);
    cut.EndRecord();
    cut.BeginRecord(DrcMgr::kPointRecord);
    cut.PutInt32(1);
    cut.PutInt32(2);
    cut.EndRecord();
    ASSERT_TRUE(cut.Rewind());
    EXPECT_FALSE(drc().ReadSettings(&cut));
}

}  // namespace

namespace {

// This one goes through the whole silk check, so the spot, the text and the exclusion are tested
// together on a marker that the check made itself.
TEST_F(DrcMarkerTest, SilkCrossingAPadIsMarkedWhereTheyMeetUnlessItsPatternIsExcluded) {
    // The component's silk line runs 50 mil below its pads, across a free pad.
    Place(Define("RES", 2), "FP2", "R1", P(0, 0), padStyle, {P(0, 0), P(100, 0)});
    // The pad is centred on the silk line: the component sits at 0, 0, the line runs 50 mil below,
    // and the marker is expected at the pad's centre.
    AddPad(P(50, -50));
    // An excluded pattern's own pad sits on its silk line: it is never reported.
    Place(Define("MARK", 1), LoadResString(DrcMgr::kExcludedPatternName).c_str(), "M1",
          P(1000, 0), padStyle, {P(50, -50)});

    drc().CheckSilk(nullptr);
    const DrcMgr::ViolationList& silk = *drc().GetViolationList(DrcMgr::kSilk);
    ASSERT_EQ(silk.size(), 1u);
    EXPECT_EQ(silk[0]->rule, 82);
    EXPECT_EQ(silk[0]->GetPoint().x, builtboard::Mil(50));
    EXPECT_EQ(silk[0]->GetPoint().y, builtboard::Mil(-50));
    EXPECT_NE(silk[0]->GetTextString().find(LoadResString(2630)), std::string::npos);
    // The flag is static, so it has to be down again when the check ends; otherwise it would still
    // be up for whatever runs next.
    EXPECT_FALSE(DrcMgr::IsPairTestRunning());
}

}  // namespace

namespace {

TEST(DrcRegistryTest, EveryBoardCheckHasItsCategoryAndSeverity) {
    // The registry is the program's: the test leaves it as it found it.
    const RulesCheckCore::CheckTypeTable before = RulesCheckCore::GetCheckTypes();
    // Clearing first leaves only what InitChecks() registers, which makes the comparison of sizes
    // at the end meaningful.
    RulesCheckCore::ClearCheckTypes();
    DrcMgr::InitChecks();
    const struct {
        int32_t category;
        std::vector<int32_t> errors;
        std::vector<int32_t> warnings;
    } table[] = {
        {10, {57, 58, 59, 60, 61}, {}},
        {11, {63, 64, 65, 66, 78, 79, 80, 107, 108}, {62}},
        {12, {75, 76, 110}, {77, 111}},
        {13, {67}, {}},
        {14, {81}, {}},
        {15, {82}, {}},
        {16, {83}, {}},
        {17, {84}, {}},
        {18, {68, 69, 70, 71}, {}},
        {19, {90, 91, 93, 94, 95, 96}, {92}},
        {20, {85, 86, 87, 88, 109}, {89}},
        {21, {72, 74}, {73}},
        {22, {97, 98, 99, 100, 102, 103, 104, 105, 106}, {101}},
    };
    size_t count = 0;
    for (const auto& row : table) {
        // Errors are expected with severity 0 and warnings with 1. The pairs hold pointers to the
        // row's vectors, so nothing is copied.
        for (const auto& [ids, severity] : {std::pair{&row.errors, 0}, std::pair{&row.warnings, 1}}) {
            for (const int32_t id : *ids) {
                const RulesCheckCore::CheckType* type = RulesCheckCore::FindCheckType(id);
                ASSERT_NE(type, nullptr) << id;
                EXPECT_EQ(type->category, row.category) << id;
                EXPECT_EQ(type->severity, severity) << id;
                EXPECT_EQ(type->defaultSeverity, severity) << id;
                ++count;
            }
        }
    }
    // The loop finds missing or wrong types; this finds types that are registered but not listed
    // above.
    EXPECT_EQ(RulesCheckCore::GetCheckTypes().size(), count);
    RulesCheckCore::ClearCheckTypes();
    for (const auto& [id, type] : before) {
        // The default goes in before the current severity, so a type whose severity had been
        // changed gets both values back.
        RulesCheckCore::RegisterCheckType(type.category, id, type.defaultSeverity, type.severity);
    }
}

}  // namespace
