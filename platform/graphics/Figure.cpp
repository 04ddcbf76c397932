// Shapes as figures: the box conventions of the device calls turned into polygons and
// polylines.
#include "platform/graphics/Figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat::figure {

namespace {

// Curves are cut into chords of at most two pixels, and on small radii into chords that stray
// at most a twentieth of a pixel from the curve (a chord of angle a on radius r strays
// r a^2 / 8); far beyond the device only the count's limit holds, and a curve far larger than
// what the device shows keeps only the chords near it (AppendCurve).
constexpr int32_t kMaxCurvePoints = 65536;

int32_t ChordCount(double radius, double sweep) {
    const double r = std::max(radius, 0.0);
    double n = std::ceil(std::abs(sweep) * std::max(r / 2, std::sqrt(2.5 * r)));
    if (!(n >= 1)) {
        n = 1;
    }
    return static_cast<int32_t>(std::min<double>(n, kMaxCurvePoints));
}

DRect BoundsOf(const std::vector<DPoint>& a, const std::vector<DPoint>& b) {
    DRect r{1e300, 1e300, -1e300, -1e300};
    for (const auto* list : {&a, &b}) {
        for (const DPoint& p : *list) {
            r.left = std::min(r.left, p.x);
            r.top = std::min(r.top, p.y);
            r.right = std::max(r.right, p.x);
            r.bottom = std::max(r.bottom, p.y);
        }
    }
    if (r.left > r.right) {
        return DRect{};
    }
    return r;
}

void Include(DRect& r, const DPoint& p) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
}

