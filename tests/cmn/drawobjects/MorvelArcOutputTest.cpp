/*
 * Checks what an arc turns into when it leaves the editor: centre line and outline polygons,
 * drawing exchange lines, ASCII text, router shapes and exchange channel items. Arcs come from
 * MakeArc, and the results are compared as text or probed with points whose distances are known.
 * Outlines, ASCII text and channel output also depend on the current Design, so those tests
 * install one through ScopedCurrentContext first. The centre form switch and the display hooks
 * outlive an arc and have to be put back after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "tests/cmn/fixtures/PolyFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// Angles are in tenths of a degree, so 900 is a quarter turn. Lengths are in units of which 2540
// make a mil and 100000 a millimetre. The factory hands over a raw pointer, which the caller owns
// from here on.
std::unique_ptr<MorvelArc> MakeArc(int32_t cx, int32_t cy, int32_t r, int32_t s, int32_t e,
                                   int32_t w) {
    return std::unique_ptr<MorvelArc>(MorvelArc::MorvelArcFromArc(cx, cy, r, s, e, w));
}

using test::TextCollector;

TEST(ArcOutputTest, CentreLineOfAFullCircleClosesOnItsFirstVertex) {
    // Equal start and end angles stand for a full circle here. The second argument of
    // AppendToPolygon is the step in radians, and 0.0 selects the default step.
    auto arc = MakeArc(0, 0, 100000, 0, 0, 0);
    AppPoly poly;
    ASSERT_TRUE(arc->AppendToPolygon(poly, 0.0));
    // The default step is a 50 mil chord: 1 mm of radius gives eight vertices.
    ASSERT_EQ(poly.GetCount(), 8);
    EXPECT_EQ(poly[poly.GetCount() - 1], poly[0]);
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        // Vertices are rounded to whole units, hence the tolerance of 1.
        EXPECT_NEAR(Distance(poly[i], AppPoint(0, 0)), 100000, 1) << i;
    }
    // A quarter arc ends exactly on its end point.
    auto quarter = MakeArc(0, 0, 100000, 0, 900, 0);
    AppPoly q;
    ASSERT_TRUE(quarter->AppendToPolygon(q, 0.3));
    EXPECT_EQ(q[0], AppPoint(100000, 0));
    EXPECT_EQ(q[q.GetCount() - 1], AppPoint(0, 100000));
    EXPECT_EQ(q.GetCount(), 7);  // 0, 0.3 .. 1.5, then the end
}

TEST(ArcOutputTest, OutlineStepAngle) {
    // The step is a whole fraction of the turn, here one seventeenth, so the steps close the
    // circle without a remainder. The third argument sets how tight the outline is, and 0 counts
    // as 1.
    EXPECT_NEAR(MorvelArc::OutlineStepAngle(1000, 10000, 1), 2 * M_PI / 17, 1e-12);
    EXPECT_NEAR(MorvelArc::OutlineStepAngle(1000, 10000, 0), 2 * M_PI / 17, 1e-12);
    // A tighter circumscription needs finer steps.
    EXPECT_LT(MorvelArc::OutlineStepAngle(1000, 10000, 3),
              MorvelArc::OutlineStepAngle(1000, 10000, 2));
    EXPECT_LT(MorvelArc::OutlineStepAngle(1000, 10000, 2),
              MorvelArc::OutlineStepAngle(1000, 10000, 1));
}

TEST(ArcOutputTest, OutlineEdgeCases) {
    auto arc = MakeArc(0, 0, 1000, 0, 900, 100);
    AppPoly poly;
    poly.Append({7, 7});
    // A negative distance succeeds without touching the polygon, so the point (7, 7) is still
    // there.
    EXPECT_TRUE(arc->GetOutline(poly, -1, 0, 1));
    EXPECT_EQ(poly.GetCount(), 1);
    // Mode 4 gives the bounding rectangle grown by the distance, and it replaces what the polygon
    // held. The arc's bounds run from -50 to 1050 on both axes, so the rectangle runs from -70 to
    // 1070.
    ASSERT_TRUE(arc->GetOutline(poly, 20, 0, 4));
    std::vector<AppPoint> points;
    poly.GetPoints(points);
    const AppRect b = arc->GetBounds();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(poly.GetBounds(),
              AppRect(AppRect::kCorners, b.left - 20, b.bottom - 20, b.right + 20, b.top + 20));
    AppPoly none;
    // Mode 9 also returns true but yields no points, so the return value alone does not tell
    // whether there is an outline.
    EXPECT_TRUE(arc->GetOutline(none, 20, 0, 9));
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(ArcOutputTest, FullCircleOutlineCircumscribesTheOuterEdge) {
    auto arc = MakeArc(5000, 5000, 10000, 900, 900, 400);
    AppPoly poly;
    ASSERT_TRUE(arc->GetOutline(poly, 1000, 0, 1));
    ASSERT_GE(poly.GetCount(), 17);
    // Every edge midpoint stays at least radius + distance + half the width out.
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        // The middle of an edge is its nearest point to the centre. An inscribed polygon would
        // pass a test of its vertices but fail this one.
        const AppPoint& a = poly[i];
        // The modulo adds the edge from the last vertex back to the first.
        const AppPoint& c = poly[(i + 1) % poly.GetCount()];
        const AppPoint mid((a.x + c.x) / 2, (a.y + c.y) / 2);
        // The limit is 10000 + 1000 + 400 / 2 = 11200. The 2 units of slack cover the rounded
        // vertices and the integer halving.
        EXPECT_GE(Distance(mid, AppPoint(5000, 5000)), 11200 - 2) << i;
    }
}

TEST(ArcOutputTest, PartialArcOutlineCoversTheStrokeAndNotTheCentre) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    auto arc = MakeArc(0, 0, 10000, 0, 900, 400);
    // By either offset method of the design.
    for (uint8_t method : {0, 1}) {
        // GetOutline reads the method from the current design, so it has to be set before the
        // call.
        design.offsetMethod = method;
        AppPoly poly;
        ASSERT_TRUE(arc->GetOutline(poly, 100, 0, 1)) << int{method};
        ASSERT_GT(poly.GetCount(), 8);
        EXPECT_FALSE(poly.IsClockwise());
        // On the 45 degree line the stroke's centre is at 10000 / sqrt(2) = 7071 on both axes. The
        // outline reaches 200 + 100 = 300 beyond the centre line, that is to 10300. (7271, 7271)
        // lies at about 10283 and is inside, (7471, 7471) lies at about 10566 and is outside.
        EXPECT_TRUE(poly.ContainsPoint({7071, 7071})) << int{method};
        EXPECT_TRUE(poly.ContainsPoint({10000, -250})) << int{method};  // the round end
        EXPECT_TRUE(poly.ContainsPoint({7071 + 200, 7071 + 200})) << int{method};
        EXPECT_FALSE(poly.ContainsPoint({7071 + 400, 7071 + 400})) << int{method};
        // The outline follows the band. Were it closed through the centre like a pie slice, this
        // point would count as inside.
        EXPECT_FALSE(poly.ContainsPoint({0, 0})) << int{method};
        EXPECT_FALSE(poly.ContainsPoint({-7071, -7071})) << int{method};
    }
}

TEST(ArcOutputTest, DrawingExchangeLines) {
    test::ScopedResourceStrings strings{
        {2338, "PLINE %s %s %.0f %.2f %.2f\n"},
        {2339, "VTX %s %.2f %.2f %.4f\n"},
        {2340, "SEQEND\n"},
        {2341, "INSERT %s %s %.2f %.2f %.2f %.2f %.2f %.1f\n"},
    };
    // The numbers come out in mils: 2540 is 1.00 and 254 is 0.10. The last VTX value is the
    // tangent of a quarter of the swept angle. A circle is written as two half turns, each tan(45)
    // = 1.0000, and a 90 degree arc gives tan(22.5) = 0.4142.
    auto circle = MakeArc(0, 0, 2540, 0, 0, 254);
    TextCollector a;
    ASSERT_TRUE(circle->WriteReport(&a, 0, "L", false, 0));
    EXPECT_EQ(a.out,
              "PLINE L CONTINUOUS 1 0.10 0.10\n"
              "VTX L 1.00 0.00 1.0000\n"
              "VTX L -1.00 0.00 1.0000\n"
              "SEQEND\n");
    // An open arc also gets a disc as wide as the stroke at both ends, and its PLINE flag is 0
    // instead of 1. The null name is written as empty text, which leaves two spaces in a row.
    auto quarter = MakeArc(0, 0, 2540, 0, 900, 254);
    TextCollector b;
    ASSERT_TRUE(quarter->WriteReport(&b, 0, nullptr, false, 0));
    EXPECT_EQ(b.out,
              "INSERT  UNIT_DISC 1.00 0.00 0.10 0.10 0.10 0.0\n"
              "INSERT  UNIT_DISC 0.00 1.00 0.10 0.10 0.10 0.0\n"
              "PLINE  CONTINUOUS 0 0.10 0.10\n"
              "VTX  1.00 0.00 0.4142\n"
              "VTX  0.00 1.00 0.4142\n"
              "SEQEND\n");
}

// Sets up what WriteAscii draws on: net names through the hooks, display units through the
// ConfigMgr and a net manager in the current design. The former hooks and ConfigMgr are remembered
// and put back afterwards.
class ArcText : public ::testing::Test {
protected:
    class Names : public DisplayMgrHooks {
    public:
        bool GetNetName(int32_t net, std::string& name) override {
            // The quote in the name shows that the writer escapes it. The name is filled in for
            // any net, so the return value decides whether it counts.
            name = "A\"B";
            return net == 2;
        }
    };
    Names names;
    DisplayMgrHooks* previous = SetDisplayMgrHooks(&names);
    struct Config {
        Config() : previous(GetConfigMgr()) {
            // Unit 0 makes lengths come out in mils with one decimal.
            config.m_nDisplayUnits = 0;
            SetConfigMgr(&config);
        }
        ~Config() { SetConfigMgr(previous); }
        ConfigMgr config;
        ConfigMgr* previous;
    } config;
    Design design;
    int netMgrStandIn = 0;
    test::ScopedCurrentContext ctx{nullptr, nullptr, &design};
    // The writer insists on a non-null net manager, but the name comes through the hooks. This
    // pointer leads to a plain int and must not be dereferenced.
    void SetUp() override { design.netMgr = reinterpret_cast<NetMgr*>(&netMgrStandIn); }
    void TearDown() override {
        // Cleared while the Design is still alive, so that its destruction does not meet a pointer
        // to something that is no NetMgr.
        design.netMgr = nullptr;
        // The form is static and would otherwise carry over into later tests.
        MorvelArc::SetCentreForm(false);
        SetDisplayMgrHooks(previous);
    }
};

TEST_F(ArcText, ThreePointFormByDefault) {
    auto arc = MakeArc(0, 0, 254000, 0, 900, 2540);
    arc->SetNetIndex(2);
    arc->AddDimensionLink(4, 1);
    arc->SetFixed(1);
    TextCollector out;
    ASSERT_TRUE(arc->WriteAscii(&out, nullptr));
    // The three points are centre, start and end: 254000 / 2540 = 100 mil along each axis. Net,
    // dimension link and fixed state follow the width, and without them their entries are left
    // out.
    EXPECT_EQ(out.out,
              "(TRIPLEPOINTARC (PT 0.0mil 0.0mil) (PT 100.0mil 0.0mil) (PT 0.0mil 100.0mil) (WIDTH "
              "1.0mil) "
              "(NETNAMEREF \"A\\\"B\")(DIMENSIONREF 4 1) (ISFIXED TRUE) )\n");
    arc->ClearDimensionLinks();
    arc->SetNetIndex(0);
}

TEST_F(ArcText, CentreFormWritesRadiusAnglesAndSweep) {
    MorvelArc::SetCentreForm(true);
    auto arc = MakeArc(2540, 0, 25400, 900, 900, 2540);
    TextCollector out;
    ASSERT_TRUE(arc->WriteAscii(&out, nullptr));
    // Equal angles of 900 give a sweep of 360.0, not 0.0.
    EXPECT_EQ(out.out,
              "(ARC (PT 1.0mil 0.0mil) (RADIUS 10.0mil) (STARTANGLE 90.0) (SWEEPANGLE 360.0) "
              "(WIDTH 1.0mil) )\n");
    // The end angle is below the start, so a full turn is added: 900 - 2700 + 3600 = 1800, written
    // as 180.0.
    auto wrap = MakeArc(0, 0, 25400, 2700, 900, 2540);
    TextCollector w;
    ASSERT_TRUE(wrap->WriteAscii(&w, nullptr));
    EXPECT_NE(w.out.find("(STARTANGLE 270.0) (SWEEPANGLE 180.0) "), std::string::npos) << w.out;
}

TEST_F(ArcText, MissingNetManagerAsserts) {
    design.netMgr = nullptr;
    auto arc = MakeArc(0, 0, 100, 0, 900, 10);
    test::AssertRecorder rec;
    TextCollector out;
    EXPECT_FALSE(arc->WriteAscii(&out, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/MorvelArc"));
    // The net manager is checked before the first character goes out, even for an arc without a
    // net, so a failure leaves no partial text.
    EXPECT_EQ(out.out, "");
}

TEST(ArcOutputTest, RouterShapeByLayer) {
    auto arc = MakeArc(0, 0, 100000, 0, 900, 2000);
    arc->SetLayer(4);
    // The arc is on layer 4, so a request for layer 5 gets null. The unique_ptr takes ownership of
    // whatever GetShape returns.
    EXPECT_EQ(std::unique_ptr<Shape>(arc->GetShape(5, 0, false)), nullptr);
    std::unique_ptr<Shape> own(arc->GetShape(4, 100, false));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->ContainsPoint({70711, 70711}));  // on the centre line
    EXPECT_TRUE(own->ContainsPoint({100000, 1000}));  // within the stroke
    EXPECT_FALSE(own->ContainsPoint({0, 0}));
    EXPECT_FALSE(own->ContainsPoint({-70711, -70711}));
    arc->SetLayer(3);  // counts for every layer, without its width
    std::unique_ptr<Shape> any(arc->GetShape(5, 0, true));
    ASSERT_NE(dynamic_cast<AbstractPolygon*>(any.get()), nullptr);
    EXPECT_TRUE(any->ContainsPoint({70711, 70711}));
    test::AssertRecorder rec;
    // A negative distance is reported. A shape may still come back, so the result is owned here as
    // well.
    std::unique_ptr<Shape> bad(arc->GetShape(0, -5, false));
    EXPECT_TRUE(rec.Raised("cmn/MorvelArc"));
}

TEST(ArcOutputTest, ExchangeRefusesWithoutAChannel) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    auto arc = MakeArc(0, 0, 100, 0, 900, 10);
    // Reading succeeds without a channel, while writing needs one.
    EXPECT_TRUE(arc->ReadExchange());
    {
        // The inner scope ends the recorder before the write that is meant to succeed.
        test::AssertRecorder rec;
        EXPECT_FALSE(arc->WriteExchange(0, nullptr));
        EXPECT_TRUE(rec.Raised("cmn/MorvelArc"));
    }
    // With a channel the arc goes over as its outline polygon (items of type 51).
    test::RecordingChannel channel;
    design.exchangeChannel = &channel;
    arc->SetLayer(2);
    ASSERT_TRUE(arc->WriteExchange(0, nullptr));
    ASSERT_GT(channel.items.size(), 3u);
    // rfind with position 0 matches at the start of the text alone, so this tests the prefix and
    // leaves the coordinates open.
    EXPECT_EQ(channel.items[0].rfind("51: 1 0 3 1 0 ", 0), 0u) << channel.items[0];
    // The channel is declared after the design and destroyed before it, so the design must let go
    // of the pointer first.
    design.exchangeChannel = nullptr;
}

}  // namespace
