// A connected schematic written by the objects' own record writers and read back by their
// readers into a new design, filed as a reader files it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/MemoryBlockStream.h"
#include "bench/generators/SchematicConnected.h"
#include "bench/generators/SchematicDocument.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"

namespace schgen {

// Copies a schematic through its own record format: the net and bus net ids and names are
// gathered, components and objects are written to a memory stream, and a new design is opened and
// filled from it. The nets must exist under their old ids before the objects are read, since the
// objects refer to nets by id. A failed step returns null and the unique_ptr drops the partly
// filled copy.
std::unique_ptr<ConnectedSchematic> ConnectedSchematic::Reread(std::string* error) {
    std::string ignored;
    std::string* reason = error != nullptr ? error : &ignored;
    // ListNets is passed no design, so the source is made current first. Open later makes the new
    // design current, before AddNet and AddBusNet are called.
    CurrentDesign = &GetDesign();
    SchNetMgr& from = NetMgr();
    std::vector<std::pair<int32_t, std::string>> nets;
    std::vector<Net*> all;
    GetSchNetlistHooks().ListNets(all);
    for (Net* net : all) {
        // Ids and names are copied by value, so the lists do not depend on which design is current
        // afterwards.
        nets.emplace_back(net->GetIndex(), net->GetNameString());
    }
    std::vector<std::pair<int32_t, std::string>> buses;
    for (BusNet* bus = from.FirstBusNet(); bus != nullptr; bus = from.NextBusNet()) {
        buses.emplace_back(bus->GetIndex(), bus->GetNameString());
    }
    bench::MemoryBlockStream out;
    // The components, then every sheet's objects.
    if (!WriteComponentList(from, out) ||
        !WriteObjectList(*GetDesign().GetSheetMgr(), sheets_, out)) {
        *reason = "the records could not be written";
        return nullptr;
    }
    std::unique_ptr<ConnectedSchematic> back(new ConnectedSchematic());
    back->expected_ = expected_;
    if (!back->Open(sheets_, reason)) {
        return nullptr;
    }
    SchNetlistHooks& hooks = GetSchNetlistHooks();
    for (const auto& [id, name] : nets) {
        if (hooks.AddNet(id, name.c_str()) == nullptr) {
            *reason = "net " + name + " was refused";
            return nullptr;
        }
    }
    for (const auto& [id, name] : buses) {
        if (!hooks.AddBusNet(id, name.c_str())) {
            *reason = "bus net " + name + " was refused";
            return nullptr;
        }
    }
    out.Close();
    bench::MemoryBlockStream in(out.Take());
    // The reading order must match the writing order above, components and then objects, as both
    // share one stream.
    if (!ReadComponentList(in, back->NetMgr())) {
        *reason = "the components do not read back";
        return nullptr;
    }
    if (!ReadObjectList(in, back->NetMgr())) {
        *reason = "the objects do not read back (" + std::to_string(back->NetMgr().lastError) + ")";
        return nullptr;
    }
    return back;
}

}  // namespace schgen
