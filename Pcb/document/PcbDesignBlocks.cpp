// Design fragments: block files and the clipboard's private format read through the board's
// own section readers, their objects prepared for the board, and their styles and library
// components merged into the board's with the objects renumbered to them.
#define ZASSERT_SOURCE "Pcb/PcbDesign"
#include <strings.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/StyleObj.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/rooms/Room.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "Pcb/docobjects/DesignView.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// OpenBlockFile tests the file header against these two: the type must be exactly 100, and any
// format version up to 6 is taken, so version 7 is refused.
constexpr int16_t kBoardFileType = 100;
constexpr int16_t kMaxFormatVersion = 6;
constexpr int16_t kObjectsSection = 1300;
constexpr uint8_t kReferencePointRecord = 4;
constexpr uint8_t kExtentRecord = 3;
constexpr uint8_t kFragmentNetRecord = 131;
constexpr uint8_t kAttrListRecord = 31;
constexpr uint8_t kLayerRulesRecord = 145;
constexpr uint32_t kMissingLayersWarning = 5560;
constexpr uint32_t kComponentRefused = 5564;
constexpr uint32_t kPatternTooSmall = 5817;
constexpr uint32_t kPadPinMapDiffers = 5818;
constexpr uint32_t kPatternNameDiffers = 5819;
// The net records keep names of up to 31 characters.
constexpr int32_t kNetNameBuffer = 32;
constexpr int32_t kPatternNameBuffer = 31;

using IndexMap = std::map<int32_t, int32_t>;

// An index without an entry comes back unchanged, which is right because JoinStyles notes only the
// indexes that changed. With the map {3 -> 7}, 3 gives 7 and 5 stays 5.
int32_t Mapped(const IndexMap& map, int32_t index) {
    const auto it = map.find(index);
    return it != map.end() ? it->second : index;
}

// Every style index an object holds, through the three maps.
class StyleRenumbering {
public:
    // Pads, vias and texts need separate maps because each kind of style is numbered in its own
    // set: pad style 2 and via style 2 are different styles and may move to different indexes.
    IndexMap pads;
    IndexMap vias;
    IndexMap texts;

    // Call this once per object. The new index is written over the old one, so a second pass could
    // map it again: with {3 -> 7, 7 -> 9} a style 3 becomes 7, and a repeat would turn it into 9.
    // Kinds not listed are left as they are.
    void Apply(DrawObj& obj) const {
        switch (obj.GetKind()) {
            case ObjKind::kPad:
            case ObjKind::kVia:
                ApplyPadVia(static_cast<PadVia&>(obj));
                break;
            case ObjKind::kText:
            case ObjKind::kAttr:
            case ObjKind::kField:
                ApplyText(static_cast<MorvelText&>(obj));
                break;
            case ObjKind::kPattern:
                ApplyPattern(static_cast<Pattern&>(obj));
                break;
            case ObjKind::kPcbDimension:
                // The checked cast here and in the cases below leaves an object alone when its
                // class does not match its kind.
                if (auto* dimension = dynamic_cast<Dimension*>(&obj)) {
                    dimension->SetTextStyle(Mapped(texts, dimension->textStyleIndex));
                }
                break;
            case ObjKind::kDrawTable:
                if (auto* table = dynamic_cast<DrawTable*>(&obj)) {
                    table->SetTextStyleIndex(Mapped(texts, table->textStyleIndex));
                }
                break;
            case ObjKind::kDiagram:
            case ObjKind::kDetail:
                if (auto* detail = dynamic_cast<Detail*>(&obj)) {
                    detail->SetTextStyleIndex(Mapped(texts, detail->textStyleIndex));
                }
                break;
            case ObjKind::kDesignView:
                if (auto* view = dynamic_cast<DesignView*>(&obj)) {
                    view->SetTextStyleIndex(Mapped(texts, view->textStyleIndex));
                }
                break;
            default:
                break;
        }
    }

private:
    void ApplyPadVia(PadVia& padVia) const {
        // The object's own kind picks the map, so the same code serves free pads and vias as well
        // as those inside a pattern.
        const IndexMap& map = padVia.GetKind() == ObjKind::kPad ? pads : vias;
        padVia.SetStyleIndex(static_cast<uint16_t>(Mapped(map, padVia.GetStyleIndex())));
    }
    void ApplyText(MorvelText& text) const {
        text.SetStyleIndex(Mapped(texts, text.GetStyleIndex()));
    }
    // Every graphics: its pads, its vias and texts among the items, its attributes.
    void ApplyPattern(Pattern& pattern) const {
        // All graphics are walked, not just the one in use, or the others would keep style indexes
        // that belong to the source's numbering.
        for (const auto& [name, graphics] : pattern.AllGraphics()) {
            for (PadVia* pad : graphics->Pads()) {
                ApplyPadVia(*pad);
            }
            for (DrawObj* item : graphics->Items()) {
                if (item->GetKind() == ObjKind::kVia) {
                    ApplyPadVia(static_cast<PadVia&>(*item));
                } else if (item->GetKind() == ObjKind::kText) {
                    ApplyText(static_cast<MorvelText&>(*item));
                }
            }
            // Attributes are held in their own list, apart from the items, so the loop above does
            // not reach them.
            for (Attr* attr : graphics->AttrList()) {
                ApplyText(*attr);
            }
        }
    }
};

