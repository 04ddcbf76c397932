// The select-by-attribute dialog (template 260): every attribute name that the given items
// carry is a criterion row "name=value"; the user chooses the criteria that apply and, in the
// change-value dialog (template 207), the value each asks for. OK returns the names of the
// items that meet every chosen criterion and whether the caller replaces its selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class AttrMgr;

struct AttrCriterion {
    std::string name;
    std::string value;
};

struct AttrItem {
    std::string name;
    AttrMgr* attributes;
};

class SelectByAttrDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 260;
    static constexpr uint32_t kCriteria = 1127;
    static constexpr uint32_t kReplace = 1445;
    static constexpr uint32_t kChangeValue = 1198;
    static constexpr uint32_t kSelectNone = 1199;
    static constexpr uint32_t kSelectAll = 1200;
    // The value that accepts anything.
    static constexpr uint32_t kAnyValue = 8023;
    static constexpr size_t kShownValueLength = 40;

    // The result must be empty; both stay the caller's.
    SelectByAttrDlg(std::vector<std::string>& result, bool& replace, plat::Window* parent);

    // Items without attributes are not kept; the list stays the caller's.
    bool AddItem(const std::string& name, AttrMgr* attributes);
    const std::vector<AttrCriterion>& GetCriteria() const { return criteria_; }

    // A value as a row shows it: its first 40 characters, cut at a carriage return.
    static std::string ShownValue(const std::string& value);
    // The names of the items that meet every criterion.
    static std::vector<std::string> Match(const std::vector<AttrItem>& items,
                                          const std::vector<AttrCriterion>& criteria,
                                          const std::string& anyValue);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void BuildCriteria();
    void FillCriteriaList();
    void EditCriterionValue();

    std::vector<std::string>* result_;
    bool* replace_;
    std::vector<AttrItem> items_;
    std::vector<AttrCriterion> criteria_;
    std::string anyValue_;
};

// The values met among the items for one criterion, the any-value marker first.
class ChangeValueDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 207;
    static constexpr uint32_t kName = 1290;
    static constexpr uint32_t kValues = 1101;

    ChangeValueDlg(const std::vector<AttrItem>& items, AttrCriterion& criterion,
                   plat::Window* parent);

    const std::vector<std::string>& GetValues() const { return values_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    const std::vector<AttrItem>* items_;
    AttrCriterion* criterion_;
    std::vector<std::string> values_;
};
