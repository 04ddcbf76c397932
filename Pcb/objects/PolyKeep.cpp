// The polygon keepout: its record, the outlines it offers and tests with, its drawing, text
// form, exchange items and modify dialog.
#include "Pcb/objects/PolyKeep.h"

#include <initializer_list>

#include "Pcb/dialogs/ModKeep.h"
#include "cmn/database/Design.h"
#include "cmn/database/ExchangeChannel.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Offers a keepout's outline in two ways and keeps them apart. GetOutline gives the plain vertices
// only for the styles accepted here, while the intersection and point tests go through
// GrownOutline, which calls the base directly. Drawing settles on a colour first, from
// AreaStateColour or the layer, and lets VPolyObj paint with it. WriteExchange sends one item with
// the layer and bounds, then one item per vertex in order.
bool IsCopyPurpose(int32_t style) {
    return style == 4 || style == 5;
}

}  // namespace

// The order of the tests is the priority: an object both selected and highlighted gets the
// selection colour. On false, out is left untouched, so the caller must test the result and supply
// its own colour.
bool AreaStateColour(const DrawObj& obj, DisplayMgrHooks& display, bool useGiven,
                     plat::Colour given, plat::Colour& out) {
    if (useGiven) {
        out = given;
    } else if (obj.IsSelected()) {
        out = display.SelectionColor();
    } else if (obj.GetHighlight() != 0) {
        out = display.PaletteColor(obj.GetHighlight());
    } else if (obj.IsFixed() && display.ShowsFixedObjects()) {
        out = display.FixedColor();
    } else {
        return false;
    }
    return true;
}

int32_t ExchangeLayerCode(int32_t layer) {
    // Layer 1 becomes 2 and layer 5 becomes 6, so code 1 is not used for a numbered layer. The
    // template value -1 would come out as 0, the code for all layers, so it must not reach this
    // point.
    return layer == 0 ? 0 : layer + 1;
}

PolyKeepout::PolyKeepout() {
    SetKind(ObjKind::kPolyKeepout);
}

PolyKeepout::~PolyKeepout() = default;

bool PolyKeepout::Read(FileObj* stream) {
    return IsOwnRecord(stream, kRecordType) && stream->ReadRecord(FileObj::kAnyType) &&
           VPcbPolyObj::Read(stream);
}

bool PolyKeepout::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && VPcbPolyObj::Write(stream);
}

void PolyKeepout::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != GetKind()) {
        ZASSERT_FAILED();
        return;
    }
    // Only -1 is a wildcard. A template on layer 0 matches just the keepouts that are themselves
    // on layer 0.
    if (prototype->GetLayer() == -1 || prototype->GetLayer() == layer) {
        VPcbPolyObj::SelectIfMatching(prototype);
    }
}

bool PolyKeepout::GetOutline(AppPoly& out, int32_t, int32_t, int32_t style) const {
    if (IsCopyPurpose(style)) {
        return GetPolygon(out);
    }
    // Having no outline counts as success, so a caller must look at the vertex count as well as
    // the result. Clearing keeps vertices already in the caller's polygon from passing for this
    // one's.
    out.Clear();
    return true;
}

bool PolyKeepout::GrownOutline(AppPoly& out, int32_t distance, int32_t onLayer) const {
    // A virtual call would reach the override above, which returns an empty polygon for style 1,
    // and the tests below would have no outline to work with.
    return VPolyObj::GetOutline(out, distance, onLayer, 1);
}

bool PolyKeepout::IntersectsObject(int32_t distance, int32_t onLayer, const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoly mine;
    AppPoly theirs;
    // The whole distance goes on this side and 0 on the other, so a clearance of 10 is counted
    // once, not twice. False also covers an outline that could not be made, so it does not prove
    // that the objects are apart. Another keepout answers style 1 with an empty polygon.
    if (!GrownOutline(mine, distance, onLayer) || !other->GetOutline(theirs, 0, onLayer, 1)) {
        return false;
    }
    return mine.Overlaps(theirs);
}

