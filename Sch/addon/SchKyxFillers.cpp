// The schematic's add-on records: the fillers of buses, wires, ports, pins, placed symbols,
// components, print jobs and sheets, and the item records of schematic objects. Each writes by
// field name through the schematic's layout tables; fields it does not set keep what the bytes
// held (the walks hand them zeroed records).
#define ZASSERT_SOURCE "Sch/SchKyx"
#include "Sch/addon/SchKyxTopicObj.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/document/SchDesign.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxObjectFields.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/nets/Net.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "platform/ipc/LittleEndian.h"

namespace {

// The field ids that fields report in item records start after this.
constexpr int32_t kFieldIdBase = 8000;
// A symbol's reference and a net node's names are read into this many characters.
constexpr size_t kReferenceLength = 30;
constexpr int32_t kNodeNameSize = 30;
// The parts table of a pin shared by all parts holds at most this many parts.
constexpr int32_t kSharedPinParts = 5000;
// The bytes of a sheet's layer record that the common record leaves to the viewer and a sheet
// has no use for.
constexpr size_t kLayerUnusedFrom = 104;
// The range is half-open: bytes 104 to 143, 40 in all, are cleared. The end also serves as the
// least record size for which the clearing is done.
constexpr size_t kLayerUnusedTo = 144;

// The two flip bits: 0 both clear, -1 only the higher one, 1 otherwise.
int32_t FlipState(const DrawObj& object) {
    // Values 0, 1, 2 and 3 give 0, 1, -1 and 1, so the lower bit decides when both are set.
    const uint8_t bits = object.GetFlipped();
    return bits == 0 ? 0 : bits == 2 ? -1 : 1;
}

// The sheet an object lies on, its 16-bit layer number sign-extended.
int32_t SheetNumberOf(const DrawObj& object) {
    return object.GetLayer();
}

// The placed symbol of the component's part, first in table order; null when the part is not
// placed. The component's own list, so that no walk of the netlist manager moves.
Symbol* PlacedSymbolOfPart(const CmpInst& component, int32_t part) {
    // The list is fetched and walked again on each call, and LibraryPinNetId may call this once
    // for every part that holds its pin, so the cost grows with both counts.
    for (Symbol* symbol : component.NewSymbolList(true)) {
        if (symbol->GetPartNumber() == part) {
            return symbol;
        }
    }
    return nullptr;
}

// An electrical type outside the interface's 0 to 10 (a damaged library) reads as 0.
int32_t PinTypeOf(const CmpPin& pin) {
    // Both ends are tested because the field is signed: -1 and 11 both come out as 0, which a
    // client cannot tell from a real type 0.
    return pin.pinType >= 0 && pin.pinType <= CmpPin::kMaxPinType ? pin.pinType : 0;
}

// Lets the pin fillers pass on a designator or name that may be null. The result points at the
// caller's own text or at a literal, so it lives no longer than that text.
const char* TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// The net a library pin stands for: the power net of a hidden power pin; for a pin every part
// shares, the net of that pin on the first placed part that holds it.
int32_t LibraryPinNetId(const CmpPin& pin, const CmpInst& component) {
    // The fallback answer. For a hidden power pin the symbol pin number is read as a net id, and
    // other pins start from 0. It stands unless the search below finds a placed pin, whose net
    // then replaces it.
    int32_t netId = CmpInst::IsHiddenPowerPin(pin) ? pin.symbolPinNumber : 0;
    // The search is only for pins with part number -1, and it needs a designator to find the pin
    // on a symbol. The part count is tested as well because the table and the loop below go no
    // further than kSharedPinParts.
    if (pin.partNumber != -1 || pin.GetDesignator() == nullptr ||
        component.GetPartCount() > kSharedPinParts) {
        return netId;
    }
    // One entry per part, with part 1 at index 0. The vector starts empty and the loop below reads
    // up to index 4999 without a check, so it relies on CountGateParts having sized it for the
    // limit passed in whenever the count is not 0.
    std::vector<uint8_t> holders;
    if (component.CountGateParts(&pin, holders, kSharedPinParts) == 0) {
        return netId;
    }
    // Part numbers start at 1 and the table at 0, so part 3 is read from holders[2]. Going upwards
    // makes the lowest-numbered placed part win, whatever the order of the symbols.
    for (int32_t part = 1; part <= kSharedPinParts; ++part) {
        if (holders[static_cast<size_t>(part - 1)] == 0) {
            continue;
        }
        // A part that holds the pin but is not placed, or whose symbol lacks the designator, does
        // not end the search: the next holding part is tried.
        const Symbol* symbol = PlacedSymbolOfPart(component, part);
        const Pin* placed =
            symbol != nullptr ? symbol->FindPinByDesignator(pin.GetDesignator()) : nullptr;
        if (placed != nullptr) {
            // The first placed pin settles the answer whatever its net index is, even when a later
            // part's pin has a different one.
            return placed->GetNetIndex();
        }
    }
    // None of the holding parts is placed with this pin, so the fallback from the top is given.
    return netId;
}

// The library pin's own fields, shared by both pin fillers.
void PutLibraryPinFields(KyxRecordWriter& w, const CmpPin& pin) {
    // The writer comes by reference, so these fields go into the record the caller has already
    // begun. Mind the equivalences: gateEquivalence fills the second field and pinEquivalence the
    // first. FillSymbolPinRecord writes "symbol pin number" again after this call, so the value
    // set here is final only for library pins.
    w.Text("pin designator", TextOrEmpty(pin.GetDesignator()))
        .Int("part number", pin.partNumber)
        .Int("symbol pin number", pin.symbolPinNumber)
        .Text("pin name", TextOrEmpty(pin.GetPinName()))
        .Int("second equivalence", pin.gateEquivalence)
        .Int("first equivalence", pin.pinEquivalence)
        .Int("pin type", PinTypeOf(pin));
}

// Which record an object's kind takes in its item record.
enum class ItemRecord {
    None,
    NetNode,
    Line,
    Arc,
    Polygon,
    Text,
    Attribute,
    Field,
    Point,
    Symbol,
    Pin,
    Wire,
    Bus,
    Port,
    Table,
    Metafile,
    Detail
};

// Several kinds can share one record, as the three line kinds do. A kind that is not listed gives
// None, which makes GetItemRecord assert and answer kNoItemRecord. A new kind needs an entry here,
// and a new record also needs a case in GetItemRecord, where its layout and filler are chosen.
ItemRecord ItemRecordOf(int32_t kind) {
    switch (kind) {
        // The plain base kind stands for a net node here. GetNetNodeItemRecord checks the real
        // type and turns away an object that is not a TempNode.
        case ObjKind::kDrawObj:
            return ItemRecord::NetNode;
        case ObjKind::kLine:
        case ObjKind::kFromTo:
        case ObjKind::kLineKeepout:
            return ItemRecord::Line;
        case ObjKind::kArc:
            return ItemRecord::Arc;
        case ObjKind::kPoly:
        case ObjKind::kPolyKeepout:
        case ObjKind::kPolyCutout:
            return ItemRecord::Polygon;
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
            return ItemRecord::Point;
        case ObjKind::kSymbol:
            return ItemRecord::Symbol;
        case ObjKind::kPin:
            return ItemRecord::Pin;
        case ObjKind::kWire:
            return ItemRecord::Wire;
        case ObjKind::kBus:
            return ItemRecord::Bus;
        case ObjKind::kPort:
            return ItemRecord::Port;
        case ObjKind::kDrawTable:
            return ItemRecord::Table;
        // A sheet's pictures and details are layer items like any other: without their records
        // a client's walk of the sheet would stop at the first of them.
        case ObjKind::kDrawMetaFile:
            return ItemRecord::Metafile;
        case ObjKind::kDetail:
            return ItemRecord::Detail;
        default:
            return ItemRecord::None;
    }
}

// What the item record of a kind adds to the record its filler wrote.
void AdjustItemRecord(ItemRecord which, const DrawObj& object, std::span<uint8_t> own) {
    // Called only after the filler has succeeded, with the record's own bytes and not the four
    // type bytes in front of them. It overwrites what the filler wrote, so it has to come second.
    switch (which) {
        case ItemRecord::Attribute:
            // The owner fields belong to the walks that know the owner.
            KyxRecordWriter(own, KyxLayout(KyxRecord::Attribute))
                .Int("component id", 0)
                .Int("net id", 0)
                .Int("net class id", 0);
            break;
        case ItemRecord::Field: {
            // A field's item names its field by the id past the id range's start.
            const KyxRecordLayout& field = KyxLayout(KyxRecord::Field);
            // The id is read back from the record and written again in place: 8003 becomes 3.
            // Running this twice on one record would take the base off twice.
            KyxRecordWriter(own, field)
                .Int("field id", KyxGetInt(own, field, "field id") - kFieldIdBase);
            break;
        }
        case ItemRecord::Point:
            // Only an info point has a number and a text.
            if (dynamic_cast<const InfoPoint*>(&object) == nullptr) {
                // The four point kinds share one filler, so whatever it put in these two fields is
                // overwritten for a point that is not an InfoPoint.
                KyxRecordWriter(own, KyxLayout(KyxRecord::Point)).Int("number", 0).Text("text", "");
            }
            break;
        default:
            break;
    }
}

}  // namespace

