// Change orders of attributes: of components (on all their symbols), of single placed parts
// and of nets; the observers hear of every net attribute change.
#define ZASSERT_SOURCE "Sch/SchEcMgr"

#include <strings.h>

#include <cstring>
#include <new>
#include <string>

#include "Sch/eco/SchEcMgr.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleObj.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {

// Adds, changes and deletes attributes on components, placed parts and nets, finding the owner by
// name and then the attribute by a shortened, case-blind comparison. Input is checked before
// anything is looked up or allocated. A new attribute belongs to the function that made it until
// its owner accepts it, and a removed one is deleted only after its owner has let it go. Net
// changes post their own events here; part changes instead refresh the component's attributes
// through the symbol.
constexpr int32_t kNoUnits = 53;
constexpr size_t kMaxExtraText = 2000;
constexpr size_t kNameCompareLength = 20;

// The three further texts come together or not at all.
struct FurtherTexts {
    const char* extra1;
    const char* units;
    const char* extra2;
    // Looks at the first text alone, which speaks for all three only once Check has passed or when
    // all are null.
    bool Given() const { return extra1 != nullptr; }
    // All three null passes, and so does a full set. A set with extra1 but no units raises the
    // assertion and fails. Extra texts of exactly 2000 characters pass; 2001 fails without an
    // assertion.
    bool Check() const {
        if ((extra1 == nullptr) != (units == nullptr) || (extra1 == nullptr) != (extra2 == nullptr)) {
            ZASSERT_FAILED();
            return false;
        }
        return !Given() || (std::strlen(extra1) <= kMaxExtraText &&
                            std::strlen(extra2) <= kMaxExtraText);
    }
    // Without them a changed attribute has its texts cleared and no units.
    void ApplyTo(Attr& attr) const {
        if (!Given()) {
            attr.SetExtraTexts("", "");
            attr.SetValueType(kNoUnits);
            return;
        }
        attr.SetExtraTexts(extra1, extra2);
        attr.SetValueType(GetAttributeValueType(AString(units)));
    }
};

// Further texts are applied only when given, so a new attribute otherwise keeps what its
// constructor set, whereas ApplyTo on an existing one would clear them. The caller owns the result
// and must delete it if no owner takes it.
Attr* NewHiddenAttr(int32_t style, const char* name, const char* value,
                    const FurtherTexts& further) {
    auto* attr = new (std::nothrow) Attr(style);
    if (attr == nullptr) {
        return nullptr;
    }
    attr->SetName(name);
    attr->SetValue(value);
    if (further.Given()) {
        further.ApplyTo(*attr);
    }
    attr->SetVisibility(0);
    return attr;
}

// Only the first 20 characters count, and case does not. Two names that agree in those 20 and
// differ from the 21st on are the same attribute to every look-up that comes through here.
bool NamesMatch(const std::string& a, const char* b) {
    return ::strncasecmp(a.c_str(), b, kNameCompareLength) == 0;
}

// Takes a null manager, so an owner without attributes needs no test of its own. With several
// matches the first in the list is returned.
Attr* FindByName(const AttrMgr* attrs, const char* name) {
    if (attrs == nullptr) {
        return nullptr;
    }
    for (Attr* attr : attrs->Attributes()) {
        if (NamesMatch(attr->GetName(), name)) {
            return attr;
        }
    }
    return nullptr;
}

// Compares the whole name, unlike NamesMatch. If the resource text cannot be loaded and comes back
// empty, no name counts as the value name.
bool IsValueName(const char* name) {
    const std::string value = LoadResString(SchEcMgr::kValueAttr);
    return !value.empty() && ::strcasecmp(name, value.c_str()) == 0;
}

}  // namespace

bool SchEcMgr::ApplyCompAttrAdd(const char* refDes, const char* attrName, const char* value,
                                const char* extra1, const char* units, const char* extra2) {
    const FurtherTexts further{extra1, units, extra2};
    // Given must come first, because the test for an empty name reads through attrName.
    if (!Given({refDes, attrName, value}) || !further.Check() || *attrName == '\0') {
        return false;
    }
    CmpInst* component = FindComponent(refDes);
    if (component == nullptr) {
        return false;
    }
    // Adding an attribute the component already has becomes a change of it, so repeating the order
    // does not create a second one.
    if (FindByName(component->GetAttrMgr(), attrName) != nullptr) {
        return ApplyCompAttrModify(refDes, attrName, value, extra1, units, extra2);
    }
    Attr* attr = NewHiddenAttr(0, attrName, value, further);
    // Until AddAttr succeeds the attribute is still owned here, so a refusal has to delete it.
    if (attr == nullptr || !component->AddAttr(attr)) {
        delete attr;
        return false;
    }
    return true;
}

