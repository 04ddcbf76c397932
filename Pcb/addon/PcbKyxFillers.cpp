// The board's records: its own (pads, vias, pours, components, rooms, diagrams, pattern
// graphics, styles and their shapes, print jobs, stack-up rows), its fields in the common
// records, and the item record that carries any object of the board.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/docobjects/DesignView.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxObjectFields.h"
#include "cmn/attributes/Attr.h"
#include "cmn/docobjects/Diagram.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/rooms/Room.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/ipc/LittleEndian.h"

namespace {

// The text a pad shows for a pad number its library component has no pin for.
constexpr uint32_t kMissingPinText = 2054;
// Kinds of the diagram record.
constexpr int32_t kStackupDiagramKind = 1;
// Stack-up diagrams and design views share one record layout, so this number is what tells them
// apart once a record leaves the filler. The highlighting functions read it back to choose which
// class of object to expect.
constexpr int32_t kDesignViewKind = 3;
// The item type of a component; its kind is 19.
constexpr int32_t kComponentItemType = 9;
// The field ids that fields report in item records start after this.
constexpr int32_t kFieldIdBase = 8000;
// Stack-up texts are cut to this many characters.
constexpr size_t kStackupTextLength = 98;

// The interface's shape code of each style shape code (polygons are 11).
constexpr int32_t kInterfaceShapes[PadShape::kCount] = {0, 1, 2, 3, 11, 4, 5, 6, 7, 8, 12, 9, 10};

// The text is taken by value, so the caller's string keeps its case; the room filler relies on
// this when it tests the original name afterwards. Characters go through unsigned char because
// toupper is undefined for negative values, which a plain char can hold.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Which record an object's kind takes in its item record, and the record's size.
enum class ItemRecord { None, Pad, Via, Line, Arc, Polygon, Pour, Text, Attribute, Field, Point,
                        Component, Table, Metafile, StackupDiagram, Detail, Room, DesignView };

// Several kinds can share one record: from-tos and line keepouts travel as lines, planes and
// cutouts as polygons. A kind not listed gives None, which GetItemRecord refuses, so a new kind
// needs a case here and, if it brings a new record, another in that switch.
ItemRecord ItemRecordOf(int32_t kind) {
    switch (kind) {
        case ObjKind::kPad:
            return ItemRecord::Pad;
        case ObjKind::kVia:
            return ItemRecord::Via;
        case ObjKind::kLine:
        case ObjKind::kFromTo:
        case ObjKind::kLineKeepout:
            return ItemRecord::Line;
        case ObjKind::kArc:
            return ItemRecord::Arc;
        case ObjKind::kPoly:
        case ObjKind::kPolyKeepout:
        case ObjKind::kPolyCutout:
        case ObjKind::kPlane:
        case ObjKind::kPcbPoly:
            return ItemRecord::Polygon;
        case ObjKind::kCopperPour:
            return ItemRecord::Pour;
        case ObjKind::kText:
            return ItemRecord::Text;
        case ObjKind::kAttr:
            return ItemRecord::Attribute;
        case ObjKind::kField:
            return ItemRecord::Field;
        case ObjKind::kRefPoint:
        case ObjKind::kGluePoint:
        case ObjKind::kPickPoint:
        case ObjKind::kInfoPoint:
        case ObjKind::kTestPoint:
            return ItemRecord::Point;
        case ObjKind::kPattern:
            return ItemRecord::Component;
        case ObjKind::kDrawTable:
            return ItemRecord::Table;
        case ObjKind::kDrawMetaFile:
            return ItemRecord::Metafile;
        case ObjKind::kDiagram:
            return ItemRecord::StackupDiagram;
        case ObjKind::kDetail:
            return ItemRecord::Detail;
        case ObjKind::kPcbRoom:
            return ItemRecord::Room;
        case ObjKind::kDesignView:
            return ItemRecord::DesignView;
        default:
            return ItemRecord::None;
    }
}

// Thermals (interface codes 4 to 7) give three sizes, the other shapes width and height.
void PutShapeSizes(KyxRecordWriter& w, const PadShapeParams& shape, int32_t code) {
    // The code tested is the interface's, after translation through kInterfaceShapes, not the
    // style's own. Passing the style's code would send the wrong shapes down the thermal branch,
    // since the two numberings differ from 4 onwards.
    if (code >= 4 && code <= 7) {
        w.Int("first size", shape.width)
            .Int("second size", shape.height)
            .Int("third size", shape.spokeWidth);
    } else {
        w.Int("width", shape.width).Int("height", shape.height);
    }
}

}  // namespace