// The common filler runs first and the sheet's own values are written over its result. If it
// fails, its code is passed on, and a layer that is not a sheet keeps the common record as it is.
int32_t SchKyxTopicObj::FillLayerRecord(Layer* layer, std::span<uint8_t> record) {
    const int32_t code = CmnKyxTopicObj::FillLayerRecord(layer, record);
    const auto* sheet = dynamic_cast<const Sheet*>(layer);
    if (code != Kyx::kDone || sheet == nullptr) {
        return code;
    }
    const KyxRecordLayout& layout = SchKyxLayout(SchKyxRecord::Layer);
    // A record shorter than 144 bytes is left alone entirely, not cleared in part, which keeps the
    // fill inside the span. Clearing comes before the named fields are written, so it cannot wipe
    // them.
    if (record.size() >= kLayerUnusedTo) {
        std::fill(record.begin() + kLayerUnusedFrom, record.begin() + kLayerUnusedTo, 0);
    }
    const SchDesign* design = CurrentSchDesign();
    const SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    const int32_t number = sheet->GetNumber();
    // The number is checked against the order table before the lookup, and the null test comes
    // first so that the manager is never used without a design. When any of these tests fails the
    // position is given as -1.
    const bool ordered = sheets != nullptr && number >= 0 && number < SheetMgr::kOrderSize;
    KyxRecordWriter(record, layout)
        .Text("name", sheet->GetNameString())
        .Int("sheet position", ordered ? sheets->IndexOfSheetNumber(number) : -1);
    return Kyx::kDone;
}

