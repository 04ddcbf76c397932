/*
 * Exercises a line object across its duties: records written and read back, bounds, matching and
 * hit tests, transforms and end moves, drawing through a port, and text output. The usual pattern
 * builds a line from two points, changes it through its setters and compares getters or captured
 * output with literal values. Fixtures register a display, a context and settings for the length
 * of a test, and an in-memory stream and a text collector receive what would go to files. Bad
 * input is checked through a recorder created before the offending call. Hooks, the context and
 * the edit mode are shared state, so they have to be back in place when a test ends.
 */
#include "cmn/drawobjects/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/view/APort.h"
#include "gen/GenMath.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using test::MemoryRecordStream;
using test::TestDisplay;
using test::TextCollector;
using ScopedDisplay = test::ScopedDisplayHooks;
using ScopedConfig = test::ScopedMilConfig;

// The caller owns what LineFromPoints returns. The object behind the pointer is a NetLine, which
// the connectivity test below relies on.
std::unique_ptr<Line> MakeTestLine(AppPoint a, AppPoint b, int32_t width, int32_t pen = 0) {
    return std::unique_ptr<Line>(Line::LineFromPoints(a, b, width, pen));
}

// ReadRecord has to take the record header before Line::Read is called. The target starts with
// width 1 and pen 0, so a field left unread would differ from what was written.
TEST(LineTest, RecordRoundTripKeepsEveryField) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    auto line = MakeTestLine({10, 20}, {300, -40}, 25, Line::kPenDotted);
    line->SetFirstEndStyle(3);
    line->SetSecondEndStyle(5);
    line->SetLayer(4);
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(line->Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(stream.ReadRecord(Line::kRecordType));
    Line read(1, 0);
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_EQ(read.GetWidth(), 25);
    EXPECT_EQ(read.GetStyleWord(), line->GetStyleWord());
    EXPECT_EQ(read.StartPoint(), AppPoint(10, 20));
    EXPECT_EQ(read.EndPoint(), AppPoint(300, -40));
    EXPECT_EQ(read.GetLayer(), 4);
}

// Lays out by hand what Read expects: a record with the width and an optional style word, then the
// two points and the DrawObj part. An absent style becomes 0 and does not keep the pen 2 the
// target was built with.
TEST(LineTest, RecordWithOnlyTheWidthReadsStyleZero) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    stream.BeginRecord(Line::kRecordType);
    stream.PutInt32(40);
    stream.EndRecord();
    AppPoint(1, 2).Write(&stream);
    AppPoint(3, 4).Write(&stream);
    Line base(0, 0);
    // The qualified call bypasses the virtual Write, so the base class part alone is emitted and
    // not a second line record.
    static_cast<DrawObj&>(base).DrawObj::Write(&stream);
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(stream.ReadRecord(Line::kRecordType));
    Line read(1, 2);
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_EQ(read.GetStyleWord(), 0);
    EXPECT_EQ(read.GetWidth(), 40);
    EXPECT_EQ(read.EndPoint(), AppPoint(3, 4));
}

TEST(LineTest, TruncatedOrMistypedRecordsFailTheRead) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    // A width of two bytes, then a record list where the second point is a bounds record.
    struct Case {
        const char* name;
        bool shortWidth;
        bool secondPointMissing;
    };
    for (const Case& c : {Case{"short width", true, false}, Case{"no end point", false, true}}) {
        MemoryRecordStream stream;
        ASSERT_TRUE(stream.OpenWrite());
        stream.BeginRecord(Line::kRecordType);
        if (c.shortWidth) {
            stream.PutInt16(5);
        } else {
            stream.PutInt32(5);
        }
        stream.EndRecord();
        AppPoint(1, 2).Write(&stream);
        if (c.secondPointMissing) {
            // The bounds record is well formed in itself; its type is what makes it no point.
            AppRect().Write(&stream);
        } else {
            AppPoint(3, 4).Write(&stream);
        }
        ASSERT_TRUE(stream.Rewind());
        ASSERT_TRUE(stream.ReadRecord(Line::kRecordType));
        Line read(1, 0);
        EXPECT_FALSE(read.Read(&stream)) << c.name;
    }
}

// Half the width is an integer quotient: 1 / 2 adds nothing and 3 / 2 adds 1. The ends run from
// right to left, so the bounds also have to be sorted.
TEST(LineTest, BoundsGrowByHalfTheWidthAndStayOrdered) {
    struct Case {
        int32_t width;
        AppRect expected;
    };
    const Case cases[] = {
        {1, AppRect(AppRect::kCorners, 0, 0, 100, 50)},
        {3, AppRect(AppRect::kCorners, -1, -1, 101, 51)},
        {-1, AppRect(AppRect::kCorners, 1, 1, 99, 49)},  // prototype: shrinks by one
    };
    for (const Case& c : cases) {
        auto line = MakeTestLine({100, 0}, {0, 50}, 0);
        test::AssertRecorder rec;
        // Setting the width after construction makes the setter recompute the bounds, not just the
        // constructor.
        line->SetWidth(c.width);
        EXPECT_EQ(line->GetBounds(), c.expected) << c.width;
    }
    // A zero-length prototype: the shrunk pair is swapped back into order.
    auto dot = MakeTestLine({5, 5}, {5, 5}, -1);
    EXPECT_EQ(dot->GetBounds(), AppRect(AppRect::kCorners, 4, 4, 6, 6));
}

