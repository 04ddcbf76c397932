// Net membership and the state colour of the schematic net members.
#define ZASSERT_SOURCE "Sch/SchNetMembers"

#include "Sch/objects/SchNetMembers.h"

#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/Net.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Joins drawn objects to the schematic net their id names, takes them out again, and picks the
// colour a member draws with. Nets and colours are looked up through the installed hooks on each
// call, so nothing is cached here. An id of 0 means no net, and both joining and leaving then do
// nothing. A drawing caller must keep oldRop, since SchMemberColour may change the port's raster
// operation.
constexpr plat::Colour kMemberWhite = 0xFFFFFF;

}  // namespace

void AttachToSchNet(DrawObj& obj) {
    const int32_t id = obj.GetNetIndex();
    if (id == 0) {
        return;
    }
    Net* net = GetSchNetlistHooks().FindNet(id);
    if (net == nullptr) {
        return;
    }
    if (!net->AddObject(&obj)) {
        ZASSERT_FAILED();
    }
}

// A lone member has no neighbours in the net's list, so it is recognised only by being the list's
// head.
void DetachFromSchNet(DrawObj& obj, int32_t flag) {
    const int32_t id = obj.GetNetIndex();
    if (id == 0) {
        return;
    }
    Net* net = GetSchNetlistHooks().FindNet(id);
    // Only an object the net holds leaves it; a port is held in the net's port list, not in
    // its member list, and always leaves.
    if (net == nullptr ||
        (obj.GetKind() != ObjKind::kPort && obj.GetNextInNet() == nullptr &&
         obj.GetPrevInNet() == nullptr && net->GetHead() != &obj)) {
        return;
    }
    net->RemoveObject(&obj, flag);
}

plat::Colour SchMemberColour(const DrawObj& obj, APort& port, bool erasing, int16_t sheet,
                             int32_t entry, int32_t& oldRop) {
    SchDisplayHooks& display = GetSchDisplayHooks();
    oldRop = port.rop;
    if (erasing) {
        ZASSERT(!obj.IsDragging());
        return display.BackgroundColor();
    }
    // Dragging is tested before selection and highlight, so a dragged selected object is still
    // white. Drawing twice with XOR restores the pixels, which is why erasing above expects no
    // dragged object.
    if (obj.IsDragging()) {
        port.SetRop(APort::kRopXor);
        return kMemberWhite;
    }
    if (obj.IsSelected()) {
        return display.SelectionColor();
    }
    if (obj.GetHighlight() != 0) {
        return display.PaletteColor(obj.GetHighlight());
    }
    if (obj.IsFixed() && display.ShowsFixedObjects()) {
        return display.FixedColor();
    }
    // Only this ordinary colour is dimmed; the state colours above return earlier.
    plat::Colour colour = display.GetLayerColor(sheet, entry);
    return display.IsDimming() ? display.DimColor(colour) : colour;
}

void CollectSheetConnectorsOf(const Net& net, std::vector<Symbol*>& out) {
    for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
        if (!m->IsNetNode() || m->GetKind() == ObjKind::kDrawObj) {
            continue;
        }
        if (m->GetKind() != ObjKind::kPin) {
            ZASSERT_FAILED();
            continue;
        }
        Symbol* symbol = static_cast<Pin*>(m)->GetOwner();
        if (symbol != nullptr && symbol->GetComponentType() == Symbol::kSheetConnector) {
            out.push_back(symbol);
        }
    }
}
