// The drawing objects of another board file gathered for a documentation object (lines, arcs,
// texts, tables, pictures and board polygons, their text styles joined to this board's), and
// the circuits that a circuit paste reads from the clipboard and from circuit files.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/StyleObj.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"

namespace {

// Brings content from the clipboard or other files to this board. For a circuit, a fragment is
// read and one shared helper moves its parts into the caller's lists; two small methods report the
// style and component merges as 1 or 0. For a documentation object, a board file is checked by its
// first two bytes, scanned for its text style and object sections, filtered, and its objects are
// taken off their nets, renumbered to the board's styles and handed over one by one.
constexpr uint32_t kRefusedFormat = 5102;
constexpr uint32_t kNotADesign = 55250;
constexpr int16_t kTextStylesSection = 400;
constexpr int16_t kObjectsSection = 1300;
constexpr int16_t kMaxFormatVersion = 6;

// A kind not listed here is dropped, so pads, patterns and copper pours do not come along.
bool IsKeptKind(int32_t kind) {
    switch (kind) {
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
        case ObjKind::kDrawTable:
        case ObjKind::kDrawMetaFile:
        case ObjKind::kPcbPoly:
            return true;
        default:
            return false;
    }
}

// The circuit's net marks, net indices 0 to 32766.
constexpr int32_t kMarkedNetBits = 32767;

// The fragment handed over as a circuit; 1, or 0 with the outputs empty.
int32_t TakeCircuit(bool read, PcbDesign::Fragment& fragment, AppPoint& origin, AppRect& frame,
                    PcbDesign::ObjectList& buffer, PcbDesign::NetList& nets, BitArray& marked,
                    PcbDesign::StyleList& styles, PcbDesign::ComponentList& components) {
    // The bits are allocated before anything is moved, so a failure here leaves the lists as they
    // were. The lists are appended to, not cleared, so they should arrive empty.
    if (!read || !marked.Reallocate(kMarkedNetBits)) {
        return 0;
    }
    origin = fragment.referencePoint;
    frame = fragment.extent;
    // The three style lists become one, in the order pad, via, text.
    for (PcbDesign::StyleList* list :
         {&fragment.padStyles, &fragment.viaStyles, &fragment.textStyles}) {
        for (std::unique_ptr<StyleObj>& style : *list) {
            styles.push_back(std::move(style));
        }
    }
    for (std::unique_ptr<SetObj>& component : fragment.components) {
        components.push_back(std::move(component));
    }
    for (std::unique_ptr<DrawObj>& object : fragment.objects) {
        buffer.push_back(std::move(object));
    }
    for (std::unique_ptr<PcbNet>& net : fragment.nets) {
        // Read before the move below, which empties the pointer.
        const int32_t index = net->GetIndex();
        // The fragment may carry no mark bits or fewer than 32,767, so both ranges are checked
        // before Test. Net 40 is marked when the fragment's bit 40 is set; a net outside the
        // ranges still joins the list.
        if (index >= 0 && index < kMarkedNetBits && fragment.markedNets.IsAllocated() &&
            index < fragment.markedNets.GetBitCount() && fragment.markedNets.Test(index)) {
            marked.Set(index);
        }
        nets.push_back(std::move(net));
    }
    return 1;
}

}  // namespace

int32_t PcbDesign::ReadCircuitFromClipboard(AppPoint& origin, AppRect& frame, ObjectList& buffer,
                                            NetList& nets, BitArray& marked, StyleList& styles,
                                            ComponentList& components) {
    Fragment fragment;
    const bool read = ReadFragmentFromClipboard(fragment);
    return TakeCircuit(read, fragment, origin, frame, buffer, nets, marked, styles, components);
}

int32_t PcbDesign::ReadCircuitFromFile(const char* path, AppPoint& origin, AppRect& frame,
                                       ObjectList& buffer, NetList& nets, BitArray& marked,
                                       StyleList& styles, ComponentList& components) {
    Fragment fragment;
    const bool read = ReadFragmentFile(path, fragment);
    return TakeCircuit(read, fragment, origin, frame, buffer, nets, marked, styles, components);
}

