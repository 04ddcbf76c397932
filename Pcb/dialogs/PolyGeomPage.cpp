// The geometry page: corner and outline lists, area and arc tolerance shown read-only; leaving
// the page checks the tolerance and takes the tick boxes.
#define ZASSERT_SOURCE "Pcb/PolyGeomPage"
#include "Pcb/dialogs/PolyGeomPage.h"

#include <string>

#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"

namespace {

// Fills the controls from a polygon and its common info, and on leaving writes the fillet,
// tolerance and fixed states back to the same object. Values on which several objects differ
// travel as markers: 255 in the object becomes the third button state, and a tolerance of -1
// becomes a blank field. OnLeavePage turns them back, so an untouched page does not flatten mixed
// values. These numbers are the button states set and read in both directions.
constexpr int32_t kButtonUnchecked = 0;
constexpr int32_t kButtonChecked = 1;
constexpr int32_t kButtonIndeterminate = 2;

std::string PointText(const AppPoint& p) {
    return DialogLengthText(p.x, false) + ", " + DialogLengthText(p.y, false);
}

}  // namespace

// The object is not owned and must outlive the page; the info is copied.
PolygonGeomPage::PolygonGeomPage(MorvelPropertySheet* sheet, VPcbPolyObj* object,
                                 const PolyCommonInfo& info)
    : MorvelPropertyPage(sheet), object(object), commonInfo(info) {
    ZASSERT(object != nullptr);
}

void PolygonGeomPage::ShowGeometry() {
    const FilletPoly corners(object->GetCornerPolygon());
    const auto& descriptors = corners.GetDescriptors();
    for (int32_t i = 0; i < corners.GetCount(); ++i) {
        std::string line = PointText(corners[i]);
        const size_t index = static_cast<size_t>(i);
        // There may be fewer descriptors than corners; a corner without one, or with radius 0, is
        // listed as a bare point.
        if (index < descriptors.size() && descriptors[index].radius != 0) {
            line += "  (r=" + DialogLengthText(descriptors[index].radius, false) + ")";
        }
        ListAddString(kCorners, line.c_str(), nullptr);
    }
    SetItemInt(kCornerCount, corners.GetCount(), false);
    const AppPoly& outline = object->GetPolygonRef();
    // The outline is listed only when its point count differs from the corner count. Four square
    // corners giving four outline points hide it; if rounding turns those four corners into eleven
    // points, both lists are shown.
    const bool sameCount = outline.GetCount() == corners.GetCount();
    for (const uint32_t id : {kOutline, kOutlineCount, kOutlineLabel}) {
        ShowItem(id, !sameCount);
    }
    if (sameCount) {
        return;
    }
    for (int32_t i = 0; i < outline.GetCount(); ++i) {
        ListAddString(kOutline, PointText(outline[i]).c_str(), nullptr);
    }
    SetItemInt(kOutlineCount, outline.GetCount(), false);
}

bool PolygonGeomPage::OnInitPage() {
    if (object == nullptr) {
        return false;
    }
    if (commonInfo.objectsMode == 0) {
        EnableItem(kCorners, false);
        for (const uint32_t id : {kCornerCount, kOutline, kOutlineCount, kOutlineLabel, kArea}) {
            ShowItem(id, false);
        }
    }
    // Geometry and area are each filled in only when the common info does not mark them as
    // differing.
    if (commonInfo.geometryDiffers == 0) {
        ShowGeometry();
    }
    if (commonInfo.areaDiffers == 0) {
        const std::string area = DialogAreaText(object->Area());
        if (area.empty()) {
            return false;
        }
        SetItemText(kArea, area.c_str());
    }
    const uint8_t fillet = object->GetFilletEdit();
    SetButtonState(kFilletEdit, fillet == 255 ? kButtonIndeterminate
                                              : (fillet != 0 ? kButtonChecked : kButtonUnchecked));
    // A tolerance of -1 leaves the field blank, and OnLeavePage stores -1 again for a field that
    // was emptied.
    if (object->GetArcTolerance() != -1) {
        SetItemText(kArcTolerance, DialogLengthText(object->GetArcTolerance(), true).c_str());
    }
    // Only copper pours carry the fixed state here. The box is hidden further down but must still
    // be set, because OnLeavePage reads it back into the pour.
    if (object->GetKind() == ObjKind::kCopperPour) {
        const uint8_t fixed = object->GetFixed();
        SetButtonState(kFixed, fixed == DrawObj::kFixedMixed
                                   ? kButtonIndeterminate
                                   : (fixed != 0 ? kButtonChecked : kButtonUnchecked));
    }
    ShowNetNameItem(*this, object->GetNetIndex(), kNetName, kNetLabel);
    EnableItem(kFilletEdit, false);
    EnableItem(kFixed, false);
    ShowItem(kFixed, false);
    EditSetReadOnly(kArcTolerance, true);
    return true;
}

bool PolygonGeomPage::OnControlCommand(uint32_t id, int32_t, int64_t) {
    // A click cycles between ticked and cleared only.
    if (id == kFilletEdit && commonInfo.objectsMode != 0 &&
        IsButtonChecked(kFilletEdit) == kButtonIndeterminate) {
        SetButtonState(kFilletEdit, kButtonUnchecked);
    }
    return true;
}

bool PolygonGeomPage::OnLeavePage() {
    if (object == nullptr) {
        return true;
    }
    switch (IsButtonChecked(kFilletEdit)) {
        case kButtonChecked:
            object->SetFilletEdit(1);
            break;
        case kButtonUnchecked:
            object->SetFilletEdit(0);
            break;
        // A mixed state is written back as 255, the value OnInitPage shows as indeterminate.
        default:
            object->SetFilletEdit(255);
            break;
    }
    if (IsEditModified(kArcTolerance)) {
        std::string text;
        GetItemTextTo(kArcTolerance, text);
        if (text.size() > 50) {
            text.resize(50);
        }
        // Starts at -1 so that empty text, which skips the parsing, stores "no single value". Text
        // that is not empty must parse and lie between 254 and 10160000: 253 is refused, 254 is
        // taken.
        int32_t tolerance = -1;
        if (!text.empty() && (!ReadDialogLength(text, &tolerance) || tolerance < kMinTolerance ||
                              tolerance > kMaxTolerance)) {
            ErrorBox(kButtonsOk, kInvalidTolerance, GetSheet());
            FocusItem(kArcTolerance);
            // The old tolerance is kept and the fixed state is not read, but the fillet state set
            // above stays.
            return false;
        }
        object->SetArcTolerance(tolerance);
    }
    if (object->GetKind() == ObjKind::kCopperPour) {
        const int32_t state = IsButtonChecked(kFixed);
        // Cleared and ticked are 0 and 1, the same numbers the pour stores, so the state is passed
        // on directly.
        if (state == kButtonUnchecked || state == kButtonChecked) {
            object->SetFixed(static_cast<uint8_t>(state));
        } else if (state == kButtonIndeterminate) {
            object->SetFixed(0xFF);
        } else {
            ZASSERT_FAILED();
        }
    }
    return true;
}
