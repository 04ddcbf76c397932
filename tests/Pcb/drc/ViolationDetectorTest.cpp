// The violation detector of interactive routing: which board objects a proposed segment comes
// too close to, and the cache of inflated shapes it judges them with.
#include "Pcb/drc/ViolationDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/objects/LineKeep.h"
#include "cmn/geometry/ShapeUtils.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace {


class ViolationDetectorTest : public builtboard::BuiltBoard {
protected:
    ViolationDetectorTest() {
        ViolationUtils::ClearViolationShapes();
        netA = AddNet("A").GetIndex();
        netB = AddNet("B").GetIndex();
    }
    ~ViolationDetectorTest() override { ViolationUtils::ClearViolationShapes(); }

    // A 10 mil segment along y = 0 from x = 0 to 1000 mil on Top, not on the board.
    std::vector<ViolationDetector::Violation> Detect(int32_t segmentNet) {
        Line* segment = Line::LineFromPoints(builtboard::P(0, 0), builtboard::P(1000, 0), builtboard::Mil(10), Line::kPenContinuous);
        segment->SetLayer(PcbLayerMgr::kTop);
        segment->SetNetIndex(segmentNet);
        segment->UpdateBounds();
        segments.emplace_back(segment);
        std::vector<ViolationDetector::Violation> found;
        ViolationDetector().Detect(design, {segment}, builtboard::Mil(20), found);
        return found;
    }

    LineKeepout* AddKeepout(int32_t layer, double y) {
        auto* keepout = new LineKeepout(builtboard::P(200, y), builtboard::P(800, y));
        keepout->SetLayer(static_cast<int16_t>(layer));
        return Add(keepout);
    }

    int32_t netA = 0;
    int32_t netB = 0;
    std::vector<std::unique_ptr<Line>> segments;
};

TEST_F(ViolationDetectorTest, OnlyOtherNetsAndKeepoutsOnTheSegmentsLayerAreReported) {
    // The layers' clearances start at 10 mil; a 10 mil line 15 mil off the centre line is 5 mil
    // from the segment's edge.
    struct Case {
        const char* what;
        int32_t objectNet;
        int32_t segmentNet;
        double y;
        bool reported;
    };
    const Case cases[] = {
        {"another net, too close", 2, 1, 15, true},
        {"another net, clear of it", 2, 1, 40, false},
        {"the same net", 1, 1, 15, false},
        {"neither has a net", 0, 0, 15, false},
        {"an unnetted line against a netted segment", 0, 1, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t objectNet = c.objectNet == 1 ? netA : c.objectNet == 2 ? netB : 0;
        const int32_t segmentNet = c.segmentNet == 1 ? netA : 0;
        Line* other = AddLine(PcbLayerMgr::kTop, builtboard::P(100, c.y), builtboard::P(900, c.y), builtboard::Mil(10), objectNet);
        const auto found = Detect(segmentNet);
        EXPECT_EQ(found.size(), c.reported ? 1u : 0u);
        if (!found.empty()) {
            EXPECT_EQ(found[0].first, 0);
            EXPECT_EQ(found[0].second, other);
        }
        EXPECT_TRUE(Nets().RemoveObject(other));
        delete other;
        ViolationUtils::ClearViolationShapes();
    }
}

TEST_F(ViolationDetectorTest, AKeepoutTouchingTheTraceIsReportedOnItsOwnLayerOnly) {
    // The keepout runs along the segment's edge: they only touch.
    LineKeepout* onTop = AddKeepout(PcbLayerMgr::kTop, 5);
    AddKeepout(PcbLayerMgr::kBottom, 5);
    const auto found = Detect(netA);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].second, onTop);
    EXPECT_EQ(ViolationUtils::Clearance(*segments[0], *onTop, 0), 1);
}

TEST_F(ViolationDetectorTest, AViaOfAnotherNetIsFoundOnTheMultiLayer) {
    const PadViaStyle* style = AddStyle(ObjKind::kViaStyle, "V20", PadShape::kEllipse, 20, 20, 10);
    auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(style->GetIndex()), builtboard::P(500, 20), 0);
    via->SetNetIndex(netB);
    Add(via);
    const auto found = Detect(netA);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].second, via);
    EXPECT_TRUE(Detect(netB).empty());
}

