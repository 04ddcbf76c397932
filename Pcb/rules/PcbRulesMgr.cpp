// The board rules manager: rule queries by level, pair clearances, the largest clearance.
#include "Pcb/rules/PcbRulesMgr.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/SetObj.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Answers rule queries by trying levels from the most specific to the design and stopping at the
// first value that can be read. The general queries go from net to class, layer and design, or
// from component or room to layer and design. GetClearance instead derives a pair rule from the
// two objects' kinds, tries the pair of net classes, and otherwise takes the larger of two
// SideClearance walks. The design's largest clearance is kept apart in maxClearance_, built from a
// costly nets' share and a share for the other levels. The general lookups also write the
// file-wide gLastValueText.
constexpr int32_t kClearanceRules[] = {14550, 14554, 14555, 14556, 14557, 14558, 14559, 14708};
constexpr uint32_t kWhyDesign = 14460;
constexpr uint32_t kWhyLayer = 14461;
constexpr uint32_t kWhyClass = 14462;
constexpr uint32_t kWhyNet = 14463;
constexpr uint32_t kWhyComponent = 14464;
constexpr uint32_t kWhyClassToClass = 14465;
constexpr uint32_t kClassPairFormat = 25049;

bool IsClearanceRule(int32_t id) {
    return std::find(std::begin(kClearanceRules), std::end(kClearanceRules), id) !=
           std::end(kClearanceRules);
}

NetClassMgr* Classes() {
    return CurrentDesign != nullptr ? CurrentDesign->netClassMgr : nullptr;
}

// A length in the unit of the value type; a name of the type for 6 and 7 where the level
// allows it. An empty text is no rule.
std::string gLastValueText;

// Accepts a decimal number with trailing blanks or tabs, so "12 " gives 12 while "12mm" and a text
// without digits are refused. A number such as 3000000000 parses as long long but is refused for
// not fitting 32 bits. On refusal value keeps what it had.
bool ReadInteger(const std::string& text, int32_t& value) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    while (end != nullptr && (*end == ' ' || *end == '\t')) {
        ++end;
    }
    if (end == text.c_str() || end == nullptr || *end != '\0' || errno == ERANGE ||
        parsed < INT32_MIN || parsed > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

// False means "no usable value here" and sends the caller on to its next level; a null attribute,
// an empty text and an unknown style or layer name all count as that. Integers are handled first,
// whatever namesAllowed says. Without namesAllowed, types 6 and 7 drop through to the length
// reading in the display unit.
bool ReadValue(const Attr* attr, int32_t type, bool namesAllowed, int32_t& value) {
    if (attr == nullptr) {
        return false;
    }
    const std::string text = attr->GetValue();
    if (text.empty()) {
        return false;
    }
    // Stored before the text is parsed, so it also holds a text that is then refused; a later
    // level with a text of its own overwrites it.
    gLastValueText = text;
    if (type == PcbRulesMgr::kTypeInteger) {
        return ReadInteger(text, value);
    }
    if (namesAllowed && type == PcbRulesMgr::kTypeViaStyle) {
        PcbDesign* design = CurrentPcbDesign();
        const SetObj* style =
            design != nullptr ? design->GetViaStyles().FindByName(text.c_str()) : nullptr;
        if (style == nullptr) {
            return false;
        }
        value = style->GetIndex();
        return true;
    }
    if (namesAllowed && type == PcbRulesMgr::kTypeLayer) {
        PcbLayerMgr* layers = CurrentPcbLayerMgr();
        const PcbLayer* layer = layers != nullptr ? layers->FindByName(text) : nullptr;
        if (layer == nullptr) {
            return false;
        }
        value = layer->GetNumber();
        return true;
    }
    // Code 5 and the codes past it stand for the display unit.
    const int32_t unit = type >= 0 && type < kUnitDisplay ? type : ConfiguredDisplayUnit();
    return TextToUnits(text.c_str(), &value, unit);
}

// A null list gives a null attribute, which ReadValue and PositiveClearance both take as no rule,
// so callers can chain the calls without checks of their own.
Attr* FindRule(const AttrMgr* attrs, int32_t id) {
    return attrs != nullptr ? attrs->FindById(id) : nullptr;
}

// Builds the end of an explanation, ".<rule name>=<text>", quoting the attribute as written rather
// than the converted value. The attribute must not be null, so it is called only after a value was
// read from it.
std::string RuleTail(int32_t id, const Attr* attr) {
    return "." + LoadResString(static_cast<uint32_t>(id)) + "=" + attr->GetValue();
}

// A clearance counts when its first 127 characters parse in the display unit and it is above 0.
bool PositiveClearance(const Attr* attr, int32_t& value) {
    char text[128];
    // Parsed into a local so that value changes only on success; the callers try several rule ids
    // in turn with the same variable.
    int32_t units = 0;
    if (attr == nullptr || attr->GetValueBuf(text, sizeof text) == 0 ||
        !TextToUnits(text, &units, ConfiguredDisplayUnit()) || units <= 0) {
        return false;
    }
    value = units;
    return true;
}

// The place of a clearance rule id in kClearanceRules, -1 for other ids.
int32_t ClearanceRuleSlot(int32_t id) {
    const auto* at = std::find(std::begin(kClearanceRules), std::end(kClearanceRules), id);
    return at != std::end(kClearanceRules) ? static_cast<int32_t>(at - std::begin(kClearanceRules))
                                           : -1;
}

// The largest clearance among the list's clearance rules, each rule by the first attribute of
// its id, as FindById finds it. One walk of the list: most nets hold no rule at all, and every
// route asks again over all nets.
int32_t LargestClearance(const AttrMgr* attrs) {
    if (attrs == nullptr) {
        return 0;
    }
    int32_t largest = 0;
    // One bit for each place in kClearanceRules, which therefore must not grow past 32 ids. Id
    // 14555 is at place 2 and sets bit value 4. The bit is set before the text is parsed, so a
    // first attribute that is unreadable or not positive still hides a later one with the same id.
    uint32_t seen = 0;
    for (const Attr* attr : attrs->Attributes()) {
        const int32_t slot = ClearanceRuleSlot(attr->GetId());
        if (slot < 0 || (seen & (1u << slot)) != 0) {
            continue;
        }
        seen |= 1u << slot;
        int32_t v = 0;
        if (PositiveClearance(attr, v)) {
            largest = std::max(largest, v);
        }
    }
    return largest;
}

}  // namespace

