// Change events: the attribute copies they own, the pad node name and the events that deliver
// themselves.
#define ZASSERT_SOURCE "cmn/DesignChangeEvent"
#include "cmn/database/DesignChangeEvent.h"

#include "cmn/attributes/Attr.h"
#include "cmn/database/ObjectEvents.h"
#include "cmn/database/Observer.h"
#include "gen/Assert.h"

namespace {

// Copies of real attributes.
class AttrCopies : public AttrCopyHooks {
public:
    // Cloning answers a more general type, so the cast back relies on an attribute's Clone making
    // another attribute.
    Attr* CopyAttr(const Attr& attr) override { return static_cast<Attr*>(attr.Clone()); }
    void DeleteAttr(Attr* attr) override { delete attr; }
    AttrText GetAttrText(const Attr& attr) override {
        AttrText text;
        text.name = attr.GetName();
        text.value = attr.GetValue();
        text.firstExtra = attr.GetFirstExtra();
        text.secondExtra = attr.GetSecondExtra();
        text.valueType = attr.GetValueType();
        return text;
    }
};

AttrCopies defaultAttrHooks;
// Null means defaultAttrHooks is in use. The pointer is not owned, so installed hooks must outlive
// their installation.
AttrCopyHooks* attrHooks = nullptr;

}  // namespace

// The answer can be passed back in later to restore the earlier state, null included. A copy is
// deleted through the hooks installed at that moment, so hooks are best switched while no AttrCopy
// holds anything.
AttrCopyHooks* SetAttrCopyHooks(AttrCopyHooks* hooks) {
    AttrCopyHooks* previous = attrHooks;
    attrHooks = hooks;
    return previous;
}

AttrCopyHooks& GetAttrCopyHooks() {
    return attrHooks != nullptr ? *attrHooks : defaultAttrHooks;
}

// attr_ is null here, so Assign has nothing to delete. EventOf::Clone turns the exception into a
// null answer.
AttrCopy::AttrCopy(const Attr& attr) {
    if (!Assign(attr)) {
        throw std::bad_alloc();
    }
}

// An empty source gives an empty copy and does not throw.
AttrCopy::AttrCopy(const AttrCopy& other) {
    if (other.attr_ != nullptr && !Assign(*other.attr_)) {
        throw std::bad_alloc();
    }
}

AttrCopy::~AttrCopy() {
    if (attr_ != nullptr) {
        GetAttrCopyHooks().DeleteAttr(attr_);
    }
}

// The new copy is made before the held one is deleted. A failure therefore leaves the held
// attribute as it was, and attr may even be the held copy itself.
bool AttrCopy::Assign(const Attr& attr) {
    Attr* copy = GetAttrCopyHooks().CopyAttr(attr);
    if (copy == nullptr) {
        return false;
    }
    if (attr_ != nullptr) {
        GetAttrCopyHooks().DeleteAttr(attr_);
    }
    attr_ = copy;
    return true;
}

// Component "U1" and pin "3" give "U1-3".
AString PadPropertyChangeEvent::MakeNodeName(const AString& component, const AString& pin) {
    AString node = component;
    node += '-';
    node += pin;
    return node;
}

ObjectAddedEvent::ObjectAddedEvent(MorvelObj* object) : EventOf(object) {
    ZASSERT(object != nullptr);
}

// The observer is used unchecked, so Dispatch needs a non-null one.
void ObjectAddedEvent::Dispatch(Observer* observer) {
    observer->OnObjectAdded(GetObject());
}

ObjectDeletedEvent::ObjectDeletedEvent(MorvelObj* object) : EventOf(object) {
    ZASSERT(object != nullptr);
}

void ObjectDeletedEvent::Dispatch(Observer* observer) {
    observer->OnObjectDeleted(GetObject());
}

SheetAddedEvent::SheetAddedEvent(const AString& name) : EventOf(name) {
    ZASSERT(!name.empty());
}

void SheetAddedEvent::Dispatch(Observer* observer) {
    observer->OnSheetAdded(GetName());
}

SheetDeletedEvent::SheetDeletedEvent(const AString& name) : EventOf(name) {
    ZASSERT(!name.empty());
}

void SheetDeletedEvent::Dispatch(Observer* observer) {
    observer->OnSheetDeleted(GetName());
}

SheetNameChangedEvent::SheetNameChangedEvent(const AString& oldName, const AString& newName)
    : EventOf(oldName, newName) {
    ZASSERT(!oldName.empty());
    ZASSERT(!newName.empty());
}

void SheetNameChangedEvent::Dispatch(Observer* observer) {
    // GetFirst is the old name and GetSecond the new one, as the constructor passed them.
    observer->OnSheetNameChanged(GetFirst(), GetSecond());
}

void ResetObserverEvent::Dispatch(Observer* observer) {
    observer->OnResetObserver();
}