bool Overlaps(const DRect& a, const DRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// An elliptic curve cut into n equal chords: vertex i at angle a0 + sweep * i / n (radians,
// counter-clockwise from the x axis), at (ox + ex cos a, oy + ey sin a); ey is negative where y
// grows downwards from a counter-clockwise angle.
struct Turn {
    double cos;
    double sin;
};

struct Curve {
    double ox, oy, ex, ey, a0, sweep;
    int32_t n;
    // When given, the cosine and sine of every vertex's angle, worked out as Vertex would.
    const Turn* turns = nullptr;

    double Angle(int32_t i) const { return a0 + sweep * i / n; }
    DPoint Vertex(int32_t i) const {
        if (turns != nullptr) {
            return {ox + ex * turns[i].cos, oy + ey * turns[i].sin};
        }
        const double a = Angle(i);
        return {ox + ex * std::cos(a), oy + ey * std::sin(a)};
    }
    // The curve's extreme along an axis: at angle k * pi / 2.
    DPoint Extreme(int64_t k) const {
        switch (((k % 4) + 4) % 4) {
            case 0:
                return {ox + ex, oy};
            case 1:
                return {ox, oy + ey};
            case 2:
                return {ox - ex, oy};
            default:
                return {ox, oy - ey};
        }
    }
    // The box of the curve between vertices i0 and i1 (at p0 and p1): their ends and the
    // extremes in between; monotone when there are none, the curve then running from corner to
    // corner of the box.
    DRect BoxOf(int32_t i0, const DPoint& p0, int32_t i1, const DPoint& p1, bool& monotone) const {
        DRect box{p0.x, p0.y, p0.x, p0.y};
        Include(box, p1);
        const double lo = std::min(Angle(i0), Angle(i1)), hi = std::max(Angle(i0), Angle(i1));
        monotone = true;
        for (double k = std::ceil(lo / (std::numbers::pi / 2)); k * (std::numbers::pi / 2) < hi;
             ++k) {
            Include(box, Extreme(static_cast<int64_t>(k)));
            monotone = false;
        }
        return box;
    }
};

// Whether one chord across the box of a monotone piece is as close to the curve as the chords
// of a device-sized curve: at most two pixels long and a twentieth of a pixel from it (a curve
// within the box strays from its diagonal by at most w h / diagonal).
bool ChordIsFineEnough(const DRect& box) {
    const double w = box.right - box.left, h = box.bottom - box.top;
    return w <= 2 && h <= 2 && w * h <= 0.05 * std::hypot(w, h);
}

// Every vertex of the pieces [i0, i1) whose curve reaches the kept area (p0 and p1 are the
// vertices at i0 and i1). A piece wholly outside is one chord, which lies within the piece's
// box and so shows nothing either; so is a piece that one chord already follows finely.
void AppendKeptPieces(const Curve& c, int32_t i0, const DPoint& p0, int32_t i1, const DPoint& p1,
                      const DRect& keep, std::vector<DPoint>& out) {
    bool monotone = false;
    const DRect box = c.BoxOf(i0, p0, i1, p1, monotone);
    if (i1 - i0 == 1 || !Overlaps(box, keep) || (monotone && ChordIsFineEnough(box))) {
        out.push_back(p0);
        return;
    }
    const int32_t mid = i0 + (i1 - i0) / 2;
    const DPoint pm = c.Vertex(mid);
    AppendKeptPieces(c, i0, p0, mid, pm, keep, out);
    AppendKeptPieces(c, mid, pm, i1, p1, keep, out);
}

// Curves with more chords than this for the area they may show are far larger than it: only
// their pieces near it are cut, and only as finely as the pixels need, so that the work follows
// the size on the device after clipping. Smaller curves keep every chord.
int32_t KeptChordLimit(const DRect& keep) {
    const double size = (keep.right - keep.left) + (keep.bottom - keep.top);
    return static_cast<int32_t>(std::clamp(4 * size, 256.0, double(kMaxCurvePoints)));
}

void AppendCurve(const Curve& c, const DRect* keep, std::vector<DPoint>& out) {
    if (keep == nullptr || c.n <= KeptChordLimit(*keep)) {
        for (int32_t i = 0; i <= c.n; ++i) {
            out.push_back(c.Vertex(i));
        }
        return;
    }
    const DPoint last = c.Vertex(c.n);
    AppendKeptPieces(c, 0, c.Vertex(0), c.n, last, *keep, out);
    out.push_back(last);
}

// Boxes with elliptic corners come in few sizes on a screen, so the turns of their corners'
// chords are worked out once for each count of chords a quarter and kept: quarter q's vertex i
// at row q * (k + 1) + i. Null for counts too large to keep.
const std::vector<Turn>* QuarterTurns(int32_t k) {
    constexpr int32_t kLargestKept = 1024;
    if (k > kLargestKept) {
        return nullptr;
    }
    thread_local std::vector<std::vector<Turn>> kept(kLargestKept + 1);
    std::vector<Turn>& turns = kept[static_cast<size_t>(k)];
    if (turns.empty()) {
        turns.reserve(static_cast<size_t>(4) * (k + 1));
        for (int q = 0; q < 4; ++q) {
            const Curve c{
                0, 0, 1, 1, -std::numbers::pi / 2 + q * std::numbers::pi / 2, std::numbers::pi / 2,
                k};
            for (int32_t i = 0; i <= k; ++i) {
                const double a = c.Angle(i);
                turns.push_back(Turn{std::cos(a), std::sin(a)});
            }
        }
    }
    return &turns;
}

// A box with elliptic corners of radii (rx, ry), clockwise on the screen from the top edge.
void RoundedBox(double l, double t, double r, double b, double rx, double ry, const DRect* keep,
                std::vector<DPoint>& out) {
    rx = std::clamp(rx, 0.0, (r - l) / 2);
    ry = std::clamp(ry, 0.0, (b - t) / 2);
    if (rx <= 0 || ry <= 0) {
        out = {{l, t}, {r, t}, {r, b}, {l, b}};
        return;
    }
    const int32_t k = std::max<int32_t>(2, ChordCount(std::max(rx, ry), std::numbers::pi / 2));
    const DPoint centres[4] = {
        {r - rx, t + ry}, {r - rx, b - ry}, {l + rx, b - ry}, {l + rx, t + ry}};
    out.clear();
    // A curve that is cut to the kept area keeps few vertices.
    const bool whole = keep == nullptr || k <= KeptChordLimit(*keep);
    out.reserve(whole ? static_cast<size_t>(4) * (k + 1) : 64);
    const std::vector<Turn>* turns = QuarterTurns(k);
    for (int q = 0; q < 4; ++q) {
        const double a0 = -std::numbers::pi / 2 + q * std::numbers::pi / 2;
        Curve c{centres[q].x, centres[q].y, rx, ry, a0, std::numbers::pi / 2, k};
        if (turns != nullptr) {
            c.turns = turns->data() + static_cast<size_t>(q) * (k + 1);
        }
        AppendCurve(c, keep, out);
    }
}

Figure Finish(Figure f) {
    f.bounds = BoundsOf(f.interior, f.outline);
    return f;
}

}  // namespace

Figure Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    Figure f;
    f.outline = {{double(x0), double(y0)}, {double(x1), double(y1)}};
    return Finish(std::move(f));
}

