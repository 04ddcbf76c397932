// The raster device context. Each shape is rendered into a coverage mask the size of its
// visible box, then combined into the pixels by the raster operation, so that XOR, merge and
// the other operations that Cairo has no operator for are exact. Copies of solid colours skip
// the mask and go straight onto the pixels, covering exactly the pixels the mask would.
#include "platform/graphics/RasterDc.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/graphics/Figure.h"
#include "platform/graphics/HatchCell.h"
#include "platform/graphics/KeptEllipses.h"
#include "platform/graphics/KeptStrokes.h"
#include "platform/graphics/RasterSpans.h"

namespace plat {

namespace {

using figure::DPoint;
using figure::DRect;
using figure::Figure;

// Mask values: the pen (or text) colour, and the background colour of gaps.
constexpr uint8_t kMaskPen = 255;
constexpr uint8_t kMaskGap = 100;
// Coordinates within this distance of the mask stay well inside Cairo's fixed-point range.
constexpr double kSafeRange = 1 << 20;

Colour FromPixel(uint32_t p) {
    return MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

uint32_t ToPixel(Colour c) {
    return 0xFF000000u | (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c);
}

// Writes |pixel| over [at, at + count), four pixels a store: a plain fill of unknown length is
// left a pixel a store at this optimisation level, and the raster fills millions a redraw. Runs
// of four or more are covered by stores of eight from both ends, which overlap over pixels
// already written, so that runs up to sixteen long take no loop and few branches.
inline void FillPixels(uint32_t* at, int64_t count, uint32_t pixel) {
    using Quad = uint32_t __attribute__((vector_size(16)));
    const Quad quad = {pixel, pixel, pixel, pixel};
    if (count >= 8) {
        for (int64_t i = 0; i < count - 8; i += 8) {
            std::memcpy(at + i, &quad, sizeof quad);
            std::memcpy(at + i + 4, &quad, sizeof quad);
        }
        std::memcpy(at + count - 8, &quad, sizeof quad);
        std::memcpy(at + count - 4, &quad, sizeof quad);
        return;
    }
    if (count >= 4) {
        std::memcpy(at, &quad, sizeof quad);
        std::memcpy(at + count - 4, &quad, sizeof quad);
        return;
    }
    for (int64_t i = 0; i < count; ++i) {
        at[i] = pixel;
    }
}

int32_t ClampToInt32(double v) {
    if (!(v > std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (v >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(v);
}

struct Mask {
    DevRect box;
    int stride = 0;
    std::vector<uint8_t> data;

    explicit Mask(const DevRect& b) : box(b) {
        stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, static_cast<int>(b.Width()));
        data.assign(static_cast<size_t>(stride) * static_cast<size_t>(b.Height()), 0);
    }
    uint8_t& At(int32_t x, int32_t y) {
        return data[static_cast<size_t>(y - box.top) * stride + (x - box.left)];
    }
    // A Cairo context drawing into the mask in device coordinates, unsmoothed.
    cairo_t* Context(cairo_surface_t*& surface) {
        surface = cairo_image_surface_create_for_data(data.data(), CAIRO_FORMAT_A8,
                                                      static_cast<int>(box.Width()),
                                                      static_cast<int>(box.Height()), stride);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_translate(cr, -double(box.left), -double(box.top));
        return cr;
    }
    static void Done(cairo_t* cr, cairo_surface_t* surface) {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
};

// The box Draw gives a wide line from its figure, in whole numbers: the ends grown by the half
// width and two pixels, rounded out, and one more past the right and the bottom.
DevRect WideLineBox(const DevPoint& from, const DevPoint& to, int32_t width) {
    auto clamped = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    const int64_t grow = (int64_t{width} + 1) / 2 + 2;
    return DevRect{clamped(int64_t{std::min(from.x, to.x)} - grow),
                   clamped(int64_t{std::min(from.y, to.y)} - grow),
                   clamped(int64_t{std::max(from.x, to.x)} + grow + 1),
                   clamped(int64_t{std::max(from.y, to.y)} + grow + 1)};
}

// The box Draw gives a one-pixel line from its figure, in whole numbers: the ends grown by two
// pixels, and one more past the right and the bottom. Lines come by the hundred thousand.
DevRect ThinLineBox(const DevPoint& from, const DevPoint& to) {
    auto clamped = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return DevRect{clamped(int64_t{std::min(from.x, to.x)} - 2),
                   clamped(int64_t{std::min(from.y, to.y)} - 2),
                   clamped(int64_t{std::max(from.x, to.x)} + 3),
                   clamped(int64_t{std::max(from.y, to.y)} + 3)};
}

DRect Grown(const DevRect& r, double by) {
    return DRect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The pixels a figure within |bounds| may touch, its pen reaching |grow| beyond them: the box
// Draw works in, which the direct paths keep to so that they cut a figure where Draw does.
DevRect DrawBox(const DRect& bounds, double grow) {
    return DevRect{ClampToInt32(std::floor(bounds.left - grow)),
                   ClampToInt32(std::floor(bounds.top - grow)),
                   ClampToInt32(std::ceil(bounds.right + grow) + 1),
                   ClampToInt32(std::ceil(bounds.bottom + grow) + 1)};
}

// On Cairo's own 1/256 grid, so that moving a shape by whole pixels moves every pixel it covers
// by exactly as much: a shape covers the same pixels in a mask and straight on the raster.
// Rounds half to even like Cairo does; every coordinate given here is far below 2^43.
double Snapped(double v) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    const double shifted = v * 256 + kShift;
    return (shifted - kShift) / 256;
}

DPoint Snapped(const DPoint& p) {
    return DPoint{Snapped(p.x), Snapped(p.y)};
}

void SetSource(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// The interior of the shape within |box|, on a context in device coordinates.
void FillPolygon(cairo_t* cr, const DevRect& box, const std::vector<DPoint>& polygon,
                 FillMode mode) {
    const DRect rect = Grown(box, 2);
    const bool inside = std::all_of(polygon.begin(), polygon.end(), [&](const DPoint& p) {
        return p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
    });
    std::vector<DPoint> cut;
    if (!inside) {
        cut = figure::ClipPolygon(polygon, rect);
    }
    const std::vector<DPoint>& clipped = inside ? polygon : cut;
    if (clipped.size() < 3) {
        return;
    }
    cairo_set_fill_rule(
        cr, mode == FillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    const DPoint first = Snapped(clipped[0]);
    cairo_move_to(cr, first.x, first.y);
    for (size_t i = 1; i < clipped.size(); ++i) {
        const DPoint p = Snapped(clipped[i]);
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The pixel runs that Cairo's unsmoothed fill gives a polygon on its 1/256 grid (see
// raster::ForEachSpan). Only polygons within the box and without a vertex on a row's middle go
// here (Cairo cuts the others its own way); false for the rest, drawing nothing.
template <typename Run>
bool FillRuns(const std::vector<DPoint>& polygon, FillMode mode, const DevRect& box, Run&& run) {
    thread_local std::vector<raster::FixedPoint> fixed;
    fixed.clear();
    for (const DPoint& p : polygon) {
        if (p.x < box.left || p.x > box.right || p.y < box.top || p.y > box.bottom) {
            return false;
        }
        const auto fy = static_cast<int64_t>(p.y * 256);
        if ((fy & 255) == 128) {
            return false;
        }
        fixed.push_back(raster::FixedPoint{static_cast<int64_t>(p.x * 256), fy});
    }
    raster::ForEachSpan(fixed, mode == FillMode::Winding, box, run);
    return true;
}

// A wide pen: round ends and joins, centred on the pixel centres.
void StrokeWide(cairo_t* cr, const DevRect& box, const std::vector<DPoint>& points, bool closed,
                int32_t width) {
    const DRect safe = Grown(box, kSafeRange);
    bool inRange = true;
    for (const DPoint& p : points) {
        if (p.x < safe.left || p.x > safe.right || p.y < safe.top || p.y > safe.bottom) {
            inRange = false;
            break;
        }
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Through the pixel centres.
    auto centred = [](const DPoint& p) {
        const DPoint q = Snapped(p);
        return DPoint{q.x + 0.5, q.y + 0.5};
    };
    if (inRange) {
        const DPoint first = centred(points[0]);
        cairo_move_to(cr, first.x, first.y);
        for (size_t i = 1; i < points.size(); ++i) {
            const DPoint p = centred(points[i]);
            cairo_line_to(cr, p.x, p.y);
        }
        if (points.size() == 1) {
            cairo_line_to(cr, first.x, first.y);
        }
        if (closed) {
            cairo_close_path(cr);
        }
    } else {
        // Far-reaching segments, each cut to the box; their round ends join them.
        const DRect keep = Grown(box, width + 2.0);
        const size_t n = points.size();
        const size_t segments = closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            DPoint a = points[i], b = points[(i + 1) % n];
            if (figure::ClipSegment(a, b, keep)) {
                a = centred(a), b = centred(b);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
        }
    }
    cairo_stroke(cr);
}

// A one-pixel pen, each segment without its last pixel: each pixel within |box| with its index
// along the outline.
template <typename Plot>
void ForEachThinPixel(const std::vector<DPoint>& points, bool closed, const DevRect& box,
                      Plot&& plot) {
    thread_local std::vector<std::pair<int64_t, int64_t>> pixels;
    pixels.clear();
    for (const DPoint& p : points) {
        pixels.emplace_back(std::llround(p.x), std::llround(p.y));
    }
    const size_t n = pixels.size();
    if (n < 2) {
        return;
    }
    const size_t segments = closed ? n : n - 1;
    int64_t index = 0;
    for (size_t i = 0; i < segments; ++i) {
        const auto [x0, y0] = pixels[i];
        const auto [x1, y1] = pixels[(i + 1) % n];
        const int64_t start = index;
        figure::ForEachLinePixel(x0, y0, x1, y1, box,
                                 [&](int32_t x, int32_t y, int64_t k) { plot(x, y, start + k); });
        index += std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
    }
}

// Styled pens mark their gaps.
void StrokeThin(Mask& mask, const std::vector<DPoint>& points, bool closed, PenStyle style,
                bool markGaps) {
    ForEachThinPixel(points, closed, mask.box, [&](int32_t x, int32_t y, int64_t index) {
        uint8_t& m = mask.At(x, y);
        if (figure::PenPatternOn(style, index)) {
            m = kMaskPen;
        } else if (markGaps && m == 0) {
            m = kMaskGap;
        }
    });
}

}  // namespace

// A bit per pixel and, per column of words (64 pixels wide), the rows that may hold set bits;
// one spare word past the last column, which only ever takes nothing.
// The words lie column by column, so that a steep line, which sets a bit or two on each of many
// rows, stays on few cache lines; and a run notes its column once rather than every row it
// covers.
struct RasterDc::PendingRuns {
    int32_t words = 0;
    int32_t height = 0;
    std::vector<uint64_t> bits;
    std::vector<int32_t> columnTop;
    std::vector<int32_t> columnBottom;
    int32_t first = std::numeric_limits<int32_t>::max();
    int32_t last = -1;
    uint32_t pixel = 0;

    PendingRuns(int32_t width, int32_t height)
        : words((width + 63) / 64),
          height(height),
          bits(static_cast<size_t>(words) * static_cast<size_t>(height) + 1, 0),
          columnTop(static_cast<size_t>(words), std::numeric_limits<int32_t>::max()),
          columnBottom(static_cast<size_t>(words), -1) {}

    bool Empty() const { return last < 0; }
    uint64_t& Word(int32_t y, int32_t w) { return bits[static_cast<size_t>(w) * height + y]; }

    // Rows [y0, y1) of word column w hold set bits.
    void Note(int32_t w, int32_t y0, int32_t y1) {
        columnTop[w] = std::min(columnTop[w], y0);
        columnBottom[w] = std::max(columnBottom[w], y1 - 1);
        first = std::min(first, w);
        last = std::max(last, w);
    }
    // The box [x0, x1) by [y0, y1) holds set bits.
    void Note(int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
        for (int32_t w = x0 >> 6; w <= (x1 - 1) >> 6; ++w) {
            Note(w, y0, y1);
        }
    }
    // Columns [x0, x1) of row y, within the raster; noted by the caller. Given the words and
    // height of the bits, which a caller that sets many rows holds in registers.
    static void SetInRow(uint64_t* words, int32_t height, int32_t y, int32_t x0, int32_t x1) {
        const auto w0 = static_cast<size_t>(x0 >> 6);
        const auto w1 = static_cast<size_t>((x1 - 1) >> 6);
        const uint64_t head = ~uint64_t{0} << (x0 & 63);
        const uint64_t tail = ~uint64_t{0} >> (~(x1 - 1) & 63);
        uint64_t* word = words + w0 * static_cast<size_t>(height) + static_cast<size_t>(y);
        if (w0 == w1) {
            *word |= head & tail;
            return;
        }
        *word |= head;
        for (size_t w = w0 + 1; w < w1; ++w) {
            word += height;
            *word = ~uint64_t{0};
        }
        word[height] |= tail;
    }
    // The row runs of a line's walk (see figure::ForEachLineRun), and the steps between its
    // first and last run, each a row on and the next run's columns on from the edge; the word
    // and bit of the edge are carried from run to run. Most runs lie within a word.
    struct RowRuns {
        uint64_t* words;
        int32_t height;

        void operator()(int32_t y, int32_t x0, int32_t x1) const {
            const int32_t bit = x0 & 63;
            const int32_t length = x1 - x0;
            if (bit + length <= 64) {
                words[static_cast<size_t>(x0 >> 6) * static_cast<size_t>(height) +
                      static_cast<size_t>(y)] |= (~uint64_t{0} >> (64 - length)) << bit;
            } else {
                SetInRow(words, height, y, x0, x1);
            }
        }
        // Going forward the edge is a run's first column, its bit counted from the word's
        // start; going back it is one past its last, counted as the bits below it (1 to 64).
        template <bool kForward, typename Next>
        int32_t Steps(int32_t y, int32_t step, int32_t edge, int64_t count, Next& next) const {
            const auto h = static_cast<size_t>(height);
            int32_t x = edge;
            const int32_t at = kForward ? x : x - 1;
            uint64_t* column = words + static_cast<size_t>(at >> 6) * h;
            int32_t bits = kForward ? x & 63 : (at & 63) + 1;
            for (; count > 0; --count) {
                y += step;
                const int32_t length = next();
                if constexpr (kForward) {
                    if (bits + length <= 64) {
                        column[y] |= (~uint64_t{0} >> (64 - length)) << bits;
                        bits += length;
                        x += length;
                        if (bits == 64) {
                            bits = 0;
                            column += h;
                        }
                    } else {
                        SetInRow(words, height, y, x, x + length);
                        x += length;
                        column = words + static_cast<size_t>(x >> 6) * h;
                        bits = x & 63;
                    }
                } else {
                    if (length <= bits) {
                        column[y] |= (~uint64_t{0} >> (64 - length)) << (bits - length);
                        bits -= length;
                        x -= length;
                        if (bits == 0) {
                            bits = 64;
                            column -= h;
                        }
                    } else {
                        SetInRow(words, height, y, x - length, x);
                        x -= length;
                        column = words + static_cast<size_t>((x - 1) >> 6) * h;
                        bits = ((x - 1) & 63) + 1;
                    }
                }
            }
            return x;
        }
    };
    // The column runs of a line's walk, and the steps between its first and last run, each a
    // column on and the next run's rows on from the edge; the word column and bit of the
    // column are carried from run to run. Runs of one or two rows, as lines up to twice as
    // steep as a diagonal have, go without a branch on their length: the second word takes
    // no bit for a run of one (it may be the next column's first, or the spare word past the
    // last).
    struct ColumnRuns {
        uint64_t* words;
        int32_t height;

        // Rows [y0, y0 + length) of the column whose word column and bit are given; longer
        // runs two words at a time, the words of a column lying one after another.
        static void Set(uint64_t* column, uint64_t bit, int32_t y0, int32_t length) {
            if (length <= 2) {
                column[y0] |= bit;
                column[y0 + 1] |= length == 2 ? bit : 0;
                return;
            }
            typedef uint64_t Pair __attribute__((vector_size(16)));
            const Pair bits2 = {bit, bit};
            const int32_t y1 = y0 + length;
            int32_t y = y0;
            for (; y + 2 <= y1; y += 2) {
                Pair pair;
                std::memcpy(&pair, column + y, sizeof pair);
                pair |= bits2;
                std::memcpy(column + y, &pair, sizeof pair);
            }
            if (y < y1) {
                column[y] |= bit;
            }
        }
        void operator()(int32_t x, int32_t y0, int32_t y1) const {
            Set(words + static_cast<size_t>(x >> 6) * static_cast<size_t>(height),
                uint64_t{1} << (x & 63), y0, y1 - y0);
        }
        template <bool kForward, typename Next>
        int32_t Steps(int32_t x, int32_t step, int32_t edge, int64_t count, Next& next) const {
            const auto h = static_cast<size_t>(height);
            uint64_t* column = words + static_cast<size_t>(x >> 6) * h;
            uint64_t bit = uint64_t{1} << (x & 63);
            int32_t y = edge;
            // Each step moves a column right or left: the bit moves, and past a word's end
            // the word column does.
            auto walk = [&](auto right) {
                for (; count > 0; --count) {
                    if constexpr (decltype(right)::value) {
                        bit <<= 1;
                        if (bit == 0) {
                            bit = 1;
                            column += h;
                        }
                    } else {
                        bit >>= 1;
                        if (bit == 0) {
                            bit = uint64_t{1} << 63;
                            column -= h;
                        }
                    }
                    const int32_t length = next();
                    if constexpr (kForward) {
                        Set(column, bit, y, length);
                        y += length;
                    } else {
                        y -= length;
                        Set(column, bit, y, length);
                    }
                }
            };
            if (step > 0) {
                walk(std::true_type{});
            } else {
                walk(std::false_type{});
            }
            return y;
        }
    };
};

struct RasterDc::Impl {
    static uint32_t* Row(const RasterDc& dc, int32_t y) {
        return reinterpret_cast<uint32_t*>(dc.pixels_ + static_cast<size_t>(y) * dc.stride_);
    }

    // The pending runs, for runs of the pixel value; those of another value are written first.
    static PendingRuns& Pending(RasterDc& dc, uint32_t pixel) {
        if (dc.pending_ == nullptr) {
            dc.pending_ = std::make_unique<PendingRuns>(dc.width_, dc.height_);
        } else if (dc.pending_->pixel != pixel) {
            WritePending(dc);
        }
        dc.pending_->pixel = pixel;
        return *dc.pending_;
    }

    static void WritePending(const RasterDc& dc) {
        PendingRuns* p = dc.pending_.get();
        if (p == nullptr || p->Empty()) {
            return;
        }
        cairo_surface_flush(dc.surface_);
        const uint32_t pixel = p->pixel;
        for (int32_t w = p->first; w <= p->last; ++w) {
            const int32_t base = w * 64;
            uint64_t* column = &p->Word(0, w);
            for (int32_t y = p->columnTop[w]; y <= p->columnBottom[w]; ++y) {
                uint64_t word = column[y];
                if (word == 0) {
                    continue;
                }
                column[y] = 0;
                uint32_t* row = Row(dc, y) + base;
                // Each run of set bits.
                while (word != 0) {
                    const int32_t from = __builtin_ctzll(word);
                    const uint64_t rest = ~(word >> from);
                    const int32_t length = rest == 0 ? 64 - from : __builtin_ctzll(rest);
                    FillPixels(row + from, length, pixel);
                    word = length + from >= 64 ? 0 : word & (~uint64_t{0} << (from + length));
                }
            }
            p->columnTop[w] = std::numeric_limits<int32_t>::max();
            p->columnBottom[w] = -1;
        }
        const int32_t left = p->first * 64;
        const int32_t right = std::min(dc.width_, (p->last + 1) * 64);
        p->first = std::numeric_limits<int32_t>::max();
        p->last = -1;
        cairo_surface_mark_dirty_rectangle(dc.surface_, left, 0, right - left, dc.height_);
    }

    // The clip box, as GetClipBox gives it, without its call for the raster's size.
    static DevRect Visible(const RasterDc& dc) {
        const DevRect device{0, 0, dc.width_, dc.height_};
        const DevRect box = dc.state_.clipped ? IntersectRects(device, dc.state_.clip) : device;
        return box.IsEmpty() ? DevRect{} : box;
    }

    // What a curve may show: the visible box grown by the pen, as Draw grows a figure's box.
    static DRect KeepArea(const RasterDc& dc) {
        const DcState& s = dc.state_;
        const bool wide = s.pen.style == PenStyle::Solid && s.pen.width > 1;
        return Grown(Visible(dc), (wide ? s.pen.width / 2.0 : 0.0) + 3.0);
    }

    // Writes the colour of every marked pixel: the pen mask first, then the interior.
    static void Apply(RasterDc& dc, Mask* pen, Mask* interior, RasterOp rop, Colour penColour,
                      const Brush& brush) {
        const DcState& s = dc.state_;
        const bool opaque = s.backgroundMode == BackgroundMode::Opaque;
        const DevRect& box = pen ? pen->box : interior->box;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            uint32_t* row = Row(dc, y);
            for (int32_t x = box.left; x < box.right; ++x) {
                const uint8_t pm = pen ? pen->At(x, y) : 0;
                Colour c;
                if (pm == kMaskPen) {
                    c = penColour;
                } else if (pm == kMaskGap) {
                    c = s.backgroundColour;
                } else if (interior && interior->At(x, y) != 0) {
                    if (brush.style == BrushStyle::Hatched && !HatchOn(brush.hatch, x, y)) {
                        if (!opaque) {
                            continue;
                        }
                        c = s.backgroundColour;
                    } else {
                        c = brush.colour;
                    }
                } else {
                    continue;
                }
                row[x] = ToPixel(CombineColours(rop, c, FromPixel(row[x])));
            }
        }
        cairo_surface_mark_dirty(dc.surface_);
    }

    static void Draw(RasterDc& dc, const Figure& f) {
        const DcState& s = dc.state_;
        const bool outline = s.pen.style != PenStyle::Null && !f.outline.empty();
        const bool fill = s.brush.style != BrushStyle::Null && f.interior.size() >= 3;
        if ((!outline && !fill) || s.rop == RasterOp::Nop) {
            return;
        }
        WritePending(dc);
        const bool wide = s.pen.style == PenStyle::Solid && s.pen.width > 1;
        const double grow = (wide ? s.pen.width / 2.0 : 0.0) + 2.0;
        const DevRect box = IntersectRects(DrawBox(f.bounds, grow), Visible(dc));
        if (box.IsEmpty()) {
            return;
        }
        // Copying solid colours needs no mask: Cairo draws the same pixels straight onto the
        // raster, the interior first and the pen over it. A hatched interior goes straight on
        // too when its runs are had without Cairo.
        const bool direct = !dc.masksOnly_ && s.rop == RasterOp::Copy &&
                            (!outline || s.pen.style == PenStyle::Solid) &&
                            (!fill || s.brush.style == BrushStyle::Solid ||
                             s.brush.style == BrushStyle::Hatched);
        if (direct && DrawDirect(dc, f, box, outline, fill, wide)) {
            return;
        }
        Mask penMask(outline ? box : DevRect{});
        Mask fillMask(fill ? box : DevRect{});
        if (fill) {
            cairo_surface_t* surface;
            cairo_t* cr = fillMask.Context(surface);
            FillPolygon(cr, box, f.interior, s.fillMode);
            Mask::Done(cr, surface);
        }
        if (outline) {
            if (wide) {
                cairo_surface_t* surface;
                cairo_t* cr = penMask.Context(surface);
                StrokeWide(cr, box, f.outline, f.closed, s.pen.width);
                Mask::Done(cr, surface);
            } else {
                StrokeThin(penMask, f.outline, f.closed, s.pen.style,
                           s.backgroundMode == BackgroundMode::Opaque);
            }
        }
        Apply(dc, outline ? &penMask : nullptr, fill ? &fillMask : nullptr, s.rop, s.pen.colour,
              s.brush);
    }

    // Clipped to the visible box, which cuts every shape as its mask would be cut: the shape
    // itself lies within the box that its mask would have.
    static cairo_t* DirectContext(RasterDc& dc) {
        if (dc.context_ == nullptr) {
            dc.context_ = cairo_create(dc.surface_);
            cairo_set_antialias(dc.context_, CAIRO_ANTIALIAS_NONE);
            dc.contextClip_ = DevRect{0, 0, dc.width_, dc.height_};
        }
        const DevRect visible = Visible(dc);
        if (!(visible == dc.contextClip_)) {
            cairo_reset_clip(dc.context_);
            cairo_rectangle(dc.context_, visible.left, visible.top, double(visible.Width()),
                            double(visible.Height()));
            cairo_clip(dc.context_);
            dc.contextClip_ = visible;
        }
        return dc.context_;
    }

    static bool FillDirect(RasterDc& dc, const std::vector<DPoint>& interior, const DevRect& box) {
        thread_local std::vector<DPoint> snapped;
        snapped.resize(interior.size());
        std::transform(interior.begin(), interior.end(), snapped.begin(),
                       [](const DPoint& p) { return Snapped(p); });
        const uint32_t pixel = ToPixel(dc.state_.brush.colour);
        cairo_surface_flush(dc.surface_);
        const bool done =
            FillRuns(snapped, dc.state_.fillMode, box, [&](int32_t y, int32_t x0, int32_t x1) {
                FillPixels(Row(dc, y) + x0, x1 - x0, pixel);
            });
        if (done) {
            cairo_surface_mark_dirty_rectangle(dc.surface_, box.left, box.top,
                                               static_cast<int>(box.Width()),
                                               static_cast<int>(box.Height()));
        }
        return done;
    }

    // A solid copy of a one-pixel line onto the pending runs, by its walk: Draw's box only
    // ever cuts it where the visible box does.
    static void ThinLineDirect(RasterDc& dc, const DevPoint& from, const DevPoint& to) {
        const DevRect visible = Visible(dc);
        const DevRect box = IntersectRects(ThinLineBox(from, to), visible);
        if (box.IsEmpty()) {
            return;
        }
        // The walk keeps within the visible box, which lies within the raster, and within the
        // line's box, noted once.
        PendingRuns& pending = Pending(dc, ToPixel(dc.state_.pen.colour));
        pending.Note(box.left, box.right, box.top, box.bottom);
        figure::ForEachLineRun(from.x, from.y, to.x, to.y, visible,
                               PendingRuns::RowRuns{pending.bits.data(), pending.height},
                               PendingRuns::ColumnRuns{pending.bits.data(), pending.height});
    }

    // A solid copy of a line straight onto the pixels without a figure, the pixels Draw gives
    // it: one-pixel lines by their walk (Draw's box only ever cuts them where the visible box
    // does), wide ones by the outline Cairo strokes them into, scan-converted as Cairo does.
    // False for the other pens and operations, and for the lines Cairo must draw itself (a
    // dot, ends beyond the range its grid holds), which Draw serves.
    static bool LineDirect(RasterDc& dc, const DevPoint& from, const DevPoint& to) {
        const DcState& s = dc.state_;
        if (dc.masksOnly_ || s.rop != RasterOp::Copy || s.pen.style != PenStyle::Solid) {
            return false;
        }
        if (s.pen.width <= 1) {
            ThinLineDirect(dc, from, to);
            return true;
        }
        if (from == to) {
            return false;
        }
        const DevRect visible = Visible(dc);
        const DevRect box = IntersectRects(WideLineBox(from, to, s.pen.width), visible);
        if (box.IsEmpty()) {
            return true;
        }
        const uint32_t pixel = ToPixel(s.pen.colour);
        const DRect safe = Grown(box, kSafeRange);
        for (const DevPoint& p : {from, to}) {
            if (p.x < safe.left || p.x > safe.right || p.y < safe.top || p.y > safe.bottom) {
                return false;
            }
        }
        // Only the rows near the part of the segment that comes near the visible box can show
        // anything: the stroke keeps within its half width of the segment.
        const double margin = s.pen.width / 2.0 + 3.0;
        DPoint a{from.x + 0.5, from.y + 0.5};
        DPoint b{to.x + 0.5, to.y + 0.5};
        // A segment that comes nowhere near shows nothing, whatever draws it.
        if (!figure::ClipSegment(a, b, Grown(visible, margin))) {
            return true;
        }
        DevRect rows = visible;
        rows.top = std::max(rows.top, ClampToInt32(std::floor(std::min(a.y, b.y) - margin)));
        rows.bottom = std::min(rows.bottom, ClampToInt32(std::ceil(std::max(a.y, b.y) + margin)));
        // Noted once, as the box of the half width about the ends within the rows: a wide line
        // covers many rows, and its outline keeps within that box.
        const int32_t reach = s.pen.width / 2 + 2;
        const auto x0 = static_cast<int32_t>(
            std::max<int64_t>(rows.left, int64_t{std::min(from.x, to.x)} - reach));
        const auto x1 = static_cast<int32_t>(
            std::min<int64_t>(rows.right, int64_t{std::max(from.x, to.x)} + reach + 1));
        if (x0 >= x1 || rows.IsEmpty()) {
            return true;
        }
        PendingRuns& pending = Pending(dc, pixel);
        // The pending bits lie as ColumnBits sets them, word column by word column.
        if (!raster::StrokeSpans(from, to, s.pen.width, rows,
                                 raster::ColumnBits{pending.bits.data(), pending.height})) {
            return false;
        }
        pending.Note(x0, x1, rows.top, rows.bottom);
        return true;
    }

    // A solid copy of a rectangle straight onto the pixels, the pixels Draw gives it: the
    // interior is the pixels of the box, a one-pixel pen its border (none on a single pixel,
    // whose outline has no length). False for the other pens and operations.
    static bool RectangleDirect(RasterDc& dc, const DevRect& rect) {
        const DcState& s = dc.state_;
        const bool outline = s.pen.style != PenStyle::Null;
        const bool fill = s.brush.style != BrushStyle::Null;
        if (dc.masksOnly_ || s.rop != RasterOp::Copy ||
            (outline && (s.pen.style != PenStyle::Solid || s.pen.width > 1)) ||
            (fill && s.brush.style != BrushStyle::Solid)) {
            return false;
        }
        if (rect.IsEmpty() || (!outline && !fill)) {
            return true;
        }
        const DevRect box = IntersectRects(rect, Visible(dc));
        if (box.IsEmpty()) {
            return true;
        }
        WritePending(dc);
        cairo_surface_flush(dc.surface_);
        // Row by row, each pixel written once: the border rows in the pen colour, the others
        // filled and then given their border pixels, where the box has not cut them off.
        const bool border = outline && (rect.Width() > 1 || rect.Height() > 1);
        const uint32_t penPixel = ToPixel(s.pen.colour);
        const uint32_t fillPixel = ToPixel(s.brush.colour);
        const bool leftShows = rect.left == box.left;
        const bool rightShows = rect.right == box.right;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            uint32_t* row = Row(dc, y);
            if (border && (y == rect.top || y == rect.bottom - 1)) {
                FillPixels(row + box.left, box.right - box.left, penPixel);
                continue;
            }
            if (fill) {
                FillPixels(row + box.left, box.right - box.left, fillPixel);
            }
            if (border) {
                if (leftShows) {
                    row[rect.left] = penPixel;
                }
                if (rightShows) {
                    row[rect.right - 1] = penPixel;
                }
            }
        }
        MarkDirty(dc, box);
        return true;
    }

    // A plain copy of pixels row by row, and a fill of a solid brush, onto the visible part
    // |box| of the target at (x, y): the pixels the pixel-by-pixel combination gives. Source
    // pixels outside the source stay as they were. False for the other operations and brushes.
    static bool BlitDirect(RasterDc& dc, const DevRect& box, int32_t x, int32_t y,
                           const RasterDc* src, int32_t srcX, int32_t srcY, BlitOp op) {
        if (op == BlitOp::PatternCopy) {
            if (dc.state_.brush.style == BrushStyle::Hatched) {
                return false;
            }
            if (dc.state_.brush.style == BrushStyle::Solid) {
                const uint32_t pixel = ToPixel(dc.state_.brush.colour);
                for (int32_t ty = box.top; ty < box.bottom; ++ty) {
                    FillPixels(Row(dc, ty) + box.left, box.right - box.left, pixel);
                }
                MarkDirty(dc, box);
            }
            return true;
        }
        if (op != BlitOp::SourceCopy || src == nullptr) {
            return false;
        }
        // The target columns and rows whose source pixel lies within the source.
        const int64_t dx = int64_t{srcX} - x;
        const int64_t dy = int64_t{srcY} - y;
        const auto left = static_cast<int32_t>(std::max<int64_t>(box.left, -dx));
        const auto right = static_cast<int32_t>(std::min<int64_t>(box.right, src->width_ - dx));
        const auto top = static_cast<int32_t>(std::max<int64_t>(box.top, -dy));
        const auto bottom = static_cast<int32_t>(std::min<int64_t>(box.bottom, src->height_ - dy));
        if (left >= right || top >= bottom) {
            return true;
        }
        // Within one raster, rows go the way that reads each source row before it is written,
        // and a row is moved as a whole.
        const bool upwards = src == &dc && dy < 0;
        const size_t count = static_cast<size_t>(right - left);
        for (int32_t i = 0; i < bottom - top; ++i) {
            const int32_t ty = upwards ? bottom - 1 - i : top + i;
            const uint32_t* from = Row(*src, static_cast<int32_t>(ty + dy)) + (left + dx);
            uint32_t* to = Row(dc, ty) + left;
            std::memmove(to, from, count * sizeof(uint32_t));
            // Every pixel written is opaque, as the combination writes it.
            for (size_t k = 0; k < count; ++k) {
                to[k] |= 0xFF000000u;
            }
        }
        MarkDirty(dc, DevRect{left, top, right, bottom});
        return true;
    }

    static void MarkDirty(RasterDc& dc, const DevRect& box) {
        cairo_surface_mark_dirty_rectangle(dc.surface_, box.left, box.top,
                                           static_cast<int>(box.Width()),
                                           static_cast<int>(box.Height()));
    }

    // False, having drawn nothing, when a hatched interior needs the mask.
    static bool DrawDirect(RasterDc& dc, const Figure& f, const DevRect& box, bool outline,
                           bool fill, bool wide) {
        const DcState& s = dc.state_;
        if (fill && s.brush.style == BrushStyle::Hatched) {
            if (!FillHatchedDirect(dc, f.interior, box)) {
                return false;
            }
            fill = false;
        }
        if (fill || wide) {
            cairo_t* cr = DirectContext(dc);
            if (fill && !FillDirect(dc, f.interior, box)) {
                SetSource(cr, s.brush.colour);
                FillPolygon(cr, box, f.interior, s.fillMode);
            }
            if (outline && wide) {
                SetSource(cr, s.pen.colour);
                StrokeWide(cr, box, f.outline, f.closed, s.pen.width);
            }
        }
        if (outline && !wide) {
            cairo_surface_flush(dc.surface_);
            const uint32_t pixel = ToPixel(s.pen.colour);
            ForEachThinPixel(f.outline, f.closed, box,
                             [&](int32_t x, int32_t y, int64_t) { Row(dc, y)[x] = pixel; });
            cairo_surface_mark_dirty_rectangle(dc.surface_, box.left, box.top,
                                               static_cast<int>(box.Width()),
                                               static_cast<int>(box.Height()));
        }
        return true;
    }

    // A hatched interior's runs (as FillDirect takes them), each pixel the brush colour where
    // the hatch is on and, on an opaque background only, the background colour where it is off.
    static bool FillHatchedDirect(RasterDc& dc, const std::vector<DPoint>& interior,
                                  const DevRect& box) {
        thread_local std::vector<DPoint> snapped;
        snapped.resize(interior.size());
        std::transform(interior.begin(), interior.end(), snapped.begin(),
                       [](const DPoint& p) { return Snapped(p); });
        const DcState& s = dc.state_;
        const uint32_t on = ToPixel(s.brush.colour);
        const uint32_t off = ToPixel(s.backgroundColour);
        const bool opaque = s.backgroundMode == BackgroundMode::Opaque;
        // The cell's rows: bit k of row j for the columns k modulo 8 of the rows j modulo 8.
        uint32_t cellRows[8] = {};
        for (int32_t j = 0; j < 8; ++j) {
            for (int32_t k = 0; k < 8; ++k) {
                cellRows[j] |= HatchOn(s.brush.hatch, k, j) ? 1u << k : 0u;
            }
        }
        cairo_surface_flush(dc.surface_);
        // A run's gaps at once where the background shows, then its hatch columns eight
        // pixels apart, without a test for each pixel.
        const bool done =
            FillRuns(snapped, s.fillMode, box, [&](int32_t y, int32_t x0, int32_t x1) {
                const uint32_t cellRow = cellRows[y & 7];
                uint32_t* row = Row(dc, y);
                if (cellRow == 0xFF || opaque) {
                    FillPixels(row + x0, x1 - x0, cellRow == 0xFF ? on : off);
                }
                if (cellRow == 0xFF || cellRow == 0) {
                    return;
                }
                for (int32_t k = 0; k < 8; ++k) {
                    if ((cellRow >> k) & 1u) {
                        for (int32_t x = x0 + ((k - x0) & 7); x < x1; x += 8) {
                            row[x] = on;
                        }
                    }
                }
            });
        if (done) {
            MarkDirty(dc, box);
        }
        return done;
    }

    // A small solid copy of an ellipse from its kept pixels, the pixels Draw gives it; false
    // for the shapes Draw serves itself: other pens and operations, larger ones, and those that
    // come near the visible box's edge, which would cut them where a kept one is whole.
    static bool EllipseFromKept(RasterDc& dc, const DevRect& rect) {
        const DcState& s = dc.state_;
        const bool outline = s.pen.style != PenStyle::Null;
        const bool fill = s.brush.style != BrushStyle::Null;
        if (dc.masksOnly_ || s.rop != RasterOp::Copy || (!outline && !fill) ||
            (outline && (s.pen.style != PenStyle::Solid || s.pen.width > 1)) ||
            (fill && s.brush.style != BrushStyle::Solid) || rect.IsEmpty() ||
            rect.Width() > KeptEllipses::kLargestSide ||
            rect.Height() > KeptEllipses::kLargestSide) {
            return false;
        }
        // Draw's box for the shape, which lies within the rectangle grown by three pixels.
        constexpr int32_t kMargin = 3;
        const DevRect visible = Visible(dc);
        if (int64_t{rect.left} - kMargin < visible.left || int64_t{rect.top} - kMargin < visible.top ||
            int64_t{rect.right} + kMargin > visible.right ||
            int64_t{rect.bottom} + kMargin > visible.bottom) {
            return false;
        }
        thread_local KeptEllipses kept;
        bool made = false;
        KeptEllipse& entry =
            kept.Entry(static_cast<int32_t>(rect.Width()), static_cast<int32_t>(rect.Height()),
                       outline, fill, s.fillMode == FillMode::Winding, made);
        if (made) {
            Keep(dc, rect, entry);
        }
        WritePending(dc);
        cairo_surface_flush(dc.surface_);
        auto paint = [&](const std::vector<KeptRun>& runs, uint32_t pixel) {
            for (const KeptRun& run : runs) {
                uint32_t* row = Row(dc, rect.top + run.y) + rect.left;
                FillPixels(row + run.x0, run.x1 - run.x0, pixel);
            }
        };
        paint(entry.interior, ToPixel(s.brush.colour));
        paint(entry.outline, ToPixel(s.pen.colour));
        MarkDirty(dc, DevRect{rect.left - kMargin, rect.top - kMargin, rect.right + kMargin,
                              rect.bottom + kMargin});
        return true;
    }

    // Whether open outlines of the pen may come from kept pixels: solid wide copies.
    static bool KeepsStrokes(const RasterDc& dc) {
        const DcState& s = dc.state_;
        return !dc.masksOnly_ && s.rop == RasterOp::Copy && s.pen.style == PenStyle::Solid &&
               s.pen.width > 1;
    }

    // Draw's box for an outline of the pen within |bounds|.
    static DevRect StrokeBox(const RasterDc& dc, const DRect& bounds) {
        return DrawBox(bounds, dc.state_.pen.width / 2.0 + 2.0);
    }

    // A wide solid copy of an open outline from its kept pixels, the pixels Draw gives it; false
    // for the ones Draw serves itself: large ones, and those whose box (Draw's) comes out of the
    // visible box, which would cut them where a kept one is whole. |offsets| are its points on
    // Cairo's 1/256 grid from |origin|; |figure| makes it on first use.
    template <typename MakeFigure>
    static bool StrokeFromKept(RasterDc& dc, const DevRect& box, const DevPoint& origin,
                               const std::vector<DevPoint>& offsets, MakeFigure&& figure) {
        const DevRect visible = Visible(dc);
        if (box.left < visible.left || box.top < visible.top || box.right > visible.right ||
            box.bottom > visible.bottom || box.Width() > KeptStrokes::kLargestSide ||
            box.Height() > KeptStrokes::kLargestSide) {
            return false;
        }
        thread_local KeptStrokes kept;
        bool made = false;
        std::vector<KeptRun>& runs = kept.Entry(dc.state_.pen.width, offsets, made);
        if (made) {
            KeepStroke(dc, figure(), box, origin, runs);
        }
        WritePending(dc);
        cairo_surface_flush(dc.surface_);
        const uint32_t pixel = ToPixel(dc.state_.pen.colour);
        for (const KeptRun& run : runs) {
            uint32_t* row = Row(dc, origin.y + run.y) + origin.x;
            FillPixels(row + run.x0, run.x1 - run.x0, pixel);
        }
        MarkDirty(dc, box);
        return true;
    }

    // The pixels Cairo's stroke gives the open outline, whose box lies wholly within the
    // visible box, relative to |origin|.
    static void KeepStroke(const RasterDc& dc, const Figure& f, const DevRect& box,
                           const DevPoint& origin, std::vector<KeptRun>& runs) {
        Mask mask(box);
        cairo_surface_t* surface;
        cairo_t* cr = mask.Context(surface);
        StrokeWide(cr, box, f.outline, false, dc.state_.pen.width);
        Mask::Done(cr, surface);
        KeepRuns(mask, origin, runs);
    }

    // The runs of the mask's marked pixels, relative to |origin|.
    static void KeepRuns(Mask& mask, const DevPoint& origin, std::vector<KeptRun>& runs) {
        const DevRect& box = mask.box;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            for (int32_t x = box.left; x < box.right;) {
                if (mask.At(x, y) == 0) {
                    ++x;
                    continue;
                }
                const int32_t from = x;
                while (x < box.right && mask.At(x, y) != 0) {
                    ++x;
                }
                runs.push_back(KeptRun{static_cast<int16_t>(y - origin.y),
                                       static_cast<int16_t>(from - origin.x),
                                       static_cast<int16_t>(x - origin.x)});
            }
        }
    }

    // An open polyline from kept pixels (see StrokeFromKept).
    static bool PolylineFromKept(RasterDc& dc, const DevPoint* points, int32_t count) {
        if (!KeepsStrokes(dc)) {
            return false;
        }
        DRect bounds{double(points[0].x), double(points[0].y), double(points[0].x),
                     double(points[0].y)};
        for (int32_t i = 1; i < count; ++i) {
            bounds.left = std::min(bounds.left, double(points[i].x));
            bounds.right = std::max(bounds.right, double(points[i].x));
            bounds.top = std::min(bounds.top, double(points[i].y));
            bounds.bottom = std::max(bounds.bottom, double(points[i].y));
        }
        const DevRect box = StrokeBox(dc, bounds);
        if (box.Width() > KeptStrokes::kLargestSide || box.Height() > KeptStrokes::kLargestSide) {
            return false;
        }
        thread_local std::vector<DevPoint> offsets;
        offsets.resize(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            offsets[static_cast<size_t>(i)] =
                DevPoint{(points[i].x - points[0].x) * 256, (points[i].y - points[0].y) * 256};
        }
        return StrokeFromKept(dc, box, points[0], offsets,
                              [&] { return figure::Polyline(points, count, false); });
    }

    // An arc's outline from kept pixels (see StrokeFromKept), relative to its box's corner.
    static bool ArcFromKept(RasterDc& dc, const Figure& f) {
        if (!KeepsStrokes(dc) || f.outline.empty() || !f.interior.empty() || f.closed) {
            return false;
        }
        const DevRect box = StrokeBox(dc, f.bounds);
        if (box.Width() > KeptStrokes::kLargestSide || box.Height() > KeptStrokes::kLargestSide) {
            return false;
        }
        const DevPoint origin{box.left, box.top};
        thread_local std::vector<DevPoint> offsets;
        offsets.resize(f.outline.size());
        for (size_t i = 0; i < f.outline.size(); ++i) {
            const DPoint p = Snapped(f.outline[i]);
            offsets[i] = DevPoint{static_cast<int32_t>((p.x - origin.x) * 256),
                                  static_cast<int32_t>((p.y - origin.y) * 256)};
        }
        return StrokeFromKept(dc, box, origin, offsets, [&]() -> const Figure& { return f; });
    }

    // The pixels Draw and DrawDirect give the ellipse in |rect|, which lies wholly within the
    // visible box, relative to its corner.
    static void Keep(const RasterDc& dc, const DevRect& rect, KeptEllipse& entry) {
        const DcState& s = dc.state_;
        const DRect keep = KeepArea(dc);
        const Figure f = figure::Ellipse(rect.left, rect.top, rect.right, rect.bottom, &keep);
        const bool outline = s.pen.style != PenStyle::Null && !f.outline.empty();
        const bool fill = s.brush.style != BrushStyle::Null && f.interior.size() >= 3;
        const DevRect box = DrawBox(f.bounds, 2.0);
        auto relative = [&](int32_t y, int32_t x0, int32_t x1) {
            return KeptRun{static_cast<int16_t>(y - rect.top), static_cast<int16_t>(x0 - rect.left),
                           static_cast<int16_t>(x1 - rect.left)};
        };
        if (fill) {
            std::vector<DPoint> snapped(f.interior.size());
            std::transform(f.interior.begin(), f.interior.end(), snapped.begin(),
                           [](const DPoint& p) { return Snapped(p); });
            const bool done =
                FillRuns(snapped, s.fillMode, box, [&](int32_t y, int32_t x0, int32_t x1) {
                    entry.interior.push_back(relative(y, x0, x1));
                });
            if (!done) {
                // Cairo's own fill, which Draw falls back on, the shape being whole.
                entry.interior.clear();
                Mask mask(box);
                cairo_surface_t* surface;
                cairo_t* cr = mask.Context(surface);
                FillPolygon(cr, box, f.interior, s.fillMode);
                Mask::Done(cr, surface);
                KeepRuns(mask, DevPoint{rect.left, rect.top}, entry.interior);
            }
        }
        if (outline) {
            ForEachThinPixel(f.outline, f.closed, box, [&](int32_t x, int32_t y, int64_t) {
                entry.outline.push_back(relative(y, x, x + 1));
            });
        }
    }
};

std::unique_ptr<RasterDc> RasterDc::Create(int32_t width, int32_t height, Colour fill) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        int64_t{width} * height > kMaxPixels) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    std::unique_ptr<RasterDc> dc(new RasterDc(surface, width, height));
    cairo_surface_flush(surface);
    const uint32_t pixel = ToPixel(fill);
    for (int32_t y = 0; y < height; ++y) {
        FillPixels(Impl::Row(*dc, y), width, pixel);
    }
    cairo_surface_mark_dirty(surface);
    return dc;
}

std::unique_ptr<RasterDc> RasterDc::FromPng(const std::string& path) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        return nullptr;
    }
    std::unique_ptr<RasterDc> dc =
        Create(cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
    if (dc != nullptr) {
        cairo_surface_flush(dc->surface_);
        cairo_t* cr = cairo_create(dc->surface_);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(dc->surface_);
        cairo_surface_mark_dirty(dc->surface_);
    }
    cairo_surface_destroy(picture);
    return dc;
}

bool StretchRaster(Dc& target, const DevRect& destination, const RasterDc& source) {
    const int64_t width = int64_t{destination.right} - destination.left;
    const int64_t height = int64_t{destination.bottom} - destination.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    DevRect visible;
    if (target.GetClipBox(visible) == ClipKind::Null) {
        return true;
    }
    const int32_t top = std::max(destination.top, visible.top);
    const int32_t bottom = std::min(destination.bottom, visible.bottom);
    const int32_t left = std::max(destination.left, visible.left);
    const int32_t right = std::min(destination.right, visible.right);
    for (int32_t y = top; y < bottom; ++y) {
        const auto sy =
            static_cast<int32_t>((y - destination.top) * int64_t{source.Height()} / height);
        for (int32_t x = left; x < right; ++x) {
            const auto sx =
                static_cast<int32_t>((x - destination.left) * int64_t{source.Width()} / width);
            target.SetPixel(x, y, source.GetPixel(sx, sy));
        }
    }
    return true;
}

RasterDc::RasterDc(cairo_surface_t* surface, int32_t width, int32_t height)
    : surface_(surface),
      pixels_(cairo_image_surface_get_data(surface)),
      stride_(cairo_image_surface_get_stride(surface)),
      width_(width),
      height_(height) {}

RasterDc::~RasterDc() {
    if (context_ != nullptr) {
        cairo_destroy(context_);
    }
    cairo_surface_destroy(surface_);
}

void RasterDc::Settle() const {
    Impl::WritePending(*this);
}

cairo_surface_t* RasterDc::Surface() const {
    Settle();
    return surface_;
}

Colour RasterDc::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0xFFFFFFFF;
    }
    Settle();
    return FromPixel(Impl::Row(*this, y)[x]);
}

bool RasterDc::WritePng(const std::string& path) const {
    Settle();
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void RasterDc::SetResolution(int32_t pixelsPerInchX, int32_t pixelsPerInchY) {
    if (pixelsPerInchX > 0 && pixelsPerInchY > 0) {
        ppiX_ = pixelsPerInchX;
        ppiY_ = pixelsPerInchY;
    }
}

DeviceCaps RasterDc::Caps() const {
    return DeviceCaps{width_, height_, ppiX_, ppiY_};
}

void RasterDc::LineTo(int32_t x, int32_t y) {
    if (!Impl::LineDirect(*this, state_.position, DevPoint{x, y})) {
        Impl::Draw(*this, figure::Line(state_.position.x, state_.position.y, x, y));
    }
    state_.position = DevPoint{x, y};
}

void RasterDc::Polyline(const DevPoint* points, int32_t count) {
    // A single segment is the figure of a line: straight onto the pixels where a line goes.
    if (points && count == 2 && Impl::LineDirect(*this, points[0], points[1])) {
        return;
    }
    if (points && count >= 2 && Impl::PolylineFromKept(*this, points, count)) {
        return;
    }
    if (points && count >= 2) {
        Figure f = figure::Polyline(points, count, false);
        Brush none = kNullBrush;
        std::swap(none, state_.brush);
        Impl::Draw(*this, f);
        std::swap(none, state_.brush);
    }
}

void RasterDc::Polygon(const DevPoint* points, int32_t count) {
    if (points && count >= 2) {
        Impl::Draw(*this, figure::Polyline(points, count, true));
    }
}

void RasterDc::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!Impl::RectangleDirect(*this, NormalisedRect(left, top, right, bottom))) {
        Impl::Draw(*this, figure::Rectangle(left, top, right, bottom));
    }
}

void RasterDc::RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t cornerWidth, int32_t cornerHeight) {
    const DRect keep = Impl::KeepArea(*this);
    Impl::Draw(*this,
               figure::RoundRect(left, top, right, bottom, cornerWidth, cornerHeight, &keep));
}

