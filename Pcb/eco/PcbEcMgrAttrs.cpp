// The board's engineering changes of component and net attributes.
#define ZASSERT_SOURCE "Pcb/PcbEcMgr"

#include <strings.h>

#include <cstring>
#include <memory>

#include "Pcb/eco/EcoAttrFields.h"
#include "Pcb/eco/PcbEcMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
// Adds, changes and deletes attributes of placed components and of nets, each found by name on the
// board. An operation first runs a chain of guarded lookups in which a null from one step passes
// through to the last test, so a missing text, manager, component or net ends in false before
// anything is changed. The two sides then finish differently. A changed component goes through
// Reenter(), which takes it off the board and puts it back, while a changed net attribute is
// reported through RuleAdded(), RuleChanged() or RuleRemoved().
constexpr uint32_t kValueAttrName = 14528;
// The text of a value that stands for no value.
constexpr uint32_t kNoValueText = 8024;
constexpr size_t kValueReadLength = 80;

// Case is ignored. An empty resource text matches nothing, so an attribute with an empty name is
// not taken for the value attribute when the string fails to load.
bool IsValueAttrName(const char* name) {
    const std::string value = LoadResString(kValueAttrName);
    return !value.empty() && ::strcasecmp(name, value.c_str()) == 0;
}
}  // namespace

