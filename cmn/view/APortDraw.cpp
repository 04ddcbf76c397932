// The drawing operations of the port: text, lines, polylines, arcs, rectangles, rounded
// rectangles, ellipses, polygons, the outline forms of wide lines and arcs, and pixels.
#define ZASSERT_SOURCE "cmn/APort"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/view/DeviceRound.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Largest coordinate and line length that off-NT code passes straight to the device; LineToPoint
// clips from this value up.
constexpr int32_t k16BitLimit = 32767;
// Angles in the arc code are tenths of a degree, so 1800 becomes pi and a full turn is 3600.
constexpr double kTenthToRadian = std::numbers::pi / 1800.0;
// Below this many chords an ellipse outline is no longer an ellipse; also keeps the step
// defined for ellipses smaller than one chord.
constexpr int32_t kMinEllipseChords = 8;

// The conversion runs on the first call and its result is kept for the rest of the run.
int32_t ChordLength() {
    static const int32_t length = MilsToUnits(10.0);
    return length;
}

// The C++ remainder keeps the sign of its left operand, so a negative angle needs one more turn:
// -900 gives -900 and then 2700. A full 3600 becomes 0.
int32_t Mod3600(int32_t a) {
    const int32_t m = a % 3600;
    return m < 0 ? m + 3600 : m;
}

// The upper end is included because a full circle is passed as 0 to 3600.
bool InAngleRange(int32_t a) {
    return a >= 0 && a <= 3600;
}

// Callers widen to 64 bits before subtracting, so the distance between two extreme 32-bit
// coordinates does not overflow.
int64_t Abs64(int64_t v) {
    return v < 0 ? -v : v;
}

// Boxes as 64-bit values so that the sides of huge arcs do not overflow.
struct Box {
    int64_t left, top, right, bottom;
};

// Touching edges count as an overlap. A shape on the border is therefore drawn and left to the
// device to clip, rather than dropped one pixel too early.
bool Overlaps(const Box& b, const plat::DevRect& d) {
    return b.left <= d.right && b.right >= d.left && b.top <= d.bottom && b.bottom >= d.top;
}

// The sine is subtracted because device y grows downwards while angles run counter-clockwise. With
// centre (100, 100) and r 50, angle 900 gives (100, 50), the topmost point.
plat::DevPoint ArcPoint(int32_t cx, int32_t cy, int32_t r, int32_t angle) {
    const double rad = angle * kTenthToRadian;
    return plat::DevPoint{Clamp32(int64_t{cx} + RoundToCoord(r * std::cos(rad))),
                          Clamp32(int64_t{cy} - RoundToCoord(r * std::sin(rad)))};
}

}  // namespace

// The index is checked before it reaches the pen cache; with no valid pen selected the colour
// falls back to 0.
plat::Colour APort::PenColour() const {
    if (currentPen < 0 || currentPen >= kCacheSize) {
        ZASSERT_FAILED();
        return 0;
    }
    return pens[currentPen].colour;
}

// Maps the lower left corner to p and the upper right one to q. A false result tells the caller to
// stop, either because the box was dot-sized and has already been drawn as one pixel, or because
// its corners are outside the range the device accepts.
bool APort::PrepareBox(const GenRect& rect, plat::DevPoint& p, plat::DevPoint& q) {
    AppPoint a(rect.left, rect.bottom);
    AppPoint b(rect.right, rect.top);
    MapToDevice(a);
    MapToDevice(b);
    p = plat::DevPoint{a.x, a.y};
    q = plat::DevPoint{b.x, b.y};
    if (IsDotSized(p, q)) {
        SetPixelAt(AppPoint(rect.left, rect.bottom), PenColour());
        return false;
    }
    return IsDeviceRangeSafe(p, q);
}

// --- Text ---

int32_t APort::DrawText(const char* text, const GenRect& placement, int32_t angle, bool mirrored,
                        int32_t extra) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // With a text font set, the port's mirror inverts the caller's flag, so mirrored text on a
    // mirrored port reads normally again. Without one, the device's own text output is used, and
    // angle, mirroring and extra have no effect.
    if (textFont != nullptr) {
        bool flag = mirror ? !mirrored : mirrored;
        if (rotate) {
            // A rotated port turns text by 270 degrees, or by 90 when it is mirrored. Adding 2700
            // instead of subtracting 900 keeps the sum positive for angles from 0 up, so 0 becomes
            // 2700 and 900 becomes 0.
            angle = flag ? (angle + 900) % 3600 : (angle + 2700) % 3600;
        }
        return textFont->DrawString(this, text, placement, PenColour(), angle, flag, extra);
    }
    AppPoint p(placement.left, placement.top);
    MapToDevice(p);
    dc_->TextOut(p.x, p.y, text);
    return 1;
}

// --- Lines ---

void APort::MoveToPoint(const AppPoint& p) {
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint d = p;
    MapToDevice(d);
    // The start of the next line is kept in device coordinates, in step with the current point of
    // the device context: LineToPoint reads the first, and its plain LineTo relies on the second.
    position = plat::DevPoint{d.x, d.y};
    dc_->MoveTo(d.x, d.y);
}

