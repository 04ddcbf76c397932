// The net rule, component and room checks: via counts, trace widths, component spacing and
// rooms, each judged against the rule it carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/drc/DrcComponentChecks.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace {

// The cases attach rules to nets or components as attributes, place objects that keep or break
// them, run one check and read the markers of its category. The manager is reset once when the
// fixture is built, so a case that runs several checks without resetting sees their markers add
// up. Values are chosen close to the limit where a tolerance is tested, and far from it elsewhere.
class DrcNetRuleTest : public builtboard::BuiltBoard {
protected:
    DrcNetRuleTest() {
        DrcMgr::InitChecks();
        EXPECT_TRUE(design.CreateDrcMgr());
        Mgr().Reset();
    }

    DrcMgr& Mgr() { return *design.drcMgr; }

    // The result is a snapshot of the list, so it has to be taken after the check has run. A
    // category without a list gives an empty result.
    std::vector<const InfoPoint*> Markers(int32_t category) {
        std::vector<const InfoPoint*> out;
        if (const DrcMgr::ViolationList* list = Mgr().GetViolationList(category)) {
            out.assign(list->begin(), list->end());
        }
        return out;
    }

    PadVia* AddVia(const PadViaStyle& style, double x, double y, int32_t net) {
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(style.GetIndex()),
                               builtboard::P(x, y), 0);
        via->SetNetIndex(net);
        return Add(via);
    }
};

TEST_F(DrcNetRuleTest, ANetWithMoreViasThanItsRuleAllowsIsMarkedOnceWithTheCount) {
    const PadViaStyle* style = AddStyle(ObjKind::kViaStyle, "V20", PadShape::kEllipse, 20, 20, 10);
    PcbNet& net = AddNet("VIAS");
    // The limit is 2: three vias on this net break it, while the second net, with the same limit
    // and one via, must stay unmarked.
    AddRule(net.GetAttrs(), 14625, "2");
    for (int i = 0; i < 3; ++i) {
        AddVia(*style, 100.0 * i, 0, net.GetIndex());
    }
    PcbNet& within = AddNet("FEW");
    AddRule(within.GetAttrs(), 14625, "2");
    AddVia(*style, 0, 500, within.GetIndex());
    Mgr().CheckNetVias();
    const auto markers = Markers(DrcMgr::kNetRules);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->rule, 66);
    // Neither the net's name nor its limit contains a 3, so the digit points to the number of vias
    // counted.
    EXPECT_NE(markers[0]->GetTextString().find('3'), std::string::npos)
        << markers[0]->GetTextString();
}

TEST_F(DrcNetRuleTest, WidthRulesJudgeLinesButNotLinesInsideTheirOwnPad) {
    struct Case {
        const char* what;
        const char* exact;
        const char* minimum;
        const char* maximum;
        double width;
        bool reported;
    };
    // A null rule is not added at all, which differs from a rule of 0. In the last case a minimum
    // and maximum of 0 switch off even the exact rule, so a 6 mil line passes where 10 mil is
    // asked for.
    const Case cases[] = {
        {"exact width differs", "10mil", nullptr, nullptr, 8, true},
        {"exact width met", "10mil", nullptr, nullptr, 10, false},
        {"below the minimum", nullptr, "10mil", nullptr, 6, true},
        {"above the maximum", nullptr, nullptr, "12mil", 14, true},
        {"minimum and maximum 0 check nothing", "10mil", "0mil", "0mil", 6, false},
    };
    const PadViaStyle* pad = AddStyle(ObjKind::kPadStyle, "P100", PadShape::kRect, 100, 100, 0);
    // The nets of the cases before stay on the board: the markers add up.
    size_t expected = 0;
    // Rows are 500 mil apart, so the copper of one case does not touch that of the next. The row
    // also gives the net its name, from W500 to W2500.
    double row = 0;
    for (const Case& c : cases) {
        row += 500;
        SCOPED_TRACE(c.what);
        PcbNet& net = AddNet(("W" + std::to_string(static_cast<int>(row))).c_str());
        for (const auto& [id, value] : {std::pair{14652, c.exact}, std::pair{14654, c.minimum},
                                        std::pair{14653, c.maximum}}) {
            if (value != nullptr) {
                AddRule(net.GetAttrs(), id, value);
            }
        }
        AddLine(PcbLayerMgr::kTop, builtboard::P(0, row), builtboard::P(300, row),
                             builtboard::Mil(c.width), net.GetIndex());
        // A short stub wholly inside a pad of the net is never judged.
        auto* own = new PadVia(ObjKind::kPad, static_cast<uint16_t>(pad->GetIndex()),
                               builtboard::P(1000, row), 1);
        Add(own);
        // The pad is made a member of the net here; that membership is what makes it the net's own
        // pad for the stub.
        ASSERT_TRUE(net.AddNode(own));
        AddLine(PcbLayerMgr::kTop, builtboard::P(990, row),
                builtboard::P(1010, row), builtboard::Mil(c.width),
                net.GetIndex());
        // Resetting drops the markers but not the copper, so each run judges the nets of all cases
        // so far. The expected totals are 1, 1, 2, 3 and 3.
        Mgr().Reset();
        Mgr().CheckTraceWidths();
        expected += c.reported ? 1 : 0;
        EXPECT_EQ(Markers(DrcMgr::kWidths).size(), expected);
    }
}