// An unknown designator gives a quiet null, since callers treat it as an ordinary refusal. A
// component that is found but is not of kind 19, or is not a Pattern, is an internal error and
// asserts.
Pattern* PcbEcoMgr::FindPattern(PcbNetMgr& nets, const char* refDes) {
    DrawObj* component = nets.FindComponent(refDes);
    if (component == nullptr) {
        return nullptr;
    }
    auto* pattern = dynamic_cast<Pattern*>(component);
    if (component->GetKind() != kPatternKind || pattern == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return pattern;
}

// The bounds are recomputed between removal and return, so the component is off the board while
// its extent changes. False speaks only of this step; the attribute change made before it stays.
bool PcbEcoMgr::Reenter(PcbNetMgr& nets, Pattern& pattern) {
    if (!nets.RemoveObject(&pattern)) {
        return false;
    }
    pattern.UpdateBounds();
    return nets.AddObject(&pattern);
}

// Falls back to style 0 when there is no design or no current text style.
int32_t PcbEcoMgr::CurrentTextStyle() const {
    Design* design = GetDesign();
    const StyleObj* style = design != nullptr ? design->GetTextStyles().GetCurrent() : nullptr;
    return style != nullptr ? style->GetIndex() : 0;
}

bool PcbEcoMgr::ApplyCompAttrAdd(const char* refDes, const char* attrName, const char* value,
                                 const char* extra1, const char* units, const char* extra2) {
    const EcoFurtherTexts further{extra1, units, extra2};
    PcbNetMgr* nets = Given({refDes, attrName, value}) ? NetManager() : nullptr;
    Pattern* pattern = nets != nullptr ? FindPattern(*nets, refDes) : nullptr;
    AttrMgr* attrs = pattern != nullptr ? pattern->GetAttrMgr() : nullptr;
    // The length limit holds for the value attribute alone: 80 characters pass, 81 are refused,
    // and other attributes may be longer.
    if (attrs == nullptr || !further.Check() ||
        (IsValueAttrName(attrName) && std::strlen(value) > kMaxValueLength)) {
        return false;
    }
    // Adding an attribute the component already has becomes a change of it, where
    // ApplyNetAttrAdd() refuses the duplicate.
    if (FindEcoAttr(*attrs, attrName) != nullptr) {
        return ApplyCompAttrModify(refDes, attrName, value, extra1, units, extra2);
    }
    Attr* attr = BuildEcoAttr(CurrentTextStyle(), attrName, value, further);
    // A new attribute starts at the component's origin, and its bounds are computed only once it
    // is there.
    attr->SetLocation(pattern->GetOrigin());
    attr->UpdateBounds();
    // A refused attribute still belongs to this method, so it is deleted here.
    if (!pattern->AddAttr(attr)) {
        delete attr;
        return false;
    }
    return Reenter(*nets, *pattern);
}

bool PcbEcoMgr::ApplyCompAttrModify(const char* refDes, const char* attrName,
                                    const char* value, const char* extra1, const char* units,
                                    const char* extra2) {
    const EcoFurtherTexts further{extra1, units, extra2};
    PcbNetMgr* nets = Given({refDes, attrName, value}) ? NetManager() : nullptr;
    Pattern* pattern = nets != nullptr ? FindPattern(*nets, refDes) : nullptr;
    AttrMgr* attrs = pattern != nullptr ? pattern->GetAttrMgr() : nullptr;
    if (attrs == nullptr || !further.Check()) {
        return false;
    }
    Attr* attr = FindEcoAttr(*attrs, attrName);
    // An attribute that is present takes the further texts and then the value. One that is absent
    // is refused, except for the value attribute, which the pattern sets itself through
    // SetValueAttr().
    if (attr != nullptr) {
        further.ApplyTo(*attr);
        if (!attr->SetValue(value)) {
            return false;
        }
    } else if (!IsValueAttrName(attrName) || !pattern->SetValueAttr(value)) {
        return false;
    }
    return Reenter(*nets, *pattern);
}

bool PcbEcoMgr::ApplyCompAttrDelete(const char* refDes, const char* attrName) {
    PcbNetMgr* nets = Given({refDes, attrName}) ? NetManager() : nullptr;
    Pattern* pattern = nets != nullptr ? FindPattern(*nets, refDes) : nullptr;
    AttrMgr* attrs = pattern != nullptr ? pattern->GetAttrMgr() : nullptr;
    Attr* attr = attrs != nullptr ? FindEcoAttr(*attrs, attrName) : nullptr;
    if (attr == nullptr) {
        return false;
    }
    // A value attribute that shows nothing, or shows the no-value text in any case, counts as
    // absent and cannot be deleted. Only its first 80 characters are compared.
    if (attr->IsValueAttr()) {
        const std::string shown = attr->GetValue().substr(0, kValueReadLength);
        const std::string none = LoadResString(kNoValueText);
        if (shown.empty() || ::strcasecmp(shown.c_str(), none.c_str()) == 0) {
            return false;
        }
    }
    // The attribute is detached before it is freed, so the pattern no longer holds it when
    // Reenter() recomputes the bounds.
    pattern->RemoveAttr(attr);
    delete attr;
    return Reenter(*nets, *pattern);
}

bool PcbEcoMgr::ApplyNetAttrAdd(const char* name, const char* attrName, const char* value,
                                const char* extra1, const char* units, const char* extra2) {
    const EcoFurtherTexts further{extra1, units, extra2};
    PcbNetMgr* nets = Given({name, attrName, value}) ? NetManager() : nullptr;
    Net* net = nets != nullptr ? nets->FindNet(name) : nullptr;
    if (net == nullptr || !further.Check() || FindEcoAttr(net->GetAttrs(), attrName) != nullptr) {
        return false;
    }
    Attr* attr = BuildEcoAttr(CurrentTextStyle(), attrName, value, further);
    net->GetAttrs().Add(attr);
    RuleAdded(attr);
    return true;
}

bool PcbEcoMgr::ApplyNetAttrModify(const char* name, const char* attrName, const char* value,
                                   const char* extra1, const char* units, const char* extra2) {
    const EcoFurtherTexts further{extra1, units, extra2};
    PcbNetMgr* nets = Given({name, attrName, value}) ? NetManager() : nullptr;
    Net* net = nets != nullptr ? nets->FindNet(name) : nullptr;
    Attr* attr = net != nullptr ? FindEcoAttr(net->GetAttrs(), attrName) : nullptr;
    if (attr == nullptr || !further.Check()) {
        return false;
    }
    // RuleChanged() needs the old state beside the new one, so the copy is taken before the first
    // change. It is freed on return.
    const std::unique_ptr<Attr> before(static_cast<Attr*>(attr->Clone()));
    further.ApplyTo(*attr);
    const bool set = attr->SetValue(value);
    // Reported even when SetValue() refuses, because the further texts have been applied by then.
    if (before != nullptr) {
        RuleChanged(*before, attr);
    }
    return set;
}

bool PcbEcoMgr::ApplyNetAttrDelete(const char* name, const char* attrName) {
    PcbNetMgr* nets = Given({name, attrName}) ? NetManager() : nullptr;
    Net* net = nets != nullptr ? nets->FindNet(name) : nullptr;
    Attr* attr = net != nullptr ? FindEcoAttr(net->GetAttrs(), attrName) : nullptr;
    // A non-null attribute implies a non-null net, so the second test may use it. Remove() must
    // hand back this very attribute for the deletion to count.
    if (attr == nullptr || net->GetAttrs().Remove(attr) != attr) {
        return false;
    }
    RuleRemoved(attr);
    return true;
}
