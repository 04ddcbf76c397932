// The job's netlist and drill layers: nets numbered by their slots, the points where each can
// be probed with their size, side, exposure and marks; the holes a drill record takes by the
// span, plating and position of each.
#include <gtest/gtest.h>

#include "Pcb/objects/TestPoint.h"
#include "tests/Pcb/odb/OdbFixture.h"

namespace odbtest {
namespace {

using dsntest::Mil;
using dsntest::P;

// Tests build a board from the fixture's nets, styles, pads and lines, let CleanRun write the job,
// and check the Job it returns. Styles have to exist before Place uses them, and pads and lines
// before the run.
class OdbNetlist : public OdbBoard {
protected:
    // Puts a pad or via on the board and ties it to the net. A null net leaves it unconnected, as
    // the drill test does, where nets don't matter.
    PadVia* Place(int32_t kind, const PadViaStyle* style, const AppPoint& at, PcbNet* net,
                  uint8_t flipped = 0) {
        // The style goes in as a 16-bit index, not as a pointer, so it must already be in its
        // style table, as HoleStyle sees to.
        auto* pad = new PadVia(kind, static_cast<uint16_t>(style->GetIndex()), at, 0);
        pad->SetFlipped(flipped);
        // A via joins its net with its index; a pad is a node the net takes.
        if (kind == ObjKind::kVia && net != nullptr) {
            pad->SetNetIndex(net->GetIndex());
        }
        Add(pad);
        if (kind == ObjKind::kPad && net != nullptr) {
            EXPECT_TRUE(net->AddNode(pad));
        }
        return pad;
    }

    // A pad style whose hole (mils) lies off the centre by the offset, plated or not.
    PadViaStyle* HoleStyle(const char* name, int32_t shape, double size, double hole,
                           bool plated, double offsetX) {
        auto* padStyle = new PadViaStyle(ObjKind::kPadStyle, int16_t{0});
        EXPECT_TRUE(padStyle->Create(name, name, Mil(hole), plated, Mil(offsetX), 0, true));
        // The hole and its plating are given again with the shape and must agree with what Create
        // was told. The size serves as both width and height.
        padStyle->SetSimpleShapes(0, shape, Mil(hole), plated, Mil(size), Mil(size),
                                  PadShape::kDirect);
        StyleObj* style = padStyle;
        EXPECT_TRUE(design.GetPadStyles().AddStyle(style));
        // The result is read back from the variable AddStyle was given, so the caller gets
        // whatever pointer it holds after the call.
        return static_cast<PadViaStyle*>(style);
    }