// The blocks have a recorder each, so an assertion from one setter cannot satisfy the check of the
// next. Pen 3 and end style 5 are accepted elsewhere in these tests, so 4 and 6 lie just past the
// range; -5 fails although -1 is allowed as a prototype's width.
TEST(LineTest, SettersCheckTheirRanges) {
    Line line(10, 0);
    {
        test::AssertRecorder rec;
        line.SetPenStyle(4);
        EXPECT_TRUE(rec.Raised("cmn/Line"));
    }
    {
        test::AssertRecorder rec;
        line.SetFirstEndStyle(6);
        EXPECT_TRUE(rec.Raised("cmn/Line"));
    }
    {
        test::AssertRecorder rec;
        Line bad(-5, 0);
        EXPECT_TRUE(rec.Raised("cmn/Line"));
    }
}

TEST(LineTest, SettersKeepTheCarriedStyleBits) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    stream.BeginRecord(Line::kRecordType);
    stream.PutInt32(10);
    // Read by hex digits, the word holds the second end style 3, the first end style 5, an F that
    // none of the getters below return, and the pen 2.
    stream.PutInt16(0x35F2);
    stream.EndRecord();
    AppPoint().Write(&stream);
    AppPoint(9, 9).Write(&stream);
    Line base(0, 0);
    static_cast<DrawObj&>(base).DrawObj::Write(&stream);
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(stream.ReadRecord(Line::kRecordType));
    Line line(1, 0);
    ASSERT_TRUE(line.Read(&stream));
    EXPECT_EQ(line.GetPenStyle(), 2);
    EXPECT_EQ(line.GetFirstEndStyle(), 5);
    EXPECT_EQ(line.GetSecondEndStyle(), 3);
    line.SetPenStyle(1);
    line.SetFirstEndStyle(4);
    line.SetSecondEndStyle(0);
    // The digits are now 0, 4, F and 1: the setters replace their own bits, and the F from the
    // record survives.
    EXPECT_EQ(line.GetStyleWord(), 0x04F1);
}

}  // namespace

