// The hatch generator: rotation, edge chains, scan conversion by span rule, the record.
#define ZASSERT_SOURCE "Pcb/FillPoly"
#include "Pcb/pours/FillPoly.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numeric>

#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Turns a set of polygons into parallel fill lines. BuildEdgeChains cuts each outline into chains
// of rising edges, and GenerateBand moves a horizontal scan line upwards, keeps the chains it
// crosses in an active list and turns the sorted crossings into spans. The polygons must already
// lie in the turned frame that angle records: Rotate turns them in place, and EmitLine turns each
// finished span back. Draw runs the same scan for just the visible band, and Read fills a fresh
// generator from a record.
constexpr double kSqrt2 = 1.4142135623730951;
// The Esc poll pumps the message queue: asked once per this many scan lines.
constexpr int32_t kScanLinesPerPoll = 256;
// The scratch arrays of drawing start with this many lines.
constexpr size_t kScratchLines = 1024;
// A polygon count beyond this in a hatch record is damage.
constexpr int32_t kMaxRecordPolygons = 1 << 20;

// One chain met by the current row. The weight is +1 or -1 by walking direction; on a
// counter-clockwise outline the left side counts +1 and the right side -1.
struct Crossing {
    int32_t x;
    int32_t weight;
    int32_t chain;
};

// The remainder takes the sign of i in C++, so stepping back from vertex 0 of 5 gives -1, which
// becomes 4.
int32_t Wrap(int32_t i, int32_t n) {
    i %= n;
    return i < 0 ? i + n : i;
}

}  // namespace

// The angle is only recorded; no polygon is turned to match it.
FillPoly::FillPoly(int32_t lineSpacing, int32_t lineWidth, int16_t tenths)
    : spacing(lineSpacing), width(lineWidth), angle(tenths) {}

FillPoly::~FillPoly() {
    for (AppPoly* polygon : ownedPolygons) {
        delete polygon;
    }
}

