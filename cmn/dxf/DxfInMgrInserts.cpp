// Inserts of blocks and the transforms that place a block's objects: scaling about the
// origin, moving by the insertion point and turning about it.
#define ZASSERT_SOURCE "cmn/DxfInMgr"
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "cmn/database/DrawObj.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/dxf/DxfInMgr.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/GenMath.h"

namespace {

// 1000 mils of 2540 units, used as the upper limit of a scaled text height.
constexpr int32_t kOneInch = 2540000;

// Takes a double so that a result can be tested before it is cast to int32_t. A value that is not
// a number compares false and counts as outside.
bool InRange(double units) {
    return std::fabs(units) <= kDxfRangeLimit;
}

// A coordinate times the factor, through millimetres and back; false outside the range.
bool ScaleCoordinate(int32_t value, double factor, int32_t& out) {
    const double mm = UnitsToMm(value) * factor;
    // One millimetre is 100000 units, so the test is made in units. 2540000 units are 25.4 mm;
    // times 2 they are 50.8 mm, or 5080000 units.
    if (!InRange(mm * 100000.0)) {
        return false;
    }
    out = MmToUnits(mm);
    return true;
}

// On failure X may already be scaled while Y is not, so callers work on a copy and drop it.
bool ScalePoint(AppPoint& p, double factor) {
    return ScaleCoordinate(p.x, factor, p.x) && ScaleCoordinate(p.y, factor, p.y);
}

// A width times the factor, at least 1 mil; false outside the range.
bool ScaleWidth(int32_t width, double factor, int32_t& out) {
    const double scaled = std::trunc(width * factor);
    if (!InRange(scaled)) {
        return false;
    }
    // 5080 units times 0.25 is 1270, which is raised to 2540.
    out = std::max(static_cast<int32_t>(scaled), kDxfOneMil);
    return true;
}

// The offsets are int64_t so that the sum of a box edge and an offset cannot overflow before it is
// tested.
bool BoundsInRange(const AppRect& b, int64_t dx, int64_t dy) {
    return InRange(double(b.left + dx)) && InRange(double(b.right + dx)) &&
           InRange(double(b.bottom + dy)) && InRange(double(b.top + dy));
}

}  // namespace

bool DxfInMgr::EnterBlock(const DxfBlock& block) {
    // The depth is tested first, so a refusal for depth leaves the block out of the set. A failed
    // insertion means the block is already being converted, directly or through another block, and
    // would recurse without end. After false there is nothing to undo.
    if (insertDepth_ >= kMaxInsertDepth || !activeBlocks_.insert(&block).second) {
        return false;
    }
    ++insertDepth_;
    return true;
}

// Must follow each successful EnterBlock once; otherwise the block would stay marked as active and
// later inserts of it would fail.
void DxfInMgr::LeaveBlock(const DxfBlock& block) {
    activeBlocks_.erase(&block);
    --insertDepth_;
}

bool DxfInMgr::ConvertInsert(const DxfInsert& insert, DxfObjectList& out, bool report) {
    return InsertBlock(insert, out, report, [&](const DxfBlock& block, DxfObjectList& objects) {
        // The scale passed is 1.0 because PlaceInsertObjects applies the insert's own factor
        // afterwards.
        return ConvertEntities(block, objects, report, 1.0);
    });
}

bool DxfInMgr::InsertBlock(const DxfInsert& insert, DxfObjectList& out, bool report,
                           const std::function<bool(const DxfBlock&, DxfObjectList&)>& convert) {
    const DxfBlock* block = reader_.FindBlock(insert.blockName);
    bool converted = false;
    if (block != nullptr && EnterBlock(*block)) {
        // The objects go to a list of their own, so a failure can discard them without touching
        // what the output already holds.
        DxfObjectList objects;
        converted = convert(*block, objects);
        // The block is left even when its conversion failed, and before placing, so that the next
        // insert of the same block can start.
        LeaveBlock(*block);
        converted = converted && PlaceInsertObjects(insert, objects);
        if (converted) {
            // Ownership passes to the output here; the local list holds plain pointers and deletes
            // nothing.
            out.insert(out.end(), objects.begin(), objects.end());
        } else {
            // Covers objects made before an entity failed as well as those that could not be
            // placed.
            DeleteDxfObjects(objects);
        }
    }
    if (!converted && report && log_ != nullptr) {
        LogEntityResMessage(kMsgInsertFailed, insert.id);
    }
    return converted;
}

// The order matters because scaling is about the origin. A point at (10,0) with factor 2, inserted
// at (100,0) and turned by 90 degrees, goes to (20,0), (120,0) and (100,20). Moved first, it would
// scale to (220,0).
bool DxfInMgr::PlaceInsertObjects(const DxfInsert& insert, DxfObjectList& objects) {
    const std::optional<int32_t> x = ToUnitsInRange(insert.at.x);
    const std::optional<int32_t> y = ToUnitsInRange(insert.at.y);
    // RotateObjects passes over an unusable angle in silence, so the angle is tested here to make
    // the insert fail. ScaleObjects stands last so that the objects are not changed when an
    // earlier test fails.
    if (!x || !y || !(std::fabs(insert.rotation) < 1e9) || !ScaleObjects(objects, insert.xScale)) {
        return false;
    }
    // Tested before the move, while the objects still have valid coordinates, so that no moved
    // coordinate leaves the range.
    for (const DrawObj* obj : objects) {
        if (!BoundsInRange(obj->GetBounds(), *x, *y)) {
            return false;
        }
    }
    TranslateObjects(objects, insert.at.x, insert.at.y);
    RotateObjects(objects, insert.rotation, insert.at.x, insert.at.y);
    // Turning can swing an object that was inside the range out of it, so the boxes are tested
    // again.
    for (const DrawObj* obj : objects) {
        if (!BoundsInRange(obj->GetBounds(), 0, 0)) {
            return false;
        }
    }
    return true;
}

