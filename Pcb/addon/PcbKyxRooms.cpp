// The rooms through the add-on interface (the room walk, a room's outline points, included
// components and attributes) and the corner points of a polygon object or of a pad style's
// polygon shape, which share one walk.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/rooms/Room.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Answers add-on requests about rooms and about polygon corners by collecting a whole list on the
// first call and stepping through it on the next ones. Each kind of list has its own walk member
// in PcbKyxObj, paired with a family constant that names the record and the code for the end. A
// first call checks its arguments, finds the room, object or pad style, fills the walk and leaves
// the reply to KyxAnswerFirst. The next calls ignore their arguments, so they depend on the walk
// that the matching first call left.
constexpr KyxFamily kRooms{PcbKyx::kRoomRecord, PcbKyx::kNoMoreRooms, KyxUnfilled::NotAdded};
// Rooms and room points end with codes of their own, 32166 and 32167, while the other three
// families here end with kNoMoreItems.
constexpr KyxFamily kRoomPoints{PcbKyx::kRoomPoint, PcbKyx::kNoMoreRoomPoints,
                                KyxUnfilled::Added};
// A designator that names no placed component answers 32141; the next call goes on.
constexpr KyxFamily kIncludedComponents{PcbKyx::kComponentRecord, Kyx::kNoMoreItems,
                                        KyxUnfilled::NotAdded};
constexpr KyxFamily kRoomAttributes{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                    KyxUnfilled::Added};
constexpr KyxFamily kPolygonPoints{PcbKyx::kPolygonPoint, Kyx::kNoMoreItems, KyxUnfilled::Added};

constexpr int32_t kRoomWalkKinds[] = {ObjKind::kPcbRoom, 0};

// The objects whose outline is a polygon of their own.
bool IsPolygonObject(const DrawObj& object) {
    // An object has to pass both tests, the listed kind and the cast. The cast is what makes the
    // later static_cast to VPolyObj in GetFirstPolyPoint valid.
    switch (object.GetKind()) {
        case ObjKind::kPoly:
        case ObjKind::kPolyKeepout:
        case ObjKind::kPolyCutout:
        case ObjKind::kPlane:
        case ObjKind::kCopperPour:
        case ObjKind::kPcbRoom:
        case ObjKind::kPcbPoly:
            return dynamic_cast<const VPolyObj*>(&object) != nullptr;
        default:
            return false;
    }
}

// Adds to the list without clearing it, so callers pass one that was just started. The corners are
// copied, which lets the polygon go out of scope afterwards.
void AppendVertices(const AppPoly& polygon, std::vector<KyxPoint>& points) {
    points.reserve(static_cast<size_t>(polygon.GetCount()));
    for (int32_t i = 0; i < polygon.GetCount(); ++i) {
        points.push_back(KyxPoint{polygon[i].x, polygon[i].y});
    }
}

}  // namespace

