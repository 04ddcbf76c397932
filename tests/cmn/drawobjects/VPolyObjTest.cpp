/*
 * Tests polygon objects through MorvelPoly: geometry checks, record reading and writing, outlines,
 * edit handles, drawing, mouse placement and text export. Polygons mostly come from MakePoly, and
 * the vertices are read back with PointsOf, so a test can see whether a call altered the ring. The
 * fixtures install a Design as the current context, and its fields (offsetMethod, netMgr,
 * editHandles, exchangeChannel) steer what the polygon does. The grabbed vertex and the
 * self-intersection question are static state of VPolyObj, shared by all polygons, so tests that
 * touch them must reset them. Drawing tests search a log of device calls, which they clear between
 * steps.
 */
#include "cmn/drawobjects/VPolyObj.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelArray.h"
#include "tests/cmn/fixtures/PolyFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using test::MakePoly;
using test::MemoryRecordStream;
using test::PointsOf;
using Points = std::vector<AppPoint>;

// Counterclockwise with y pointing up; the outline tests rely on this orientation.
const Points kSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
// Edge 0 runs (0,0)-(10,10) and edge 2 runs (10,0)-(0,10), so they cross at (5,5).
const Points kBowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};

TEST(VPolyObjTest, SelfIntersectionCases) {
    struct Case {
        const char* what;
        Points points;
        bool expected;
    };
    // The cases pin the tolerance: a vertex at distance 0 or 1 from an edge it does not belong to
    // counts as an intersection, one at distance 2 does not. A doubled last vertex gives an edge
    // of no length, which must not count as touching its neighbours.
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
        {"bow tie", kBowTie, true},
        {"square with its last vertex repeated",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10}},
         false},
        {"vertex exactly on a foreign edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}}, true},
        {"vertex one unit off a foreign edge", {{0, 0}, {10, 0}, {10, 10}, {5, 1}, {0, 10}}, true},
        {"vertex two units off a foreign edge",
         {{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}},
         false},
        {"two loops touching at a shared vertex",
         {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}},
         true},
        {"triangle", {{0, 0}, {10, 0}, {0, 10}}, false},
    };
    for (const Case& c : cases) {
        auto poly = MakePoly(c.points);
        EXPECT_EQ(poly->HasSelfIntersection(), c.expected) << c.what;
        EXPECT_EQ(poly->HasSelfIntersectionPairwise(), c.expected) << c.what;
        // The case with the doubled (0,10) gives this check its weight: both walks must cope with
        // the repeat without trimming it from the stored ring.
        EXPECT_EQ(PointsOf(poly->GetPolygonRef()), c.points) << c.what;  // unchanged
    }
}

TEST(VPolyObjTest, EdgesCrossOnlyForRealCrossings) {
    auto bowTie = MakePoly(kBowTie);
    EXPECT_TRUE(bowTie->EdgesCross(0, 2));
    // Two edges that only touch, the outline staying on one side.
    auto touching = MakePoly({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}});
    // Edge 2 comes down from (10,10) to (5,0) and edge 3 goes up from (5,0) to (0,10). Both end on
    // edge 0 without passing through it, so neither pair is a crossing.
    EXPECT_FALSE(touching->EdgesCross(0, 2));
    EXPECT_FALSE(touching->EdgesCross(0, 3));
    EXPECT_TRUE(touching->HasSelfIntersection());  // the vertex-on-edge rule still finds it
    // Collinear overlapping edges do not cross.
    auto folded = MakePoly({{0, 0}, {10, 0}, {5, 0}, {5, 5}});
    // Edge 1 runs back over edge 0 from (10,0) to (5,0). EdgesCross leaves this to HasFoldedEdges,
    // so a caller that needs both kinds of defect has to ask both.
    EXPECT_FALSE(folded->EdgesCross(0, 1));
    EXPECT_TRUE(folded->HasFoldedEdges());
    EXPECT_FALSE(MakePoly(kSquare)->HasFoldedEdges());
}