// Takes device points, unlike LineToPoint, and sends just the part inside the device rectangle. A
// segment wholly outside draws nothing. Used where the raw coordinates may be too large for the
// device.
void APort::DrawSegment(plat::DevPoint c, plat::DevPoint d) {
    const GenRect area(deviceRect.left, deviceRect.top, deviceRect.right, deviceRect.bottom);
    AppPoint a(c.x, c.y);
    AppPoint b(d.x, d.y);
    AppPoint out1 = a;
    AppPoint out2 = b;
    if (ClipSegmentToRect(area, a, b, out1, out2)) {
        dc_->MoveTo(out1.x, out1.y);
        dc_->LineTo(out2.x, out2.y);
    }
}

void APort::LineToPoint(const AppPoint& p) {
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (currentPen < 0 || currentPen >= kCacheSize) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint dp = p;
    MapToDevice(dp);
    const plat::DevPoint c = position;
    const plat::DevPoint d{dp.x, dp.y};
    // A device LineTo leaves out its end pixel, so a line of no length would show nothing; one
    // pixel is set instead.
    if (c == d) {
        SetPixelAt(p, PenColour());
        return;
    }
    int32_t w = pens[currentPen].width;
    LengthToDeviceX(w);
    const bool vertical = c.x == d.x;
    const bool horizontal = c.y == d.y;
    // For a slanted line this is the horizontal distance alone. That is enough, since the value is
    // used just for vertical and horizontal lines.
    const int64_t length = vertical ? Abs64(int64_t{c.y} - d.y) : Abs64(int64_t{c.x} - d.x);
    if (w >= 2 && w <= 4 && (vertical || horizontal) && kind == kKindWindow &&
        (PlatformIsNT || length < k16BitLimit)) {
        // Style and width are copied before the thin pen is selected, because they are needed
        // afterwards to select the caller's pen again.
        const int32_t style = currentPenKey.style;
        const int32_t width = currentPenKey.width;
        const plat::Colour colour = PenColour();
        SelectPen(style, 1, colour);
        // With the null brush, Rectangle draws its border alone, so the brush in use does not show
        // through between the strokes.
        const plat::Brush previousBrush = dc_->SetBrush(plat::kNullBrush);
        const int32_t h = w / 2;
        if (horizontal) {
            // Rectangle leaves out its right and bottom edges. For w 3 and d.y 100, h is 1, top 99
            // and bottom 102, so the border covers rows 99 and 101.
            const int32_t top = d.y - h;
            const int32_t bottom = top + w;
            const int32_t left = std::min(c.x, d.x);
            const int32_t right = std::max(c.x, d.x);
            dc_->Rectangle(left, top, right, bottom);
            if (w == 3) {
                // The border leaves the middle row open at width 3. This second box covers rows
                // 100 and 101 of the example and so closes it.
                dc_->Rectangle(left, top + 1, right, bottom);
            } else if (w == 4) {
                // At width 4 two inner rows are open, and a box one pixel smaller at top and
                // bottom covers exactly those two.
                dc_->Rectangle(left, top + 1, right, bottom - 1);
            }
        } else {
            const int32_t left = d.x - h;
            const int32_t right = left + w;
            const int32_t top = std::min(c.y, d.y);
            const int32_t bottom = std::max(c.y, d.y);
            dc_->Rectangle(left, top, right, bottom);
            if (w == 3) {
                dc_->Rectangle(left + 1, top, right, bottom);
            } else if (w == 4) {
                dc_->Rectangle(left + 1, top, right - 1, bottom);
            }
        }
        SelectPen(style, width, colour);
        dc_->SetBrush(previousBrush);
        // Rectangle does not move the current point, so it is set to the line's end by hand; a
        // following LineTo would otherwise start from the old place.
        dc_->MoveTo(d.x, d.y);
    } else if (!PlatformIsNT && (Distance(AppPoint(c.x, c.y), AppPoint(d.x, d.y)) >= k16BitLimit ||
                                 Abs64(c.x) >= k16BitLimit || Abs64(c.y) >= k16BitLimit ||
                                 Abs64(d.x) >= k16BitLimit || Abs64(d.y) >= k16BitLimit)) {
        DrawSegment(c, d);
    } else {
        dc_->LineTo(d.x, d.y);
    }
    position = d;
}

void APort::DrawPolyline(const AppPoly& poly, bool close) {
    const int32_t n = poly.GetCount();
    if (n <= 2) {
        return;
    }
    MoveToPoint(poly[0]);
    for (int32_t i = 1; i < n; ++i) {
        LineToPoint(poly[i]);
    }
    if (close) {
        LineToPoint(poly[0]);
    }
}

// The index wraps at n, so the last step returns to the first vertex and closes the outline. For a
// triangle the targets are vertices 1, 2 and 0.
void APort::DrawPolygonLines(const AppPoly& poly) {
    const int32_t n = poly.GetCount();
    if (n <= 2) {
        return;
    }
    MoveToPoint(poly[0]);
    for (int32_t i = 1; i <= n; ++i) {
        LineToPoint(poly[i % n]);
    }
}

