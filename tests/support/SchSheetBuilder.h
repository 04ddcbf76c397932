// Small schematic sheets for tests, made through the object model and filed as an editor files
// them: by the current schematic netlist manager with the derivation of their nets, or through
// the netlist hooks' AddObject where no such manager is current:
// a two-pin resistor, a four-part gate with a common pin, power symbols, sheet connectors,
// ports, wires, buses, bus entries and junctions. Coordinates are in mil; each maker puts the
// connection point that matters at the point given, so a test states its geometry plainly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Locator.h"
#include "etc/CmpPin.h"

namespace test {

class SchSheetBuilder {
public:
    static constexpr int32_t kMil = 2540;
    static AppPoint Mil(int32_t x, int32_t y) { return AppPoint(x * kMil, y * kMil); }

    explicit SchSheetBuilder(int16_t sheet = 1) : sheet_(sheet) {}
    void SetSheet(int16_t sheet) { sheet_ = sheet; }
    int16_t GetSheet() const { return sheet_; }
    // Off: objects are only made, the caller files them (a test of filing itself).
    void SetFiling(bool on) { filing_ = on; }
    // Off: the manager files objects with the nets they carry (as a reader does).
    void SetDerivation(bool on) { derive_ = on; }

    // The connection end of the symbol's pin of the number (1 based, in pin order).
    static AppPoint End(const Symbol* symbol, size_t pin) {
        return symbol->Pins().at(pin - 1)->GetEndPoint();
    }

    // A resistor whose pin 1 ends at the point and pin 2 ends 1000 mil right of it (a body of
    // 400 mil between two 300-mil pins), or 1000 mil above when vertical.
    Symbol* Resistor(const char* ref, AppPoint end1, bool vertical = false) {
        CmpInst* c = Component(ref, 1, Symbol::kNormal, {"1", "2"}, {"1", "2"});
        if (c == nullptr) {
            return nullptr;
        }
        const int32_t l = Pin::kDefaultLength;
        if (vertical) {
            return Place(*c, 1, {{AppPoint(end1.x, end1.y + l), 2700, 1},
                                 {AppPoint(end1.x, end1.y + 1000 * kMil - l), 900, 2}});
        }
        return Place(*c, 1, {{AppPoint(end1.x + l, end1.y), 1800, 1},
                             {AppPoint(end1.x + 1000 * kMil - l, end1.y), 0, 2}});
    }

    // A four-part gate, its parts 1500 mil apart from the point to the right. Each part's pins:
    // 1 input A ending at (0, 0) from the part's point, 2 input B at (0, -200), 3 output Y at
    // (1000, -100), 4 the common pin OE (in every part, designator 13) at (500, -600).
    std::vector<Symbol*> Gate(const char* ref, AppPoint at, int32_t parts = 4) {
        std::vector<std::string> designators;
        std::vector<std::string> names;
        for (int32_t p = 1; p <= 4; ++p) {
            for (int32_t n = 0; n < 3; ++n) {
                designators.push_back(std::to_string(3 * (p - 1) + n + 1));
                names.push_back(n == 2 ? "Y" : n == 0 ? "A" : "B");
            }
        }
        CmpInst* c = Component(ref, 4, Symbol::kNormal, designators, names);
        if (c == nullptr) {
            return {};
        }
        auto* common = new CmpPin();
        common->SetDesignator("13");
        common->SetPinName("OE");
        common->SetPartNumber(-1);
        common->SetSymbolPinNumber(4);
        c->AddPin(common);
        std::vector<Symbol*> made;
        const int32_t l = Pin::kDefaultLength;
        for (int32_t p = 1; p <= parts; ++p) {
            const AppPoint o(at.x + (p - 1) * 1500 * kMil, at.y);
            Symbol* s = Place(*c, p, {{AppPoint(o.x + l, o.y), 1800, 1},
                                      {AppPoint(o.x + l, o.y - 200 * kMil), 1800, 2},
                                      {AppPoint(o.x + 1000 * kMil - l, o.y - 100 * kMil), 0, 3},
                                      {AppPoint(o.x + 500 * kMil, o.y - 600 * kMil + l), 2700, 4}});
            if (s == nullptr) {
                return made;
            }
            made.push_back(s);
        }
        return made;
    }

