// The application arc: placement from angles and end points, transforms, record and report.
#include "cmn/geometry/AppArc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmn/files/ReportWriter.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using test::MemoryRecordStream;
using test::TextCollector;

AppArc RoundTrip(MemoryRecordStream& s) {
    AppArc arc;
    EXPECT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_TRUE(arc.Read(&s));
    return arc;
}

TEST(AppArcTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"quarter arc from angles",
         [] {
             const AppArc arc(AppPoint(0, 0), 1000, 0, 900);
             EXPECT_EQ(arc.GetStartPoint(), AppPoint(1000, 0));
             EXPECT_EQ(arc.GetEndPoint(), AppPoint(0, 1000));
             EXPECT_EQ(arc.GetStartAngle(), 0);
             EXPECT_EQ(arc.GetEndAngle(), 900);
             EXPECT_EQ(arc.GetRadius(), 1000);
         }},
        {"0 to 3600 is a full circle reported as a circle",
         [] {
             const AppArc arc(0, 0, 1000, 0, 3600);
             EXPECT_EQ(arc.GetStartPoint(), AppPoint(1000, 0));
             EXPECT_EQ(arc.GetEndPoint(), AppPoint(1000, 0));
             EXPECT_TRUE(arc.IsFullCircle());
             test::ScopedResourceStrings res{{2333, "ARC %s %s %g %g %g %g %g\n"},
                                             {2334, "CIRCLE %s %s %g %g %g\n"}};
             TextCollector w;
             ASSERT_TRUE(arc.WriteReport(&w, 2, nullptr, 0, 0));
             EXPECT_EQ(w.out, "CIRCLE 0 CONTINUOUS 0 0 0.01\n");
         }},
        {"mirror keeps the arc counterclockwise",
         [] {
             AppArc arc(AppPoint(0, 0), 1000, 0, 900);
             ASSERT_TRUE(arc.Mirror(AppPoint(0, 0)));
             EXPECT_EQ(arc.GetStartPoint(), AppPoint(0, 1000));
             EXPECT_EQ(arc.GetEndPoint(), AppPoint(-1000, 0));
         }},
        {"centre from end points and a hint",
         [] {
             AppArc arc;
             arc.SetByEndPoints({0, 0}, {100, 0}, {7, -30});
             EXPECT_EQ(arc.GetCentre(), AppPoint(50, -30));
             arc.SetByEndPoints({100, 0}, {0, 100}, {0, 0});
             EXPECT_EQ(arc.GetCentre(), AppPoint(0, 0));
         }},
        {"record in the angle form",
         [] {
             MemoryRecordStream s(256, 64);
             ASSERT_TRUE(s.OpenWrite());
             ASSERT_TRUE(s.BeginRecord(5) && s.PutInt32(500) && s.PutInt16(900) &&
                         s.PutInt16(1800) && s.EndRecord());
             ASSERT_TRUE(AppPoint(10, 10).Write(&s));
             ASSERT_TRUE(s.Rewind());
             const AppArc arc = RoundTrip(s);
             EXPECT_EQ(arc.GetStartPoint(), AppPoint(10, 510));
             EXPECT_EQ(arc.GetEndPoint(), AppPoint(-490, 10));
         }},
        {"write then read keeps an end point off the circle",
         [] {
             const AppArc written(AppPoint(-7, 3), AppPoint(100, 3), AppPoint(-7, 55));
             MemoryRecordStream s(256, 64);
             ASSERT_TRUE(s.OpenWrite());
             ASSERT_TRUE(written.Write(&s));
             ASSERT_TRUE(s.Rewind());
             EXPECT_TRUE(RoundTrip(s).IsEqual(written));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(AppArcTest, ReadRefusesMissingOrForeignPointRecords) {
    MemoryRecordStream s(512, 64);
    ASSERT_TRUE(s.OpenWrite());
    // Explicit form whose end point record is a rectangle record.
    ASSERT_TRUE(s.BeginRecord(5) && s.PutInt32(32767) && s.PutInt16(32767) && s.PutInt16(32767) &&
                s.EndRecord());
    ASSERT_TRUE(AppPoint(0, 0).Write(&s) && AppPoint(5, 0).Write(&s));
    ASSERT_TRUE(s.BeginRecord(3) && s.PutInt32(0) && s.EndRecord());
    // A short payload.
    ASSERT_TRUE(s.BeginRecord(5) && s.PutInt32(10) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    AppArc arc;
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(arc.Read(&s));
    EXPECT_EQ(arc.GetStartPoint(), AppPoint(5, 0));
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));  // the rectangle record, left unread
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(arc.Read(&s));
}

TEST(AppArcTest, ReportFormsAndAngleChecks) {
    test::ScopedResourceStrings res{{2347, "WARC %s %s %g %g %g %g %g %g\n"},
                                    {2348, "WCIRCLE %s %s %g %g %g %g\n"}};
    TextCollector w;
    ASSERT_TRUE(AppArc(AppPoint(0, 0), 2540, 900, 1800).WriteReport(&w, 0, "L1", 0, 254));
    ASSERT_TRUE(AppArc(AppPoint(2540, 0), 2540, 0, 0).WriteReport(&w, 0, "L1", 0, 254));
    EXPECT_EQ(w.out, "WARC L1 CONTINUOUS 0 0 0.1 1 90 180\nWCIRCLE L1 CONTINUOUS 1 0 0.1 1\n");

    test::AssertRecorder rec;
    EXPECT_FALSE(AppArc().WriteReport(&w, 0, "L1", 0, 0));  // no template 2334
    AppArc arc(AppPoint(0, 0), 100, 0, 3601);
    EXPECT_TRUE(arc.Rotate(AppPoint(0, 0), 900));
    EXPECT_EQ(arc.GetStartPoint(), AppPoint(0, 100));
    EXPECT_TRUE(rec.Raised("cmn/AppArc"));
}

}  // namespace