// The set a style of the kind joins; null for a kind no set takes.
StyleMgr* SetOfKind(PcbDesign& design, int32_t kind) {
    switch (kind) {
        case ObjKind::kPadStyle:
            return &design.GetPadStyles();
        case ObjKind::kViaStyle:
            return &design.GetViaStyles();
        case ObjKind::kTextStyle:
            return &design.GetTextStyles();
        default:
            return nullptr;
    }
}

// Each style joins its set in list order; an index that changes is noted in the map.
bool JoinStyles(PcbDesign& design, PcbDesign::StyleList& styles, IndexMap& map) {
    // A failure part way returns at once and takes nothing back: the styles added before it stay
    // in the board's sets, and the rest stay in the list.
    for (std::unique_ptr<StyleObj>& style : styles) {
        StyleMgr* set = SetOfKind(design, style->GetKind());
        if (set == nullptr) {
            return false;
        }
        // Only pad and via styles have a span; text styles fail the cast and skip this. It runs
        // before AddStyle, so the set receives the style with its span already validated.
        if (auto* padVia = dynamic_cast<PadViaStyle*>(style.get())) {
            padVia->ValidateSpan();
        }
        // Read before the style is added, because joining the set can give it another index and
        // the objects still refer to this one.
        const int32_t old = style->GetIndex();
        // A successful AddStyle takes the raw pointer over. When it refuses, the style belongs to
        // nobody, so it is deleted here.
        StyleObj* joined = style.release();
        if (!set->AddStyle(joined)) {
            delete joined;
            return false;
        }
        if (joined->GetIndex() != old) {
            map[old] = joined->GetIndex();
        }
    }
    // Every entry is null by now, since each style was released to its set.
    styles.clear();
    return true;
}

// Whether the pad or via has a shape on a layer the board has.
bool HasShapeOnBoard(const PadVia& padVia, const PcbLayerMgr& layers) {
    // One layer with a shape is enough. Null entries in the layer list are skipped, and a board
    // without layers gives false.
    for (const Layer* layer : layers.GetLayers()) {
        if (layer != nullptr && padVia.HasShapeOnLayer(layer->GetNumber())) {
            return true;
        }
    }
    return false;
}

// The name of the pattern a component is attached to, as 31 characters keep it.
std::string AttachedPatternName(const Cmponent& component) {
    // The buffer starts zeroed, so a component that writes no name yields an empty string, and two
    // such components count as having the same pattern name in MergeComponents.
    char name[kPatternNameBuffer] = {};
    component.GetAttachedPatternName(name, sizeof name);
    return name;
}

std::string FormatResString(uint32_t id, std::initializer_list<MessageArg> args) {
    return FormatMessage(LoadResString(id).c_str(), std::span(args.begin(), args.size()));
}

}  // namespace

// Defined here rather than in the header because the net list's unique_ptr needs the complete
// PcbNet, which the header only declares.
PcbDesign::Fragment::Fragment() = default;
PcbDesign::Fragment::~Fragment() = default;

