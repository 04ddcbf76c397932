// A connected schematic written by the objects' own record writers and read back by their
// readers into a new design, filed as a reader files it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchObjectRecords.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/MemoryBlockStream.h"
#include "bench/SchematicConnected.h"
#include "cmn/database/Locator.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"

namespace schgen {
namespace {

// Copies a connected schematic by way of a stream in memory. Reread notes the source's nets and
// bus nets, has WriteRecords put the components and sheet objects into one stream, opens a second
// schematic and lets ReadRecords fill it from that stream. The nets travel beside the records as
// index and name pairs, and are added before any object is read, so that the net indices the
// objects bring along already have nets behind them. Each failure ends the run with a reason in
// the error string.
bool Fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

// The components, then every sheet's objects, each list closed by an end record.
bool WriteRecords(SchNetMgr& mgr, SheetMgr& sheets, int16_t count, FileObj& s) {
    bool ok = true;
    for (CmpInst* c = mgr.FirstComponent(nullptr); c != nullptr && ok; c = mgr.NextComponent(nullptr)) {
        ok = c->Write(&s);
    }
    // This end record divides the two lists: the reader's first loop stops here and takes what
    // follows for sheet objects.
    ok = ok && s.WriteEndRecord();
    // Sheets are numbered from 1 and must exist up to the count.
    for (int16_t n = 1; n <= count && ok; ++n) {
        const Locator* index = sheets.GetSheet(n)->GetLocator();
        // The walk itself is not cut short, so after a failed write the remaining objects are
        // passed over by the test of ok.
        index->GetTree().ForEachObject([&](DrawObj* obj) { ok = ok && obj->Write(&s); });
        // The index holds objects in its tree and in a side list, and both have to be written.
        for (DrawObj* obj : index->GetSideList()) {
            ok = ok && obj->Write(&s);
        }
    }
    return ok && s.WriteEndRecord();
}

bool ReadRecords(SchNetMgr& mgr, FileObj& s, std::string* error) {
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return Fail(error, "the components end early");
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            break;
        }
        std::unique_ptr<CmpInst> component = ReadComponentInstance(&s);
        if (component == nullptr || !mgr.AddComponent(component.get(), false, false, nullptr, false)) {
            return Fail(error, "a component did not read back");
        }
        // Given up only once the manager has accepted it; on the failure path above the pointer
        // still owns the component and deletes it.
        component.release();
    }
    const RecordFactory& factory = SchObjectRecordFactory();
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return Fail(error, "the objects end early");
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        std::unique_ptr<DrawObj> obj = factory.Make(s.GetRecordType(), true);
        if (obj == nullptr || !obj->Read(&s)) {
            return Fail(error, "an object of record " + std::to_string(s.GetRecordType()) +
                                   " did not read back");
        }
        // A port reads as a blank: rebuilt with its net before it is filed.
        if (auto* port = dynamic_cast<SchPort*>(obj.get())) {
            if (!port->SetNetAndStyle(port->GetNetIndex(), -1)) {
                return Fail(error, "a port did not rebuild");
            }
            port->SetNetAll(port->GetNetIndex());
        }
        // Comes after the port's rebuild, so the object is filed with its final bounds.
        obj->UpdateBounds();
        if (!mgr.InsertObject(obj.get())) {
            return Fail(error, "a read object was refused (" + std::to_string(mgr.lastError) + ")");
        }
        obj.release();
    }
}

}  // namespace

std::unique_ptr<ConnectedSchematic> ConnectedSchematic::Reread(std::string* error) {
    std::string ignored;
    std::string* reason = error != nullptr ? error : &ignored;
    // The source is made current before its nets are listed through the global hooks.
    CurrentDesign = design_.get();
    SchNetMgr& from = NetMgr();
    std::vector<std::pair<int32_t, std::string>> nets;
    std::vector<Net*> all;
    GetSchNetlistHooks().ListNets(all);
    for (Net* net : all) {
        nets.emplace_back(net->GetIndex(), net->GetNameString());
    }
    std::vector<std::pair<int32_t, std::string>> buses;
    for (BusNet* bus = from.FirstBusNet(); bus != nullptr; bus = from.NextBusNet()) {
        buses.emplace_back(bus->GetIndex(), bus->GetNameString());
    }
    bench::MemoryBlockStream out;
    if (!WriteRecords(from, *design_->GetSheetMgr(), sheets_, out)) {
        *reason = "the records could not be written";
        return nullptr;
    }
    std::unique_ptr<ConnectedSchematic> back(new ConnectedSchematic());
    back->expected_ = expected_;
    if (!back->Open(sheets_, reason)) {
        return nullptr;
    }
    // Fetched again after Open, so the nets go to the hooks installed at this point.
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
    // The writer is closed before its block is taken and handed to the reading stream.
    out.Close();
    bench::MemoryBlockStream in(out.Take());
    if (!ReadRecords(back->NetMgr(), in, reason)) {
        return nullptr;
    }
    return back;
}

}  // namespace schgen
