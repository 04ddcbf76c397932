// Points, rectangles and ellipses: records, report items and the ellipse tests.
#include "cmn/geometry/AppPoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

using test::MemoryRecordStream;
using test::TextCollector;

// Design text reads the display unit of the configuration.
struct ScopedConfig {
    ScopedConfig() : previous(GetConfigMgr()) {
        config.m_nDisplayUnits = 2;
        SetConfigMgr(&config);
    }
    ~ScopedConfig() { SetConfigMgr(previous); }
    ConfigMgr config;
    ConfigMgr* previous;
};

std::string DesignText(int32_t v) {
    char text[60];
    return UnitsToDesignText(v, text, sizeof text, true, false);
}

TEST(AppPointTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"point record round trip",
         [] {
             MemoryRecordStream s(256, 64);
             ASSERT_TRUE(s.OpenWrite());
             ASSERT_TRUE(AppPoint(-5, 123456789).Write(&s));
             ASSERT_TRUE(s.Rewind());
             ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
             AppPoint p;
             ASSERT_TRUE(p.Read(&s));
             EXPECT_EQ(p, AppPoint(-5, 123456789));
         }},
        {"rectangle record holds top, bottom, left, right",
         [] {
             MemoryRecordStream s(256, 64);
             ASSERT_TRUE(s.OpenWrite());
             ASSERT_TRUE(AppRect(AppRect::kCorners, 1, 2, 3, 4).Write(&s));
             ASSERT_TRUE(s.Rewind());
             ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
             EXPECT_EQ(s.GetRecordType(), 3);
             int32_t v[4];
             for (int32_t& x : v) {
                 ASSERT_TRUE(s.GetInt32(&x));
             }
             EXPECT_EQ(std::vector<int32_t>(v, v + 4), (std::vector<int32_t>{4, 2, 1, 3}));
         }},
        {"point report relative to an origin",
         [] {
             ScopedConfig config;
             TextCollector w;
             const AppPoint origin(10, 10);
             ASSERT_TRUE(AppPoint(30, 40).Report(&w, &origin));
             EXPECT_EQ(w.out, "(PT " + DesignText(20) + " " + DesignText(30) + ") ");
         }},
        {"ellipse containment",
         [] {
             const AppEllps e(0, 0, 100, 50);
             EXPECT_TRUE(e.ContainsPoint({0, 50}));
             EXPECT_TRUE(e.ContainsPoint({100, 0}));
             EXPECT_FALSE(e.ContainsPoint({0, 51}));
             EXPECT_EQ(e.PointToward({60, 30}), AppPoint(70, 35));
             EXPECT_TRUE(e.ContainsPoint({60, 30}));
             EXPECT_FALSE(e.ContainsPoint({80, 40}));
         }},
        {"ellipse against rectangles",
         [] {
             const AppEllps e(0, 0, 100, 50);
             EXPECT_TRUE(e.IntersectsRect(AppRect(AppRect::kCorners, -200, -200, 200, 200)));
             EXPECT_TRUE(e.IntersectsRect(AppRect(AppRect::kCorners, 50, 20, 300, 300)));
             EXPECT_FALSE(e.IntersectsRect(AppRect(AppRect::kCorners, 150, 0, 300, 10)));
         }},
        {"rotation by 0 leaves the polygon untouched",
         [] {
             AppPoly poly(std::vector<AppPoint>{{1, 1}, {2, 1}, {2, 2}});
             ASSERT_TRUE(AppEllps(0, 0, 10, 5).ToRotatedPolygon({0, 0}, 0, poly));
             EXPECT_EQ(poly.GetCount(), 3);
         }},
        {"rectangle outline report writes its four edges",
         [] {
             test::ScopedResourceStrings res{{2335, "L %s %s %g %g %g %g\n"}};
             TextCollector w;
             ASSERT_TRUE(AppRect(AppRect::kCorners, 0, 0, 100, 50).WriteReport(&w, 2, "top", true));
             EXPECT_EQ(w.out,
                       "L top CONTINUOUS 0 0 0.001 0\n"
                       "L top CONTINUOUS 0.001 0 0.001 0.0005\n"
                       "L top CONTINUOUS 0.001 0.0005 0 0.0005\n"
                       "L top CONTINUOUS 0 0.0005 0 0\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(AppPointTest, RectangleModes) {
    struct Case {
        int32_t mode, a, b, c, d;
        AppRect want;
    };
    auto rect = [](int32_t l, int32_t b, int32_t r, int32_t t) {
        AppRect out;
        out.left = l;
        out.bottom = b;
        out.right = r;
        out.top = t;
        return out;
    };
    const Case cases[] = {
        {AppRect::kCorners, 30, 40, 10, 20, rect(10, 20, 30, 40)},
        {AppRect::kCentreSize, 100, 100, 21, -10, rect(90, 105, 110, 95)},
        {AppRect::kCornerSize, 10, 20, -5, 5, rect(10, 20, 5, 25)},
        {AppRect::kCornerSize, INT32_MAX, 0, 1, 0, rect(INT32_MAX, 0, INT32_MIN, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<GenRect>(AppRect(c.mode, c.a, c.b, c.c, c.d)),
                  static_cast<GenRect>(c.want))
            << c.mode << " " << c.a;
    }
}

TEST(AppPointTest, RecordsRefuseOtherTypesAndShortPayloads) {
    MemoryRecordStream s(256, 64);
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(AppPoint(1, 2).Write(&s));
    ASSERT_TRUE(s.BeginRecord(4) && s.PutInt32(7) && s.EndRecord());
    ASSERT_TRUE(s.BeginRecord(3) && s.PutInt32(1) && s.PutInt32(2) && s.EndRecord());
    ASSERT_TRUE(s.Rewind());

    AppRect rect;
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(rect.Read(&s));  // a point record is no rectangle
    AppPoint p(9, 9);
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(p.Read(&s));  // y is missing
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(rect.Read(&s));

    test::AssertRecorder rec;
    EXPECT_FALSE(p.Read(nullptr));
    EXPECT_FALSE(AppRect().Write(nullptr));
    EXPECT_TRUE(rec.Raised("cmn/AppPoint"));
    EXPECT_TRUE(rec.Raised("cmn/AppRect"));
}

TEST(AppPointTest, ReportsFailOnMissingTemplateOrWriter) {
    test::ScopedResourceStrings res{{2336, "F %s %f %f %f %f %f %f %f %f\n"}};
    ScopedConfig config;
    TextCollector w;
    w.failAfter = 1;
    EXPECT_FALSE(AppPoint(1, 1).Report(&w, nullptr));
    {
        // The filled form takes its corners in order (left, bottom) around to (left, top).
        TextCollector filled;
        ASSERT_TRUE(
            AppRect(AppRect::kCorners, 0, 0, 2540, 5080).WriteReport(&filled, 0, nullptr, false));
        EXPECT_EQ(filled.out,
                  "F 0 0.000000 0.000000 1.000000 0.000000 1.000000 2.000000 0.000000 2.000000\n");
    }
    test::ScopedResourceStrings none{};
    test::AssertRecorder rec;
    TextCollector other;
    EXPECT_FALSE(AppRect(AppRect::kCorners, 0, 0, 1, 1).WriteReport(&other, 0, "x", false));
    EXPECT_FALSE(AppPoint(1, 1).Report(nullptr, nullptr));
    EXPECT_TRUE(rec.Raised("cmn/AppRect"));
    EXPECT_TRUE(rec.Raised("cmn/AppPoint"));
    EXPECT_TRUE(other.out.empty());
}

TEST(AppPointTest, EllipseExtremesDoNotOverflow) {
    const AppEllps e(INT32_MAX, INT32_MIN, INT32_MAX, 1);
    EXPECT_TRUE(e.ContainsPoint({INT32_MAX, INT32_MIN}));
    EXPECT_TRUE(e.ContainsPoint({0, INT32_MIN}));
    EXPECT_FALSE(e.ContainsPoint({INT32_MIN, INT32_MAX}));
    EXPECT_TRUE(
        e.IntersectsRect(AppRect(AppRect::kCorners, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)));
    const AppEllps flat(0, 0, 100, 0);
    EXPECT_TRUE(flat.ContainsPoint({50, 0}));
    EXPECT_FALSE(flat.ContainsPoint({50, 1}));
    test::AssertRecorder rec;
    AppEllps(0, 0, -1, 5);
    EXPECT_TRUE(rec.Raised("cmn/AppEllps"));
}

TEST(AppPointTest, ComparisonAndAssignmentByValue) {
    EXPECT_EQ(AppPoint(), AppPoint(0, 0));
    const AppPoint p(5, 7);
    for (const AppPoint& q : {AppPoint(6, 7), AppPoint(5, 8)}) {
        EXPECT_FALSE(p.IsEqualTo(q));
        EXPECT_TRUE(p.DiffersFrom(q));
    }
    EXPECT_TRUE(p.IsEqualTo(AppPoint(5, 7)));
    EXPECT_FALSE(p.DiffersFrom(AppPoint(5, 7)));
    AppPoint target(1, 2);
    AppPoint answered = target.AssignByValue(p);
    answered.x = 99;  // an independent copy
    EXPECT_EQ(answered, AppPoint(99, p.y));
    EXPECT_EQ(target, p);
    EXPECT_EQ(target.AssignByValue(target), p);
}

}  // namespace