namespace {

// A copy and a clone get serials of their own and still compare equal, so IsEqual leaves the
// serial out of account.
TEST(LineTest, CopiesAndClonesAreNewObjects) {
    auto line = MakeTestLine({1, 2}, {3, 4}, 5, Line::kPenDashed);
    line->SetLayer(6);
    line->AddDimensionLink(9, 1);
    Line copy(*line);
    std::unique_ptr<DrawObj> clone(line->Clone());
    for (const DrawObj* other :
         {static_cast<const DrawObj*>(&copy), static_cast<const DrawObj*>(clone.get())}) {
        EXPECT_NE(other->GetSerial(), line->GetSerial());
        EXPECT_EQ(other->GetKind(), ObjKind::kLine);
        EXPECT_TRUE(line->IsEqual(other));
        EXPECT_EQ(other->GetLayer(), 6);
    }
    EXPECT_EQ(clone->GetDimensionLinkCount(), 1);
    EXPECT_EQ(static_cast<Line*>(clone.get())->GetPenStyle(), Line::kPenDashed);
    line->ClearDimensionLinks();
    clone->ClearDimensionLinks();
}

// Tells whether an address falls into the size bytes that start at obj, the end excluded. The size
// is a parameter because sizeof(obj) would give that of DrawObj, not of the line behind it.
bool LiesWithin(const void* part, const DrawObj& obj, size_t size) {
    const auto* at = static_cast<const char*>(part);
    const auto* begin = reinterpret_cast<const char*>(&obj);
    return at >= begin && at < begin + size;
}

// A line that joins nets keeps its connectivity record in itself, and so do its clones; a
// plain line keeps it in the table. Either way the links past the in-place ones and the group
// stay apart, and copies start without a record while the original keeps its own.
TEST(LineTest, ConnectivityRecordLivesInANetLineAndCopiesStartWithout) {
    struct Case {
        std::unique_ptr<Line> line;
        size_t size;
        bool inLine;
    };
    // LineFromPoints creates a NetLine, while the second row constructs a plain Line. Both are
    // held as Line, so the real size travels with the row.
    Case cases[] = {{MakeTestLine({1, 2}, {3, 4}, 5), sizeof(NetLine), true},
                    {std::make_unique<Line>(5, 0), sizeof(Line), false}};
    for (Case& c : cases) {
        Line& line = *c.line;
        // This has to be asked first, because GetConnectedObjects creates the record.
        EXPECT_FALSE(line.HasConnectivityRecord());
        Line others[5] = {Line(1, 0), Line(1, 0), Line(1, 0), Line(1, 0), Line(1, 0)};
        ConnectivityRef record = line.GetConnectedObjects();
        EXPECT_TRUE(line.HasConnectivityRecord());
        // The reference names the record's own storage and not a copy, so its address tells where
        // the record lives.
        EXPECT_EQ(LiesWithin(&record.objects, line, c.size), c.inLine);
        EXPECT_EQ(LiesWithin(&record.group, line, c.size), c.inLine);
        EXPECT_EQ(record->objects.GetCount(), 0);
        EXPECT_EQ(record->group, 0);
        for (Line& other : others) {
            ASSERT_TRUE(record->objects.Append(&other));
        }
        line.SetConnectionGroup(7);
        // Copying through Line slices a NetLine down to a plain Line, whereas Clone keeps the real
        // type. That is why the in-object check further down looks at the clone and not at the
        // copy.
        Line copy(line);
        std::unique_ptr<DrawObj> clone(line.Clone());
        for (DrawObj* other : {static_cast<DrawObj*>(&copy), clone.get()}) {
            // The order matters here too: the calls to GetConnectedObjects below give the copy a
            // record of its own.
            EXPECT_FALSE(other->HasConnectivityRecord());
            EXPECT_EQ(other->UpdateNetConnections(), 0);
            EXPECT_EQ(other->GetConnectedObjects()->objects.GetCount(), 0);
            EXPECT_EQ(other->GetConnectedObjects()->group, 0);
        }
        EXPECT_EQ(LiesWithin(&clone->GetConnectedObjects()->objects, *clone, c.size), c.inLine);
        // The address is unchanged, so making copies and giving them records did not move the
        // original's list.
        EXPECT_EQ(&line.GetConnectedObjects()->objects, &record.objects);
        EXPECT_EQ(record->group, 7);
        ASSERT_EQ(record->objects.GetCount(), 5);
        for (int32_t i = 0; i < 5; ++i) {
            void* item = nullptr;
            ASSERT_TRUE(record->objects.GetAt(i, &item));
            EXPECT_EQ(item, &others[i]);
        }
    }
}

// The prototype's ends and pen differ from the tested line's, yet rows match, so neither is
// compared. A width of -1 and a mixed fixed state in the prototype act as wildcards. On the line's
// side mixed is no wildcard: in the last row a prototype that is not fixed rejects it.
TEST(LineTest, SelectIfMatchingComparesWidthAndFixedStateOnly) {
    struct Case {
        int32_t protoWidth;
        uint8_t protoFixed;
        uint8_t lineFixed;
        bool selected;
    };
    const Case cases[] = {
        {-1, DrawObj::kFixedMixed, DrawObj::kFixed, true},
        {-1, DrawObj::kFixedMixed, DrawObj::kFixedMixed, true},
        {10, DrawObj::kNotFixed, DrawObj::kNotFixed, true},
        {11, DrawObj::kNotFixed, DrawObj::kNotFixed, false},
        {10, DrawObj::kFixed, DrawObj::kNotFixed, false},
        {10, DrawObj::kNotFixed, DrawObj::kFixedMixed, false},
    };
    for (const Case& c : cases) {
        auto proto = MakeTestLine({-1, -1}, {-1, -1}, c.protoWidth, 3);
        // 0xFF is the argument that sets the mixed state; the other states are passed as they are.
        proto->SetFixed(c.protoFixed == DrawObj::kFixedMixed ? 0xFF : c.protoFixed);
        auto line = MakeTestLine({0, 0}, {100, 7}, 10);
        line->SetFixed(c.lineFixed == DrawObj::kFixedMixed ? 0xFF : c.lineFixed);
        line->SelectIfMatching(proto.get());
        EXPECT_EQ(line->IsSelected(), c.selected) << c.protoWidth << " " << int{c.protoFixed};
    }
    test::AssertRecorder rec;
    Line line(1, 0);
    line.SelectIfMatching(nullptr);
    EXPECT_TRUE(rec.Raised("cmn/Line"));
}

// Half the width is 5, and a distance of exactly 5 still counts. Seen from the middle, the first
// point is off by (4, -3), which gives 4 x 0.8 + 3 x 0.6 = 5; the second is off by (5, -4), which
// gives 6.4.
TEST(LineTest, ContainsPointWithinHalfTheWidth) {
    auto diagonal = MakeTestLine({0, 0}, {30000, 40000}, 10);
    // The segment's middle is (15000, 20000); its unit normal is (0.8, -0.6).
    EXPECT_TRUE(diagonal->ContainsPoint({15004, 19997}));   // 5 away
    EXPECT_FALSE(diagonal->ContainsPoint({15005, 19996}));  // a little over 6 away, truncated 6
    auto vertical = MakeTestLine({0, 0}, {0, 1000}, 10);
    EXPECT_TRUE(vertical->ContainsPoint({5, 500}));
    EXPECT_FALSE(vertical->ContainsPoint({6, 500}));
    EXPECT_FALSE(vertical->ContainsPoint({0, 1006}));  // outside the bounds
}

TEST(LineTest, HitTestRectUsesEndsThenTheOutline) {
    auto line = MakeTestLine({0, 0}, {1000, 1000}, 20);
    EXPECT_TRUE(line->HitTestRect(AppRect(AppRect::kCorners, -5, -5, 5, 5)));  // an end
    EXPECT_TRUE(line->HitTestRect(AppRect(AppRect::kCorners, 495, 495, 505, 505)));
    // Inside the bounds but beside the stroke.
    EXPECT_FALSE(line->HitTestRect(AppRect(AppRect::kCorners, 800, 0, 1000, 150)));
    EXPECT_FALSE(line->HitTestRect(AppRect(AppRect::kCorners, 2000, 0, 3000, 10)));
}

// The hit test as the outline alone answers it, after the bounds and the ends.
bool OutlineHitTest(const Line& line, const AppRect& rect) {
    const AppRect& b = line.GetBounds();
    // Boxes that only touch are not rejected, in keeping with the closed comparisons of the end
    // test below.
    if (b.left > rect.right || rect.left > b.right || b.bottom > rect.top || rect.bottom > b.top) {
        return false;
    }
    const auto inside = [&](const AppPoint& p) {
        return p.x >= rect.left && p.x <= rect.right && p.y >= rect.bottom && p.y <= rect.top;
    };
    if (inside(line.StartPoint()) || inside(line.EndPoint())) {
        return true;
    }
    AppPoly outline;
    // Style 1 gives the octagon caps. The count is checked because GetOutline can succeed with an
    // empty polygon.
    return line.GetOutline(outline, 0, 0, 1) && outline.GetCount() > 0 &&
           outline.IntersectsRect(rect);
}

// The hit test decides most rectangles from the centre line: rectangles that cross a line, and
// rectangles whose corners or edges lie beside it at, just inside and just outside the reach of
// its outline, over several widths and slopes, get the outline's own answer.
TEST(LineTest, HitTestRectAgreesWithTheOutlineAtItsReach) {
    const int32_t widths[] = {0, 1, 7, 20, 20320, 100001};
    // The ends of a row must differ, since the normal is divided by the length. The last line lies
    // close to INT32_MAX, where an added offset or rectangle size leaves the 32-bit range; hence
    // the 64-bit arithmetic and the clamping below.
    const AppPoint ends[][2] = {
        {{0, 0}, {400000, 0}},
        {{0, 0}, {0, -400000}},
        {{0, 0}, {300000, 300000}},
        {{0, 0}, {400000, 13}},
        {{5, 3}, {-170000, 390000}},
        {{0, 0}, {123457, -98765}},
        {{INT32_MAX - 300000, 7}, {INT32_MAX - 5, 250000}},
    };
    for (const int32_t width : widths) {
        // The caps reach 0.54 of the width: offsets about that, about the width, and steps of
        // a twentieth of the width up to beyond it.
        const double half = width * 0.5411961;
        const double w = width;
        // For width 20320 half is about 10997, and the first five offsets cross that reach unit by
        // unit.
        std::vector<double> offsets = {half - 2, half - 1, half,  half + 1,    half + 2,
                                       w + 2,    w + 3,    w + 4, 2.0 * w + 50};
        for (int32_t step = 0; step <= 24; ++step) {
            offsets.push_back(w * step / 20.0);
        }
        for (const auto& end : ends) {
            const auto line = MakeTestLine(end[0], end[1], width);
            const double dx = double(end[1].x) - end[0].x;
            const double dy = double(end[1].y) - end[0].y;
            const double length = std::hypot(dx, dy);
            const double nx = -dy / length;
            const double ny = dx / length;
            // Two fifths of the way along keeps small rectangles clear of both ends, whose own
            // check would otherwise settle the answer.
            const double mx = end[0].x + 0.4 * dx;
            const double my = end[0].y + 0.4 * dy;
            for (const double offset : offsets) {
                for (const double side : {1.0, -1.0}) {
                    const auto qx = static_cast<int64_t>(std::lround(mx + side * offset * nx));
                    const auto qy = static_cast<int64_t>(std::lround(my + side * offset * ny));
                    for (const int64_t size :
                         {int64_t{10}, int64_t{3} * width + 30, int64_t{200000}}) {
                        // Squares with a corner or an edge's middle at the point.
                        for (const auto& [fx, fy] :
                             {std::pair{0, 0}, std::pair{-2, 0}, std::pair{-2, -2},
                              std::pair{0, -2}, std::pair{-1, 0}, std::pair{-1, -2},
                              std::pair{0, -1}, std::pair{-2, -1}}) {
                            // The factors count in half sizes: 0 puts the left edge on the point,
                            // -2 the right edge and -1 the centre. The pair (-1, 0) therefore
                            // stands the square on the point with the middle of its bottom edge.
                            const int64_t left = qx + fx * size / 2;
                            const int64_t bottom = qy + fy * size / 2;
                            const AppRect rect(AppRect::kCorners, Clamp32(left), Clamp32(bottom),
                                               Clamp32(left + size), Clamp32(bottom + size));
                            // ASSERT stops at the first mismatch; the loops produce more than
                            // 68000 rectangles, and EXPECT could report a failure for very many of
                            // them.
                            ASSERT_EQ(line->HitTestRect(rect), OutlineHitTest(*line, rect))
                                << "width " << width << " line (" << end[0].x << ", " << end[0].y
                                << ")-(" << end[1].x << ", " << end[1].y << ") rect " << rect.left
                                << " " << rect.bottom << " " << rect.right << " " << rect.top;
                        }
                    }
                }
            }
        }
    }
}

// The flag decides whether slanted lines may count: the fifth and sixth rows hold the same lines
// and differ in nothing else. A shared end is not enough, since the third and seventh rows turn at
// it. A zero-length line has no direction to disagree with, so the last row passes without the
// flag.
TEST(LineTest, CollinearNeedsASharedEndAndTheSameDirection) {
    struct Case {
        AppPoint a1, a2, b1, b2;
        bool diagonal;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {10, 0}, {30, 0}, false, true},
        {{0, 0}, {10, 0}, {20, 0}, {30, 0}, false, false},  // no shared end
        {{0, 0}, {0, 10}, {0, 10}, {5, 20}, false, false},
        {{0, 0}, {0, 10}, {0, 0}, {0, -4}, false, true},
        {{0, 0}, {10, 10}, {10, 10}, {20, 20}, true, true},
        {{0, 0}, {10, 10}, {10, 10}, {20, 20}, false, false},
        {{0, 0}, {10, 10}, {10, 10}, {20, 0}, true, false},  // turns
        {{5, 5}, {5, 5}, {5, 5}, {9, 1}, false, true},       // zero length
    };
    for (const Case& c : cases) {
        auto a = MakeTestLine(c.a1, c.a2, 1);
        auto b = MakeTestLine(c.b1, c.b2, 1);
        EXPECT_EQ(a->IsCollinearWith(*b, c.diagonal), c.expected)
            << c.a1.x << "," << c.a1.y << " " << c.b2.x << "," << c.b2.y;
    }
}

