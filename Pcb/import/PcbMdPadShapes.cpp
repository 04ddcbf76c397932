// Pad stack shapes: circle, rectangle and oblong polygons off the pad origin, thermals read
// from arcs, and the fold of the per-layer entries into class entries.
#include "Pcb/import/PcbMdPadShapes.h"

#include <cmath>
#include <cstdlib>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"

namespace {

const double kShapePi = 4.0 * std::atan(1.0);

void Turn(AppPoly& polygon, const AppPoint& centre, int32_t rotation, bool mirror) {
    if (rotation % 3600 != 0) {
        polygon.Rotate(centre, rotation);
    }
    if (mirror) {
        polygon.MirrorAboutX(centre);
    }
}

// The box of the centred size; a quarter turn swaps the halves.
AppRect CentredBox(const AppPoint& centre, int32_t width, int32_t height, int32_t rotation) {
    int32_t halfX = width / 2;
    int32_t halfY = height / 2;
    if (rotation == 900 || rotation == 2700) {
        std::swap(halfX, halfY);
    }
    return AppRect(AppRect::kCorners, centre.x - halfX, centre.y - halfY, centre.x + halfX,
                   centre.y + halfY);
}

bool Axial(int32_t rotation) {
    return rotation == 0 || rotation == 900 || rotation == 1800 || rotation == 2700 ||
           rotation == 3600;
}

}  // namespace

AppPoly CirclePolygon(const AppPoint& centre, int32_t radius) {
    // The first quadrant from the top point round to just above the right point.
    double dx[12];
    double dy[12];
    for (int32_t k = 0; k < 12; ++k) {
        const double t = (90.0 - 7.5 * k) * kShapePi / 180.0;
        dx[k] = std::trunc(radius * std::cos(t));
        dy[k] = std::trunc(radius * std::sin(t));
    }
    dx[0] = 0;
    dy[0] = radius;
    AppPoly polygon;
    const int32_t signX[4] = {1, 1, -1, -1};
    const int32_t signY[4] = {1, -1, -1, 1};
    for (int32_t q = 0; q < 4; ++q) {
        for (int32_t k = 0; k < 12; ++k) {
            // Quadrants 2 and 4 run the first quadrant backwards, from its axis point on.
            const bool back = q % 2 == 1;
            const double x = back ? dy[k] : dx[k];
            const double y = back ? dx[k] : dy[k];
            polygon.Append(AppPoint(centre.x + static_cast<int32_t>(signX[q] * x),
                                    centre.y + static_cast<int32_t>(signY[q] * y)));
        }
    }
    return polygon;
}

namespace {

// The rectangle of the size about the centre, its corners rounded or not, turned and
// mirrored; empty when an axial one is not forced, since the box then holds it.
AppPoly CentredPolygon(const AppPoint& centre, int32_t width, int32_t height, AppRect& box,
                       int32_t rotation, bool mirror, bool force, bool rounded) {
    box = CentredBox(centre, width, height, rotation);
    AppPoly polygon;
    if (!force && Axial(rotation)) {
        return polygon;
    }
    const int32_t halfX = width / 2;
    const int32_t halfY = height / 2;
    const AppPoint low(centre.x - halfX, centre.y - halfY);
    const AppPoint high(centre.x + halfX, centre.y + halfY);
    if (rounded) {
        polygon.MakeRoundedRect(low, high, 2, 0, false, 48);
    } else {
        polygon.SetRectCorners(low, high);
    }
    Turn(polygon, centre, rotation, mirror);
    return polygon;
}

}  // namespace

AppPoly RectPolygon(const AppPoint& centre, int32_t width, int32_t height, AppRect& box,
                    int32_t rotation, bool mirror, bool force) {
    return CentredPolygon(centre, width, height, box, rotation, mirror, force, false);
}