// Builds the item as four bytes of item type followed by the object's record. The vector is
// emptied first, so a null object or a kind without a record leaves it empty. A filler that fails
// leaves a full-sized vector with type 0, so callers must look at the code and not only at the
// size.
int32_t SchKyxTopicObj::GetItemRecord(DrawObj* object, std::vector<uint8_t>* record) {
    record->clear();
    if (object == nullptr) {
        ZASSERT_FAILED();
        return SchKyx::kNoItemRecord;
    }
    const int32_t kind = object->GetKind();
    const ItemRecord which = ItemRecordOf(kind);
    const KyxRecordLayout* layout = nullptr;
    ObjectFiller filler = nullptr;
    switch (which) {
        case ItemRecord::NetNode:
            // A net node takes its own path because its record is made from a component and a
            // library pin, which the common filler signature cannot carry.
            return GetNetNodeItemRecord(object, record);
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
        case ItemRecord::Symbol:
            layout = &SchKyxLayout(SchKyxRecord::Symbol);
            // The cast brings a method of this class to the same member pointer type as the common
            // fillers, so that one call below serves both. That is valid because the call is made
            // on this object, which is a SchKyxTopicObj.
            filler = static_cast<ObjectFiller>(&SchKyxTopicObj::FillSymbolRecord);
            break;
        case ItemRecord::Pin:
            layout = &SchKyxLayout(SchKyxRecord::Pin);
            filler = static_cast<ObjectFiller>(&SchKyxTopicObj::FillSymbolPinRecord);
            break;
        case ItemRecord::Wire:
            layout = &SchKyxLayout(SchKyxRecord::Wire);
            filler = static_cast<ObjectFiller>(&SchKyxTopicObj::FillWireRecord);
            break;
        case ItemRecord::Bus:
            layout = &SchKyxLayout(SchKyxRecord::Bus);
            filler = static_cast<ObjectFiller>(&SchKyxTopicObj::FillBusRecord);
            break;
        case ItemRecord::Port:
            layout = &SchKyxLayout(SchKyxRecord::Port);
            filler = static_cast<ObjectFiller>(&SchKyxTopicObj::FillPortRecord);
            break;
        case ItemRecord::Table:
            layout = &KyxLayout(KyxRecord::Table);
            filler = &CmnKyxTopicObj::FillTableRecord;
            break;
        case ItemRecord::Metafile:
            layout = &KyxLayout(KyxRecord::Metafile);
            filler = &CmnKyxTopicObj::FillMetafileRecord;
            break;
        case ItemRecord::Detail:
            layout = &KyxLayout(KyxRecord::Detail);
            filler = &CmnKyxTopicObj::FillDetailRecord;
            break;
        case ItemRecord::None:
            ZASSERT_FAILED();
            return SchKyx::kNoItemRecord;
    }
    // A layout of 100 bytes gives a vector of 104. The zeros matter: fillers leave fields they do
    // not set untouched, and the type in front must read 0 if the filler fails.
    record->assign(static_cast<size_t>(layout->size) + 4, 0);
    // Taken after the assign, which may move the vector's storage. Nothing may resize the vector
    // while this span is in use.
    const std::span<uint8_t> own(record->data() + 4, static_cast<size_t>(layout->size));
    // Every case that reaches this point has set both the layout and the filler; the others have
    // returned, so neither pointer is null.
    const int32_t code = (this->*filler)(object, own);
    // A record whose filler failed is still given out, without its item type.
    if (code == Kyx::kDone) {
        // The adjustments and the type are tied to success, so a nonzero type tells of a record
        // that was filled completely.
        AdjustItemRecord(which, *object, own);
        plat::PutLittle(record->data(), KyxMapObjectType(kind));
    }
    return code;
}