// The common part fills the record first, and the board's field is added only when that succeeded.
// A failure code passes through unchanged with no board field written.
int32_t PcbKyxObj::FillArcRecord(DrawObj* object, std::span<uint8_t> record) {
    const int32_t code = CmnKyxTopicObj::FillArcRecord(object, record);
    if (code == Kyx::kDone) {
        // A second writer is opened over the same bytes, this time with the board's layout,
        // because the field is looked up by its name there.
        KyxRecordWriter(record, PcbKyxLayout(PcbKyxRecord::Arc)).Int("fixed", KyxFixedFlag(*object));
    }
    return code;
}

// Works as for arcs: common fields first, then the board's own flag on success, with the common
// code returned in both cases.
int32_t PcbKyxObj::FillLineRecord(DrawObj* object, std::span<uint8_t> record) {
    const int32_t code = CmnKyxTopicObj::FillLineRecord(object, record);
    if (code == Kyx::kDone) {
        KyxRecordWriter(record, PcbKyxLayout(PcbKyxRecord::Line))
            .Int("fixed", KyxFixedFlag(*object));
    }
    return code;
}

// Just test points get the board's fields. The other point kinds fail the cast and leave with the
// common record alone, so their fixed state is not written here.
int32_t PcbKyxObj::FillPointRecord(DrawObj* object, std::span<uint8_t> record) {
    const int32_t code = CmnKyxTopicObj::FillPointRecord(object, record);
    const auto* testPoint = dynamic_cast<const TestPoint*>(object);
    if (code == Kyx::kDone && testPoint != nullptr) {
        // The two flags are normalised differently: any side other than 0 counts as the bottom,
        // while the snap setting counts only when it is exactly 1. A side of 2 gives 1, a snap
        // setting of 2 gives 0.
        KyxRecordWriter(record, PcbKyxLayout(PcbKyxRecord::Point))
            .Int("bottom side", testPoint->side != 0 ? 1 : 0)
            .Int("second test value", testPoint->snapToPad == 1 ? 1 : 0)
            .Int("test net", testPoint->GetNetIndex())
            .Int("fixed", KyxFixedFlag(*testPoint));
    }
    return code;
}

// The net record has no named fields for the board's figures, so two reserved fields of the common
// layout carry them: the first the routed length, the second whether the net has planes. They are
// written after the common part has succeeded.
int32_t PcbKyxObj::FillNetRecord(Net* net, std::span<uint8_t> record) {
    const int32_t code = CmnKyxTopicObj::FillNetRecord(net, record);
    if (code != Kyx::kDone) {
        return code;
    }
    // Each line and arc adds its length cut toward zero.
    int32_t routed = 0;
    // NextObject takes no argument, so the position of this walk is kept behind the net and not in
    // the loop. Starting another walk of the same net inside the body would disturb it.
    for (DrawObj* member = net->FirstObject(); member != nullptr; member = net->NextObject()) {
        double length = 0;
        // The kind decides the static_cast, so each branch must name the class that its kind
        // stands for. Members that are neither lines nor arcs, such as pads, add a length of 0.
        if (member->GetKind() == ObjKind::kLine) {
            length = static_cast<const Line*>(member)->Length();
        } else if (member->GetKind() == ObjKind::kArc) {
            length = static_cast<const MorvelArc*>(member)->Length();
        }
        // Cutting happens per member and not on the sum: lengths of 10.9 and 20.9 add 10 and 20,
        // giving 30 where the sum cut once would give 31. The clamp comes before the cast because
        // converting a double outside the int32_t range is undefined.
        routed += static_cast<int32_t>(std::clamp(std::trunc(length), -2147483647.0, 2147483647.0));
    }
    // A net that is not a board net reports 0 for planes, the same as a board net without any.
    const auto* boardNet = dynamic_cast<const PcbNet*>(net);
    KyxRecordWriter(record, KyxLayout(KyxRecord::Net))
        .Int("reserved 1", routed)
        .Int("reserved 2", boardNet != nullptr && boardNet->GetPlaneCount() > 0 ? 1 : 0);
    return Kyx::kDone;
}