// The shared buffer keeps its capacity between calls, which saves an allocation for each polyline.
// It is one static vector for all ports, so calls must not overlap; DevicePolylineCopy uses a
// vector of its own.
void APort::DevicePolyline(plat::Dc* dc, const plat::DevPoint* points, int32_t count) {
    if (dc == nullptr || points == nullptr || count <= 0) {
        return;
    }
    static std::vector<plat::DevPoint> buffer;
    buffer.assign(points, points + count);
    dc->Polyline(buffer.data(), count);
    buffer.clear();
}

void APort::DevicePolylineCopy(plat::Dc* dc, const plat::DevPoint* points, int32_t count) {
    if (dc == nullptr || points == nullptr || count <= 0) {
        return;
    }
    const std::vector<plat::DevPoint> copy(points, points + count);
    dc->Polyline(copy.data(), count);
}

// --- Arcs ---

bool APort::PrepareArc(const AppPoint& centre, int32_t radius, int32_t& a, int32_t& b,
                       plat::DevPoint& c, int32_t& r) {
    r = radius;
    LengthToDeviceX(r);
    // A circle this small has no visible shape, so its centre pixel stands for it.
    if (r <= 1) {
        SetPixelAt(centre, PenColour());
        return false;
    }
    if (mirror) {
        ZASSERT(InAngleRange(a) && InAngleRange(b));
        // A mirror maps angle x to 1800 - x and reverses the direction, so the two ends change
        // places. The arc 0 to 900 becomes 900 to 1800. A full circle 0 to 3600 becomes 1800 to
        // 1800, and DrawDeviceArc draws equal angles as a whole turn.
        const int32_t na = Mod3600(5400 - b);
        const int32_t nb = Mod3600(5400 - a);
        a = na;
        b = nb;
    }
    if (rotate) {
        ZASSERT(InAngleRange(a) && InAngleRange(b));
        // Adding 2700 turns the arc by 90 degrees clockwise. An end at 900 comes out as 0, which
        // DrawDeviceArc reads as 3600 when it walks the quadrants.
        a = Mod3600(a + 2700);
        b = Mod3600(b + 2700);
    }
    AppPoint p = centre;
    MapToDevice(p);
    c = plat::DevPoint{p.x, p.y};
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

void APort::DrawArcAt(const AppPoint& centre, int32_t radius, int32_t a, int32_t b) {
    plat::DevPoint c;
    int32_t r = 0;
    if (PrepareArc(centre, radius, a, b, c, r)) {
        DrawDeviceArc(dc_, c.x, c.y, r, a, b);
    }
}

void APort::DrawArc(const AppArc& arc) {
    AppPoint centre;
    int32_t radius = 0;
    int32_t a = 0;
    int32_t b = 0;
    arc.GetParams(&centre, &radius, &a, &b);
    DrawArcAt(centre, radius, a, b);
}

// The pen stays selected after the call and later pen drawing uses it.
void APort::DrawArcPen(const AppArc& arc, int32_t width, plat::Colour colour) {
    SelectPen(kPenSolid, width, colour);
    DrawArc(arc);
}

// Draws counter-clockwise from a to b in device coordinates. An arc whose box misses the device is
// dropped, one wholly inside goes out in a single call, and one that crosses the border is cut
// into pieces so that hidden quadrants are skipped.
void APort::DrawDeviceArc(plat::Dc* dc, int32_t cx, int32_t cy, int32_t r, int32_t a, int32_t b) {
    if (dc == nullptr) {
        return;
    }
    // The extra pixel on the right and bottom is there because the device leaves those edges of
    // the box out.
    const Box box{int64_t{cx} - r, int64_t{cy} - r, int64_t{cx} + r + 1, int64_t{cy} + r + 1};
    // Culled against the device of the port being drawn, which is the current one.
    const APort* owner = CurrentPort != nullptr ? CurrentPort : this;
    const plat::DevRect& d = owner->deviceRect;
    if (!Overlaps(box, d)) {
        return;
    }
    // Off NT, device coordinates hold 16 bits, so an arc whose box does not fit is left out
    // altogether.
    if (!PlatformIsNT &&
        (2 * int64_t{r} > 32766 || Abs64(box.left) > 32766 || Abs64(box.right) > 32766 ||
         Abs64(box.top) > 32766 || Abs64(box.bottom) > 32766)) {
        return;
    }
    const int32_t bl = Clamp32(box.left);
    const int32_t bt = Clamp32(box.top);
    const int32_t br = Clamp32(box.right);
    const int32_t bb = Clamp32(box.bottom);
    plat::DevPoint s = ArcPoint(cx, cy, r, a);
    const plat::DevPoint e = ArcPoint(cx, cy, r, b);
    // The device draws a whole ellipse when start and end coincide. A short arc whose ends round
    // to the same pixel must therefore not reach Arc; this one-step line sets a single pixel. The
    // 1800 limit lets a real full circle, 0 to 3600, pass on.
    if (s == e && a < b && b < a + 1800) {
        dc->MoveTo(s.x, s.y);
        dc->LineTo(s.x, s.y + 1);
        return;
    }
    if (s == e && b < a) {
        dc->MoveTo(s.x, s.y);
        dc->LineTo(s.x, s.y - 1);
        return;
    }
    if (box.left >= d.left && box.right <= d.right && box.top >= d.top && box.bottom <= d.bottom) {
        dc->Arc(bl, bt, br, bb, s.x, s.y, e.x, e.y);
        return;
    }
    // Quadrant by quadrant, so that a huge circle of which little is visible still draws.
    if (b == 0) {
        b = 3600;
    }
    if (a == 3600) {
        a = 0;
    }
    int32_t q = a / 900;
    if (q < 0 || q > 3) {
        ZASSERT_FAILED();
        return;
    }
    // Five steps suffice, since an arc can return to the quadrant it began in. From 450 to 300 it
    // visits quadrants 0, 1, 2, 3 and then 0 again, where a is 0 and the end is found.
    for (int32_t step = 0; step < 5; ++step) {
        int32_t m = 900 * (q + 1);
        const int32_t middle = 900 * q + 450;
        plat::DevPoint j;
        Box quadrant{};
        // For each quadrant, j is the point on the circle where it ends going counter-clockwise,
        // and the box is the quarter of the full box that contains it. Quadrant 0 is the upper
        // right one and ends at the top.
        switch (q) {
            case 0:
                j = plat::DevPoint{cx, bt};
                quadrant = Box{cx, box.top, box.right, cy};
                break;
            case 1:
                j = plat::DevPoint{bl, cy};
                quadrant = Box{box.left, box.top, cx, cy};
                break;
            case 2:
                j = plat::DevPoint{cx, bb};
                quadrant = Box{box.left, cy, cx, box.bottom};
                break;
            default:
                j = plat::DevPoint{br, cy};
                quadrant = Box{cx, cy, box.right, box.bottom};
                break;
        }
        bool last = false;
        // The arc ends here if b lies ahead of a and not beyond this quadrant. From 300 to 1200,
        // the first step has m 900 and goes on; the second has a 900 and m 1800, so m becomes 1200
        // and the piece stops at e.
        if (a < b && m >= b) {
            m = b;
            j = e;
            last = true;
        }
        if (Overlaps(quadrant, d)) {
            // A piece that spans the middle of its quadrant is split there. From 300 to 1200, the
            // first piece holds 450 and goes out as 300 to 450 and 450 to 900, while 900 to 1200
            // stays whole.
            if (a < middle && middle < m) {
                const plat::DevPoint mid = ArcPoint(cx, cy, r, middle);
                // Pieces whose ends share a row or a column are skipped, which also keeps
                // coinciding ends, and with them a whole ellipse, away from Arc.
                if (mid.x != s.x && mid.y != s.y) {
                    dc->Arc(bl, bt, br, bb, s.x, s.y, mid.x, mid.y);
                }
                if (mid.x != j.x && mid.y != j.y) {
                    dc->Arc(bl, bt, br, bb, mid.x, mid.y, j.x, j.y);
                }
            } else if (j.x != s.x && j.y != s.y) {
                dc->Arc(bl, bt, br, bb, s.x, s.y, j.x, j.y);
            }
        }
        if (last) {
            break;
        }
        s = j;
        // The next quadrant begins where this one ended. After the fourth, the angle restarts at
        // 0, so an arc through 0 such as 2700 to 900 meets a < b on its second step.
        a = m == 3600 ? 0 : m;
        q = (q + 1) % 4;
    }
}

// --- Rectangles and ellipses ---

void APort::DrawRect(const GenRect& rect) {
    PaintRect(rect, false);
}

void APort::FillRect(const GenRect& rect) {
    PaintRect(rect, true);
}

// Both forms use the current pen for the border. The outline form puts in the null brush for the
// call and restores the old one afterwards, so the caller's brush survives.
void APort::PaintRect(const GenRect& rect, bool filled) {
    if (!IsDrawing()) {
        ZASSERT_FAILED();
    }
    if (dc_ == nullptr) {
        return;
    }
    plat::DevPoint p, q;
    if (!PrepareBox(rect, p, q)) {
        return;
    }
    if (filled) {
        // Device y grows downwards, so the upper right corner q supplies the top and p the bottom.
        dc_->Rectangle(p.x, q.y, q.x, p.y);
        return;
    }
    const plat::Brush previous = dc_->SetBrush(plat::kNullBrush);
    dc_->Rectangle(p.x, q.y, q.x, p.y);
    dc_->SetBrush(previous);
}

namespace {

// The corner size of a rounded rectangle; a divisor of 0 or less gives square corners.
int32_t CornerSize(const plat::DevPoint& p, const plat::DevPoint& q, int32_t divisor) {
    if (divisor <= 0) {
        ZASSERT_FAILED();
        return 0;
    }
    // This is the full width and height of the corner ellipse, hence the factor of 2. A box of 100
    // by 40 with divisor 4 gives 40 * 2 / 4 = 20, a corner radius of 10.
    const int64_t side = std::min(Abs64(int64_t{q.x} - p.x), Abs64(int64_t{q.y} - p.y));
    return Clamp32(side * 2 / divisor);
}

}  // namespace

void APort::DrawRoundRect(const GenRect& rect, int32_t divisor) {
    PaintRoundRect(rect, divisor, false);
}

void APort::FillRoundRect(const GenRect& rect, int32_t divisor) {
    PaintRoundRect(rect, divisor, true);
}

void APort::PaintRoundRect(const GenRect& rect, int32_t divisor, bool filled) {
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    plat::DevPoint p, q;
    if (!PrepareBox(rect, p, q)) {
        return;
    }
    ZASSERT(IsDrawing());
    const int32_t c = CornerSize(p, q, divisor);
    if (filled) {
        dc_->RoundRect(p.x, q.y, q.x, p.y, c, c);
        return;
    }
    const plat::Brush previous = dc_->SetBrush(plat::kNullBrush);
    dc_->RoundRect(p.x, q.y, q.x, p.y, c, c);
    dc_->SetBrush(previous);
}

void APort::DrawEllipse(const AppEllps& ellipse) {
    if (!IsDrawing()) {
        ZASSERT_FAILED();
    }
    if (dc_ == nullptr) {
        return;
    }
    // The sums are made in 64 bits and clamped, so an ellipse near the coordinate limit does not
    // wrap round. Normalize then orders the sides, which PrepareBox takes as left, bottom, right
    // and top.
    GenRect box(
        Clamp32(int64_t{ellipse.cx} - ellipse.rx), Clamp32(int64_t{ellipse.cy} - ellipse.ry),
        Clamp32(int64_t{ellipse.cx} + ellipse.rx), Clamp32(int64_t{ellipse.cy} + ellipse.ry));
    box.Normalize();
    plat::DevPoint p, q;
    if (!PrepareBox(box, p, q)) {
        return;
    }
    const plat::Brush previous = dc_->SetBrush(plat::kNullBrush);
    dc_->Ellipse(p.x, q.y, q.x, p.y);
    dc_->SetBrush(previous);
}

void APort::FillEllipse(const AppEllps& ellipse) {
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AppPoint cp(ellipse.cx, ellipse.cy);
    MapToDevice(cp);
    const plat::DevPoint c{cp.x, cp.y};
    int32_t a = ellipse.rx;
    LengthToDeviceX(a);
    int32_t b = ellipse.ry;
    LengthToDeviceY(&b);
    // On a window, an ellipse of at most one pixel in both radii goes to the pixel case below;
    // other kinds of port get a real ellipse even then.
    if (a > 1 || b > 1 || kind != kKindWindow) {
        int32_t ea = a;
        int32_t eb = b;
        if (rotate) {
            std::swap(ea, eb);
        }
        const plat::DevPoint p{Clamp32(int64_t{c.x} - ea), Clamp32(int64_t{c.y} - eb)};
        const plat::DevPoint q{Clamp32(int64_t{c.x} + ea), Clamp32(int64_t{c.y} + eb)};
        // Off NT, corners out of the device's range cannot go to Ellipse, so control falls through
        // to the drawing by rows.
        if (PlatformIsNT || IsDeviceRangeSafe(p, q)) {
            dc_->Ellipse(p.x, p.y, q.x, q.y);
            return;
        }
    }
    if (a <= 1 && b <= 1) {
        dc_->SetPixel(c.x, c.y, PenColour());
        return;
    }
    FillEllipseSpans(c, a, b);
}

// Fills with pen lines, so the colour is that of the selected pen and not of the brush.
void APort::FillEllipseSpans(const plat::DevPoint& centre, int32_t a, int32_t b) {
    if (dc_ == nullptr || a < 0 || b < 0) {
        return;
    }
    // One row per device line, from its left to its right edge, only where the device is.
    const int64_t firstRow = std::max<int64_t>(int64_t{centre.y} - b, deviceRect.top);
    const int64_t lastRow =
        std::min<int64_t>(int64_t{centre.y} + b, int64_t{deviceRect.bottom} - 1);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        const double dy = static_cast<double>(row - centre.y);
        // The half width follows from the ellipse equation. With a 10, b 5 and a row 3 from the
        // centre, t is 1 - 9/25 = 0.64, its root 0.8 and the half width 8. A flat ellipse, with b
        // 0, takes its full width and avoids the division.
        const double t = b == 0 ? 0.0 : 1.0 - (dy * dy) / (static_cast<double>(b) * b);
        const int64_t half = static_cast<int64_t>(std::floor(a * std::sqrt(std::max(0.0, t))));
        const int64_t left = std::max<int64_t>(int64_t{centre.x} - half, deviceRect.left - 1);
        // LineTo stops before its end point, so one is added: a half width of 8 covers 17 pixels.
        // The limits lie one pixel beyond the device and keep the coordinates small.
        const int64_t right = std::min<int64_t>(int64_t{centre.x} + half + 1, deviceRect.right + 1);
        if (left < right) {
            dc_->MoveTo(static_cast<int32_t>(left), static_cast<int32_t>(row));
            dc_->LineTo(static_cast<int32_t>(right), static_cast<int32_t>(row));
        }
    }
}

