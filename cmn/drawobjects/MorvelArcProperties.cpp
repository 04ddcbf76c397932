// The arc's properties operation: the merged prototype of the selected arcs, or the block
// filter's arc, shown in the arc properties dialog.
#define ZASSERT_SOURCE "cmn/MorvelArc"
#include <memory>
#include <vector>

#include "cmn/drawobjects/ModArc.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/PropertiesOperation.h"
#include "gen/Assert.h"

namespace {
constexpr uint8_t kGeometryBits = 0x3F;
}  // namespace

MorvelArc* MorvelArc::EditArcProperties(bool withSelection, MorvelCollection* selection,
                                        bool placing) {
    if (GetKind() != ObjKind::kArc) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!withSelection) {
        ZASSERT(placing);
        MorvelArc* filter = FilterObjectOfKind<MorvelArc>(ObjKind::kArc, [] {
            auto* made = new MorvelArc(1);
            made->SetWidth(-1);
            return made;
        });
        if (filter == nullptr) {
            return nullptr;
        }
        ModifyArcDlg dialog(filter, false);
        dialog.RunModal();
        return filter;
    }
    ZASSERT(!placing);
    if (selection == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const std::vector<MorvelArc*> arcs = SelectionOfKind<MorvelArc>(*selection, ObjKind::kArc);
    if (arcs.empty()) {
        return nullptr;
    }
    std::unique_ptr<MorvelArc> p(static_cast<MorvelArc*>(arcs.front()->Clone()));
    if (!p) {
        return nullptr;
    }
    p->prototypeMask &= static_cast<uint8_t>(~kGeometryBits);
    const AppArc& shape = p->arc;
    for (const MorvelArc* a : arcs) {
        if (a->netIndex != p->netIndex) {
            p->netIndex = -1;
        }
        const std::pair<bool, uint8_t> differences[] = {
            {a->width != p->width, kMaskWidth},
            {a->arc.GetStartAngle() != shape.GetStartAngle(), kMaskStart},
            {a->arc.GetEndAngle() != shape.GetEndAngle(), kMaskEnd},
            {a->arc.GetRadius() != shape.GetRadius(), kMaskRadius},
            {a->arc.centre.x != shape.centre.x, kMaskCentreX},
            {a->arc.centre.y != shape.centre.y, kMaskCentreY}};
        for (const auto& [differs, bit] : differences) {
            if (differs) {
                p->prototypeMask |= bit;
            }
        }
        if (p->fixed != kFixedMixed && a->IsFixed() != p->IsFixed()) {
            p->fixed = kFixedMixed;
        }
    }
    ModifyArcDlg dialog(p.get(), true);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return nullptr;
    }
    return p.release();
}

DrawObj* MorvelArc::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    return EditArcProperties(several, selection, flag != 0);
}