// Unlike arcs and lines, a board layer does not build on the common record: its whole record is
// written here with the board's layout. The common filler serves only as the fallback.
int32_t PcbKyxObj::FillLayerRecord(Layer* layer, std::span<uint8_t> record) {
    auto* board = dynamic_cast<PcbLayer*>(layer);
    PcbDesign* design = CurrentPcbDesign();
    // All three conditions are settled before the first field is written, so a record never mixes
    // the two ways of filling. The layer manager is needed at the end, for the layer's position.
    if (board == nullptr || design == nullptr || design->GetPcbLayerMgr() == nullptr) {
        return CmnKyxTopicObj::FillLayerRecord(layer, record);
    }
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Layer));
    w.Int("layer id", board->GetNumber())
        .Text("name", board->GetNameString())
        .Int("layer type", board->GetType())
        .Int("routing bias", board->GetBias())
        .Int("plane net", board->GetPlaneNet());
    // Signal layers carry their clearances, their own or the design's.
    for (const int32_t id : {14556, 14555, 14554, 14557, 14558, 14559}) {
        // The field name is put together from the rule's id, for example "clearance 14556", so the
        // ids in this list and the names in the layout must agree. Layers that are not signal
        // layers get 0 in all six fields without their rules being asked for.
        w.Int("clearance " + std::to_string(id), board->IsSignal() ? board->GetRuleValue(id) : 0);
    }
    // The flag is narrowed to a signed byte before it is widened again, so a value of 200 arrives
    // as -56. The layer number is the position the manager gives the layer, a different figure
    // from the layer id written above.
    w.Int("flag byte", static_cast<int8_t>(board->GetFlag()))
        .Int("layer number", design->GetPcbLayerMgr()->PositionOf(board->GetNumber()));
    return Kyx::kDone;
}

// The board's orientation travels in a reserved field of the common record. It is written whatever
// code the common part returns, and that code is handed on unchanged.
int32_t PcbKyxObj::FillDesignInfoRecord(std::span<uint8_t> record) {
    const int32_t code = CmnKyxTopicObj::FillDesignInfoRecord(record);
    const PcbDesign* design = CurrentPcbDesign();
    // Having no design gives -1, which fails the range test below just as an odd stored value
    // does. An offset of 2 is reported as 2, while 4 or -3 comes out as -1.
    const int32_t turns = design != nullptr ? design->orientationOffset : -1;
    KyxRecordWriter(record, KyxLayout(KyxRecord::DesignInfo))
        .Int("reserved", turns >= 0 && turns <= 3 ? turns : -1);
    return code;
}

