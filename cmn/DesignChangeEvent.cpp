// Change events: the attribute copies they own and the pad node name.
#include "cmn/DesignChangeEvent.h"

namespace {

// Attribute copies are made and deleted through one replaceable set of hooks, which is looked up
// at each use. A copy is therefore deleted by the hooks in place at that moment, not by those that
// made it.
AttrCopyHooks defaultAttrHooks;
AttrCopyHooks* attrHooks = nullptr;

}  // namespace

AttrCopyHooks* SetAttrCopyHooks(AttrCopyHooks* hooks) {
    AttrCopyHooks* previous = attrHooks;
    attrHooks = hooks;
    return previous;
}

AttrCopyHooks& GetAttrCopyHooks() {
    return attrHooks != nullptr ? *attrHooks : defaultAttrHooks;
}

AttrCopy::AttrCopy(const Attr& attr) {
    if (!Assign(attr)) {
        throw std::bad_alloc();
    }
}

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

bool AttrCopy::Assign(const Attr& attr) {
    Attr* copy = GetAttrCopyHooks().CopyAttr(attr);
    if (copy == nullptr) {
        return false;
    }
    // The old copy goes after the new one exists, so a failed copy changes nothing and assigning
    // from the held attribute still reads live data.
    if (attr_ != nullptr) {
        GetAttrCopyHooks().DeleteAttr(attr_);
    }
    attr_ = copy;
    return true;
}

AString PadPropertyChangeEvent::MakeNodeName(const AString& component, const AString& pin) {
    // Component "U1" and pin "3" give "U1-3".
    AString node = component;
    node += '-';
    node += pin;
    return node;
}