// Resolves the node's component and pin names to a library pin and gives out a pin record in the
// same form as GetItemRecord, type first. Each failed lookup answers kNoNodePin and leaves the
// vector as the caller passed it, which for GetItemRecord is empty.
int32_t SchKyxTopicObj::GetNetNodeItemRecord(DrawObj* object, std::vector<uint8_t>* record) {
    const auto* node = dynamic_cast<const TempNode*>(object);
    if (node == nullptr) {
        return SchKyx::kNoNodePin;
    }
    // Both buffers start zeroed, so a getter that writes nothing leaves an empty name, which the
    // test below treats as missing.
    char componentName[kNodeNameSize] = {};
    char pinName[kNodeNameSize] = {};
    node->GetComponentName(componentName, kNodeNameSize);
    node->GetPinName(pinName, kNodeNameSize);
    CmpInst* component = nullptr;
    // The component is looked up only when both names are there. The pointer is tested as well as
    // the code because it is used right after.
    if (componentName[0] == '\0' || pinName[0] == '\0' ||
        FindComponent(componentName, &component) != Kyx::kDone || component == nullptr) {
        return SchKyx::kNoNodePin;
    }
    CmpPin* pin = component->FindPin(pinName);
    if (pin == nullptr) {
        return SchKyx::kNoNodePin;
    }
    const KyxRecordLayout& layout = SchKyxLayout(SchKyxRecord::Pin);
    record->assign(static_cast<size_t>(layout.size) + 4, 0);
    const int32_t code = FillLibraryPinRecord(
        pin, component, std::span<uint8_t>(record->data() + 4, static_cast<size_t>(layout.size)));
    if (code == Kyx::kDone) {
        // The type is a constant here, not mapped from the object's kind: the object is a node,
        // but the record describes a pin.
        plat::PutLittle(record->data(), SchKyx::kPinItemType);
    }
    return code;
}