// Adapts one object that was just read to this board, according to its kind. With offNets the
// object also loses its net; without it the net indexes stay as read, for a caller that takes the
// fragment's nets too.
void PcbDesign::PrepareFragmentObject(DrawObj& obj, bool offNets) {
    switch (obj.GetKind()) {
        case ObjKind::kPcbRoom:
            if (auto* room = dynamic_cast<Room*>(&obj)) {
                // Both component lists are emptied, so a room arrives without the members it had
                // in its source.
                room->ClearComponents();
                room->ClearSecondaryComponents();
            }
            break;
        case ObjKind::kPattern: {
            auto& pattern = static_cast<Pattern&>(obj);
            // One bit per layer number, turned into a set for the layer manager. If the allocation
            // fails no layers are added, but the purge below still runs.
            BitArray missing(PcbLayerMgr::kMaxLayers);
            std::set<int32_t> numbers;
            if (missing.Allocate()) {
                pattern.CollectMissingLayers(missing);
                for (int32_t n = 0; n < missing.GetBitCount(); ++n) {
                    if (missing.Test(n)) {
                        numbers.insert(n);
                    }
                }
            }
            // The warning appears only when AddMissingLayers reports success, so a pattern whose
            // layers are all present raises none.
            if (!numbers.empty() && pcbLayerMgr_ != nullptr &&
                pcbLayerMgr_->AddMissingLayers(numbers)) {
                WarningBox(kButtonsOk, kMissingLayersWarning);
            }
            // Must follow the adding of layers: purging first would drop items on layers the board
            // is about to gain.
            pattern.PurgeMissingLayerItems();
            if (offNets) {
                // A pattern's pads and items carry net indexes of their own, which the general
                // reset at the end of the method does not touch.
                for (PadVia* pad : pattern.Pads()) {
                    pad->SetNetIndex(0);
                }
                for (DrawObj* item : pattern.Items()) {
                    item->SetNetIndex(0);
                }
            }
            break;
        }
        case ObjKind::kPcbPoly:
            if (auto* poly = dynamic_cast<VPcbPolyObj*>(&obj)) {
                // The tie and its name are dropped whatever offNets says, so even a fragment read
                // with its nets has untied polygons.
                poly->SetTie(0);
                poly->SetTieName(std::string());
            }
            break;
        default:
            break;
    }
    if (offNets) {
        // Index 0 means no net: ReadFragmentNets accepts only indexes above it.
        obj.SetNetIndex(0);
    }
}

bool PcbDesign::ReadFragmentParts(FileObj* stream, Fragment& fragment, bool offNets) {
    // The chain follows the order of the parts in the stream and stops at the first that fails, so
    // no test can be moved. A failure leaves the fragment partly filled, and both callers deal
    // with that.
    if (!ReadPadStyles(stream, &fragment.padStyles) || !ReadViaStyles(stream, &fragment.viaStyles) ||
        !ReadTextStyles(stream, &fragment.textStyles) ||
        !ReadLibComponents(stream, &fragment.components) ||
        !stream->ReadRecord(kReferencePointRecord) || !fragment.referencePoint.Read(stream) ||
        !stream->ReadRecord(kExtentRecord) || !fragment.extent.Read(stream) ||
        stream->ReadSectionCode() != kObjectsSection ||
        ReadObjectList(stream, nullptr, fragment.objects) != kReadLoaded) {
        return false;
    }
    // Preparation waits until the whole list is read, because it can add layers to the board; a
    // fragment that fails to read therefore adds none.
    for (std::unique_ptr<DrawObj>& obj : fragment.objects) {
        PrepareFragmentObject(*obj, offNets);
    }
    return true;
}

