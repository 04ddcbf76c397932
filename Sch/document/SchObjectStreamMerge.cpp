// Merging what an object stream refers to into the design: its text styles by definition, its
// components by type, definition and reference; and the id sets the stream's parts share.
#define ZASSERT_SOURCE "Sch/SchObjectStream"
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/document/SchObjectStream.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/SetMgr.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"

namespace schstream {

// Joins styles and components that came with a group of drawing objects to an open design, and
// rewrites the objects in place to use the design's own indices. Styles are added first, and the
// pairs of old and new index are then applied to the objects. A symbol is next attached to a
// matching component of the design or to a copy of its stream component under a free id. That step
// finds nets by name, so the stream's nets must already be in the design. A failure stops the work
// but does not take back what has already joined. The id-set helpers treat ids below 1 as no net.
void MarkId(BitArray& ids, int32_t id) {
    if (id <= 0) {
        return;
    }
    if (!ids.IsAllocated() || ids.GetBitCount() <= id) {
        // Bit id needs id + 1 bits, and doubling keeps rising ids from resizing at each step. With
        // 64 bits, id 64 gives max(65, 128) = 128, while id 200 gives max(201, 128) = 201.
        const int32_t count = std::max(id + 1, ids.IsAllocated() ? 2 * ids.GetBitCount() : 64);
        if (ids.IsAllocated()) {
            ids.Resize(count);
        } else {
            ids.Reallocate(count);
        }
    }
    // The range is tested again after growing, so an id the array still cannot hold is left out
    // instead of being written past its end.
    if (ids.IsAllocated() && id < ids.GetBitCount()) {
        ids.Set(id);
    }
}

// An id beyond the array counts as unmarked, because MarkId grows the array only as far as the ids
// it was given require.
bool HasId(const BitArray& ids, int32_t id) {
    return id > 0 && ids.IsAllocated() && id < ids.GetBitCount() && ids.Test(id);
}

std::vector<int32_t> MarkedIds(const BitArray& ids) {
    std::vector<int32_t> marked;
    int32_t at = 0;
    while (ids.IsAllocated() && ids.FindNext(&at, true, at, false)) {
        marked.push_back(at);
        // Stepping past the id just found makes the next search start behind it; otherwise the
        // loop would stay on the same bit.
        ++at;
    }
    return marked;
}

// In a hidden power pin symbolPinNumber holds a net id, in other pins it does not. Read the field
// as a net only through this test; 0 means there is none.
int32_t HiddenPinNetId(const CmpPin& pin) {
    return CmpInst::IsHiddenPowerPin(pin) ? pin.symbolPinNumber : 0;
}

void MarkComponentNets(const CmpInst& component, const Symbol& symbol, BitArray& ids) {
    // A power component takes its net from the first pin of the placed symbol. Other components
    // contribute the nets of their hidden power pins, which are kept in the component itself.
    if (component.componentType == Symbol::kPower) {
        if (!symbol.Pins().empty()) {
            MarkId(ids, symbol.Pins().front()->GetNetIndex());
        }
        return;
    }
    for (int32_t i = 0; i < component.GetPinCount(); ++i) {
        if (const CmpPin* pin = component.GetPin(i); pin != nullptr) {
            MarkId(ids, HiddenPinNetId(*pin));
        }
    }
}

// Looks the component up in the design, so the symbol must already carry a design component id.
// Nothing is marked when the design has no such component.
void MarkSymbolNets(SchNetMgr& nets, const Symbol& symbol, BitArray& ids) {
    if (const CmpInst* component = nets.FindComponentById(symbol.GetComponentId())) {
        MarkComponentNets(*component, symbol, ids);
    }
}

}  // namespace schstream