    // A power symbol of the net name (its one pin named so), the pin ending at the point.
    Symbol* Power(const char* name, AppPoint end) {
        return OnePin(name, Symbol::kPower, end);
    }

    // A sheet connector of the name, its pin ending at the point.
    Symbol* SheetConnector(const char* name, AppPoint end) {
        return OnePin(name, Symbol::kSheetConnector, end);
    }

    // A port of the net in the style (1 single, 9 double, ...), its first pin's free end at
    // the point; false styles or a name that does not build give null.
    SchPort* Port(int32_t netId, int32_t style, AppPoint at, int32_t rotation = 0) {
        auto port = std::make_unique<SchPort>(netId, style, -1, SchPort::kLongPins);
        port->SetLayer(sheet_);
        if (!port->UpdateNameText("", -1)) {
            return nullptr;
        }
        port->Translate(at, 0);
        if (rotation != 0) {
            port->Rotate(rotation, &at, 0);
        }
        port->SetNetAll(netId);
        port->UpdateBounds();
        return File(port.release());
    }

    // A wire (width 0: the default 10 mil) and a bus of the bus net (0: none yet).
    Wire* WireFrom(AppPoint a, AppPoint b, int32_t width = 0, int32_t netId = 0) {
        Wire* wire = Wire::WireFromPoints(ObjKind::kWire, a, b, 0, width);
        wire->SetNetIndex(netId);
        wire->SetLayer(sheet_);
        wire->UpdateBounds();
        return File(wire);
    }
    Wire* Bus(AppPoint a, AppPoint b, int32_t busNetId = 0) {
        Wire* bus = Wire::WireFromPoints(ObjKind::kBus, a, b, 0, 0);
        bus->SetNetIndex(busNetId);
        bus->SetLayer(sheet_);
        bus->UpdateBounds();
        return File(bus);
    }
    // A bus entry on a bus at the point, its wire side 100 mil away along the rotation.
    ChicFoot* Entry(AppPoint onBus, int32_t rotation, int32_t busNetId, int32_t netId = 0) {
        auto* entry = new ChicFoot(onBus, rotation, ChicFoot::kBothLegs, ChicFoot::kDefaultWidth);
        entry->SetBusNet(busNetId);
        entry->SetNetIndex(netId);
        entry->SetLayer(sheet_);
        entry->UpdateBounds();
        return File(entry);
    }
    Junction* Dot(AppPoint at, int32_t netId = 0) {
        auto* dot = new Junction(at);
        dot->SetNetIndex(netId);
        dot->SetLayer(sheet_);
        dot->UpdateBounds();
        return File(dot);
    }

    // The id of the net of the name, made under the first free id when there is none; 0 when
    // the manager refuses.
    static int32_t NetId(const char* name) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        if (int32_t id = nets.FindNetByName(name); id != 0) {
            return id;
        }
        const int32_t id = nets.FindFreeNetIndex();
        return id > 0 && nets.AddNet(id, name) != nullptr ? id : 0;
    }

    // Adds the attribute to a placed symbol, at its origin on its sheet, as a change record
    // adds one: a visible one grows the symbol's bounds, so the symbol leaves its sheet's index
    // under its old bounds and is filed again under the new.
    static bool AddAttribute(Symbol* symbol, Attr* attr) {
        attr->SetLocation(symbol->GetOrigin());
        attr->SetLayer(symbol->GetLayer());
        attr->UpdateBounds();
        Locator* index = SchNetMgr::SheetIndex(symbol->GetLayer());
        const bool filed = index != nullptr && index->Remove(symbol);
        const bool added = symbol->AddAttribute(attr);
        return (!filed || index->Insert(symbol)) && added;
    }

    // Filed, or only made when filing is off; null (the object deleted) when the manager
    // refuses it.
    template <class T>
    T* File(T* obj) {
        if (!filing_) {
            return obj;
        }
        SchNetMgr* mgr = CurrentSchNetMgr();
        const bool filed = mgr == nullptr    ? GetSchNetlistHooks().AddObject(obj, false)
                           : derive_ ? mgr->AddObject(obj, false, true)
                                     : mgr->InsertObject(obj);
        if (!filed) {
            delete obj;
            return nullptr;
        }
        return obj;
    }

private:
    struct PinAt {
        AppPoint origin;
        int32_t rotation;
        int32_t number;
    };