void APort::FillPolygon(const AppPoly& poly) {
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t n = poly.GetCount();
    if (n <= 0) {
        return;
    }
    plat::DevPoint p, q;
    // The bounds are tested once for the whole polygon. A dot-sized one is finished as a pixel,
    // and one out of range is dropped before memory is taken for its points.
    if (!PrepareBox(poly.GetBounds(), p, q)) {
        return;
    }
    std::vector<plat::DevPoint> points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        AppPoint v = poly[i];
        MapToDevice(v);
        points[static_cast<size_t>(i)] = plat::DevPoint{v.x, v.y};
    }
    dc_->Polygon(points.data(), n);
}

void APort::FillHatchedRect(const GenRect& rect, plat::Colour colour) {
    int32_t w = 1;
    LengthToDeviceX(w);
    SelectPen(kPenSolid, w, colour);
    // A hatched brush of the right colour that is already selected is kept, and its use count goes
    // up in place of a new selection.
    if (currentBrush >= 0 && currentBrush < kCacheSize && brushes[currentBrush].colour == colour &&
        IsHatchedBrush(brushes[currentBrush])) {
        ++brushes[currentBrush].useCount;
    } else {
        SelectBrush(colour, true);
    }
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // In transparent mode the gaps between the hatch lines keep what was drawn before; in opaque
    // mode they would be painted over.
    const plat::BackgroundMode previous = dc_->SetBackgroundMode(plat::BackgroundMode::Transparent);
    FillRect(rect);
    dc_->SetBackgroundMode(previous);
}