// The classes are separate bits so that PairRule can combine two of them with OR. A new object
// kind has to be added here, or it falls into class 0.
int32_t PcbRulesMgr::ClearanceClassOf(int32_t kind) {
    switch (kind) {
        case 3:
            return 1;
        case 4:
            return 2;
        case 5:
        case 7:
        case 8:
        case 11:
        case 13:
        case 14:
        case 15:
        case 51:
        case 52:
        case 53:
        case 56:
        case 73:
            return 4;
        case 20:
        case 21:
        case 27:
        case 29:
            return 8;
        default:
            return 0;
    }
}

int32_t PcbRulesMgr::PairRule(int32_t classA, int32_t classB) {
    // Keepouts are taken out first, since 8 combined with another class matches no case and would
    // reach the assertion.
    if (classA == 8 || classB == 8) {
        return 0;
    }
    switch (classA | classB) {
        case 1:
            return kPadToPad;
        case 2:
            return kViaToVia;
        case 3:
            return kPadToVia;
        case 4:
            return kLineToLine;
        case 5:
            return kPadToLine;
        case 6:
            return kViaToLine;
        default:
            ZASSERT_FAILED();
            return 0;
    }
}

std::string PcbRulesMgr::GetLayerName(int32_t layer) const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    return found != nullptr ? found->GetNameString() : std::string();
}

// The last level of the general queries: false here means that no level had a usable value.
bool PcbRulesMgr::GetDesignRule(int32_t id, int32_t& value, int32_t type, std::string* why) {
    if (CurrentDesign == nullptr) {
        return false;
    }
    const Attr* attr = FindRule(CurrentDesign->GetAttrMgr(), id);
    if (!ReadValue(attr, type, true, value)) {
        return false;
    }
    if (why != nullptr) {
        *why = LoadResString(kWhyDesign) + RuleTail(id, attr);
    }
    return true;
}