Figure Polyline(const DevPoint* points, int32_t count, bool closed) {
    Figure f;
    f.closed = closed;
    for (int32_t i = 0; points && i < count; ++i) {
        f.outline.push_back({double(points[i].x), double(points[i].y)});
    }
    if (closed && count >= 3) {
        f.interior = f.outline;
    }
    return Finish(std::move(f));
}

Figure Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DevRect r = NormalisedRect(left, top, right, bottom);
    Figure f;
    if (r.IsEmpty()) {
        return f;
    }
    const double l = r.left, t = r.top, rr = r.right, b = r.bottom;
    f.interior = {{l, t}, {rr, t}, {rr, b}, {l, b}};
    f.outline = {{l, t}, {rr - 1, t}, {rr - 1, b - 1}, {l, b - 1}};
    f.closed = true;
    return Finish(std::move(f));
}

Figure RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                 int32_t cornerHeight, const DRect* keep) {
    DevRect r = NormalisedRect(left, top, right, bottom);
    Figure f;
    if (r.IsEmpty()) {
        return f;
    }
    const double rx = std::abs(double(cornerWidth)) / 2;
    const double ry = std::abs(double(cornerHeight)) / 2;
    RoundedBox(r.left, r.top, r.right, r.bottom, rx, ry, keep, f.interior);
    RoundedBox(r.left, r.top, r.right - 1.0, r.bottom - 1.0, rx - 0.5, ry - 0.5, keep, f.outline);
    f.closed = true;
    return Finish(std::move(f));
}

Figure Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, const DRect* keep) {
    DevRect r = NormalisedRect(left, top, right, bottom);
    Figure f;
    if (r.IsEmpty()) {
        return f;
    }
    const double w = double(r.Width()), h = double(r.Height());
    RoundedBox(r.left, r.top, r.right, r.bottom, w / 2, h / 2, keep, f.interior);
    if (w > 1 && h > 1) {
        RoundedBox(r.left, r.top, r.right - 1.0, r.bottom - 1.0, (w - 1) / 2, (h - 1) / 2, keep,
                   f.outline);
    } else {
        f.outline = {{double(r.left), double(r.top)}, {r.right - 1.0, r.bottom - 1.0}};
    }
    f.closed = true;
    return Finish(std::move(f));
}

Figure Arc(ArcKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
           int32_t startY, int32_t endX, int32_t endY, const DRect* keep) {
    DevRect r = NormalisedRect(left, top, right, bottom);
    Figure f;
    if (r.IsEmpty()) {
        return f;
    }
    const double cx = (double(r.left) + r.right) / 2;
    const double cy = (double(r.top) + r.bottom) / 2;
    // Angles counter-clockwise on the screen (y up), of the rays and then of the ellipse
    // points on them.
    const double ra = std::atan2(-(startY - cy), startX - cx);
    const double rb = std::atan2(-(endY - cy), endX - cx);
    auto curve = [&](double l, double t, double rr, double b, std::vector<DPoint>& out) {
        const double ex = (rr - l) / 2, ey = (b - t) / 2;
        const double ox = (l + rr) / 2, oy = (t + b) / 2;
        const double ta = std::atan2(ex * std::sin(ra), ey * std::cos(ra));
        double tb = std::atan2(ex * std::sin(rb), ey * std::cos(rb));
        double sweep = tb - ta;
        while (sweep <= 1e-12) {
            sweep += 2 * std::numbers::pi;
        }
        const int32_t n = std::max<int32_t>(2, ChordCount(std::max(ex, ey), sweep));
        AppendCurve(Curve{ox, oy, ex, -ey, ta, sweep, n}, keep, out);
        if (kind == ArcKind::Pie) {
            out.push_back({ox, oy});
        }
    };
    const double w = double(r.Width()), h = double(r.Height());
    if (w > 1 && h > 1) {
        curve(r.left, r.top, r.right - 1.0, r.bottom - 1.0, f.outline);
    } else {
        f.outline = {{double(r.left), double(r.top)}, {r.right - 1.0, r.bottom - 1.0}};
    }
    if (kind != ArcKind::Arc) {
        curve(r.left, r.top, r.right, r.bottom, f.interior);
        f.closed = true;
    }
    return Finish(std::move(f));
}

