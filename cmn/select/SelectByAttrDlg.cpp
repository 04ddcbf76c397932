// The select-by-attribute and change-value dialogs.
#define ZASSERT_SOURCE "cmn/SelAttr"

#include "cmn/select/SelectByAttrDlg.h"

#include <algorithm>
#include <cctype>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Items are gathered with AddItem before the dialog opens; its init then turns their attribute
// names into sorted criteria, each starting at the any-value marker. The criteria list shows one
// row per criterion, and handlers use a row's index directly as an index into criteria_. Changing
// a value opens the second dialog, which writes through a reference into that criterion, after
// which the rows are rebuilt. OK runs the selected criteria through Match and hands the names back
// through the caller's references.
constexpr size_t kRowLimit = 79;
constexpr size_t kValueLimit = 2007;

int CompareNoCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string AttrName(const Attr* attr) {
    char name[80] = {};
    attr->GetNameBuf(name, sizeof name);
    return name;
}

// Both the offered values and the comparison in Match pass through this cut, so a value longer
// than the limit still equals the choice made from it.
std::string AttrValue(const Attr* attr) {
    return attr->GetValue().substr(0, kValueLimit);
}

// The attributes of a list, walked without disturbing anyone else's walk.
std::vector<Attr*> AttributesOf(AttrMgr* list) {
    std::vector<Attr*> attributes;
    for (Attr* attr = list->First(); attr != nullptr; attr = list->Next()) {
        attributes.push_back(attr);
    }
    return attributes;
}

}  // namespace

SelectByAttrDlg::SelectByAttrDlg(std::vector<std::string>& result, bool& replace,
                                 plat::Window* parent)
    : ADialog(kTemplateId, parent), result_(&result), replace_(&replace) {
    ZASSERT(result.empty());
}

// True is also returned for an item that is skipped. Only the pointer is stored, so the attribute
// list must live until the dialog has closed.
bool SelectByAttrDlg::AddItem(const std::string& name, AttrMgr* attributes) {
    ZASSERT(!name.empty());
    if (attributes == nullptr || attributes->GetCount() == 0) {
        return true;
    }
    items_.push_back({name, attributes});
    return true;
}

std::string SelectByAttrDlg::ShownValue(const std::string& value) {
    std::string shown = value.substr(0, kShownValueLength);
    // Only a carriage return within the first 40 characters is seen. "abc\rdef" gives "abc...",
    // while a plain value of 45 characters gives its first 40 and "...", 43 in all.
    if (const size_t cr = shown.find('\r'); cr != std::string::npos) {
        return shown.substr(0, cr) + "...";
    }
    if (value.size() > kShownValueLength) {
        shown += "...";
    }
    return shown;
}

// An item drops out at its first failed criterion, and names come back in item order. With no
// criteria nothing can fail, so every item would match; the OK handler avoids that call.
std::vector<std::string> SelectByAttrDlg::Match(const std::vector<AttrItem>& items,
                                                const std::vector<AttrCriterion>& criteria,
                                                const std::string& anyValue) {
    std::vector<std::string> names;
    for (const AttrItem& item : items) {
        bool matches = true;
        for (const AttrCriterion& criterion : criteria) {
            const Attr* attr = item.attributes->FindByName(criterion.name.c_str());
            if (attr == nullptr) {
                matches = false;
                break;
            }
            // The marker is compared without regard to case and asks only that the attribute
            // exists. Any other value must match exactly, so "Red" does not meet "red".
            if (CompareNoCase(criterion.value, anyValue) != 0 &&
                AttrValue(attr) != criterion.value) {
                matches = false;
                break;
            }
        }
        if (matches) {
            names.push_back(item.name);
        }
    }
    return names;
}

// Keeps criteria_ sorted by name without regard to case and free of duplicates. The search stops
// at the first name not less than the new one, which is either its equal or the place to insert.
// With "Color" and "Size" held, "color" is skipped and "Part" goes in before "Size".
void SelectByAttrDlg::BuildCriteria() {
    criteria_.clear();
    for (const AttrItem& item : items_) {
        for (const Attr* attr : AttributesOf(item.attributes)) {
            const std::string name = AttrName(attr);
            const auto place = std::find_if(criteria_.begin(), criteria_.end(),
                                            [&](const AttrCriterion& criterion) {
                                                return CompareNoCase(criterion.name, name) >= 0;
                                            });
            if (place != criteria_.end() && CompareNoCase(place->name, name) == 0) {
                continue;
            }
            criteria_.insert(place, {name, anyValue_});
        }
    }
}

