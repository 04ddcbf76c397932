// Engineering-change events: the logged changes to connectivity, components, attributes, net
// classes, class-to-class rules and variant contents, each owning copies of what it names and
// writing itself as one line of the change-order file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "cmn/database/DesignChangeEvent.h"

// Owner kinds of the attribute events.
inline constexpr int32_t kEcoOwnerDesign = 1;
inline constexpr int32_t kEcoOwnerComponent = 2;
inline constexpr int32_t kEcoOwnerNet = 3;

// Change-order file formats of a design.
inline constexpr int32_t kEcoFormatKeywords = 0;
inline constexpr int32_t kEcoFormatWasIs = 1;

// A net as a split left it: index, name and its nodes.
struct EcoNetNode {
    AString component;
    AString pin;
    // False for a node that is not a pin of a component.
    bool isPinNode = true;
};

struct EcoNetCopy {
    int32_t index = 0;
    AString name;
    std::vector<EcoNetNode> nodes;
};

class EcoEvent : public DesignChangeEvent {
public:
    // Writes the event's line to the open text file; see each class.
    virtual bool WriteLine(FILE* file) const = 0;
    // Whether the initialiser has filled the event.
    bool IsFilled() const { return filled_; }

protected:
    EcoEvent() = default;
    EcoEvent(const EcoEvent&) = default;

    // The event must still be empty and each text given. False when memory runs out.
    bool FillTexts(std::initializer_list<const char*> texts);
    // An empty string for a text the event does not hold.
    const AString& Text(size_t i) const;

    std::vector<AString> texts_;
    bool filled_ = false;
};

template <typename Derived, EventKind Kind>
using EcoEventOf = EventOf<Derived, EcoEvent, Kind>;

// --- one to three names ---