int32_t SchKyxTopicObj::FillBusRecord(DrawObj* object, std::span<uint8_t> record) {
    // Any segment: the highlight functions take wires and buses alike.
    const auto* bus = dynamic_cast<const Wire*>(object);
    // A null object leaves here too, since dynamic_cast of null gives null. The record has not
    // been touched at this point, and the other object fillers begin the same way.
    if (bus == nullptr) {
        return Kyx::kNotFound;
    }
    AppPoint first;
    AppPoint second;
    bus->GetEndPoints(first, second);
    std::string name;
    // The bus record carries its net as a name, where the wire record has the net id. A failed
    // lookup is not an error: the name is cleared, in case the hook had already written to it, and
    // the record goes out with an empty one.
    if (!GetSchNetlistHooks().GetBusNetName(bus->GetNetIndex(), name)) {
        name.clear();
    }
    KyxRecordWriter(record, SchKyxLayout(SchKyxRecord::Bus))
        .Int("object id", bus->GetSerial())
        .Int("x1", first.x)
        .Int("y1", first.y)
        .Int("x2", second.x)
        .Int("y2", second.y)
        .Int("sheet number", SheetNumberOf(*bus))
        .Text("bus name", name)
        .Int("flip state", FlipState(*bus))
        .Int("highlight colour", bus->EffectiveHighlightColor())
        .Int("label shown", bus->GetLabelShown() == 1 ? 1 : 0);
    return Kyx::kDone;
}

// Also takes a bus segment, since both are Wire objects, and the highlight functions rely on that.
// The label field is 1 only when the stored value is exactly 1; other values read as 0.
int32_t SchKyxTopicObj::FillWireRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* wire = dynamic_cast<const Wire*>(object);
    if (wire == nullptr) {
        return Kyx::kNotFound;
    }
    AppPoint first;
    AppPoint second;
    wire->GetEndPoints(first, second);
    KyxRecordWriter(record, SchKyxLayout(SchKyxRecord::Wire))
        .Int("object id", wire->GetSerial())
        .Int("x1", first.x)
        .Int("y1", first.y)
        .Int("x2", second.x)
        .Int("y2", second.y)
        .Int("sheet number", SheetNumberOf(*wire))
        .Int("flip state", FlipState(*wire))
        .Int("highlight colour", wire->EffectiveHighlightColor())
        .Int("label shown", wire->GetLabelShown() == 1 ? 1 : 0)
        .Int("net id", wire->GetNetIndex())
        .Int("width", wire->GetWidth());
    return Kyx::kDone;
}

int32_t SchKyxTopicObj::FillPortRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* port = dynamic_cast<const SchPort*>(object);
    if (port == nullptr) {
        return Kyx::kNotFound;
    }
    // The text style index is cut to 16 bits and sign-extended, so 65535 reads as -1. The colour
    // comes from KyxHighlightOf, as for pins, and not from the effective colour the line fillers
    // use.
    KyxRecordWriter(record, SchKyxLayout(SchKyxRecord::Port))
        .Int("object id", port->GetSerial())
        .Int("net id", port->GetNetIndex())
        .Int("port type", port->GetStyle())
        .Int("pin length", port->GetPinLength())
        .Int("rotation", port->GetRotation())
        .Int("flip state", FlipState(*port))
        .Int("highlight colour", KyxHighlightOf(*port))
        .Int("style", static_cast<int16_t>(port->GetTextStyleIndex()))
        .Int("sheet number", SheetNumberOf(*port))
        .Int("x", port->GetLocation().x)
        .Int("y", port->GetLocation().y);
    return Kyx::kDone;
}

int32_t SchKyxTopicObj::FillSymbolPinRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* pin = dynamic_cast<const Pin*>(object);
    if (pin == nullptr) {
        return Kyx::kNotFound;
    }
    char component[100] = {};
    pin->GetComponentName(component, sizeof component);
    // The record gives the pin's body end: the connection end drawn back by the length.
    const AppPoint end = pin->GetEndPoint();
    // The subtraction is done in 64 bits so that it cannot overflow: an end at x 500 with length
    // 200 gives 300. Only x is changed; y is written as the connection end has it.
    const auto bodyX = static_cast<int32_t>(static_cast<int64_t>(end.x) - pin->GetLength());
    KyxRecordWriter w(record, SchKyxLayout(SchKyxRecord::Pin));
    w.Int("object id", pin->GetSerial())
        .Text("component", component)
        .Int("style 1", pin->GetOutsideStyle())
        .Int("style 2", pin->GetOutsideEdgeStyle())
        .Int("style 3", pin->GetInsideStyle())
        .Int("style 4", pin->GetInsideEdgeStyle())
        .Int("x", bodyX)
        .Int("y", end.y)
        .Int("sheet number", SheetNumberOf(*pin))
        .Int("flip state", FlipState(*pin))
        .Int("highlight colour", KyxHighlightOf(*pin))
        .Int("rotation", pin->GetRotation())
        .Int("net id", pin->GetNetIndex());
    KyxPutBounds(w, pin->GetBounds());
    w.Int("length", pin->GetLength()).Int("running number", 0);
    // A placed pin without a library pin still succeeds; the library fields then keep what the
    // record held, which is zero in an item record.
    if (const CmpPin* library = pin->GetComponentPin()) {
        // Must come before the line that writes the placed pin's number, because both set "symbol
        // pin number" and the later write wins.
        PutLibraryPinFields(w, *library);
        // The placed pin's own number, which picked the library pin.
        w.Int("symbol pin number", pin->GetPinNumber());
    }
    w.Text("default designator", pin->GetDefaultDesignator());
    return Kyx::kDone;
}

