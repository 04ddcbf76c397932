// The attribute values one component takes in one design variant: attributes whose values
// replace, in that variant, those of the board component's attributes of the same name.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/util/AString.h"

class Attr;
class FileObj;
class VariantsMgr;

class VariantComponent {
public:
    static constexpr uint8_t kRecordType = 0xA2;

    VariantComponent() = default;
    // The name is a reference designator; an empty one is an internal failure.
    explicit VariantComponent(const AString& name);
    VariantComponent(const VariantComponent& other);
    VariantComponent& operator=(const VariantComponent& other);
    virtual ~VariantComponent();

    AString GetName() const { return name_; }
    // Kept unless it equals the old name under the design's string comparison.
    void SetName(const AString& name);

    // Takes the attribute; a null one is an internal failure.
    void AddEntry(std::unique_ptr<Attr> attr);
    // Names compare ignoring case.
    Attr* FindAttr(const AString& name) const;
    bool HasAttr(const Attr& attr) const;
    bool RemoveAttr(const AString& name);
    // The attribute of the same name is replaced by a clone of the given one, or dropped when
    // the given value is the board component's own value (ignoring case). The board is the
    // manager's; null means the current design's.
    void ReplaceAttr(const Attr& attr, const VariantsMgr* mgr = nullptr);
    // A clone of each, in order; an empty list is an internal failure.
    void SetAttributes(const std::vector<const Attr*>& list);
    int32_t GetAttrCount() const { return static_cast<int32_t>(attributes_.size()); }
    const std::vector<std::unique_ptr<Attr>>& GetAttributes() const { return attributes_; }
    std::vector<const Attr*> GetAttributePointers() const;

    // A clone of the board attribute with this component's value when it has an attribute of
    // that name; null otherwise.
    std::unique_ptr<Attr> GetOverriddenAttr(const Attr& boardAttr) const;
    // The value of the component value attribute; empty without one.
    AString GetValue() const;
    // The value the board component of this name has for the attribute; empty when the
    // component or its attribute is not on the board (variants from a file may name either).
    // The manager answers for the board; null means the current design's manager.
    AString GetDesignAttrValue(const AString& attrName, const VariantsMgr* mgr = nullptr) const;

    // Record 0xA2 and its attribute records.
    bool Read(FileObj* file);
    bool Write(FileObj* file) const;

private:
    AString name_;
    std::vector<std::unique_ptr<Attr>> attributes_;
};

// A clone of the attribute as an attribute; null when the clone fails.
std::unique_ptr<Attr> CloneAttr(const Attr& attr);
