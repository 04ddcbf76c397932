// Curve flattening against the area a device can show: a curve far larger than it is cut finely
// only near it, and what is left out could not have shown.
#include "platform/graphics/Figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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

double DistanceToSegment(const DPoint& p, const DPoint& a, const DPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The kept vertices are the full figure's, in order; a vertex left out lies outside the kept
// area, or within a twentieth of a pixel of the chord that stands for it.
void ExpectKeptSubsequence(const std::vector<DPoint>& full, const std::vector<DPoint>& kept,
                           const DRect& keep, const std::string& what) {
    size_t at = 0;
    size_t strayed = 0;
    for (size_t k = 0; k < kept.size(); ++k) {
        const DPoint& p = kept[k];
        for (; at < full.size() && !(full[at].x == p.x && full[at].y == p.y); ++at) {
            strayed += k > 0 && Inside(full[at], keep) &&
                               DistanceToSegment(full[at], kept[k - 1], p) > 0.0501
                           ? 1
                           : 0;
        }
        ASSERT_LT(at, full.size()) << what << ": a kept vertex the full figure lacks";
        ++at;
    }
    EXPECT_EQ(at, full.size()) << what;
    EXPECT_EQ(strayed, 0u) << what;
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
    std::ifstream in(std::filesystem::path(ZENTOR_TEST_DATA) / "pictures" / name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    // The fuzz target's leading byte chose "no header added".
    if (!bytes.empty()) {
        bytes.erase(bytes.begin());
    }
    return bytes;
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// The picture with its record at `at` (of `size` bytes) there `times` times, as the slow
// picture of 2,500 ellipses repeats its one.
std::vector<uint8_t> Repeated(std::vector<uint8_t> bytes, size_t at, size_t size, int times) {
    const std::vector<uint8_t> record(bytes.begin() + at, bytes.begin() + at + size);
    for (int i = 1; i < times; ++i) {
        bytes.insert(bytes.begin() + at, record.begin(), record.end());
    }
    Put32(bytes, 48, static_cast<uint32_t>(bytes.size()));
    const uint32_t records = bytes[52] | (bytes[53] << 8) | (bytes[54] << 16) | (bytes[55] << 24);
    Put32(bytes, 52, records + times - 1);
    return bytes;
}

std::vector<Colour> Played(const std::vector<uint8_t>& bytes) {
    Metafile picture;
    EXPECT_TRUE(Metafile::Parse(bytes.data(), bytes.size(), picture));
    auto raster = RasterDc::Create(48, 48);
    PlayMetafile(picture, *raster, DevRect{-8, -8, 56, 40});
    std::vector<Colour> pixels;
    for (int32_t y = 0; y < 48; ++y) {
        for (int32_t x = 0; x < 48; ++x) {
            pixels.push_back(raster->GetPixel(x, y));
        }
    }
    return pixels;
}

TEST(FigureTest, APictureOfHugeEllipsesPlaysAsOneOfThem) {
    const std::vector<uint8_t> one = PictureFixture("huge-ellipse-65536-chords.fuzz");
    ASSERT_EQ(one.size(), 604u);
    ASSERT_EQ(one[276], emr::kEllipse);
    const std::vector<Colour> pixels = Played(one);
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), Colour{0xFFFFFF}), 48 * 48);
    EXPECT_EQ(pixels, Played(Repeated(one, 276, 24, 200)));
}

}  // namespace

namespace {

// The pixels of a one-pixel line, walked pixel by pixel or as runs, sorted.
std::vector<std::pair<int64_t, int64_t>> LinePixels(int64_t x0, int64_t y0, int64_t x1,
                                                    int64_t y1, const DevRect& limit, bool runs) {
    std::vector<std::pair<int64_t, int64_t>> pixels;
    if (runs) {
        figure::ForEachLineRun(
            x0, y0, x1, y1, limit,
            [&](int32_t y, int32_t a, int32_t b) {
                EXPECT_LT(a, b);
                for (int32_t x = a; x < b; ++x) {
                    pixels.emplace_back(x, y);
                }
            },
            [&](int32_t x, int32_t a, int32_t b) {
                EXPECT_LT(a, b);
                for (int32_t y = a; y < b; ++y) {
                    pixels.emplace_back(x, y);
                }
            });
    } else {
        figure::ForEachLinePixel(x0, y0, x1, y1, limit,
                                 [&](int32_t x, int32_t y, int64_t) { pixels.emplace_back(x, y); });
    }
    std::sort(pixels.begin(), pixels.end());
    return pixels;
}

}  // namespace

