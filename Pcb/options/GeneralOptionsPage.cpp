// The board options sheet's page.
#include "Pcb/options/GeneralOptionsPage.h"

#include <cstdio>

#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/options/PcbOptionsSheet.h"
#include "cmn/optiondialogs/OptionTexts.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kLastIgnored = 2616;
constexpr uint32_t kOnlineControls[] = {2080, 2079, 2958, 2959};

}  // namespace

GeneralOptionsPage::GeneralOptionsPage(PcbOptionsSheet* sheet, PcbConfigMgr& working)
    : MorvelPropertyPage(sheet), owner_(sheet), working_(working) {}

bool GeneralOptionsPage::OnInitPage() {
    CheckButton(kCrossProbe, working_.m_bCrossProbe != 0);
    CheckRadioButton(working_.m_nDisplayUnits == kUnitMil ? kUnitMilRadio : kUnitMmRadio,
                     kUnitMilRadio, kUnitMmRadio);
    SetItemInt(kAutoPan, working_.m_nOption7366, true);
    char zoom[32];
    std::snprintf(zoom, sizeof zoom, "%3.2f", static_cast<double>(working_.m_fZoomFactor));
    SetItemText(kZoomFactor, zoom);
    if (owner_ != nullptr) {
        const std::pair<uint32_t, int32_t> lengths[] = {{kPlaneSwell, owner_->planeSwell},
                                                        {kMaskSwell, owner_->maskSwell},
                                                        {kPasteShrink, owner_->pasteShrink}};
        for (const auto& [id, length] : lengths) {
            const std::string text = UnitsToCString(length, working_.m_nDisplayUnits, true);
            ZASSERT(!text.empty());
            SetItemText(id, text.c_str());
        }
    }
    return true;
}

bool GeneralOptionsPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id <= kLastIgnored) {
        return MorvelPropertyPage::OnControlCommand(id, code, extra);
    }
    switch (id) {
        case kUnitMilRadio:
        case kUnitMmRadio:
            working_.m_nDisplayUnits = id == kUnitMilRadio ? kUnitMil : kUnitMm;
            CheckRadioButton(id, kUnitMilRadio, kUnitMmRadio);
            return true;
        case kOnlineBlock: {
            const bool on = IsButtonChecked(kOnlineBlock) != 0;
            for (uint32_t control : kOnlineControls) {
                EnableItem(control, on);
            }
            return true;
        }
        default:
            return false;
    }
}

bool GeneralOptionsPage::Refuse(uint32_t messageId, uint32_t editId) {
    ErrorBox(kButtonsOk, messageId, GetSheet());
    FocusItem(editId);
    return false;
}

bool GeneralOptionsPage::OnLeavePage() {
    int32_t percentage = 0;
    if (const uint32_t message = CheckPercentageText(GetItemText(kAutoPan), percentage)) {
        return Refuse(message, kAutoPan);
    }
    working_.m_nOption7366 = percentage;
    float zoom = 0;
    if (const uint32_t message = CheckZoomFactorText(GetItemText(kZoomFactor), zoom)) {
        return Refuse(message, kZoomFactor);
    }
    working_.m_fZoomFactor = zoom;
    if (owner_ != nullptr) {
        owner_->SetDesignFlag();
    }
    working_.m_bCrossProbe = IsButtonChecked(kCrossProbe) != 0 ? 1 : 0;
    return true;
}
