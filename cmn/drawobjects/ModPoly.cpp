// The polygon properties dialog: the vertex rows, the area in square display units and the
// net name.
#include "cmn/drawobjects/ModPoly.h"

#include <cstdio>

#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// A vertex coordinate is cut to this many characters.
constexpr int32_t kCoordinateSize = 31;

// Database units per display unit and the text of the squared unit, by unit code 0 to 3.
struct AreaUnit {
    double unitsPer;
    uint32_t suffixId;
};
constexpr AreaUnit kAreaUnits[] = {
    {2540.0, 2251}, {2540000.0, 2250}, {100000.0, 2252}, {1000000.0, 2253}};

}  // namespace

ModifyPolygon::ModifyPolygon(VPolyObj* polygon, bool shapesDiffer, bool areasDiffer,
                             plat::Window* parent)
    : ADialog(kTemplateId, parent),
      polygon_(polygon),
      shapesDiffer_(shapesDiffer),
      areasDiffer_(areasDiffer) {
    ZASSERT(polygon != nullptr);
}

void ModifyPolygon::ShowVertices() {
    SetItemRedraw(kVertices, false);
    const AppPoly& outline = polygon_->GetPolygonRef();
    for (int32_t i = 0; i < outline.GetCount(); ++i) {
        const AppPoint& vertex = outline[i];
        const std::string x = DialogLengthText(vertex.x, false, kCoordinateSize);
        const std::string y = DialogLengthText(vertex.y, false, kCoordinateSize);
        if (x.empty() || y.empty()) {
            continue;
        }
        ListAddString(kVertices, (x + ", " + y).c_str(), nullptr);
    }
    SetItemRedraw(kVertices, true);
}

bool ModifyPolygon::ShowArea() {
    const double area = polygon_->Area();
    const int32_t unit = DialogUnitCode();
    char text[128];
    if (unit >= kUnitMil && unit <= kUnitCm) {
        const AreaUnit& squared = kAreaUnits[unit];
        char suffix[32];
        if (!LoadStringToBuffer(squared.suffixId, suffix, sizeof suffix)) {
            return false;
        }
        std::snprintf(text, sizeof text, "%0.2f%s", area / squared.unitsPer / squared.unitsPer,
                      suffix);
    } else {
        std::snprintf(text, sizeof text, "%0.2f", area);
    }
    SetItemText(kArea, text);
    return true;
}

bool ModifyPolygon::OnInitControls() {
    if (polygon_ == nullptr) {
        return true;
    }
    if (!shapesDiffer_) {
        ShowVertices();
    }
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
