// A schematic document written as a binary schematic file and read back into a new one.
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchObjectRecords.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/generators/SchematicDocument.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/benches/SectionWriters.h"
#include "cmn/database/Locator.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/nets/Net.h"

namespace schgen {
namespace {

constexpr int16_t kSchematicFileType = 400;
constexpr int16_t kFormatVersion = 5;
constexpr int16_t kBlockSize = 32767;
// The type of the record without fields that goes ahead of each bus net's member record;
// ReadBusNets expects the same pair.
constexpr uint8_t kBusNetRecord = 68;

bool Fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

// The sections go out in the order 300, 600, 650, 800. The objects must come last: Read takes the
// sections as they come and returns once it has read 800, so anything after that would be lost.
// Each list closes with an end record, and the first failed write stops the rest.
bool WriteSections(SchNetMgr& mgr, SheetMgr& sheets, int32_t count, FileObj& s) {
    bool ok = bench::WriteSectionMarker(s, 300) && WriteComponentList(mgr, s) &&
              bench::WriteSectionMarker(s, 600);
    // Net numbers start at 1, so a count of 4 visits 1, 2 and 3. Empty numbers are passed over
    // without a record, which loses nothing because each net is added again under its own index.
    for (int32_t i = 1; i < mgr.GetCount() && ok; ++i) {
        if (Net* net = mgr.GetNet(i); net != nullptr) {
            ok = net->Write(&s);
        }
    }
    ok = ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 650);
    for (BusNet* bus = mgr.FirstBusNet(); bus != nullptr && ok; bus = mgr.NextBusNet()) {
        // Only the bus net's index and name are kept, carried by a temporary SetObj that writes
        // its own record after the marker record.
        SetObj member(bus->GetIndex());
        ok = member.SetName(bus->GetNameString().c_str()) && s.BeginRecord(kBusNetRecord) &&
             s.EndRecord() && member.Write(&s);
    }
    return ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 800) &&
           WriteObjectList(sheets, count, s);
}

// The records of a list up to its end record, each handed to the reader.
template <class Fn>
bool ReadList(FileObj& s, Fn read) {
    // Only the end record gives true; a file that runs out first fails in ReadRecord. The callback
    // starts with the record already read and may read on within its own entry, as ReadBusNets
    // does, but it must leave the next entry's first record unread.
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        if (!read()) {
            return false;
        }
    }
}

bool ReadNets(FileObj& s) {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    return ReadList(s, [&] {
        // The local net only carries the record's fields: its index and name go to AddNet, and it
        // is gone when the callback returns.
        Net net;
        return net.Read(&s) && nets.AddNet(net.GetIndex(), net.GetNameString().c_str()) != nullptr;
    });
}

bool ReadBusNets(FileObj& s) {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    return ReadList(s, [&] {
        SetObj member(0);
        // The order of these tests matters: the list has read the marker record, the next
        // ReadRecord moves on to the member record, and only then can the member read its fields.
        // Any other type in either place fails the list.
        return s.GetRecordType() == kBusNetRecord && s.ReadRecord(SetObj::kRecordType) &&
               member.Read(&s) && nets.AddBusNet(member.GetIndex(), member.GetNameString().c_str());
    });
}

}  // namespace

bool WriteComponentList(SchNetMgr& mgr, FileObj& s) {
    bool ok = true;
    for (CmpInst* c = mgr.FirstComponent(nullptr); c != nullptr && ok;
         c = mgr.NextComponent(nullptr)) {
        ok = c->Write(&s);
    }
    return ok && s.WriteEndRecord();
}

bool WriteObjectList(SheetMgr& sheets, int32_t count, FileObj& s) {
    bool ok = true;
    for (int32_t n = 1; n <= count && ok; ++n) {
        const Sheet* sheet = sheets.GetSheet(n);
        const Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
        // Each sheet from 1 to count must exist and have an index, or the write fails without an
        // end record.
        if (index == nullptr) {
            return false;
        }
        // The walk over the tree is not cut short by a failure, so the test of ok inside the
        // callback keeps later objects from being written. The index holds objects in its side
        // list as well, and both must be walked for the sheet to be complete.
        index->GetTree().ForEachObject([&](DrawObj* obj) { ok = ok && obj->Write(&s); });
        for (DrawObj* obj : index->GetSideList()) {
            ok = ok && obj->Write(&s);
        }
    }
    return ok && s.WriteEndRecord();
}

