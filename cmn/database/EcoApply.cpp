// The engineering-change apply operations that work alike for every design: net classes and
// class-to-class rules, through the design's net-class manager.
#define ZASSERT_SOURCE "cmn/EcoMgr"

#include <strings.h>

#include <cstring>
#include <memory>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoNetClasses.h"
#include "cmn/netclasses/NetClassEcoAccess.h"
#include "cmn/rules/RulesMgr.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {
// The same number 53 is what the change-order writer tests for: an attribute with this value type
// and no extra texts gets the short line there, so the two places have to agree.
constexpr int32_t kNoUnits = 53;
// Counted in bytes by strlen, without the terminating zero, so a text of exactly 2000 still passes
// the check.
constexpr size_t kMaxExtraText = 2000;

// Serves every call as long as installedHooks is null. The installed pointer is only borrowed;
// nothing here deletes it.
EcoNetClassHooks defaultHooks;
EcoNetClassHooks* installedHooks = nullptr;

// Each apply operation runs this on its names before it asks for the net-class manager, so a null
// or empty name ends in that operation's own error code. The null test comes first because the
// second test reads the character.
bool Named(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (name == nullptr || name[0] == '\0') {
            ZASSERT_FAILED();
            return false;
        }
    }
    return true;
}

// The three further texts come together or not at all; false when only some are given.
bool FurtherTexts(const char* extra1, const char* units, const char* extra2, bool& given) {
    // The first extra text alone decides. When it is null, given becomes false and the other two
    // are not looked at; when it is there, both others must be there too, though they may be empty
    // strings.
    given = extra1 != nullptr;
    if (given && (units == nullptr || extra2 == nullptr)) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

// With given false this clears rather than skips: an attribute that had extra texts and a unit
// loses them. The modify operations count on that, since a modify states the whole new content of
// the attribute.
void SetFurtherFields(Attr& attr, bool given, const char* extra1, const char* units,
                      const char* extra2) {
    if (!given) {
        attr.SetExtraTexts("", "");
        attr.SetValueType(kNoUnits);
        return;
    }
    ZASSERT(std::strlen(extra1) <= kMaxExtraText && std::strlen(extra2) <= kMaxExtraText);
    attr.SetExtraTexts(extra1, extra2);
    attr.SetValueType(GetAttributeValueType(AString(units)));
}

// The caller owns the result until it hands it to an attribute manager. A new attribute has
// nothing to clear, so the further fields are touched only when they were given.
Attr* BuildAttr(const char* name, const char* value, bool given, const char* extra1,
                const char* units, const char* extra2) {
    auto* attr = new Attr(0);
    attr->SetName(name);
    attr->SetValue(value);
    if (given) {
        SetFurtherFields(*attr, true, extra1, units, extra2);
    }
    return attr;
}
}  // namespace

// One access object is kept for the whole program and replaced on each successful call. The
// pointer returned therefore holds only until the next such call, whichever design that is for;
// callers must fetch it anew for each operation and not store it.
EcoNetClassAccess* EcoNetClassHooks::NetClassesOf(Design* design) {
    static std::unique_ptr<NetClassEcoAccess> access;
    if (design == nullptr || design->netClassMgr == nullptr) {
        return nullptr;
    }
    access = std::make_unique<NetClassEcoAccess>(*design);
    return access.get();
}

// Null brings the default hooks back. The former pointer is returned so that a caller can put it
// back afterwards; the hooks passed in must outlive their installation.
EcoNetClassHooks* SetEcoNetClassHooks(EcoNetClassHooks* hooks) {
    EcoNetClassHooks* previous = installedHooks;
    installedHooks = hooks;
    return previous;
}

EcoNetClassHooks& GetEcoNetClassHooks() {
    return installedHooks != nullptr ? *installedHooks : defaultHooks;
}

namespace {
// Null when there is no design or the hooks find no manager for it. The callers turn that null
// into their own error code, so the assertion is not their only guard. The result is borrowed and
// must not be deleted.
EcoNetClassAccess* ClassesOf(Design* design) {
    EcoNetClassAccess* access = design != nullptr
                                    ? GetEcoNetClassHooks().NetClassesOf(design)
                                    : nullptr;
    ZASSERT(access != nullptr);
    return access;
}
}  // namespace