// A quarter turn about the origin takes (x, y) to (-y, x), so (100, 0) becomes (0, 100). The
// bounds follow the new ends, grown by half the width.
TEST(LineTest, TransformsMoveTheEndsAndBounds) {
    auto line = MakeTestLine({100, 0}, {200, 0}, 10);
    AppPoint origin(0, 0);
    EXPECT_TRUE(line->Rotate90(&origin, 0));
    EXPECT_EQ(line->StartPoint(), AppPoint(0, 100));
    EXPECT_EQ(line->EndPoint(), AppPoint(0, 200));
    EXPECT_EQ(line->GetBounds(), AppRect(AppRect::kCorners, -5, 95, 5, 205));
    AppPoint axis(10, 0);
    // Flip mirrors x about the axis point, 2 x 10 - 0 = 20, and leaves y alone, so the end is now
    // at (20, 200).
    EXPECT_TRUE(line->Flip(&axis, 0));
    EXPECT_EQ(line->StartPoint(), AppPoint(20, 100));
    // Only the end inside the rectangle moves.
    AppRect area(AppRect::kCorners, 0, 150, 50, 250);
    // The rectangle spans y from 150 to 250, so it holds the end at y = 200 but not the start at y
    // = 100.
    line->MoveEnds({5, 5}, &area);
    EXPECT_EQ(line->StartPoint(), AppPoint(20, 100));
    EXPECT_EQ(line->EndPoint(), AppPoint(25, 205));
    test::AssertRecorder rec;
    EXPECT_FALSE(line->Flip(nullptr, 0));
    EXPECT_TRUE(rec.Raised("cmn/Line"));
}

