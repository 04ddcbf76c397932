// The older text schematic's wires, buses, lines, boxes, texts and free attributes.
#include "Sch/oldtext/OldSchObjects.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Wire.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/oldtext/OldTextObjects.h"

namespace {

// Turns parsed records of the older text format into objects on the current sheet. Wires, buses,
// boxes, texts and shown header attributes go straight in through the netlist manager, while plain
// lines and junctions are queued in the reader with their record's line number until the sheet is
// completed. Coordinates in the record fields pass through Units on the way. A false return ends
// the read, and each one comes after an error is logged; warnings let it go on. Objects are held
// by a unique_ptr until the manager accepts them.
constexpr size_t kMaxOlderTextNetName = 20;
constexpr int32_t kNetNameAttribute = 14691;
constexpr uint32_t kNetNameCut = 5562;
constexpr uint32_t kBusNameCut = 5563;
constexpr uint32_t kWireNamedOtherwise = 5552;
constexpr uint32_t kBusNamedOtherwise = 5551;

// Older attribute names (messages) and the registered attribute each stands for.
struct NameOfAttribute {
    uint32_t message;
    uint32_t attribute;
};
// Several older names lead to one registered attribute. The search runs from the top, so if two
// messages load the same text, the earlier entry decides.
constexpr NameOfAttribute kAttributeNames[] = {
    {2566, 14691}, {2576, 14691}, {2570, 14691}, {2580, 14691}, {2575, 14691}, {2581, 14691},
    {2563, 14526}, {2571, 14526}, {2574, 14526}, {2577, 14526}, {2568, 14527}, {2578, 14527},
    {2569, 14528}, {2579, 14528}, {2565, 14692}, {2573, 14692}, {2564, 14530}, {2572, 14530},
    {2582, 14530}};

int32_t Units(int64_t mils) {
    int32_t units = 0;
    OldSchToUnits(mils, units);
    return units;
}

// Without a sheet manager or a current sheet the number falls back to 1, so callers need no check
// of their own.
int32_t CurrentSheetNumber(OldSchReader& reader) {
    SheetMgr* sheets = reader.design.GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    return sheet != nullptr ? sheet->GetNumber() : 1;
}

// The border itself counts as outside, and so does any point when there is no sheet index. The
// wire builder then places the label on the wire instead of at the recorded point.
bool InsideWorkspace(OldSchReader& reader, const AppPoint& at) {
    SheetMgr* sheets = reader.design.GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
    if (index == nullptr) {
        return false;
    }
    const AppRect& area = index->GetWorkspace();
    return at.x > area.left && at.x < area.right && at.y > area.bottom && at.y < area.top;
}

// "NET" or "BUS" followed by five digits: a name the design gave, not the user.
bool IsDefaultName(const std::string& name, const char* prefix) {
    if (name.size() != 8 || strncasecmp(name.c_str(), prefix, 3) != 0) {
        return false;
    }
    for (size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// The net name the record's attributes give, with the attribute that gives it.
const OldSchAttribute* NetNameAttribute(const OldSchReader& reader) {
    const std::string netName = LoadResString(kNetNameAttribute);
    for (const OldSchAttribute& attribute : reader.attributes) {
        if (OldSchAttributeName(attribute.name) == netName) {
            return &attribute;
        }
    }
    return nullptr;
}

}  // namespace

bool RenameOrMergeNet(SchNetMgr& nets, int32_t id, const std::string& name) {
    auto* holder = static_cast<SchNet*>(nets.FindNet(name.c_str()));
    if (holder != nullptr) {
        // When the net already holds the name there is nothing to do. Merging it with itself must
        // be avoided, hence the test on the index first.
        return holder->GetIndex() == id || nets.MergeNets(id, holder->GetIndex());
    }
    // The net is taken out before its name changes and added back after, so the manager never
    // holds it under a stale name. Between the two calls it belongs to this function, which
    // deletes it if the manager will not take it back.
    SetObj* net = nets.RemoveAt(static_cast<uint16_t>(id));
    if (net == nullptr) {
        return false;
    }
    const bool named = net->SetName(name.c_str());
    if (!nets.Add(net)) {
        delete net;
        return false;
    }
    // A refused name still gives false here, although the net is back in the manager by then.
    return named;
}

namespace {

// Bus nets follow the same steps as RenameOrMergeNet but through their own lookup, merge and add
// calls, since the manager finds them separately from wire nets.
bool RenameOrMergeBusNet(SchNetMgr& nets, int32_t id, const std::string& name) {
    if (BusNet* holder = nets.FindBusNetByName(name.c_str())) {
        return holder->GetIndex() == id || nets.MergeBusNets(id, holder->GetIndex());
    }
    BusNet* busNet = nets.RemoveBusNetById(id);
    if (busNet == nullptr) {
        return false;
    }
    const bool named = busNet->SetName(name.c_str());
    if (!nets.AddBusNet(busNet)) {
        delete busNet;
        return false;
    }
    return named;
}

// The wire's net or the bus's bus net takes the name, or keeps another one it already has.
bool NameWireOrBus(OldSchReader& reader, Wire& wire, std::string name, int32_t line) {
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    const bool bus = wire.IsBus();
    // Names are held to 20 characters before any comparison: one of 25 keeps its first 20, and
    // that shortened text is what is compared, filed and shown in warnings.
    const bool cut = name.size() > kMaxOlderTextNetName;
    if (cut) {
        name.resize(kMaxOlderTextNetName);
    }
    std::string current;
    if (bus) {
        BusNet* busNet = nets->GetBusNetById(wire.GetNetIndex());
        if (busNet == nullptr) {
            return true;
        }
        current = busNet->GetNameString();
    } else {
        SchNet* net = nets->GetSchNet(wire.GetNetIndex());
        if (net == nullptr) {
            return true;
        }
        current = net->GetNameString();
    }
    // Only a default name gives way. A net already called CLK keeps that name when the record says
    // DATA, with a warning, and keeps it silently when the record says clk.
    if (!IsDefaultName(current, bus ? "BUS" : "NET")) {
        if (strcasecmp(current.c_str(), name.c_str()) != 0) {
            OldSchLogWarning(reader, bus ? kBusNamedOtherwise : kWireNamedOtherwise, line,
                             {name, current});
        }
        return true;
    }
    // This comes after the test above so that a shortened name is reported only when it is really
    // going to be used.
    if (cut) {
        OldSchLogWarning(reader, bus ? kBusNameCut : kNetNameCut, line, {name});
    }
    if (!(bus ? RenameOrMergeBusNet(*nets, wire.GetNetIndex(), name)
              : RenameOrMergeNet(*nets, wire.GetNetIndex(), name))) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    return true;
}

std::unique_ptr<SchLine> MakeLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t pen,
                                  int32_t wide) {
    auto line = std::make_unique<SchLine>();
    CreateLine(*line, Units(x1), Units(y1), Units(x2), Units(y2), pen, wide);
    return line;
}

}  // namespace

std::string OldSchAttributeName(const std::string& name) {
    for (const NameOfAttribute& entry : kAttributeNames) {
        if (name == LoadResString(entry.message)) {
            return LoadResString(entry.attribute);
        }
    }
    return name;
}

bool AddObjectToSheet(OldSchReader& reader, DrawObj* object, int32_t line) {
    // Ownership is taken at once, so every early return below deletes the object and callers must
    // not touch their pointer after a false result.
    std::unique_ptr<DrawObj> owned(object);
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    if (owned == nullptr || nets == nullptr) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    // Sheet number and bounds are set before the object is added, so the manager receives it
    // complete. Callers need not set them beforehand.
    owned->SetLayer(static_cast<int16_t>(CurrentSheetNumber(reader)));
    owned->UpdateBounds();
    if (!nets->AddObject(owned.get(), false, true)) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    owned.release();
    return true;
}

bool BuildWireOrBus(OldSchReader& reader) {
    const OldSchHead& head = reader.head;
    const OldSchFields& f = head.fields;
    const bool bus = head.kind == OldSchRecord::kBus;
    const OldSchAttribute* named = NetNameAttribute(reader);
    std::unique_ptr<Wire> wire(Wire::WireFromPoints(
        bus ? ObjKind::kBus : ObjKind::kWire, AppPoint(Units(f[0]), Units(f[1])),
        AppPoint(Units(f[2]), Units(f[3])), 0, bus ? Wire::kBusWidth : 0));
    if (wire == nullptr) {
        OldSchLogError(reader, kOldSchObjectFailed, head.line);
        return false;
    }
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    wire->SetLayer(static_cast<int16_t>(CurrentSheetNumber(reader)));
    wire->UpdateBounds();
    // A wire the design refuses (one of no length) is left out without a word; one refused
    // because the net table is full would be lost without it, so the read fails.
    if (nets == nullptr) {
        return true;
    }
    if (!nets->AddObject(wire.get(), false, true)) {
        // The free index tells the two refusals apart: up to 32767 there is still room and the
        // wire itself was the reason, from 32768 on the table is full.
        if (nets->FindFreeIndex() > INT16_MAX) {
            OldSchLogError(reader, kOldSchObjectFailed, head.line);
            return false;
        }
        return true;
    }
    Wire* filed = wire.release();
    if (named == nullptr) {
        return true;
    }
    // Naming comes before the label is made. It also returns true when the net keeps another name,
    // so a shown attribute still gets its label in that case.
    if (!NameWireOrBus(reader, *filed, named->value, head.line)) {
        return false;
    }
    // The wire is taken out, given its label and inserted again, so that the label is part of it
    // when it is filed. Display values below 2 mean hidden and need no label.
    if (named->display >= 2 && nets->ExtractObject(filed, 0, 1, 0)) {
        const AppPoint at(Units(named->x), Units(named->y));
        // A label off the sheet would make the sheet's index refuse the object: it goes to the
        // label's own place on the object instead.
        const bool onSheet = InsideWorkspace(reader, at);
        filed->CreateNetNameLabel(onSheet ? &at : nullptr,
                                  OldTextJustification(static_cast<int32_t>(named->code)));
        if (!nets->InsertObject(filed)) {
            // Taken out, it is the reader's: the read fails rather than lose it unsaid.
            delete filed;
            OldSchLogError(reader, kOldSchObjectFailed, head.line);
            return false;
        }
    }
    return true;
}

// Unlike the other builders, this one takes x and y as they come, without conversion, so the
// caller must pass design units rather than mils.
bool BuildJunctionRecord(OldSchReader& reader, int32_t line, int32_t x, int32_t y) {
    auto junction = std::make_unique<Junction>(AppPoint(x, y));
    junction->SetLayer(static_cast<int16_t>(CurrentSheetNumber(reader)));
    reader.junctions.push_back({std::move(junction), line});
    return true;
}

bool BuildLine(OldSchReader& reader) {
    const OldSchFields& f = reader.head.fields;
    // The fields are handed over in swapped order: field 5 is the pen and field 4 the wide flag.
    // The record's line number travels along for errors raised at completion.
    reader.lines.push_back({MakeLine(f[0], f[1], f[2], f[3], static_cast<int32_t>(f[5]),
                                     static_cast<int32_t>(f[4])),
                            reader.head.line});
    return true;
}

// The four edges go directly to the sheet and not into reader.lines, so ConvertLines never
// mistakes one for a bus entry. If an edge fails, those before it stay on the sheet.
bool BuildRectangle(OldSchReader& reader) {
    const OldSchFields& f = reader.head.fields;
    const int32_t wide = f[4] != 0 ? 30 : 10;
    // Bottom, right, top, left.
    const int64_t corners[5][2] = {{f[0], f[1]}, {f[2], f[1]}, {f[2], f[3]}, {f[0], f[3]},
                                   {f[0], f[1]}};
    for (int32_t edge = 0; edge < 4; ++edge) {
        auto line = std::make_unique<SchLine>();
        line->SetCoords(Units(corners[edge][0]), Units(corners[edge][1]),
                        Units(corners[edge + 1][0]), Units(corners[edge + 1][1]),
                        MilsToUnits(wide), 0);
        if (!AddObjectToSheet(reader, line.release(), reader.head.line)) {
            return false;
        }
    }
    return true;
}

bool BuildText(OldSchReader& reader) {
    const OldSchHead& head = reader.head;
    const OldSchFields& f = head.fields;
    // Sizes far past any sheet are held where the style's sums still fit.
    const int32_t size = static_cast<int32_t>(std::clamp<int64_t>(f[0], 0, INT32_MAX / 32));
    MorvelText* text = CreateText(head.text.c_str(), size, size / 6, Units(f[1]), Units(f[2]),
                                  static_cast<int32_t>(f[3]));
    if (text == nullptr) {
        OldSchLogError(reader, kOldSchObjectFailed, head.line);
        return false;
    }
    return AddObjectToSheet(reader, text, head.line);
}

bool BuildHeaderAttributes(OldSchReader& reader) {
    for (const OldSchAttribute& attribute : reader.attributes) {
        // Hidden attributes make no text on the sheet and are passed over without a warning.
        // Errors below name the attribute's own line, not the header's.
        if (attribute.display < 2) {
            continue;
        }
        Attr* attr = CreateAttributeText(OldSchAttributeName(attribute.name).c_str(),
                                         attribute.value.c_str(),
                                         IsLargeAttributeType(attribute.type),
                                         Units(attribute.x), Units(attribute.y),
                                         static_cast<int32_t>(attribute.code));
        if (attr == nullptr) {
            OldSchLogError(reader, kOldSchObjectFailed, attribute.line);
            return false;
        }
        if (!AddObjectToSheet(reader, attr, attribute.line)) {
            return false;
        }
    }
    return true;
}