AppPoly ShapePolygon(const AppPoint& centre, int32_t width, int32_t height, AppRect& box,
                     int32_t rotation, bool mirror, bool force) {
    return CentredPolygon(centre, width, height, box, rotation, mirror, force, true);
}

bool PolygonToShapeEntry(const AppPoly& polygon, int32_t& shape,
                         std::unique_ptr<PolyShape>& entry) {
    auto made = std::make_unique<PolyShape>();
    made->SetOutline(polygon);
    // A style refuses an outline that leaves out the pad's own point: a damaged stack can
    // give one, and it is refused here, where the record is still at hand to be named.
    if (polygon.GetCount() < 3 || !made->IsValid(true)) {
        return false;
    }
    shape = PadShape::kPolygon;
    entry = std::move(made);
    return true;
}

int32_t ThermalShapeOfArc(int32_t s, int32_t e) {
    const int32_t span = e - s;
    if (span > 1800) {
        return -1;
    }
    if (span > 900) {
        if ((s >= 0 && e <= 1800) || (s >= 1800 && e <= 3600)) {
            return PadShape::kThermal2;
        }
        if ((s >= 2700 && e <= 900) || (s >= 900 && e <= 2700)) {
            return PadShape::kThermal2At90;
        }
        return -1;
    }
    return e > s ? PadShape::kThermal4 : PadShape::kThermal4At45;
}

double ThermalSpokeOfArc(int32_t shape, int32_t s, double radius, double lineWidth) {
    int32_t a = 0;
    switch (shape) {
        case PadShape::kThermal2: a = s % 1800; break;
        case PadShape::kThermal2At90: a = std::abs(900 - s % 1800); break;
        case PadShape::kThermal4: a = s % 900; break;
        default: a = std::abs(450 - s % 900); break;
    }
    const double spoke = std::trunc(2.0 * radius * std::sin(a * kShapePi / 1800.0)) - lineWidth / 2;
    return spoke < 1 ? 1 : spoke;
}

StackFold FoldStackEntries(const std::vector<StackLayerEntry>& entries,
                           const PcbLayerMgr& layers) {
    StackFold fold;
    const StackLayerEntry* firstInner = nullptr;
    const StackLayerEntry* firstSide = nullptr;
    bool innerUniform = true;
    bool sidesAgree = true;
    int32_t sides = 0;
    auto same = [](const StackLayerEntry& a, const StackLayerEntry& b) {
        return a.width == b.width && a.height == b.height && a.shape == b.shape;
    };
    for (const StackLayerEntry& entry : entries) {
        if (entry.width == 0 || entry.height == 0) {
            continue;
        }
        const int32_t type = layers.GetLayerType(entry.layer);
        if (type == PcbLayer::kSignal && entry.layer > PcbLayerMgr::kBottom) {
            if (firstInner == nullptr) {
                firstInner = &entry;
            } else if (!same(*firstInner, entry)) {
                innerUniform = false;
            }
        } else if (entry.layer == PcbLayerMgr::kTop || entry.layer == PcbLayerMgr::kBottom) {
            if (firstSide == nullptr) {
                firstSide = &entry;
            } else if (!same(*firstSide, entry)) {
                sidesAgree = false;
            }
            ++sides;
        } else if (type == PcbLayer::kPlane) {
            if (PadShape::IsThermal(entry.shape)) {
                fold.classPlane = &entry;
            } else if (entry.shape == PadShape::kEllipse && entry.width == entry.height) {
                fold.planeDiameter = entry.width;
            }
        }
    }
    if (firstInner != nullptr && innerUniform) {
        fold.classSignal = firstInner;
    } else if (sides > 1 && !sidesAgree) {
        fold.sidesDisagree = true;
    } else if (sidesAgree) {
        if (sides >= 2) {
            fold.classSignal = firstSide;
        } else if (sides == 1) {
            fold.singleSided = true;
        } else if (firstInner == nullptr) {
            fold.empty = true;
        }
    }
    return fold;
}
