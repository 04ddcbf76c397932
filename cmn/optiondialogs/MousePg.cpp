// The mouse page: three configuration values, copied in when the page is made and written
// back when the sheet closes.
#define ZASSERT_SOURCE "cmn/MousePg"

#include "cmn/optiondialogs/MousePg.h"

#include "cmn/shell/ConfigMgr.h"
#include "gen/Assert.h"

MousePage::MousePage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {
    ZASSERT(sheet != nullptr);
    const ConfigMgr* config = GetConfigMgr();
    ZASSERT(config != nullptr);
    if (config != nullptr) {
        swap_ = config->GetFlag(kSwapFlag);
        second_ = config->GetFlag(kSecondFlag);
        tolerance_ = config->GetInteger(kToleranceInteger);
    }
}

bool MousePage::OnInitPage() {
    CheckRadioButton(swap_ != 0 ? kSwapOn : kSwapOff, kSwapOff, kSwapOn);
    CheckButton(kFlag2Check, second_ != 0);
    SetItemInt(kToleranceEdit, tolerance_, true);
    return true;
}

void MousePage::ReadControls() {
    swap_ = IsButtonChecked(kSwapOn) != 0 ? 1 : 0;
    second_ = IsButtonChecked(kFlag2Check) != 0 ? 1 : 0;
    bool ok = false;
    const int32_t tolerance = GetItemInt(kToleranceEdit, &ok, true);
    if (ok) {
        tolerance_ = tolerance;
    }
}

bool MousePage::OnLeavePage() {
    ReadControls();
    return true;
}

void MousePage::StoreValues() const {
    ConfigMgr* config = GetConfigMgr();
    if (config == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    config->SetFlag(kSwapFlag, swap_);
    config->SetFlag(kSecondFlag, second_);
    config->SetInteger(kToleranceInteger, tolerance_);
    config->m_bModified = 1;
}

bool MousePage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    // The sheet's Cancel first has the shown page read its controls (0 with notification 1);
    // OK and Cancel alike then store what the page holds.
    if (id == 0 && code == 1) {
        ReadControls();
        return true;
    }
    if (id == 1 || id == 2) {
        StoreValues();
        return true;
    }
    return MorvelPropertyPage::OnControlCommand(id, code, extra);
}