// The room may be used only when the code is kDone; on a missing id it stays null. Any other code
// comes from FindRoomById and is passed to the client unchanged.
int32_t PcbKyxObj::ReadRoom(const ParameterBlock& arguments, Room** room) const {
    *room = nullptr;
    int32_t id = 0;
    if (KyxReadInt(arguments, PcbKyx::kRoomId, &id) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    return FindRoomById(id, room);
}

int32_t PcbKyxObj::GetFirstRoom(const ParameterBlock&, ParameterBlock& answer) {
    // The walk is started before the design is looked at, so a call without a design does not go
    // on with rooms of an earlier one.
    std::vector<Room*>& rooms = rooms_.Start();
    PcbDesign* design = CurrentPcbDesign();
    if (design != nullptr && design->layerMgr != nullptr && design->roomMgr != nullptr) {
        for (Layer* layer : design->layerMgr->GetLayers()) {
            // The iterator is built from the layer's locator, so an empty layer slot or a layer
            // without a locator has to be skipped first.
            if (layer == nullptr || layer->GetLocator() == nullptr ||
                !design->roomMgr->AcceptsLayer(layer)) {
                continue;
            }
            LocIter walk(layer->GetLocator());
            for (DrawObj* object = walk.StartAll(kRoomWalkKinds); object != nullptr;
                 object = walk.Next()) {
                // An object that is not a Room is left out here, so the walk holds no null
                // pointers for FillRoomEntry to meet.
                if (auto* room = dynamic_cast<Room*>(object)) {
                    rooms.push_back(room);
                }
            }
        }
    }
    return KyxAnswerFirst(rooms_, kRooms, answer, KyxFill(this, &PcbKyxObj::FillRoomEntry));
}

int32_t PcbKyxObj::GetNextRoom(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(rooms_, kRooms, answer, KyxFill(this, &PcbKyxObj::FillRoomEntry));
}

int32_t PcbKyxObj::GetFirstRoomPoint(const ParameterBlock& arguments, ParameterBlock& answer) {
    // Starting before the id is read means that a failed call does not leave the previous room's
    // points to be walked on.
    std::vector<KyxPoint>& points = roomPoints_.Start();
    Room* room = nullptr;
    if (const int32_t code = ReadRoom(arguments, &room); code != Kyx::kDone) {
        return code;
    }
    AppPoly outline;
    // A room is expected to have an outline, so a failure is asserted and gets its own code.
    // GetFirstPolyPoint treats the same failure as an empty list.
    if (!room->GetPolygon(outline)) {
        ZASSERT_FAILED();
        return PcbKyx::kRoomOutlineFailed;
    }
    AppendVertices(outline, points);
    return KyxAnswerFirst(roomPoints_, kRoomPoints, answer,
                          KyxFill(this, &PcbKyxObj::FillPointEntry));
}

int32_t PcbKyxObj::GetNextRoomPoint(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(roomPoints_, kRoomPoints, answer,
                         KyxFill(this, &PcbKyxObj::FillPointEntry));
}

// The walk holds designators, not components, so each step looks its component up anew. One that
// was removed between two calls gives an error code for that step instead of a dangling pointer,
// and the record is left as it came in.
int32_t PcbKyxObj::FillIncludedComponentRecord(const std::string& refDes,
                                               std::vector<uint8_t>& record) {
    Pattern* component = nullptr;
    if (const int32_t code = FindComponentByRefDes(refDes.c_str(), &component);
        code != Kyx::kDone) {
        return code;
    }
    record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Component));
    return FillComponentRecord(component, record);
}

int32_t PcbKyxObj::GetFirstIncludedRoomComponent(const ParameterBlock& arguments,
                                                 ParameterBlock& answer) {
    std::vector<std::string>& names = includedRoomComponents_.Start();
    Room* room = nullptr;
    if (const int32_t code = ReadRoom(arguments, &room); code != Kyx::kDone) {
        return code;
    }
    // The names are taken over into the walk's own list, so a later change to the room does not
    // disturb a walk under way.
    names = room->GetComponents();
    return KyxAnswerFirst(includedRoomComponents_, kIncludedComponents, answer,
                          KyxFill(this, &PcbKyxObj::FillIncludedComponentRecord));
}

int32_t PcbKyxObj::GetNextIncludedRoomComponent(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(includedRoomComponents_, kIncludedComponents, answer,
                         KyxFill(this, &PcbKyxObj::FillIncludedComponentRecord));
}

int32_t PcbKyxObj::GetFirstRoomAttribute(const ParameterBlock& arguments,
                                         ParameterBlock& answer) {
    Room* room = nullptr;
    if (const int32_t code = ReadRoom(arguments, &room); code != Kyx::kDone) {
        return code;
    }
    // Here the walk starts only once the room is found, so a call with a bad id leaves an earlier
    // attribute walk as it was.
    roomAttributes_.Start() = room->GetRules().Attributes();
    return KyxAnswerFirst(roomAttributes_, kRoomAttributes, answer,
                          KyxFill(this, &PcbKyxObj::FillWalkedAttributeRecord));
}