// Writes all that the symbol itself knows before it looks for the component, so a kNotFound from
// here can mean either an untouched record or one that lacks only the component's two names.
int32_t SchKyxTopicObj::FillSymbolRecord(DrawObj* object, std::span<uint8_t> record) {
    const auto* symbol = dynamic_cast<const Symbol*>(object);
    if (symbol == nullptr) {
        return Kyx::kNotFound;
    }
    // The symbol's own colour, else the first of its pins'.
    int32_t colour = symbol->DrawObj::GetHighlightColor(0);
    // A colour of 0 counts as none. The test stands at the top, so a symbol with its own colour
    // never asks its pins; with 0 of its own and pins at 0, 5 and 7, the result is 5.
    for (const Pin* pin : symbol->Pins()) {
        if (colour != 0) {
            break;
        }
        colour = KyxHighlightOf(*pin);
    }
    // Works on a copy, so the symbol keeps its full reference, and a symbol without one gives an
    // empty text. The min is needed because resize alone would pad a short name with zero
    // characters up to 30.
    std::string reference = symbol->GetRefDes().value_or(std::string());
    reference.resize(std::min(reference.size(), kReferenceLength));
    KyxRecordWriter w(record, SchKyxLayout(SchKyxRecord::Symbol));
    w.Int("object id", symbol->GetSerial())
        .Text("symbol name", symbol->GetSymbolNameString())
        .Text("reference", reference)
        .Int("pins", static_cast<int32_t>(symbol->Pins().size()))
        .Int("part number", symbol->GetPartNumber())
        .Int("alternate view", symbol->GetAlternate())
        .Int("x", symbol->GetOrigin().x)
        .Int("y", symbol->GetOrigin().y);
    KyxPutBounds(w, symbol->GetBounds());
    w.Int("rotation", symbol->GetRotation())
        .Int("flip state", FlipState(*symbol))
        .Int("highlight colour", colour)
        .Int("sheet number", SheetNumberOf(*symbol));
    const CmpInst* component = symbol->GetComponent();
    // Too late to undo the fields above, so the caller gets them together with the failure code.
    // GetItemRecord then gives the record out with type 0.
    if (component == nullptr) {
        return Kyx::kNotFound;
    }
    w.Text("library component", component->GetOriginalNameString())
        .Text("long name", component->GetLongNameString());
    return Kyx::kDone;
}

