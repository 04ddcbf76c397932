// The title sheets of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiTitleSheet"
#include "Pcb/ascii/TextTitleSheetBuilder.h"

#include <memory>

#include "etc/ascii/TextImportState.h"
#include "Pcb/docobjects/PcbTitleSheet.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/Assert.h"

namespace {

// Builds a title sheet from pieces that arrive in separate calls, gathered in one static
// PendingSheet. The begin call clears it, the border and zone calls fill it, the end call turns it
// into a finished sheet, and the attach call moves that sheet to a layer and clears the state
// again. The calls must come in this order, one sheet at a time: a second end before the attach
// replaces the first sheet. Nothing locks the shared state, so the calls belong on one thread.
constexpr uint32_t kUnknownTextStyle = 5286;

// The hasBorder and hasZones flags record that a block was present. Without them the finished
// sheet keeps its own defaults for that part, which differs from a block that is present but
// marked invisible.
struct PendingSheet {
    bool hasBorder = false;
    bool borderVisible = false;
    int32_t height = 0;
    int32_t width = 0;
    AppPoint borderOffset;
    bool hasZones = false;
    bool zonesVisible = false;
    int16_t zoneStyle = 0;
    TitleSheet::Zones horizontal;
    TitleSheet::Zones vertical;
    // The finished sheet, until its layer takes it.
    std::unique_ptr<PcbTitleSheet> sheet;
};

// The one instance is created on first use. Assigning a new PendingSheet to it also frees a
// finished sheet that it still holds.
PendingSheet& Pending() {
    static PendingSheet pending;
    return pending;
}

bool TakesKind(int32_t kind) {
    switch (kind) {
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
        case ObjKind::kDrawTable:
        case ObjKind::kDrawMetaFile:
        case ObjKind::kPcbPoly:
            return true;
        default:
            return false;
    }
}

// Strictly inside: an object on the workspace's edge is outside.
bool Inside(const AppRect& object, const AppRect& workspace) {
    // With a workspace from 0 to 1000, an object whose left edge is at 0 is refused and one at 1
    // passes.
    return object.left > workspace.left && object.bottom > workspace.bottom &&
           object.right < workspace.right && object.top < workspace.top;
}

}  // namespace

void BeginTextTitleSheet() {
    Pending() = PendingSheet();
}

void SetTextTitleSheetBorder(int32_t visible, int32_t height, int32_t width, AppPoint* offset) {
    const std::unique_ptr<AppPoint> owned(offset);
    PendingSheet& p = Pending();
    // Set for an invisible border too, so that its sizes and offset still reach the sheet.
    p.hasBorder = true;
    p.borderVisible = visible != 0;
    p.height = height;
    p.width = width;
    p.borderOffset = owned != nullptr ? *owned : AppPoint();
}

// The zones stored here reach the sheet only if SetTextTitleSheetZoneStyle is called as well,
// before or after, since that call sets hasZones.
void SetTextTitleSheetZones(bool horizontal, int32_t count, int32_t direction, int32_t type) {
    TitleSheet::Zones zones;
    zones.count = count;
    zones.labelKind = type != 0 ? TitleSheet::kLetters : TitleSheet::kNumbers;
    // A direction of 0 becomes order 2 and any other becomes order 1, so direction 0 with type 1
    // gives letters in order 2.
    zones.order = direction != 0 ? 1 : 2;
    (horizontal ? Pending().horizontal : Pending().vertical) = zones;
}

void SetTextTitleSheetZoneStyle(int32_t visible, std::string* styleName) {
    const std::unique_ptr<std::string> owned(styleName);
    PendingSheet& p = Pending();
    p.hasZones = true;
    p.zonesVisible = visible != 0;
    // Index 0 is set before the lookup, so each early return below leaves a defined style.
    p.zoneStyle = 0;
    PcbDesign* design = CurrentPcbDesign();
    // An empty name is the sheet's own "no style" (index 0), not an unknown style.
    if (design == nullptr || owned == nullptr || owned->empty()) {
        return;
    }
    const uint16_t index = design->GetTextStyles().IndexOfName(owned->c_str());
    if (index == SetMgr::kNoIndex) {
        TextImportWarning(kUnknownTextStyle, owned->c_str());
        return;
    }
    p.zoneStyle = static_cast<int16_t>(index);
}

// The arguments are owned at once, so they are freed on the early return as well.
void EndTextTitleSheet(std::string* name, double number, AppPoint* offset,
                       TextObjectList* objects) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<AppPoint> ownedOffset(offset);
    const std::unique_ptr<TextObjectList> ownedObjects(objects);
    PendingSheet& p = Pending();
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    auto sheet = std::make_unique<PcbTitleSheet>();
    if (ownedName != nullptr) {
        sheet->SetName(*ownedName);
    }
    sheet->scaleValue = number;
    if (ownedOffset != nullptr) {
        sheet->SetTitleBlockOffset(ownedOffset->x, ownedOffset->y);
    }
    if (p.hasBorder) {
        sheet->SetFrame(p.borderVisible, p.height, p.width, p.borderOffset);
    }
    if (p.hasZones) {
        sheet->showZones = p.zonesVisible ? 1 : 0;
        sheet->zoneTextStyleIndex = p.zoneStyle;
        sheet->horizontalZones = p.horizontal;
        sheet->verticalZones = p.vertical;
    }
    if (ownedObjects != nullptr && !ownedObjects->Empty()) {
        auto block = std::make_unique<DrawCollection>();
        const AppRect& workspace = layers->GetWorkspace();
        while (std::unique_ptr<DrawObj> obj = ownedObjects->PopFirst()) {
            const int32_t kind = obj->GetKind();
            // A refused object is still owned by the loop's pointer, so continue frees it.
            if (!TakesKind(kind)) {
                TextImportWarning(kTextTitleSheetKind, kind);
                continue;
            }
            // The inside test below reads these bounds, so they are brought up to date first.
            obj->UpdateBounds();
            // The attribute's own visible state: the drawing object's answer is always yes.
            const bool hiddenAttr =
                kind == ObjKind::kAttr && obj->GetVisibility() == DrawObj::kHidden;
            // A hidden attribute skips the workspace test and is kept wherever it lies.
            if (!hiddenAttr && !Inside(obj->GetBounds(), workspace)) {
                TextImportWarning(kTextTitleSheetOutside, kind);
                continue;
            }
            block->AddMember(obj.get(), false);
        }
        // Done once after the last member. If every object was refused, the sheet still gets a
        // block, though one without members.
        block->UpdateBounds();
        sheet->SetTitleBlock(block.release());
    }
    // Starting from a fresh state keeps only the finished sheet, so this sheet's border and zones
    // cannot carry over into the next one.
    PendingSheet next;
    next.sheet = std::move(sheet);
    p = std::move(next);
}

void AttachTextTitleSheet(int32_t layerNumber) {
    // The sheet is moved out before the reset, which would otherwise free it. A layer definition
    // without a title sheet finds null here and leaves the layer alone.
    std::unique_ptr<PcbTitleSheet> sheet = std::move(Pending().sheet);
    Pending() = PendingSheet();
    if (sheet == nullptr) {
        return;
    }
    PcbDesign* design = CurrentPcbDesign();
    PcbLayer* layer = design != nullptr && design->GetPcbLayerMgr() != nullptr
                          ? design->GetPcbLayerMgr()->GetPcbLayer(layerNumber)
                          : nullptr;
    // When there is no such layer, the sheet is freed on return.
    if (layer != nullptr) {
        layer->SetTitleSheet(sheet.release());
    }
}