int32_t PcbDesign::PreparePasteBuffer(StyleList& styles, ObjectList& buffer) {
    return RenumberStyles(styles, buffer) ? 1 : 0;
}

int32_t PcbDesign::MergePastedComponents(ComponentList& components, ObjectList& buffer) {
    return MergeComponents(components, buffer) ? 1 : 0;
}

// The collection must arrive empty. The result is kReadLoaded only when every kept object was
// appended.
int32_t PcbDesign::ReadObjectsFromFile(const char* path, MorvelArray* collection, void* window) {
    if (collection == nullptr || collection->GetCount() != 0 || path == nullptr) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    char magic[3] = {};
    {
        // The inner block closes this handle before OpenDesignFileLayouts opens the same path.
        std::unique_ptr<FILE, int (*)(FILE*)> text(std::fopen(path, "rb"), &std::fclose);
        if (text == nullptr) {
            CheckFilePath(path, true, nullptr, true);
            return kReadFailed;
        }
        if (std::fread(magic, 1, 2, text.get()) != 2) {
            // A file shorter than two bytes matches neither mark below and is reported as not a
            // design.
            magic[0] = '\0';
        }
    }
    // This mark matches in either letter case, while "II" must be in capitals.
    if (strncasecmp(magic, "xx", 2) == 0) {
        ErrorBox(0, kRefusedFormat, nullptr, path);
        return kReadFailed;
    }
    if (std::memcmp(magic, "II", 2) != 0) {
        ErrorBox(0, kNotADesign, nullptr, path);
        return kReadFailed;
    }
    // Files of the first formats use 4,096-byte blocks, newer ones the large ones.
    FileHeader header;
    std::unique_ptr<DesignFile> file;
    if (!OpenDesignFileLayouts(path, &file, &header, 'I', 'I') ||
        header.GetFormatVersion() > kMaxFormatVersion) {
        return kReadFailed;
    }
    StyleList styles;
    ObjectList objects;
    // A section with another code has only its marker read here; its records are then skipped one
    // at a time by the branch below.
    while (file->PeekType() != FileObj::kAnyType) {
        if (file->PeekType() != FileObj::kSectionMarker) {
            if (!file->ReadRecord(FileObj::kAnyType)) {
                break;
            }
            uint8_t byte = 0;
            // Reads the record to its end, so the next PeekType meets the record after it.
            while (file->GetByte(&byte)) {
            }
            continue;
        }
        const int16_t code = file->ReadSectionCode();
        if (code == kTextStylesSection && !ReadTextStyleRecords(file.get(), styles)) {
            return kReadFailed;
        }
        if (code == kObjectsSection && ReadObjectList(file.get(), nullptr, objects) != kReadLoaded) {
            return kReadFailed;
        }
    }
    // The loop stops at the end of the data but also at an unreadable record. Damage is ruled out
    // here, before RenumberStyles joins styles to the board.
    if (file->IsDamaged()) {
        return kReadFailed;
    }
    // Only the drawing objects come along, on no net, their text styles joined to the board's.
    std::erase_if(objects, [](const std::unique_ptr<DrawObj>& obj) { return !IsKeptKind(obj->GetKind()); });
    // The indices count nets of the other file and would name unrelated nets on this board.
    for (std::unique_ptr<DrawObj>& obj : objects) {
        obj->SetNetIndex(0);
    }
    if (!RenumberStyles(styles, objects)) {
        return kReadFailed;
    }
    for (std::unique_ptr<DrawObj>& obj : objects) {
        // An object is released only after Append took it. If one is refused, those already
        // appended stay in the collection and the rest are deleted here.
        if (!collection->Append(obj.get())) {
            return kReadFailed;
        }
        obj.release();
    }
    return kReadLoaded;
}
