// The attribute dialog: the attribute's name and value by mode, the registry's names by
// category, and the text styles button.
#include "cmn/attributes/AttrProp.h"

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextStyleCombo.h"
#include "cmn/util/MorvelSList.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ItemControl.h"

namespace {

// Runs the dialog for one borrowed Attr, which must outlive it. OnInitControls fills the name, the
// value and the category box once, and the control commands drive the rest. Choosing a category
// refills the name list through ListCategoryNames, and choosing a row there puts its text into the
// name field through TakeChosenName. The mode decides the caption and what the name and value
// fields start with. The Attr is read but not written: a chosen name goes no further than the name
// field.
constexpr uint32_t kNewCaption = 2007;
constexpr uint32_t kEditCaption = 2008;
constexpr uint32_t kSeveralValues = 2037;
constexpr int32_t kNameLimit = 20;
constexpr int32_t kValueLimit = 254;
// A name chosen from the list is cut to this many characters.
constexpr int32_t kChosenNameSize = 22;
constexpr int32_t kStyleNameSize = 128;

}  // namespace

AttrPropertyDlg::AttrPropertyDlg(Attr* attr, int32_t mode, int32_t firstOption,
                                 int32_t secondOption, plat::Window* parent)
    : ADialog(kTemplateId, parent), attr_(attr), mode_(mode) {}

bool AttrPropertyDlg::OnInitControls() {
    // ShowName and ShowValue use attr_ without a test of their own, so a null attribute has to
    // leave here, before any control is filled.
    if (attr_ == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    MakeComboNaturalSorted(kTextStyle);
    ShowName();
    ShowValue();
    FillCategories();
    ShowItem(kHiddenControl, false);
    // The default attribute mode keeps the caption of the dialog template.
    if (mode_ == kModeNew || mode_ == kModeEdit) {
        char caption[128];
        if (LoadStringToBuffer(mode_ == kModeNew ? kNewCaption : kEditCaption, caption,
                               sizeof caption)) {
            SetTitle(caption);
        } else {
            ZASSERT_FAILED();
        }
    }
    // The viewers only show the value.
    EditSetReadOnly(kValue, true);
    FocusItem(plat::kIdCancel);
    return false;
}

void AttrPropertyDlg::ShowName() {
    if (mode_ == kModeEdit) {
        // Id 0 means that there is no single name to show, so the field is emptied and disabled
        // rather than made read-only.
        if (attr_->GetId() != 0) {
            SetItemText(kName, attr_->GetName().c_str());
            EditSetReadOnly(kName, true);
        } else {
            // The merged attribute of several names.
            SetItemText(kName, "");
            EnableItem(kName, false);
        }
        return;
    }
    // A new attribute starts with an empty name, and so does a default attribute whose id is 0.
    // Edit mode has returned above, so the length limit below applies to the new and default
    // modes.
    SetItemText(kName,
                mode_ == kModeDefault && attr_->GetId() != 0 ? attr_->GetName().c_str() : "");
    EditLimitText(kName, kNameLimit);
}

void AttrPropertyDlg::ShowValue() {
    if (mode_ == kModeEdit || mode_ == kModeDefault) {
        const std::string value = attr_->GetValue();
        // An attribute standing for several differing values holds the text of string 2037 as its
        // value. That text is a placeholder, so the field is left blank instead. The comparison
        // uses the loaded resource, so it follows the resource text.
        SetItemText(kValue, value == LoadResString(kSeveralValues) ? "" : value.c_str());
    }
    EditLimitText(kValue, kValueLimit);
}

void AttrPropertyDlg::FillCategories() {
    auto* categories = ItemAs<plat::ItemControl>(kCategories);
    if (categories == nullptr) {
        return;
    }
    categories->ResetContent();
    for (int32_t category = 0; category < kAttrCategoryCount; ++category) {
        const int32_t stringId = GetAttributeCategoryStringId(category);
        char name[128];
        int32_t index = -1;
        // Category 12 has string id 0 and is skipped here, as is a category whose text cannot be
        // loaded or added.
        if (stringId != 0 &&
            LoadStringToBuffer(static_cast<uint32_t>(stringId), name, sizeof name) &&
            ComboAddString(kCategories, name, &index)) {
            // The category number travels as item data because a row's position need not equal it:
            // one skipped entry shifts all that follow. ListCategoryNames reads it back from the
            // selected row.
            categories->SetItemData(index, category);
        }
    }
}

void AttrPropertyDlg::ListCategoryNames() {
    const auto* categories = ItemAs<plat::ItemControl>(kCategories);
    int32_t index = -1;
    if (categories == nullptr || !ComboGetCurSel(kCategories, &index)) {
        return;
    }
    const auto category = static_cast<int32_t>(categories->ItemData(index));
    MorvelSList names;
    ListAttributeNames(category, names);
    ListReset(kNames);
    for (const char* name = FirstItem(names); name != nullptr; name = NextItem(names)) {
        ListAddString(kNames, name, nullptr);
    }
    // ListAttributeNames fills the list with heap copies that belong to this method, so they are
    // freed by hand once the cursor loop has finished with them.
    FreeItems(names);
    // The user-defined entry goes in last, at row 0, above the sorted names. TakeChosenName
    // recognises it by that row number, so nothing else may be put in front of it.
    ListInsertStringById(kNames, 0, kUserAttributeId, nullptr);
    ListSetCurSel(kNames, 0);
}

void AttrPropertyDlg::TakeChosenName() {
    int32_t index = -1;
    if (!ListGetCaret(kNames, &index)) {
        return;
    }
    if (index == 0) {
        // The user-defined entry: the user types the name.
        SetItemText(kName, "");
        SetEditModified(kName, false);
        return;
    }
    char name[kChosenNameSize];
    if (ListGetText(kNames, index, name, sizeof name, nullptr)) {
        SetItemText(kName, name);
        // The modified flag is set for a name taken from the list and cleared when row 0 empties
        // the field.
        SetEditModified(kName, true);
    }
}

bool AttrPropertyDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk:
        case plat::kIdCancel:
            EndModal(0);
            return true;
        case kCategories:
            // Other notifications of the combo box do nothing but still count as handled; the name
            // list below follows the same rule.
            if (code == plat::kNotifyComboSelChange) {
                ListCategoryNames();
            }
            return true;
        case kNames:
            if (code == plat::kNotifyListSelChange) {
                TakeChosenName();
            }
            return true;
        case kTextStylesButton:
            ChooseTextStyleFromCombo(*this, kTextStyle, kStyleNameSize, false);
            return true;
        case kIdleCommand:
            return true;
        default:
            return false;
    }
}