// An item record is a four-byte type followed by the object's own record. The object's kind picks
// a layout and a filler together, the buffer is sized from the layout, and the filler then writes
// past the type. The filler's code is the result, so anything other than done can come with a
// buffer that is already allocated and partly filled.
int32_t PcbKyxObj::GetItemRecord(DrawObj* object, std::vector<uint8_t>* record) {
    // Clearing comes before the checks, so a refused object leaves an empty vector and not the
    // record of an earlier call.
    record->clear();
    if (object == nullptr) {
        ZASSERT_FAILED();
        return PcbKyx::kNoItemRecord;
    }
    const int32_t kind = object->GetKind();
    const ItemRecord which = ItemRecordOf(kind);
    const KyxRecordLayout* layout = nullptr;
    ObjectFiller filler = nullptr;
    // Each case either sets both the layout and the filler or returns, which is why neither
    // pointer is tested after the switch. A new case has to keep to this, and its layout must be
    // the one its filler writes with, because the buffer gets exactly that size.
    switch (which) {
        case ItemRecord::Pad:
            layout = &PcbKyxLayout(PcbKyxRecord::Pad);
            // The board's own fillers are members of the derived class, and a member pointer does
            // not convert to the base class's type by itself, hence the cast. Calling through it
            // is valid because the object it is called on is a PcbKyxObj.
            filler = static_cast<ObjectFiller>(&PcbKyxObj::FillPadRecord);
            break;
        case ItemRecord::Via:
            layout = &PcbKyxLayout(PcbKyxRecord::Via);
            filler = static_cast<ObjectFiller>(&PcbKyxObj::FillViaRecord);
            break;
        case ItemRecord::Line:
            layout = &KyxLayout(KyxRecord::Line);
            filler = &CmnKyxTopicObj::FillLineRecord;
            break;
        case ItemRecord::Arc:
            layout = &KyxLayout(KyxRecord::Arc);
            filler = &CmnKyxTopicObj::FillArcRecord;
            break;
        case ItemRecord::Polygon:
            layout = &KyxLayout(KyxRecord::Polygon);
            filler = &CmnKyxTopicObj::FillPolygonRecord;
            break;
        case ItemRecord::Pour:
            layout = &PcbKyxLayout(PcbKyxRecord::Pour);
            filler = static_cast<ObjectFiller>(&PcbKyxObj::FillPourRecord);
            break;
        case ItemRecord::Text:
            layout = &KyxLayout(KyxRecord::Text);
            filler = &CmnKyxTopicObj::FillTextRecord;
            break;
        case ItemRecord::Attribute:
            layout = &KyxLayout(KyxRecord::Attribute);
            filler = &CmnKyxTopicObj::FillAttributeRecordOf;
            break;
        case ItemRecord::Field:
            layout = &KyxLayout(KyxRecord::Field);
            filler = &CmnKyxTopicObj::FillFieldRecord;
            break;
        case ItemRecord::Point:
            layout = &KyxLayout(KyxRecord::Point);
            filler = &CmnKyxTopicObj::FillPointRecord;
            break;
        case ItemRecord::Component:
            layout = &PcbKyxLayout(PcbKyxRecord::Component);
            filler = static_cast<ObjectFiller>(&PcbKyxObj::FillComponentRecord);
            break;
        case ItemRecord::Table:
            layout = &KyxLayout(KyxRecord::Table);
            filler = &CmnKyxTopicObj::FillTableRecord;
            break;
        case ItemRecord::Metafile:
            layout = &KyxLayout(KyxRecord::Metafile);
            filler = &CmnKyxTopicObj::FillMetafileRecord;
            break;
        // Stack-up diagrams and design views use the same layout but different fillers; the filler
        // writes the diagram kind that separates them.
        case ItemRecord::StackupDiagram:
            layout = &PcbKyxLayout(PcbKyxRecord::Diagram);
            filler = static_cast<ObjectFiller>(&PcbKyxObj::FillStackupDiagramRecord);
            break;
        case ItemRecord::Detail:
            layout = &KyxLayout(KyxRecord::Detail);
            filler = &CmnKyxTopicObj::FillDetailRecord;
            break;
        case ItemRecord::Room:
            layout = &PcbKyxLayout(PcbKyxRecord::Room);
            filler = static_cast<ObjectFiller>(&PcbKyxObj::FillRoomRecord);
            break;
        case ItemRecord::DesignView:
            layout = &PcbKyxLayout(PcbKyxRecord::Diagram);
            filler = static_cast<ObjectFiller>(&PcbKyxObj::FillDesignViewRecord);
            break;
        case ItemRecord::None:
            // Reached by an object whose kind has no record of its own. The vector is still empty
            // at this point.
            ZASSERT_FAILED();
            return PcbKyx::kNoItemRecord;
    }
    // The buffer starts as zeros, so fields a filler skips, such as the pin fields of a free pad,
    // read as 0 or empty text. A layout of 100 bytes gives a vector of 104.
    record->assign(static_cast<size_t>(layout->size) + 4, 0);
    // The type comes first so that a reader can choose the layout before it looks at the rest.
    // Components do not go through the kind mapping; their item type is set directly. It is stored
    // in little-endian order whatever the machine's own order.
    plat::PutLittle(record->data(),
                    kind == ObjKind::kPattern ? kComponentItemType : KyxMapObjectType(kind));
    // The span points into the vector's storage, past the type. The vector must not grow or be
    // reassigned while the span is in use.
    const std::span<uint8_t> own(record->data() + 4, static_cast<size_t>(layout->size));
    const int32_t code = (this->*filler)(object, own);
    if (code == Kyx::kDone && which == ItemRecord::Field) {
        // A field's item names its field by the id past the id range's start.
        const KyxRecordLayout& field = KyxLayout(KyxRecord::Field);
        // The id is read back from the filled record and replaced, so 8012 becomes 12. This is
        // done here and not by the filler, and only after success, as a failed fill may have left
        // no id to convert.
        KyxRecordWriter(own, field).Int("field id", KyxGetInt(own, field, "field id") - kFieldIdBase);
    }
    return code;
}

