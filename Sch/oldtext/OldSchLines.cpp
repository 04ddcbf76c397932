// Bus entries the older format drew as lines or short wires, made into wires and bus entries;
// the sheet's other lines go in as graphic lines.
#include "Sch/oldtext/OldSchLines.h"

#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/oldtext/OldSchObjects.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "etc/oldtext/OldTextObjects.h"
#include "gen/Geom.h"

namespace {

constexpr uint32_t kConvertingLines = 2586;
// How near a wire's end must come to a line's end, in x and in y, to be the entry's wire (5 mil).
constexpr int32_t kEndReach = 12700;
// A wire or bus whose ends differ by at most this (1 mil) across is level or upright.
constexpr int32_t kStraight = 2540;

Sheet* CurrentSheet(OldSchReader& reader) {
    SheetMgr* sheets = reader.design.GetSheetMgr();
    return sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
}

bool IsLevel(const Line& line) {
    return std::abs(static_cast<int64_t>(line.EndPoint().y) - line.StartPoint().y) <= kStraight;
}

bool IsUpright(const Line& line) {
    return std::abs(static_cast<int64_t>(line.EndPoint().x) - line.StartPoint().x) <= kStraight;
}

// Same direction or opposite.
bool RunsAlong(const Line& a, const Line& b) {
    const int64_t ax = static_cast<int64_t>(a.EndPoint().x) - a.StartPoint().x;
    const int64_t ay = static_cast<int64_t>(a.EndPoint().y) - a.StartPoint().y;
    const int64_t bx = static_cast<int64_t>(b.EndPoint().x) - b.StartPoint().x;
    const int64_t by = static_cast<int64_t>(b.EndPoint().y) - b.StartPoint().y;
    return static_cast<__int128>(ax) * by == static_cast<__int128>(ay) * bx;
}

Wire* BusThrough(Locator* index, const AppPoint& at) {
    static const int32_t kBuses[] = {ObjKind::kBus, 0};
    for (DrawObj* obj : ObjectsTouching(index, PointBox(at), kBuses)) {
        if (obj->ContainsPoint(at)) {
            return static_cast<Wire*>(obj);
        }
    }
    return nullptr;
}

bool PinOfNetEndsAt(Locator* index, const AppPoint& at, int32_t netId) {
    static const int32_t kSymbols[] = {ObjKind::kSymbol, 0};
    for (DrawObj* obj : ObjectsTouching(index, PointBox(at), kSymbols)) {
        for (const Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
            if (pin->GetNetIndex() == netId && pin->GetEndPoint() == at) {
                return true;
            }
        }
    }
    return false;
}

// A wire with an end on a bus: dropped when it runs along the bus; a line of the list when
// nothing of its net but wires meets its ends. False after error 5550.
bool ConvertWireAtBus(OldSchReader& reader, SchNetMgr& nets, Locator* index, Wire& wire) {
    AppPoint a;
    AppPoint b;
    wire.GetEndPoints(a, b);
    Wire* bus = BusThrough(index, a);
    if (bus == nullptr) {
        bus = BusThrough(index, b);
    }
    if (bus == nullptr) {
        return true;
    }
    const bool along = RunsAlong(wire, *bus);
    const int32_t net = wire.GetNetIndex();
    if (!along && (PinOfNetEndsAt(index, a, net) || PinOfNetEndsAt(index, b, net))) {
        return true;
    }
    // Taken out as an edit would: the manager keeps it until no pass can still hold it.
    if (!nets.RemoveObject(&wire, true, 0, 0, true)) {
        OldSchLogError(reader, kOldSchObjectFailed, 0);
        return false;
    }
    if (!along) {
        auto line = std::make_unique<SchLine>();
        CreateLine(*line, a.x, a.y, b.x, b.y, 0, 0);
        reader.lines.push_back({std::move(line), 0});
    }
    return true;
}

// The drawn shapes meet.
bool Touches(const Wire& wire, const Line& line) {
    const AppPoint a = wire.StartPoint();
    const AppPoint b = wire.EndPoint();
    const AppPoint c = line.StartPoint();
    const AppPoint d = line.EndPoint();
    const int64_t reach = static_cast<int64_t>(wire.GetWidth()) / 2 + line.GetWidth() / 2;
    return SegmentSegmentDistance(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y) <= reach;
}

bool Near(const AppPoint& a, const AppPoint& b) {
    return std::abs(static_cast<int64_t>(a.x) - b.x) <= kEndReach &&
           std::abs(static_cast<int64_t>(a.y) - b.y) <= kEndReach;
}

struct EntryDrawing {
    Wire* wire = nullptr;
    Wire* bus = nullptr;
    // The wire's end at the line, and the line's other end.
    AppPoint wireEnd;
    AppPoint towards;
};

// The line stands for a bus entry when exactly one wire and one bus touch it and an end of the
// wire lies near an end of the line.
bool FindEntryDrawing(Locator* index, const SchLine& line, EntryDrawing& out) {
    static const int32_t kWiresAndBuses[] = {ObjKind::kWire, ObjKind::kBus, 0};
    const AppRect& bounds = line.GetBounds();
    const AppRect box(AppRect::kCorners, bounds.left - kEndReach, bounds.bottom - kEndReach,
                      bounds.right + kEndReach, bounds.top + kEndReach);
    int32_t wires = 0;
    int32_t buses = 0;
    for (DrawObj* obj : ObjectsTouching(index, box, kWiresAndBuses)) {
        auto* touching = static_cast<Wire*>(obj);
        if (!Touches(*touching, line)) {
            continue;
        }
        if (touching->IsBus()) {
            ++buses;
            out.bus = touching;
        } else {
            ++wires;
            out.wire = touching;
        }
    }
    if (wires != 1 || buses != 1) {
        return false;
    }
    const AppPoint lineEnds[] = {line.StartPoint(), line.EndPoint()};
    for (const AppPoint& wireEnd : {out.wire->StartPoint(), out.wire->EndPoint()}) {
        for (int32_t i = 0; i < 2; ++i) {
            if (Near(wireEnd, lineEnds[i])) {
                out.wireEnd = wireEnd;
                out.towards = lineEnds[1 - i];
                return true;
            }
        }
    }
    return false;
}

// The wire from the drawn wire's end towards the bus, a bus segment when it stops short of the
// bus, and the bus entry.
bool MakeBusEntry(SchNetMgr& nets, const EntryDrawing& drawing, int16_t sheet) {
    const Wire& old = *drawing.wire;
    const Wire& bus = *drawing.bus;
    AppPoint to = drawing.towards;
    if (IsLevel(old) && !IsLevel(bus)) {
        to = AppPoint(drawing.towards.x, drawing.wireEnd.y);
    } else if (IsUpright(old) && !IsUpright(bus)) {
        to = AppPoint(drawing.wireEnd.x, drawing.towards.y);
    }
    if (to == drawing.wireEnd) {
        // The wire already reaches the bus: the line only drew its entry.
        return nets.UpdateBusEntries(drawing.wire);
    }
    std::unique_ptr<Wire> wire(
        Wire::WireFromPoints(ObjKind::kWire, drawing.wireEnd, to, 0, old.GetWidth()));
    if (wire == nullptr) {
        return false;
    }
    wire->SetLayer(sheet);
    wire->UpdateBounds();
    if (!nets.AddObject(wire.get(), false, true)) {
        return false;
    }
    Wire* made = wire.release();
    if (!bus.ContainsPoint(to)) {
        std::unique_ptr<Wire> segment(
            Wire::WireFromPoints(ObjKind::kBus, drawing.towards, to, 0, bus.GetWidth()));
        if (segment == nullptr) {
            return false;
        }
        segment->SetLayer(sheet);
        segment->UpdateBounds();
        if (!nets.AddObject(segment.get(), false, true)) {
            return false;
        }
        segment.release();
    }
    return nets.UpdateBusEntries(made);
}

// The wires with an end on a bus, in the sheet's order; found from the buses, which are few.
std::vector<Wire*> WiresEndingOnBuses(Locator* index) {
    static const int32_t kBuses[] = {ObjKind::kBus, 0};
    static const int32_t kWires[] = {ObjKind::kWire, 0};
    std::vector<DrawObj*> buses;
    {
        LocIter it(index);
        for (DrawObj* obj = it.StartAll(kBuses); obj != nullptr; obj = it.Next()) {
            buses.push_back(obj);
        }
    }
    std::unordered_set<DrawObj*> atBus;
    for (DrawObj* bus : buses) {
        for (DrawObj* obj : ObjectsTouching(index, bus->GetBounds(), kWires)) {
            const auto* wire = static_cast<Wire*>(obj);
            if (bus->ContainsPoint(wire->StartPoint()) || bus->ContainsPoint(wire->EndPoint())) {
                atBus.insert(obj);
            }
        }
    }
    std::vector<Wire*> wires;
    if (atBus.empty()) {
        return wires;
    }
    LocIter it(index);
    for (DrawObj* obj = it.StartAll(kWires); obj != nullptr; obj = it.Next()) {
        if (atBus.count(obj) != 0) {
            wires.push_back(static_cast<Wire*>(obj));
        }
    }
    return wires;
}

bool ShowLineProgress(OldSchReader& reader, int32_t index, int32_t count) {
    return OldSchCompletionProgress(reader, kConvertingLines, {index, count});
}

}  // namespace