int32_t SchKyxTopicObj::FillComponentRecord(CmpInst* component, std::span<uint8_t> record) {
    if (component == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    char value[100] = {};
    component->GetValueText(value, sizeof value, nullptr);
    const std::string pattern = component->GetAttachedPatternNameString();
    // May be null. The number of entries is given only when a pattern is attached and a map is
    // active, so a map without a pattern still reads as 0.
    const PadPinMap* map = component->GetActivePadPinMap();
    // The view flags are cut to a signed byte, so 200 reads as -56. "heterogeneous" is the reverse
    // of IsHomogeneous.
    KyxRecordWriter(record, SchKyxLayout(SchKyxRecord::Component))
        .Int("object id", component->GetSerial())
        .Text("reference designator", component->GetNameString())
        .Text("library component", component->GetOriginalNameString())
        .Text("value", value)
        .Text("pattern", pattern)
        .Text("long name", component->GetLongNameString())
        .Int("pattern pin map entries", !pattern.empty() && map != nullptr ? map->GetCount() : 0)
        .Int("pins", component->GetPinCount())
        .Int("parts", component->GetPartCount())
        .Int("flags", static_cast<int8_t>(component->GetViewFlags()))
        .Int("heterogeneous", component->IsHomogeneous() ? 0 : 1)
        .Int("component type", component->componentType);
    return Kyx::kDone;
}

// Describes a pin that has no symbol to read from. It serves net nodes and, through
// FillCompPinRecord, pins whose part is not placed.
int32_t SchKyxTopicObj::FillLibraryPinRecord(CmpPin* pin, CmpInst* component,
                                             std::span<uint8_t> record) {
    if (pin == nullptr || component == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    // A library pin has no place on a sheet: everything from the styles to the length is 0.
    KyxRecordWriter w(record, SchKyxLayout(SchKyxRecord::Pin));
    // The zeros are written out because the writer leaves unset fields alone, so the result does
    // not depend on the record arriving cleared. The net id is the one field here that may come
    // from a placed symbol, through LibraryPinNetId.
    w.Int("object id", pin->GetSerial())
        .Text("component", component->GetNameString())
        .Int("style 1", 0)
        .Int("style 2", 0)
        .Int("style 3", 0)
        .Int("style 4", 0)
        .Int("x", 0)
        .Int("y", 0)
        .Int("sheet number", 0)
        .Int("flip state", 0)
        .Int("highlight colour", 0)
        .Int("rotation", 0)
        .Int("net id", LibraryPinNetId(*pin, *component))
        .Bounds(0, 0, 0, 0)
        .Int("length", 0)
        .Int("running number", 0);
    PutLibraryPinFields(w, *pin);
    w.Text("default designator", "");
    return Kyx::kDone;
}

// Prefers the placed pin, with its position and net, and falls back to the library pin when the
// part has no symbol.
int32_t SchKyxTopicObj::FillCompPinRecord(CmpPin* pin, CmpInst* component,
                                          std::span<uint8_t> record) {
    if (pin == nullptr || component == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    // Only a part number above 0 names a single part to look for. A shared pin, at -1, always
    // takes the library record, where LibraryPinNetId searches the placed parts for its net.
    const Symbol* symbol =
        pin->partNumber > 0 ? PlacedSymbolOfPart(*component, pin->partNumber) : nullptr;
    if (symbol == nullptr) {
        return FillLibraryPinRecord(pin, component, record);
    }
    // A pin without a designator is looked up by the empty text, so the lookup never gets a null.
    Pin* placed = symbol->FindPinByDesignator(TextOrEmpty(pin->GetDesignator()));
    if (placed == nullptr) {
        // A placed part lacks one of its pins: the record stays as it was.
        ZASSERT_FAILED();
        return Kyx::kDone;
    }
    // The code can be dropped: this filler fails only when the object is not a Pin, and the pin
    // was just found as one.
    FillSymbolPinRecord(placed, record);
    return Kyx::kDone;
}

// Fills the print record of one sheet, given by number and not by object. A missing design, sheet
// manager or sheet ends in the same failure, before anything is written.
int32_t SchKyxTopicObj::FillPrintJobRecord(int32_t sheetNumber, std::span<uint8_t> record) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    const Sheet* sheet = sheets != nullptr ? sheets->GetSheet(sheetNumber) : nullptr;
    if (sheet == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kInternalFailure;
    }
    // The design cannot be null here, because the sheet was reached through it.
    const SchPrintMgr* printing = GetSchPrintMgr(design);
    // The sheet number is checked against the print manager's range before its flag is read. A
    // sheet outside that range, or a design without a print manager, counts as not selected and is
    // not an error.
    const bool selected = printing != nullptr && sheetNumber >= SchPrintMgr::kFirstSheet &&
                          sheetNumber <= SchPrintMgr::kLastSheet &&
                          printing->GetSheetFlag(sheetNumber) != 0;
    // The print flag is cut to a signed byte, so 255 reads as -1.
    KyxRecordWriter(record, SchKyxLayout(SchKyxRecord::PrintJob))
        .Int("selected", selected ? 1 : 0)
        .Text("name", sheet->GetNameString())
        .Int("print flag", static_cast<int8_t>(sheet->printOption1));
    return Kyx::kDone;
}