// Pads and vias share one class, so the cast alone is not enough and the object is also asked
// whether it is a pad. A refusal comes before the first write and leaves the record as it was.
int32_t PcbKyxObj::FillPadRecord(DrawObj* object, std::span<uint8_t> record) {
    auto* pad = dynamic_cast<PadVia*>(object);
    if (pad == nullptr || !pad->IsPad()) {
        return Kyx::kNotFound;
    }
    // One buffer serves two texts in turn: the reference designator is put into the record before
    // the pin designator overwrites it.
    char text[256] = {};
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Pad));
    w.Int("object id", pad->GetSerial());
    // A pad that belongs to no pattern has no designator to report, and the field is then left as
    // the record had it.
    if (pad->ownerPattern != nullptr) {
        pad->GetComponentRefDes(text, sizeof text);
        w.Text("reference designator", text);
    }
    w.Int("pad style", pad->GetStyleIndex())
        .Int("location x", pad->location.x)
        .Int("location y", pad->location.y)
        .Int("layer id", pad->GetLayer())
        .Int("flipped", KyxTriState(pad->GetFlipped()))
        .Int("rotation", pad->rotation)
        .Int("highlight colour", KyxHighlightOf(*pad))
        .Int("net id", pad->GetNetIndex());
    KyxPutBounds(w, pad->GetBounds());
    // Pin details need a pad that is part of a pattern and has a component index other than 0. For
    // other pads the whole block is skipped, not filled with defaults.
    if (pad->ownerPattern != nullptr && pad->componentIndex != 0) {
        pad->GetPinDes(text, sizeof text);
        w.Text("pin designator", text);
        const Cmponent* library = pad->ownerPattern->GetComponent();
        const CmpPin* pin = nullptr;
        // An empty designator, or the text that stands for a missing pin, is not a real pin name,
        // so the library is not searched for it. That text comes from the resources and is
        // compared without regard to case. The designator itself has already been written either
        // way.
        if (library != nullptr && text[0] != '\0' &&
            StrCompareNoCase(text, LoadResString(kMissingPinText).c_str()) != 0) {
            pin = library->FindPin(text);
        }
        // The pin fields are written together or not at all. Within them, a missing pin name
        // becomes empty text, and a pin type outside 0 to kMaxPinType is reported as 0, so a
        // reader sees no type beyond the known range.
        if (pin != nullptr) {
            w.Int("part number", pin->partNumber)
                .Int("symbol pin number", pin->symbolPinNumber)
                .Int("pad number", pad->padNumber)
                .Text("pin name", pin->GetPinName() != nullptr ? pin->GetPinName() : "")
                .Int("second further number", pin->gateEquivalence)
                .Int("first further number", pin->pinEquivalence)
                .Int("pin type", pin->pinType >= 0 && pin->pinType <= CmpPin::kMaxPinType
                                     ? pin->pinType
                                     : 0);
        }
    }
    // These two fields stand outside the blocks above, so free pads carry them too.
    w.Text("pad text", pad->GetPadNameText()).Int("fixed", KyxFixedFlag(*pad));
    return Kyx::kDone;
}

// The counterpart of the pad filler for the same class: a pad passed here is refused just as a via
// is there. Nothing about an owning pattern or a pin is reported for a via.
int32_t PcbKyxObj::FillViaRecord(DrawObj* object, std::span<uint8_t> record) {
    auto* via = dynamic_cast<PadVia*>(object);
    if (via == nullptr || !via->IsVia()) {
        return Kyx::kNotFound;
    }
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Via));
    w.Int("object id", via->GetSerial())
        .Int("net id", via->GetNetIndex())
        .Int("location x", via->location.x)
        .Int("location y", via->location.y)
        .Int("rotation", via->rotation)
        .Int("via style", via->GetStyleIndex());
    KyxPutBounds(w, via->GetBounds());
    w.Int("flipped", KyxTriState(via->GetFlipped()))
        .Int("highlight colour", KyxHighlightOf(*via))
        .Int("fixed", KyxFixedFlag(*via));
    return Kyx::kDone;
}

// The outline is given only as a number of points; their positions are not part of this record.
// The poured flag tells whether the pour has fill at the moment of the call.
int32_t PcbKyxObj::FillPourRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* pour = dynamic_cast<const CopperPour*>(object);
    if (pour == nullptr) {
        return Kyx::kNotFound;
    }
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Pour));
    w.Int("object id", pour->GetSerial())
        .Int("line spacing", pour->GetLineSpacing())
        .Int("line width", pour->GetLineWidth())
        .Int("thermal type", pour->GetThermalType())
        .Int("pour type", pour->GetPourType())
        .Int("outline points", pour->GetVertexCount());
    KyxPutBounds(w, pour->GetBounds());
    w.Int("net id", pour->GetNetIndex())
        .Int("layer id", pour->GetLayer())
        .Int("poured", pour->HasFill() ? 1 : 0)
        .Int("highlight colour", KyxHighlightOf(*pour))
        .Int("fixed", KyxFixedFlag(*pour));
    return Kyx::kDone;
}

