// The schematic digest and census, over the generator's model or a read design.
#include "bench/generators/SchematicDigest.h"

#include <algorithm>
#include <functional>

#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/generators/SchematicModel.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/Net.h"
#include "cmn/text/TxtStyle.h"
#include "etc/CmpPin.h"

namespace schgen {
namespace {

// FNV-1a over the values fed to it.
class Hash {
public:
    // Feeds eight bytes, lowest first, whatever the width of the argument, so the result does not
    // depend on the machine's byte order. Narrower integers and flags widen to 64 bits first: an
    // int32_t of -1 hashes as an int64_t of -1. The order of the calls matters.
    Hash& Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ = (h_ ^ static_cast<uint8_t>(v >> (8 * i))) * 0x100000001B3ull;
        }
        return *this;
    }
    Hash& Add(const std::string& s) {
        for (unsigned char c : s) {
            h_ = (h_ ^ c) * 0x100000001B3ull;
        }
        // The length closes the string, so that "ab" then "c" does not feed the same bytes as "a"
        // then "bc".
        return Add(static_cast<int64_t>(s.size()));
    }
    Hash& Add(const AppPoint& p) { return Add(p.x).Add(p.y); }
    Hash& Add(const AppRect& r) { return Add(r.left).Add(r.bottom).Add(r.right).Add(r.top); }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// The style goes in as an index, so two texts agree when their style tables use the same
// numbering; what the styles contain is digested apart.
void AddText(Hash& h, const MorvelText& t) {
    h.Add(t.GetTextString()).Add(t.GetLocation()).Add(t.GetRotation()).Add(t.GetStyleIndex())
        .Add(t.GetJustification()).Add(t.GetFlipped());
}

// Hashes the fields all kinds share, then those of the kind. The generator's model and a read
// design both pass through here, so a field added to a case counts on both sides and changes the
// digests of that kind. The sequence of the calls is part of the value.
uint64_t ObjectDigest(const DrawObj& obj) {
    Hash h;
    h.Add(obj.GetKind()).Add(obj.GetLayer()).Add(obj.GetBounds()).Add(obj.GetNetIndex());
    switch (obj.GetKind()) {
        case ObjKind::kSymbol: {
            const auto& s = static_cast<const Symbol&>(obj);
            h.Add(s.GetComponentId()).Add(s.GetPartNumber()).Add(s.GetRotation())
                .Add(s.GetOrigin()).Add(s.GetSymbolNameString()).Add(s.GetFlipped());
            // Pins, graphics and attributes are hashed in sequence, so the same ones in another
            // order give another digest.
            for (const Pin* p : s.Pins()) {
                h.Add(p->GetPinNumber()).Add(p->GetOrigin()).Add(p->GetRotation())
                    .Add(p->GetLength()).Add(p->GetStyleWord()).Add(p->GetShowDesignator())
                    .Add(p->GetShowName()).Add(p->GetNetIndex()).Add(p->GetDefaultDesignator());
                AddText(h, p->DesignatorText());
                AddText(h, p->NameText());
            }
            for (const DrawObj* g : s.Graphics()) {
                // A graphic enters as its own finished digest, by recursion, so its fields cannot
                // run into those of the next.
                h.Add(ObjectDigest(*g));
            }
            if (AttrMgr* attrs = s.GetAttributes()) {
                for (Attr* a = attrs->First(); a != nullptr; a = attrs->Next()) {
                    h.Add(a->GetName()).Add(a->GetVisibility());
                    AddText(h, *a);
                }
            }
            break;
        }
        case ObjKind::kLine: {
            const auto& l = static_cast<const Line&>(obj);
            h.Add(l.StartPoint()).Add(l.EndPoint()).Add(l.GetWidth()).Add(l.GetStyleWord());
            break;
        }
        case ObjKind::kIeeeSymbol: {
            const auto& m = static_cast<const IeeeSym&>(obj);
            h.Add(m.GetLocation()).Add(m.GetSymbolKind()).Add(m.GetSize()).Add(m.GetRotation());
            break;
        }
        case ObjKind::kWire:
        case ObjKind::kBus: {
            const auto& w = static_cast<const Wire&>(obj);
            h.Add(w.StartPoint()).Add(w.EndPoint()).Add(w.GetWidth()).Add(w.GetStyleWord())
                .Add(w.GetLabelShown()).Add(w.GetEndConnected());
            // A wire without a label adds nothing here; the flag hashed above still tells whether
            // the label is shown.
            if (const MorvelText* label = w.GetLabel()) {
                AddText(h, *label);
            }
            break;
        }
        case ObjKind::kJunction:
            h.Add(static_cast<const Junction&>(obj).GetLocation());
            break;
        case ObjKind::kBusEntry: {
            const auto& e = static_cast<const ChicFoot&>(obj);
            h.Add(e.GetBusNet()).Add(e.GetLocation()).Add(e.GetRotation()).Add(e.GetLegs())
                .Add(e.GetWidth());
            break;
        }
        case ObjKind::kPort: {
            const auto& p = static_cast<const SchPort&>(obj);
            // The outline adds its number of points and not their coordinates; the position of the
            // port shows through its location, bounds and pins.
            h.Add(p.GetStyle()).Add(p.GetRotation()).Add(p.GetLocation()).Add(p.GetPinLength())
                .Add(p.GetFlipped()).Add(static_cast<int64_t>(p.Outline().size()));
            // The second pin is null on a port with one pin, and a null pin adds nothing.
            for (const PortPin* pin : {p.FirstPin(), p.SecondPin()}) {
                if (pin != nullptr) {
                    h.Add(pin->StartPoint()).Add(pin->EndPoint()).Add(pin->IsConnected())
                        .Add(pin->GetNetIndex());
                }
            }
            if (const MorvelText* name = p.NameText()) {
                AddText(h, *name);
            }
            break;
        }
        case ObjKind::kDrawTable: {
            const auto& t = static_cast<const DrawTable&>(obj);
            h.Add(t.tableType).Add(t.rowCount);
            for (const TableColumn& c : t.Columns()) {
                h.Add(c.heading);
                for (const std::string& cell : c.cells) {
                    h.Add(cell);
                }
            }
            break;
        }
        // Other kinds, such as arcs and polygons, are told apart by the kind, layer, bounds and
        // net hashed at the top.
        default:
            break;
    }
    return h.Value();
}

uint64_t ComponentDigest(const CmpInst& c) {
    Hash h;
    h.Add(c.GetIndex()).Add(c.GetNameString()).Add(c.GetOriginalNameString())
        .Add(c.GetPartCount()).Add(c.componentType).Add(c.GetPinCount());
    for (int32_t i = 0; i < c.GetPinCount(); ++i) {
        const CmpPin* p = c.GetPin(i);
        // A null designator counts as an empty one, which also keeps a null pointer out of the
        // std::string.
        h.Add(p->GetDesignator() != nullptr ? p->GetDesignator() : "").Add(p->partNumber)
            .Add(p->symbolPinNumber).Add(p->gateEquivalence).Add(p->pinType);
    }
    return h.Value();
}

// The index holds objects in a tree and in a side list, so both are walked. The order of the
// visits depends on how the tree was built, and callers must not rely on it.
void ForEachInIndex(const Locator& index, const std::function<void(const DrawObj&)>& fn) {
    index.GetTree().ForEachObject([&](DrawObj* obj) { fn(*obj); });
    for (DrawObj* obj : index.GetSideList()) {
        fn(*obj);
    }
}

// What both sides digest, taken from the model or from a read design.
struct DigestSource {
    // Borrowed, like the other pointers here: the model or design must outlive the source and stay
    // unchanged while it is in use.
    StyleMgr* styles = nullptr;
    // By id.
    std::map<int32_t, const CmpInst*> components;
    // In ascending sheet number, because Digest hashes the sheets in sequence.
    std::vector<std::pair<int32_t, const Locator*>> sheets;
    // Name, nodes and other members (a schematic net keeps its ports in a list of their own,
    // the model among its members).
    struct NetCounts {
        std::string name;
        int64_t nodes;
        int64_t members;
    };
    std::map<int32_t, NetCounts> nets;
    std::map<int32_t, std::string> busNets;
    const TitleSheet* titleSheet = nullptr;
};

DigestSource FromModel(SchematicModel& model) {
    DigestSource source;
    source.styles = &model.GetTextStyles();
    source.titleSheet = model.titleSheet;
    for (const auto& [id, c] : model.Components()) {
        source.components[id] = c.get();
    }
    for (const auto& sheet : model.Sheets()) {
        source.sheets.push_back({sheet.number, sheet.layer->GetLocator()});
    }
    // Numbers decide the order, matching the ascending walk in FromDesign.
    std::sort(source.sheets.begin(), source.sheets.end());
    for (const auto& [id, net] : model.Nets()) {
        source.nets[id] = {net->GetNameString(), net->GetNodeCount(), net->GetObjectCount()};
    }
    for (const auto& bus : model.BusNets()) {
        source.busNets[bus.index] = bus.name;
    }
    return source;
}

// Brings a design to the same shape as FromModel, so one Digest and one Census serve both. Without
// a sheet manager or a net manager the lists concerned stay empty.
DigestSource FromDesign(SchDesign& design) {
    DigestSource source;
    source.styles = &design.GetTextStyles();
    source.titleSheet = design.titleSheet;
    if (SheetMgr* sheets = design.GetSheetMgr()) {
        // The upper bound is included, and number 0 is looked at too; a sheet without a locator is
        // passed over.
        for (int32_t n = 0; n <= SheetMgr::kMaxSheet; ++n) {
            if (Sheet* sheet = sheets->GetSheet(n); sheet != nullptr && sheet->GetLocator()) {
                source.sheets.push_back({n, sheet->GetLocator()});
            }
        }
    }
    SchNetMgr* nets = design.GetSchNetMgr();
    if (nets == nullptr) {
        return source;
    }
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr; c = nets->NextComponent(nullptr)) {
        source.components[c->GetIndex()] = c;
    }
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        const auto* net = static_cast<const SchNet*>(member);
        // Ports are added to the object count to match the model: 5 objects and 2 ports give 7.
        // The array is asked for only when the net has one.
        source.nets[member->GetIndex()] = {
            net->GetNameString(), net->GetNodeCount(),
            net->GetObjectCount() + static_cast<int64_t>(net->HasPortArray() ? net->Ports().size() : 0)};
    }
    for (BusNet* bus = nets->FirstBusNet(); bus != nullptr; bus = nets->NextBusNet()) {
        source.busNets[bus->GetIndex()] = bus->GetNameString();
    }
    return source;
}