int32_t PcbKyxObj::GetNextRoomAttribute(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(roomAttributes_, kRoomAttributes, answer,
                         KyxFill(this, &PcbKyxObj::FillWalkedAttributeRecord));
}

// --- polygon points ---

int32_t PcbKyxObj::AnswerPolygonPoints(ParameterBlock& answer, bool first) {
    // First and next calls share the family and the filler, so both give the same kind of record.
    // A first call must have filled polygonPoints_ before it comes here.
    auto fill = KyxFill(this, &PcbKyxObj::FillPointEntry);
    return first ? KyxAnswerFirst(polygonPoints_, kPolygonPoints, answer, fill)
                 : KyxAnswerNext(polygonPoints_, kPolygonPoints, answer, fill);
}

int32_t PcbKyxObj::GetFirstPolyPoint(const ParameterBlock& arguments, ParameterBlock& answer) {
    int32_t id = 0;
    if (KyxReadInt(arguments, PcbKyx::kPolygonId, &id) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // Object ids count from 1, so 0 is refused together with the negative ones, before any
    // look-up.
    if (id < 1) {
        return Kyx::kNegativeStyleIndex;
    }
    DrawObj* object = FindObjectById(1, id);
    if (object == nullptr) {
        return Kyx::kNotFound;
    }
    // Only a polygon object has a polygon to ask for.
    if (!IsPolygonObject(*object)) {
        return PcbKyx::kWrongKind;
    }
    AppPoly outline;
    std::vector<KyxPoint>& points = polygonPoints_.Start();
    // When the object gives no polygon the walk stays started but empty, and KyxAnswerFirst
    // decides the reply.
    if (static_cast<VPolyObj*>(object)->GetPolygon(outline)) {
        AppendVertices(outline, points);
    }
    return AnswerPolygonPoints(answer, true);
}

int32_t PcbKyxObj::GetNextPolyPoint(const ParameterBlock&, ParameterBlock& answer) {
    return AnswerPolygonPoints(answer, false);
}

int32_t PcbKyxObj::GetFirstPolyPadPoint(const ParameterBlock& arguments,
                                        ParameterBlock& answer) {
    int32_t index = 0;
    int32_t layerId = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone ||
        KyxReadInt(arguments, Kyx::kLayerId, &layerId) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // Zero is a valid style index and a valid layer id here, unlike the polygon id above; -1 is
    // refused for either.
    if (index < 0 || layerId < 0) {
        return Kyx::kNegativeStyleIndex;
    }
    PcbDesign* design = CurrentPcbDesign();
    PadViaStyle* style = nullptr;
    // The style tables are indexed with 16 bits. Without this bound an index of 65536 would be cut
    // to 0 and fetch the wrong style; now it leaves the style null and ends in kNoPolygonShape.
    if (design != nullptr && index <= 0xFFFF) {
        const auto slot = static_cast<uint16_t>(index);
        style = dynamic_cast<PadViaStyle*>(design->GetPadStyles().GetByIndex(slot));
        // The fallback styles are asked only when the design's own table has no pad or via style
        // in this slot.
        if (style == nullptr) {
            style = dynamic_cast<PadViaStyle*>(design->GetFallbackPadStyles().GetByIndex(slot));
        }
    }
    PadShapeParams shape;
    // The order matters: the null test guards the call, and the call fills the shape that the last
    // test reads. All three failures give the same code.
    if (style == nullptr || !style->GetLayerShape(layerId, shape) ||
        shape.shape != PadShape::kPolygon) {
        return PcbKyx::kNoPolygonShape;
    }
    AppendVertices(shape.polygon.GetOutline(), polygonPoints_.Start());
    return AnswerPolygonPoints(answer, true);
}

// Both kinds of corner point share polygonPoints_, so either next function goes on with whichever
// list was started last.
int32_t PcbKyxObj::GetNextPolyPadPoint(const ParameterBlock& arguments, ParameterBlock& answer) {
    return GetNextPolyPoint(arguments, answer);
}
