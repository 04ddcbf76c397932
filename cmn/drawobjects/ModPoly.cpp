// The polygon properties dialog: the vertex rows, the area in square display units and the
// net name.
#include "cmn/drawobjects/ModPoly.h"

#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "gen/Assert.h"

namespace {

// A vertex coordinate is cut to this many characters.
constexpr int32_t kCoordinateSize = 31;

}  // namespace

// The two flags come from the caller, because the dialog sees a single polygon and cannot tell
// whether the others of a selection differ from it.
ModifyPolygon::ModifyPolygon(VPolyObj* polygon, bool shapesDiffer, bool areasDiffer,
                             plat::Window* parent)
    : ADialog(kTemplateId, parent),
      polygon_(polygon),
      shapesDiffer_(shapesDiffer),
      areasDiffer_(areasDiffer) {
    ZASSERT(polygon != nullptr);
}

void ModifyPolygon::ShowVertices() {
    // Keeps the list from repainting for each added row. The loop has no early return, so
    // redrawing is always switched on again below.
    SetItemRedraw(kVertices, false);
    const AppPoly& outline = polygon_->GetPolygonRef();
    for (int32_t i = 0; i < outline.GetCount(); ++i) {
        const AppPoint& vertex = outline[i];
        const std::string x = DialogLengthText(vertex.x, false, kCoordinateSize);
        const std::string y = DialogLengthText(vertex.y, false, kCoordinateSize);
        // A vertex shows as a pair or not at all; one failed coordinate drops the row, and the
        // list then has fewer rows than the outline has vertices.
        if (x.empty() || y.empty()) {
            continue;
        }
        ListAddString(kVertices, (x + ", " + y).c_str(), nullptr);
    }
    SetItemRedraw(kVertices, true);
}

bool ModifyPolygon::ShowArea() {
    const std::string text = DialogAreaText(polygon_->Area());
    if (text.empty()) {
        return false;
    }
    SetItemText(kArea, text.c_str());
    return true;
}

bool ModifyPolygon::OnInitControls() {
    if (polygon_ == nullptr) {
        return true;
    }
    // Differing outlines may still have equal areas, so the two flags are tested apart.
    if (!shapesDiffer_) {
        ShowVertices();
    }
    // When the area cannot be formatted the setup stops here, before the net name is filled in.
    if (!areasDiffer_ && !ShowArea()) {
        return false;
    }
    MakeEllipsisLabel(kNetName);
    ShowNetNameItem(*this, polygon_->GetNetIndex(), kNetName, kNetLabel);
    return true;
}

bool ModifyPolygon::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(0);
    }
    return true;
}