// Pictures, which a text design file does not carry.
bool IsOutsideTextForm(int32_t kind) { return kind == ObjKind::kDrawMetaFile; }

// Hashes six parts separately, so that a mismatch points to the area that differs. With
// textFormOnly, collections are opened into their members and pictures are dropped, on the sheets
// and in the title block.
SchematicDigestParts Digest(const DigestSource& source, bool textFormOnly = false) {
    SchematicDigestParts parts;
    Hash styles;
    for (SetObj* member = source.styles->First(); member != nullptr;
         member = source.styles->Next()) {
        const auto* style = static_cast<const TextStyle*>(member);
        styles.Add(style->GetIndex()).Add(style->GetNameString()).Add(style->GetHeight())
            .Add(style->IsTrueTypeAllowed()).Add(style->IsTrueTypeShown());
    }
    parts.styles = styles.Value();
    uint64_t components = 0;
    for (const auto& [id, c] : source.components) {
        // A sum in unsigned arithmetic, where wrapping past 64 bits is well defined. The number of
        // components is hashed beside it.
        components += ComponentDigest(*c);
    }
    parts.components = Hash().Add(static_cast<int64_t>(components))
                           .Add(static_cast<int64_t>(source.components.size())).Value();
    Hash sheets;
    for (const auto& [number, index] : source.sheets) {
        // Digests are summed because the visiting order of an index is not fixed and a sum ignores
        // it. Exclusive-or would ignore it too, but two identical objects would cancel out.
        uint64_t sum = 0;
        int64_t count = 0;
        // In the text form a collection stands as its members.
        const std::function<void(const DrawObj&)> add = [&](const DrawObj& obj) {
            if (textFormOnly && obj.GetKind() == ObjKind::kDrawCollection) {
                for (const DrawObj* member : static_cast<const DrawCollection&>(obj).GetMembers()) {
                    add(*member);
                }
                return;
            }
            if (textFormOnly && IsOutsideTextForm(obj.GetKind())) {
                return;
            }
            // A collection of three lines therefore counts 3 in the text form and 1 otherwise.
            sum += ObjectDigest(obj);
            ++count;
        };
        ForEachInIndex(*index, add);
        // A sheet with nothing to count adds nothing, so an empty sheet present on one side alone
        // makes no difference.
        if (count > 0) {
            sheets.Add(number).Add(static_cast<int64_t>(sum)).Add(count);
        }
    }
    parts.sheets = sheets.Value();
    // The nets with how many members joined them, and the bus nets' names.
    Hash nets;
    // The map gives the nets in ascending id, so the order in which they were created does not
    // matter.
    for (const auto& [id, net] : source.nets) {
        nets.Add(id).Add(net.name).Add(net.nodes).Add(net.members);
    }
    parts.nets = nets.Value();
    Hash buses;
    for (const auto& [index, name] : source.busNets) {
        buses.Add(index).Add(name);
    }
    parts.busNets = buses.Value();
    // Without a title sheet this keeps its starting value, which differs from that of a title
    // sheet with an empty name and no members.
    Hash title;
    if (const TitleSheet* sheet = source.titleSheet) {
        const DrawCollection* block = sheet->GetTitleBlock();
        // No title block holds what an empty one holds.
        int64_t members = 0;
        if (block != nullptr) {
            members = static_cast<int64_t>(std::count_if(
                block->GetMembers().begin(), block->GetMembers().end(), [&](const auto& member) {
                    return !textFormOnly || !IsOutsideTextForm(member->GetKind());
                }));
        }
        // The title block adds how many members it has, not what they contain.
        title.Add(sheet->name).Add(members);
    }
    parts.titleSheet = title.Value();
    return parts;
}