// One code covers every refusal: an empty name, no manager, a class that exists already, or an add
// that the manager turns down.
int32_t EcoMgr::ApplyNetClassAdd(const char* name) {
    EcoNetClassAccess* classes = Named({name}) ? ClassesOf(GetDesign()) : nullptr;
    if (classes == nullptr || classes->HasClass(name)) {
        return 55220;
    }
    return classes->AddClass(name) ? 0 : 55220;
}

int32_t EcoMgr::ApplyNetClassDelete(const char* name) {
    EcoNetClassAccess* classes = Named({name}) ? ClassesOf(GetDesign()) : nullptr;
    if (classes == nullptr || !classes->HasClass(name)) {
        return 55222;
    }
    // The class must be free of nets and rules before it goes. The order of the tests picks the
    // code: a class with both nets and a rule reports 55221, and 55223 appears only once the nets
    // are out.
    if (classes->ClassHasNets(name)) {
        return 55221;
    }
    if (classes->IsClassInRule(name)) {
        return 55223;
    }
    if (!classes->RemoveClass(name)) {
        ZASSERT_FAILED();
        return 55222;
    }
    return 0;
}

int32_t EcoMgr::ApplyNetClassRename(const char* oldName, const char* newName) {
    EcoNetClassAccess* classes = Named({oldName, newName}) ? ClassesOf(GetDesign()) : nullptr;
    if (classes == nullptr || !classes->HasClass(oldName)) {
        return 55225;
    }
    // Tested after the old name, so a call where the old class is missing and the new name is
    // taken reports 55225, not 55224.
    if (classes->HasClass(newName)) {
        return 55224;
    }
    return classes->RenameClass(oldName, newName) ? 0 : 55224;
}

int32_t EcoMgr::ApplyNetClassAttrAdd(const char* name, const char* attrName, const char* value,
                                     const char* extra1, const char* units,
                                     const char* extra2) {
    bool given = false;
    // The value may be empty but not null, whereas both names need at least one character. A null
    // value skips the manager lookup and comes out as 55226, the same code as a missing class.
    EcoNetClassAccess* classes = Named({name, attrName}) && value != nullptr
                                     ? ClassesOf(GetDesign())
                                     : nullptr;
    AttrMgr* attrs = classes != nullptr && classes->HasClass(name)
                         ? classes->ClassAttributes(name)
                         : nullptr;
    if (attrs == nullptr) {
        return 55226;
    }
    // An add never overwrites: a name that is already there is refused and has to go through the
    // modify operation.
    if (attrs->FindByName(attrName) != nullptr) {
        return 55227;
    }
    if (!FurtherTexts(extra1, units, extra2, given)) {
        return 55227;
    }
    // Built only after every check has passed, so a refused call has nothing to free and leaves
    // the class as it was.
    Attr* attr = BuildAttr(attrName, value, given, extra1, units, extra2);
    attrs->Add(attr);
    RuleAdded(attr);
    // By now the attribute is in place, so the result is 0 whatever becomes of the event. An event
    // that could not be filled is deleted here instead of being posted.
    auto* event = new NetClassAttrAddEvent;
    if (event->Init(name, attr)) {
        Post(event);
    } else {
        delete event;
    }
    return 0;
}

int32_t EcoMgr::ApplyNetClassAttrModify(const char* name, const char* attrName,
                                        const char* value, const char* extra1,
                                        const char* units, const char* extra2) {
    bool given = false;
    EcoNetClassAccess* classes = Named({name, attrName}) && value != nullptr
                                     ? ClassesOf(GetDesign())
                                     : nullptr;
    AttrMgr* attrs = classes != nullptr && classes->HasClass(name)
                         ? classes->ClassAttributes(name)
                         : nullptr;
    if (attrs == nullptr) {
        return 55228;
    }
    Attr* attr = attrs->FindByName(attrName);
    if (attr == nullptr || !FurtherTexts(extra1, units, extra2, given)) {
        return 55229;
    }
    // The attribute is edited in place, so its former value has to be cloned before the first
    // setter runs; afterwards the rules manager could no longer be told what to take out. The
    // clone is freed when the operation returns.
    const std::unique_ptr<Attr> before(static_cast<Attr*>(attr->Clone()));
    attr->SetValue(value);
    SetFurtherFields(*attr, given, extra1, units, extra2);
    if (before != nullptr) {
        RuleChanged(*before, attr);
    }
    auto* event = new NetClassAttrModifyEvent;
    // Filled after the setters, so the event carries the new value and not the former one.
    if (event->Init(name, attr)) {
        Post(event);
    } else {
        delete event;
    }
    return 0;
}

