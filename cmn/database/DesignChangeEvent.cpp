// Change events: the attribute copies they own and the pad node name.
#include "cmn/database/DesignChangeEvent.h"

#include "cmn/attributes/Attr.h"

namespace {

// Copies of real attributes.
class AttrCopies : public AttrCopyHooks {
public:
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
    if (attr_ != nullptr) {
        GetAttrCopyHooks().DeleteAttr(attr_);
    }
    attr_ = copy;
    return true;
}

AString PadPropertyChangeEvent::MakeNodeName(const AString& component, const AString& pin) {
    AString node = component;
    node += '-';
    node += pin;
    return node;
}