// Counts what Digest hashes, in a form a person can compare: objects per sheet and kind, pins,
// attributes, and the part numbers placed for each component name.
SchematicCensus Census(const DigestSource& source) {
    SchematicCensus census;
    std::map<int32_t, std::string> names;
    for (const auto& [id, c] : source.components) {
        names[id] = c->GetNameString();
        // The bare index expression creates the entry, so a component with no symbol on a sheet
        // still appears, with an empty list. Components of the same name share one entry.
        census.components[c->GetNameString()];
    }
    for (const auto& [number, index] : source.sheets) {
        // The number is captured by an initializer because a structured binding cannot be captured
        // directly in C++17.
        ForEachInIndex(*index, [&, number = number](const DrawObj& obj) {
            ++census.objects[{number, obj.GetKind()}];
            ++census.total;
            // The total counts a symbol once, while this also counts its pins and graphics: 2 pins
            // and 3 graphics, one of them a cross-reference, make 1 + 2 + 2 = 5.
            ++census.drawingObjects;
            if (obj.GetKind() != ObjKind::kSymbol) {
                return;
            }
            const auto& s = static_cast<const Symbol&>(obj);
            census.pins += static_cast<int64_t>(s.Pins().size());
            if (const AttrMgr* attrs = s.GetAttributes()) {
                census.attributes += attrs->GetCount();
            }
            // A sheet connector's cross-reference texts are no part of its body: the program
            // makes them for the sheets its net continues on whenever it opens the design (so a
            // design it wrote holds them and one a generator wrote does not).
            census.drawingObjects += static_cast<int64_t>(s.Pins().size()) +
                                     std::count_if(s.Graphics().begin(), s.Graphics().end(),
                                                   [](const DrawObj* g) {
                                                       return g->GetKind() != ObjKind::kCrossReference;
                                                   });
            auto it = names.find(s.GetComponentId());
            // A symbol whose component id is unknown still counts as an object but adds no part
            // number.
            if (it != names.end()) {
                census.components[it->second].push_back(s.GetPartNumber());
            }
        });
    }
    for (auto& [name, parts] : census.components) {
        // Sorted because the symbols arrive in the order of the index, which can differ between
        // two equal designs.
        std::sort(parts.begin(), parts.end());
    }
    return census;
}

}  // namespace