// --- Outlines from pen lines ---

void APort::DrawRectLines(const GenRect& rect) {
    MoveTo(rect.left, rect.bottom);
    LineTo(rect.left, rect.top);
    LineTo(rect.right, rect.top);
    LineTo(rect.right, rect.bottom);
    LineTo(rect.left, rect.bottom);
}

void APort::DrawRoundRectLines(const GenRect& rect, int32_t divisor) {
    int32_t e = 0;
    if (divisor <= 0) {
        ZASSERT_FAILED();
    } else {
        // Here the result is the corner radius itself, in world units. A box of 100 by 40 with
        // divisor 4 gives 10. A bad divisor leaves 0, and the arcs then shrink to single pixels on
        // the corners.
        e = static_cast<int32_t>(
            std::min(int64_t{rect.right} - rect.left, int64_t{rect.top} - rect.bottom) / divisor);
    }
    const int32_t l = rect.left;
    const int32_t b = rect.bottom;
    const int32_t r = rect.right;
    const int32_t t = rect.top;
    // The sides run counter-clockwise from the bottom, each followed by the arc at its end. Each
    // side starts with its own MoveTo, since an arc does not update the stored position. In the
    // 100 by 40 example the bottom runs from 10 to 90.
    MoveTo(l + e, b);
    LineTo(r - e, b);
    DrawArcAt(AppPoint(r - e, b + e), e, 2700, 3600);
    MoveTo(r, b + e);
    LineTo(r, t - e);
    DrawArcAt(AppPoint(r - e, t - e), e, 0, 900);
    MoveTo(r - e, t);
    LineTo(l + e, t);
    DrawArcAt(AppPoint(l + e, t - e), e, 900, 1800);
    MoveTo(l, t - e);
    LineTo(l, b + e);
    DrawArcAt(AppPoint(l + e, b + e), e, 1800, 2700);
}