TEST(FigureTest, LineRunsCoverExactlyThePixelsOfTheWalk) {
    // Every octant, the axes, diagonals and slopes with halves to round, short and crossing the
    // limit from far off, cut on every side; a few beyond 64-bit sums.
    uint32_t seed = 3;
    auto next = [&](int64_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int64_t>((seed >> 8) % static_cast<uint64_t>(n));
    };
    const int64_t reaches[] = {12, 300, 100000, int64_t{1} << 40};
    size_t nonEmpty = 0;
    for (int32_t i = 0; i < 6000; ++i) {
        const int64_t reach = reaches[i % 4];
        const DevRect limit{static_cast<int32_t>(next(40)), static_cast<int32_t>(next(30)),
                            static_cast<int32_t>(60 + next(100)),
                            static_cast<int32_t>(40 + next(80))};
        // Every other line starts near the limit.
        const bool near = i % 2 != 0;
        const int64_t x0 = near ? next(200) - 20 : next(2 * reach + 200) - reach;
        const int64_t y0 = near ? next(150) - 20 : next(2 * reach + 150) - reach;
        int64_t x1 = next(2 * reach + 200) - reach, y1 = next(2 * reach + 150) - reach;
        switch (i % 7) {
            case 0:
                y1 = y0;
                break;
            case 1:
                x1 = x0;
                break;
            case 2:
                y1 = y0 + (next(2) ? x1 - x0 : x0 - x1);
                break;
            case 3:
                // Twice as steep or as flat: every other pixel rounds a half.
                y1 = y0 + (x1 - x0) / 2;
                break;
            default:
                break;
        }
        const auto walked = LinePixels(x0, y0, x1, y1, limit, false);
        ASSERT_EQ(LinePixels(x0, y0, x1, y1, limit, true), walked)
            << "line " << i << ": (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
        nonEmpty += walked.empty() ? 0 : 1;
    }
    EXPECT_GT(nonEmpty, 1500u);
}

// A segment cut to a rectangle keeps the same ends, to the last bit, as the cut that takes the
// four sides one by one and stops at the first that leaves nothing: slanted every way, level
// and upright, ends inside, on a side and outside, rectangles thin to nothing and inside out.
TEST(FigureTest, SegmentsCutToARectangleKeepTheEndsOfTheCutSideBySide) {
    auto bySides = [](DPoint& a, DPoint& b, const DRect& rect) {
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - rect.left, rect.right - a.x, a.y - rect.top, rect.bottom - a.y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) {
                    return false;
                }
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
            if (t0 > t1) {
                return false;
            }
        }
        const DPoint a0 = a;
        a = {a0.x + dx * t0, a0.y + dy * t0};
        b = {a0.x + dx * t1, a0.y + dy * t1};
        return true;
    };
    uint32_t seed = 7;
    auto next = [&](int32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
    };
    int32_t cut = 0;
    for (int32_t i = 0; i < 20000; ++i) {
        const double l = next(200) - 100, t = next(200) - 100;
        DRect rect{l, t, l + next(i % 5 == 0 ? 2 : 150) - (i % 11 == 0 ? 20 : 0),
                   t + next(150) + 0.5};
        auto coordinate = [&](double low, double high) {
            // On a side now and then, else anywhere about the rectangle.
            return next(6) == 0 ? (next(2) ? low : high) : next(600) - 300 + 0.5;
        };
        DPoint a{coordinate(rect.left, rect.right), coordinate(rect.top, rect.bottom)};
        DPoint b{coordinate(rect.left, rect.right), coordinate(rect.top, rect.bottom)};
        if (i % 9 == 0) {
            b.x = a.x;
        } else if (i % 9 == 1) {
            b.y = a.y;
        }
        DPoint fa = a, fb = b, sa = a, sb = b;
        const bool kept = figure::ClipSegment(fa, fb, rect);
        ASSERT_EQ(kept, bySides(sa, sb, rect)) << "segment " << i;
        if (kept) {
            ASSERT_TRUE(fa.x == sa.x && fa.y == sa.y && fb.x == sb.x && fb.y == sb.y)
                << "segment " << i;
            ++cut;
        }
    }
    EXPECT_GT(cut, 3000);
}
