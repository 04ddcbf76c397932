// The merge styles dialog: the two lists in style order and the merge after confirmation.
#include "cmn/dialogs/MergeStylesDlg.h"

#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kConfirmMerge = 5140;
// The built-in text styles that lead the list, in their own order.
constexpr int32_t kLeadingBuiltIns = 5;
constexpr const char* kPortStyle = "(PortStyle)";
constexpr int32_t kEntrySize = 128;

}  // namespace

MergeStylesDlg::MergeStylesDlg(StyleMgr* styles, int32_t kind, plat::Window* parent)
    : ADialog(kTemplateId, parent), styles_(styles), kind_(kind) {
    ZASSERT(styles != nullptr);
}

std::vector<std::string> MergeStylesDlg::OrderedNames() const {
    std::vector<std::string> leading;
    std::vector<std::string> others;
    std::vector<std::string> laterBuiltIns;
    if (styles_ == nullptr) {
        return leading;
    }
    if (kind_ == kTextStyles) {
        int32_t builtIns = 0;
        for (SetObj* style = styles_->First(); style != nullptr; style = styles_->Next()) {
            const std::string name = style->GetNameString();
            if (!TextStyle::IsBuiltInName(name.c_str())) {
                others.push_back(name);
            } else if (builtIns < kLeadingBuiltIns) {
                ++builtIns;
                // The port style is the schematic's own and is not merged.
                if (name != kPortStyle) {
                    leading.push_back(name);
                }
            } else {
                laterBuiltIns.push_back(name);
            }
        }
    } else {
        const StyleObj* fallback = styles_->GetDefault();
        if (fallback != nullptr) {
            leading.push_back(fallback->GetNameString());
        }
        for (SetObj* style = styles_->First(); style != nullptr; style = styles_->Next()) {
            if (style != fallback) {
                others.push_back(style->GetNameString());
            }
        }
    }
    leading.insert(leading.end(), others.begin(), others.end());
    leading.insert(leading.end(), laterBuiltIns.begin(), laterBuiltIns.end());
    return leading;
}

bool MergeStylesDlg::OnInitControls() {
    for (const std::string& name : OrderedNames()) {
        const std::string entry = "  " + name;
        ListAddString(kMergedList, entry.c_str(), nullptr);
        ListAddString(kTargetList, entry.c_str(), nullptr);
    }
    if (ListGetCount(kMergedList) > 0) {
        ListSetSel(kMergedList, true, 0);
        ListSetCurSel(kTargetList, 0);
    }
    return true;
}

std::string MergeStylesDlg::EntryName(uint32_t listId, int32_t index) const {
    char entry[kEntrySize] = {};
    if (!ListGetText(listId, index, entry, sizeof entry, nullptr)) {
        return std::string();
    }
    return SkipChars(entry, "* ");
}

void MergeStylesDlg::Merge() {
    const int32_t targetIndex = ListGetCaretIndex(kTargetList);
    const std::string targetName = EntryName(kTargetList, targetIndex);
    const SetObj* target = styles_->FindByName(targetName.c_str());
    if (target == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<int32_t> selected(static_cast<size_t>(ListGetCount(kMergedList)));
    selected.resize(static_cast<size_t>(
        ListGetSelItems(kMergedList, static_cast<int32_t>(selected.size()), selected.data())));
    for (const int32_t index : selected) {
        const std::string name = EntryName(kMergedList, index);
        if (styles_->FindByName(name.c_str()) != target) {
            styles_->Merge(name.c_str(), targetName.c_str());
        }
    }
}

bool MergeStylesDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id != plat::kIdOk) {
        return false;
    }
    if (styles_ == nullptr || WarningBox(kButtonsYesNo, kConfirmMerge, this) != kAnswerOkYes) {
        return true;
    }
    BeginWaitCursor();
    Merge();
    // The undo records may hold objects that used a merged style.
    GetDesignHooks().ClearUndoHistory();
    if (Design* design = CurrentDesign) {
        design->SetModified();
    } else {
        ZASSERT_FAILED();
    }
    EndWaitCursor();
    EndModal(plat::kIdOk);
    return true;
}