void RasterDc::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (Impl::EllipseFromKept(*this, NormalisedRect(left, top, right, bottom))) {
        return;
    }
    const DRect keep = Impl::KeepArea(*this);
    Impl::Draw(*this, figure::Ellipse(left, top, right, bottom, &keep));
}

void RasterDc::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                   int32_t startY, int32_t endX, int32_t endY) {
    const DRect keep = Impl::KeepArea(*this);
    const Figure f = figure::Arc(figure::ArcKind::Arc, left, top, right, bottom, startX, startY,
                                 endX, endY, &keep);
    if (!Impl::ArcFromKept(*this, f)) {
        Impl::Draw(*this, f);
    }
}

void RasterDc::Chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                     int32_t startY, int32_t endX, int32_t endY) {
    const DRect keep = Impl::KeepArea(*this);
    Impl::Draw(*this, figure::Arc(figure::ArcKind::Chord, left, top, right, bottom, startX, startY,
                                  endX, endY, &keep));
}

void RasterDc::Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                   int32_t startY, int32_t endX, int32_t endY) {
    const DRect keep = Impl::KeepArea(*this);
    Impl::Draw(*this, figure::Arc(figure::ArcKind::Pie, left, top, right, bottom, startX, startY,
                                  endX, endY, &keep));
}