namespace {

constexpr uint32_t kMsgDefinitionDiffers = 5800;
constexpr uint32_t kReasonPinCount = 5816;

// --- text styles ---

// Each style reference is changed once, by the pair of its stream index.
class StyleRenumbering {
public:
    void Add(int32_t streamIndex, int32_t designIndex) {
        // emplace keeps the first pair if a stream index comes twice; a later one is ignored.
        pairs_.emplace(streamIndex, designIndex);
    }
    bool IsEmpty() const { return pairs_.empty(); }
    // Looks up once and does not follow chains. With the pairs 3 to 5 and 5 to 8, a text on style
    // 3 ends on 5, not 8. An index without a pair stays as it is.
    int32_t Map(int32_t index) const {
        const auto it = pairs_.find(index);
        return it != pairs_.end() ? it->second : index;
    }
    void Apply(MorvelText& text) const { text.SetStyleIndex(Map(text.GetStyleIndex())); }
    void Apply(Pin& pin) const {
        // Both indices are read before either is set, so each is mapped from its stream value.
        const int32_t designator = pin.DesignatorText().GetStyleIndex();
        const int32_t name = pin.NameText().GetStyleIndex();
        pin.SetDesignatorTextStyle(Map(designator));
        pin.SetNameTextStyle(Map(name));
    }
    // False for a symbol attribute that is not an attribute.
    bool Apply(DrawObj& obj) const {
        switch (obj.GetKind()) {
            case ObjKind::kText:
            case ObjKind::kAttr:
            case ObjKind::kField:
                Apply(static_cast<MorvelText&>(obj));
                return true;
            case ObjKind::kPin:
                Apply(static_cast<Pin&>(obj));
                return true;
            case ObjKind::kSymbol:
                return ApplyToSymbol(static_cast<Symbol&>(obj));
            case ObjKind::kDrawTable:
                if (auto* table = dynamic_cast<DrawTable*>(&obj)) {
                    table->SetTextStyleIndex(Map(table->textStyleIndex));
                    // The table is rebuilt after its style index changes, so the rebuild works
                    // from the new style.
                    GetDesignHooks().RebuildTable(table);
                }
                return true;
            default:
                return true;
        }
    }

private:
    bool ApplyToSymbol(Symbol& symbol) const {
        for (DrawObj* child : symbol.Graphics()) {
            if (child->GetKind() == ObjKind::kText || child->GetKind() == ObjKind::kField) {
                Apply(static_cast<MorvelText&>(*child));
            }
        }
        for (Pin* pin : symbol.Pins()) {
            Apply(*pin);
        }
        if (AttrMgr* attrs = symbol.GetAttributes()) {
            for (Attr* attr : attrs->Attributes()) {
                if (attr->GetKind() != ObjKind::kAttr) {
                    // Texts, pins and earlier attributes of this symbol are already renumbered
                    // here, so the objects must not be renumbered again after a false result.
                    ZASSERT_FAILED();
                    return false;
                }
                Apply(*attr);
            }
        }
        return true;
    }