// Both setters have to rebuild the bounds, here 5 around (0, 50) and (300, 50). Comparing the
// whole style word covers the end styles as well as the pen.
TEST(LineTest, SettingOneEndKeepsTheOtherEndWidthAndPen) {
    auto line = MakeTestLine({100, 0}, {200, 0}, 10);
    const uint16_t style = line->GetStyleWord();
    line->SetFirstEnd({0, 50});
    EXPECT_EQ(line->StartPoint(), AppPoint(0, 50));
    EXPECT_EQ(line->EndPoint(), AppPoint(200, 0));
    line->SetSecondEnd({300, 50});
    EXPECT_EQ(line->StartPoint(), AppPoint(0, 50));
    EXPECT_EQ(line->EndPoint(), AppPoint(300, 50));
    EXPECT_EQ(line->GetBounds(), AppRect(AppRect::kCorners, -5, 45, 305, 55));
    EXPECT_EQ(line->GetWidth(), 10);
    EXPECT_EQ(line->GetStyleWord(), style);
}

// The point given to BeginMove lies on the second end and so picks it for the drag. GetEditMode is
// called on the class and not on a line, and the mode has to be back at 0 once the move ends.
TEST(LineTest, MovingOneEndThenRotatingIsRefusedUntilTheMoveEnds) {
    Design design;
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext ctx(nullptr, &port, &design);
    auto line = MakeTestLine({0, 0}, {10000, 0}, 10);
    ASSERT_TRUE(line->CanEditHandles(true));
    ASSERT_TRUE(line->BeginMove({10000, 0}, {}, nullptr));
    EXPECT_EQ(Line::GetEditMode(), 2);
    ASSERT_TRUE(line->CanEditHandles(false));
    EXPECT_FALSE(line->Rotate(900, nullptr, 0));
    // The offset (0, 50) reaches the dragged end; the start stays at the origin.
    EXPECT_TRUE(line->EndMove({}, {0, 50}, nullptr));
    EXPECT_EQ(line->StartPoint(), AppPoint(0, 0));
    EXPECT_EQ(line->EndPoint(), AppPoint(10000, 50));
    EXPECT_EQ(Line::GetEditMode(), 0);
    EXPECT_FALSE(line->IsDragging());
    EXPECT_TRUE(line->Rotate(900, nullptr, 0));
}