bool PcbRulesMgr::GetLayerRule(int32_t id, int32_t layer, int32_t& value, int32_t type,
                               std::string* why) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    // An unknown layer number asserts but still gets the design's answer, so callers should pass a
    // real layer and handle 0 themselves, as the net, class, component and room queries do.
    if (found == nullptr) {
        ZASSERT_FAILED();
        return GetDesignRule(id, value, type, why);
    }
    const Attr* attr = FindRule(&found->GetRules(), id);
    // The layer's own text is read as a length in the display unit whatever type was asked for;
    // type only reaches the design fallback.
    if (ReadValue(attr, kTypeDisplayUnit, false, value)) {
        if (why != nullptr) {
            *why =
                LoadResString(kWhyLayer) + "{" + found->GetNameString() + "}" + RuleTail(id, attr);
        }
        return true;
    }
    return GetDesignRule(id, value, type, why);
}

// Tries the net's own attribute, then hands over to GetClassLayerRule if the net has a class,
// which continues to the layer and the design. A net of 0 or less skips both levels without an
// assertion, while a positive net without an attribute list asserts and then goes on to the layer.
bool PcbRulesMgr::GetNetLayerRule(int32_t id, int32_t net, int32_t layer, int32_t& value,
                                  int32_t type, std::string* why) {
    BoardNetHooks& nets = GetBoardNetHooks();
    AttrMgr* attrs = net > 0 ? nets.GetNetAttrs(net) : nullptr;
    if (attrs == nullptr) {
        ZASSERT(net <= 0);
    } else {
        const Attr* attr = FindRule(attrs, id);
        if (ReadValue(attr, type, true, value)) {
            if (why != nullptr) {
                *why =
                    LoadResString(kWhyNet) + "{" + nets.GetNetName(net) + "}" + RuleTail(id, attr);
            }
            return true;
        }
        const int32_t netClass = GetNetClassHooks().GetNetClassIndex(net);
        if (netClass != 0) {
            return GetClassLayerRule(id, netClass, layer, value, type, why);
        }
    }
    return layer != 0 ? GetLayerRule(id, layer, value, type, why)
                      : GetDesignRule(id, value, type, why);
}

// A class of 0 or less is an accepted way to say "no class" and goes on to the layer or design; a
// positive index that finds no class asserts first.
bool PcbRulesMgr::GetClassLayerRule(int32_t id, int32_t netClass, int32_t layer, int32_t& value,
                                    int32_t type, std::string* why) {
    NetClassMgr* classes = Classes();
    NetClass* found = classes != nullptr ? classes->GetClass(netClass) : nullptr;
    if (found == nullptr) {
        ZASSERT(netClass <= 0);
    } else {
        const Attr* attr = FindRule(&found->GetAttrs(), id);
        if (ReadValue(attr, type, true, value)) {
            if (why != nullptr) {
                *why = LoadResString(kWhyClass) + "{" + found->GetNameString() + "}" +
                       RuleTail(id, attr);
            }
            return true;
        }
    }
    return layer != 0 ? GetLayerRule(id, layer, value, type, why)
                      : GetDesignRule(id, value, type, why);
}

bool PcbRulesMgr::GetComponentRule(int32_t id, const Pattern* component, int32_t layer,
                                   int32_t& value, int32_t type, std::string* why) {
    const Attr* attr =
        component != nullptr ? FindRule(component->GetAttrMgr(), id) : nullptr;
    // A non-empty layer text settles the query at this level, so an unknown name returns true with
    // value 0 instead of the design's layer. An empty or absent one goes through the other branch
    // and falls back.
    if (attr != nullptr && !attr->GetValue().empty() && type == kTypeLayer) {
        // A layer rule of the component counts even when no layer has the name.
        if (!ReadValue(attr, type, true, value)) {
            value = 0;
        }
    } else if (!ReadValue(attr, type, true, value)) {
        return layer != 0 ? GetLayerRule(id, layer, value, type, why)
                          : GetDesignRule(id, value, type, why);
    }
    // Both component and attr are non-null here: a null component gives a null attr, ReadValue
    // refuses that, and the fallback has already returned.
    if (why != nullptr) {
        *why = LoadResString(kWhyComponent) + "{" + component->GetNameString() + "}" +
               RuleTail(id, attr);
    }
    return true;
}

bool PcbRulesMgr::GetRoomRule(int32_t id, const Room* room, int32_t layer, int32_t& value,
                              int32_t type) {
    const Attr* attr = room != nullptr ? FindRule(&room->GetRules(), id)
                                       : nullptr;
    if (ReadValue(attr, kTypeDisplayUnit, false, value)) {
        return true;
    }
    return layer != 0 ? GetLayerRule(id, layer, value, type) : GetDesignRule(id, value, type);
}

