// Playing a checked picture onto any device context: logical coordinates go through the
// picture's world transform, window and viewport onto its reference device, and from its
// frame onto the target rectangle.
#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "platform/graphics/Metafile.h"

namespace plat {

namespace {

// Drawings nest their saved states a few levels deep.
constexpr size_t kMaxSavedStates = 1024;

// Converts to a device coordinate without an out-of-range cast: the value is rounded to the
// nearest integer and clamped to the 32-bit limits first, since converting a double outside the
// range of int32_t is undefined behaviour. For example 2.6 gives 3 and 1e12 gives 2147483647.
int32_t ToInt(double v) {
    // Infinity and NaN can come out of the divisions and products in the mapping. They must be
    // caught here because std::clamp hands a NaN straight through to the cast.
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

// The coordinate state that a picture can change and save. SAVEDC and RESTOREDC copy it as a
// whole, so a field added here is saved and restored with no further code. The defaults map
// logical units one to one onto reference pixels.
struct Mapping {
    int32_t mapMode = U_MM_TEXT;
    double wox = 0, woy = 0, wex = 1, wey = 1;
    double vox = 0, voy = 0, vex = 1, vey = 1;
    double xf[6] = {1, 0, 0, 1, 0, 0};  // x' = x m11 + y m21 + dx; y' = x m12 + y m22 + dy
    // Arc direction belongs to the saved state, so a restore also brings back the direction that
    // was in force at the save.
    bool clockwise = false;
};

using Object = std::variant<std::monostate, Pen, Brush, Font>;

// Replays records one at a time. Run walks the picture and hands records to Play, which either
// changes the mapping in m_, changes the object table, or maps coordinates and calls the device.
// The device receives finished target pixels and needs no knowledge of the picture's own
// transform. Picture and device are held by reference, so both must outlive the player.
class Player final : public RecordPlayer {
public:
    // The object table gets one slot for each handle the picture declares, all starting as
    // std::monostate, which stands for an empty slot.
    Player(const Metafile& picture, Dc& dc, const DevRect& target, const DevRect& frame)
        : picture_(picture), dc_(dc), objects_(picture.HandleCount()) {
        // The frame must not be empty, because its width and height are divisors here. A frame 200
        // pixels wide shown on a target 400 wide gives sx_ = 2. The two axes are scaled
        // independently, so a target of other proportions stretches the picture.
        fx_ = double(frame.left);
        fy_ = double(frame.top);
        sx_ = double(target.Width()) / double(frame.Width());
        sy_ = double(target.Height()) / double(frame.Height());
        tx_ = target.left;
        ty_ = target.top;
        const DevPoint px = picture.DevicePixels(), mm = picture.DeviceMillimetres();
        // Reference pixels per millimetre, used by the fixed map modes alone. A non-positive size
        // on either side would make the ratio meaningless, so 4 is used instead.
        pxPerMmX_ = (px.x > 0 && mm.x > 0) ? double(px.x) / mm.x : 4.0;
        pxPerMmY_ = (px.y > 0 && mm.y > 0) ? double(px.y) / mm.y : 4.0;
    }

    Dc& Device() override { return dc_; }
    // Puts back every state the picture saved and left saved.
    void RestoreAll() {
        // One device restore is issued for each entry of saved_, because an entry is added exactly
        // when the device state is saved. The mapping in m_ is left as it is, so this is for the
        // end of playing.
        for (; !saved_.empty(); saved_.pop_back()) {
            dc_.RestoreState();
        }
    }
    void Play(const MetaRecord& r) override;

    bool Run(const RecordFilter& filter) {
        for (const MetaRecord& original : picture_.Records()) {
            // The end record stops the loop before the filter is asked, so a filter is not called
            // for it.
            if (original.type == U_EMR_EOF) {
                break;
            }
            if (!filter) {
                Play(original);
                continue;
            }
            // The filter gets a copy it may alter before it is played, which leaves the picture
            // unchanged for the next playing. It also gets the player itself, so it can play
            // records of its own or reach the device. The copy is avoided when there is no filter.
            MetaRecord copy = original;
            switch (filter(copy, *this)) {
                case PlayAction::Play:
                    Play(copy);
                    break;
                case PlayAction::Skip:
                    break;
                case PlayAction::Stop:
                    // Stop leaves at once, with any states the picture saved still on the device;
                    // PlayMetafile puts them back through RestoreAll.
                    return false;
            }
        }
        return true;
    }

private:
    // Logical units per reference pixel of the fixed map modes (y up for all of them).
    double FixedScale() const {
        // The returned numbers are the length of one logical unit in millimetres. MM_HIENGLISH,
        // for instance, counts thousandths of an inch, and 25.4 / 1000 = 0.0254. Zero marks the
        // modes without a fixed size and steers Reference to another branch.
        switch (m_.mapMode) {
            case U_MM_LOMETRIC:
                return 0.1;
            case U_MM_HIMETRIC:
                return 0.01;
            case U_MM_LOENGLISH:
                return 0.254;
            case U_MM_HIENGLISH:
                return 0.0254;
            case U_MM_TWIPS:
                return 25.4 / 1440;
            default:
                return 0;
        }
    }
    void Reference(double x, double y, double& dx, double& dy) const {
        // The world transform comes first, and window and viewport work on its result. The outcome
        // stays in doubles so that Map rounds once, after the frame has been scaled to the target.
        const double lx = x * m_.xf[0] + y * m_.xf[2] + m_.xf[4];
        const double ly = x * m_.xf[1] + y * m_.xf[3] + m_.xf[5];
        const double fixed = FixedScale();
        if (m_.mapMode == U_MM_ISOTROPIC || m_.mapMode == U_MM_ANISOTROPIC) {
            // With window extent 200, viewport extent 100 and both origins 0, logical x = 50 lands
            // on reference pixel 25. The window extents are divisors, which is why Play ignores
            // records that would set either of them to zero.
            dx = (lx - m_.wox) * m_.vex / m_.wex + m_.vox;
            dy = (ly - m_.woy) * m_.vey / m_.wey + m_.voy;
        } else if (fixed > 0) {
            dx = (lx - m_.wox) * fixed * pxPerMmX_ + m_.vox;
            // The fixed modes count y upwards while pixels count downwards, hence the minus sign.
            // At 4 pixels per millimetre in MM_LOMETRIC, y = 100 is 10 mm and lands 40 pixels
            // above the viewport origin.
            dy = -(ly - m_.woy) * fixed * pxPerMmY_ + m_.voy;
        } else {
            dx = lx - m_.wox + m_.vox;
            dy = ly - m_.woy + m_.voy;
        }
    }
    DevPoint Map(const DevPoint& p) const {
        double dx, dy;
        Reference(p.x, p.y, dx, dy);
        // From reference pixels to the target: subtract the frame's corner, scale, add the
        // target's corner. With the frame starting at 100, sx_ = 2 and the target at 10, reference
        // x = 150 becomes 10 + 50 * 2 = 110.
        return DevPoint{ToInt(tx_ + (dx - fx_) * sx_), ToInt(ty_ + (dy - fy_) * sy_)};
    }
    DevRect MapRect(const DevRect& r) const {
        const DevPoint a = Map({r.left, r.top}), b = Map({r.right, r.bottom});
        // Negative extents or an upward y axis can put the mapped left or top on the far side, so
        // the corners go through NormalisedRect before the device sees them.
        return NormalisedRect(a.x, a.y, b.x, b.y);
    }
    // Target pixels per logical unit along x and y.
    double ScaleX() const {
        // Maps the origin and a point one unit along x and measures the distance between them.
        // Subtracting the mapped origin cancels all offsets, and the hypotenuse keeps the length
        // right when the world transform rotates. It calls Reference and not Map, since rounding
        // to whole pixels would ruin a scale such as 0.3.
        double x0, y0, x1, y1;
        Reference(0, 0, x0, y0);
        Reference(1, 0, x1, y1);
        return std::hypot((x1 - x0) * sx_, (y1 - y0) * sy_);
    }
    double ScaleY() const {
        double x0, y0, x1, y1;
        Reference(0, 0, x0, y0);
        Reference(0, 1, x1, y1);
        return std::hypot((x1 - x0) * sx_, (y1 - y0) * sy_);
    }
    // Whether the mapping turns counter-clockwise into clockwise.
    bool Mirrors() const {
        double x0, y0, x1, y1, x2, y2;
        Reference(0, 0, x0, y0);
        Reference(1, 0, x1, y1);
        Reference(0, 1, x2, y2);
        // The determinant of the linear part of the whole mapping. Its sign tells whether
        // orientation is kept: plain MM_TEXT with positive scales gives a positive value, while
        // MM_LOMETRIC flips y and gives a negative one.
        const double det = (x1 - x0) * sx_ * (y2 - y0) * sy_ - (x2 - x0) * sx_ * (y1 - y0) * sy_;
        return det < 0;
    }
    std::vector<DevPoint> MapAll(const std::vector<DevPoint>& points) const {
        std::vector<DevPoint> out;
        out.reserve(points.size());
        for (const DevPoint& p : points) {
            out.push_back(Map(p));
        }
        return out;
    }
    // Finds the slot for a handle, or null when there is none. The cast to unsigned turns negative
    // handles into very large ones, so a single upper bound refuses them too. Slot 0 is never
    // handed out.
    Object* At(int32_t index) {
        const uint32_t i = static_cast<uint32_t>(index);
        return i >= 1 && i < objects_.size() ? &objects_[i] : nullptr;
    }
    void Select(uint32_t index);
    void PlayArc(const MetaRecord& r);
    void PlayPolyDraw(const MetaRecord& r);
    void PlayAngleArc(const MetaRecord& r);
    void Multiply(const float* xf, bool left);

    const Metafile& picture_;
    Dc& dc_;
    std::vector<Object> objects_;
    Mapping m_;
    // Runs in step with the states this picture saved on the device; the two must be pushed and
    // popped together.
    std::vector<Mapping> saved_;
    // Saves made beyond kMaxSavedStates. They are the innermost ones, so a restore has to use them
    // up before it touches saved_.
    int64_t uncountedSaves_ = 0;
    double fx_, fy_, sx_, sy_, tx_, ty_;
    double pxPerMmX_, pxPerMmY_;
};

void Player::Select(uint32_t index) {
    // A handle with the stock bit set names a predefined object and not a slot of the table. Those
    // objects go to the device unscaled.
    if (index & U_STOCK_OBJECT) {
        switch (index & ~U_STOCK_OBJECT) {
            case 0:
                dc_.SetBrush(kWhiteBrush);
                break;
            case 1:
                dc_.SetBrush(Brush{BrushStyle::Solid, Hatch::Horizontal, 0xC0C0C0});
                break;
            case 2:
                dc_.SetBrush(Brush{BrushStyle::Solid, Hatch::Horizontal, 0x808080});
                break;
            case 3:
                dc_.SetBrush(Brush{BrushStyle::Solid, Hatch::Horizontal, 0x404040});
                break;
            case 4:
                dc_.SetBrush(kBlackBrush);
                break;
            case 5:
                dc_.SetBrush(kNullBrush);
                break;
            case 6:
                dc_.SetPen(kWhitePen);
                break;
            case 7:
                dc_.SetPen(kBlackPen);
                break;
            case 8:
                dc_.SetPen(kNullPen);
                break;
            default:
                break;  // stock fonts and the palette
        }
        return;
    }
    Object* o = At(static_cast<int32_t>(index));
    // An unknown handle, like an empty slot below, selects nothing and leaves the device with the
    // pen, brush and font it had.
    if (!o) {
        return;
    }
    if (const Pen* pen = std::get_if<Pen>(o)) {
        // Scaling works on a copy and uses the mapping in force at the moment of selection. The
        // table keeps logical units, so selecting the same pen again after a mapping change gives
        // a new width, while a mapping change alone does not alter the pen already on the device.
        Pen scaled = *pen;
        // Width 0 stays 0, but a pen that had a width must not shrink to nothing: width 1 at scale
        // 0.2 rounds to 0 and is raised to 1.
        scaled.width = pen->width <= 0 ? 0 : std::max(1, ToInt(pen->width * ScaleX()));
        dc_.SetPen(scaled);
    } else if (const Brush* brush = std::get_if<Brush>(o)) {
        dc_.SetBrush(*brush);
    } else if (const Font* font = std::get_if<Font>(o)) {
        Font scaled = *font;
        // The scales are lengths and so not negative, which means the sign of the height survives:
        // -12 at scale 1.5 becomes -18.
        scaled.height = ToInt(font->height * ScaleY());
        scaled.width = ToInt(font->width * ScaleX());
        dc_.SetFont(scaled);
    }
}

void Player::Multiply(const float* f, bool left) {
    // Left: the new transform applies before the current one.
    const double a[6] = {f[0], f[1], f[2], f[3], f[4], f[5]};
    // The current matrix is copied first because the lines below overwrite m_.xf while they still
    // need its old values.
    double b[6];
    std::copy(std::begin(m_.xf), std::end(m_.xf), b);
    // The product applies p first and then q, with points as row vectors. Order matters: if the
    // current transform doubles and the new one shifts by 10, x = 5 gives 30 for a left multiply
    // (shift, then double) and 20 for a right one.
    const double* p = left ? a : b;
    const double* q = left ? b : a;
    m_.xf[0] = p[0] * q[0] + p[1] * q[2];
    m_.xf[1] = p[0] * q[1] + p[1] * q[3];
    m_.xf[2] = p[2] * q[0] + p[3] * q[2];
    m_.xf[3] = p[2] * q[1] + p[3] * q[3];
    m_.xf[4] = p[4] * q[0] + p[5] * q[2] + q[4];
    m_.xf[5] = p[4] * q[1] + p[5] * q[3] + q[5];
}

void Player::PlayArc(const MetaRecord& r) {
    const DevRect box = MapRect(r.rect);
    DevPoint s = Map(r.points[0]), e = Map(r.points[1]);
    // The arc's sense on the target depends on both the picture's direction and the mapping, and
    // either one reverses it. Two reversals cancel, so the ends are swapped when exactly one
    // applies.
    if (Mirrors() != m_.clockwise) {
        std::swap(s, e);
    }
    const int32_t l = box.left, t = box.top, rr = box.right, b = box.bottom;
    switch (r.type) {
        case U_EMR_ARC:
            dc_.Arc(l, t, rr, b, s.x, s.y, e.x, e.y);
            break;
        case U_EMR_CHORD:
            dc_.Chord(l, t, rr, b, s.x, s.y, e.x, e.y);
            break;
        case U_EMR_PIE:
            dc_.Pie(l, t, rr, b, s.x, s.y, e.x, e.y);
            break;
        case U_EMR_ARCTO: {
            // A line from the current position to the arc's start, the arc, and the position
            // at its end; the points on the ellipse come from the rays.
            const double cx = (double(r.rect.left) + r.rect.right) / 2;
            const double cy = (double(r.rect.top) + r.rect.bottom) / 2;
            const double ax = std::abs(double(r.rect.right) - r.rect.left) / 2;
            const double ay = std::abs(double(r.rect.bottom) - r.rect.top) / 2;
            auto onEllipse = [&](const DevPoint& p) {
                // Works in logical coordinates, with y negated so that angles grow
                // counter-clockwise. The given point only fixes a ray from the centre and need not
                // lie on the ellipse.
                const double ray = std::atan2(-(p.y - cy), p.x - cx);
                // Turns the ray's angle into the ellipse's parameter, which differs from it unless
                // both half axes are equal. With ax = 20, ay = 10 and a ray at 45 degrees, the
                // parameter is atan2(20, 10), about 63.4 degrees, and the point (8.9, 8.9) from
                // the centre does lie on that ray.
                const double a = std::atan2(ax * std::sin(ray), ay * std::cos(ray));
                return Map(DevPoint{ToInt(cx + ax * std::cos(a)), ToInt(cy - ay * std::sin(a))});
            };
            const DevPoint first = onEllipse(m_.clockwise ? r.points[1] : r.points[0]);
            const DevPoint last = onEllipse(m_.clockwise ? r.points[0] : r.points[1]);
            // For either direction this line goes to the point belonging to points[0] and the
            // final move to the one belonging to points[1]. The swap of s and e concerns only the
            // Arc call, so the current position does not depend on it.
            dc_.LineTo(m_.clockwise ? last.x : first.x, m_.clockwise ? last.y : first.y);
            dc_.Arc(l, t, rr, b, s.x, s.y, e.x, e.y);
            dc_.MoveTo(m_.clockwise ? first.x : last.x, m_.clockwise ? first.y : last.y);
            break;
        }
        default:
            break;
    }
}

void Player::PlayAngleArc(const MetaRecord& r) {
    const double cx = r.points[0].x, cy = r.points[0].y, radius = r.values[1];
    // Angles arrive in degrees, counter-clockwise from the x axis; subtracting the sine from cy is
    // what makes them so where y grows downwards.
    const double a0 = r.reals[0] * std::numbers::pi / 180,
                 sweep = r.reals[1] * std::numbers::pi / 180;
    const double a1 = a0 + sweep;
    const DevPoint start =
        Map(DevPoint{ToInt(cx + radius * std::cos(a0)), ToInt(cy - radius * std::sin(a0))});
    const DevPoint end =
        Map(DevPoint{ToInt(cx + radius * std::cos(a1)), ToInt(cy - radius * std::sin(a1))});
    // The line to the start and the move to the end happen even when nothing is drawn between
    // them, so the records that follow continue from the right place for a zero sweep or radius.
    dc_.LineTo(start.x, start.y);
    if (sweep != 0 && radius > 0) {
        const DevRect box = MapRect(DevRect{ToInt(cx - radius), ToInt(cy - radius),
                                            ToInt(cx + radius), ToInt(cy + radius)});
        DevPoint s = start, e = end;
        // A negative sweep runs clockwise and a mirroring mapping reverses the sense, so the ends
        // are swapped when just one of the two holds. The picture's arc direction plays no part
        // here.
        if ((sweep < 0) != Mirrors()) {
            std::swap(s, e);
        }
        // A sweep of a full turn or more is passed with both ends equal. Without this, 450 degrees
        // would have the ends of a quarter arc.
        if (std::abs(sweep) >= 2 * std::numbers::pi) {
            e = s;
        }
        dc_.Arc(box.left, box.top, box.right, box.bottom, s.x, s.y, e.x, e.y);
    }
    dc_.MoveTo(end.x, end.y);
}

void Player::PlayPolyDraw(const MetaRecord& r) {
    const std::vector<DevPoint> pts = MapAll(r.points);
    // Until a move starts a new figure, closing leads back to where the pen stood before this
    // record. That position is already in target pixels, like pts.
    DevPoint figureStart = dc_.GetCurrentPosition();
    for (size_t i = 0; i < pts.size(); ++i) {
        // The two masked bits hold the kind of point; the close flag is a separate bit that may
        // accompany it.
        const uint8_t kind = r.pointTypes[i] & 0x06;
        const bool close = (r.pointTypes[i] & U_PT_CLOSEFIGURE) != 0;
        if (kind == U_PT_MOVETO) {
            dc_.MoveTo(pts[i].x, pts[i].y);
            // Each move begins a figure, and this is the point that a later close flag draws back
            // to.
            figureStart = pts[i];
        } else if (kind == U_PT_BEZIERTO && i + 2 < pts.size()) {
            // A cubic curve, as chords.
            const DevPoint p0 = dc_.GetCurrentPosition();
            const DevPoint& p1 = pts[i];
            const DevPoint& p2 = pts[i + 1];
            const DevPoint& p3 = pts[i + 2];
            constexpr int kSteps = 16;
            // The control points are already mapped, which gives the same curve as mapping it
            // afterwards because the mapping is affine. At k = 8, t is 0.5 and the weights are
            // 1/8, 3/8, 3/8 and 1/8, so x values 0, 0, 16, 16 give 8. The last step has u = 0 and
            // ends exactly on p3.
            for (int k = 1; k <= kSteps; ++k) {
                const double t = double(k) / kSteps, u = 1 - t;
                const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x +
                                 t * t * t * p3.x;
                const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y +
                                 t * t * t * p3.y;
                dc_.LineTo(ToInt(x), ToInt(y));
            }
            // Moves to the curve's third point, whose flag decides on closing; the loop's own
            // increment then steps past it.
            i += 2;
            if (r.pointTypes[i] & U_PT_CLOSEFIGURE) {
                dc_.LineTo(figureStart.x, figureStart.y);
            }
            continue;
        } else {
            dc_.LineTo(pts[i].x, pts[i].y);
        }
        if (close) {
            dc_.LineTo(figureStart.x, figureStart.y);
        }
    }
}

void Player::Play(const MetaRecord& r) {
    // A filter may hand in records it has changed or built itself, so the number of points is
    // tested before they are used.
    auto has = [&](size_t n) { return r.points.size() >= n; };
    switch (r.type) {
        case U_EMR_POLYGON:
        case U_EMR_POLYGON16: {
            const std::vector<DevPoint> pts = MapAll(r.points);
            dc_.Polygon(pts.data(), static_cast<int32_t>(pts.size()));
            break;
        }
        case U_EMR_POLYLINE:
        case U_EMR_POLYLINE16: {
            const std::vector<DevPoint> pts = MapAll(r.points);
            dc_.Polyline(pts.data(), static_cast<int32_t>(pts.size()));
            break;
        }
        case U_EMR_POLYDRAW:
            // PlayPolyDraw reads a type for each point, so lists of different lengths are not
            // played.
            if (r.pointTypes.size() == r.points.size()) {
                PlayPolyDraw(r);
            }
            break;
        case U_EMR_SETWINDOWEXTEX:
            // An extent of zero on either axis leaves both as they were, since Reference would
            // divide by it.
            if (has(1) && r.points[0].x != 0 && r.points[0].y != 0) {
                m_.wex = r.points[0].x;
                m_.wey = r.points[0].y;
            }
            break;
        case U_EMR_SETWINDOWORGEX:
            if (has(1)) {
                m_.wox = r.points[0].x;
                m_.woy = r.points[0].y;
            }
            break;
        case U_EMR_SETVIEWPORTEXTEX:
            if (has(1) && r.points[0].x != 0 && r.points[0].y != 0) {
                m_.vex = r.points[0].x;
                m_.vey = r.points[0].y;
            }
            break;
        case U_EMR_SETVIEWPORTORGEX:
            if (has(1)) {
                m_.vox = r.points[0].x;
                m_.voy = r.points[0].y;
            }
            break;
        case U_EMR_SETPIXELV:
            if (has(1)) {
                const DevPoint p = Map(r.points[0]);
                dc_.SetPixel(p.x, p.y, r.colour);
            }
            break;
        case U_EMR_SETMAPMODE:
            // Other modes are ignored. The extents stay stored when a fixed mode is chosen, though
            // Reference does not use them until the mode is isotropic or anisotropic.
            if (r.values[0] >= U_MM_MIN && r.values[0] <= U_MM_MAX) {
                m_.mapMode = r.values[0];
            }
            break;
        case U_EMR_SETBKMODE:
            dc_.SetBackgroundMode(static_cast<BackgroundMode>(r.values[0]));
            break;
        case U_EMR_SETPOLYFILLMODE:
            dc_.SetFillMode(static_cast<FillMode>(r.values[0]));
            break;
        case U_EMR_SETROP2:
            dc_.SetRop(static_cast<RasterOp>(r.values[0]));
            break;
        case U_EMR_SETTEXTALIGN:
            dc_.SetTextAlign(static_cast<uint32_t>(r.values[0]));
            break;
        case U_EMR_SETTEXTCOLOR:
            dc_.SetTextColour(r.colour);
            break;
        case U_EMR_SETBKCOLOR:
            dc_.SetBackgroundColour(r.colour);
            break;
        case U_EMR_MOVETOEX:
            if (has(1)) {
                const DevPoint p = Map(r.points[0]);
                dc_.MoveTo(p.x, p.y);
            }
            break;
        case U_EMR_LINETO:
            if (has(1)) {
                const DevPoint p = Map(r.points[0]);
                dc_.LineTo(p.x, p.y);
            }
            break;
        case U_EMR_INTERSECTCLIPRECT:
            dc_.IntersectClipRect(MapRect(r.rect));
            break;
        case U_EMR_SCALEVIEWPORTEXTEX:
        case U_EMR_SCALEWINDOWEXTEX: {
            const int32_t* v = r.values;
            if (v[0] != 0 && v[1] != 0 && v[2] != 0 && v[3] != 0 && v[1] != 0) {
                double& ex = r.type == U_EMR_SCALEVIEWPORTEXTEX ? m_.vex : m_.wex;
                double& ey = r.type == U_EMR_SCALEVIEWPORTEXTEX ? m_.vey : m_.wey;
                // The values are two fractions, numerator before denominator, for x and then y. An
                // extent of 200 with 3 and 2 becomes 300. Extents are doubles, so repeated scaling
                // does not lose fractions.
                ex = ex * v[0] / v[1];
                ey = ey * v[2] / v[3];
            }
            break;
        }
        case U_EMR_SAVEDC:
            // Deeper than any drawing nests, a save would only take memory (a large picture of
            // nothing but saves): it is counted, and its restore restores nothing.
            if (saved_.size() >= kMaxSavedStates) {
                ++uncountedSaves_;
                break;
            }
            // The device state and the mapping are saved as a pair. The object table is not part
            // of either, so objects created after a save remain after its restore.
            dc_.SaveState();
            saved_.push_back(m_);
            break;
        case U_EMR_RESTOREDC: {
            // Relative (negative) levels only go back to the states this picture saved.
            const int64_t depth = int64_t(saved_.size()) + uncountedSaves_;
            // A negative value counts back from the innermost save and a positive one names a save
            // from the outside, starting at 1. With three saves open, -1 undoes one level and 1
            // undoes all three, while 0 would ask for four and is ignored. The 64-bit type lets
            // the smallest int32_t be negated without overflow.
            int64_t pops = r.values[0] < 0 ? -int64_t{r.values[0]} : depth - r.values[0] + 1;
            if (pops < 1 || pops > depth) {
                break;
            }
            // With 1024 stored saves, 5 uncounted ones and 7 levels to undo, 5 come off the
            // counter and 2 are real restores. The range check above ensures that the remaining
            // pops never exceed the size of saved_.
            const int64_t uncounted = std::min(pops, uncountedSaves_);
            uncountedSaves_ -= uncounted;
            pops -= uncounted;
            while (pops-- > 0) {
                dc_.RestoreState();
                m_ = saved_.back();
                saved_.pop_back();
            }
            break;
        }
        case U_EMR_SETWORLDTRANSFORM:
        case U_EMR_MODIFYWORLDTRANSFORM:
            switch (r.values[0]) {
                case U_MWT_IDENTITY:
                    std::copy_n(Mapping{}.xf, 6, m_.xf);
                    break;
                case U_MWT_LEFTMULTIPLY:
                    Multiply(r.reals, true);
                    break;
                case U_MWT_RIGHTMULTIPLY:
                    Multiply(r.reals, false);
                    break;
                // Decode gives this mode to U_EMR_SETWORLDTRANSFORM, which has none of its own, so
                // both record types share this switch.
                case 4:
                    std::copy_n(r.reals, 6, m_.xf);
                    break;
                default:
                    break;
            }
            break;
        case U_EMR_SELECTOBJECT:
            Select(static_cast<uint32_t>(r.values[0]));
            break;
        case U_EMR_CREATEPEN:
        case U_EMR_EXTCREATEPEN:
            if (Object* o = At(r.values[0])) {
                // The low four bits carry the line style; higher ones, such as the geometric flag,
                // are dropped. Styles above 5 are drawn solid. Both kinds of pen record store
                // handle, style and width in the same places.
                const int32_t style = r.values[1] & 0x0F;
                *o = Pen{style <= 5 ? static_cast<PenStyle>(style) : PenStyle::Solid,
                         std::max(0, r.values[2]), r.colour};
            }
            break;
        case U_EMR_CREATEBRUSHINDIRECT:
            if (Object* o = At(r.values[0])) {
                const int32_t style = r.values[1];
                const int32_t hatch = r.values[2];
                *o = Brush{style == 1   ? BrushStyle::Null
                           : style == 2 ? BrushStyle::Hatched
                                        : BrushStyle::Solid,
                           hatch >= 0 && hatch <= 5 ? static_cast<Hatch>(hatch) : Hatch::Horizontal,
                           r.colour};
            }
            break;
        case U_EMR_DELETEOBJECT:
            // Only the table slot is emptied. The device is not told, so what was selected on it
            // stays selected.
            if (Object* o = At(r.values[0])) {
                *o = std::monostate{};
            }
            break;
        case U_EMR_ANGLEARC:
            if (has(1)) {
                PlayAngleArc(r);
            }
            break;
        case U_EMR_ELLIPSE: {
            const DevRect b = MapRect(r.rect);
            dc_.Ellipse(b.left, b.top, b.right, b.bottom);
            break;
        }
        case U_EMR_RECTANGLE: {
            const DevRect b = MapRect(r.rect);
            dc_.Rectangle(b.left, b.top, b.right, b.bottom);
            break;
        }
        case U_EMR_ROUNDRECT:
            if (has(1)) {
                const DevRect b = MapRect(r.rect);
                // The corner size is a length and not a position, so it is multiplied by the
                // scales; Map would add the origins to it.
                dc_.RoundRect(b.left, b.top, b.right, b.bottom, ToInt(r.points[0].x * ScaleX()),
                              ToInt(r.points[0].y * ScaleY()));
            }
            break;
        case U_EMR_ARC:
        case U_EMR_CHORD:
        case U_EMR_PIE:
        case U_EMR_ARCTO:
            if (has(2)) {
                PlayArc(r);
            }
            break;
        case U_EMR_EXTFLOODFILL:
            // Only the fill up to a border colour is drawn.
            if (has(1) && r.values[1] == U_FLOODFILLBORDER) {
                const DevPoint p = Map(r.points[0]);
                dc_.FloodFill(p.x, p.y, r.colour);
            }
            break;
        case U_EMR_SETARCDIRECTION:
            m_.clockwise = r.values[0] == U_AD_CLOCKWISE;
            break;
        case U_EMR_EXTSELECTCLIPRGN:
            // Region coordinates are in reference-device pixels; the clip is their bounds.
            if (r.values[0] == U_RGN_COPY) {
                if (r.values[1] == 0) {
                    dc_.RemoveClip();
                } else {
                    // These corners bypass Map, and with it the world transform, window and
                    // viewport, and take only the step from frame to target.
                    const DevPoint a{ToInt(tx_ + (r.rect.left - fx_) * sx_),
                                     ToInt(ty_ + (r.rect.top - fy_) * sy_)};
                    const DevPoint b{ToInt(tx_ + (r.rect.right - fx_) * sx_),
                                     ToInt(ty_ + (r.rect.bottom - fy_) * sy_)};
                    dc_.SetClipRect(NormalisedRect(a.x, a.y, b.x, b.y));
                }
            } else if (r.values[0] == U_RGN_AND && r.values[1] != 0) {
                const DevPoint a{ToInt(tx_ + (r.rect.left - fx_) * sx_),
                                 ToInt(ty_ + (r.rect.top - fy_) * sy_)};
                const DevPoint b{ToInt(tx_ + (r.rect.right - fx_) * sx_),
                                 ToInt(ty_ + (r.rect.bottom - fy_) * sy_)};
                dc_.IntersectClipRect(NormalisedRect(a.x, a.y, b.x, b.y));
            }
            break;
        case U_EMR_EXTCREATEFONTINDIRECTW:
            if (Object* o = At(r.values[0])) {
                *o = r.font;
            }
            break;
        case U_EMR_EXTTEXTOUTA:
        case U_EMR_EXTTEXTOUTW:
            if (has(1) && !r.text.empty()) {
                const DevPoint p = Map(r.points[0]);
                dc_.TextOut(p.x, p.y, r.text);
            }
            break;
        default:
            // Accepted, and nothing to draw: brush origin, meta region, excluded clips,
            // stretch mode, miter limit, palettes, comments.
            break;
    }
}

}  // namespace

bool PlayMetafile(const Metafile& picture, Dc& dc, const DevRect& target,
                  const RecordFilter& filter) {
    const DevRect frame = picture.FramePixels();
    // Nothing to draw counts as played to the end. Returning here also keeps the zero size away
    // from the divisions in the Player constructor.
    if (target.IsEmpty() || frame.IsEmpty()) {
        return true;
    }
    Player player(picture, dc, target, frame);
    // This outer save shields the caller from the selections, colours and clipping the picture
    // leaves behind. The picture's own saves lie inside it, so RestoreAll must run before the
    // final restore, or that restore would undo an inner save instead. A filter's stop passes
    // through the same steps.
    dc.SaveState();
    const bool finished = player.Run(filter);
    player.RestoreAll();
    dc.RestoreState();
    return finished;
}

}  // namespace plat
