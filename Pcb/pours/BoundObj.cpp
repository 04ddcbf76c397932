// Obstacles of a fill run.
#include "Pcb/pours/BoundObj.h"

// Answers an obstacle's bounds, rectangle and point queries straight from its outline polygon, so
// UpdateBounds must run again after the outline changes.
BoundObj::BoundObj(int32_t objectKind, int32_t objectReference) : reference(objectReference) {
    SetKind(objectKind);
}

BoundObj::~BoundObj() = default;

void BoundObj::UpdateBounds() {
    bounds = outline.GetBounds();
}

bool BoundObj::HitTestRect(const AppRect& rect) const {
    return outline.IntersectsRect(rect);
}

bool BoundObj::ContainsPoint(const AppPoint& point) const {
    return outline.ContainsPoint(point);
}