// Tries the specific pair rule and then the default clearance on the same net before giving up. A
// net's default therefore beats a specific rule of its class: with 14550 = 8 on the net and 14555
// = 12 on its class, a pad-to-line query gives 8.
bool PcbRulesMgr::GetNetClearance(int32_t rule, int32_t net, int32_t& value, std::string* why) {
    if (net <= 0) {
        return false;
    }
    BoardNetHooks& nets = GetBoardNetHooks();
    AttrMgr* attrs = nets.GetNetAttrs(net);
    for (const int32_t id : {rule, kDefaultClearance}) {
        const Attr* attr = FindRule(attrs, id);
        if (PositiveClearance(attr, value)) {
            if (why != nullptr) {
                *why =
                    LoadResString(kWhyNet) + "{" + nets.GetNetName(net) + "}" + RuleTail(id, attr);
            }
            return true;
        }
    }
    return false;
}

bool PcbRulesMgr::GetClassClearance(int32_t rule, int32_t netClass, int32_t& value,
                                    std::string* why) {
    NetClassMgr* classes = Classes();
    NetClass* found = netClass > 0 && classes != nullptr ? classes->GetClass(netClass) : nullptr;
    if (found == nullptr) {
        return false;
    }
    for (const int32_t id : {rule, kDefaultClearance}) {
        const Attr* attr = FindRule(&found->GetAttrs(), id);
        if (PositiveClearance(attr, value)) {
            if (why != nullptr) {
                *why = LoadResString(kWhyClass) + "{" + found->GetNameString() + "}" +
                       RuleTail(id, attr);
            }
            return true;
        }
    }
    return false;
}

// Needs a real class on both sides, so an object without a net or a net without a class never gets
// a class pair value. Equal classes are looked up like any other pair. Within the pair's list the
// specific rule again goes before the default.
bool PcbRulesMgr::GetClassToClassClearance(int32_t rule, int32_t classA, int32_t classB,
                                           int32_t& value, std::string* why) {
    NetClassMgr* classes = Classes();
    if (classA <= 0 || classB <= 0 || classes == nullptr) {
        return false;
    }
    AttrMgr* attrs = classes->GetClassToClassAttrs(classA, classB);
    if (attrs == nullptr) {
        return false;
    }
    for (const int32_t id : {rule, kDefaultClearance}) {
        const Attr* attr = FindRule(attrs, id);
        if (PositiveClearance(attr, value)) {
            if (why != nullptr) {
                const std::string format = LoadResString(kClassPairFormat);
                const std::string a = classes->GetNameString(static_cast<uint16_t>(classA));
                const std::string b = classes->GetNameString(static_cast<uint16_t>(classB));
                const MessageArg args[] = {MessageArg(a.c_str()), MessageArg(b.c_str())};
                *why = LoadResString(kWhyClassToClass) + "{" + FormatMessage(format.c_str(), args) +
                       "}" + RuleTail(id, attr);
            }
            return true;
        }
    }
    return false;
}

// Unlike the net and class levels, this one does not try the layer's default clearance id; without
// the specific rule the walk moves on to the design's default.
bool PcbRulesMgr::GetLayerClearance(int32_t rule, int32_t layer, int32_t& value, std::string* why) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* found = layers != nullptr ? layers->GetPcbLayer(layer) : nullptr;
    if (found == nullptr) {
        return false;
    }
    const Attr* own = FindRule(&found->GetRules(), rule);
    if (PositiveClearance(own, value)) {
        if (why != nullptr) {
            *why =
                LoadResString(kWhyLayer) + "{" + found->GetNameString() + "}" + RuleTail(rule, own);
        }
        return true;
    }
    int32_t start = 0;
    // The layer's stored clearance is used only when the rule attribute is absent. An attribute
    // that is present but empty, unreadable or not positive blocks it, and the search goes on to
    // the design.
    if (own == nullptr && found->GetOwnClearance(rule, start) && start > 0) {
        value = start;
        if (why != nullptr) {
            *why = LoadResString(kWhyLayer) + "{" + found->GetNameString() + "}." +
                   LoadResString(static_cast<uint32_t>(rule)) + "=" +
                   UnitsToCString(start, ConfiguredDisplayUnit(), true);
        }
        return true;
    }
    return false;
}