void APort::DrawEllipseLines(const AppEllps& ellipse) {
    const int32_t cx = ellipse.cx;
    const int32_t cy = ellipse.cy;
    const int32_t rx = ellipse.rx;
    const int32_t ry = ellipse.ry;
    if (rx < 1 || ry < 1) {
        SetPixelAt(AppPoint(cx, cy), PenColour());
        return;
    }
    // The circumference of the larger radius is divided by the chord length and rounded. A radius
    // of ten chord lengths gives 62.83 + 0.5, cut to 63 chords.
    int32_t n =
        static_cast<int32_t>(std::numbers::pi * 2.0 * std::max(rx, ry) / ChordLength() + 0.5);
    if (n < kMinEllipseChords) {
        n = kMinEllipseChords;
    }
    const double step = 2.0 * std::numbers::pi / n;
    MoveTo(Clamp32(int64_t{cx} + rx), cy);
    // The loop includes n, whose angle is a full turn, so the last chord closes the outline at the
    // starting point.
    for (int32_t i = 0; i <= n; ++i) {
        LineTo(RoundToCoord(cx + rx * std::cos(i * step)),
               RoundToCoord(cy + ry * std::sin(i * step)));
    }
}

namespace {

// The offset perpendicular to the segment, of length h.
AppPoint SideOffset(const AppPoint& p1, const AppPoint& p2, int32_t h) {
    if (p1.x == p2.x) {
        return AppPoint(h, 0);
    }
    if (p1.y == p2.y) {
        return AppPoint(0, h);
    }
    // The cosine and sine of this angle are those of the segment's direction turned by a quarter.
    // From (0, 0) to (30, 40) with h 10 the offset is (8, -6), and 30 * 8 - 40 * 6 = 0 confirms
    // the right angle.
    const double theta =
        std::atan2(static_cast<double>(p1.x) - p2.x, static_cast<double>(p2.y) - p1.y);
    return AppPoint(RoundToCoord(h * std::cos(theta)), RoundToCoord(h * std::sin(theta)));
}

AppPoint Offset(const AppPoint& p, const AppPoint& o, int32_t sign) {
    return AppPoint(Clamp32(int64_t{p.x} + sign * int64_t{o.x}),
                    Clamp32(int64_t{p.y} + sign * int64_t{o.y}));
}

}  // namespace

