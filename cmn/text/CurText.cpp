// The current text style dialog: the list, the enabling and the choice of the style.
#include "cmn/text/CurText.h"

#include <vector>

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextStyleList.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"

namespace {

constexpr uint32_t kMacroCommand = 7140;
constexpr uint32_t kMacroName = 7145;
constexpr uint32_t kHiddenButtons[] = {1145, 1146, 1148, 1945, 1582, 1583, 2023};

// The entry's text without its leading marks.
std::string Unmarked(const std::string& entry) {
    const size_t start = entry.find_first_not_of("* ");
    return start == std::string::npos ? std::string() : entry.substr(start);
}

}  // namespace

CurTextDlg::CurTextDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (const StyleObj* style = design->GetTextStyles().GetCurrent()) {
        currentName = style->GetNameString().substr(0, kNameLength);
    }
}

CurTextDlg::~CurTextDlg() = default;

bool CurTextDlg::IsMultiple() const {
    const auto* list = ItemAs<plat::ListBox>(kStyles);
    return list != nullptr && list->IsMultipleSelection();
}

int32_t CurTextDlg::SelectedCount() const {
    if (IsMultiple()) {
        return ListGetSelCount(kStyles);
    }
    int32_t count = 0;
    for (int32_t i = 0; i < ListGetCount(kStyles); ++i) {
        count += ListIsSelected(kStyles, i) > 0 ? 1 : 0;
    }
    return count;
}

void CurTextDlg::FillList(const std::string& current) {
    FillTextStyleList(*this, current);
}

std::string CurTextDlg::SelectedName() const {
    int32_t index = -1;
    if (IsMultiple()) {
        if (ListGetSelCount(kStyles) != 1 || ListGetSelItems(kStyles, 1, &index) != 1) {
            return {};
        }
    } else {
        for (int32_t i = 0; i < ListGetCount(kStyles) && index < 0; ++i) {
            if (ListIsSelected(kStyles, i) > 0) {
                index = i;
            }
        }
        if (index < 0) {
            return {};
        }
    }
    std::string text;
    ListGetTextString(kStyles, index, text);
    return Unmarked(text);
}

void CurTextDlg::EnableBySelection() {
    EnableItem(kShowStyle, SelectedCount() == 1);
}

bool CurTextDlg::OnInitControls() {
    FillList(currentName);
    EnableBySelection();
    SetItemText(kCurrentName, currentName.c_str());
    for (const uint32_t id : kHiddenButtons) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    return true;
}

void CurTextDlg::ChooseAndClose() {
    const std::string name = SelectedName().substr(0, kNameLength);
    Design* design = CurrentDesign;
    if (!name.empty() && design != nullptr) {
        const std::string previous = currentName;
        currentName = name;
        if (!design->GetTextStyles().SetCurrentByName(name.c_str())) {
            ZASSERT_FAILED();
        }
        if (StrCompareNoCase(name.c_str(), previous.c_str()) != 0) {
            design->SetModified();
        }
        DesignHooks& hooks = GetDesignHooks();
        if (hooks.GetMacroState() == 1) {
            hooks.MacroWriteCommand(LoadResString(kMacroCommand).c_str());
            hooks.MacroWriteCommand((LoadResString(kMacroName) + name).c_str());
            hooks.MacroEndLine();
        }
    }
    EndModal(plat::kIdOk);
}

bool CurTextDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kStyles:
            if (code == plat::kNotifyListSelChange) {
                EnableBySelection();
            } else if (code == plat::kNotifyListDoubleClick && SelectedCount() == 1) {
                ChooseAndClose();
            }
            return true;
        case plat::kIdOk:
            ChooseAndClose();
            return true;
        case kShowStyle:
            if (SelectedCount() == 1) {
                if (Design* design = CurrentDesign) {
                    if (auto* style = dynamic_cast<TextStyle*>(
                            design->GetTextStyles().FindByName(SelectedName().c_str()))) {
                        style->ShowDialog(this);
                    }
                }
            }
            return true;
        case kSelectAll:
        case kSelectNone:
            ListSetSel(kStyles, id == kSelectAll, -1);
            EnableBySelection();
            return true;
        default:
            return false;
    }
}

GlobalCurTextDlg::GlobalCurTextDlg(plat::Window* parent) : CurTextDlg(parent) {}

bool GlobalCurTextDlg::OnInitControls() {
    global = 1;
    return CurTextDlg::OnInitControls();
}

int32_t RunCurTextDlgOnStyle(const std::string& styleName, plat::Window* parent) {
    Design* design = CurrentDesign;
    const StyleObj* current = design != nullptr ? design->GetTextStyles().GetCurrent() : nullptr;
    if (current == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const std::string previous = current->GetNameString();
    if (!styleName.empty()) {
        design->GetTextStyles().SetCurrentByName(styleName.c_str());
    }
    CurTextDlg dialog(parent);
    const int32_t result = dialog.RunModal();
    design->GetTextStyles().SetCurrentByName(previous.c_str());
    return result;
}