// The short-circuit OR is the order of precedence, so the calls must stay in this sequence. With
// net 0 the class is 0 too, both first lookups fail at once, and the layer or the design decides.
// The design level is asked for the default clearance, not for the pair rule, so a design without
// that default ends in the assertion and 0.
int32_t PcbRulesMgr::SideClearance(int32_t rule, int32_t net, int32_t layer, std::string* why) {
    int32_t value = 0;
    const int32_t netClass = net > 0 ? GetNetClassHooks().GetNetClassIndex(net) : 0;
    if (GetNetClearance(rule, net, value, why) || GetClassClearance(rule, netClass, value, why) ||
        GetLayerClearance(rule, layer, value, why) ||
        GetDesignRule(kDefaultClearance, value, kTypeDisplayUnit, why)) {
        ZASSERT(value > 0);
        return value;
    }
    ZASSERT_FAILED();
    return 0;
}

int32_t PcbRulesMgr::GetClearance(const DrawObj* a, const DrawObj* b, int32_t layer,
                                  std::string* why) {
    if (a == nullptr || b == nullptr || layer < 0 || CurrentDesign == nullptr) {
        return 0;
    }
    // The board edge is decided before the pair rule and the cache, because it depends on the
    // layer an object lies on, which is not part of the key. Layer 0 is asked as layer 1, as
    // GetLayerRule needs an existing layer.
    if (a->GetLayer() == PcbLayerMgr::kBoard || b->GetLayer() == PcbLayerMgr::kBoard) {
        int32_t value = 0;
        return GetLayerRule(kBoardEdge, std::max(layer, 1), value, kTypeDisplayUnit, why) ? value
                                                                                          : 0;
    }
    const int32_t rule = PairRule(ClearanceClassOf(a->GetKind()), ClearanceClassOf(b->GetKind()));
    const int32_t netA = a->GetNetIndex();
    const int32_t netB = b->GetNetIndex();
    // The nets are sorted so that (a, b) and (b, a) share an entry: nets 7 and 3 are both times
    // stored as 3, 7. The objects themselves are not in the key, so the answer may depend only on
    // the rule, the layer and the two nets.
    const Key key{rule, layer, std::min(netA, netB), std::max(netA, netB)};
    if (cacheEnabled_) {
        const auto it = clearanceCache_.find(key);
        if (it != clearanceCache_.end()) {
            return it->second;
        }
    }
    int32_t answer = 0;
    // A keepout pair has no clearance rule: the answer is 0 and the explanation is emptied so that
    // no older text stays in it.
    if (rule == 0) {
        if (why != nullptr) {
            why->clear();
        }
    } else {
        NetClassHooks& classes = GetNetClassHooks();
        const int32_t classA = netA > 0 ? classes.GetNetClassIndex(netA) : 0;
        const int32_t classB = netB > 0 ? classes.GetNetClassIndex(netB) : 0;
        // A class pair value is final, even when it is smaller than what either net asks for by
        // itself.
        if (!GetClassToClassClearance(rule, classA, classB, answer, why)) {
            std::string whyA;
            std::string whyB;
            const int32_t sideA =
                SideClearance(rule, netA, layer, why != nullptr ? &whyA : nullptr);
            const int32_t sideB =
                SideClearance(rule, netB, layer, why != nullptr ? &whyB : nullptr);
            // Each side asks for its own distance and the stricter one wins: 6 and 10 give 10. On
            // a tie the explanation comes from the first object.
            answer = std::max(sideA, sideB);
            if (why != nullptr) {
                *why = sideB > sideA ? whyB : whyA;
            }
        }
    }
    if (cacheEnabled_) {
        clearanceCache_[key] = answer;
    }
    return answer;
}

// Stored answers stay until this call, since OnRuleAdded and OnRuleRemoved touch only
// maxClearance_. After a rule change with the cache on, calling it with true again drops the old
// answers.
void PcbRulesMgr::SetCacheEnabled(bool on) {
    cacheEnabled_ = on;
    clearanceCache_.clear();
}

int32_t PcbRulesMgr::GetMaxClearance() {
    // -1 stands for "not computed yet". A recompute gives at least 0, so a design without
    // clearance rules is not walked again on each call.
    if (maxClearance_ == -1) {
        RecomputeMaxClearance();
    }
    return maxClearance_;
}