// In a prototype -1 marks an undefined coordinate or width. Of the four coordinates here just the
// end's y is defined, so the end goes from (100, 0) to (100, 50). The top of the bounds is 50 plus
// half of the new width, 65.
TEST(LineTest, ApplyPrototypeTakesOnlyDefinedFields) {
    auto line = MakeTestLine({0, 0}, {100, 0}, 10, 0);
    auto proto = MakeTestLine({-1, -1}, {-1, 50}, 30, Line::kPenMixed);
    proto->SetFixed(0xFF);
    EXPECT_TRUE(line->ApplyPrototype(proto.get()));
    EXPECT_EQ(line->GetWidth(), 30);
    EXPECT_EQ(line->GetPenStyle(), 0);
    EXPECT_EQ(line->EndPoint(), AppPoint(100, 50));
    EXPECT_EQ(line->GetBounds().top, 65);
    // Ends made to coincide answer false.
    auto collapse = MakeTestLine({0, 0}, {0, 0}, -1, Line::kPenMixed);
    collapse->SetFixed(0xFF);
    EXPECT_FALSE(line->ApplyPrototype(collapse.get()));
}

// A window port mapped at 100 units per pixel, drawing, with a display manager.
class LineDraw : public ::testing::Test {
protected:
    void SetUp() override {
        test::MapHundredUnitsPerPixel(port);
        ASSERT_TRUE(port.BeginDraw());
        // Drops anything logged while drawing was being started, so a test sees its own output
        // alone.
        window.dc.Clear();
    }
    void TearDown() override { port.EndDraw(); }
    std::string Log() const { return window.dc.Text(); }

    // The order of these members matters: the port takes the window's address, and the last two
    // take those of the display and the port. Destruction runs in reverse, so what is pointed to
    // outlives its users.
    test::RecordingWindow window;
    APort port{&window, APort::kKindWindow};
    TestDisplay display;
    ScopedDisplay scopedDisplay{&display};
    test::ScopedCurrentContext ctx{nullptr, &port, nullptr};
};

// The log accumulates, so it is cleared between steps; otherwise a search could match earlier
// output. At 100 units per pixel, with y counted down from 100, the end (5000, 1000) is drawn at
// 50, 90. The net index set in the second step stays on for the rest.
TEST_F(LineDraw, NormalXorAndMergeDrawing) {
    auto line = MakeTestLine({1000, 1000}, {5000, 1000}, 100);
    line->Draw(0, 0);
    const std::string normal = Log();
    EXPECT_NE(normal.find("0x00ff00"), std::string::npos) << normal;  // the layer colour
    EXPECT_EQ(normal.find("SetRop"), std::string::npos) << normal;
    EXPECT_NE(normal.find("LineTo 50 90"), std::string::npos) << normal;

    window.dc.Clear();
    line->SetNetIndex(7);
    line->Draw(0, 0);
    EXPECT_NE(Log().find("0xff0000"), std::string::npos) << Log();  // the net's colour

    window.dc.Clear();
    line->SetDragging(true);
    line->Draw(0, 0);
    EXPECT_NE(Log().find("SetRop xor"), std::string::npos) << Log();
    EXPECT_NE(Log().find("0xffffff"), std::string::npos) << Log();
    // Later drawing goes through the same port, so a raster operation left behind would affect it.
    EXPECT_EQ(port.rop, APort::kRopCopy);  // restored
    line->SetDragging(false);

    window.dc.Clear();
    display.merge = true;
    line->Draw(0, 0);
    EXPECT_NE(Log().find("SetRop merge"), std::string::npos) << Log();
    EXPECT_EQ(port.rop, APort::kRopCopy);  // restored
    window.dc.Clear();
    // Merging is still switched on, so it is this call's arguments that keep the merge operation
    // out.
    line->Draw(1, 0x000000);  // the background colour is not merged
    EXPECT_EQ(Log().find("SetRop merge"), std::string::npos) << Log();
}

// Comparing with an empty log also rules out colour or raster changes without a stroke, for Erase
// as well as for Draw.
TEST_F(LineDraw, HiddenLinesDrawNothingAndSelectedOnesUseTheSelectionColour) {
    auto line = MakeTestLine({1000, 1000}, {5000, 1000}, 100);
    line->SetVisibility(DrawObj::kHidden);
    line->Draw(0, 0);
    line->Erase();
    EXPECT_EQ(Log(), "");
    line->SetVisibility(DrawObj::kShown);
    line->SetSelected(true);
    display.dimming = true;
    line->Draw(0, 0);
    EXPECT_NE(Log().find("0x101010"), std::string::npos) << Log();  // dimmed
}

// The ends map to (10, 90) and (50, 70), since y = 3000 lies 30 pixels up from 100. A line of
// width 0 is still stroked, with its dashed pen.
TEST_F(LineDraw, RedrawStrokesWithThePortPen) {
    auto line = MakeTestLine({1000, 1000}, {5000, 3000}, 0, Line::kPenDashed);
    line->Redraw();
    EXPECT_NE(Log().find("MoveTo 10 90"), std::string::npos) << Log();
    EXPECT_NE(Log().find("LineTo 50 70"), std::string::npos) << Log();
    EXPECT_NE(Log().find("dash"), std::string::npos) << Log();
}

