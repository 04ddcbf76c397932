// The polygon's properties operation: the merged prototype of the selected polygons shown in
// the polygon properties dialog.
#define ZASSERT_SOURCE "cmn/MorvPoly"
#include <memory>
#include <vector>

#include "cmn/drawobjects/ModPoly.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/PropertiesOperation.h"
#include "gen/Assert.h"

// Merges the selected polygons into one prototype and shows it in the polygon dialog. The first
// polygon of the selection is cloned, and its net index becomes -1 as soon as another one differs.
// Outlines and areas are not merged but compared with this object, and the two resulting flags
// tell the dialog what to leave empty. The clone stays in a unique_ptr, so an unconfirmed dialog
// frees it and a confirmed one passes it to the caller. Without a selection, or without polygons
// in it, the answer is null.
MorvelPoly* MorvelPoly::EditPolyProperties(bool withSelection, MorvelCollection* selection,
                                           bool placing) {
    if (GetKind() != ObjKind::kPoly) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!withSelection) {
        return nullptr;
    }
    ZASSERT(!placing);
    if (selection == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const std::vector<MorvelPoly*> polygons =
        SelectionOfKind<MorvelPoly>(*selection, ObjKind::kPoly);
    if (polygons.empty()) {
        return nullptr;
    }
    std::unique_ptr<MorvelPoly> p(static_cast<MorvelPoly*>(polygons.front()->Clone()));
    if (!p) {
        return nullptr;
    }
    const double area = Area();
    bool shapesDiffer = false;
    bool areasDiffer = false;
    for (const MorvelPoly* polygon : polygons) {
        if (polygon->netIndex != p->netIndex) {
            p->netIndex = -1;
        }
        shapesDiffer = shapesDiffer || !IsEqual(polygon);
        areasDiffer = areasDiffer || polygon->Area() != area;
    }
    ModifyPolygon dialog(p.get(), shapesDiffer, areasDiffer);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return nullptr;
    }
    return p.release();
}

DrawObj* MorvelPoly::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    return EditPolyProperties(several, selection, flag != 0);
}