    // A component instance under the next id, its pins part by part in the given order.
    CmpInst* Component(const char* ref, int32_t parts, int32_t type,
                       const std::vector<std::string>& designators,
                       const std::vector<std::string>& names) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(static_cast<int16_t>(nets.ComponentCount()));
        c->SetName(ref);
        // A one-pin symbol's definition is its pin's name as much as its type: power symbols
        // and sheet connectors of different names are different library components.
        const std::string library = type == Symbol::kNormal  ? std::string("PART")
                                    : type == Symbol::kPower ? "POWER_" + names.front()
                                                             : "SHEETCON_" + names.front();
        c->SetOriginalName(library.c_str());
        c->SetRefDesPrefix(std::string(ref, 0, std::string(ref).find_first_of("0123456789")).c_str());
        c->componentType = type;
        c->alphanumeric = parts > 1;
        c->SetHomogeneous(true);
        c->ResizePartTexts(parts, true, false, false);
        const size_t perPart = designators.size() / static_cast<size_t>(parts);
        for (size_t i = 0; i < designators.size(); ++i) {
            auto* pin = new CmpPin();
            pin->SetDesignator(designators[i].c_str());
            pin->SetPinName(names[i].c_str());
            pin->SetPartNumber(static_cast<int32_t>(i / perPart) + 1);
            pin->SetSymbolPinNumber(static_cast<int32_t>(i % perPart) + 1);
            c->AddPin(pin);
        }
        // Refused (a reference in use), it stays the builder's and goes.
        if (!nets.AddComponent(c.get(), nullptr)) {
            return nullptr;
        }
        return c.release();
    }

    Symbol* Place(CmpInst& c, int32_t part, const std::vector<PinAt>& pins) {
        auto symbol = std::make_unique<Symbol>(c.GetIndex());
        symbol->SetSymbolName("PART");
        symbol->SetOrigin(pins.front().origin);
        symbol->SetLayer(sheet_);
        symbol->SetPartNumber(part);
        for (const PinAt& p : pins) {
            symbol->AddPin(new Pin(Pin::kDefaultLength, p.origin, p.rotation, p.number, 0, 0, 0,
                                   0, 1, 1, nullptr, nullptr));
        }
        const std::string name = c.GetNameString();
        symbol->SetRefDes(c.GetPartCount() > 1 ? MakePartRef(name.c_str(), part, c.alphanumeric).c_str()
                                               : name.c_str());
        // The reference, value and type texts just above the first pin, not at the origin.
        const AppPoint& at = pins.front().origin;
        for (uint32_t id : {Attr::kFirstSpecialId, Attr::kValueId, Attr::kTypeId}) {
            if (Attr* a = symbol->FindAttribute(id)) {
                a->SetLocation(AppPoint(at.x, at.y + (id == Attr::kValueId ? 60 : 120) * kMil));
                a->SetLayer(sheet_);
            }
        }
        symbol->SetLayer(sheet_);
        symbol->SetComponentId(c.GetIndex());
        symbol->UpdateBounds();
        return File(symbol.release());
    }

    // Each power symbol and sheet connector is a one-part component of its own (PWR1, SC1,
    // ...); its one pin carries the name.
    Symbol* OnePin(const char* name, int32_t type, AppPoint end) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        const std::string prefix = type == Symbol::kPower ? "PWR" : "SC";
        int32_t& n = oneBody_[type == Symbol::kPower ? 0 : 1];
        std::string ref;
        do {
            ref = prefix + std::to_string(++n);
        } while (nets.FindComponentByName(ref.c_str()) != nullptr);
        CmpInst* c = Component(ref.c_str(), 1, type, {"1"}, {name});
        if (c == nullptr) {
            return nullptr;
        }
        return Place(*c, 1, {{AppPoint(end.x, end.y + Pin::kDefaultLength), 2700, 1}});
    }

    int16_t sheet_;
    bool filing_ = true;
    bool derive_ = true;
    // The last numbers taken by power symbols and sheet connectors.
    int32_t oneBody_[2] = {0, 0};
};

}  // namespace test