// On false, objects earlier in the list are already scaled and later ones are not, so the caller
// has to discard the whole list, as InsertBlock does.
bool DxfInMgr::ScaleObjects(DxfObjectList& objects, double factor) {
    // Leaving early also spares the objects the trip through millimetres and the minimum width.
    if (factor == 1.0) {
        return true;
    }
    if (!std::isfinite(factor)) {
        return false;
    }
    // Several texts can share one style. Without this set, two texts on a style of height 100000
    // with factor 2 would raise it to 400000 instead of 200000.
    std::unordered_set<TextStyle*> scaledStyles;
    for (DrawObj* obj : objects) {
        switch (obj->GetKind()) {
            case ObjKind::kLine: {
                auto* line = static_cast<Line*>(obj);
                AppPoint s;
                AppPoint e;
                line->GetEndPoints(s, e);
                int32_t width = 0;
                // Both ends and the width are worked out in local values first, so a line that
                // fails keeps its old shape.
                if (!ScalePoint(s, factor) || !ScalePoint(e, factor) ||
                    !ScaleWidth(line->GetWidth(), factor, width)) {
                    return false;
                }
                line->SetEnds(s.x, s.y, e.x, e.y, width);
                break;
            }
            case ObjKind::kArc: {
                auto* arc = static_cast<MorvelArc*>(obj);
                const double radius = RoundHalfAway(arc->GetAppArc().GetRadius() * factor);
                AppPoint centre = arc->GetAppArc().centre;
                int32_t width = 0;
                if (!InRange(radius) || !ScalePoint(centre, factor) ||
                    !ScaleWidth(arc->GetWidth(), factor, width)) {
                    return false;
                }
                // A radius that rounds to less than one unit becomes 1 mil, and a large one stops
                // at 60000 mils. The range test above makes the cast valid.
                arc->SetRadius(radius < 1.0
                                   ? kDxfOneMil
                                   : std::min(static_cast<int32_t>(radius), kDxfMaxRadius));
                arc->SetCentre(centre);
                arc->SetWidth(std::min(width, MorvelArc::kMaxWidth));
                break;
            }
            case ObjKind::kPoly:
            case ObjKind::kPcbPoly: {
                auto* polygon = static_cast<VPolyObj*>(obj);
                // The points are scaled in a copy and set together, so a point out of range leaves
                // the polygon as it was.
                std::vector<AppPoint> points;
                polygon->GetPolygonRef().GetPoints(points);
                for (AppPoint& p : points) {
                    if (!ScalePoint(p, factor)) {
                        return false;
                    }
                }
                polygon->SetPolygon(AppPoly(points), false);
                break;
            }
            case ObjKind::kText:
            case ObjKind::kAttr: {
                auto* text = static_cast<MorvelText*>(obj);
                AppPoint anchor = text->GetLocation();
                if (!ScalePoint(anchor, factor)) {
                    return false;
                }
                text->SetLocation(anchor);
                TextStyle* style = text->GetTextStyle();
                // The height belongs to the style and not to the text, and it is changed here just
                // for styles with a stroke font.
                if (style != nullptr && style->GetStrokeFont() != nullptr &&
                    scaledStyles.insert(style).second) {
                    const double height = RoundHalfAway(style->GetHeight() * factor);
                    // Clamped as a double, before the cast. A height of 1270000 times 3 would be
                    // 3810000 and is held at 2540000.
                    style->SetHeight(static_cast<int32_t>(std::clamp(height, 1.0, double(kOneInch))));
                }
                break;
            }
            default:
                break;
        }
    }
    // The texts' boxes follow their styles' new heights.
    for (DrawObj* obj : objects) {
        // A second pass is needed because a style may be scaled after the position of a text is
        // set. PlaceInsertObjects reads these boxes next.
        if (obj->GetKind() == ObjKind::kText || obj->GetKind() == ObjKind::kAttr) {
            obj->UpdateBounds();
        }
    }
    return true;
}

void DxfInMgr::TranslateObjects(DxfObjectList& objects, double x, double y) {
    if (x == 0.0 && y == 0.0) {
        return;
    }
    // ToUnits does not test the range, so a caller has to do so first, as PlaceInsertObjects does.
    const AppPoint offset(ToUnits(x), ToUnits(y));
    for (DrawObj* obj : objects) {
        obj->Translate(offset, 0);
    }
}

void DxfInMgr::RotateObjects(DxfObjectList& objects, double angle, double x, double y) {
    if (angle == 0.0 || !(std::fabs(angle) < 1e9)) {
        return;
    }
    // -90 degrees gives 3600 - 900 = 2700. For -450 the sum is -900, which the next step lifts to
    // 2700. Digits past the tenth are cut, not rounded: 12.38 gives 123.
    int64_t tenths = (3600 + static_cast<int64_t>(angle * 10.0)) % 3600;
    if (tenths < 0) {
        tenths += 3600;
    }
    const AppPoint centre(ToUnits(x), ToUnits(y));
    for (DrawObj* obj : objects) {
        obj->Rotate(static_cast<int32_t>(tenths), &centre, 0);
    }
}