TEST(LineTest, DrawingWithoutDisplayManagerOrPortAsserts) {
    auto line = MakeTestLine({0, 0}, {10, 0}, 1);
    test::AssertRecorder rec;
    line->Draw(0, 0);
    EXPECT_TRUE(rec.Raised("cmn/Line"));
}

class LineText : public ::testing::Test {
protected:
    TestDisplay display;
    ScopedDisplay scopedDisplay{&display};
    ScopedConfig config;
    Design design;
    int netMgrStandIn = 0;
    test::ScopedCurrentContext ctx{nullptr, nullptr, &design};
    // WriteAscii refuses to write while the design has no net manager, so the pointer must not be
    // null. It leads to an int, so nothing may be read through it as a NetMgr.
    void SetUp() override { design.netMgr = reinterpret_cast<NetMgr*>(&netMgrStandIn); }
    // TearDown comes before the design's destructor, which therefore does not meet a pointer that
    // leads to no NetMgr.
    void TearDown() override { design.netMgr = nullptr; }
};

// At 2540 units per mil, 254000 prints as 100.0mil and the width as 1.0mil. Pen 0 and end style 0
// leave no entry, and an end style follows the point it belongs to. The origin is subtracted from
// both points, which turns 0 into -100.0mil.
TEST_F(LineText, WritesTheEntryWithOptionalParts) {
    auto line = MakeTestLine({0, 0}, {254000, 0}, 2540, Line::kPenDotted);
    line->SetFirstEndStyle(3);
    TextCollector out;
    ASSERT_TRUE(line->WriteAscii(&out, nullptr));
    EXPECT_EQ(out.out,
              "(LINE (PT 0.0mil 0.0mil) (ENDSTYLE TWOLEADS) (PT 100.0mil 0.0mil) (WIDTH 1.0mil) "
              "(STYLE DOTTEDLINE) )\n");

    line->SetFirstEndStyle(0);
    line->SetSecondEndStyle(5);
    line->SetPenStyle(0);
    line->SetNetIndex(7);
    line->AddDimensionLink(12, 3);
    line->SetFixed(1);
    AppPoint origin(254000, 0);
    TextCollector full;
    ASSERT_TRUE(line->WriteAscii(&full, &origin));
    EXPECT_EQ(full.out,
              "(LINE (PT -100.0mil 0.0mil) (PT 0.0mil 0.0mil) (ENDSTYLE RIGHTLEAD) (WIDTH 1.0mil) "
              "(NETNAMEREF \"GND\") (DIMENSIONREF 12 3) (ISFIXED TRUE) )\n");
    line->ClearDimensionLinks();
    line->SetNetIndex(0);
}

