// Display-unit texts and net names of the object properties dialogs.
#include "cmn/drawobjects/PropertyDlgText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {
constexpr size_t kNetNameLimit = 30;
}  // namespace

int32_t DialogUnitCode() {
    const ConfigMgr* config = GetConfigMgr();
    if (config == nullptr) {
        ZASSERT_FAILED();
        return kUnitMil;
    }
    const int32_t unit = config->m_nDisplayUnits;
    return unit >= kUnitMil && unit <= kUnitCm ? unit : kUnitApp;
}

std::string DialogLengthText(double value, bool withSuffix, int32_t size) {
    if (value == -1.0 || size < 1) {
        return std::string();
    }
    std::vector<char> buffer(static_cast<size_t>(size));
    if (!UnitsToTextEx(value, buffer.data(), size, DialogUnitCode(), withSuffix, 0, false)) {
        return std::string();
    }
    return buffer.data();
}

bool ReadDialogLength(const std::string& text, int32_t* value) {
    return TextToUnits(text.c_str(), value, DialogUnitCode());
}

void ShowNetNameItem(DialogItemHelpers& dialog, int32_t netIndex, uint32_t nameId,
                     uint32_t labelId) {
    if (netIndex < 1) {
        dialog.SetItemText(labelId, "");
        dialog.SetItemText(nameId, "");
        dialog.EnableItem(labelId, false);
        dialog.EnableItem(nameId, false);
        return;
    }
    std::string name;
    DisplayMgrHooks* nets = GetDisplayMgrHooks();
    if (nets != nullptr && nets->GetNetName(netIndex, name)) {
        name.resize(std::min(name.size(), kNetNameLimit));
    }
    dialog.SetItemText(nameId, name.c_str());
}

std::string DialogAreaText(double area) {
    // Database units per display unit and the text of the squared unit, by unit code 0 to 3.
    struct AreaUnit {
        double unitsPer;
        uint32_t suffixId;
    };
    static constexpr AreaUnit kAreaUnits[] = {
        {2540.0, 2251}, {2540000.0, 2250}, {100000.0, 2252}, {1000000.0, 2253}};
    const int32_t unit = DialogUnitCode();
    char text[128];
    if (unit >= kUnitMil && unit <= kUnitCm) {
        const AreaUnit& squared = kAreaUnits[unit];
        char suffix[32];
        if (!LoadStringToBuffer(squared.suffixId, suffix, sizeof suffix)) {
            return {};
        }
        std::snprintf(text, sizeof text, "%0.2f%s", area / squared.unitsPer / squared.unitsPer,
                      suffix);
    } else {
        std::snprintf(text, sizeof text, "%0.2f", area);
    }
    return text;
}