// Works on a local fragment and writes to the caller's arguments only after both merges succeed.
// On any failure the objects read are destroyed with the fragment, and the caller's list is
// unchanged.
bool PcbDesign::ReadBlockFragment(FileObj* stream, AppPoint* referencePoint, AppRect* extent,
                                  ObjectList& objects) {
    Fragment fragment;
    if (stream == nullptr || !ReadFragmentParts(stream, fragment, true) ||
        !MergeStyles(fragment.padStyles, fragment.viaStyles, fragment.textStyles,
                     fragment.objects)) {
        return false;
    }
    // Pads and vias with no shape on the board's layers do not come along.
    std::set<const DrawObj*> shapeless;
    // The pointers serve only as marks for the final loop. They stay valid through
    // MergeComponents, which deletes patterns but no free pads or vias.
    for (const std::unique_ptr<DrawObj>& obj : fragment.objects) {
        const int32_t kind = obj->GetKind();
        if ((kind == ObjKind::kPad || kind == ObjKind::kVia) && pcbLayerMgr_ != nullptr &&
            !HasShapeOnBoard(static_cast<const PadVia&>(*obj), *pcbLayerMgr_)) {
            shapeless.insert(obj.get());
        }
    }
    // Everything needed has been read, so the source is closed before MergeComponents, which may
    // put up error boxes.
    stream->Close();
    if (!MergeComponents(fragment.components, fragment.objects)) {
        return false;
    }
    for (std::unique_ptr<DrawObj>& obj : fragment.objects) {
        if (shapeless.count(obj.get()) == 0) {
            objects.push_back(std::move(obj));
        }
    }
    if (referencePoint != nullptr) {
        *referencePoint = fragment.referencePoint;
    }
    if (extent != nullptr) {
        *extent = fragment.extent;
    }
    return true;
}

// Merges nothing into the board's styles or components and leaves the objects on their nets,
// unlike ReadBlockFragment. A null stream counts as a failed read, so callers may pass on the
// result of an open that failed.
bool PcbDesign::ReadWholeFragment(FileObj* stream, Fragment& fragment) {
    if (stream != nullptr && ReadFragmentParts(stream, fragment, false) &&
        ReadFragmentNets(stream, fragment.nets, fragment.markedNets)) {
        return true;
    }
    // The lists may be half filled, so they are emptied and the caller gets no objects without
    // their styles, components or nets.
    fragment.objects.clear();
    fragment.padStyles.clear();
    fragment.viaStyles.clear();
    fragment.textStyles.clear();
    fragment.components.clear();
    fragment.nets.clear();
    return false;
}

namespace {

// A block file of a board: signature "B", "I", file type 100, a format this reader knows.
std::unique_ptr<DesignFile> OpenBlockFile(const char* path) {
    std::unique_ptr<DesignFile> file;
    FileHeader header;
    if (path == nullptr || !OpenDesignFileLayouts(path, &file, &header, 'B', 'I') ||
        header.GetFileType() != kBoardFileType || header.GetFormatVersion() > kMaxFormatVersion) {
        return nullptr;
    }
    return file;
}

// The program's clipboard opened on what it holds; null when it has none or holds no design.
Clipboard* OpenClipboardForReading() {
    // The returned pointer is not owned by the caller, who has to close the clipboard when done.
    Clipboard* clipboard = TheClipboard();
    return clipboard != nullptr && clipboard->Open(nullptr, FileObj::kRead) ? clipboard : nullptr;
}

}  // namespace

bool PcbDesign::ReadBlockFile(const char* path, AppPoint* referencePoint, AppRect* extent,
                              ObjectList& objects) {
    const std::unique_ptr<DesignFile> file = OpenBlockFile(path);
    return file != nullptr && ReadBlockFragment(file.get(), referencePoint, extent, objects);
}

bool PcbDesign::PasteFromClipboard(AppPoint* referencePoint, AppRect* extent,
                                   ObjectList& objects) {
    Clipboard* clipboard = OpenClipboardForReading();
    const bool read =
        clipboard != nullptr && ReadBlockFragment(clipboard, referencePoint, extent, objects);
    // ReadBlockFragment closes the stream itself once the styles are merged, but not when it fails
    // earlier. The mode tells the two apart, so the clipboard ends up closed exactly once.
    if (clipboard != nullptr && clipboard->GetMode() != FileObj::kClosed) {
        clipboard->Close();
    }
    return read;
}

bool PcbDesign::ReadFragmentFile(const char* path, Fragment& fragment) {
    const std::unique_ptr<DesignFile> file = OpenBlockFile(path);
    return ReadWholeFragment(file.get(), fragment);
}

