// How the board's add-on topic finds what a request names: an object by its id, a layer by
// its name, a component by its reference designator, a pattern graphic by its name and a room
// by its id.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Limits the walk in FindRoomById to room objects.
constexpr int32_t kRoomKinds[] = {ObjKind::kPcbRoom, 0};

}  // namespace

// The method is const, yet a call may rebuild the whole table, which is why idMap_ is mutable.
// Without a current board design the answer is null and the table is left as it was.
DrawObj* PcbKyxObj::FindObjectById(int32_t searchInsideComponents, int32_t id) const {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? idMap_.Find(*design, id, searchInsideComponents != 0) : nullptr;
}

// Goes through the layers in order, and in each takes an object first, then its items, then its
// pads; the first match wins. PcbKyxIdMap::Build collects in the same order, so a change to one
// needs the same change in the other, or the two give different objects for an id that occurs
// twice.
DrawObj* PcbKyxObj::FindObjectByWalk(bool searchInsideComponents, int32_t id) const {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || design->layerMgr == nullptr) {
        return nullptr;
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            // A null layer is passed over silently, but a layer that exists without an index trips
            // the assertion before it is skipped.
            ZASSERT(layer == nullptr);
            continue;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
            if (object->GetSerial() == id) {
                return object;
            }
            // Stands after the id test, so a component's own id is found whether or not its inside
            // is searched.
            if (!searchInsideComponents || object->GetKind() != ObjKind::kPattern) {
                continue;
            }
            auto* component = dynamic_cast<Pattern*>(object);
            // Without a current graphic there are no items or pads to look through; Build skips
            // such a component in the same way.
            if (component == nullptr || component->GetCurrentGraphics() == nullptr) {
                continue;
            }
            for (DrawObj* item : component->Items()) {
                if (item->GetSerial() == id) {
                    return item;
                }
            }
            for (PadVia* pad : component->Pads()) {
                if (pad->GetSerial() == id) {
                    return pad;
                }
            }
        }
    }
    return nullptr;
}

int32_t PcbKyxObj::GetLayerByName(const char* name, Layer** layer) const {
    *layer = nullptr;
    // The result was set to null before any test, so a caller finds null there on every failure. A
    // null name and an empty one get different codes.
    if (name == nullptr) {
        return Kyx::kIdMinusOne;
    }
    if (*name == '\0') {
        return PcbKyx::kEmptyLayerName;
    }
    PcbDesign* design = CurrentPcbDesign();
    // A missing design or layer manager ends in the same code as an unknown name.
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    *layer = layers != nullptr ? layers->FindByName(name) : nullptr;
    return *layer != nullptr ? Kyx::kDone : Kyx::kNoSuchLayer;
}

int32_t PcbKyxObj::FindComponentByRefDes(const char* refDes, Pattern** component) const {
    *component = nullptr;
    // Null and empty designators are told apart before the design is touched, as in
    // GetLayerByName.
    if (refDes == nullptr) {
        return Kyx::kIdMinusOne;
    }
    if (*refDes == '\0') {
        return PcbKyx::kEmptyRefDes;
    }
    PcbDesign* design = CurrentPcbDesign();
    // The net manager may be absent, and what it returns is a general object. The cast after it
    // turns null, or an object that is not a Pattern, into null, so these cases all end in
    // kNotFound.
    DrawObj* found =
        design != nullptr && design->netMgr != nullptr ? design->netMgr->FindComponent(refDes)
                                                       : nullptr;
    *component = dynamic_cast<Pattern*>(found);
    return *component != nullptr ? Kyx::kDone : Kyx::kNotFound;
}

int32_t PcbKyxObj::FindGraphic(const char* refDes, const char* graphicName,
                               PatternGraphics** graphic) const {
    *graphic = nullptr;
    Pattern* component = nullptr;
    // The codes for a null, empty or unknown designator go back unchanged. Only once the component
    // is found does the graphic's name matter, and a null name there gives kNotFound, not the code
    // a null designator gets.
    if (const int32_t code = FindComponentByRefDes(refDes, &component); code != Kyx::kDone) {
        return code;
    }
    *graphic = graphicName != nullptr ? component->FindGraphics(graphicName) : nullptr;
    return *graphic != nullptr ? Kyx::kDone : Kyx::kNotFound;
}

int32_t PcbKyxObj::FindRoomById(int32_t id, Room** room) const {
    *room = nullptr;
    PcbDesign* design = CurrentPcbDesign();
    // No design and no managers is answered like an unknown id, so the caller has one code to
    // handle.
    if (design == nullptr || design->layerMgr == nullptr || design->roomMgr == nullptr) {
        return PcbKyx::kNoSuchRoom;
    }
    for (Layer* layer : design->layerMgr->GetLayers()) {
        // The room manager decides which layers can carry rooms; the others are not walked at all.
        if (layer == nullptr || layer->GetLocator() == nullptr ||
            !design->roomMgr->AcceptsLayer(layer)) {
            continue;
        }
        LocIter walk(layer->GetLocator());
        for (DrawObj* object = walk.StartAll(kRoomKinds); object != nullptr;
             object = walk.Next()) {
            if (object->GetSerial() == id) {
                *room = dynamic_cast<Room*>(object);
                // An object with the right id that is not a Room does not end the search. The
                // failed cast has left the result null, so it is still null if nothing better
                // follows.
                if (*room != nullptr) {
                    return Kyx::kDone;
                }
            }
        }
    }
    return PcbKyx::kNoSuchRoom;
}