// The fields come from two sources: the placed pattern gives position, pads and graphics, and the
// library component gives pins, parts and type. The library component may be missing, so each
// field that draws on it tests the pointer.
int32_t PcbKyxObj::FillComponentRecord(DrawObj* object, std::span<uint8_t> record) {
    auto* component = dynamic_cast<Pattern*>(object);
    if (component == nullptr) {
        return Kyx::kNotFound;
    }
    // A designator too long for its field is cut to it, a missing name or library component
    // leaves its fields empty: the record stays whole either way.
    const Cmponent* library = component->GetComponent();
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Component));
    // The library component's name is read from the pattern's type attribute and not from the
    // library object, so it can be present while the long name beside it is empty.
    w.Int("object id", component->GetSerial())
        .Text("reference designator", component->GetRefDes().value_or(std::string()))
        .Text("library component", component->GetCompTypeAttr().value_or(std::string()))
        .Text("value", component->GetValueAttr().value_or(std::string()))
        .Text("pattern name", component->GetPatternNameString())
        .Text("long name", library != nullptr ? library->GetLongNameString() : std::string())
        .Int("insertion x", component->GetOrigin().x)
        .Int("insertion y", component->GetOrigin().y);
    KyxPutBounds(w, component->GetBounds());
    // Pads are counted on the pattern and pins in the library component, so the two numbers need
    // not match. With no library component "not homogeneous" is 0, the same as for a homogeneous
    // one; a 0 there does not show that a library component exists.
    w.Int("rotation", component->GetRotation())
        .Int("pad count", component->GetPadCount())
        .Int("pin count", library != nullptr ? library->GetPinCount() : 0)
        .Int("part count", library != nullptr ? library->GetPartCount() : 0)
        .Int("flag byte", library != nullptr && library->alphanumeric ? 1 : 0)
        .Int("flipped", KyxTriState(component->GetFlipped()))
        .Int("highlight colour", KyxHighlightOf(*component))
        .Int("not homogeneous", library != nullptr && !library->IsHomogeneous() ? 1 : 0)
        .Int("component type", library != nullptr ? library->componentType : 0)
        .Int("fixed", KyxFixedFlag(*component))
        .Int("graphic count", component->GetGraphicsCount())
        .Text("graphic name", component->GetCurrentGraphicsName())
        .Text("graphic name text", component->GetDefaultGraphicsName())
        .Int("automatic graphic", component->GetOrientationGraphicsEnabled() != 0 ? 1 : 0);
    return Kyx::kDone;
}

// The record is filled in full before the name is judged, so an unnamed room still gives a
// complete record along with a code of its own. Callers have to treat that code as an answer with
// data and not as a failure.
int32_t PcbKyxObj::FillRoomRecord(DrawObj* object, std::span<uint8_t> record) {
    auto* room = dynamic_cast<Room*>(object);
    if (room == nullptr) {
        return Kyx::kNotFound;
    }
    AppPoint low;
    AppPoint high;
    room->GetLowCorner(low);
    room->GetHighCorner(high);
    const std::string name = room->GetNameString();
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Room));
    w.Int("object id", room->GetSerial())
        .Text("name", Upper(name))
        .Int("layer id", room->GetLayer())
        .Int("included count", room->ComponentCount())
        .Int("member count", room->SecondaryComponentCount())
        .Int("low x", low.x)
        .Int("low y", low.y)
        .Int("high x", high.x)
        .Int("high y", high.y);
    // A side outside 0 to 3 is reported by the assertion and not written; the field keeps what the
    // record held and the remaining fields are still filled. The fill pattern below follows the
    // same rule.
    if (room->GetPlacementSide() >= 0 && room->GetPlacementSide() <= 3) {
        w.Int("placement side", room->GetPlacementSide());
    } else {
        ZASSERT_FAILED();
    }
    // Rooms give their fixed state as a tri-state value taken from the room, where pads, vias,
    // pours and components use the fixed flag helper.
    w.Int("fixed", KyxTriState(room->GetFixed()))
        .Int("reserved", 0)
        .Int("highlight colour", KyxHighlightOf(*room));
    if (room->GetFillPattern() >= 0 && room->GetFillPattern() <= 3) {
        w.Int("fill pattern", room->GetFillPattern());
    } else {
        ZASSERT_FAILED();
    }
    // The reserved fields are set to 0 explicitly because the buffer is not necessarily new:
    // highlighting a room fills the same record that the request arrived in.
    w.Int("reserved 1", 0).Int("reserved 2", 0).Int("reserved 3", 0);
    // The test uses the name as the room holds it; the record carries it in upper case.
    return name.empty() ? PcbKyx::kUnnamedRoom : Kyx::kDone;
}