// Shows a wide line by its edges: a circle at each end and two parallel sides. Coinciding ends
// leave one circle.
void APort::DrawLineOutline(const LineOutline& line) {
    const AppPoint& p1 = line.p1;
    const AppPoint& p2 = line.p2;
    const int32_t h = line.width / 2;
    int32_t px = 1;
    if (!LengthToWorldX(px)) {
        px = 1;
    }
    // Here px is the world length of one pixel, or 1 if it cannot be converted. Up to one and a
    // half pixels of half width the two sides would run together, so a single line is drawn. With
    // width 10 and px 4, h is 5, not above 6, and the line is thin.
    const bool thin = h <= 1.5 * px;
    if (p1 != p2) {
        if (thin) {
            MoveToPoint(p1);
            LineToPoint(p2);
            return;
        }
        const AppPoint o = SideOffset(p1, p2, h);
        DrawArc(AppArc(p1, h, 0, 3600));
        DrawArc(AppArc(p2, h, 0, 3600));
        MoveToPoint(Offset(p1, o, 1));
        LineToPoint(Offset(p2, o, 1));
        MoveToPoint(Offset(p1, o, -1));
        LineToPoint(Offset(p2, o, -1));
        return;
    }
    if (!thin) {
        DrawArc(AppArc(p1, h, 0, 3600));
    } else {
        MoveToPoint(p1);
        LineToPoint(p1);
    }
}

void APort::DrawArcOutline(const ArcOutline& arc) {
    int32_t h = arc.width / 2;
    int32_t px = 1;
    if (!LengthToWorldX(px)) {
        px = 1;
    }
    bool thin = false;
    if (1.5 * px >= h) {
        thin = true;
        h = 0;
    }
    const int32_t outer = Clamp32(int64_t{arc.radius} + h);
    int32_t inner = Clamp32(int64_t{arc.radius} - h);
    // A pen wider than the arc's diameter has no inner edge. With radius 5 and width 20, h is 10
    // and inner -5, so just the outer arc, at radius 15, is drawn.
    if (inner < 0) {
        thin = true;
        inner = outer;
        h = 0;
    }
    const int32_t a = arc.startAngle;
    const int32_t b = arc.endAngle;
    // A closed circle has no ends and so gets no end circles.
    if (a == b || (a == 0 && b == 3600)) {
        DrawArcAt(arc.centre, outer, a, b);
        if (!thin) {
            DrawArcAt(arc.centre, inner, a, b);
        }
        return;
    }
    DrawArcAt(arc.centre, outer, a, b);
    if (!thin) {
        DrawArcAt(arc.centre, inner, a, b);
        // The end circles are centred on the arc's middle line and have radius h, so they touch
        // both the outer and the inner edge.
        const AppArc centreLine(arc.centre, arc.radius, a, b);
        DrawArcAt(centreLine.GetStartPoint(), h, 0, 3600);
        DrawArcAt(centreLine.GetEndPoint(), h, 0, 3600);
    }
}

// --- Wide segments ---

void APort::DrawWideLine(const AppPoint& p1, const AppPoint& p2, int32_t width,
                         plat::Colour colour) {
    const int32_t h = width / 2;
    int32_t px = 1;
    if (!LengthToWorldX(px)) {
        px = 1;
    }
    const int32_t t = (3 * px) / 2;
    if (p1 == p2) {
        if (h <= t) {
            DrawClippedWideLine(p1, p1, width, colour, 0);
        } else {
            DrawArcPen(AppArc(p1, h, 0, 3600), 1, colour);
        }
        return;
    }
    if (h <= t) {
        DrawClippedWideLine(p1, p2, 1, colour, 0);
        return;
    }
    const AppPoint o = SideOffset(p1, p2, h);
    DrawArcPen(AppArc(p1, h, 0, 3600), 1, colour);
    DrawArcPen(AppArc(p2, h, 0, 3600), 1, colour);
    DrawClippedWideLine(Offset(p1, o, 1), Offset(p2, o, 1), 1, colour, 0);
    DrawClippedWideLine(Offset(p1, o, -1), Offset(p2, o, -1), 1, colour, 0);
}