bool ReadComponentList(FileObj& s, SchNetMgr& mgr) {
    return ReadList(s, [&] {
        std::unique_ptr<CmpInst> component = ReadComponentInstance(&s);
        if (component == nullptr ||
            !mgr.AddComponent(component.get(), false, false, nullptr, false)) {
            return false;
        }
        // Ownership passes on only after AddComponent has accepted the instance; on a refusal the
        // unique_ptr still frees it.
        component.release();
        return true;
    });
}

bool ReadObjectList(FileObj& s, SchNetMgr& mgr) {
    return ReadList(s, [&] {
        std::unique_ptr<DrawObj> obj = ReadSchematicObject(s);
        if (obj == nullptr) {
            return false;
        }
        // The bounds are worked out before the object is filed, so that InsertObject finds them up
        // to date.
        obj->UpdateBounds();
        if (!mgr.InsertObject(obj.get())) {
            return false;
        }
        obj.release();
        return true;
    });
}

bool SchematicDocument::Write(const std::string& path, int32_t sheets) {
    FileHeader header;
    header.SetFields(kSchematicFileType, "Selvane", "15.0", kFormatVersion, "12/17/26");
    header.SetGuid(design_->GetGuidString().c_str());
    DesignFile file;
    if (!file.SetBuffers(kBlockSize, kBlockSize, true) ||
        !file.Open(path.c_str(), FileObj::kWrite) || !file.PutBlockSignature('I', 'I', 2, 4)) {
        return false;
    }
    const bool ok =
        header.Write(&file) && WriteSections(NetMgr(), *design_->GetSheetMgr(), sheets, file);
    // Close comes first in the test so that the file is closed even when a write has failed, and a
    // failed close also makes the result false.
    return file.Close() && ok;
}

std::unique_ptr<SchematicDocument> SchematicDocument::Read(const std::string& path, int32_t sheets,
                                                           std::string* error) {
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    if (!OpenDesignFileLayouts(path.c_str(), &file, &header, 'I', 'I') ||
        header.GetFileType() != kSchematicFileType) {
        Fail(error, path + " is not a binary schematic file");
        return nullptr;
    }
    // Opened only once the header has been accepted. The new document is current from here on, so
    // the readers below work on it; each failure return destroys it and brings the earlier design
    // back.
    auto document = Open(sheets, error);
    if (document == nullptr) {
        return nullptr;
    }
    SchNetMgr& mgr = document->NetMgr();
    while (file->ReadRecord(FileObj::kAnyType)) {
        // The list readers consume their own records up to the end record, so what is skipped here
        // lies outside the lists read.
        if (file->GetRecordType() != FileObj::kSectionMarker) {
            continue;
        }
        int16_t code = 0;
        if (!file->GetInt16(&code)) {
            Fail(error, "a section marker is cut short");
            return nullptr;
        }
        // A section with another code counts as read, and its records are then passed over one by
        // one until the next marker.
        const bool read = code == 300   ? ReadComponentList(*file, mgr)
                          : code == 600 ? ReadNets(*file)
                          : code == 650 ? ReadBusNets(*file)
                          : code == 800 ? ReadObjectList(*file, mgr)
                                        : true;
        if (!read) {
            Fail(error, "section " + std::to_string(code) + " does not read back (" +
                            std::to_string(mgr.lastError) + ")");
            return nullptr;
        }
        // The objects section completes the document, and nothing after it is looked at. A file
        // with components and nets but no such section falls out of the loop and fails.
        if (code == 800) {
            return document;
        }
    }
    Fail(error, "the file ends before its objects");
    return nullptr;
}

}  // namespace schgen