// The edge-box walk answers as the pairwise walk on random rings, coarse ones full of
// touching vertices and collinear edges, and fine ones with proper crossings.
TEST(VPolyObjTest, FastSelfIntersectionMatchesThePairwiseWalk) {
    // The fixed seed repeats the same rings on every run with a given standard library, so a
    // reported round number can be reproduced.
    std::mt19937 random(20240611);
    int intersecting = 0;
    int clean = 0;
    for (int round = 0; round < 3000; ++round) {
        const int n = 3 + static_cast<int>(random() % 28);
        // The extents cycle through 6, 40 and 100000 while the shape alternates with the parity of
        // the round. As 2 and 3 share no factor, six successive rounds cover every pairing of
        // shape and extent.
        const int spread = round % 3 == 0 ? 6 : round % 3 == 1 ? 40 : 100000;
        Points points;
        if (round % 2 == 0) {
            std::uniform_int_distribution<int> coord(0, spread);
            for (int i = 0; i < n; ++i) {
                points.emplace_back(coord(random), coord(random));
            }
        } else {
            // A wobbly star: mostly simple, sometimes folding over itself.
            std::uniform_real_distribution<double> wobble(0.3, 1.0);
            for (int i = 0; i < n; ++i) {
                const double a = 6.283185307179586 * i / n;
                const double r = spread * wobble(random);
                // Rounding to whole units makes vertices of the small stars coincide or line up:
                // with an extent of 6 the radii lie between 1.8 and 6.
                points.emplace_back(static_cast<int32_t>(std::lround(r * std::cos(a))),
                                    static_cast<int32_t>(std::lround(r * std::sin(a))));
            }
        }
        // Seven shares no factor with the cycle of six, so the repeated vertex turns up with each
        // shape and extent.
        if (round % 7 == 0) {
            points.push_back(points.back());  // a repeated last vertex
        }
        auto poly = MakePoly(points);
        // The pairwise walk serves as the reference, and the assertion below stops at the first
        // round where the two differ.
        const bool expected = poly->HasSelfIntersectionPairwise();
        ASSERT_EQ(poly->HasSelfIntersection(), expected) << "round " << round;
        (expected ? intersecting : clean) += 1;
    }
    // Without these floors the comparison could pass on rings that nearly all give the same
    // answer. More than a tenth of the 3000 rounds must fall on either side.
    EXPECT_GT(intersecting, 300);
    EXPECT_GT(clean, 300);
}

// Fixture for reading and writing polygon records. The edit state is static, so it is reset on
// both sides of a test: a Cancel answer to the self-intersection question would otherwise silence
// it for later tests. The context is declared after the design it points to and is therefore
// destroyed before it.
class PolyRecords : public ::testing::Test {
protected:
    void SetUp() override { VPolyObj::ResetEditState(); }
    void TearDown() override { VPolyObj::ResetEditState(); }

    Design design;
    test::ScopedCurrentContext ctx{nullptr, nullptr, &design};

    // Record 11 (with the optional payload when asked), the polygon and the base records.
    static void WritePolygon(MemoryRecordStream& stream, const Points& points, bool payload) {
        stream.BeginRecord(VPolyObj::kRecordType);
        if (payload) {
            stream.PutByte(3);
            stream.PutString("ignored");
        }
        stream.EndRecord();
        AppPoly(points).Write(&stream);
        MorvelPoly base;
        // The qualified call bypasses virtual dispatch, so just the base object's records follow
        // the polygon. A virtual call would run the most derived Write instead.
        static_cast<DrawObj&>(base).DrawObj::Write(&stream);
    }

    // Reads the object whose record 11 comes next.
    static bool ReadNext(MemoryRecordStream& stream, MorvelPoly& poly) {
        // Read expects the object's leading record to be consumed already. The short circuit keeps
        // it from running when that record is not found.
        return stream.ReadRecord(VPolyObj::kRecordType) && poly.Read(&stream);
    }

    test::ScopedResourceStrings strings{
        {VPolyObj::kSelfIntersectionQuestion, "The polygon crosses itself. Keep it?"}};
};

// Two objects share one stream, so the second read succeeds only if the first one consumed exactly
// its own records. The second carries an extra byte and string in its leading record, which the
// reader must skip to reach the vertices.
TEST_F(PolyRecords, RoundTripAndTheIgnoredPayload) {
    auto poly = MakePoly(kSquare);
    poly->SetLayer(4);
    poly->SetNetIndex(2);
    // The bounds are refreshed before writing, because they are compared with those of the object
    // read back.
    poly->UpdateBounds();
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(poly->Write(&stream));
    WritePolygon(stream, {{5, 5}, {50, 5}, {5, 50}}, true);
    ASSERT_TRUE(stream.Rewind());

    MorvelPoly read;
    ASSERT_TRUE(ReadNext(stream, read));
    EXPECT_TRUE(read.IsEqual(poly.get()));
    EXPECT_EQ(read.GetLayer(), 4);
    EXPECT_EQ(read.GetNetIndex(), 2);
    EXPECT_EQ(read.GetBounds(), poly->GetBounds());

    MorvelPoly withPayload;
    ASSERT_TRUE(ReadNext(stream, withPayload));
    EXPECT_EQ(PointsOf(withPayload.GetPolygonRef()), (Points{{5, 5}, {50, 5}, {5, 50}}));
}

TEST_F(PolyRecords, BadCountsAndMissingRecordsFail) {
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // Writes the leading record and a polygon header holding capacity and count, but no vertices;
    // a caller adds those itself.
    auto polygonRecord = [&stream](int16_t capacity, int16_t count) {
        stream.BeginRecord(VPolyObj::kRecordType);
        stream.EndRecord();
        stream.BeginRecord(VPolyObj::kPolyRecord);
        stream.PutInt16(capacity);
        stream.PutInt16(count);
        stream.EndRecord();
    };
    polygonRecord(4, 9);   // more vertices than room
    polygonRecord(4, -1);  // a negative count
    // The counts themselves are valid here, so the failure has to come from the vertices: after
    // the single point the next record starts another object.
    polygonRecord(8, 3);   // three vertices announced, one given
    AppPoint(1, 1).Write(&stream);
    stream.BeginRecord(VPolyObj::kRecordType);  // a point where the polygon belongs
    stream.EndRecord();
    AppPoint(1, 1).Write(&stream);
    ASSERT_TRUE(stream.Rewind());
    // The labels follow the order in which the broken objects were written, as each pass reads on
    // from where the last one stopped.
    for (const char* what :
         {"count above capacity", "negative count", "short vertex list", "no polygon record"}) {
        MorvelPoly poly;
        EXPECT_FALSE(ReadNext(stream, poly)) << what;
    }
}