// Both the class and the kind must fit, so an object of the Diagram class with another kind is
// refused as well. The refusal is a wrong-kind code with an assertion, where the pad, via, pour,
// component and room fillers answer not found.
int32_t PcbKyxObj::FillStackupDiagramRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* diagram = dynamic_cast<const Diagram*>(object);
    if (diagram == nullptr || diagram->GetKind() != ObjKind::kDiagram) {
        ZASSERT_FAILED();
        return PcbKyx::kWrongKind;
    }
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Diagram));
    w.Int("object id", diagram->GetSerial())
        .Int("reference x", diagram->GetOrigin().x)
        .Int("reference y", diagram->GetOrigin().y)
        .Int("layer id", diagram->GetLayer());
    KyxPutBounds(w, diagram->GetBounds());
    // Written by the filler itself, so the record says which sort of diagram it holds even when it
    // is handed back later as a request.
    w.Int("diagram kind", kStackupDiagramKind)
        .Text("first text", diagram->title)
        .Text("second text", diagram->caption)
        .Int("number", diagram->textStyleIndex)
        .Int("second value", diagram->style);
    return Kyx::kDone;
}

// Fills the same fields as a stack-up diagram, so a reader needs one layout for both. The
// reference point is the view's anchor here, where a stack-up diagram gives its origin.
int32_t PcbKyxObj::FillDesignViewRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* view = dynamic_cast<const DesignView*>(object);
    if (view == nullptr) {
        ZASSERT_FAILED();
        return PcbKyx::kWrongKind;
    }
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::Diagram));
    w.Int("object id", view->GetSerial())
        .Int("reference x", view->anchor.x)
        .Int("reference y", view->anchor.y)
        .Int("layer id", view->GetLayer());
    KyxPutBounds(w, view->GetBounds());
    // A design view has no style to put in the second value, and the 0 keeps a value from an
    // earlier use of the buffer from showing through.
    w.Int("diagram kind", kDesignViewKind)
        .Text("first text", view->GetTitle())
        .Text("second text", view->GetCaption())
        .Int("number", view->textStyleIndex)
        .Int("second value", 0);
    return Kyx::kDone;
}

// Gives the graphic's name and three counts; the pads, attributes and items themselves are not in
// the record. The pointer is used without a test, so the caller must pass an existing graphic.
int32_t PcbKyxObj::FillGraphicRecord(PatternGraphics* graphic, std::span<uint8_t> record) {
    KyxRecordWriter(record, PcbKyxLayout(PcbKyxRecord::Graphic))
        .Text("name", graphic->GetName())
        .Int("pad count", graphic->GetPadCount())
        .Int("attribute count", graphic->GetAttrMgr().GetCount())
        .Int("item count", graphic->GetItemCount());
    return Kyx::kDone;
}

int32_t PcbKyxObj::FillPadViaStyleRecord(PadViaStyle* style, std::span<uint8_t> record) {
    PadShapeParams params;
    // The parameters are fetched only to learn whether the style can supply them; none of them is
    // written here. Shapes are reported layer by layer through FillPadShapeRecord.
    if (style == nullptr || !style->GetParams(params)) {
        ZASSERT_FAILED();
        return Kyx::kInternalFailure;
    }
    int32_t first = 0;
    int32_t last = 0;
    // Both ends of the span are returned through the arguments and go into the record as first and
    // last layer.
    style->GetSpan(first, last);
    KyxRecordWriter(record, PcbKyxLayout(PcbKyxRecord::PadViaStyle))
        .Int("style index", style->GetIndex())
        .Int("style kind", style->GetKind())
        .Text("name", style->GetNameString())
        .Int("hole diameter", style->GetHoleDiameter())
        .Int("plated", style->IsPlated() ? 1 : 0)
        .Int("hole offset x", style->GetHoleOffsetX())
        .Int("hole offset y", style->GetHoleOffsetY())
        .Int("first layer", first)
        .Int("last layer", last)
        .Int("drill symbol", style->GetDrillTool());
    return Kyx::kDone;
}