// Keeps the caller's pointer, so the polygon must stay alive while it is listed, and Rotate
// changes the caller's own points.
bool FillPoly::AddPolygon(AppPoly* polygon) {
    try {
        polygons.push_back(polygon);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool FillPoly::AddPolygonCopy(const AppPoly& polygon) {
    try {
        auto copy = std::make_unique<AppPoly>(polygon);
        // Room is reserved first so that the last push_back cannot throw. A failure before it
        // leaves both lists as they were, and the unique_ptr frees the copy.
        ownedPolygons.reserve(ownedPolygons.size() + 1);
        polygons.push_back(copy.get());
        ownedPolygons.push_back(copy.release());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Takes out the first match only. An owned polygon stays in ownedPolygons and is freed by the
// destructor.
void FillPoly::RemovePolygon(AppPoly* polygon) {
    const auto it = std::find(polygons.begin(), polygons.end(), polygon);
    if (it == polygons.end()) {
        ZASSERT_FAILED();
        return;
    }
    polygons.erase(it);
}

// The 450 turn leaves out the division by the square root of 2, so it stays in whole numbers but
// enlarges the frame by that factor; the -450 turn halves to undo both. For example (3,1) becomes
// (2,4), and back ((2+4)/2, (4-2)/2) = (3,1). The -1350 case likewise undoes a 900 turn followed
// by a 450 turn.
AppPoint FillPoly::RotatePoint(const AppPoint& p, int32_t tenths) {
    const int64_t x = p.x;
    const int64_t y = p.y;
    switch (tenths) {
        case 450:
            return AppPoint(static_cast<int32_t>(x - y), static_cast<int32_t>(x + y));
        case 900:
            return AppPoint(static_cast<int32_t>(-y), static_cast<int32_t>(x));
        case -450:
            return AppPoint(static_cast<int32_t>((x + y) / 2), static_cast<int32_t>((y - x) / 2));
        case -900:
            return AppPoint(static_cast<int32_t>(y), static_cast<int32_t>(-x));
        case -1350:
            return AppPoint(static_cast<int32_t>((y - x) / 2), static_cast<int32_t>(-(x + y) / 2));
        default: {
            AppPoint q = p;
            q.Rotate(tenths, AppPoint(0, 0));
            return q;
        }
    }
}

void FillPoly::Rotate(int32_t tenths) {
    std::vector<AppPoint> points;
    for (AppPoly* polygon : polygons) {
        polygon->GetPoints(points);
        for (AppPoint& p : points) {
            p = RotatePoint(p, tenths);
        }
        polygon->LoadPoints(points);
    }
    // Turns add up, since EmitLine has to undo all of them at once: 900 and then 450 leaves 1350.
    angle = static_cast<int16_t>(angle + tenths);
}

// --- edge chains ---

void FillPoly::BuildEdgeChains(const AppPoly& polygon, std::vector<EdgeChain>& chains) const {
    const int32_t n = polygon.GetCount();
    if (n < 2) {
        ZASSERT_FAILED();
        return;
    }
    // Starting at a highest vertex means that no rising stretch is cut in two by the start of the
    // walk.
    int32_t top = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (polygon[i].y > polygon[top].y) {
            top = i;
        }
    }
    // An edge that falls in one direction rises in the other, so the two laps together put each
    // sloping edge into exactly one chain. The step count ends a lap after n vertices. The square
    // (0,0), (10,0), (10,10), (0,10) gives one chain up its left side from vertex 0 and one up its
    // right side from vertex 1.
    for (const int32_t direction : {-1, 1}) {
        int32_t i = top;
        int32_t steps = 0;
        while (steps < n) {
            // Falling or level: on to the next vertex.
            while (steps < n && polygon[Wrap(i + direction, n)].y <= polygon[i].y) {
                i = Wrap(i + direction, n);
                ++steps;
            }
            if (steps >= n) {
                break;
            }
            EdgeChain chain;
            chain.polygon = &polygon;
            // This field holds the start height while the chain waits and the slope dx/dy once
            // StartChain has run. Sorting and starting rely on the first meaning, AdvanceChain on
            // the second.
            chain.heightOrSlope = polygon[i].y;
            chain.vertex = i;
            chain.direction = direction;
            chains.push_back(chain);
            // Rising or level: the chain's stretch.
            while (steps < n && polygon[Wrap(i + direction, n)].y >= polygon[i].y) {
                i = Wrap(i + direction, n);
                ++steps;
            }
        }
    }
}

void FillPoly::StartChain(EdgeChain& chain) {
    if (chain.state == kActive) {
        return;
    }
    const AppPoly& poly = *chain.polygon;
    const int32_t n = poly.GetCount();
    const AppPoint& p = poly[chain.vertex];
    const AppPoint& q = poly[Wrap(chain.vertex + chain.direction, n)];
    chain.x = p.x;
    // The divisor is not zero: BuildEdgeChains starts a chain only where the next vertex is
    // strictly higher.
    chain.heightOrSlope = static_cast<double>(q.x - p.x) / static_cast<double>(q.y - p.y);
    chain.state = kActive;
}

// Needs chain.x to be right for the height t - step. On the same edge it just adds slope times
// step; on a new edge x is computed afresh from the vertex, so rounding errors do not carry over.
void FillPoly::AdvanceChain(EdgeChain& chain, double t, double step) {
    const AppPoly& poly = *chain.polygon;
    const int32_t n = poly.GetCount();
    chain.x += chain.heightOrSlope * step;
    int32_t current = Wrap(chain.vertex + chain.direction, n);
    // A row exactly at the upper vertex already belongs to the next edge. A joint between two
    // edges is thus crossed once, and a row at the very top of a chain does not cross it.
    if (t < poly[current].y) {
        return;
    }
    // Past the edge's upper vertex: on along the boundary while it rises or stays level, to
    // the rising edge that spans t (a level edge has no slope).
    for (int32_t walked = 0; walked < n; ++walked) {
        const int32_t next = Wrap(current + chain.direction, n);
        const AppPoint& c = poly[current];
        const AppPoint& q = poly[next];
        if (q.y < c.y) {
            break;
        }
        if (t < q.y) {
            chain.vertex = current;
            // Here t is at least c.y and below q.y, so the edge really rises and the division is
            // valid.
            chain.heightOrSlope = static_cast<double>(q.x - c.x) / static_cast<double>(q.y - c.y);
            chain.x = c.x + chain.heightOrSlope * (t - c.y);
            return;
        }
        current = next;
    }
    chain.state = kFinished;
    chain.x = poly[current].x;
}

void FillPoly::EmitLine(double x1, double x2, double t, std::vector<BufferedFillLine>& out,
                        int32_t& count) const {
    auto convert = [](double v) { return static_cast<int32_t>(std::trunc(v + 0.5)); };
    AppPoint a(convert(x1), convert(t));
    AppPoint b(convert(x2), convert(t));
    // Row and crossings are in the turned frame; for the 450 turn the way back also removes the
    // enlargement.
    if (angle != 0) {
        a = RotatePoint(a, -angle);
        b = RotatePoint(b, -angle);
    }
    // The vector's size is capacity here and count is the number of lines in use; a full vector of
    // 1024 grows to 2048.
    if (static_cast<size_t>(count) >= out.size()) {
        out.resize(std::max<size_t>(out.size() * 2, kScratchLines));
    }
    out[static_cast<size_t>(count++)] = BufferedFillLine{a.x, a.y, b.x, b.y};
}

// --- generation ---

int32_t FillPoly::Generate(int32_t mode, std::vector<BufferedFillLine>& out) {
    // With infinite limits and no minimum step, no row is skipped or widened.
    return GenerateBand(mode, out, -HUGE_VAL, HUGE_VAL, 0.0);
}

int32_t FillPoly::GenerateBand(int32_t mode, std::vector<BufferedFillLine>& out, double low,
                               double high, double minStep) {
    // The caller must pass a vector with at least one entry, even though it grows later. The
    // checks are repeated as separate asserts to show which one failed.
    if (out.empty() || spacing <= 0) {
        ZASSERT(!out.empty());
        ZASSERT(spacing > 0);
        return 0;
    }
    std::vector<EdgeChain> chains;
    for (const AppPoly* polygon : polygons) {
        BuildEdgeChains(*polygon, chains);
    }
    if (chains.empty()) {
        return 0;
    }
    double s = spacing;
    // The frame is enlarged at these angles, so the step must grow with it: a spacing of 100
    // becomes about 141.4 here and is 100 again after the turn back.
    if (angle == 450 || angle == 1350) {
        s *= kSqrt2;
    }
    double t = chains[0].heightOrSlope;
    double highest = t;
    for (const EdgeChain& chain : chains) {
        t = std::min(t, chain.heightOrSlope);
        highest = std::max(highest, chain.heightOrSlope);
    }
    // A device shows no more than its rows: a step below one of them is widened to a multiple
    // of the spacing, and rows outside the band are skipped, starting on the spacing's grid.
    double step = s;
    // With a spacing of 10 and a minStep of 25, the step is 10 * ceil(2.5) = 30, so the rows drawn
    // are still rows of the full hatch.
    if (minStep > s) {
        step = s * std::ceil(minStep / s);
    }
    // Rows stay on the grid counted from the lowest chain start, whatever the band. From t = 0
    // with step 30 and low = 100, the scan begins at 90, so the first row can lie just under low.
    if (low > t) {
        t += std::floor((low - t) / step) * step;
    }
    // An active-edge list: chains wait in the order of their start heights (ties in chain
    // order), and each row steps only the chains that cross it.
    std::vector<int32_t> waiting(chains.size());
    std::iota(waiting.begin(), waiting.end(), 0);
    std::stable_sort(waiting.begin(), waiting.end(), [&](int32_t a, int32_t b) {
        return chains[static_cast<size_t>(a)].heightOrSlope <
               chains[static_cast<size_t>(b)].heightOrSlope;
    });
    size_t nextWaiting = 0;
    std::vector<int32_t> active;
    std::vector<Crossing> crossings;
    int32_t count = 0;
    int32_t rows = 0;
    bool hadCrossings = false;
    do {
        if (t > high) {
            break;
        }
        // Closes up the list in place and keeps its order. Every chain in it was last advanced to
        // the previous row, which is why one common step is right for all.
        size_t kept = 0;
        for (const int32_t c : active) {
            EdgeChain& chain = chains[static_cast<size_t>(c)];
            AdvanceChain(chain, t, step);
            if (chain.state == kActive) {
                active[kept++] = c;
            }
        }
        active.resize(kept);
        while (nextWaiting < waiting.size() &&
               chains[static_cast<size_t>(waiting[nextWaiting])].heightOrSlope <= t) {
            const int32_t c = waiting[nextWaiting++];
            EdgeChain& chain = chains[static_cast<size_t>(c)];
            // Must be read before StartChain replaces the height with the slope. The chain may
            // begin well below t, so its first advance covers t - start and may even finish it.
            const double start = chain.heightOrSlope;
            StartChain(chain);
            AdvanceChain(chain, t, t - start);
            if (chain.state == kActive) {
                active.push_back(c);
            }
        }
        crossings.clear();
        for (const int32_t c : active) {
            const EdgeChain& chain = chains[static_cast<size_t>(c)];
            crossings.push_back(
                Crossing{static_cast<int32_t>(std::trunc(chain.x)), -chain.direction, c});
        }
        // Equal crossings keep the order of their chains.
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
            return a.x != b.x ? a.x < b.x : a.chain < b.chain;
        });
        int32_t sum = 0;
        int32_t spanStart = 0;
        bool inSpan = false;
        for (size_t i = 0; i < crossings.size(); ++i) {
            const Crossing& c = crossings[i];
            // Crossings pair up as first with second, third with fourth; 0, 10, 20, 30 gives 0-10
            // and 20-30. An unpaired last one draws nothing.
            if (mode == kEvenOdd) {
                if (i % 2 == 1) {
                    EmitLine(crossings[i - 1].x, c.x, t, out, count);
                }
                continue;
            }
            // A span runs from where the winding sum leaves zero to where it returns. Weights +1,
            // +1, -1, -1 at 0, 30, 70, 100 give the single span 0-100, where even-odd would leave
            // a gap from 30 to 70. Under kPositive only a +1 can open a span, so a clockwise
            // outline on its own fills nothing.
            const int32_t before = sum;
            sum += c.weight;
            if (!inSpan && before == 0 && (mode == kNonZero || c.weight > 0)) {
                inSpan = true;
                spanStart = c.x;
            } else if (inSpan && sum == 0 && (mode == kNonZero || c.weight < 0)) {
                inSpan = false;
                EmitLine(spanStart, c.x, t, out, count);
            }
        }
        // An empty row does not end the scan while t has not passed the highest chain start, so a
        // gap between separate polygons is crossed.
        hadCrossings = !crossings.empty();
        // A break here keeps the lines made so far, and the count returned covers just those.
        if (++rows % kScanLinesPerPoll == 0 && !PumpMessagesCheckEsc()) {
            break;
        }
        t += step;
    } while (hadCrossings || t <= highest);
    // Clears whatever the vector held beyond the result.
    for (size_t i = static_cast<size_t>(count); i < out.size(); ++i) {
        out[i] = BufferedFillLine{};
    }
    return count;
}

bool FillPoly::Draw(int32_t mode) {
    APort* port = CurrentPort;
    if (port == nullptr) {
        return true;
    }
    // The band of scan heights the visible rectangle covers in the rotated frame.
    GenRect visible;
    port->GetVisibleWorldRect(visible);
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
    // The turned rectangle is tilted, so its extreme heights can lie at any corner. For (0,0) to
    // (100,50) at 450 the heights x + y are 0, 100, 150 and 50, a band of 0 to 150.
    for (const AppPoint corner : {AppPoint(visible.left, visible.bottom),
                                  AppPoint(visible.right, visible.bottom),
                                  AppPoint(visible.right, visible.top),
                                  AppPoint(visible.left, visible.top)}) {
        const double y = angle != 0 ? RotatePoint(corner, angle).y : corner.y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    int32_t pixel = 1;
    port->LengthToWorldY(pixel);
    std::vector<BufferedFillLine> lines(kScratchLines);
    // One spacing is added at both ends so that rows just outside the visible edge are still made;
    // pixel keeps rows from falling closer than one device unit.
    const int32_t n = GenerateBand(mode, lines, low - spacing, high + spacing, pixel);
    for (int32_t i = 0; i < n; ++i) {
        const BufferedFillLine& l = lines[static_cast<size_t>(i)];
        if (l.x1 == l.x2 && l.y1 == l.y2) {
            continue;
        }
        port->MoveTo(l.x1, l.y1);
        port->LineTo(l.x2, l.y2);
    }
    return true;
}

// --- record ---

bool FillPoly::Read(FileObj* stream) {
    if (stream == nullptr || !polygons.empty() || !ownedPolygons.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    int16_t recordAngle = 0;
    int16_t stored = 0;
    // The record header must already be current. The fields are read in file order, and the first
    // failure stops the rest.
    if (stream->GetRecordType() != kRecordType || !stream->GetInt32(&spacing) ||
        !stream->GetInt32(&width) || !stream->GetInt16(&recordAngle) ||
        !stream->GetInt16(&stored)) {
        return false;
    }
    angle = recordAngle;
    // The stored count is not trusted: the polygon groups run to the closing record.
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() != 5) {
            break;
        }
        if (static_cast<int32_t>(ownedPolygons.size()) >= kMaxRecordPolygons) {
            return false;
        }
        auto polygon = std::make_unique<AppPoly>();
        if (!polygon->Read(stream)) {
            // Polygons read before a failure stay in the generator and are freed with it.
            return false;
        }
        ownedPolygons.push_back(polygon.get());
        polygons.push_back(polygon.release());
    }
    // A list that ends in a record of another type counts as a failure, though its polygons are
    // loaded.
    return stream->GetRecordType() == FileObj::kListEnd;
}