    std::map<int32_t, int32_t> pairs_;
};

// --- components ---

bool EqualNoCase(const std::string& a, const std::string& b) {
    // Comparing the sizes first keeps a name from matching a longer one that begins with it, such
    // as R1 and R10.
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

std::string ValueOf(const Attr& attr) {
    return attr.GetValue();
}

// Equally many attributes, and each but the reference designator found by name in the other
// list with an equal value.
bool HaveSameAttributes(const Cmponent& a, const Cmponent& b) {
    const AttrMgr* first = a.GetAttrMgr();
    const AttrMgr* second = b.GetAttrMgr();
    // A missing attribute list counts as an empty one. Past the count test, the loop body runs
    // only if both lists exist.
    const int32_t count = first != nullptr ? first->GetCount() : 0;
    if (count != (second != nullptr ? second->GetCount() : 0)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const Attr* attr = first->Attributes()[static_cast<size_t>(i)];
        if (attr->GetId() == Attr::kFirstSpecialId) {
            continue;
        }
        const std::string name = attr->GetName();
        const Attr* other = second->FindByName(name.c_str());
        if (other == nullptr || ValueOf(*other) != ValueOf(*attr)) {
            return false;
        }
    }
    return true;
}

// The rejection of a pasted symbol: message 5800 with the type name for its "%s", then the
// reason. The type name comes from the stream and is put in as text, never read as a format.
void ShowRejection(const std::string& typeName, uint32_t reason, bool twoBlanks) {
    std::string text = LoadResString(kMsgDefinitionDiffers);
    if (const size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, typeName);
    }
    if (twoBlanks) {
        text += "  ";
    }
    text += LoadResString(reason);
    ErrorBoxText(kButtonsOk, static_cast<int32_t>(reason), text.c_str(), TheMainFrame);
}

// The reason a pasted symbol cannot join components of its type in the design; 0 when it can.
uint32_t RejectionReason(CmpInst& designComponent, CmpInst& pasted, const Symbol& symbol,
                         bool& twoBlanks) {
    twoBlanks = false;
    if (!designComponent.IsSameAs(&pasted)) {
        // IsSameAs leaves its reason in lastCompareCode, so the code is read before any other
        // comparison can replace it.
        return static_cast<uint32_t>(designComponent.lastCompareCode);
    }
    const Symbol* placed = designComponent.FirstSymbol();
    // In a homogeneous component the first placed symbol serves for comparison with any part.
    // Otherwise the symbol with the same part number is searched for.
    if (designComponent.IsHomogeneous()) {
        twoBlanks = true;
    } else {
        while (placed != nullptr && placed->GetPartNumber() != symbol.GetPartNumber()) {
            placed = designComponent.NextSymbol();
        }
    }
    // If the design has placed parts 1 and 2 and part 3 is pasted, placed ends as null. There are
    // no pins to compare, and the symbol is accepted.
    return placed != nullptr && !placed->HasSamePinCount(symbol) ? kReasonPinCount : 0;
}

}  // namespace

bool SchDesign::MergeTextStyles(StyleList& styles, ObjectList& objects) {
    StyleRenumbering renumbering;
    bool ok = true;
    for (std::unique_ptr<StyleObj>& style : styles) {
        if (style == nullptr || style->GetKind() != ObjKind::kTextStyle) {
            ZASSERT_FAILED();
            ok = false;
            break;
        }
        // The stream index is taken before AddStyle, which may give the style another one. A style
        // that goes from 3 to 7 adds a pair; one that stays 3 adds none.
        const int32_t streamIndex = style->GetIndex();
        StyleObj* joined = style.release();
        if (!textStyles.AddStyle(joined)) {
            // The list gave up ownership at release, so a style the design did not take must be
            // deleted here.
            delete joined;
            ok = false;
            break;
        }
        if (joined->GetIndex() != streamIndex) {
            renumbering.Add(streamIndex, joined->GetIndex());
        }
    }
    // The styles that were not handed over are deleted with the list.
    styles.clear();
    // Objects are touched only after all styles have joined. On an earlier failure they keep their
    // stream indices.
    if (!ok || renumbering.IsEmpty()) {
        return ok;
    }
    for (std::unique_ptr<DrawObj>& obj : objects) {
        if (!renumbering.Apply(*obj)) {
            return false;
        }
    }
    return true;
}