bool PcbDesign::ReadFragmentFromClipboard(Fragment& fragment) {
    Clipboard* clipboard = OpenClipboardForReading();
    const bool read = ReadWholeFragment(clipboard, fragment);
    // ReadWholeFragment never closes its stream, so no mode check is needed here.
    if (clipboard != nullptr) {
        clipboard->Close();
    }
    return read;
}

bool PcbDesign::ReadFragmentNets(FileObj* stream, NetList& nets, BitArray& marked) {
    if (!nets.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    // 0x8000 is 32768 entries, enough for the highest index an int16 can hold, 32767. An array
    // already allocated is used as it is, with any marks it has.
    if (!marked.IsAllocated() && (!marked.Reallocate(0x8000))) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            // The nets are the fragment's last part: its end is the end of the list.
            return !stream->IsDamaged();
        }
        if (stream->GetRecordType() != kFragmentNetRecord) {
            return true;
        }
        int16_t index = 0;
        char name[kNetNameBuffer] = {};
        uint8_t isMarked = 0;
        // An index of zero or less, or a missing name or mark byte, fails the whole list, not just
        // this net.
        if (!stream->GetInt16(&index) || index <= 0 || stream->NextStringLength() < 0 ||
            stream->GetString(name, sizeof name) < 0 || !stream->GetByte(&isMarked)) {
            return false;
        }
        auto net = std::make_unique<PcbNet>(index);
        if (!net->SetName(name)) {
            return false;
        }
        uint8_t hasValue = 0;
        int32_t value = 0;
        // The colour is optional: a record that ends before the flag, or has it at zero, leaves
        // the net's colour alone. Once the flag is set, the value must follow.
        if (stream->GetByte(&hasValue) && hasValue != 0) {
            if (!stream->GetInt32(&value)) {
                return false;
            }
            net->SetNetColor(static_cast<plat::Colour>(value));
        }
        if (isMarked != 0) {
            marked.Set(index);
        }
        if (!stream->ReadRecord(kAttrListRecord) || !net->GetAttrs().Read(stream)) {
            return false;
        }
        // The type is only peeked at, because layer rules are optional and the next record may
        // already be another net, which the loop has to read itself.
        if (stream->PeekType() == kLayerRulesRecord &&
            (!stream->ReadRecord(kLayerRulesRecord) || !net->GetLayerRules().Read(stream))) {
            return false;
        }
        nets.push_back(std::move(net));
    }
}

bool PcbDesign::MergeStyles(StyleList& padStyles, StyleList& viaStyles, StyleList& textStyles,
                            ObjectList& objects) {
    StyleRenumbering renumbering;
    if (!JoinStyles(*this, padStyles, renumbering.pads) ||
        !JoinStyles(*this, viaStyles, renumbering.vias) ||
        !JoinStyles(*this, textStyles, renumbering.texts)) {
        return false;
    }
    // Objects are touched only after all three lists have joined, so on failure they still have
    // their old indexes, though some styles may already be in the board.
    for (std::unique_ptr<DrawObj>& obj : objects) {
        renumbering.Apply(*obj);
    }
    return true;
}

bool PcbDesign::RenumberStyles(StyleList& styles, ObjectList& objects) {
    // Collects styles of any other kind. Since it is tested before MergeStyles, a single such
    // style makes the call fail before anything joins the board. The incoming list is emptied
    // either way.
    StyleList none;
    StyleList pads;
    StyleList vias;
    StyleList texts;
    for (std::unique_ptr<StyleObj>& style : styles) {
        StyleList& list = style->GetKind() == ObjKind::kPadStyle   ? pads
                          : style->GetKind() == ObjKind::kViaStyle ? vias
                          : style->GetKind() == ObjKind::kTextStyle ? texts
                                                                    : none;
        list.push_back(std::move(style));
    }
    styles.clear();
    return none.empty() && MergeStyles(pads, vias, texts, objects);
}