TEST_F(ViolationDetectorTest, AChangedObjectKeepsItsCachedShapeUntilTheCacheIsCleared) {
    Line* other = AddLine(PcbLayerMgr::kTop, builtboard::P(100, 15), builtboard::P(900, 15), builtboard::Mil(10), netB);
    Line* segment = Line::LineFromPoints(builtboard::P(0, 0), builtboard::P(1000, 0), builtboard::Mil(10), Line::kPenContinuous);
    segment->SetLayer(PcbLayerMgr::kTop);
    segment->SetNetIndex(netA);
    segments.emplace_back(segment);
    EXPECT_TRUE(ViolationDetector::IsViolation(design, *segment, *other));
    const int32_t cached = ViolationUtils::CachedShapeCount();
    EXPECT_GT(cached, 0);

    // Moved well clear; the cache still holds the shape from before the move.
    other->SetPoints(builtboard::P(100, 500), builtboard::P(900, 500), builtboard::Mil(10));
    other->UpdateBounds();
    EXPECT_TRUE(ViolationDetector::IsViolation(design, *segment, *other));
    EXPECT_EQ(ViolationUtils::CachedShapeCount(), cached);

    ViolationUtils::ClearViolationShapes();
    EXPECT_EQ(ViolationUtils::CachedShapeCount(), 0);
    EXPECT_FALSE(ViolationDetector::IsViolation(design, *segment, *other));
}

TEST_F(ViolationDetectorTest, OneShapeIsBuiltPerObjectLayerAndInflation) {
    Line* other = AddLine(PcbLayerMgr::kTop, builtboard::P(100, 15), builtboard::P(900, 15), builtboard::Mil(10), netB);
    const Shape* first = ViolationUtils::GrownShape(*other, PcbLayerMgr::kTop, builtboard::Mil(5));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ViolationUtils::GrownShape(*other, PcbLayerMgr::kTop, builtboard::Mil(5)), first);
    const Shape* wider = ViolationUtils::GrownShape(*other, PcbLayerMgr::kTop, builtboard::Mil(8));
    ASSERT_NE(wider, nullptr);
    EXPECT_NE(wider, first);
    EXPECT_EQ(wider->GetTop() - first->GetTop(), builtboard::Mil(3));
    EXPECT_EQ(ViolationUtils::CachedShapeCount(), 2);
}

TEST_F(ViolationDetectorTest, ASlantedTraceMeetsAKeepoutOnlyWhereItsCopperReachesIt) {
    // A 10 mil trace at 30 degrees, and 45-degree keepouts ending just outside its edge, or just
    // inside, at points along it: where the doglegs of its outline stand out beyond the keepout's
    // clearance of one unit a near miss is still no violation.
    const double degrees = 30.0;
    const double c = std::cos(degrees * std::acos(-1.0) / 180.0);
    const double s = std::sin(degrees * std::acos(-1.0) / 180.0);
    const double length = 1000.0;
    Line* segment = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 0),
                            builtboard::P(length * c, length * s), builtboard::Mil(10), netA);
    struct Case {
        double gapMils;  // from the trace's edge to the keepout's end, negative inside
        bool reported;
    };
    const Case cases[] = {{0.225, false}, {0.5, false}, {0.9, false}, {-0.1, true}, {-1.0, true}};
    for (const Case& k : cases) {
        for (int32_t step = 1; step < 20; ++step) {
            const double along = length * step / 20.0;
            const double out = 5.0 + k.gapMils;
            const double x = along * c - out * s;
            const double y = along * s + out * c;
            LineKeepout* keepout = Add(new LineKeepout(builtboard::P(x, y),
                                                       builtboard::P(x - 100, y + 100)));
            keepout->SetLayer(PcbLayerMgr::kTop);
            EXPECT_EQ(ViolationDetector::IsViolation(design, *segment, *keepout), k.reported)
                << k.gapMils << " mil at " << along;
        }
    }
}

TEST_F(ViolationDetectorTest, AKeepoutMeetsATurnedPadOnlyWhereItsCopperReachesIt) {
    // A 60 x 20 mil pad turned by 30 degrees has a polygon for its shape; keepouts end just
    // outside or inside the middle of its long side.
    const PadViaStyle* style = AddStyle(ObjKind::kPadStyle, "R60x20", PadShape::kRect, 60, 20, 0);
    auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(style->GetIndex()),
                           builtboard::P(500, 500), 1);
    pad->rotation = 300;
    pad->SetLayer(PcbLayerMgr::kTop);
    pad->SetNetIndex(netA);
    Add(pad);
    const double c = std::cos(std::acos(-1.0) / 6.0);
    const double s = std::sin(std::acos(-1.0) / 6.0);
    for (const double along : {-20.0, -8.0, 0.0, 12.0, 25.0}) {
        for (const double gapMils : {0.3, 0.8, -0.2}) {
            const double out = 10.0 + gapMils;
            const double x = 500 + along * c - out * s;
            const double y = 500 + along * s + out * c;
            LineKeepout* keepout = Add(new LineKeepout(builtboard::P(x, y),
                                                       builtboard::P(x - 100, y + 100)));
            keepout->SetLayer(PcbLayerMgr::kTop);
            EXPECT_EQ(ViolationDetector::IsViolation(design, *keepout, *pad), gapMils < 0)
                << gapMils << " mil at " << along;
        }
    }
}

}  // namespace
