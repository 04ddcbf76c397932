// The board options sheet's page.
#include "Pcb/options/GeneralOptionsPage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/options/PcbOptionsSheet.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kMaxText = 80;
constexpr uint32_t kLastIgnored = 2616;
constexpr uint32_t kOnlineControls[] = {2080, 2079, 2958, 2959};

bool OnlyBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return *text == '\0';
}

bool ParseInteger(const std::string& text, long& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && errno == 0 && OnlyBlanks(end);
}

bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && OnlyBlanks(end);
}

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
    std::string text = GetItemText(kAutoPan).substr(0, kMaxText);
    long percentage = 0;
    if (!ParseInteger(text, percentage)) {
        return Refuse(kMsgNotInteger, kAutoPan);
    }
    if (percentage < 0 || percentage > 100) {
        return Refuse(kMsgNotPercentage, kAutoPan);
    }
    working_.m_nOption7366 = static_cast<int32_t>(percentage);
    text = GetItemText(kZoomFactor).substr(0, kMaxText);
    double zoom = 0;
    // A factor no float holds is no number for the configuration either.
    if (!ParseNumber(text, zoom) || !(zoom > 1.0) ||
        zoom > std::numeric_limits<float>::max()) {
        return Refuse(kMsgBadZoomFactor, kZoomFactor);
    }
    working_.m_fZoomFactor = static_cast<float>(zoom);
    if (owner_ != nullptr) {
        owner_->SetDesignFlag();
    }
    working_.m_bCrossProbe = IsButtonChecked(kCrossProbe) != 0 ? 1 : 0;
    return true;
}
