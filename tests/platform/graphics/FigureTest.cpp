// Curve flattening against the area a device can show: a curve far larger than it is cut finely
// only near it, and what is left out could not have shown.
#include "platform/graphics/Figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/RasterDc.h"

namespace {

using namespace plat;
using figure::DPoint;
using figure::DRect;
using figure::Figure;

bool Inside(const DPoint& p, const DRect& r) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The kept vertices are the full figure's, in order, and every vertex left out lies outside the
// kept area.
void ExpectKeptSubsequence(const std::vector<DPoint>& full, const std::vector<DPoint>& kept,
                           const DRect& keep, const std::string& what) {
    size_t at = 0;
    for (const DPoint& p : kept) {
        while (at < full.size() && !(full[at].x == p.x && full[at].y == p.y)) {
            EXPECT_FALSE(Inside(full[at], keep)) << what << " vertex " << at;
            ++at;
        }
        ASSERT_LT(at, full.size()) << what << ": a kept vertex the full figure lacks";
        ++at;
    }
    EXPECT_EQ(at, full.size()) << what;
}

TEST(FigureTest, CurvesFarLargerThanTheDeviceAreCutFinelyOnlyNearIt) {
    const DRect keep{-3, -3, 67, 51};  // a 64 x 48 raster grown by the pen
    struct Case {
        const char* what;
        std::function<Figure(const DRect*)> make;
        size_t most;  // vertices of outline and interior together, when kept to the area
    };
    const Case cases[] = {
        // The ellipse of the slow picture: 54 million pixels wide, 24 high, its end in view.
        {"huge flat ellipse", [](const DRect* k) { return figure::Ellipse(40, 8, 54000000, 32, k); },
         2000},
        {"huge circle beside the device",
         [](const DRect* k) { return figure::Ellipse(-20000000, 100, 20000000, 40000100, k); },
         2000},
        {"huge pie through the device",
         [](const DRect* k) {
             return figure::Arc(figure::ArcKind::Pie, -9000000, -9000000, 9000064, 9000048, 0, 0,
                                64, 48, k);
         },
         4000},
        {"huge round rectangle corners",
         [](const DRect* k) {
             return figure::RoundRect(-5000000, -5000000, 60, 40, 9000000, 9000000, k);
         },
         4000},
        // Small enough for the area: every chord stays, as without it.
        {"ellipse within the device",
         [](const DRect* k) { return figure::Ellipse(2, 3, 60, 45, k); }, 1000000},
        {"large arc crossing the device",
         [](const DRect* k) {
             return figure::Arc(figure::ArcKind::Arc, -150, -150, 200, 200, 200, 25, -150, 25, k);
         },
         1000000},
    };
    for (const Case& c : cases) {
        const Figure full = c.make(nullptr);
        const Figure kept = c.make(&keep);
        EXPECT_LE(kept.outline.size() + kept.interior.size(), c.most) << c.what;
        ExpectKeptSubsequence(full.outline, kept.outline, keep, std::string(c.what) + " outline");
        ExpectKeptSubsequence(full.interior, kept.interior, keep,
                              std::string(c.what) + " interior");
        if (c.most == 1000000) {
            EXPECT_EQ(full.outline.size(), kept.outline.size()) << c.what;
        }
    }
}

std::vector<uint8_t> PictureFixture(const char* name) {
    std::ifstream in(std::string(ZENTOR_TEST_DATA) + "/pictures/" + name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    // The fuzz target's leading byte chose "no header added".
    if (!bytes.empty()) {
        bytes.erase(bytes.begin());
    }
    return bytes;
}

TEST(FigureTest, APictureOfHugeEllipsesPlaysAsOneOfThem) {
    auto play = [](const char* name) {
        const std::vector<uint8_t> bytes = PictureFixture(name);
        Metafile picture;
        EXPECT_TRUE(Metafile::Parse(bytes.data(), bytes.size(), picture)) << name;
        auto raster = RasterDc::Create(48, 48);
        PlayMetafile(picture, *raster, DevRect{-8, -8, 56, 40});
        std::vector<Colour> pixels;
        for (int32_t y = 0; y < 48; ++y) {
            for (int32_t x = 0; x < 48; ++x) {
                pixels.push_back(raster->GetPixel(x, y));
            }
        }
        return pixels;
    };
    const std::vector<Colour> one = play("huge-ellipse-65536-chords.fuzz");
    EXPECT_NE(std::count(one.begin(), one.end(), Colour{0xFFFFFF}), 48 * 48);
    EXPECT_EQ(one, play("huge-ellipse-x2500-slow-play.fuzz"));
}

}  // namespace