// Walks all nets and records the result with the hooks, design, net set and change count it was
// read under. RefreshMaxClearance compares these to decide whether the number can be reused, so a
// new source of net rules needs its own field here and a test there.
int32_t PcbRulesMgr::NetsLargestClearance() {
    BoardNetHooks& hooks = GetBoardNetHooks();
    int32_t largest = 0;
    hooks.GetNetIndexes(netScratch_);
    for (const int32_t net : netScratch_) {
        largest = std::max(largest, LargestClearance(hooks.GetNetAttrs(net)));
    }
    netsClearance_ = NetsClearance{&hooks, CurrentDesign,
                                   CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr,
                                   AttrMgr::ChangeCount(), largest};
    return largest;
}

int32_t PcbRulesMgr::OtherLargestClearance() {
    int32_t largest = 0;
    if (NetClassMgr* classes = Classes()) {
        for (const ClassToClassEntry& entry : classes->GetClassToClassEntries()) {
            largest = std::max(largest, LargestClearance(entry.attrs.get()));
        }
        for (SetObj* member = classes->First(); member != nullptr; member = classes->Next()) {
            largest =
                std::max(largest, LargestClearance(&static_cast<NetClass*>(member)->GetAttrs()));
        }
    }
    if (PcbLayerMgr* layers = CurrentPcbLayerMgr()) {
        for (Layer* base : layers->GetLayers()) {
            auto* layer = static_cast<PcbLayer*>(base);
            // Rules on non-signal layers are left out of the maximum.
            if (!layer->IsNonSignal()) {
                largest = std::max(largest, LargestClearance(&layer->GetRules()));
                for (const int32_t id : PcbLayer::kClearanceIds) {
                    int32_t own = 0;
                    // The stored clearance counts here even when a rule attribute takes its place
                    // in GetLayerClearance, so the maximum can be larger than any pair's answer.
                    if (layer->GetOwnClearance(id, own)) {
                        largest = std::max(largest, own);
                    }
                }
            }
        }
    }
    if (CurrentDesign != nullptr) {
        largest = std::max(largest, LargestClearance(CurrentDesign->GetAttrMgr()));
    }
    return largest;
}

// Reads the nets again in every case, which also renews the share that RefreshMaxClearance may
// reuse.
void PcbRulesMgr::RecomputeMaxClearance() {
    maxClearance_ = std::max(NetsLargestClearance(), OtherLargestClearance());
}

void PcbRulesMgr::RefreshMaxClearance() {
    // Every route asks over all nets, yet a net's rules change only through its list or the
    // attributes in it, and the nets only by the set gaining or losing one: the count of such
    // changes tells when the kept share is still good. The other levels hold few lists and
    // the layers' own clearances are not attributes, so they are read each time.
    const NetsClearance& kept = netsClearance_;
    // The initial largest of -1 fails the first test, so the first call always reads the nets. The
    // pointers are only compared, never followed, so a design that has since gone does no harm
    // here.
    const bool keptIsGood =
        kept.largest >= 0 && kept.hooks == &GetBoardNetHooks() && kept.design == CurrentDesign &&
        kept.nets == (CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr) &&
        kept.changes == AttrMgr::ChangeCount();
    const int32_t nets = keptIsGood ? kept.largest : NetsLargestClearance();
    maxClearance_ = std::max(nets, OtherLargestClearance());
}

void PcbRulesMgr::OnRuleAdded(const Attr* attr) {
    int32_t value = 0;
    if (attr != nullptr && IsClearanceRule(attr->GetId()) && PositiveClearance(attr, value)) {
        maxClearance_ = std::max(maxClearance_, value);
    }
}

// Only removing a value equal to the maximum can lower it: with a maximum of 12, removing an 8
// changes nothing. The recompute reads the lists again, so the attribute must already be out of
// its list when this is called, or it is counted once more.
void PcbRulesMgr::OnRuleRemoved(const Attr* attr) {
    int32_t value = 0;
    if (attr != nullptr && IsClearanceRule(attr->GetId()) && PositiveClearance(attr, value) &&
        value == maxClearance_) {
        RecomputeMaxClearance();
    }
}

// The reference is to the shared text, which the next general lookup may overwrite, so copy it if
// it must outlive that. The clearance helpers that use PositiveClearance do not set it.
const std::string& PcbRulesMgr::LastValueText() {
    return gLastValueText;
}
