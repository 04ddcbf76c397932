// The pattern's records (151 written; 151 and the older 17 read, with 149 graphics and 150
// orientation entries), the styles that travel with it and the attributes it takes from its
// library component.
#include <cstring>
#include <map>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/BoardLimits.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "gen/GenStr.h"

namespace {

// These types are only matched on reading; on writing, each style's own Write puts out its record.
constexpr uint8_t kPadStyleRecord = 20;
constexpr uint8_t kViaStyleRecord = 21;
constexpr uint8_t kTextStyleRecord = 22;
constexpr int32_t kNameBuffer = 31;
constexpr int16_t kDefaultAttrLayer = 6;

// The end record follows even an empty list, because the reader expects three closed style groups
// and reads each one up to its end.
bool WriteStyles(FileObj* stream, const std::vector<StyleObj*>& styles) {
    for (StyleObj* style : styles) {
        if (!style->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

// A string of at most 30 characters; a longer one fails.
bool GetShortString(FileObj* stream, std::string& out) {
    // The length is checked before the string is taken, so a string that is too long leaves `out`
    // untouched. Length 30 passes; 31 or a negative length fails.
    const int32_t length = stream->NextStringLength();
    if (length < 0 || length >= kNameBuffer) {
        return false;
    }
    return stream->GetStringValue(&out);
}

bool ValidRotation(int16_t rotation) {
    // 3600 is refused, not wrapped round to 0, and so is a negative value.
    return rotation >= 0 && rotation <= 3599;
}

// The callers dereference the result without a test, so they may pass only the three style kinds;
// another kind gives null.
StyleMgr* SetOf(PcbDesign& design, int32_t kind, bool second) {
    switch (kind) {
        case ObjKind::kPadStyle:
            return second ? &design.GetFallbackPadStyles() : &design.GetPadStyles();
        case ObjKind::kViaStyle:
            return second ? &design.GetFallbackViaStyles() : &design.GetViaStyles();
        case ObjKind::kTextStyle:
            return second ? &design.GetFallbackStyles() : &design.GetTextStyles();
        default:
            return nullptr;
    }
}

// Takes every member from index 1 on out of the set, without deleting it.
void EmptyFromOne(StyleMgr& set) {
    for (int32_t i = 1; i < set.GetCount(); ++i) {
        set.RemoveAt(static_cast<uint16_t>(i));
    }
}

using IndexMap = std::map<int32_t, int32_t>;

// Where a child's style index must resolve: the design's set, or for parked styles the second
// set with the design's set behind it, as the children look their styles up.
struct StyleSets {
    StyleMgr* first;
    StyleMgr* second;
    bool Has(int32_t index) const {
        // The range is tested before the cast to 16 bits: 65536 would otherwise become slot 0 and
        // seem to name a member.
        if (index < 0 || index >= SetMgr::kNoIndex) {
            return false;
        }
        const auto slot = static_cast<uint16_t>(index);
        return (first != nullptr && first->GetByIndex(slot) != nullptr) ||
               (second != nullptr && second->GetByIndex(slot) != nullptr);
    }
};

// The children of every graphics take their style's new index; false when an index then names
// no member of its sets.
bool Renumber(Pattern& pattern, const IndexMap& pads, const IndexMap& vias, const IndexMap& texts,
              const StyleSets& padSets, const StyleSets& viaSets, const StyleSets& textSets,
              bool check = true) {
    // An index without an entry stays as it is, so the maps need to hold only the indexes that
    // changed. Each child is looked up once: with 3 to 7 and 7 to 9 in the map, a child at 3 ends
    // at 7, not at 9.
    auto mapped = [](const IndexMap& map, int32_t index) {
        const auto it = map.find(index);
        return it != map.end() ? it->second : index;
    };
    for (const auto& [name, g] : pattern.AllGraphics()) {
        for (PadVia* pad : g->Pads()) {
            pad->SetStyleIndex(static_cast<uint16_t>(mapped(pads, pad->GetStyleIndex())));
            // The test comes after the change, so it is the new index that must resolve. A failure
            // returns at once, with the earlier children already renumbered and the later ones
            // not.
            if (check && !padSets.Has(pad->GetStyleIndex())) {
                return false;
            }
        }
        for (DrawObj* item : g->Items()) {
            if (item->GetKind() == ObjKind::kVia) {
                auto* via = static_cast<PadVia*>(item);
                via->SetStyleIndex(static_cast<uint16_t>(mapped(vias, via->GetStyleIndex())));
                if (check && !viaSets.Has(via->GetStyleIndex())) {
                    return false;
                }
            } else if (item->GetKind() == ObjKind::kText) {
                auto* text = static_cast<MorvelText*>(item);
                text->SetStyleIndex(mapped(texts, text->GetStyleIndex()));
                if (check && !textSets.Has(text->GetStyleIndex())) {
                    return false;
                }
            }
        }
        // Attributes draw with text styles, so they share the map and the sets of the text items.
        for (Attr* a : g->AttrList()) {
            a->SetStyleIndex(mapped(texts, a->GetStyleIndex()));
            if (check && !textSets.Has(a->GetStyleIndex())) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// The order is the one ReadNewForm relies on: header, origin, base part, three style groups,
// graphics, orientation entries. Each of the five groups is closed by an end record, and the first
// failure stops the writing.
bool Pattern::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kRecordType) ||
        !stream->PutString(patternName ? patternName->c_str() : "") ||
        !stream->PutInt16(componentIndex) || !stream->PutInt16(rotation) ||
        !stream->PutString(GetCurrentGraphicsName().c_str()) ||
        !stream->PutString(defaultGraphicsName.c_str()) || !stream->PutByte(useOrientationGraphics) ||
        !stream->EndRecord() || !origin.Write(stream) || !DrawObj::Write(stream)) {
        return false;
    }
    // Only the styles listed in the pattern are written, not those its children refer to. The
    // lists must therefore be filled beforehand, as CollectUsedStyles does.
    const RareFields& listed = Rare();
    if (!WriteStyles(stream, listed.padStyles) || !WriteStyles(stream, listed.viaStyles) ||
        !WriteStyles(stream, listed.textStyles)) {
        return false;
    }
    for (auto& [name, g] : graphics) {
        if (!g->Write(stream)) {
            return false;
        }
    }
    if (!stream->WriteEndRecord()) {
        return false;
    }
    // These entries name graphics, and the reader looks each name up at once, so they must come
    // after the graphics themselves.
    for (const auto& [code, name] : Rare().orientationMap) {
        if (!stream->BeginRecord(kOrientationRecord) ||
            !stream->PutInt16(static_cast<int16_t>(code)) || !stream->PutString(name.c_str()) ||
            !stream->EndRecord()) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

// The caller has already read the record's type; it alone decides which form is parsed, and an
// unknown type fails.
bool Pattern::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    switch (stream->GetRecordType()) {
        case kRecordType: {
            // The styles the record listed are the pattern's until a board takes them: a read
            // that fails hands them to nobody.
            const bool read = ReadNewForm(stream);
            if (!read) {
                FreeStyleRefs();
            }
            return read;
        }
        case kOldRecordType:
            return ReadOldForm(stream);
        default:
            return false;
    }
}

// Reads one style, whose record the caller has already fetched. The type passed in picks the class
// and kind; a type that is no style fails, which is how ReadOldForm rejects foreign records in its
// style group.
bool Pattern::ReadStyleGroup(FileObj* stream, uint8_t type) {
    std::unique_ptr<StyleObj> style;
    switch (type) {
        case kPadStyleRecord:
            style = std::make_unique<PadViaStyle>(ObjKind::kPadStyle, int16_t{0});
            break;
        case kViaStyleRecord:
            style = std::make_unique<PadViaStyle>(ObjKind::kViaStyle, int16_t{0});
            break;
        case kTextStyleRecord:
            style = std::make_unique<TextStyle>(int16_t{0});
            break;
        default:
            return false;
    }
    // A style whose index another listed style has is not listed: it is dropped here.
    if (!style->Read(stream)) {
        return false;
    }
    // AddStyleRef also returns true for a duplicate, so only a grown count shows that the list now
    // holds the pointer. Otherwise the unique_ptr keeps the style and deletes it on return.
    const size_t before = StyleRefCount();
    if (!AddStyleRef(style.get())) {
        return false;
    }
    if (StyleRefCount() > before) {
        style.release();
    }
    return true;
}

bool Pattern::ReadNewForm(FileObj* stream) {
    ZASSERT(StyleRefCount() == 0);
    // This must happen before the header is read, because that overwrites defaultGraphicsName, the
    // key under which the present graphics is found.
    if (PatternGraphics* old = RemoveGraphics(defaultGraphicsName)) {
        delete old;
    }
    std::string name;
    std::string currentName;
    uint8_t orientationFlag = 0;
    if (!GetShortString(stream, name) || !stream->GetInt16(&componentIndex) ||
        !stream->GetInt16(&rotation) || !stream->GetStringValue(&currentName) ||
        !stream->GetStringValue(&defaultGraphicsName) || !stream->GetByte(&orientationFlag) ||
        !ValidRotation(rotation)) {
        return false;
    }
    SetPatternName(name.c_str());
    useOrientationGraphics = orientationFlag;
    if (!stream->ReadRecord(kPointRecord) || !origin.Read(stream) || !IsBoardPoint(origin) ||
        !stream->ReadRecord(kBaseRecord) || !DrawObj::Read(stream)) {
        return false;
    }
    // The groups come in this fixed order and each has its own end record, type 0. A via style
    // inside the pad group fails the read, while an empty group is just its end record.
    for (const uint8_t styleType : {kPadStyleRecord, kViaStyleRecord, kTextStyleRecord}) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        while (stream->GetRecordType() != 0) {
            if (stream->GetRecordType() != styleType || !ReadStyleGroup(stream, styleType) ||
                !stream->ReadRecord(FileObj::kAnyType)) {
                return false;
            }
        }
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    while (stream->GetRecordType() != 0) {
        if (stream->GetRecordType() != PatternGraphics::kRecordType) {
            return false;  // the file's damage
        }
        auto g = std::make_unique<PatternGraphics>();
        if (!g->Read(stream) || !AddGraphics(g.release()) ||
            !stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    while (stream->GetRecordType() != 0) {
        int16_t code = 0;
        std::string entry;
        if (stream->GetRecordType() != kOrientationRecord) {
            ZASSERT_FAILED();
            return false;
        }
        // The code must be 0 to 7, and the name must belong to a graphics read above; an entry for
        // a graphics the pattern lacks fails the whole read.
        if (!stream->GetInt16(&code) || !stream->GetStringValue(&entry) || code < 0 || code > 7 ||
            FindGraphics(entry) == nullptr || !PatternGraphics::IsValidName(entry.c_str()) ||
            !SetOrientationGraphics(code, entry, true) ||
            !stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
    }
    // Written in board coordinates: it becomes current as it stands. Without it every child
    // accessor would fail, so the read does.
    currentGraphics = FindGraphics(currentName);
    // The current graphics is looked up by the name kept in the header, so a name that matches
    // none of the graphics read makes the read fail here.
    return currentGraphics != nullptr;
}

// The older form knows no named graphics: its pads, items and attributes follow one another
// directly and all go into one current graphics through AddPad, AddItem and AddAttr. The groups
// are styles, pads, items and an optional attribute block.
bool Pattern::ReadOldForm(FileObj* stream) {
    ZASSERT(graphics.empty() && StyleRefCount() == 0);
    std::string name;
    if (!GetShortString(stream, name) || !stream->GetInt16(&componentIndex) ||
        !stream->GetInt16(&rotation) || !ValidRotation(rotation)) {
        return false;
    }
    SetPatternName(name.c_str());
    if (!stream->ReadRecord(kPointRecord) || !origin.Read(stream) || !IsBoardPoint(origin) ||
        !stream->ReadRecord(kBaseRecord) || !DrawObj::Read(stream)) {
        return false;
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // Here the three style kinds share a single group in any order, so each record's own type
    // selects the style to create.
    while (stream->GetRecordType() != 0) {
        if (!ReadStyleGroup(stream, stream->GetRecordType()) ||
            !stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
    }
    // The record brings no graphics of its own, so one must exist before the first pad is added.
    EnsureCurrentGraphics();
    if (currentGraphics == nullptr || !stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    while (stream->GetRecordType() != 0) {
        if (stream->GetRecordType() != PadVia::kPadRecord) {
            return false;
        }
        auto* pad = new PadVia(ObjKind::kPad, PadVia::kNoStyle);
        if (!pad->Read(stream)) {
            delete pad;
            return false;
        }
        AddPad(pad);
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
    }
    // Pads are indexed by their numbers: a number outside 1..count would index past the list.
    for (const PadVia* pad : Pads()) {
        // This can be tested only after the whole group is read, since the count is not known
        // earlier. With 4 pads, the numbers 0 and 5 both fail.
        if (pad->padNumber < 1 || pad->padNumber > GetPadCount()) {
            return false;
        }
    }
    bool hasRefPoint = false;
    bool more = stream->ReadRecord(FileObj::kAnyType);
    // `more` separates a failed read from the end record: both end the loop, but only the failure
    // makes the pattern fail below.
    while (more && stream->GetRecordType() != 0) {
        DrawObj* item = PatternGraphics::CreateItem(stream->GetRecordType());
        if (item == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (!item->Read(stream) || !AddItem(item)) {
            delete item;
            return false;
        }
        hasRefPoint = hasRefPoint || item->GetKind() == ObjKind::kRefPoint;
        more = stream->ReadRecord(FileObj::kAnyType);
    }
    if (!more) {
        return false;
    }
    // A pattern whose items include no reference point gets one at its origin.
    if (!hasRefPoint) {
        AddItem(new RefPoint(origin));
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // The attribute block may be absent. In that case the record fetched above must already be the
    // closing one, which is tested after the block.
    if (stream->GetRecordType() == AttrMgr::kRecordType) {
        AttrMgr read;
        if (!read.Read(stream)) {
            return false;
        }
        // Each attribute leaves the temporary manager before it is offered to the pattern. One
        // that AddAttr refuses is deleted here, and the read goes on without it.
        while (Attr* a = read.First()) {
            read.Remove(a);
            if (!AddAttr(a)) {
                delete a;
            }
        }
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
    }
    if (stream->GetRecordType() != 0) {
        return false;
    }
    // This runs before the version step, so a type attribute hidden or created here is also moved
    // to the origin in old files.
    CompleteOldTypeAttr();
    // Without a current design the version counts as 0, and the step below is skipped. In a file
    // of version 11 the hidden attributes move to the pattern's origin; from 12 on they keep the
    // location they were read with.
    const double version =
        CurrentDesign != nullptr ? CurrentDesign->GetFileHeader().GetVersionNumber() : 0.0;
    if (version > 0 && version < 12) {
        for (Attr* a : Attrs()) {
            if (a->GetVisibility() == kHidden) {
                a->SetLocation(origin);
                a->UpdateBounds();
            }
        }
    }
    return true;
}

// Makes sure the pattern has a type attribute with a value. One that has a value is left alone, an
// empty one is hidden and takes the pattern's name, and a missing one is created hidden with that
// name.
void Pattern::CompleteOldTypeAttr() {
    Attr* type = GetAttrById(Attr14527);
    const char* name = patternName ? patternName->c_str() : "";
    if (type != nullptr) {
        if (type->GetValue().empty()) {
            type->SetVisibility(kHidden);
            type->SetValue(name);
        }
        return;
    }
    // The designator's layer; files without a designator attribute put it on Top Silk.
    const Attr* refDes = GetAttrById(Attr14526);
    // The attribute stays with the unique_ptr until AddAttr has accepted it, so an early return or
    // a refusal deletes it.
    auto made = std::make_unique<Attr>(0);
    if (!made->SetName(LoadResString(Attr14527).c_str()) || !made->SetValue(name)) {
        return;
    }
    made->SetLayer(refDes != nullptr ? refDes->GetLayer() : kDefaultAttrLayer);
    made->SetVisibility(kHidden);
    // The placing goes by attribute id, so it can only follow a successful add.
    if (AddAttr(made.get())) {
        made.release();
        PlaceAttrAtOrigin(Attr14527);
    }
}

// --- styles ---

bool Pattern::AddStyleRef(StyleObj* style) {
    if (style == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    std::vector<StyleObj*>* list = nullptr;
    switch (style->GetKind()) {
        case ObjKind::kPadStyle:
            list = &MakeRare().padStyles;
            break;
        case ObjKind::kViaStyle:
            list = &MakeRare().viaStyles;
            break;
        case ObjKind::kTextStyle:
            list = &MakeRare().textStyles;
            break;
        default:
            ZASSERT_FAILED();
            return true;
    }
    // Indexes are compared within one kind only, so pad style 3 and via style 3 can both be
    // listed. Of two pad styles with index 3, the first one stays.
    for (const StyleObj* listed : *list) {
        if (listed->GetIndex() == style->GetIndex()) {
            return true;
        }
    }
    list->push_back(style);
    return true;
}

// Drops the pointers without deleting the styles. This is the one to use when the lists were
// filled by CollectUsedStyles, whose styles still belong to the design's sets.
void Pattern::ClearStyleRefs() {
    if (rare != nullptr) {
        rare->padStyles.clear();
        rare->viaStyles.clear();
        rare->textStyles.clear();
    }
}

// Deletes the listed styles, so it may be called only while the lists own them, as after a read.
// After CollectUsedStyles it would destroy styles the design still uses.
void Pattern::FreeStyleRefs() {
    const RareFields& listed = Rare();
    for (const std::vector<StyleObj*>* refs :
         {&listed.padStyles, &listed.viaStyles, &listed.textStyles}) {
        for (StyleObj* style : *refs) {
            delete style;
        }
    }
    ClearStyleRefs();
}

// Marks the style indexes used in all graphics, not just the current one, and then lists the
// marked styles from the design's sets. A style with many users is thus listed once, in index
// order, and the listed pointers remain the design's.
bool Pattern::CollectUsedStyles() {
    ZASSERT(StyleRefCount() == 0);
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return false;
    }
    StyleMgr& padSet = design->GetPadStyles();
    StyleMgr& viaSet = design->GetViaStyles();
    StyleMgr& textSet = design->GetTextStyles();
    std::vector<bool> pads(static_cast<size_t>(padSet.GetCount()), false);
    std::vector<bool> vias(static_cast<size_t>(viaSet.GetCount()), false);
    std::vector<bool> texts(static_cast<size_t>(textSet.GetCount()), false);
    // An index outside the set is reported by the assertion and left out, since it would write
    // past the marks.
    auto mark = [](std::vector<bool>& marks, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= marks.size()) {
            ZASSERT_FAILED();
            return;
        }
        marks[static_cast<size_t>(index)] = true;
    };
    for (const auto& [name, g] : graphics) {
        for (const PadVia* pad : g->Pads()) {
            mark(pads, pad->GetStyleIndex());
        }
        for (const DrawObj* item : g->Items()) {
            if (item->GetKind() == ObjKind::kVia) {
                mark(vias, static_cast<const PadVia*>(item)->GetStyleIndex());
            } else if (item->GetKind() == ObjKind::kText) {
                mark(texts, static_cast<const MorvelText*>(item)->GetStyleIndex());
            }
        }
        for (const Attr* a : g->AttrList()) {
            mark(texts, a->GetStyleIndex());
        }
    }
    auto collect = [this](StyleMgr& set, const std::vector<bool>& marks) {
        for (size_t i = 0; i < marks.size(); ++i) {
            if (marks[i]) {
                // A marked slot may hold no style; it is passed over.
                if (auto* style = static_cast<StyleObj*>(set.GetByIndex(static_cast<uint16_t>(i)))) {
                    AddStyleRef(style);
                }
            }
        }
    };
    collect(padSet, pads);
    collect(viaSet, vias);
    collect(textSet, texts);
    return true;
}

// Hands the listed styles to the design's own sets and moves the children to the indexes they get
// there. It also takes back parked styles: one parked at 13 that ends up at 5 gives the entry 13
// to 5, and its users follow.
bool Pattern::AddStylesToDesign() {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return false;
    }
    const int32_t kinds[3] = {ObjKind::kPadStyle, ObjKind::kViaStyle, ObjKind::kTextStyle};
    RareFields& listed = MakeRare();
    std::vector<StyleObj*>* lists[3] = {&listed.padStyles, &listed.viaStyles, &listed.textStyles};
    // Parked styles are the same objects as the listed ones, so they leave the second sets before
    // any of them is merged or deleted.
    for (const int32_t kind : kinds) {
        EmptyFromOne(*SetOf(*design, kind, true));
    }
    IndexMap maps[3];
    bool ok = true;
    for (int32_t k = 0; k < 3 && ok; ++k) {
        StyleMgr& set = *SetOf(*design, kinds[k], false);
        std::vector<StyleObj*>& list = *lists[k];
        // Counts the styles the list no longer owns. If the third of four fails, it stands at 2,
        // the first two are erased from the list and the other two stay with the pattern.
        size_t merged = 0;
        for (; merged < list.size(); ++merged) {
            StyleObj* style = list[merged];
            if (style->GetKind() != kinds[k]) {
                ZASSERT_FAILED();
                ok = false;
                break;
            }
            // The old index is kept first, because the style may be deleted below or have another
            // index after the merge.
            const int16_t present = style->GetIndex();
            char name[21] = "";
            style->GetName(name, sizeof name);
            StyleObj* held = nullptr;
            // For pad styles whose name contains this text, a match that differs only in case is
            // enough. With no exact match in the set, "WRAF type A" is replaced by a present "wraf
            // TYPE A", and the listed style is deleted.
            if (k == 0 && std::strstr(name, "WRAF type") != nullptr &&
                set.FindByName(name) == nullptr) {
                held = set.FindByNameNoCase(name);
            }
            if (held != nullptr) {
                delete style;
            } else {
                held = style;
                // A style that cannot be merged stops the merge, pad styles too: the users of
                // a style left out would keep an index that names another style.
                if (!set.AddStyle(held)) {
                    ok = false;
                    break;
                }
            }
            if (held->GetIndex() != present) {
                maps[k][present] = held->GetIndex();
            }
        }
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(merged));
    }
    // The users of what was merged follow it in any case.
    const bool resolved = Renumber(*this, maps[0], maps[1], maps[2], {&design->GetPadStyles(), nullptr},
                 {&design->GetViaStyles(), nullptr}, {&design->GetTextStyles(), nullptr}, ok);
    if (!ok) {
        return false;
    }
    ClearStyleRefs();
    return resolved;
}

// Parks the listed styles in the design's second sets without touching its own sets. They keep
// their place in the lists, so AddStylesToDesign can merge them later or ReleaseSecondSetStyles
// can delete them.
bool Pattern::PlaceStylesInSecondSets() {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return false;
    }
    const int32_t kinds[3] = {ObjKind::kPadStyle, ObjKind::kViaStyle, ObjKind::kTextStyle};
    const RareFields& listed = Rare();
    const std::vector<StyleObj*>* lists[3] = {&listed.padStyles, &listed.viaStyles,
                                              &listed.textStyles};
    IndexMap maps[3];
    for (const int32_t kind : kinds) {
        EmptyFromOne(*SetOf(*design, kind, true));
    }
    for (int32_t k = 0; k < 3; ++k) {
        StyleMgr& first = *SetOf(*design, kinds[k], false);
        StyleMgr& second = *SetOf(*design, kinds[k], true);
        for (StyleObj* style : *lists[k]) {
            char name[21] = "";
            style->GetName(name, sizeof name);
            // The default style is not parked: its users keep index 0, which then resolves in the
            // design's own set.
            if (style->GetIndex() == 0 && std::strcmp(name, "(DefAuLT)") == 0) {
                maps[k][0] = 0;
                continue;
            }
            const int32_t present = style->GetIndex();
            // The shift by the design's count keeps parked indexes above the design's own. With 10
            // styles in the design, listed style 3 is parked at 13, and its users are renumbered
            // to 13 below.
            const int32_t index = first.GetCount() + present;
            // Slot indexes are 16 bits, and the top value means none.
            if (index >= SetMgr::kNoIndex || index > INT16_MAX) {
                return false;
            }
            // Holds as long as the design's set is not empty, for the count is the whole shift.
            ZASSERT(index != present);
            if (second.GetByIndex(static_cast<uint16_t>(index)) != nullptr) {
                continue;
            }
            style->SetIndex(static_cast<int16_t>(index));
            // On failure the style gets its old index back. Its users still hold that index,
            // because the renumbering comes only after all styles are parked.
            if (!second.SetMgr::Add(style)) {
                style->SetIndex(static_cast<int16_t>(present));
                return false;
            }
            maps[k][present] = index;
        }
    }
    // Both sets are needed for the check: users of the default style resolve in the design's set,
    // the others in the second one.
    return Renumber(*this, maps[0], maps[1], maps[2],
                    {&design->GetPadStyles(), &design->GetFallbackPadStyles()},
                    {&design->GetViaStyles(), &design->GetFallbackViaStyles()},
                    {&design->GetTextStyles(), &design->GetFallbackStyles()});
}

// Gives up parked styles: they first leave the second sets and are then deleted, so that no set is
// left pointing at a deleted style. With nothing listed, the second sets are not touched.
bool Pattern::ReleaseSecondSetStyles() {
    if (StyleRefCount() == 0) {
        return true;
    }
    if (PcbDesign* design = CurrentPcbDesign()) {
        for (const int32_t kind : {ObjKind::kPadStyle, ObjKind::kViaStyle, ObjKind::kTextStyle}) {
            EmptyFromOne(*SetOf(*design, kind, true));
        }
    }
    const RareFields& listed = Rare();
    for (const auto* list : {&listed.padStyles, &listed.viaStyles, &listed.textStyles}) {
        for (StyleObj* style : *list) {
            delete style;
        }
    }
    ClearStyleRefs();
    return true;
}

// Carries the component's attributes into every graphics of the pattern, then passes the pattern's
// value back to the component. A component index of 0 means there is none, and nothing happens.
void Pattern::UpdateAttrsFromComponent() {
    Cmponent* component = componentIndex != 0 ? GetComponent() : nullptr;
    if (component == nullptr) {
        return;
    }
    std::vector<Attr*> componentAttrs;
    Attr* a = nullptr;
    for (bool more = component->FirstAttr(a); more; more = component->NextAttr(a)) {
        componentAttrs.push_back(a);
    }
    for (const Attr* source : componentAttrs) {
        const std::string name = source->GetName();
        const std::string value = source->GetValue();
        for (auto& [graphicsName, g] : graphics) {
            if (Attr* own = g->FindAttr(name.c_str())) {
                // An empty value in the component never clears a value the pattern already has.
                if (value.empty()) {
                    continue;
                }
                // A value that is just the attribute's own name in braces serves as a placeholder:
                // it fills an empty attribute but replaces nothing. For "Value", a component's
                // "{value}" leaves the pattern's "10k" alone, while "22k" replaces it.
                const std::string braced = "{" + name + "}";
                if (own->GetValue().empty() || StrCompareNoCase(value.c_str(), braced.c_str()) != 0) {
                    own->SetValue(value.c_str());
                }
                continue;
            }
            auto* copy = static_cast<Attr*>(source->Clone());
            // The current graphics is held in board coordinates, so its copy goes to the pattern's
            // origin; in the other graphics it goes to the default point. The bounds are updated
            // after the move because they depend on the location.
            copy->SetLocation(g.get() == currentGraphics ? origin : AppPoint());
            copy->UpdateBounds();
            copy->SetVisibility(kHidden);
            copy->SetLayer(kDefaultAttrLayer);
            copy->SetFixed(kNotFixed);
            // Layer, visibility and style are set afresh, not kept from the component's attribute.
            // Index 0 is also the one slot that EmptyFromOne leaves in place.
            copy->SetStyleIndex(0);
            g->AddAttr(copy);
        }
    }
    // This comes last so that the component receives the value as it stands after the update
    // above; a pattern without a value attribute leaves the component unchanged.
    if (const std::optional<std::string> value = GetValueAttr()) {
        component->SetStandardAttrValue(value->c_str());
    }
}