void SelectByAttrDlg::FillCriteriaList() {
    // The reset below loses the selection, so the selected row numbers are saved first and set
    // again afterwards. They still fit because criteria_ keeps its length and order between fills.
    std::vector<int32_t> selected(static_cast<size_t>(std::max(ListGetSelCount(kCriteria), 0)));
    if (!selected.empty()) {
        selected.resize(static_cast<size_t>(
            ListGetSelItems(kCriteria, static_cast<int32_t>(selected.size()), selected.data())));
    }
    ListReset(kCriteria);
    for (const AttrCriterion& criterion : criteria_) {
        // The cut affects the display only: a name of 50 characters with a shown value of 43 makes
        // 94, and the row keeps 79.
        const std::string row =
            (criterion.name + "=" + ShownValue(criterion.value)).substr(0, kRowLimit);
        ListAddString(kCriteria, row.c_str(), nullptr);
    }
    for (int32_t row : selected) {
        ZASSERT(row < ListGetCount(kCriteria));
        ListSetSel(kCriteria, true, row);
    }
}

bool SelectByAttrDlg::OnInitControls() {
    CheckButton(kReplace, true);
    // Must be set before BuildCriteria, which copies it into each criterion. ChangeValueDlg makes
    // the same cut to 19 characters, so its first entry equals an untouched criterion.
    anyValue_ = LoadResString(kAnyValue).substr(0, 19);
    ZASSERT(!anyValue_.empty());
    BuildCriteria();
    FillCriteriaList();
    return true;
}

void SelectByAttrDlg::EditCriterionValue() {
    if (ListGetCount(kCriteria) <= 0) {
        return;
    }
    const int32_t caret = ListGetCaretIndex(kCriteria);
    if (caret < 0 || caret >= static_cast<int32_t>(criteria_.size())) {
        ZASSERT_FAILED();
        return;
    }
    // The dialog holds a reference into criteria_, so the vector must not grow or shrink while it
    // runs.
    ChangeValueDlg dialog(items_, criteria_[static_cast<size_t>(caret)], this);
    dialog.RunModal();
    FillCriteriaList();
}

bool SelectByAttrDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case kChangeValue:
            EditCriterionValue();
            return true;
        case kSelectNone:
        case kSelectAll:
            // Row -1 addresses all rows at once, as in the list box message for setting a
            // selection.
            ListSetSel(kCriteria, id == kSelectAll, -1);
            return true;
        case plat::kIdOk: {
            *replace_ = IsButtonChecked(kReplace) != 0;
            std::vector<AttrCriterion> chosen;
            for (size_t row = 0; row < criteria_.size(); ++row) {
                if (ListIsSelected(kCriteria, static_cast<int32_t>(row)) > 0) {
                    chosen.push_back(criteria_[row]);
                }
            }
            // With nothing chosen the result stays empty instead of naming every item.
            if (!chosen.empty()) {
                *result_ = Match(items_, chosen, anyValue_);
            }
            items_.clear();
            criteria_.clear();
            EndModal(1);
            return true;
        }
        case plat::kIdCancel:
            *replace_ = false;
            ZASSERT(result_->empty());
            items_.clear();
            criteria_.clear();
            EndModal(0);
            return true;
        default:
            return true;
    }
}

ChangeValueDlg::ChangeValueDlg(const std::vector<AttrItem>& items, AttrCriterion& criterion,
                               plat::Window* parent)
    : ADialog(kTemplateId, parent), items_(&items), criterion_(&criterion) {
    ZASSERT(!criterion.name.empty() && !criterion.value.empty());
}

bool ChangeValueDlg::OnInitControls() {
    SetItemText(kName, criterion_->name.c_str());
    values_.clear();
    values_.push_back(LoadResString(SelectByAttrDlg::kAnyValue).substr(0, 19));
    for (const AttrItem& item : *items_) {
        const Attr* attr = item.attributes->FindByName(criterion_->name.c_str());
        if (attr == nullptr) {
            continue;
        }
        const std::string value = AttrValue(attr);
        // Values differing only in case are listed separately, in the order they are met.
        if (std::find(values_.begin(), values_.end(), value) == values_.end()) {
            values_.push_back(value);
        }
    }
    ListReset(kValues);
    int32_t current = -1;
    for (size_t i = 0; i < values_.size(); ++i) {
        ListAddString(kValues, SelectByAttrDlg::ShownValue(values_[i]).c_str(), nullptr);
        // The comparison uses full values, since two long ones can look alike once shortened for
        // their rows.
        if (current < 0 && values_[i] == criterion_->value) {
            current = static_cast<int32_t>(i);
        }
    }
    ZASSERT(current >= 0);
    ListSetCurSel(kValues, std::max(current, 0));
    return true;
}

bool ChangeValueDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk) {
        const int32_t caret = ListGetCaretIndex(kValues);
        if (caret >= 0 && caret < static_cast<int32_t>(values_.size())) {
            // Changes the criterion in the calling dialog directly; Cancel leaves it as it was.
            criterion_->value = values_[static_cast<size_t>(caret)];
        } else {
            ZASSERT_FAILED();
        }
        values_.clear();
        EndModal(1);
        return true;
    }
    if (id == plat::kIdCancel) {
        values_.clear();
        EndModal(0);
        return true;
    }
    return true;
}