void APort::DrawClippedWideLine(const AppPoint& p1, const AppPoint& p2, int32_t width,
                                plat::Colour colour, int32_t style) {
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A window that is not mirrored is mapped right here from the snapshot and the scale factors;
    // other ports go through MapToDevice.
    const bool snapshotPath = kind == kKindWindow && !mirror;
    plat::DevPoint a, b;
    if (snapshotPath) {
        const GenRect& w = snapshot.world;
        const plat::DevRect& d = snapshot.device;
        a.x =
            Clamp32(int64_t{RoundDeviceCoord((static_cast<double>(p1.x) - w.left) * scaleX)} + d.left);
        a.y = Clamp32(int64_t{d.bottom} -
                      RoundDeviceCoord((static_cast<double>(p1.y) - w.bottom) * scaleY));
        b.x =
            Clamp32(int64_t{RoundDeviceCoord((static_cast<double>(p2.x) - w.left) * scaleX)} + d.left);
        b.y = Clamp32(int64_t{d.bottom} -
                      RoundDeviceCoord((static_cast<double>(p2.y) - w.bottom) * scaleY));
        // The device width is worked out again when the world width differs from the last call,
        // which suits long runs of equal segments. It is kept at 1 or more so that a thin line
        // stays visible.
        if (width != segWorldWidth) {
            segWorldWidth = width;
            int32_t dw = width;
            LengthToDeviceX(dw);
            segDeviceWidth = std::max(dw, 1);
        }
        const int32_t dw = segDeviceWidth;
        const bool vertical = a.x == b.x;
        const bool horizontal = a.y == b.y;
        if (style == 0 && dw >= 2 && dw <= 5 && (vertical || horizontal)) {
            SelectPen(kPenSolid, 1, colour);
            if (vertical) {
                const int32_t x = a.x - dw / 2;
                // Clamping along the line keeps coordinates small for the device without moving
                // the line sideways.
                const int32_t y1 = std::clamp(a.y, 0, 30000);
                const int32_t y2 = std::clamp(b.y, 0, 30000);
                for (int32_t i = 0; i < dw; ++i) {
                    dc_->MoveTo(x + i, y1);
                    dc_->LineTo(x + i, y2);
                }
            } else {
                const int32_t y = a.y - dw / 2;
                const int32_t x1 = std::clamp(a.x, 0, 30000);
                const int32_t x2 = std::clamp(b.x, 0, 30000);
                for (int32_t i = 0; i < dw; ++i) {
                    dc_->MoveTo(x1, y + i);
                    dc_->LineTo(x2, y + i);
                }
            }
            return;
        }
    } else {
        AppPoint q1 = p1;
        AppPoint q2 = p2;
        MapToDevice(q1);
        MapToDevice(q2);
        a = plat::DevPoint{q1.x, q1.y};
        b = plat::DevPoint{q2.x, q2.y};
    }
    int32_t gdiStyle = kPenSolid;
    int32_t penWidth = 1;
    // Style 0 is solid in the width asked for; 1 is dashed and 2 dotted. Those two, and any other
    // value, use width 1.
    switch (style) {
        case 0:
            penWidth = width;
            break;
        case 1:
            gdiStyle = kPenDash;
            break;
        case 2:
            gdiStyle = kPenDot;
            break;
        default:
            break;
    }
    if (kind != kKindWindow && style == 0) {
        int32_t m = 1;
        if (kind == kKindPrinter && !GetPortHooks().GetMinPrintedLineWidth(m)) {
            ZASSERT_FAILED();
            m = 1;
        }
        // The minimum is in device units and the pen width in world units, so they are compared on
        // the device and the minimum is converted back. If the minimum is 3 and the pen maps to 1,
        // the pen gets the world length of 3 device units.
        int32_t dw = penWidth;
        LengthToDeviceX(dw);
        if (m > dw) {
            int32_t w = m;
            LengthToWorldX(w);
            penWidth = w;
        }
    }
    SelectPen(gdiStyle, penWidth, colour);
    if (!PlatformIsNT && (Abs64(int64_t{b.x} - a.x) > 16000 || Abs64(a.x) > 16000 ||
                          Abs64(a.y) > 16000 || Abs64(b.x) > 16000 || Abs64(b.y) > 16000)) {
        DrawSegment(a, b);
        return;
    }
    const bool dashed = style == 1 || style == 2;
    plat::BackgroundMode previous = plat::BackgroundMode::Opaque;
    // The gaps of a dashed or dotted line must show what lies beneath, so the background is
    // transparent for this one line and then put back.
    if (dashed) {
        previous = dc_->SetBackgroundMode(plat::BackgroundMode::Transparent);
    }
    dc_->MoveTo(a.x, a.y);
    dc_->LineTo(b.x, b.y);
    if (dashed) {
        dc_->SetBackgroundMode(previous);
    }
}

// --- Pixels and scrolling ---

void APort::SetPixelAt(const AppPoint& p, plat::Colour colour) {
    AppPoint d = p;
    MapToDevice(d);
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    dc_->SetPixel(d.x, d.y, colour);
}

// Takes device coordinates as they are, while SetPixelAt maps a world point first.
void APort::SetDevicePixel(int32_t x, int32_t y, plat::Colour colour) {
    if (!IsDrawing() || dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    dc_->SetPixel(x, y, colour);
}

void APort::ScrollBits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t srcX,
                       int32_t srcY, plat::BlitOp op) {
    if (dc_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Source and target are the same device context, so this moves pixels within the port's own
    // surface.
    dc_->BitBlt(x, y, width, height, dc_, srcX, srcY, op);
}