std::vector<DPoint> ClipPolygon(const std::vector<DPoint>& polygon, const DRect& rect) {
    std::vector<DPoint> in = polygon;
    std::vector<DPoint> out;
    for (int edge = 0; edge < 4 && !in.empty(); ++edge) {
        auto inside = [&](const DPoint& p) {
            switch (edge) {
                case 0:
                    return p.x >= rect.left;
                case 1:
                    return p.x <= rect.right;
                case 2:
                    return p.y >= rect.top;
                default:
                    return p.y <= rect.bottom;
            }
        };
        auto cut = [&](const DPoint& a, const DPoint& b) {
            double t;
            switch (edge) {
                case 0:
                    t = (rect.left - a.x) / (b.x - a.x);
                    break;
                case 1:
                    t = (rect.right - a.x) / (b.x - a.x);
                    break;
                case 2:
                    t = (rect.top - a.y) / (b.y - a.y);
                    break;
                default:
                    t = (rect.bottom - a.y) / (b.y - a.y);
                    break;
            }
            return DPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const DPoint& cur = in[i];
            const DPoint& prev = in[(i + in.size() - 1) % in.size()];
            const bool curIn = inside(cur), prevIn = inside(prev);
            if (curIn) {
                if (!prevIn) {
                    out.push_back(cut(prev, cur));
                }
                out.push_back(cur);
            } else if (prevIn) {
                out.push_back(cut(prev, cur));
            }
        }
        std::swap(in, out);
    }
    return in;
}

bool ClipSegment(DPoint& a, DPoint& b, const DRect& rect) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx != 0 && dy != 0) {
        // Without a branch on the sides, as lines slant every way: the parameters where the
        // segment enters and leaves each pair of sides follow from which way it goes, and as t0
        // only grows and t1 only shrinks, the test whether they cross may wait for the last.
        const double left = (a.x - rect.left) / -dx, right = (rect.right - a.x) / dx;
        const double top = (a.y - rect.top) / -dy, bottom = (rect.bottom - a.y) / dy;
        t0 = std::max(std::max(t0, dx > 0 ? left : right), dy > 0 ? top : bottom);
        t1 = std::min(std::min(t1, dx > 0 ? right : left), dy > 0 ? bottom : top);
        if (t0 > t1) {
            return false;
        }
    } else {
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
    }
    const DPoint a0 = a;
    a = {a0.x + dx * t0, a0.y + dy * t0};
    b = {a0.x + dx * t1, a0.y + dy * t1};
    return true;
}

bool PenPatternOn(PenStyle style, int64_t index) {
    switch (style) {
        case PenStyle::Dash:
            return index % 24 < 18;
        case PenStyle::Dot:
            return index % 6 < 3;
        case PenStyle::DashDot: {
            const int64_t i = index % 24;
            return i < 9 || (i >= 15 && i < 18);
        }
        case PenStyle::DashDotDot: {
            const int64_t i = index % 24;
            return i < 9 || (i >= 12 && i < 15) || (i >= 18 && i < 21);
        }
        default:
            return true;
    }
}

bool BlitUsesSource(BlitOp op) {
    return op == BlitOp::SourceCopy || op == BlitOp::SourcePaint || op == BlitOp::SourceAnd ||
           op == BlitOp::SourceInvert;
}

TextRun MakeTextRun(const DcState& state, int32_t x, int32_t y, std::string_view text) {
    TextRun run;
    for (unsigned char c : text) {
        if (c < 0x80) {
            run.utf8 += static_cast<char>(c);
        } else {
            run.utf8 += static_cast<char>(0xC0 | (c >> 6));
            run.utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    run.fromPosition = (state.textAlign & kAlignUpdatePosition) != 0;
    run.x = run.fromPosition ? state.position.x : x;
    run.y = run.fromPosition ? state.position.y : y;
    run.size =
        state.font.height == 0 ? 12.0 : std::min(std::abs(double(state.font.height)), 32767.0);
    run.angle = -state.font.escapement * std::numbers::pi / 1800.0;
    run.bold = state.font.weight >= 700;
    return run;
}

DPoint AlignText(uint32_t textAlign, double advance, double ascent, double descent) {
    const uint32_t h = textAlign & kAlignCentre;
    const uint32_t v = textAlign & kAlignBaseline;
    const double left = h == kAlignRight ? -advance : h == kAlignCentre ? -advance / 2 : 0;
    const double base = v == kAlignBaseline ? 0 : v == kAlignBottom ? -descent : ascent;
    return {left, base};
}

}  // namespace plat::figure