int32_t EcoMgr::ApplyNetClassAttrDelete(const char* name, const char* attrName) {
    EcoNetClassAccess* classes = Named({name, attrName}) ? ClassesOf(GetDesign()) : nullptr;
    AttrMgr* attrs = classes != nullptr && classes->HasClass(name)
                         ? classes->ClassAttributes(name)
                         : nullptr;
    if (attrs == nullptr) {
        return 55230;
    }
    Attr* attr = attrs->FindByName(attrName);
    if (attr == nullptr) {
        return 55231;
    }
    // Remove takes the attribute out of the manager and hands it back, and RuleRemoved frees it.
    // From here on attr must not be used, which is why the event is filled from the name instead.
    RuleRemoved(attrs->Remove(attr));
    auto* event = new NetClassAttrDeleteEvent;
    if (event->Init(name, attrName)) {
        Post(event);
    } else {
        delete event;
    }
    return 0;
}

int32_t EcoMgr::ApplyNetClassNetAdd(const char* name, const char* net) {
    EcoNetClassAccess* classes = Named({name, net}) ? ClassesOf(GetDesign()) : nullptr;
    if (classes == nullptr || !classes->HasClass(name)) {
        return 55232;
    }
    if (!classes->HasNet(net)) {
        return 55233;
    }
    // An empty class name means that the net is in no class. A net that is in any class is
    // refused, even when it is this same one; moving a net takes a delete from the old class
    // first.
    if (!classes->ClassOfNet(net).empty()) {
        return 55234;
    }
    return classes->AddNetToClass(name, net) ? 0 : 55234;
}

int32_t EcoMgr::ApplyNetClassNetDelete(const char* name, const char* net) {
    EcoNetClassAccess* classes = Named({name, net}) ? ClassesOf(GetDesign()) : nullptr;
    if (classes == nullptr || !classes->HasClass(name)) {
        return 55235;
    }
    if (!classes->HasNet(net)) {
        return 0;  // a net that is not there has left already
    }
    // Class names compare without regard to case, as the manager finds them.
    if (::strcasecmp(classes->ClassOfNet(net).c_str(), name) != 0) {
        // Also reached when the net is in no class at all, because the empty class name cannot
        // equal a name that passed the check above.
        return 55237;
    }
    return classes->RemoveNetFromClass(name, net) ? 0 : 55237;
}

int32_t EcoMgr::ApplyClassToClassAdd(const char* first, const char* second) {
    EcoNetClassAccess* classes = Named({first, second}) ? ClassesOf(GetDesign()) : nullptr;
    if (classes == nullptr || !classes->HasClass(first)) {
        return 55239;
    }
    // The two classes have separate codes, and the first is tested first, so when both are missing
    // only 55239 is reported. 55238 is left for a rule the manager would not add.
    if (!classes->HasClass(second)) {
        return 55240;
    }
    return classes->AddRule(first, second) ? 0 : 55238;
}

int32_t EcoMgr::ApplyClassToClassDelete(const char* first, const char* second) {
    EcoNetClassAccess* classes = Named({first, second}) ? ClassesOf(GetDesign()) : nullptr;
    if (classes == nullptr || !classes->HasClass(first)) {
        return 55242;
    }
    if (!classes->HasClass(second)) {
        return 55243;
    }
    // 55241 means that both classes exist but the manager did not remove a rule between them.
    return classes->RemoveRule(first, second) ? 0 : 55241;
}