// Yes keeps the polygon, No makes the read fail, and Cancel keeps the polygon and also stops
// further questions. Four crossing polygons meet three scripted answers, so the fourth read shows
// the effect of Cancel.
TEST_F(PolyRecords, SelfIntersectingPolygonAsksQuestion19119) {
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    for (int i = 0; i < 4; ++i) {
        WritePolygon(stream, kBowTie, false);
    }
    ASSERT_TRUE(stream.Rewind());
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::Yes, plat::MessageAnswer::No,
                                     plat::MessageAnswer::Cancel};
    MorvelPoly yes;
    EXPECT_TRUE(ReadNext(stream, yes));
    EXPECT_EQ(PointsOf(yes.GetPolygonRef()), kBowTie);
    MorvelPoly no;
    EXPECT_FALSE(ReadNext(stream, no));
    MorvelPoly cancel;
    EXPECT_TRUE(ReadNext(stream, cancel));
    EXPECT_FALSE(VPolyObj::IsAskingSelfIntersection());
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_NE(boxes.Last().text.find("crosses itself"), std::string::npos);
    EXPECT_EQ(boxes.Last().buttons, plat::MessageButtons::YesNoCancel);
    MorvelPoly afterCancel;  // asked no more
    EXPECT_TRUE(ReadNext(stream, afterCancel));
    // The count stays at three: the last polygon was accepted without a box.
    EXPECT_EQ(boxes.Count(), 3u);
}

// Fixture for outlines. Offset method 1 selects the exact offset; the stroke test switches to
// method 0 for itself.
class PolyOutline : public ::testing::Test {
protected:
    void SetUp() override { design.offsetMethod = 1; }
    Design design;
    test::ScopedCurrentContext ctx{nullptr, nullptr, &design};
};

TEST_F(PolyOutline, ExactOffsetOfTheSquare) {
    auto poly = MakePoly(kSquare);
    AppPoly out;
    ASSERT_TRUE(poly->GetOutline(out, 100, 0, 0));
    // Seven points for each of the four corners: two ends of the neighbouring straight edges and
    // five points on the arc.
    ASSERT_EQ(out.GetCount(), 28);
    EXPECT_FALSE(out.IsClockwise());
    EXPECT_EQ(out[0], AppPoint(-103, 0));  // the last vertex of smallest x leads
    EXPECT_EQ(out.GetBounds(), AppRect(AppRect::kCorners, -103, -103, 1103, 1103));
    const Points points = PointsOf(out);
    // The corner at (1000,0) point by point. The straight edges lie 102 out and the arc has radius
    // 103, in steps of 22.5 degrees with fractions cut: at 45 degrees 103 * 0.707 = 72.8 gives
    // (1072,-72). The requested 100 is thus slightly exceeded when growing.
    for (const AppPoint& p :
         {AppPoint(0, -102), AppPoint(1000, -102), AppPoint(1000, -103), AppPoint(1039, -95),
          AppPoint(1072, -72), AppPoint(1095, -39), AppPoint(1103, 0), AppPoint(1102, 0)}) {
        EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p.x << "," << p.y;
    }
    // Shrinking gives the inner square.
    ASSERT_TRUE(poly->GetOutline(out, -100, 0, 0));
    // Inward the distance is met exactly, without the extra 2 or 3 units: 0 + 100 and 1000 - 100.
    EXPECT_TRUE(out.IsEqual(AppPoly(Points{{100, 100}, {900, 100}, {900, 900}, {100, 900}})));
}