void RasterDc::SetPixel(int32_t x, int32_t y, Colour colour) {
    const DevRect area = Impl::Visible(*this);
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) {
        return;
    }
    Settle();
    Impl::Row(*this, y)[x] = ToPixel(colour);
    cairo_surface_mark_dirty(surface_);
}

void RasterDc::TextOut(int32_t x, int32_t y, std::string_view text) {
    if (text.empty()) {
        return;
    }
    const DevRect area = Impl::Visible(*this);
    if (area.IsEmpty()) {
        return;
    }
    Settle();
    const figure::TextRun run = figure::MakeTextRun(state_, x, y, text);
    const double ox = run.x;
    const double oy = run.y;
    const double angle = run.angle;

    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* pc = cairo_create(probe);
    cairo_select_font_face(pc, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           run.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(pc, run.size);
    cairo_font_extents_t fe;
    cairo_text_extents_t te;
    cairo_font_extents(pc, &fe);
    cairo_text_extents(pc, run.utf8.c_str(), &te);
    cairo_destroy(pc);
    cairo_surface_destroy(probe);

    const figure::DPoint start =
        figure::AlignText(state_.textAlign, te.x_advance, fe.ascent, fe.descent);
    const double left = start.x;
    const double base = start.y;
    // The text box relative to the reference point, before turning.
    const double bl = left, br = left + te.x_advance, bt = base - fe.ascent, bb = base + fe.descent;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (double cx : {bl, br}) {
        for (double cy : {bt, bb}) {
            const double rx = ox + cx * std::cos(angle) - cy * std::sin(angle);
            const double ry = oy + cx * std::sin(angle) + cy * std::cos(angle);
            minX = std::min(minX, rx), maxX = std::max(maxX, rx);
            minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
    }
    DevRect box = IntersectRects(
        DevRect{ClampToInt32(std::floor(minX) - 2), ClampToInt32(std::floor(minY) - 2),
                ClampToInt32(std::ceil(maxX) + 2), ClampToInt32(std::ceil(maxY) + 2)},
        area);
    if (!box.IsEmpty()) {
        Mask mask(box);
        cairo_surface_t* surface;
        cairo_t* cr = mask.Context(surface);
        cairo_translate(cr, ox, oy);
        cairo_rotate(cr, angle);
        if (state_.backgroundMode == BackgroundMode::Opaque) {
            cairo_set_source_rgba(cr, 0, 0, 0, kMaskGap / 255.0);
            cairo_rectangle(cr, bl, bt, br - bl, bb - bt);
            cairo_fill(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               run.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, run.size);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        cairo_move_to(cr, left, base);
        cairo_show_text(cr, run.utf8.c_str());
        Mask::Done(cr, surface);
        Impl::Apply(*this, &mask, nullptr, RasterOp::Copy, state_.textColour, kNullBrush);
    }
    if (run.fromPosition) {
        state_.position.x = ClampToInt32(std::lround(ox + te.x_advance * std::cos(angle)));
        state_.position.y = ClampToInt32(std::lround(oy + te.x_advance * std::sin(angle)));
    }
}

void RasterDc::FrameRect(const DevRect& rect, const Brush& brush) {
    const DevRect r = NormalisedRect(rect.left, rect.top, rect.right, rect.bottom);
    if (r.IsEmpty() || brush.style == BrushStyle::Null) {
        return;
    }
    const DevRect box = IntersectRects(r, Impl::Visible(*this));
    if (box.IsEmpty()) {
        return;
    }
    Settle();
    Mask mask(box);
    for (int32_t y = box.top; y < box.bottom; ++y) {
        for (int32_t x = box.left; x < box.right; ++x) {
            if (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1) {
                mask.At(x, y) = 1;
            }
        }
    }
    Impl::Apply(*this, nullptr, &mask, RasterOp::Copy, 0, brush);
}

void RasterDc::FloodFill(int32_t x, int32_t y, Colour border) {
    const DevRect area = Impl::Visible(*this);
    if (x < area.left || x >= area.right || y < area.top || y >= area.bottom ||
        state_.brush.style == BrushStyle::Null) {
        return;
    }
    border &= 0xFFFFFF;
    Settle();
    if (GetPixel(x, y) == border) {
        return;
    }
    Mask mask(area);
    std::vector<DevPoint> stack{{x, y}};
    while (!stack.empty()) {
        DevPoint p = stack.back();
        stack.pop_back();
        if (mask.At(p.x, p.y) != 0 || GetPixel(p.x, p.y) == border) {
            continue;
        }
        // The whole run of the row, then the rows above and below it.
        int32_t l = p.x, r = p.x;
        while (l > area.left && mask.At(l - 1, p.y) == 0 && GetPixel(l - 1, p.y) != border) {
            --l;
        }
        while (r + 1 < area.right && mask.At(r + 1, p.y) == 0 && GetPixel(r + 1, p.y) != border) {
            ++r;
        }
        for (int32_t i = l; i <= r; ++i) {
            mask.At(i, p.y) = 1;
            for (int32_t ny : {p.y - 1, p.y + 1}) {
                if (ny >= area.top && ny < area.bottom && mask.At(i, ny) == 0) {
                    stack.push_back({i, ny});
                }
            }
        }
    }
    Impl::Apply(*this, nullptr, &mask, RasterOp::Copy, 0, state_.brush);
}

std::unique_ptr<Dc> RasterDc::CreateCompatible(int32_t width, int32_t height) {
    return Dc::CreateCompatible(width, height);
}

bool RasterDc::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, Dc* source, int32_t srcX,
                      int32_t srcY, BlitOp op) {
    const bool usesSource = figure::BlitUsesSource(op);
    RasterDc* src = source ? source->AsRaster() : nullptr;
    if (usesSource && !src) {
        return false;
    }
    if (width <= 0 || height <= 0) {
        return true;
    }
    Settle();
    if (src != nullptr) {
        src->Settle();
    }
    const DevRect target{x, y, ClampToInt32(double(x) + width), ClampToInt32(double(y) + height)};
    const DevRect box = IntersectRects(target, Impl::Visible(*this));
    if (box.IsEmpty()) {
        return true;
    }
    if (!masksOnly_ && Impl::BlitDirect(*this, box, x, y, src, srcX, srcY, op)) {
        return true;
    }
    // The source pixels of the box, taken first so that a copy within one raster is safe.
    std::vector<uint32_t> copied;
    std::vector<uint8_t> present;
    const int64_t bw = box.Width();
    if (usesSource) {
        copied.assign(static_cast<size_t>(bw * box.Height()), 0);
        present.assign(copied.size(), 0);
        for (int32_t ty = box.top; ty < box.bottom; ++ty) {
            const int64_t sy = int64_t{srcY} + (ty - y);
            if (sy < 0 || sy >= src->height_) {
                continue;
            }
            const uint32_t* row = Impl::Row(*src, static_cast<int32_t>(sy));
            for (int32_t tx = box.left; tx < box.right; ++tx) {
                const int64_t sx = int64_t{srcX} + (tx - x);
                if (sx >= 0 && sx < src->width_) {
                    const size_t i = static_cast<size_t>((ty - box.top) * bw + (tx - box.left));
                    copied[i] = row[sx];
                    present[i] = 1;
                }
            }
        }
    }
    const Brush& brush = state_.brush;
    const bool opaque = state_.backgroundMode == BackgroundMode::Opaque;
    for (int32_t ty = box.top; ty < box.bottom; ++ty) {
        uint32_t* row = Impl::Row(*this, ty);
        for (int32_t tx = box.left; tx < box.right; ++tx) {
            const Colour d = FromPixel(row[tx]);
            Colour out = d;
            Colour b = brush.colour;
            bool gap = false;
            if (brush.style == BrushStyle::Hatched && !HatchOn(brush.hatch, tx, ty)) {
                gap = !opaque;
                b = state_.backgroundColour;
            }
            if (usesSource) {
                const size_t i = static_cast<size_t>((ty - box.top) * bw + (tx - box.left));
                if (!present[i]) {
                    continue;
                }
                const Colour s = FromPixel(copied[i]);
                switch (op) {
                    case BlitOp::SourceCopy:
                        out = s;
                        break;
                    case BlitOp::SourcePaint:
                        out = d | s;
                        break;
                    case BlitOp::SourceAnd:
                        out = d & s;
                        break;
                    default:
                        out = d ^ s;
                        break;
                }
            } else {
                switch (op) {
                    case BlitOp::DestInvert:
                        out = ~d;
                        break;
                    case BlitOp::PatternCopy:
                        if (brush.style == BrushStyle::Null || gap) {
                            continue;
                        }
                        out = b;
                        break;
                    case BlitOp::PatternInvert:
                        if (brush.style == BrushStyle::Null || gap) {
                            continue;
                        }
                        out = d ^ b;
                        break;
                    case BlitOp::Blackness:
                        out = 0;
                        break;
                    default:
                        out = 0xFFFFFF;
                        break;
                }
            }
            row[tx] = ToPixel(out & 0xFFFFFF);
        }
    }
    cairo_surface_mark_dirty(surface_);
    return true;
}

}  // namespace plat
