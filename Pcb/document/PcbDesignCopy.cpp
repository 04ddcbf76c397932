// Design fragments written: the objects of a copy with the board's styles, the library
// components of their patterns and their nets, in the order the fragment readers take them,
// onto the program's clipboard.
#define ZASSERT_SOURCE "Pcb/PcbDesign"

#include <set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/StyleObj.h"
#include "cmn/select/Clipbrd.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Writes a list of objects together with what they refer to. A first pass gathers the component
// and net indices; the stream then gets the pad, via and text styles, the components, the
// reference point and extent, the objects and last the nets. A failed write returns false up
// through the callers and ends the fragment. The clipboard method puts this between opening the
// clipboard and either closing or discarding it.
constexpr int16_t kPadStylesSection = 200;
constexpr int16_t kViaStylesSection = 300;
constexpr int16_t kTextStylesSection = 400;
constexpr int16_t kComponentsSection = 500;
constexpr int16_t kObjectsSection = 1300;
constexpr uint8_t kFragmentNetRecord = 131;

bool WriteSection(FileObj& stream, int16_t code) {
    return stream.BeginRecord(FileObj::kSectionMarker) && stream.PutInt16(code) &&
           stream.EndRecord();
}

// Empty slots are skipped, so a set without styles still writes its section code and end record.
bool WriteStyles(FileObj& stream, int16_t section, StyleMgr& set) {
    if (!WriteSection(stream, section)) {
        return false;
    }
    for (int32_t i = 0; i < set.GetCount(); ++i) {
        auto* style = static_cast<StyleObj*>(set.GetByIndex(static_cast<uint16_t>(i)));
        if (style != nullptr && !style->Write(&stream)) {
            return false;
        }
    }
    return stream.WriteEndRecord();
}

// A net of the fragment: its index, name, colour, attributes and layer rules; never marked.
bool WriteNet(FileObj& stream, PcbNet& net) {
    const std::string name = net.GetNameString();
    // The order of these calls is the record's layout: index, name, a zero byte, a colour flag
    // and, only when the flag is 1, the colour. A net without its own colour therefore ends in the
    // bytes 0 and 0. The attributes follow after the record.
    if (!stream.BeginRecord(kFragmentNetRecord) ||
        !stream.PutInt16(static_cast<int16_t>(net.GetIndex())) ||
        !stream.PutString(name.c_str()) || !stream.PutByte(0) ||
        !stream.PutByte(net.HasNetColor() ? 1 : 0) ||
        (net.HasNetColor() && !stream.PutInt32(static_cast<int32_t>(net.GetNetColor()))) ||
        !stream.EndRecord() || !net.GetAttrs().Write(&stream)) {
        return false;
    }
    // Empty rules write nothing, so this part is present only for nets that have rules.
    return net.GetLayerRules().IsEmpty() || net.GetLayerRules().Write(&stream);
}

// Every net index the object and its items belong to.
void CollectNets(DrawObj& obj, std::set<int32_t>& nets) {
    if (obj.GetNetIndex() > 0) {
        nets.insert(obj.GetNetIndex());
    }
    if (obj.GetKind() != ObjKind::kPattern) {
        return;
    }
    auto& pattern = static_cast<Pattern&>(obj);
    for (PadVia* pad : pattern.Pads()) {
        if (pad->GetNetIndex() > 0) {
            nets.insert(pad->GetNetIndex());
        }
    }
    for (DrawObj* item : pattern.Items()) {
        if (item->GetNetIndex() > 0) {
            nets.insert(item->GetNetIndex());
        }
    }
}

}  // namespace

// The list must hold no null pointers. A false result can leave the stream partly written, so the
// caller has to drop it, as CopyToClipboard does.
bool PcbDesign::WriteFragment(FileObj* stream, const AppPoint& referencePoint,
                              const AppRect& extent, const std::vector<DrawObj*>& objects) {
    PcbNetMgr* netMgr = GetPcbNetMgr();
    if (stream == nullptr || netMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The sets keep each index once and in ascending order: three patterns of component 7 write
    // that component a single time.
    std::set<int32_t> components;
    std::set<int32_t> nets;
    for (DrawObj* obj : objects) {
        if (obj->GetKind() == ObjKind::kPattern) {
            components.insert(static_cast<Pattern*>(obj)->GetComponentIndex());
        }
        CollectNets(*obj, nets);
    }
    // These sets go out whole, whether or not the copied objects use the styles.
    if (!WriteStyles(*stream, kPadStylesSection, padStyles_) ||
        !WriteStyles(*stream, kViaStylesSection, viaStyles_) ||
        !WriteStyles(*stream, kTextStylesSection, GetTextStyles()) ||
        !WriteSection(*stream, kComponentsSection)) {
        return false;
    }
    for (int32_t index : components) {
        Cmponent* component = netMgr->GetLibComponent(index);
        // An index without a component is passed over and does not fail the fragment.
        if (component != nullptr && !component->Write(stream)) {
            return false;
        }
    }
    // This end record closes the component list, which WriteSection only opened. The point and the
    // extent then stand between the two lists.
    if (!stream->WriteEndRecord() || !referencePoint.Write(stream) || !extent.Write(stream) ||
        !WriteSection(*stream, kObjectsSection)) {
        return false;
    }
    for (DrawObj* obj : objects) {
        if (!obj->Write(stream)) {
            return false;
        }
    }
    if (!stream->WriteEndRecord()) {
        return false;
    }
    // The nets have no section code of their own: they start right after the objects' end record.
    for (int32_t index : nets) {
        if (PcbNet* net = netMgr->GetPcbNet(index); net != nullptr && !WriteNet(*stream, *net)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

// True needs both a complete fragment and a successful Close.
bool PcbDesign::CopyToClipboard(const AppPoint& referencePoint, const AppRect& extent,
                                const std::vector<DrawObj*>& objects) {
    Clipboard* clipboard = TheClipboard();
    if (clipboard == nullptr || !clipboard->Open(nullptr, FileObj::kWrite)) {
        return false;
    }
    const bool written = WriteFragment(clipboard, referencePoint, extent, objects);
    if (!written) {
        // A stream that failed is not placed: the clipboard keeps what it held.
        clipboard->Discard();
        return false;
    }
    return clipboard->Close();
}
