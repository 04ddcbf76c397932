// A design's variants manager: its variants in order, kept consistent with the board as
// components are deleted, renamed or lose attributes (it observes the design's changes), the
// operations by name that the engineering-change manager calls, undo copies, and the variants
// section of binary design files. The board document's manager answers the board questions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/database/Observer.h"
#include "cmn/util/AString.h"
#include "cmn/variants/Variant.h"

class Design;
class DrawObj;
class FileObj;

using VariantList = std::vector<std::unique_ptr<Variant>>;

class VariantsMgr : public Observer {
public:
    static constexpr uint8_t kSectionRecord = 0xA0;
    static constexpr int32_t kSectionCode = 1950;

    // The design whose board the manager asks; null means the current design.
    explicit VariantsMgr(Design* design = nullptr);
    // Deletes the variants.
    ~VariantsMgr() override;

    void OnCompDelete(const AString& refDes) override;
    void OnWasIs(const AString& was, const AString& is) override;
    void OnCompAttrDelete(const AString& component, const AString& attrName) override;

    // --- the board questions ---
    // Every board component in the net manager's order, with clones of its attributes; the
    // list is emptied first (its entries deleted). The base is an internal failure.
    virtual void GetAllComponents(VariantComponentList& list) const;
    // Every component's reference designator in the same order; the list is emptied first.
    virtual void GetAllComponentNames(std::vector<AString>& list) const = 0;
    // Appends the reference designators of the placed components among the objects.
    virtual void GetComponentNamesOf(const std::vector<DrawObj*>& objects,
                                     std::vector<AString>& list) const = 0;
    // The base is an internal failure.
    virtual void ShowCustomReports();
    // The board component of the reference designator as a variant component; null when the
    // board has none.
    virtual std::unique_ptr<VariantComponent> MakeComponent(const AString& refDes) const = 0;
    // Whether the net manager's component table lacks the reference designator.
    virtual bool IsComponentAbsent(const AString& refDes) const;
    // The value the board component has for the attribute; empty when the board has no such
    // component or attribute. The base asks MakeComponent.
    virtual AString GetComponentAttrValue(const AString& refDes, const AString& attrName) const;
    // "R1_2" renames R1: the part before the last underscore.
    virtual void RenameSuffixedComponent(const AString& suffixed, const AString& newName);

    // --- the list; variant names compare ignoring case ---
    // Takes the variant; false (and the variant deleted) when it is null, unnamed or its name
    // is taken, which are internal failures.
    bool AddVariant(std::unique_ptr<Variant> variant);
    bool IsNameFree(const AString& name) const;
    bool HasVariant(const AString& name) const { return FindVariant(name) != nullptr; }
    Variant* FindVariant(const AString& name) const;
    int32_t GetVariantCount() const { return static_cast<int32_t>(variants_.size()); }
    // Appends without emptying the list first.
    void GetVariantNames(std::vector<AString>& names) const;
    std::vector<Variant*> GetVariants() const;
    // The variants are replaced; the old ones are deleted.
    void SetVariants(VariantList variants);
    bool CreateVariant(const AString& name);
    bool DeleteVariant(const AString& name);
    // The variant moves to the end under the new name, which is not checked against the others.
    bool RenameVariant(const AString& oldName, const AString& newName);
    // The variant of the same name is taken out and the given one appended; the taken one
    // comes back through the same pointer. False, nothing changed, when no variant has it.
    bool ReplaceVariant(std::unique_ptr<Variant>& variant);

    // --- by variant name, for the engineering-change manager ---
    bool SetVariantDescription(const AString& variantName, const AString& description);
    bool IncludeComponent(const AString& variantName, const AString& refDes);
    bool ExcludeComponent(const AString& variantName, const AString& refDes);
    bool SetComponentAttrValue(const AString& variantName, const AString& refDes,
                               const AString& attrName, const AString& value);

    // A copy for the net manager's undo history while it records a group of changes; the
    // variant itself back.
    Variant* SaveVariantForUndo(Variant* variant);
    // For every variant that excludes or overrides the component.
    void SaveVariantsForUndo(const AString& refDes);

    // Right after record 0xA0: its variant count, then the variants. A variant whose name is
    // empty or taken gets a free name. False when a variant fails to read; those read stay.
    bool Read(FileObj* file);
    // Record 0xA0 and every variant.
    bool Write(FileObj* file) const;

    Design* GetDesign() const;

private:
    // The name, or the name with the first free "_n" after it ("Variant_n" for none).
    AString MakeFreeName(const AString& name) const;

    Design* design_;
    VariantList variants_;
};

// The variants section of a board file, record 0xA0 first.
bool ReadVariantsSection(FileObj* file, VariantsMgr* mgr);
