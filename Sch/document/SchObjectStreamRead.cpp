// Reading an object stream from the program's clipboard or a block file: either merged into
// the design (nets and bus nets by name, styles and components by their definitions), or as
// it stands for the selection tool's paste, which translates it itself.
#define ZASSERT_SOURCE "Sch/SchObjectStream"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/document/SchObjectStream.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/SetMgr.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"

namespace {

using namespace schstream;

constexpr uint32_t kStreamTitleBlockAttribute = 2800;
constexpr uint32_t kNameTableBuckets = 97;

// The sets of the stream's nets and bus nets, ready to take members under their own ids.
bool PrepareSet(SetMgr& set) {
    return set.IsInitialised() || set.InitWithBuckets(kNameTableBuckets, false);
}

void EmptySets(SetMgr& nets, SetMgr& busNets) {
    if (nets.IsInitialised()) {
        nets.Clear(false);
    }
    if (busNets.IsInitialised()) {
        busNets.Clear(false);
    }
}

// The next record is read; true while it opens another member of a net list.
bool NextIsNetRecord(FileObj* stream) {
    return stream->ReadRecord(FileObj::kAnyType) && stream->GetRecordType() == kNetRecord;
}

// The net-list loops end at any other record; only the end of the data or damage fails them.
bool NetListEnded(FileObj* stream) {
    const FileObj::ReadStatus status = stream->GetReadStatus();
    return status == FileObj::ReadStatus::Record || status == FileObj::ReadStatus::OtherType;
}

// An old title block: a symbol on sheet 0 that carries the title-sheet attribute.
bool IsTitleBlock(const DrawObj& obj) {
    if (obj.GetKind() != ObjKind::kSymbol || obj.GetLayer() != 0) {
        return false;
    }
    const std::string name = LoadResString(kStreamTitleBlockAttribute);
    return !name.empty() &&
           static_cast<const Symbol&>(obj).FindAttributeByName(name.c_str()) != nullptr;
}

// The name the stream set holds under the id, as the design's nets are looked up by it; empty
// when the set has no member of that id.
std::string StreamName(SetMgr& set, int32_t id) {
    if (id <= 0 || id > 0x7FFF) {
        return {};
    }
    SetObj* member = set.GetByIndex(static_cast<uint16_t>(id));
    if (member == nullptr || member->GetNameText() == nullptr) {
        return {};
    }
    return std::string(member->GetNameText()).substr(0, Net::kMaxName + 1);
}

// The design's net of the stream net's name; 0 when the stream or the design lacks it, so
// that an object never keeps an id of the source that names an unrelated net here.
int32_t DesignNetFor(SchNetMgr& nets, SetMgr& streamNets, int32_t id) {
    const std::string name = StreamName(streamNets, id);
    SetObj* net = name.empty() ? nullptr : nets.FindByName(name.c_str());
    if (net == nullptr || net->GetIndex() < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    return net->GetIndex();
}

int32_t DesignBusNetFor(SchNetMgr& nets, SetMgr& streamBusNets, int32_t id) {
    const std::string name = StreamName(streamBusNets, id);
    BusNet* busNet = name.empty() ? nullptr : nets.FindBusNetByName(name.c_str());
    if (busNet == nullptr || busNet->GetIndex() < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    return busNet->GetIndex();
}

// Objects of the stream land on the sheet the user is looking at.
void PutOnCurrentSheet(SheetMgr* sheets, DrawObj& obj) {
    if (sheets != nullptr) {
        obj.SetLayer(static_cast<int16_t>(sheets->GetCurrentLayerNumber()));
    }
}

// A block file of a schematic: signature "B", "I", file type 400, a format this reader knows.
std::unique_ptr<DesignFile> OpenBlockFile(SchDesign& design, const char* path) {
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    if (path == nullptr || !design.OpenDesignFile(path, &file, &header, 'B', 'I') ||
        header.GetFileType() != kBlockFileType || header.GetFormatVersion() > kMaxBlockFormat) {
        return nullptr;
    }
    return file;
}

// The program's clipboard opened on what it holds; null when it has none or it holds nothing.
Clipboard* OpenClipboardForReading() {
    Clipboard* clipboard = TheClipboard();
    if (clipboard == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return clipboard->Open(nullptr, FileObj::kRead) ? clipboard : nullptr;
}

void CloseClipboard(Clipboard* clipboard) {
    if (clipboard != nullptr && clipboard->GetMode() != FileObj::kClosed) {
        clipboard->Close();
    }
}

// A block file puts a section marker before a part; the clipboard does not.
bool PartBegins(FileObj* stream, bool marked, int16_t code) {
    return !marked || stream->ReadSectionCode() == code;
}

bool ReadOrigin(FileObj* stream, AppPoint* origin, AppRect* extent) {
    AppPoint point;
    AppRect rect;
    if (!stream->ReadRecord(kOriginRecord) || !point.Read(stream) ||
        !stream->ReadRecord(kExtentRecord) || !rect.Read(stream)) {
        return false;
    }
    if (origin != nullptr) {
        *origin = point;
    }
    if (extent != nullptr) {
        *extent = rect;
    }
    return true;
}

}  // namespace

// --- the stream's nets ---

bool SchDesign::ReadPastedNets(FileObj* stream, SetMgr& netSet) {
    SchNetMgr* nets = GetSchNetMgr();
    if (stream == nullptr || nets == nullptr || !PrepareSet(netSet)) {
        ZASSERT_FAILED();
        return false;
    }
    while (NextIsNetRecord(stream)) {
        auto read = std::make_unique<Net>();
        if (!read->SetObj::Read(stream)) {
            return false;
        }
        if (stream->PeekType() == kAttrListRecord) {
            AttrMgr discarded;
            if (!stream->ReadRecord(kAttrListRecord) || !discarded.Read(stream)) {
                discarded.Clear(true);
                return false;
            }
            discarded.Clear(true);
        }
        Net* net = read.get();
        if (!netSet.TakesIndex(net->GetIndex()) || !netSet.Add(net)) {
            return false;
        }
        read.release();
        const std::string name = net->GetNameText() != nullptr ? net->GetNameText() : "";
        if (name.empty() || nets->FindByName(name.c_str()) != nullptr) {
            continue;
        }
        // A net's index is signed 16-bit: a design that holds 32767 nets takes no more.
        const int32_t free = nets->FindFreeIndex();
        if (free < 1 || free > INT16_MAX) {
            return false;
        }
        auto created = std::make_unique<SchNet>(static_cast<int16_t>(free));
        if (!created->SetName(name.c_str()) || !nets->Add(created.get())) {
            return false;
        }
        if (!nets->RecordUndoNet(SchNetMgr::kUndoAdded, created.release())) {
            return false;
        }
    }
    return NetListEnded(stream);
}

bool SchDesign::ReadPastedBusNets(FileObj* stream, SetMgr& busNetSet) {
    SchNetMgr* nets = GetSchNetMgr();
    if (stream == nullptr || nets == nullptr || !PrepareSet(busNetSet)) {
        ZASSERT_FAILED();
        return false;
    }
    while (NextIsNetRecord(stream)) {
        // A bus net's name is read whole: a plain set member would cut it at 20 characters.
        auto read = std::make_unique<BusNet>();
        if (!read->SetObj::Read(stream) || !busNetSet.Add(read.get())) {
            return false;
        }
        SetObj* member = read.release();
        const std::string name = member->GetNameText() != nullptr ? member->GetNameText() : "";
        if (name.empty() || nets->FindBusNetByName(name.c_str()) != nullptr) {
            continue;
        }
        auto created = std::make_unique<BusNet>(nets->FindFreeBusNetId());
        if (!created->SetName(name.c_str()) || !nets->AddBusNet(created.get())) {
            return false;
        }
        nets->RecordUndoBusNet(SchNetMgr::kUndoAdded, created.release());
    }
    return NetListEnded(stream);
}

bool SchDesign::ReadNetSet(FileObj* stream, SetMgr& netSet) {
    if (stream == nullptr || !PrepareSet(netSet)) {
        ZASSERT_FAILED();
        return false;
    }
    while (NextIsNetRecord(stream)) {
        auto net = std::make_unique<SchNet>();
        if (!net->SetObj::Read(stream)) {
            return false;
        }
        if (stream->PeekType() == kAttrListRecord &&
            (!stream->ReadRecord(kAttrListRecord) || !net->GetAttrs().Read(stream))) {
            return false;
        }
        if (!netSet.Add(net.get())) {
            return false;
        }
        net.release();
    }
    return NetListEnded(stream);
}

bool SchDesign::ReadBusNetSet(FileObj* stream, SetMgr& busNetSet) {
    if (stream == nullptr || !PrepareSet(busNetSet)) {
        ZASSERT_FAILED();
        return false;
    }
    while (NextIsNetRecord(stream)) {
        auto busNet = std::make_unique<BusNet>();
        if (!busNet->SetObj::Read(stream) || !busNetSet.Add(busNet.get())) {
            return false;
        }
        busNet.release();
    }
    return NetListEnded(stream);
}

// --- the objects ---

int32_t SchDesign::ReadObjects(FileObj* stream, ObjectList& objects, SetMgr& netSet,
                               SetMgr& busNetSet) {
    SchNetMgr* nets = GetSchNetMgr();
    if (stream == nullptr || nets == nullptr || !PrepareSet(netSet) || !PrepareSet(busNetSet)) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    ObjectList read;
    if (ReadObjectList(stream, read) != kReadLoaded) {
        return kReadFailed;
    }
    objects.reserve(objects.size() + read.size());
    for (std::unique_ptr<DrawObj>& slot : read) {
        std::unique_ptr<DrawObj> obj = std::move(slot);
        const int32_t kind = obj->GetKind();
        if (IsTitleBlock(*obj) || kind == ObjKind::kJunction) {
            continue;
        }
        if (obj->GetNetIndex() > 0) {
            if (kind == ObjKind::kBus) {
                obj->SetNetIndex(DesignBusNetFor(*nets, busNetSet, obj->GetNetIndex()));
            } else if (kind == ObjKind::kPin) {
                obj->SetNetIndex(0);
            } else {
                obj->SetNetIndex(DesignNetFor(*nets, netSet, obj->GetNetIndex()));
            }
        }
        if (kind == ObjKind::kBusEntry) {
            auto& entry = static_cast<ChicFoot&>(*obj);
            // An entry whose bus did not travel has nothing to stand on.
            if (StreamName(busNetSet, entry.GetBusNet()).empty()) {
                continue;
            }
            entry.SetBusNet(DesignBusNetFor(*nets, busNetSet, entry.GetBusNet()));
        }
        if (kind == ObjKind::kSymbol) {
            for (Pin* pin : static_cast<Symbol&>(*obj).Pins()) {
                pin->SetNetIndex(0);
            }
        }
        if (kind == ObjKind::kPort) {
            auto& port = static_cast<SchPort&>(*obj);
            port.SetNetAndStyle(port.GetNetIndex(), -1);
            port.SetNetAll(port.GetNetIndex());
        }
        PutOnCurrentSheet(sheetMgr_, *obj);
        objects.push_back(std::move(obj));
    }
    return kReadLoaded;
}

bool SchDesign::ReadObjectsIntoList(FileObj* stream, ObjectList& objects) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ObjectList read;
    if (ReadObjectList(stream, read) != kReadLoaded) {
        return false;
    }
    objects.reserve(objects.size() + read.size());
    for (std::unique_ptr<DrawObj>& obj : read) {
        if (obj->GetKind() == ObjKind::kJunction) {
            continue;
        }
        PutOnCurrentSheet(sheetMgr_, *obj);
        objects.push_back(std::move(obj));
    }
    return true;
}

void SchDesign::CollectGlobalNetIds(BitArray& globalNetIds, const ComponentList& components,
                                    const ObjectList& objects) {
    for (const std::unique_ptr<DrawObj>& obj : objects) {
        if (obj->GetKind() == ObjKind::kPort) {
            if (obj->GetNetIndex() > 0) {
                MarkId(globalNetIds, obj->GetNetIndex());
            }
            continue;
        }
        if (obj->GetKind() != ObjKind::kSymbol) {
            continue;
        }
        const auto& symbol = static_cast<const Symbol&>(*obj);
        const CmpInst* component = nullptr;
        for (const std::unique_ptr<CmpInst>& c : components) {
            if (c->GetIndex() == symbol.GetComponentId()) {
                component = c.get();
                break;
            }
        }
        if (component == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        MarkComponentNets(*component, symbol, globalNetIds);
    }
}

// --- the whole stream ---

namespace {

// The parts in their order, merged into the design; on failure the objects read are deleted
// (nets and bus nets the read created in the design stay there).
bool ReadMergedStream(SchDesign& design, FileObj* stream, bool marked, AppPoint* origin,
                      AppRect* extent, SchDesign::ObjectList& objects) {
    SetMgr streamNets;
    SetMgr streamBusNets;
    SchDesign::StyleList styles;
    SchDesign::ComponentList components;
    const size_t before = objects.size();
    const bool ok =
        PartBegins(stream, marked, kStylesSection) && design.ReadTextStyles(stream, &styles) &&
        PartBegins(stream, marked, kComponentsSection) &&
        design.ReadComponents(stream, &components) && PartBegins(stream, marked, kNetsSection) &&
        design.ReadPastedNets(stream, streamNets) && PartBegins(stream, marked, kBusNetsSection) &&
        design.ReadPastedBusNets(stream, streamBusNets) && ReadOrigin(stream, origin, extent) &&
        PartBegins(stream, marked, kObjectsSection) &&
        design.ReadObjects(stream, objects, streamNets, streamBusNets) == SchDesign::kReadLoaded &&
        design.MergeTextStyles(styles, objects) &&
        design.MergeComponents(components, objects, streamNets);
    if (!ok) {
        objects.resize(before);
    }
    return ok;
}

// The parts as they stand; a block file without its object section pastes nothing.
bool ReadStreamForPaste(SchDesign& design, FileObj* stream, bool marked, AppPoint* origin,
                        AppRect* extent, SchDesign::ObjectList& objects, SetMgr& nets,
                        SetMgr& busNets, SchDesign::StyleList& styles,
                        SchDesign::ComponentList& components) {
    if (!PartBegins(stream, marked, kStylesSection) || !design.ReadTextStyles(stream, &styles) ||
        !PartBegins(stream, marked, kComponentsSection) ||
        !design.ReadComponents(stream, &components) ||
        !PartBegins(stream, marked, kNetsSection) || !design.ReadNetSet(stream, nets) ||
        !PartBegins(stream, marked, kBusNetsSection) || !design.ReadBusNetSet(stream, busNets) ||
        !ReadOrigin(stream, origin, extent)) {
        return false;
    }
    if (marked && stream->ReadSectionCode() != kObjectsSection) {
        return !stream->IsDamaged();
    }
    return design.ReadObjectsIntoList(stream, objects);
}

// A paste read hands everything over or nothing.
bool FinishPasteRead(SchDesign& design, bool ok, SchDesign::ObjectList& objects, SetMgr& nets,
                     SetMgr& busNets, BitArray& globalNetIds, SchDesign::StyleList& styles,
                     SchDesign::ComponentList& components) {
    if (ok) {
        design.CollectGlobalNetIds(globalNetIds, components, objects);
        return true;
    }
    styles.clear();
    objects.clear();
    components.clear();
    EmptySets(nets, busNets);
    return false;
}

}  // namespace

bool SchDesign::ReadClipboard(AppPoint* origin, AppRect* extent, ObjectList& objects) {
    Clipboard* clipboard = OpenClipboardForReading();
    if (clipboard == nullptr) {
        return false;
    }
    const bool ok = ReadMergedStream(*this, clipboard, false, origin, extent, objects);
    CloseClipboard(clipboard);
    return ok;
}

bool SchDesign::ReadBlockFile(const char* path, AppPoint* origin, AppRect* extent,
                              ObjectList& objects) {
    const std::unique_ptr<DesignFile> file = OpenBlockFile(*this, path);
    if (file == nullptr) {
        return false;
    }
    const bool ok = ReadMergedStream(*this, file.get(), true, origin, extent, objects);
    file->Close();
    return ok;
}

bool SchDesign::ReadClipboardForPaste(AppPoint* origin, AppRect* extent, ObjectList& objects,
                                      SetMgr& nets, SetMgr& busNets, BitArray& globalNetIds,
                                      StyleList& styles, ComponentList& components) {
    Clipboard* clipboard = OpenClipboardForReading();
    if (clipboard == nullptr) {
        return false;
    }
    const bool ok = ReadStreamForPaste(*this, clipboard, false, origin, extent, objects, nets, busNets,
                                       styles, components);
    CloseClipboard(clipboard);
    return FinishPasteRead(*this, ok, objects, nets, busNets, globalNetIds, styles, components);
}

bool SchDesign::ReadBlockFileForPaste(const char* path, AppPoint* origin, AppRect* extent,
                                      ObjectList& objects, SetMgr& nets, SetMgr& busNets,
                                      BitArray& globalNetIds, StyleList& styles,
                                      ComponentList& components) {
    const std::unique_ptr<DesignFile> file = OpenBlockFile(*this, path);
    bool ok = file != nullptr;
    if (ok) {
        ok = ReadStreamForPaste(*this, file.get(), true, origin, extent, objects, nets, busNets, styles,
                                components);
        file->Close();
    }
    return FinishPasteRead(*this, ok, objects, nets, busNets, globalNetIds, styles, components);
}
