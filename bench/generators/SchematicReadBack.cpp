// Reading a binary schematic file's text styles, components, nets, bus nets and objects into
// the model, through the objects' own readers, with what the loader does after.
#include <memory>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/SchObjectRecords.h"
#include "Sch/objects/SchPort.h"
#include "bench/generators/SchematicGenerator.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/database/SetObj.h"
#include "cmn/nets/Net.h"
#include "cmn/text/TxtStyle.h"

namespace schgen {
namespace {

constexpr int16_t kSchematicFileType = 400;
constexpr int16_t kMaxFormatVersion = 5;
constexpr uint8_t kBusNetRecord = 68;

// Returns false in each case, so a caller can store the reason and give up in one statement. A
// null error is allowed and drops the text.
bool Fail(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

// The list readers here share one contract: records are taken until a kListEnd record, which alone
// means success. Records running out first is a failure, and a list holding only kListEnd succeeds
// with nothing added. Items accepted before a failure stay in the model.
bool ReadStyles(FileObj& s, SchematicModel& model) {
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        auto style = std::make_unique<TextStyle>(0);
        if (s.GetRecordType() != TextStyle::kRecordType || !style->Read(&s) ||
            !model.TakeTextStyle(style.get())) {
            return false;
        }
        // The model owns the style only once TakeTextStyle has returned true. Releasing here,
        // after that test, lets the unique_ptr free a style that fails to read or is refused, and
        // prevents a second delete of one that was taken.
        style.release();
    }
}

bool ReadComponents(FileObj& s, SchematicModel& model) {
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        std::unique_ptr<CmpInst> component = ReadComponentInstance(&s);
        if (component == nullptr || !model.AddComponent(component.get(), nullptr)) {
            return false;
        }
        component.release();
    }
}

bool ReadNets(FileObj& s, SchematicModel& model) {
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        // Ownership moves with the call, so no release follows. A net whose id the model already
        // has is refused, which ends the load.
        auto net = std::make_unique<Net>();
        if (!net->Read(&s) || !model.TakeNet(std::move(net))) {
            return false;
        }
    }
}

// Each bus net: an empty record 68 and its set member record.
bool ReadBusNets(FileObj& s, SchematicModel& model) {
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        // One entry spans two records, so the marker type is tested before the second ReadRecord
        // advances the file. The member is a local: just its index and name go to the model.
        SetObj member(0);
        if (s.GetRecordType() != kBusNetRecord || !s.ReadRecord(SetObj::kRecordType) ||
            !member.Read(&s) || !model.AddBusNet(member.GetIndex(), member.GetNameString().c_str())) {
            return false;
        }
    }
}

bool ReadObjects(FileObj& s, SchematicModel& model) {
    for (;;) {
        if (!s.ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (s.GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        std::unique_ptr<DrawObj> obj = ReadSchematicObject(s);
        if (obj == nullptr || !model.Place(obj.get())) {
            return false;
        }
        obj.release();
    }
}

}  // namespace

// Expects the object's record to be current already, since its type picks the class to make. Null
// means no object was made, its Read failed, or a port refused its net; ReadObjects then fails as
// a whole.
std::unique_ptr<DrawObj> ReadSchematicObject(FileObj& s) {
    std::unique_ptr<DrawObj> obj = SchObjectRecordFactory().Make(s.GetRecordType(), true);
    if (obj == nullptr || !obj->Read(&s)) {
        return nullptr;
    }
    if (obj->GetKind() == ObjKind::kPort) {
        // Read has filled in the net index; passing the same value back through the setters runs
        // their work for a port, which the other kinds do not need here.
        auto& port = static_cast<SchPort&>(*obj);
        if (!port.SetNetAndStyle(port.GetNetIndex(), -1)) {
            return nullptr;
        }
        port.SetNetAll(port.GetNetIndex());
    }
    return obj;
}

// On false the model may be partly filled, so it should be discarded.
bool ReadSchematicFile(const std::string& path, SchematicModel& model, std::string* error) {
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    if (!OpenDesignFileLayouts(path.c_str(), &file, &header, 'I', 'I')) {
        return Fail(error, path + " is not a binary design file");
    }
    // Version 5 passes and 6 is refused.
    if (header.GetFileType() != kSchematicFileType ||
        header.GetFormatVersion() > kMaxFormatVersion) {
        return Fail(error, path + " is not a schematic of format version 5 or older");
    }
    // Must precede the section loop, because object code reaches the model through the current
    // design and the two seams. It lasts until the function returns, on failures too.
    ScopedModel current(model);
    bool styles = false;
    bool components = false;
    while (file->ReadRecord(FileObj::kAnyType)) {
        // Sections with no branch below are passed over record by record until the next marker.
        if (file->GetRecordType() != FileObj::kSectionMarker) {
            continue;
        }
        int16_t code = 0;
        if (!file->GetInt16(&code)) {
            return Fail(error, "a section marker is cut short");
        }
        if (code == 200) {
            if (!ReadStyles(*file, model)) {
                return Fail(error, "the text styles of section 200 do not read");
            }
            styles = true;
        } else if (code == 300) {
            if (!ReadComponents(*file, model)) {
                return Fail(error, "the components of section 300 do not read");
            }
            components = true;
        } else if (code == 600) {
            if (!ReadNets(*file, model)) {
                return Fail(error, "the nets of section 600 do not read");
            }
        } else if (code == 650) {
            if (!ReadBusNets(*file, model)) {
                return Fail(error, "the bus nets of section 650 do not read");
            }
        } else if (code == 800) {
            // Works from the components and nets, so it follows their sections.
            model.AddPowerPinNodes();
            // Styles and components are required ahead of the objects, though their lists may be
            // empty. Sections 600 and 650 may be absent.
            if (!styles || !components || !ReadObjects(*file, model)) {
                return Fail(error, "the objects of section 800 do not read");
            }
            // Compares members with one another, so it waits until every object is placed.
            // Whatever follows section 800 is not read.
            model.MarkConnections();
            return true;
        }
    }
    return Fail(error, "the file ends before its objects");
}

}  // namespace schgen