bool SchDesign::MergeComponents(ComponentList& components, ObjectList& objects, SetMgr& netSet) {
    SchNetMgr* nets = GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Rejected symbols are only flagged during the loop, so that i keeps pointing at the right
    // object.
    std::vector<bool> rejected(objects.size(), false);
    bool ok = true;
    for (size_t i = 0; i < objects.size() && ok; ++i) {
        if (objects[i]->GetKind() != ObjKind::kSymbol) {
            continue;
        }
        auto& symbol = static_cast<Symbol&>(*objects[i]);
        CmpInst* pasted = nullptr;
        for (const std::unique_ptr<CmpInst>& c : components) {
            if (c->GetIndex() == symbol.GetComponentId()) {
                pasted = c.get();
                break;
            }
        }
        if (pasted == nullptr) {
            ZASSERT_FAILED();
            ok = false;
            break;
        }
        const std::string typeName = pasted->GetOriginalNameString().substr(0, Cmponent::kMaxName);
        if (CmpInst* sameType = nets->FirstComponent(typeName.c_str())) {
            bool twoBlanks = false;
            if (const uint32_t reason = RejectionReason(*sameType, *pasted, symbol, twoBlanks)) {
                ShowRejection(typeName, reason, twoBlanks);
                rejected[i] = true;
                // A rejection does not fail the merge: ok stays true and the remaining symbols are
                // still handled.
                continue;
            }
        }
        const std::string reference = pasted->GetNameString().substr(0, Cmponent::kMaxName);
        CmpInst* holder = nets->FindComponentByName(reference.c_str());
        // The symbol can share the component of the same reference only if the type matches, its
        // part is still free and the attributes agree. This also lets a second part join a
        // component that an earlier symbol of this stream has just added.
        if (holder != nullptr && EqualNoCase(holder->GetOriginalNameString(), typeName) &&
            holder->IsPartFlagClear(symbol.GetPartNumber()) &&
            HaveSameAttributes(*holder, *pasted)) {
            symbol.SetComponentId(holder->GetIndex());
            continue;
        }
        char newReference[Cmponent::kMaxName + 2] = {};
        // A holder that cannot be shared still occupies the reference, so the new component needs
        // another name. A free reference is kept.
        if (holder != nullptr) {
            if (!nets->MakeUniqueComponentName(reference.c_str(), newReference,
                                               Cmponent::kMaxName + 1, true, 1, true)) {
                ok = false;
                break;
            }
        } else {
            std::snprintf(newReference, sizeof newReference, "%s", reference.c_str());
        }
        auto made = std::make_unique<CmpInst>();
        // The stream component is copied, not handed over, because further symbols in the list may
        // refer to it.
        if (!pasted->CopyTo(*made) || !made->SetName(newReference)) {
            ok = false;
            break;
        }
        // The stream's id may belong to an unrelated component here, so the copy gets a free one
        // before it is added.
        made->SetIndex(static_cast<int16_t>(nets->FindFreeComponentId()));
        for (int32_t p = 0; p < made->GetPinCount(); ++p) {
            CmpPin* pin = made->GetPin(p);
            // The lookup takes a 16-bit index, so larger ids are turned away first; cut to 16
            // bits, 65548 would become 12 and find the wrong net.
            if (pin != nullptr && schstream::HiddenPinNetId(*pin) > 0) {
                // A net the stream or the design lacks leaves the pin on no net.
                SetObj* streamNet =
                    pin->symbolPinNumber <= 0x7FFF
                        ? netSet.GetByIndex(static_cast<uint16_t>(pin->symbolPinNumber))
                        : nullptr;
                // The name links the two numberings. If stream net 12 is called GND and the
                // design's GND has index 4, the pin changes from 12 to 4.
                SetObj* designNet = streamNet != nullptr && streamNet->GetNameText() != nullptr
                                        ? nets->FindByName(streamNet->GetNameText())
                                        : nullptr;
                if (designNet == nullptr) {
                    ZASSERT_FAILED();
                }
                pin->symbolPinNumber = designNet != nullptr ? designNet->GetIndex() : 0;
            }
        }
        const std::optional<std::string> value = symbol.GetValue();
        CmpInst* added = made.get();
        // Until this succeeds made still owns the component and deletes it on failure; the release
        // below leaves it to the design.
        if (!nets->AddComponent(added, true, true, value ? value->c_str() : nullptr, true)) {
            ok = false;
            break;
        }
        made.release();
        symbol.SetComponentId(added->GetIndex());
        // A holder at this point means the component was renamed, so the symbol's designator is
        // rebuilt from the new name and its old part number.
        if (holder != nullptr) {
            const std::optional<std::string> present = symbol.GetRefDes();
            const int32_t part = SplitPartRef(present.value_or("").c_str(), nullptr);
            symbol.SetRefDes(MakePartRef(newReference, part, added->alphanumeric).c_str());
        }
    }
    components.clear();
    // Erasing from the back leaves the lower positions valid: with 1 and 3 rejected, 3 goes first
    // and 1 has not moved. An empty list skips the loop.
    for (size_t i = rejected.size(); i-- > 0;) {
        if (rejected[i]) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return ok;
}