bool PolyKeepout::IntersectsShape(int32_t distance, int32_t onLayer, const Shape* shape) const {
    if (shape == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoly grown;
    if (!GrownOutline(grown, distance, onLayer)) {
        return false;
    }
    return shape->TouchesPolygon(AbstractPolygon(grown));
}

bool PolyKeepout::ContainsPointOnLayer(int32_t distance, int32_t onLayer,
                                       const AppPoint& point) const {
    AppPoly grown;
    // The order matters: the point is tested only once the grown outline has been filled.
    return GrownOutline(grown, distance, onLayer) && grown.IsInside(point);
}

DrawObj* PolyKeepout::Clone() const {
    auto* copy = new PolyKeepout();
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void PolyKeepout::Draw(int32_t plain, int32_t color) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // Dragging is an ordinary state and passes the assertion; only a missing display trips it.
    // Either way the base draws without a state colour.
    if (dragging != 0 || display == nullptr) {
        ZASSERT(display != nullptr);
        VPolyObj::Draw(0, 0);
        return;
    }
    plat::Colour colour = 0;
    if (AreaStateColour(*this, *display, plain != 0, static_cast<plat::Colour>(color), colour)) {
        VPolyObj::Draw(1, static_cast<int32_t>(colour));
    } else if (layer == 0) {
        // Layer 0 means all layers and so has no layer colour to take; the keepout colour stands
        // in. The leading 1 tells the base to use the colour given.
        VPolyObj::Draw(1, static_cast<int32_t>(display->KeepoutColor()));
    } else {
        VPolyObj::Draw(0, 0);  // the layer's colour
    }
}

bool PolyKeepout::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return WriteAsciiKeyword(writer, kw::kPolyKeepout) && writer->AdjustIndent(2) &&
           writer->WriteText("\n") && VPcbPolyObj::WriteAscii(writer, origin) &&
           writer->AdjustIndent(-2) && writer->WriteText(")\n");
}

bool PolyKeepout::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != GetKind()) {
        return false;
    }
    // Layer 0 is a real value here and moves the keepout to all layers; only -1 leaves its layer
    // as it is.
    if (prototype->GetLayer() != -1) {
        SetLayer(prototype->GetLayer());
    }
    return VPcbPolyObj::ApplyPrototype(prototype);
}

DrawObj* PolyKeepout::EditProperties(bool several, MorvelCollection* selection, int32_t) {
    return RunModifyDialog(
        several, selection, true,
        [](VPcbPolyObj& prototype, const VPcbPolyObj& other) {
            if (other.GetLayer() != prototype.GetLayer()) {
                prototype.SetLayer(-1);
            }
        },
        [] {
            auto* made = new PolyKeepout();
            // Starting at -1 keeps a fresh template from being limited to one layer.
            made->SetLayer(-1);
            return made;
        });
}

int32_t PolyKeepout::RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                         bool selectionMode) {
    auto& keepout = static_cast<PolyKeepout&>(shown);
    if (!selectionMode) {
        ModifyPolyKeepoutDlg sheet(&keepout);
        return sheet.RunModal();
    }
    ModifyPolyKeepoutDlg sheet(&keepout, info);
    return sheet.RunModal();
}

bool PolyKeepout::WriteExchange(int32_t, void* context) {
    Design* design = CurrentDesign;
    ExchangeChannel* channel = design != nullptr ? design->exchangeChannel : nullptr;
    if (channel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Sends one complete item per call. The first refused value gives false, which ends
    // WriteExchange too, so no later vertices follow a failed one.
    auto item = [channel, context](std::initializer_list<int32_t> values) {
        if (!channel->BeginItem(kExchangeItem)) {
            return false;
        }
        for (int32_t v : values) {
            if (!channel->PutInt(v)) {
                return false;
            }
        }
        return channel->EndItem(context);
    };
    // This item goes out even for an empty polygon, in which case the loop below sends nothing.
    if (!item({4, 1, ExchangeLayerCode(layer), bounds.left, bounds.bottom, bounds.right, bounds.top,
               0, 0, 0})) {
        return false;
    }
    const int32_t n = polygon.GetCount();
    for (int32_t i = 1; i <= n; ++i) {
        const AppPoint& p = polygon[i - 1];
        // The last vertex is marked by a negative index, so a triangle is sent as 1, 2, -3.
        // Counting starts at 1 because a 0 could not carry the sign.
        if (!item({5, i == n ? -i : i, p.x, p.y})) {
            return false;
        }
    }
    return true;
}