bool PcbDesign::MergeComponents(ComponentList& components, ObjectList& objects) {
    PcbNetMgr* nets = GetPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Old index -> the board's index, or -1 when the component cannot be used.
    std::map<int32_t, int32_t> renumbered;
    bool added = true;
    for (std::unique_ptr<SetObj>& member : components) {
        auto* incoming = static_cast<Cmponent*>(member.get());
        // Kept before SetIndex overwrites it, because the patterns still name their component by
        // this index.
        const int32_t old = incoming->GetIndex();
        const std::string name = incoming->GetNameString();
        Cmponent* found = nets->FindLibComponent(name.c_str());
        if (found == nullptr) {
            const uint16_t index = nets->GetFreeLibComponentIndex();
            incoming->SetIndex(static_cast<int16_t>(index));
            // 0 and kNoIndex both mean that no index is free. The component then stays in the list
            // and is destroyed with it, its patterns are deleted below, and the merge goes on but
            // returns false.
            if (index == 0 || index == SetMgr::kNoIndex || !nets->AddLibComponent(incoming)) {
                added = false;
                renumbered[old] = -1;
                continue;
            }
            // The board owns the component once AddLibComponent has accepted it, so the list must
            // let go before it is cleared.
            member.release();
            renumbered[old] = index;
            continue;
        }
        std::string reason;
        const PadPinMap* map = incoming->GetActivePadPinMap();
        const PadPinMap* boardMap = found->GetActivePadPinMap();
        const std::string boardPattern = AttachedPatternName(*found);
        const std::string pattern = AttachedPatternName(*incoming);
        // The tests run in order and only the first difference is reported. The pin maps match
        // when both are absent or both have the same map; pattern names are compared without
        // regard to case.
        if (!found->IsSameAs(incoming)) {
            reason = LoadResString(static_cast<uint32_t>(found->lastCompareCode));
        } else if ((map == nullptr) != (boardMap == nullptr) ||
                   (map != nullptr && !map->HasSameMap(boardMap))) {
            reason = LoadResString(kPadPinMapDiffers);
        } else if (strcasecmp(boardPattern.c_str(), pattern.c_str()) != 0) {
            reason = FormatResString(kPatternNameDiffers, {boardPattern, pattern});
        }
        if (!reason.empty()) {
            ErrorBox(kButtonsOk, kComponentRefused, nullptr, name, reason);
        }
        // When incoming component 4 equals the board's component 12, patterns naming 4 will get
        // 12. A refusal stores -1 and costs the patterns, but does not by itself make the merge
        // return false.
        renumbered[old] = reason.empty() ? found->GetIndex() : -1;
    }
    components.clear();
    // Each pattern takes its component's index on the board, or goes.
    bool known = true;
    for (std::unique_ptr<DrawObj>& obj : objects) {
        if (obj->GetKind() != ObjKind::kPattern) {
            continue;
        }
        auto& pattern = static_cast<Pattern&>(*obj);
        const auto it = renumbered.find(pattern.GetComponentIndex());
        // The pattern names a component the fragment did not bring. It stays in the list with its
        // old index, and the method returns false at the end.
        if (it == renumbered.end()) {
            ZASSERT_FAILED();
            known = false;
            continue;
        }
        Cmponent* component = it->second > 0 ? nets->GetLibComponent(it->second) : nullptr;
        // Spare pads are allowed, missing ones are not: a 14-pin component takes a pattern with 16
        // pads but not one with 8.
        if (component != nullptr && pattern.GetPadCount() < component->GetPinCount()) {
            const std::string patternName = pattern.GetPatternNameString();
            const std::string componentName = component->GetNameString();
            const std::string reason =
                FormatResString(kPatternTooSmall, {patternName, componentName});
            ErrorBox(kButtonsOk, kComponentRefused, nullptr, componentName, reason);
            component = nullptr;
        }
        if (component == nullptr) {
            // Leaves a null entry in place, since erasing here would invalidate the loop's
            // iterator; the nulls are removed together after the loop.
            obj.reset();
            continue;
        }
        pattern.SetComponentIndex(static_cast<int16_t>(component->GetIndex()));
    }
    std::erase_if(objects, [](const std::unique_ptr<DrawObj>& obj) { return obj == nullptr; });
    // Runs even when the result is false, because components may have joined the board by then.
    SetModified();
    return added && known;
}
