// One assembly variant of a design: a named alternative of the board in which some components
// are not fitted (excluded) and some carry other attribute values (overrides). Excluding a
// component drops its override, so the two lists never name the same component.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/util/AString.h"
#include "cmn/variants/VariantComponent.h"

class Attr;
class FileObj;
class VariantsMgr;

using VariantComponentList = std::vector<std::unique_ptr<VariantComponent>>;

class Variant {
public:
    static constexpr uint8_t kRecordType = 0xA1;

    Variant() = default;
    // An empty name is an internal failure.
    explicit Variant(const AString& name);
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    virtual ~Variant();

    AString GetName() const { return name_; }
    const AString& GetDescription() const { return description_; }
    // Each kept unless it equals the old text under the design's string comparison.
    void SetName(const AString& name);
    void SetDescription(const AString& text);

    // Component names compare ignoring case.
    void SetExcludedNames(const std::vector<AString>& names);
    void SetOverrides(const std::vector<const VariantComponent*>& components);
    bool IsComponentExcluded(const AString& name) const;
    // False when already excluded; drops the component's override.
    bool ExcludeComponent(const AString& name);
    // False when it was not excluded.
    bool IncludeComponent(const AString& name);
    bool HasOverride(const AString& name) const;
    VariantComponent* FindOverride(const AString& name) const;
    // A new empty override; false when the component has one.
    bool AddOverride(const AString& name);
    bool RemoveOverride(const AString& name);
    // The attribute replaces the override's attribute of its name (dropping it, and an
    // override left empty, when it is the board's value) or joins the override.
    // The manager answers for the board's value; null means the current design's manager.
    bool SetOverrideAttr(const AString& name, std::unique_ptr<Attr> attr,
                         const VariantsMgr* mgr = nullptr);
    // The excluded name moves to the end of the list under its new name; overrides follow.
    void RenameComponent(const AString& oldName, const AString& newName);

    const std::vector<AString>& GetExcludedNames() const { return excluded_; }
    int32_t GetExcludedCount() const { return static_cast<int32_t>(excluded_.size()); }
    std::vector<AString> GetOverrideNames() const;
    const VariantComponentList& GetOverrides() const { return overrides_; }

    // Every board component that is not excluded, with clones of its attributes, in the
    // manager's order.
    void GetIncludedComponents(const VariantsMgr& mgr, VariantComponentList& list) const;
    // The same with each override merged into its component's attributes.
    void GetComponents(const VariantsMgr& mgr, VariantComponentList& list) const;
    // The board component as this variant has it; null when the board has no such component.
    std::unique_ptr<VariantComponent> GetEffectiveComponent(const VariantsMgr& mgr,
                                                            const AString& name) const;
    // The target keeps the attributes the override does not name, in order, followed by the
    // override's attributes.
    static void MergeAttributes(const std::vector<const Attr*>& overrideAttrs,
                                std::vector<const Attr*>& target);

    // Record 0xA1 and the records of the overrides.
    bool Read(FileObj* file);
    bool Write(FileObj* file) const;

private:
    void MergeOverride(VariantComponent& component) const;

    AString name_;
    AString description_;
    VariantComponentList overrides_;
    std::vector<AString> excluded_;
};