bool SchEcMgr::ApplyCompAttrModify(const char* refDes, const char* attrName, const char* value,
                                   const char* extra1, const char* units, const char* extra2) {
    const FurtherTexts further{extra1, units, extra2};
    if (!Given({refDes, attrName, value}) || !further.Check()) {
        return false;
    }
    CmpInst* component = FindComponent(refDes);
    if (component == nullptr) {
        return false;
    }
    Attr* attr = FindByName(component->GetAttrMgr(), attrName);
    // The component value can be set without an attribute object: if none matches and the name is
    // the value name, the text goes to the component itself. A value of 80 characters is accepted,
    // one of 81 refused; any other unknown name fails.
    if (attr == nullptr) {
        return IsValueName(attrName) && std::strlen(value) <= kMaxValueLength &&
               component->SetValueText(value);
    }
    further.ApplyTo(*attr);
    return component->ModifyAttribute(attr, value);
}

bool SchEcMgr::ApplyCompAttrDelete(const char* refDes, const char* attrName) {
    if (!Given({refDes, attrName})) {
        return false;
    }
    CmpInst* component = FindComponent(refDes);
    Attr* attr = component != nullptr ? FindByName(component->GetAttrMgr(), attrName) : nullptr;
    // The attribute must leave the component before it is deleted, or the component would keep a
    // dangling pointer.
    if (attr == nullptr || !component->RemoveAttr(attr)) {
        return false;
    }
    delete attr;
    return true;
}

bool SchEcMgr::ApplyPartAttrAdd(const char* part, const char* attrName, const char* value) {
    SchNetMgr* nets = NetManager();
    if (!Given({part, attrName, value}) || nets == nullptr || *attrName == '\0' || *part == '\0') {
        return false;
    }
    Symbol* symbol = nets->FindSymbol(part);
    if (symbol == nullptr) {
        return false;
    }
    Design* design = GetDesign();
    // A part's attribute takes the current text style, or style 0 when there is none; component
    // and net attributes are made with style 0.
    const StyleObj* style = design != nullptr ? design->GetTextStyles().GetCurrent() : nullptr;
    Attr* attr = NewHiddenAttr(style != nullptr ? style->GetIndex() : 0, attrName, value,
                               FurtherTexts{nullptr, nullptr, nullptr});
    if (attr == nullptr) {
        return false;
    }
    // The attribute is put at the symbol's origin and on its layer before its bounds are computed,
    // so they match its place.
    attr->SetLocation(symbol->GetOrigin());
    attr->SetLayer(symbol->GetLayer());
    attr->UpdateBounds();
    if (!symbol->AddAttribute(attr)) {
        delete attr;
        return false;
    }
    symbol->RefreshComponentAttributes();
    return true;
}

bool SchEcMgr::ApplyPartAttrModify(const char* part, const char* attrName, const char* value) {
    SchNetMgr* nets = NetManager();
    if (!Given({part, attrName, value}) || nets == nullptr) {
        return false;
    }
    Symbol* symbol = nets->FindSymbol(part);
    Attr* attr = symbol != nullptr ? FindByName(symbol->GetAttributes(), attrName) : nullptr;
    if (attr == nullptr) {
        return false;
    }
    // A shown value moves the symbol's bounds: the symbol leaves its sheet's index under the
    // bounds it was filed by and is filed again under the new ones.
    Locator* index = SchNetMgr::SheetIndex(symbol->GetLayer());
    // Remembers whether the symbol was really in the index. One that was not filed before is not
    // filed afterwards either.
    const bool filed = index != nullptr && index->Remove(symbol);
    const std::string previous = attr->GetValue();
    const bool changed = attr->SetValue(value);
    // The attribute's bounds are refreshed before the symbol's, and both before the symbol is
    // filed again.
    attr->UpdateBounds();
    symbol->UpdateBounds();
    if (changed && filed && !index->Insert(symbol)) {
        // The new bounds leave the workspace: the old value stays, and the symbol where it was.
        attr->SetValue(previous.c_str());
        attr->UpdateBounds();
        symbol->UpdateBounds();
        if (!index->Insert(symbol)) {
            ZASSERT_FAILED();
        }
        return false;
    }
    // The value was refused, but the symbol has already left the index, so it must be filed again
    // before the failure is returned.
    if (!changed) {
        if (filed && !index->Insert(symbol)) {
            ZASSERT_FAILED();
        }
        return false;
    }
    symbol->RefreshComponentAttributes();
    return true;
}