// Describes the style on one layer. A layer without a shape is answered with its own code before
// anything is written, so a caller going through the layers can tell it from a failure.
int32_t PcbKyxObj::FillPadShapeRecord(PadViaStyle* style, int32_t layerId,
                                      std::span<uint8_t> record) {
    PadShapeParams shape;
    if (!style->GetLayerShape(layerId, shape)) {
        return PcbKyx::kNoShapeOnLayer;
    }
    const PcbDesign* design = CurrentPcbDesign();
    const PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    int32_t code = 0;
    // The range test guards the table lookup. A style shape of 5 becomes interface code 4 and is
    // then written with three sizes; a style shape of 4 becomes 11 and gets width and height. A
    // code outside the table is asserted and reported as 0.
    if (shape.shape >= 0 && shape.shape < PadShape::kCount) {
        code = kInterfaceShapes[shape.shape];
    } else {
        ZASSERT_FAILED();
    }
    KyxRecordWriter w(record, PcbKyxLayout(PcbKyxRecord::PadShape));
    // The layer's type comes from the design's layer manager and is -1 when there is no design or
    // no manager; the shape itself does not depend on either.
    w.Int("layer id", layerId)
        .Int("layer type", layers != nullptr ? layers->GetLayerType(layerId) : -1)
        .Int("style kind", style->GetKind())
        .Int("shape", code)
        .Int("hole diameter", style->GetHoleDiameter());
    PutShapeSizes(w, shape, code);
    w.Int("flag", shape.noCopperPourConnect);
    return Kyx::kDone;
}

// The selected flag is reduced to 0 or 1, while the rotate setting passes through a signed byte,
// so a stored 255 would be reported as -1.
int32_t PcbKyxObj::FillPrintJobRecord(PrintItem* job, std::span<uint8_t> record) {
    KyxRecordWriter(record, PcbKyxLayout(PcbKyxRecord::PrintJob))
        .Int("selected", job->GetFlag(PrintItem::kSelected) ? 1 : 0)
        .Text("name", job->GetNameString())
        .Int("first option", static_cast<int8_t>(job->rotate));
    return Kyx::kDone;
}

// Each text is cut through a view, so no shortened copy is made. A name of 120 characters gives
// its first 98, and a shorter one passes whole, since substr stops at the end of the text.
int32_t PcbKyxObj::FillStackupRowRecord(const StackupEntry& row, std::span<uint8_t> record) {
    KyxRecordWriter(record, PcbKyxLayout(PcbKyxRecord::StackupRow))
        .Text("name", std::string_view(row.name).substr(0, kStackupTextLength))
        .Text("material", std::string_view(row.material).substr(0, kStackupTextLength))
        .Text("thickness", std::string_view(row.thickness).substr(0, kStackupTextLength))
        .Text("dielectric constant", std::string_view(row.dielectric).substr(0, kStackupTextLength));
    return Kyx::kDone;
}

// --- the records of the board walks' elements ---

int32_t PcbKyxObj::FillComponentEntry(Pattern* component, std::vector<uint8_t>& record) {
    // The caller's vector is replaced by a new record of the layout's size, so nothing from the
    // previous element of a walk remains. The layout named here must be the one the filler writes
    // with.
    record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Component));
    return FillComponentRecord(component, record);
}

// The record starts directly with the pad's fields; the leading four-byte type is found only in
// item records made by GetItemRecord.
int32_t PcbKyxObj::FillPadEntry(PadVia* pad, std::vector<uint8_t>& record) {
    record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Pad));
    return FillPadRecord(pad, record);
}

int32_t PcbKyxObj::FillGraphicEntry(PatternGraphics* graphic, std::vector<uint8_t>& record) {
    record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Graphic));
    return FillGraphicRecord(graphic, record);
}

// Attributes have no board record, so both the layout and the filler are the common ones.
int32_t PcbKyxObj::FillAttributeEntry(Attr* attr, std::vector<uint8_t>& record) {
    record = KyxNewRecord(KyxLayout(KyxRecord::Attribute));
    return FillAttributeRecord(attr, record);
}

// An unnamed room returns its own code although the record is complete. A walk that drops every
// element not answered with done would lose such rooms.
int32_t PcbKyxObj::FillRoomEntry(Room* room, std::vector<uint8_t>& record) {
    record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Room));
    return FillRoomRecord(room, record);
}

// There is no board object behind this entry, just a position, so the common filler for a bare
// point is used and none of the test point fields are set.
int32_t PcbKyxObj::FillPointEntry(const KyxPoint& point, std::vector<uint8_t>& record) {
    record = KyxNewRecord(KyxLayout(KyxRecord::Point));
    return FillPointAtRecord(AppPoint(point.x, point.y), record);
}

int32_t PcbKyxObj::FillPrintJobEntry(PrintItem* job, std::vector<uint8_t>& record) {
    record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::PrintJob));
    return FillPrintJobRecord(job, record);
}