TEST_F(DrcNetRuleTest, ComponentsKeepTheLargerSpacingOfThePairWithinTheTolerance) {
    const PadViaStyle* style = AddStyle(ObjKind::kPadStyle, "P20", PadShape::kEllipse, 20, 20, 0);
    const Cmponent* part = Define("R", 1);
    // The silk outline lines (8 mil wide) run 50 mil below each part's origin; the second
    // part's sits the gap plus the line width above the first's.
    struct Case {
        double gap;
        bool reported;
    };
    int32_t placed = 0;
    // The larger rule of the pair is 12 mil. A gap of 11.95 is short by 0.05 and passes, 11.8 is
    // short by 0.2 and is reported. Both are above the smaller rule of 10, so using that one would
    // report neither.
    for (const Case& c : {Case{11.95, false}, Case{11.8, true}}) {
        SCOPED_TRACE(c.gap);
        // The pairs stand 5000 mil apart, so they do not come near each other. The counter is
        // raised here, before it is used in the names, which gives C1 and D1, then C2 and D2.
        const double x = 5000.0 * placed++;
        Pattern* first = Place(part, "FP", ("C" + std::to_string(placed)).c_str(),
                               builtboard::P(x, 0), style, {builtboard::P(0, 0)});
        Pattern* second = Place(part, "FP", ("D" + std::to_string(placed)).c_str(),
                                builtboard::P(x, c.gap + 8), style, {builtboard::P(0, 0)});
        AddRule(*first->GetAttrMgr(), 14709, "10mil");
        AddRule(*second->GetAttrMgr(), 14709, "12mil");
        // The geometry is checked first, with 2 board units left for rounding, so that a wrong
        // setup is not mistaken for a wrong judgement.
        EXPECT_NEAR(DrcComponentOutlineDistance(*first, *second), builtboard::Mil(c.gap), 2);
    }
    Mgr().CheckComponents(false);
    std::vector<int32_t> spacing;
    for (const InfoPoint* marker : Markers(DrcMgr::kComponents)) {
        if (marker->rule == 109) {
            // The first pair stands at x 0 and the second at 5000, so a marker left of 2500
            // belongs to pair 1. Markers of other rules are skipped.
            spacing.push_back(marker->GetPoint().x < builtboard::Mil(2500) ? 1 : 2);
        }
    }
    EXPECT_EQ(spacing, std::vector<int32_t>{2});
}

TEST_F(DrcNetRuleTest, AnEmptyRoomIsReportedInAFullRunOnly) {
    auto* room = new PcbRoom(0, 0, builtboard::Mil(500), builtboard::Mil(500), "EMPTY", PcbLayerMgr::kTopAssy,
                             Room::kFillHatched, Room::kSideTop);
    Add(room);
    DrcChangedObjects changed;
    // The room itself is listed as changed, so the online run does look at it, and still it must
    // not report that it is empty.
    changed.Add(room);
    Mgr().BeginOnline(changed);
    Mgr().CheckComponents(true);
    Mgr().EndOnline();
    EXPECT_TRUE(Markers(DrcMgr::kComponents).empty());
    // The board is unchanged; only the full run makes the difference.
    Mgr().CheckComponents(false);
    const auto markers = Markers(DrcMgr::kComponents);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->rule, 88);
}

TEST_F(DrcNetRuleTest, ARoomMemberOutsideItsRoomOrOnTheOtherSideIsMarked) {
    const PadViaStyle* style = AddStyle(ObjKind::kPadStyle, "P20", PadShape::kEllipse, 20, 20, 0);
    const Cmponent* part = Define("R", 1);
    // This component lies well inside the room's 1000 mil square and must add no marker; the other
    // one lies 1000 mil beyond its upper right corner in both directions.
    Place(part, "FP", "IN", builtboard::P(200, 200), style, {builtboard::P(0, 0)});
    Place(part, "FP", "OUT", builtboard::P(2000, 2000), style, {builtboard::P(0, 0)});
    auto* room = new PcbRoom(0, 0, builtboard::Mil(1000), builtboard::Mil(1000), "ROOM", PcbLayerMgr::kTopAssy,
                             Room::kFillHatched, Room::kSideTop);
    // Members are given to the room by component name, which has to match the names used in
    // Place().
    room->AddComponent("IN");
    room->AddComponent("OUT");
    Add(room);
    Mgr().CheckComponents(false);
    const auto markers = Markers(DrcMgr::kComponents);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->rule, 87);
    // The marker sits at the component that is out of place and not at the room.
    EXPECT_EQ(markers[0]->GetPoint(), builtboard::P(2000, 2000));
}

}  // namespace