namespace {
// Both classes must exist before the rule is asked for. A null covers a missing manager, class or
// rule attributes alike, so the callers can report only one code for all of these.
AttrMgr* RuleAttrs(EcoNetClassAccess* classes, const char* first, const char* second) {
    if (classes == nullptr || !classes->HasClass(first) || !classes->HasClass(second)) {
        return nullptr;
    }
    return classes->RuleAttributes(first, second);
}
}  // namespace

int32_t EcoMgr::ApplyClassToClassAttrAdd(const char* first, const char* second,
                                         const char* attrName, const char* value,
                                         const char* extra1, const char* units,
                                         const char* extra2) {
    bool given = false;
    EcoNetClassAccess* classes =
        Named({first, second, attrName}) && value != nullptr ? ClassesOf(GetDesign()) : nullptr;
    AttrMgr* attrs = RuleAttrs(classes, first, second);
    if (attrs == nullptr) {
        return 55244;
    }
    // A name already in use and incomplete further texts share this code. Both are tested before
    // anything is built, so the rule stays untouched.
    if (attrs->FindByName(attrName) != nullptr || !FurtherTexts(extra1, units, extra2, given)) {
        return 55245;
    }
    Attr* attr = BuildAttr(attrName, value, given, extra1, units, extra2);
    attrs->Add(attr);
    RuleAdded(attr);
    return 0;
}

int32_t EcoMgr::ApplyClassToClassAttrModify(const char* first, const char* second,
                                            const char* attrName, const char* value,
                                            const char* extra1, const char* units,
                                            const char* extra2) {
    bool given = false;
    EcoNetClassAccess* classes =
        Named({first, second, attrName}) && value != nullptr ? ClassesOf(GetDesign()) : nullptr;
    AttrMgr* attrs = RuleAttrs(classes, first, second);
    if (attrs == nullptr) {
        return 55246;
    }
    Attr* attr = attrs->FindByName(attrName);
    if (attr == nullptr || !FurtherTexts(extra1, units, extra2, given)) {
        return 55247;
    }
    // As with the net-class modify, the copy must be taken before the edit. Without a copy the
    // edit still stands, but the rules manager is not told of it.
    const std::unique_ptr<Attr> before(static_cast<Attr*>(attr->Clone()));
    attr->SetValue(value);
    SetFurtherFields(*attr, given, extra1, units, extra2);
    if (before != nullptr) {
        RuleChanged(*before, attr);
    }
    return 0;
}

int32_t EcoMgr::ApplyClassToClassAttrDelete(const char* first, const char* second,
                                            const char* attrName) {
    EcoNetClassAccess* classes =
        Named({first, second, attrName}) ? ClassesOf(GetDesign()) : nullptr;
    AttrMgr* attrs = RuleAttrs(classes, first, second);
    if (attrs == nullptr) {
        return 55248;
    }
    Attr* attr = attrs->FindByName(attrName);
    if (attr == nullptr) {
        return 55249;
    }
    RuleRemoved(attrs->Remove(attr));
    return 0;
}

// Called after the attribute has joined its manager. A design without a rules manager is allowed
// and simply gets no notice.
void EcoMgr::RuleAdded(const Attr* attr) {
    Design* design = GetDesign();
    if (design != nullptr && design->rulesMgr != nullptr && attr != nullptr) {
        design->rulesMgr->OnRuleAdded(attr);
    }
}

// By the time this runs attr already holds the new value and before is a separate copy of the old
// one. For a change from 8 to 5, the manager is told that 8 left and then that 5 came.
void EcoMgr::RuleChanged(const Attr& before, const Attr* attr) {
    Design* design = GetDesign();
    if (design != nullptr && design->rulesMgr != nullptr && attr != nullptr) {
        // The former value leaves (a largest one is looked for again among the rules as they
        // stand now), then the new one comes.
        design->rulesMgr->OnRuleRemoved(&before);
        design->rulesMgr->OnRuleAdded(attr);
    }
}

// Takes ownership of the attribute. The rules manager still reads it, so the notice comes before
// the delete; the delete also runs when there is no design or rules manager, and a null is
// harmless.
void EcoMgr::RuleRemoved(Attr* taken) {
    Design* design = GetDesign();
    if (design != nullptr && design->rulesMgr != nullptr && taken != nullptr) {
        design->rulesMgr->OnRuleRemoved(taken);
    }
    delete taken;
}
