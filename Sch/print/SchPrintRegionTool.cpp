// The print region tool.
#define ZASSERT_SOURCE "Sch/SchPrintRegionTool"
#include "Sch/print/SchPrintRegionTool.h"

SchPrintRegionTool::SchPrintRegionTool() {
    kind = kKind;
}

SchPrintRegionTool::~SchPrintRegionTool() = default;

void SchPrintRegionTool::SetStartRect() {}

bool SchPrintRegionTool::OnRButtonUp(const AppPoint& point, bool inWorkspace) {
    return DragRectTool::OnRButtonUp(point, inWorkspace);
}

GenRect SchPrintRegionTool::GetRect() const {
    GenRect r(GetX1(), GetY1(), GetX2(), GetY2());
    r.Normalize();
    return r;
}

bool EndPrintRegionPick() {
    return false;
}

bool BeginPrintRegionPick() {
    return false;
}
