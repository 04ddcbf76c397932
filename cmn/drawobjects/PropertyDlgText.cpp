// Display-unit texts and net names of the object properties dialogs.
#include "cmn/drawobjects/PropertyDlgText.h"

#include <algorithm>
#include <vector>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ConfigMgr.h"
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