uint64_t SchematicObjectDigest(const DrawObj& obj) { return ObjectDigest(obj); }

// The parts are hashed in a fixed sequence, so equal values in swapped places do not cancel; the
// casts keep all 64 bits.
uint64_t SchematicDigestParts::Total() const {
    return Hash().Add(static_cast<int64_t>(styles)).Add(static_cast<int64_t>(components))
        .Add(static_cast<int64_t>(sheets)).Add(static_cast<int64_t>(nets))
        .Add(static_cast<int64_t>(busNets)).Add(static_cast<int64_t>(titleSheet)).Value();
}

SchematicDigestParts DigestSchematicParts(SchematicModel& model) {
    return Digest(FromModel(model));
}

SchematicDigestParts DigestSchematicParts(SchDesign& design) {
    return Digest(FromDesign(design));
}

uint64_t SchematicDigest(SchematicModel& model) { return DigestSchematicParts(model).Total(); }

uint64_t SchematicDigest(SchDesign& design) { return DigestSchematicParts(design).Total(); }

// Compare this with another text-form digest: for a design with pictures or collections the full
// digest counts other objects.
uint64_t SchematicTextFormDigest(SchDesign& design) {
    return Digest(FromDesign(design), true).Total();
}

SchematicCensus TakeSchematicCensus(SchematicModel& model) { return Census(FromModel(model)); }

SchematicCensus TakeSchematicCensus(SchDesign& design) { return Census(FromDesign(design)); }

// A kind without a name here is given as its number, so a report can still tell it apart.
std::string SchematicKindName(int32_t kind) {
    switch (kind) {
        case ObjKind::kSymbol: return "symbol";
        case ObjKind::kLine: return "line";
        case ObjKind::kArc: return "arc";
        case ObjKind::kPoly: return "polygon";
        case ObjKind::kText: return "text";
        case ObjKind::kAttr: return "attribute";
        case ObjKind::kField: return "field";
        case ObjKind::kInfoPoint: return "info point";
        case ObjKind::kDrawCollection: return "collection";
        case ObjKind::kDrawMetaFile: return "picture";
        case ObjKind::kIeeeSymbol: return "ieee mark";
        case ObjKind::kPin: return "pin";
        case ObjKind::kRefPoint: return "reference point";
        case ObjKind::kWire: return "wire";
        case ObjKind::kBus: return "bus";
        case ObjKind::kJunction: return "junction";
        case ObjKind::kBusEntry: return "bus entry";
        case ObjKind::kPort: return "port";
        case ObjKind::kDrawTable: return "table";
        default: return std::to_string(kind);
    }
}

}  // namespace schgen