class WasIsEvent : public EcoEventOf<WasIsEvent, EventKind::WasIs> {
public:
    bool Init(const char* was, const char* is) { return FillTexts({was, is}); }
    const AString& GetWas() const { return Text(0); }
    const AString& GetIs() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class NetRenameEvent : public EcoEventOf<NetRenameEvent, EventKind::NetRename> {
public:
    bool Init(const char* oldName, const char* newName) { return FillTexts({oldName, newName}); }
    const AString& GetOldName() const { return Text(0); }
    const AString& GetNewName() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class NetAddEvent : public EcoEventOf<NetAddEvent, EventKind::NetAdd> {
public:
    bool Init(const char* net) { return FillTexts({net}); }
    const AString& GetNetName() const { return Text(0); }
    bool WriteLine(FILE* file) const override;
};

class NetDeleteEvent : public EcoEventOf<NetDeleteEvent, EventKind::NetDelete> {
public:
    bool Init(const char* net) { return FillTexts({net}); }
    const AString& GetNetName() const { return Text(0); }
    bool WriteLine(FILE* file) const override;
};

class NetNodeAddEvent : public EcoEventOf<NetNodeAddEvent, EventKind::NetNodeAdd> {
public:
    bool Init(const char* net, const char* component, const char* pin) {
        return FillTexts({net, component, pin});
    }
    const AString& GetNetName() const { return Text(0); }
    const AString& GetComponent() const { return Text(1); }
    const AString& GetPin() const { return Text(2); }
    bool WriteLine(FILE* file) const override;
};

class NetNodeDeleteEvent : public EcoEventOf<NetNodeDeleteEvent, EventKind::NetNodeDelete> {
public:
    bool Init(const char* net, const char* component, const char* pin) {
        return FillTexts({net, component, pin});
    }
    const AString& GetNetName() const { return Text(0); }
    const AString& GetComponent() const { return Text(1); }
    const AString& GetPin() const { return Text(2); }
    bool WriteLine(FILE* file) const override;
};

// The split net's name and owned copies of the nets split off it.
class NetSplitEvent : public EcoEventOf<NetSplitEvent, EventKind::NetSplit> {
public:
    // Each new net is copied from the design's net manager with recording switched off; false
    // when a name finds no net or memory runs out.
    bool Init(const char* net, const std::vector<AString>& newNets);
    const AString& GetNetName() const { return Text(0); }
    const std::vector<EcoNetCopy>& GetNewNets() const { return newNets_; }
    bool WriteLine(FILE* file) const override;

private:
    std::vector<EcoNetCopy> newNets_;
};

// Type, reference designator and value; the value may be absent (null).
class CompAddEvent : public EcoEventOf<CompAddEvent, EventKind::CompAdd> {
public:
    bool Init(const char* type, const char* refDes, const char* value);
    const AString& GetType() const { return Text(0); }
    const AString& GetRefDes() const { return Text(1); }
    // Empty when absent.
    const AString& GetValue() const { return Text(2); }
    bool HasValue() const { return hasValue_; }
    bool WriteLine(FILE* file) const override;

private:
    bool hasValue_ = false;
};

class CompDeleteEvent : public EcoEventOf<CompDeleteEvent, EventKind::CompDelete> {
public:
    bool Init(const char* refDes) { return FillTexts({refDes}); }
    const AString& GetRefDes() const { return Text(0); }
    bool WriteLine(FILE* file) const override;
};

class CompReplaceEvent : public EcoEventOf<CompReplaceEvent, EventKind::CompReplace> {
public:
    bool Init(const char* refDes, const char* oldType, const char* newType) {
        return FillTexts({refDes, oldType, newType});
    }
    const AString& GetRefDes() const { return Text(0); }
    const AString& GetOldType() const { return Text(1); }
    const AString& GetNewType() const { return Text(2); }
    // Nothing, and false, when the new type is the old one.
    bool WriteLine(FILE* file) const override;
};

// --- attributes of the design, a component or a net ---

class OwnedAttrEcoEvent : public EcoEvent {
public:
    int32_t GetOwnerKind() const { return ownerKind_; }
    // Empty for the design.
    const AString& GetOwnerName() const { return Text(0); }
    const Attr* GetAttr() const { return attr_.Get(); }

protected:
    // Owner kinds 1 to 3; an owner name for kinds 2 and 3 only.
    bool FillOwner(int32_t ownerKind, const char* ownerName);
    // The owner and a copy of the attribute, for the add and modify events.
    bool FillWithAttr(int32_t ownerKind, const char* ownerName, const Attr* attr);
    bool WriteAttrLine(FILE* file, uint32_t designKeyword, uint32_t componentKeyword,
                       uint32_t netKeyword) const;

    int32_t ownerKind_ = 0;
    AttrCopy attr_;
};

class AttrAddEvent : public EventOf<AttrAddEvent, OwnedAttrEcoEvent, EventKind::AttrAdd> {
public:
    bool Init(int32_t ownerKind, const char* ownerName, const Attr* attr) {
        return FillWithAttr(ownerKind, ownerName, attr);
    }
    bool WriteLine(FILE* file) const override;
};

class AttrModifyEvent : public EventOf<AttrModifyEvent, OwnedAttrEcoEvent, EventKind::AttrModify> {
public:
    bool Init(int32_t ownerKind, const char* ownerName, const Attr* attr) {
        return FillWithAttr(ownerKind, ownerName, attr);
    }
    bool WriteLine(FILE* file) const override;
};

class AttrDeleteEvent : public EventOf<AttrDeleteEvent, OwnedAttrEcoEvent, EventKind::AttrDelete> {
public:
    bool Init(int32_t ownerKind, const char* ownerName, const char* attrName);
    const AString& GetAttrName() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

// --- net classes and class-to-class rules ---

class NetClassAddEvent : public EcoEventOf<NetClassAddEvent, EventKind::NetClassAdd> {
public:
    bool Init(const char* className) { return FillTexts({className}); }
    const AString& GetClassName() const { return Text(0); }
    bool WriteLine(FILE* file) const override;
};

class NetClassDeleteEvent : public EcoEventOf<NetClassDeleteEvent, EventKind::NetClassDelete> {
public:
    bool Init(const char* className) { return FillTexts({className}); }
    const AString& GetClassName() const { return Text(0); }
    bool WriteLine(FILE* file) const override;
};

class NetClassRenameEvent : public EcoEventOf<NetClassRenameEvent, EventKind::NetClassRename> {
public:
    bool Init(const char* oldName, const char* newName) { return FillTexts({oldName, newName}); }
    const AString& GetOldName() const { return Text(0); }
    const AString& GetNewName() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

// The owner texts (one class name, or two for a class-to-class rule) and an attribute copy.
class ClassAttrEcoEvent : public EcoEvent {
public:
    const Attr* GetAttr() const { return attr_.Get(); }

protected:
    bool FillWithAttr(std::initializer_list<const char*> owners, const Attr* attr);
    AttrCopy attr_;
};

class NetClassAttrAddEvent
    : public EventOf<NetClassAttrAddEvent, ClassAttrEcoEvent, EventKind::NetClassAttrAdd> {
public:
    bool Init(const char* className, const Attr* attr) { return FillWithAttr({className}, attr); }
    const AString& GetClassName() const { return Text(0); }
    bool WriteLine(FILE* file) const override;
};

class NetClassAttrModifyEvent
    : public EventOf<NetClassAttrModifyEvent, ClassAttrEcoEvent, EventKind::NetClassAttrModify> {
public:
    bool Init(const char* className, const Attr* attr) { return FillWithAttr({className}, attr); }
    const AString& GetClassName() const { return Text(0); }
    bool WriteLine(FILE* file) const override;
};

class NetClassAttrDeleteEvent
    : public EcoEventOf<NetClassAttrDeleteEvent, EventKind::NetClassAttrDelete> {
public:
    bool Init(const char* className, const char* attrName) {
        return FillTexts({className, attrName});
    }
    const AString& GetClassName() const { return Text(0); }
    const AString& GetAttrName() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class NetClassNetAddEvent : public EcoEventOf<NetClassNetAddEvent, EventKind::NetClassNetAdd> {
public:
    bool Init(const char* className, const char* net) { return FillTexts({className, net}); }
    const AString& GetClassName() const { return Text(0); }
    const AString& GetNetName() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class NetClassNetDeleteEvent
    : public EcoEventOf<NetClassNetDeleteEvent, EventKind::NetClassNetDelete> {
public:
    bool Init(const char* className, const char* net) { return FillTexts({className, net}); }
    const AString& GetClassName() const { return Text(0); }
    const AString& GetNetName() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class ClassToClassAddEvent : public EcoEventOf<ClassToClassAddEvent, EventKind::ClassToClassAdd> {
public:
    bool Init(const char* first, const char* second) { return FillTexts({first, second}); }
    const AString& GetFirstClass() const { return Text(0); }
    const AString& GetSecondClass() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class ClassToClassDeleteEvent
    : public EcoEventOf<ClassToClassDeleteEvent, EventKind::ClassToClassDelete> {
public:
    bool Init(const char* first, const char* second) { return FillTexts({first, second}); }
    const AString& GetFirstClass() const { return Text(0); }
    const AString& GetSecondClass() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class ClassToClassAttrAddEvent
    : public EventOf<ClassToClassAttrAddEvent, ClassAttrEcoEvent, EventKind::ClassToClassAttrAdd> {
public:
    bool Init(const char* first, const char* second, const Attr* attr) {
        return FillWithAttr({first, second}, attr);
    }
    const AString& GetFirstClass() const { return Text(0); }
    const AString& GetSecondClass() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class ClassToClassAttrModifyEvent : public EventOf<ClassToClassAttrModifyEvent, ClassAttrEcoEvent,
                                                   EventKind::ClassToClassAttrModify> {
public:
    bool Init(const char* first, const char* second, const Attr* attr) {
        return FillWithAttr({first, second}, attr);
    }
    const AString& GetFirstClass() const { return Text(0); }
    const AString& GetSecondClass() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class ClassToClassAttrDeleteEvent
    : public EcoEventOf<ClassToClassAttrDeleteEvent, EventKind::ClassToClassAttrDelete> {
public:
    bool Init(const char* first, const char* second, const char* attrName) {
        return FillTexts({first, second, attrName});
    }
    const AString& GetFirstClass() const { return Text(0); }
    const AString& GetSecondClass() const { return Text(1); }
    const AString& GetAttrName() const { return Text(2); }
    bool WriteLine(FILE* file) const override;
};

// --- variant contents (delivered by their own Dispatch, which does nothing) ---

class VariantComponentIncludeEvent
    : public EcoEventOf<VariantComponentIncludeEvent, EventKind::Other> {
public:
    bool Init(const char* variant, const char* component) {
        return FillTexts({variant, component});
    }
    const AString& GetVariantName() const { return Text(0); }
    const AString& GetComponent() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

class VariantComponentExcludeEvent
    : public EcoEventOf<VariantComponentExcludeEvent, EventKind::Other> {
public:
    bool Init(const char* variant, const char* component) {
        return FillTexts({variant, component});
    }
    const AString& GetVariantName() const { return Text(0); }
    const AString& GetComponent() const { return Text(1); }
    bool WriteLine(FILE* file) const override;
};

// Fills a format's "%s" placeholders with the arguments in order ("%%" is a percent sign).
// Any other conversion is kept as text and a missing argument stays empty, so a format from
// the resource module can never read past what it was given.
AString FormatEcoLine(const char* format, std::initializer_list<const char*> args);