bool SchEcMgr::ApplyPartAttrDelete(const char* part, const char* attrName) {
    SchNetMgr* nets = NetManager();
    if (!Given({part, attrName}) || nets == nullptr) {
        return false;
    }
    Symbol* symbol = nets->FindSymbol(part);
    Attr* attr = symbol != nullptr ? symbol->RemoveAttributeByName(attrName) : nullptr;
    if (attr == nullptr) {
        return false;
    }
    // The refresh runs once the symbol no longer lists the attribute; the attribute itself is
    // deleted last.
    symbol->RefreshComponentAttributes();
    delete attr;
    return true;
}

bool SchEcMgr::ApplyNetAttrAdd(const char* name, const char* attrName, const char* value,
                               const char* extra1, const char* units, const char* extra2) {
    const FurtherTexts further{extra1, units, extra2};
    if (!Given({name, attrName, value}) || !further.Check() || *attrName == '\0') {
        return false;
    }
    SchNet* net = FindNet(name);
    // Unlike the component order, adding a name the net already has is refused and not turned into
    // a change.
    if (net == nullptr || FindByName(&net->GetAttrs(), attrName) != nullptr) {
        return false;
    }
    Attr* attr = NewHiddenAttr(0, attrName, value, further);
    if (attr == nullptr) {
        return false;
    }
    net->GetAttrs().Add(attr);
    auto* event = new (std::nothrow) AttrAddEvent;
    // The attribute is already on the net, so an event that cannot be made or filled does not undo
    // the change: it is deleted and the answer is still true.
    if (event != nullptr && event->Init(kEcoOwnerNet, net->GetNameString().c_str(), attr)) {
        Post(event);
    } else {
        delete event;
    }
    return true;
}

bool SchEcMgr::ApplyNetAttrModify(const char* name, const char* attrName, const char* value,
                                  const char* extra1, const char* units, const char* extra2) {
    const FurtherTexts further{extra1, units, extra2};
    if (!Given({name, attrName, value}) || !further.Check()) {
        return false;
    }
    SchNet* net = FindNet(name);
    Attr* attr = net != nullptr ? FindByName(&net->GetAttrs(), attrName) : nullptr;
    if (attr == nullptr) {
        return false;
    }
    further.ApplyTo(*attr);
    if (!attr->SetValue(value)) {
        return false;
    }
    // Built after the value has been accepted, so observers are not told of a refused one.
    auto* event = new (std::nothrow) AttrModifyEvent;
    if (event != nullptr && event->Init(kEcoOwnerNet, net->GetNameString().c_str(), attr)) {
        Post(event);
    } else {
        delete event;
    }
    return true;
}

bool SchEcMgr::ApplyNetAttrDelete(const char* name, const char* attrName) {
    if (!Given({name, attrName})) {
        return false;
    }
    SchNet* net = FindNet(name);
    Attr* attr = net != nullptr ? FindByName(&net->GetAttrs(), attrName) : nullptr;
    // Remove hands back the attribute it took out. Any other answer means the net did not release
    // it, and it must not be deleted.
    if (attr == nullptr || net->GetAttrs().Remove(attr) != attr) {
        return false;
    }
    delete attr;
    // The attribute is gone by now, so the event carries the name the caller gave and not the
    // object.
    auto* event = new (std::nothrow) AttrDeleteEvent;
    if (event != nullptr && event->Init(kEcoOwnerNet, net->GetNameString().c_str(), attrName)) {
        Post(event);
    } else {
        delete event;
    }
    return true;
}
