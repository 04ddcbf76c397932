// Schematic connectivity under edits: the bytes become a bounded sequence of operations on a
// new two-sheet design (adding wires, resistors, ports, power symbols and junctions on a small
// grid, removing and moving what is filed, validating). After each step every net id an
// object carries names a net that lists it, and no visited mark is left set; after the full
// validation no net is empty and no net has a dirty sheet.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchPort.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using test::SchSheetBuilder;

using Scene = fuzz::SchematicScene;

constexpr size_t kMaxSteps = 48;
constexpr size_t kStepBytes = 6;
const char* const kNames[] = {"VCC", "GND", "A", "B"};

// A point of a 16 x 16 grid of 100 mil.
AppPoint GridPoint(uint8_t x, uint8_t y) {
    return SchSheetBuilder::Mil(1000 + (x & 15) * 100, 1000 + (y & 15) * 100);
}

// Every filed object of the two sheets, in index order.
std::vector<DrawObj*> Filed(SheetMgr& sheets) {
    std::vector<DrawObj*> out;
    for (int32_t n : {1, 2}) {
        Sheet* sheet = sheets.GetSheet(n);
        if (sheet == nullptr || sheet->GetLocator() == nullptr) {
            continue;
        }
        const Locator* index = sheet->GetLocator();
        index->GetTree().ForEachObject([&](DrawObj* obj) { out.push_back(obj); });
        for (DrawObj* obj : index->GetSideList()) {
            out.push_back(obj);
        }
    }
    return out;
}

// Ports are in the net's port list, every other member in its member list.
bool Lists(Net& net, DrawObj* member, bool node) {
    if (member->GetKind() == ObjKind::kPort) {
        const std::vector<SchPort*>& ports = static_cast<SchNet&>(net).Ports();
        return std::find(ports.begin(), ports.end(), member) != ports.end();
    }
    MorvelIterNetMember walk(net.GetHead(), node);
    void* item = nullptr;
    for (bool more = walk.First(&item); more; more = walk.Next(&item)) {
        if (item == member) {
            return true;
        }
    }
    return false;
}

// The net of the id lists the member; no visited mark is left.
void CheckMember(SchNetMgr& mgr, DrawObj* member, bool node) {
    if (member->GetMark(schmark::kVisited)) {
        std::fprintf(stderr, "an object of kind %d keeps its visited mark\n", member->GetKind());
        std::abort();
    }
    const int32_t id = member->GetNetIndex();
    if (id <= 0) {
        return;
    }
    Net* net = mgr.GetNet(id);
    if (net == nullptr || !Lists(*net, member, node)) {
        std::fprintf(stderr, "an object of kind %d names net %d, which %s\n", member->GetKind(),
                     id, net == nullptr ? "does not exist" : "does not list it");
        std::abort();
    }
}

void CheckMembership(SchNetMgr& mgr, SheetMgr& sheets) {
    for (DrawObj* obj : Filed(sheets)) {
        if (auto* symbol = dynamic_cast<Symbol*>(obj)) {
            for (Pin* pin : symbol->Pins()) {
                CheckMember(mgr, pin, true);
            }
        } else if (obj->GetKind() != ObjKind::kBus && obj->GetKind() != ObjKind::kLine) {
            CheckMember(mgr, obj, false);
        }
    }
}

void CheckValidated(SchNetMgr& mgr) {
    std::vector<Net*> nets;
    GetSchNetlistHooks().ListNets(nets);
    for (Net* net : nets) {
        auto* schNet = static_cast<SchNet*>(net);
        if (schNet->IsEmpty() || schNet->HasDirtySheet()) {
            std::fprintf(stderr, "net %d is %s after the full validation\n", net->GetIndex(),
                         schNet->IsEmpty() ? "empty" : "dirty");
            std::abort();
        }
    }
}

void Step(const uint8_t* b, SchSheetBuilder& sheet, SchNetMgr& mgr, SheetMgr& sheets) {
    sheet.SetSheet(static_cast<int16_t>(1 + (b[1] & 1)));
    const AppPoint p = GridPoint(b[2], b[3]);
    const AppPoint q = GridPoint(b[4], b[5]);
    switch (b[0] % 8) {
        case 0:
            sheet.WireFrom(p, q);
            break;
        case 1:
            sheet.Resistor(("R" + std::to_string(b[4])).c_str(), p, (b[5] & 1) != 0);
            break;
        case 2:
            sheet.Port(SchSheetBuilder::NetId(kNames[2 + (b[4] & 1)]), (b[5] & 1) != 0 ? 9 : 1, p,
                       (b[5] & 6) * 450);
            break;
        case 3:
            sheet.Power(kNames[b[4] & 1], p);
            break;
        case 4:
            sheet.Dot(p);
            break;
        case 5:
        case 6: {
            // Taken out (a move puts it back through the derivation, shifted).
            std::vector<DrawObj*> filed = Filed(sheets);
            if (filed.empty()) {
                break;
            }
            DrawObj* obj = filed[(size_t{b[4]} << 8 | b[5]) % filed.size()];
            if (!mgr.RemoveObject(obj, true, 0, 0, false)) {
                break;
            }
            if (b[0] % 8 == 5) {
                delete obj;
                break;
            }
            obj->Translate(AppPoint(p.x - GridPoint(0, 0).x, p.y - GridPoint(0, 0).y), 0);
            obj->UpdateBounds();
            if (!mgr.AddObject(obj, false, true)) {
                delete obj;
            }
            break;
        }
        default:
            if ((b[1] & 2) != 0) {
                mgr.ValidateDirty();
            } else {
                mgr.ValidateAll();
            }
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    SchDesign design;
    CurrentDesign = &design;
    SchNetMgr* mgr = design.OnNewDocument() ? CurrentSchNetMgr() : nullptr;
    SheetMgr* sheets = design.GetSheetMgr();
    if (mgr != nullptr && sheets != nullptr && sheets->GetSheet(2) == nullptr) {
        auto* two = new Sheet(2);
        if (!two->Open(sheets->GetWorkspace(), "Two") || !sheets->AddSheet(two)) {
            delete two;
            mgr = nullptr;
        }
    }
    if (mgr != nullptr) {
        SchSheetBuilder sheet(1);
        for (size_t i = 0; i + kStepBytes <= size && i / kStepBytes < kMaxSteps; i += kStepBytes) {
            Step(data + i, sheet, *mgr, *sheets);
            CheckMembership(*mgr, *sheets);
        }
        if (mgr->ValidateFull()) {
            CheckValidated(*mgr);
        }
        CheckMembership(*mgr, *sheets);
    }
    CurrentDesign = nullptr;
    return 0;
}