// GetOutline has a side effect here: with a non-zero distance the exact method turns the source
// polygon counterclockwise. Code that holds on to vertex indices of a clockwise polygon must
// expect them to change.
TEST_F(PolyOutline, ExactOffsetReorientsTheObjectsOwnPolygon) {
    auto poly = MakePoly({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    ASSERT_TRUE(poly->GetPolygonRef().IsClockwise());
    AppPoly out;
    ASSERT_TRUE(poly->GetOutline(out, 100, 0, 0));
    EXPECT_FALSE(poly->GetPolygonRef().IsClockwise());
    EXPECT_FALSE(out.IsClockwise());
}

// With distance 0 the output is a counterclockwise copy and the object stays as it was, unlike the
// exact offset. Fewer than three vertices fail even at distance 0.
TEST_F(PolyOutline, DistanceZeroCopyStylesAndUnknownStyles) {
    auto clockwise = MakePoly({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    AppPoly out;
    ASSERT_TRUE(clockwise->GetOutline(out, 0, 0, 1));
    EXPECT_FALSE(out.IsClockwise());
    EXPECT_TRUE(clockwise->GetPolygonRef().IsClockwise());  // the copy turned, not the object
    EXPECT_FALSE(MakePoly({{0, 0}, {10, 0}})->GetOutline(out, 0, 0, 0));
    // These two styles ignore the distance of 500 and hand back the vertices as stored, clockwise
    // order included.
    for (int32_t style : {4, 5}) {
        ASSERT_TRUE(clockwise->GetOutline(out, 500, 0, style));
        EXPECT_EQ(PointsOf(out), PointsOf(clockwise->GetPolygonRef())) << style;
    }
    test::AssertRecorder rec;
    out = AppPoly(Points{{7, 7}});
    // An unknown style raises an assertion yet answers true and leaves the output alone, so a true
    // result does not prove that the output was written.
    EXPECT_TRUE(clockwise->GetOutline(out, 100, 0, 9));
    EXPECT_EQ(PointsOf(out), (Points{{7, 7}}));  // untouched
    EXPECT_TRUE(rec.Raised("cmn/VPolyObj"));
}

// Method 0 builds the outline from strokes along the edges: their union with the polygon when
// growing, the polygon less the strokes when shrinking. Its bounds are exactly 100 away, not 103
// as with the exact method.
TEST_F(PolyOutline, StrokeMethodUnitesAndSubtractsEdgeStrokes) {
    design.offsetMethod = 0;
    auto poly = MakePoly(kSquare);
    AppPoly grown;
    ASSERT_TRUE(poly->GetOutline(grown, 100, 0, 0));
    EXPECT_FALSE(grown.IsClockwise());
    EXPECT_EQ(grown.GetBounds(), AppRect(AppRect::kCorners, -100, -100, 1100, 1100));
    // Measured from the corner (1000,1000), 65 * 1.414 = 91.9 lies within the radius of 100, while
    // 80 * 1.414 = 113.1 lies outside it. A sharp corner would contain both points.
    EXPECT_TRUE(grown.ContainsPoint({1065, 1065}));   // within the rounded corner
    EXPECT_FALSE(grown.ContainsPoint({1080, 1080}));  // beyond it
    AppPoly shrunk;
    ASSERT_TRUE(poly->GetOutline(shrunk, -100, 0, 0));
    EXPECT_EQ(shrunk.GetBounds(), AppRect(AppRect::kCorners, 100, 100, 900, 900));
    EXPECT_FALSE(shrunk.IsClockwise());
}

// The last argument limits the turn up to which a corner stays sharp; beyond it the corner is
// rounded and adds vertices. A right-angled corner leaves 270 degrees on its outside and still
// counts as within 2700.
TEST_F(PolyOutline, MitredOutlineKeepsCornersSharpUpToTheTurnLimit) {
    auto square = MakePoly(kSquare);
    AppPoly out;
    ASSERT_TRUE(square->GetMitredOutline(out, 100, 0, 0, 3599));
    // The edges lie 102 out, as in the exact offset, and meet in single points: 1000 + 102 = 1102.
    EXPECT_EQ(PointsOf(out), (Points{{-102, 1102}, {-102, -102}, {1102, -102}, {1102, 1102}}));
    ASSERT_TRUE(square->GetMitredOutline(out, 100, 0, 0, 2700));
    EXPECT_EQ(out.GetCount(), 4);  // right angles are within 2700
    // The two acute corners of a thin triangle round beyond 2700 and mitre at 3599.
    auto thin = MakePoly({{0, 0}, {1000, 0}, {0, 200}});
    // The outside angles at (1000,0) and (0,200) are about 348.7 and 281.3 degrees, so both
    // corners stay sharp under the high limit and exceed the low one. The right angle at the
    // origin is sharp under both.
    ASSERT_TRUE(thin->GetMitredOutline(out, 10, 0, 0, 3599));
    EXPECT_EQ(out.GetCount(), 3);
    ASSERT_TRUE(thin->GetMitredOutline(out, 10, 0, 0, 2700));
    EXPECT_GT(out.GetCount(), 3);
}

TEST(VPolyObjTest, AreaVerticesAndAddVertex) {
    auto poly = MakePoly({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
    // The ring is clockwise, so a signed area would be negative; Area gives the magnitude. Two
    // vertices enclose nothing and give 0.
    EXPECT_DOUBLE_EQ(poly->Area(), 1000000.0);
    EXPECT_DOUBLE_EQ(MakePoly({{0, 0}, {5, 5}})->Area(), 0.0);
    // Indices wrap in both directions over the four vertices: -1 becomes 3 and 5 becomes 1.
    EXPECT_EQ(poly->GetVertexWrapped(-1), AppPoint(1000, 0));
    EXPECT_EQ(poly->GetVertexWrapped(5), AppPoint(0, 1000));

    MorvelPoly built;
    EXPECT_TRUE(built.AddVertex({0, 0}));
    EXPECT_TRUE(built.AddVertex({10, 0}));
    // A repeat of the last or first vertex is dropped but still reported as success, so the return
    // value does not tell whether the ring grew.
    EXPECT_TRUE(built.AddVertex({10, 0}));  // the last vertex again
    EXPECT_TRUE(built.AddVertex({0, 0}));   // the first vertex again
    EXPECT_TRUE(built.AddVertex({10, 10}));
    EXPECT_EQ(PointsOf(built.GetPolygonRef()), (Points{{0, 0}, {10, 0}, {10, 10}}));
    test::AssertRecorder rec;
    // Three vertices are stored, so index 3 is one past the end.
    built.SetVertex({1, 1}, 3);
    EXPECT_TRUE(rec.Raised("cmn/VPolyObj"));
}

TEST(VPolyObjTest, TransformsWaitWhileAVertexIsGrabbed) {
    auto poly = MakePoly(kSquare);
    const AppPoint centre(0, 0);
    // The grabbed vertex belongs to the class, not to this polygon, and holds back transforms of
    // any of them. Rotate then answers false while Rotate90 and Flip answer true, although none of
    // the three moves anything.
    VPolyObj::SetGrabbedVertex(2);
    EXPECT_FALSE(poly->Rotate(450, &centre, 0));
    EXPECT_TRUE(poly->Rotate90(&centre, 0));
    EXPECT_TRUE(poly->Flip(&centre, 0));
    EXPECT_EQ(PointsOf(poly->GetPolygonRef()), kSquare);
    // This test has no fixture to reset the state, and the transforms below, like those of later
    // tests, would stay blocked without this call.
    VPolyObj::ResetEditState();

    ASSERT_TRUE(poly->Rotate90(&centre, 0));
    // A quarter turn about the origin takes (x,y) to (-y,x), so (1000,1000) lands on (-1000,1000).
    EXPECT_EQ(poly->GetBounds(), AppRect(AppRect::kCorners, -1000, 0, 0, 1000));
    ASSERT_TRUE(poly->Flip(&centre, 0));
    // Flip negates x about the centre, which brings -1000..0 back to 0..1000. Mirroring alone
    // would reverse the orientation, so the vertex order is reversed as well.
    EXPECT_EQ(poly->GetBounds(), AppRect(AppRect::kCorners, 0, 0, 1000, 1000));
    EXPECT_FALSE(poly->GetPolygonRef().IsClockwise());  // mirrored back to counterclockwise
    ASSERT_TRUE(poly->Translate({5, -5}, 0));
    EXPECT_EQ(poly->GetBounds(), AppRect(AppRect::kCorners, 5, -5, 1005, 995));
    MorvelPoly empty;
    // No vertex is grabbed any more, so these failures come from the polygon having no vertices.
    EXPECT_FALSE(empty.Translate({1, 1}, 0));
    EXPECT_FALSE(empty.Rotate(900, &centre, 0));
}

TEST(VPolyObjTest, HitTests) {
    MorvelPoly empty;
    EXPECT_FALSE(empty.ContainsPoint({0, 0}));
    EXPECT_FALSE(empty.HitTestRect(AppRect(AppRect::kCorners, -5, -5, 5, 5)));
    auto poly = MakePoly(kSquare);
    EXPECT_TRUE(poly->ContainsPoint({1000, 500}));  // the boundary counts
    EXPECT_FALSE(poly->ContainsPoint({1001, 500}));
    // A partial overlap is enough: the rectangle covers just the corner at (1000,1000).
    EXPECT_TRUE(poly->HitTestRect(AppRect(AppRect::kCorners, 900, 900, 1100, 1100)));
    EXPECT_FALSE(poly->HitTestRect(AppRect(AppRect::kCorners, 1100, 1100, 1200, 1200)));
}

class PolyHandles : public test::PolyDrawTest {};

// The handle list holds two entries per vertex: entry 2i is vertex i and entry 2i+1 the midpoint
// of the edge that starts there. The odd side length shows that midpoints are cut to whole units:
// 1001 / 2 gives 500.
TEST_F(PolyHandles, HandlesAlternateVerticesAndEdgeMidpoints) {
    auto poly = MakePoly({{0, 0}, {1001, 0}, {1001, 1001}, {0, 1001}});
    // Asking with true also creates the handles and records this polygon's serial as their owner
    // in the design; asking with false further down removes them and clears the owner.
    ASSERT_TRUE(poly->CanEditHandles(true));
    ASSERT_NE(design.editHandles, nullptr);
    EXPECT_EQ(design.editHandleOwner, poly->GetSerial());
    std::vector<AppPoint> points;
    for (int32_t i = 0; i < design.editHandles->GetCount(); ++i) {
        points.push_back(HandleNo(design.editHandles, i)->GetPoint());
    }
    EXPECT_EQ(points, (Points{{0, 0},
                              {500, 0},
                              {1001, 0},
                              {1001, 500},
                              {1001, 1001},
                              {500, 1001},
                              {0, 1001},
                              {0, 500}}));
    AppPoint at;
    int32_t index = -1;
    bool isVertex = true;
    ASSERT_TRUE(poly->FindEditHandleAt({1001, 500}, &at, &index, &isVertex));
    EXPECT_EQ(at, AppPoint(1001, 500));
    // The index counts vertices or edges, not list entries: the midpoint is entry 3 of the list
    // but edge 1, and the corner found next is entry 4 but vertex 2. Callers need isVertex to tell
    // the two apart.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(isVertex);
    // The point may be null when the caller wants just the index and the kind.
    ASSERT_TRUE(poly->FindEditHandleAt({1001, 1001}, nullptr, &index, &isVertex));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(isVertex);
    EXPECT_FALSE(poly->FindEditHandleAt({3000, 3000}, &at, &index, &isVertex));
    EXPECT_TRUE(poly->ContainsPoint({1001 + 50, 500}));  // on the handle, outside the polygon
    ASSERT_TRUE(poly->CanEditHandles(false));
    EXPECT_EQ(design.editHandles, nullptr);
    EXPECT_EQ(design.editHandleOwner, 0);
    EXPECT_FALSE(poly->DeleteEditHandles());
    // A fixed polygon answers true and makes none.
    auto fixedPoly = MakePoly(kSquare);
    static_cast<DrawObj&>(*fixedPoly).DrawObj::SetFixed(1);
    EXPECT_TRUE(fixedPoly->CanEditHandles(true));
    EXPECT_EQ(design.editHandles, nullptr);
}

// Fixture for drawing. The log holds device coordinates: x is divided by 100, and y is divided by
// 100 and taken from 100, so (1000,1000) appears as 10 90 and (5000,5000) as 50 50.
class PolyDraw : public test::PolyDrawTest {
protected:
    std::unique_ptr<MorvelPoly> Square() {
        auto poly = MakePoly({{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}});
        poly->SetLayer(2);
        return poly;
    }
};

// A polygon keepout (kind 21).
class KeepoutPoly : public MorvelPoly {
public:
    KeepoutPoly() { SetKind(ObjKind::kPolyKeepout); }
};

TEST_F(PolyDraw, NormalXorAndMergeDrawing) {
    auto poly = Square();
    poly->Draw(0, 0);
    EXPECT_TRUE(Logged("SetBrush solid 0x00ff00")) << Log();
    EXPECT_TRUE(Logged("Polygon 4 10 90 50 90 50 50 10 50")) << Log();
    EXPECT_FALSE(Logged("SetRop")) << Log();
    EXPECT_EQ(display.lastEntry, 3);

    // The log accumulates, so it is cleared before each step; otherwise an earlier entry could
    // satisfy a later check.
    window.dc.Clear();
    display.xorDrawing = true;
    poly->Draw(0, 0);
    EXPECT_TRUE(Logged("SetRop xor")) << Log();
    EXPECT_TRUE(Logged("Polygon")) << Log();
    EXPECT_EQ(port.rop, APort::kRopCopy);  // restored
    display.xorDrawing = false;

    // Merged drawing leaves polygons to the copy operation.
    window.dc.Clear();
    display.merge = true;
    poly->Draw(0, 0);
    EXPECT_FALSE(Logged("SetRop")) << Log();
    EXPECT_TRUE(Logged("Polygon")) << Log();
}

// Follows the order of precedence: the net's colour replaces the layer's, dimming replaces the
// net's, and selection wins over dimming. With a first argument of 1, Draw takes the colour passed
// to it.
TEST_F(PolyDraw, ColoursByState) {
    auto poly = Square();
    poly->SetNetIndex(7);
    poly->Draw(0, 0);
    EXPECT_TRUE(Logged("SetBrush solid 0xff0000")) << Log();  // the net's own colour
    window.dc.Clear();
    display.dimming = true;
    poly->Draw(0, 0);
    EXPECT_TRUE(Logged("SetBrush solid 0x101010")) << Log();
    window.dc.Clear();
    // Dimming is still on here, which is what makes the white brush meaningful.
    poly->SetSelected(true);
    poly->Draw(0, 0);
    EXPECT_TRUE(Logged("SetBrush solid 0xffffff")) << Log();  // selection is never dimmed
    window.dc.Clear();
    poly->SetSelected(false);
    display.dimming = false;
    poly->Draw(1, 0x123456);
    EXPECT_TRUE(Logged("SetBrush solid 0x123456")) << Log();
}

TEST_F(PolyDraw, KeepoutsAreHatchedOnATransparentBackground) {
    KeepoutPoly keepout;
    keepout.SetPolygon(AppPoly(Points{{1000, 1000}, {5000, 1000}, {5000, 5000}}), false);
    keepout.Draw(0, 0);
    EXPECT_TRUE(Logged("SetBrush hatched")) << Log();
    EXPECT_TRUE(Logged("SetBackgroundMode transparent")) << Log();
    EXPECT_TRUE(Logged("SetBackgroundMode opaque")) << Log();  // put back
    window.dc.Clear();
    Square()->Draw(0, 0);
    // An ordinary polygon must leave the background mode alone altogether, not merely restore it.
    EXPECT_FALSE(Logged("hatched")) << Log();
    EXPECT_FALSE(Logged("SetBackgroundMode")) << Log();
}

TEST_F(PolyDraw, DraggingDrawsWhiteXorLinesAndOutlineSettingStrokes) {
    auto poly = Square();
    poly->SetDragging(true);
    poly->Draw(0, 0);
    EXPECT_TRUE(Logged("SetRop xor")) << Log();
    EXPECT_FALSE(Logged("Polygon")) << Log();
    // 10 90 is the first vertex (1000,1000), so a line to it is the closing edge.
    EXPECT_TRUE(Logged("LineTo 10 90")) << Log();  // closed
    EXPECT_EQ(port.rop, APort::kRopCopy);
    poly->SetDragging(false);
    window.dc.Clear();
    display.outlineOnly = true;
    poly->Draw(0, 0);
    EXPECT_FALSE(Logged("Polygon")) << Log();
    EXPECT_TRUE(Logged("LineTo")) << Log();
}

TEST_F(PolyDraw, EraseUsesTheBackgroundColour) {
    auto poly = Square();
    poly->Erase();
    EXPECT_TRUE(Logged("SetBrush solid 0x000000")) << Log();
    EXPECT_TRUE(Logged("Polygon")) << Log();
    test::AssertRecorder rec;
    // A single vertex raises an assertion.
    MakePoly({{0, 0}})->Draw(0, 0);  // too few vertices to draw
    EXPECT_TRUE(rec.Raised("cmn/VPolyObj"));
}

TEST_F(PolyDraw, DrawingNeedsTheNetManager) {
    design.netMgr = nullptr;
    test::AssertRecorder rec;
    Square()->Draw(0, 0);
    EXPECT_TRUE(rec.Raised("cmn/VPolyObj"));
    EXPECT_FALSE(Logged("Polygon"));
}

// Redraw works with half the pen width, here 200. The stroke runs along the first inset and covers
// 200 on either side, from 1000 to 1400, so the fill starts at the second inset and meets the
// inner rim of the stroke.
TEST_F(PolyDraw, RedrawFillsInsideAndStrokesTheInset) {
    design.offsetMethod = 1;
    auto poly = Square();
    port.SelectPen(APort::kPenSolid, 400, 0x00FF00);
    // Cleared after the pen is selected, so that the log holds only what Redraw does.
    window.dc.Clear();
    poly->Redraw();
    // The second inset (1400..4600) is filled, the first (1200..4800) stroked.
    EXPECT_TRUE(Logged("Polygon 4 46 86 46 54 14 54 14 86")) << Log();
    EXPECT_TRUE(Logged("MoveTo 12 88")) << Log();
    // A pen as wide as the polygon draws nothing.
    window.dc.Clear();
    port.SelectPen(APort::kPenSolid, 4000, 0x00FF00);
    window.dc.Clear();
    poly->Redraw();
    EXPECT_FALSE(Logged("Polygon")) << Log();
    EXPECT_TRUE(VPolyObj::IsTooSmallForPen(poly->GetPolygonRef(), 4000, false));
    // The square is five times as wide as the pen, but the extra vertex at (0,9000) leaves an edge
    // of 1000, shorter than the pen of 2000. The square with edges of 4000 passes below with a pen
    // of 3000.
    EXPECT_TRUE(VPolyObj::IsTooSmallForPen(
        AppPoly(Points{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 9000}}), 2000, true));
    EXPECT_FALSE(VPolyObj::IsTooSmallForPen(poly->GetPolygonRef(), 3000, true));
}

// While a polygon is being placed, its last vertex is a loose band end that follows the pointer.
// BeginDrag stores the start twice, and adding a vertex fixes the band end and appends a new one
// at the same place, hence the doubled (5000,5000).
TEST_F(PolyDraw, PlacementVertices) {
    MorvelPoly poly;
    ASSERT_TRUE(poly.BeginDrag({1000, 1000}));
    ASSERT_TRUE(poly.AddPlacementVertex({5000, 1000}));
    ASSERT_TRUE(poly.AddPlacementVertex({5000, 5000}));
    EXPECT_EQ(PointsOf(poly.GetPolygonRef()),
              (Points{{1000, 1000}, {5000, 1000}, {5000, 5000}, {5000, 5000}}));
    ASSERT_TRUE(poly.AddPlacementVertex({5000, 5000}));  // the last fixed vertex: nothing
    EXPECT_EQ(poly.GetVertexCount(), 4);
    // Takes back the last fixed vertex and puts the band end on the one before it, going from four
    // vertices to three.
    ASSERT_TRUE(poly.RemovePlacementVertex());
    EXPECT_EQ(PointsOf(poly.GetPolygonRef()), (Points{{1000, 1000}, {5000, 1000}, {5000, 1000}}));
    poly.DragTo({3000, 3000});
    // Clicking the first vertex adds nothing, and the band end, dragged to (3000,3000), returns to
    // the last fixed vertex.
    ASSERT_TRUE(poly.AddPlacementVertex({1000, 1000}));  // the first vertex: the band returns
    EXPECT_EQ(PointsOf(poly.GetPolygonRef()), (Points{{1000, 1000}, {5000, 1000}, {5000, 1000}}));
    ASSERT_TRUE(poly.RemovePlacementVertex());
    EXPECT_FALSE(poly.RemovePlacementVertex());  // two vertices left
}

class PolyText : public ::testing::Test {
protected:
    // The manager is just the address of an int: enough to be non-null, but nothing may be read
    // through it. TearDown clears it before the design is destroyed.
    void SetUp() override { design.netMgr = reinterpret_cast<NetMgr*>(&netMgrStandIn); }
    void TearDown() override { design.netMgr = nullptr; }
    test::TestDisplay display;
    test::ScopedDisplayHooks scopedDisplay{&display};
    test::ScopedMilConfig config;
    Design design;
    int netMgrStandIn = 0;
    test::ScopedCurrentContext ctx{nullptr, nullptr, &design};
};

// Coordinates are written relative to the origin at 2540 units per mil, so y = 0 becomes (0 -
// 2540) / 2540 = -1.0. The net line appears only for a polygon with a net.
TEST_F(PolyText, TextFormWithNet) {
    auto poly = MakePoly({{0, 0}, {2540, 0}, {0, 2540}});
    poly->SetNetIndex(7);
    test::TextCollector out;
    const AppPoint origin(0, 2540);
    ASSERT_TRUE(poly->WriteAscii(&out, &origin));
    EXPECT_EQ(out.out,
              "(POLY \n"
              "(PT 0.0mil -1.0mil) \n"
              "(PT 1.0mil -1.0mil) \n"
              "(PT 0.0mil 0.0mil) \n"
              "(NETNAMEREF \"GND\")\n"
              ")\n");
    // The nesting opened for the polygon must be closed again, or whatever is written next would
    // be indented too far.
    EXPECT_EQ(out.GetIndentLevel(), 0);
    poly->SetNetIndex(0);
    test::TextCollector plain;
    ASSERT_TRUE(poly->WriteAscii(&plain, nullptr));
    EXPECT_EQ(plain.out.find("NETNAMEREF"), std::string::npos);
}

TEST_F(PolyText, TextFormFailures) {
    auto poly = MakePoly({{0, 0}, {2540, 0}, {0, 2540}});
    test::TextCollector nested;
    nested.indentBound = 2;  // nesting at the writer's limit
    EXPECT_FALSE(poly->WriteAscii(&nested, nullptr));
    // Lets the writer fail after 0 to 5 successful writes, so that an error at any of these points
    // has to reach the caller.
    for (int allowed = 0; allowed < 6; ++allowed) {
        test::TextCollector failing;
        failing.failAfter = allowed;
        EXPECT_FALSE(poly->WriteAscii(&failing, nullptr)) << allowed;
    }
    poly->SetNetIndex(3);  // a net without a name
    test::TextCollector out;
    EXPECT_FALSE(poly->WriteAscii(&out, nullptr));
    design.netMgr = nullptr;
    test::AssertRecorder rec;
    EXPECT_FALSE(poly->WriteAscii(&out, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/VPolyObj"));
}

// The fourth argument selects the form: true gives one line per edge, including the closing one
// from (0,1) to (0,0), and false gives filled solids. Both are printed through format strings from
// the resources, supplied here.
TEST_F(PolyText, DrawingExchangeEntities) {
    test::ScopedResourceStrings strings{
        {2335, "LINE %s %s %.1f %.1f %.1f %.1f\n"},
        {2336, "SOLID %s %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f\n"}};
    auto poly = MakePoly({{0, 0}, {2540, 0}, {2540, 2540}, {0, 2540}});
    test::TextCollector lines;
    ASSERT_TRUE(poly->WriteReport(&lines, 0, "TOP", true, 0));
    EXPECT_EQ(lines.out,
              "LINE TOP CONTINUOUS 0.0 0.0 1.0 0.0\n"
              "LINE TOP CONTINUOUS 1.0 0.0 1.0 1.0\n"
              "LINE TOP CONTINUOUS 1.0 1.0 0.0 1.0\n"
              "LINE TOP CONTINUOUS 0.0 1.0 0.0 0.0\n");
    test::TextCollector filled;
    ASSERT_TRUE(poly->WriteReport(&filled, 0, "TOP", false, 0));
    // A search backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(filled.out.rfind("SOLID TOP ", 0), 0u) << filled.out;
}

TEST_F(PolyText, ExchangeItems) {
    auto poly = MakePoly({{0, 0}, {10, 0}, {0, 20}});
    poly->SetLayer(3);
    poly->SetNetIndex(5);
    poly->UpdateBounds();
    int context = 0;
    {
        test::AssertRecorder rec;
        EXPECT_FALSE(poly->WriteExchange(0, &context));
        EXPECT_TRUE(rec.Raised("cmn/VPolyObj"));
    }
    test::RecordingChannel channel;
    design.exchangeChannel = &channel;
    ASSERT_TRUE(poly->WriteExchange(0, &context));
    // The first item carries 4 and 6, one above the layer 3 and net 5 set here, and ends with the
    // bounds 0 0 10 20. Each vertex follows with its number counted from 1; the last number is
    // negated (-3) to mark the end of the list.
    EXPECT_EQ(channel.items,
              (std::vector<std::string>{"51: 1 0 4 6 0 0 0 10 20 @ctx", "51: 2 1 0 0 @ctx",
                                        "51: 2 2 10 0 @ctx", "51: 2 -3 0 20 @ctx"}));
    test::RecordingChannel refusing;
    // The channel starts refusing part of the way through, and the failure must come back from
    // WriteExchange.
    refusing.refuseAfter = 12;
    design.exchangeChannel = &refusing;
    EXPECT_FALSE(poly->WriteExchange(0, &context));
    // The channels are locals and go before the design does, so the pointer must not be left
    // behind.
    design.exchangeChannel = nullptr;
}

}  // namespace