TEST_F(LineText, FailuresStopTheEntry) {
    auto line = MakeTestLine({0, 0}, {10, 0}, 10);
    TextCollector out;
    // The collector gives out partway through the entry, and that failure has to reach the caller.
    out.failAfter = 2;
    EXPECT_FALSE(line->WriteAscii(&out, nullptr));
    line->SetFirstEndStyle(2);  // accepted by the setter, but has no keyword
    test::AssertRecorder rec;
    TextCollector bad;
    // An end style without a keyword raises an assertion but does not stop the entry, which is
    // written with an empty keyword. An absent net manager, below, does make the call fail.
    EXPECT_TRUE(line->WriteAscii(&bad, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/Line"));
    EXPECT_NE(bad.out.find("(ENDSTYLE ) "), std::string::npos) << bad.out;
    design.netMgr = nullptr;
    TextCollector none;
    EXPECT_FALSE(line->WriteAscii(&none, nullptr));
}

// The table supplies format strings by resource number; their placeholders must agree in type and
// order with the values WriteReport passes. Coordinates come out in mils, so 2540 prints as
// 1.0000. The width 254 is written as 0.0001, not as the 0.1000 it measures, while 255 gives 255 /
// 2540 = 0.1004, so the thin-line limit falls between them.
TEST(LineTest, DrawingExchangeEntities) {
    test::ScopedResourceStrings strings{
        {2335, "LINE %s %s %.4f %.4f %.4f %.4f\n"},
        {2338, "PLINE %s %s %.0f %.4f %.4f\n"},
        {2339, "VTX %s %.4f %.4f %.1f\n"},
        {2340, "SEQEND\n"},
        {2341, "INSERT %s %s %.4f %.4f %.4f %.4f %.4f %.1f\n"},
        {2349, "WIDE %s %s %.4f %.4f %.4f %.4f %.4f %.4f\n"},
    };
    auto thin = MakeTestLine({0, 0}, {2540, 0}, 254, Line::kPenDashed);
    TextCollector a;
    ASSERT_TRUE(thin->WriteReport(&a, 0, "TOP", false, 0));
    EXPECT_EQ(a.out,
              "INSERT TOP UNIT_DISC 0.0000 0.0000 0.0001 0.0001 0.0001 0.0\n"
              "INSERT TOP UNIT_DISC 1.0000 0.0000 0.0001 0.0001 0.0001 0.0\n"
              "PLINE TOP T_DASH 0 0.0001 0.0001\n"
              "VTX TOP 0.0000 0.0000 0.0\n"
              "VTX TOP 1.0000 0.0000 0.0\n"
              "SEQEND\n");
    auto wide = MakeTestLine({0, 0}, {2540, 0}, 255, 2);
    TextCollector b;
    // A null layer name prints as nothing, which leaves two blanks after PLINE.
    ASSERT_TRUE(wide->WriteReport(&b, 0, nullptr, false, 0));
    EXPECT_NE(b.out.find("PLINE  T_DOT 0 0.1004 0.1004"), std::string::npos) << b.out;
    TextCollector c;
    // With the flag true the result is a single LINE entity, without the end discs and without a
    // width.
    ASSERT_TRUE(wide->WriteReport(&c, 0, "L", true, 0));
    EXPECT_EQ(c.out, "LINE L T_DOT 0.0000 0.0000 1.0000 0.0000\n");
    TextCollector d;
    // A last argument other than zero replaces the line's own width of 255: 2540 / 2540 gives
    // 1.0000, and the entity becomes WIDE although the flag is still true.
    ASSERT_TRUE(wide->WriteReport(&d, 0, "L", true, 2540));  // the fixed width wins
    EXPECT_EQ(d.out, "WIDE L T_DOT 0.0000 0.0000 1.0000 1.0000 0.0000 1.0000\n");
}

// The table holds the SEQEND text alone, and the flag asks for the LINE format, so the lookup
// fails and the call has to answer false.
TEST(LineTest, DrawingExchangeWithoutTemplateAsserts) {
    test::ScopedResourceStrings strings{{2340, "SEQEND\n"}};
    auto line = MakeTestLine({0, 0}, {10, 0}, 10);
    test::AssertRecorder rec;
    TextCollector out;
    EXPECT_FALSE(line->WriteReport(&out, 0, "L", true, 0));
    EXPECT_TRUE(rec.Raised("cmn/Line"));
}

TEST(LineTest, ExchangeRefusesWithoutAChannel) {
    Design design;
    test::ScopedCurrentContext ctx(nullptr, nullptr, &design);
    auto line = MakeTestLine({0, 0}, {10, 0}, 10);
    test::AssertRecorder rec;
    EXPECT_FALSE(line->WriteExchange(0, nullptr));
    EXPECT_FALSE(line->ReadExchange());
    EXPECT_TRUE(rec.Raised("cmn/Line"));
}

TEST(LineTest, MacroSettingsOnlyWhileRecording) {
    // Texts are appended as they come and a finished line adds a bar, so the log shows what was
    // written and where a line was closed.
    struct Recorder : DesignHooks {
        int32_t GetMacroState() override { return state; }
        void MacroWriteCommand(const char* text) override { log += text; }
        bool MacroEndLine() override {
            log += "|";
            return true;
        }
        int32_t state = 0;
        std::string log;
    } recorder;
    // The hooks are global and the recorder is a local, so the previous hooks must be back before
    // the function returns. An ASSERT in between could leave early with the pointer still set.
    DesignHooks* previous = SetDesignHooks(&recorder);
    test::ScopedResourceStrings strings{{7190, "LineSettings"}, {7191, "Width"}, {7192, "Default"},
                                        {7193, "Style"},        {7020, "Solid"}, {7021, "Dashed"},
                                        {7022, "Dotted"},       {7024, "Mixed"}};
    Line::RecordMacroSettings(254, 1, true);
    EXPECT_EQ(recorder.log, "");
    recorder.state = 1;
    // With the last argument true the log receives the command's name and the line end, but
    // neither the width nor the pen.
    Line::RecordMacroSettings(254, 1, true);
    EXPECT_EQ(recorder.log, "LineSettings|");
    {
        test::AssertRecorder rec;
        // Pen 9 is out of range, and with the last argument false that raises an assertion while
        // recording is on.
        Line::RecordMacroSettings(254, 9, false);
        EXPECT_TRUE(rec.Raised("cmn/Line"));
    }
    SetDesignHooks(previous);
}

// The check has no tolerance: a rise of 1 over 10 units already counts as slanted. A point has no
// direction and counts as orthogonal.
TEST(LineTest, OrthogonalMeansHorizontalOrVerticalOrAPoint) {
    struct Case {
        AppPoint a, b;
        bool orthogonal;
    } cases[] = {
        {{3, 3}, {3, 3}, true},    {{0, 0}, {0, 50}, true},  {{0, 7}, {-40, 7}, true},
        {{0, 0}, {10, 10}, false}, {{0, 0}, {10, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeTestLine(c.a, c.b, 1)->IsOrthogonal(), c.orthogonal) << c.b.x << "," << c.b.y;
    }
    auto line = MakeTestLine({1, 2}, {3, 4}, 1);
    // The variable is a copy, so changing it leaves the line alone. An end is moved through
    // SetFirstEnd or SetSecondEnd, which also bring the bounds up to date.
    AppPoint start = line->StartPoint();
    start.x = 50;
    EXPECT_EQ(start, AppPoint(50, 2));
    EXPECT_EQ(line->StartPoint(), AppPoint(1, 2));
}

}  // namespace