    // The point line of the net at the place: its marks after the four numbers.
    static const NetPoint* PointAt(const odbtest::Job& job, const AppPoint& at) {
        // Places are compared exactly and the first match wins. The pointer leads into the job's
        // own list, so the job must outlive it; a miss gives null, which the tests assert against
        // before they read.
        for (const NetPoint& point : job.netlist.points) {
            if (point.at == at) {
                return &point;
            }
        }
        return nullptr;
    }
};

TEST_F(OdbNetlist, NetsAreNumberedByTheirSlotsAndNoneTakesTheNextNumber) {
    AddNet("GND");
    AddNet("VCC_3V3");
    PcbNet& gone = AddNet("GONE");
    AddNet("Sig A");
    // RemoveNet hands the net over and the test deletes it, so the reference gone must not be used
    // afterwards. Slot 2 stays empty and "Sig A" keeps slot 3.
    delete Nets().RemoveNet(gone.GetIndex());
    const odbtest::Job job = CleanRun();
    EXPECT_EQ((std::vector<std::pair<int32_t, std::string>>{{0, "gnd"}, {1, "vcc_3v3"}, {3, "sig a"}}),
              job.netlist.nets);
    // The number for no net follows the last slot, not the count: three nets are left, but slot 3
    // is taken, so it is 4.
    EXPECT_EQ(4, job.netlist.noneNumber);
}

TEST_F(OdbNetlist, PointsTellTheirSizeSideExposureAndMarks) {
    const PadViaStyle* through = AddStyle(ObjKind::kPadStyle, "TH", PadShape::kEllipse, 70, 70, 40);
    PadViaStyle* smd = HoleStyle("SMD", PadShape::kRect, 50, 0, false, 0);
    smd->SetSimpleShapes(1, PadShape::kRect, 0, false, Mil(50), Mil(30), PadShape::kDirect);
    // No opening in the mask of the side the pad sits on.
    ASSERT_TRUE(smd->SetLayerShape(PcbLayerMgr::kTopMask, PadShape::kRect, 0, 0, 0, false, nullptr));
    smd->UpdateSurfaceSide();
    PadViaStyle* tented = AddStyle(ObjKind::kViaStyle, "VT", PadShape::kEllipse, 24, 24, 12);
    ASSERT_TRUE(tented->SetLayerShape(PcbLayerMgr::kTopMask, PadShape::kEllipse, 0, 0, 0, false,
                                      nullptr));
    // Routed nets, so that no connection line joins their pads.
    PcbNet& net = AddNet("SIG");
    Place(ObjKind::kPad, through, P(100, 100), &net);
    Place(ObjKind::kPad, through, P(700, 100), &net);
    AddLine(PcbLayerMgr::kTop, P(100, 100), P(700, 100), Mil(10), net.GetIndex());
    // This second line goes on from the pad at (700, 100), where two lines now meet: that pad is
    // expected as 'm', while the pad at (100, 100), with one line, is an 'e'.
    AddLine(PcbLayerMgr::kTop, P(700, 100), P(700, 300), Mil(10), net.GetIndex());
    // The pad is flipped, so the closed top mask of its style covers it on the bottom: side 'D',
    // exposure 'c'.
    Place(ObjKind::kPad, smd, P(300, 300), &AddNet("BOTTOM"), 1);
    Place(ObjKind::kVia, tented, P(500, 300), &AddNet("VIA"));
    Place(ObjKind::kPad, through, P(900, 100), &AddNet("OTHER"));
    // The first probe is 3 mil off its pad in x and in y and still marks it as tested; the second
    // is 6 mil off in x and marks nothing.
    for (const AppPoint& at : {P(703, 97), P(906, 100)}) {
        auto* probe = new TestPoint(at);
        probe->side = TestPoint::kTop;
        probe->SetLayer(PcbLayerMgr::kTopAssy);
        Add(probe);
    }
    Nets().RebuildAfterLoad();
    const odbtest::Job job = CleanRun();
    // Four pads and one via; the two probes add no points of their own.
    ASSERT_EQ(5u, job.netlist.points.size());
    const NetPoint* hole = PointAt(job, P(100, 100));
    ASSERT_NE(nullptr, hole);
    // Half of the 40 mil hole, in inches.
    EXPECT_EQ("0.0200", hole->radius);
    // Five characters in this order, so the two blanks at the end of the expected text are the via
    // and test marks.
    const std::string marks = {hole->side, hole->end, hole->exposure, hole->via, hole->test};
    EXPECT_EQ("Bee  ", marks);
    const NetPoint* bottom = PointAt(job, P(300, 300));
    ASSERT_NE(nullptr, bottom);
    EXPECT_EQ("0.002", bottom->radius);
    EXPECT_EQ('D', bottom->side);
    EXPECT_EQ('c', bottom->exposure);
    const NetPoint* via = PointAt(job, P(500, 300));
    ASSERT_NE(nullptr, via);
    EXPECT_EQ('p', via->exposure);
    EXPECT_EQ('v', via->via);
    const NetPoint* tested = PointAt(job, P(700, 100));
    ASSERT_NE(nullptr, tested);
    EXPECT_EQ('m', tested->end);
    EXPECT_EQ('t', tested->test);
    const NetPoint* far = PointAt(job, P(900, 100));
    ASSERT_NE(nullptr, far);
    EXPECT_EQ(' ', far->test);
}

TEST_F(OdbNetlist, ADrillLayerTakesTheHolesOfItsSpanAndPlating) {
    const PadViaStyle* plated = AddStyle(ObjKind::kPadStyle, "P35", PadShape::kEllipse, 60, 60, 35);
    const PadViaStyle* mounting = HoleStyle("M125", PadShape::kEllipse, 150, 125, false, 0);
    PadViaStyle* blind = AddStyle(ObjKind::kViaStyle, "VB", PadShape::kEllipse, 24, 24, 12);
    const PadViaStyle* offset = HoleStyle("OFF", PadShape::kRect, 80, 30, true, 10);
    // No pad uses this style, so its 20 mil hole must turn up in none of the lists below.
    AddStyle(ObjKind::kPadStyle, "UNUSED", PadShape::kEllipse, 60, 60, 20);
    AddLayer(12, PcbLayer::kSignal, "Inner1");
    // Layer 12 is Inner1, added just above. The span keeps this via out of the Top to Bottom
    // records and puts it in the Blind one.
    blind->SetSpan(PcbLayerMgr::kTop, 12);
    Place(ObjKind::kPad, plated, P(100, 100), nullptr);
    Place(ObjKind::kPad, mounting, P(300, 100), nullptr);
    Place(ObjKind::kVia, blind, P(500, 100), nullptr);
    Place(ObjKind::kPad, offset, P(700, 100), nullptr);
    AddRecord(DrillRecord("Drill", "Top", "Bottom"));
    // The layer names are in lower case here, and the record must still find the holes from Top to
    // Bottom.
    ODBLayer platedOnly = DrillRecord("Plated", "top", "bottom");
    platedOnly.nonPlatedHoles = false;
    AddRecord(platedOnly);
    AddRecord(DrillRecord("Blind", "Top", "Inner1"));
    const odbtest::Job job = CleanRun();
    EXPECT_EQ("DRILL", job.matrix.at(0).type);
    EXPECT_EQ("top", job.matrix.at(0).startName);
    EXPECT_EQ("bottom", job.matrix.at(0).endName);
    // Names a hole by its symbol and its x in inches and sorts the names, so the order of features
    // in the file doesn't matter.
    auto holes = [&](const std::string& layer) {
        std::vector<std::string> named;
        const FeatureFile& file = job.layers.at(layer);
        for (const Feature& feature : file.features) {
            named.push_back(file.symbols.at(static_cast<size_t>(feature.symbol)) + " " +
                            ODBMgr::InchesText(feature.a.x));
        }
        std::sort(named.begin(), named.end());
        return named;
    };
    // The offset hole is written where it is drilled, not at the pad's centre: 700 mil plus 10
    // gives 0.7100.
    EXPECT_EQ((std::vector<std::string>{"r125.0 0.3000", "r30.0 0.7100", "r35.0 0.1000"}),
              holes("drill"));
    EXPECT_EQ((std::vector<std::string>{"r30.0 0.7100", "r35.0 0.1000"}), holes("plated"));
    EXPECT_EQ(std::vector<std::string>{"r12.0 0.5000"}, holes("blind"));
}

}  // namespace
}  // namespace odbtest