bool ConvertLines(OldSchReader& reader) {
    Sheet* sheet = CurrentSheet(reader);
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
    std::vector<OldSchPending<SchLine>> lines;
    if (index == nullptr || nets == nullptr) {
        reader.lines.clear();
        return true;
    }
    for (Wire* wire : WiresEndingOnBuses(index)) {
        if (!ConvertWireAtBus(reader, *nets, index, *wire)) {
            reader.lines.clear();
            return false;
        }
    }
    lines.swap(reader.lines);
    const int32_t count = static_cast<int32_t>(lines.size());
    const int16_t sheetNumber = static_cast<int16_t>(sheet->GetNumber());
    for (int32_t i = 0; i < count; ++i) {
        if (!ShowLineProgress(reader, i + 1, count)) {
            return false;
        }
        OldSchPending<SchLine>& line = lines[static_cast<size_t>(i)];
        line.object->SetLayer(sheetNumber);
        line.object->UpdateBounds();
        EntryDrawing drawing;
        if (FindEntryDrawing(index, *line.object, drawing)) {
            if (!MakeBusEntry(*nets, drawing, sheetNumber)) {
                OldSchLogError(reader, kOldSchObjectFailed, line.line);
                return false;
            }
            continue;
        }
        if (!AddObjectToSheet(reader, line.object.release(), line.line)) {
            return false;
        }
    }
    return true;
}
