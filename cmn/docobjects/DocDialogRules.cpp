// The shared rules of the documentation objects' properties dialogs.
#include "cmn/docobjects/DocDialogRules.h"

#include <cmath>
#include <cstdio>

#include "cmn/database/Design.h"
#include "cmn/database/SetObj.h"
#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {
constexpr uint32_t kCloseText = 25092;
}  // namespace

void FillDocStyleCombo(DialogItemHelpers& dialog, uint32_t id, int32_t styleIndex,
                       bool strictIndex) {
    dialog.MakeComboNaturalSorted(id);
    dialog.ComboReset(id);
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    StyleMgr& styles = design->GetTextStyles();
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        dialog.ComboAddString(id, style->GetNameString().substr(0, 20).c_str(), nullptr);
    }
    if (styleIndex < 0) {
        if (!strictIndex) {
            ZASSERT_FAILED();
        }
        return;
    }
    const SetObj* style = styles.GetByIndex(static_cast<uint16_t>(styleIndex));
    const std::string name = style != nullptr ? style->GetNameString().substr(0, 20) : "";
    if (name.empty()) {
        ZASSERT(!strictIndex);
        return;
    }
    if (!dialog.ComboSelectExact(id, -1, name.c_str(), nullptr)) {
        ZASSERT_FAILED();
    }
}

void ShowUnlessMixed(DialogItemHelpers& dialog, uint32_t id, const std::string& text) {
    if (!AString(text).Compare(AString::LoadResString(kMixedMarker))) {
        dialog.SetItemText(id, text.c_str());
    }
}

std::string ScaleFieldText(double scale) {
    if (scale == 0.0 || !std::isfinite(scale)) {
        return {};
    }
    const double k = std::trunc(scale * 1000.0);
    char text[64];
    std::snprintf(text, sizeof text, "%0.3f", k * 0.001);
    return text;
}

void ShowOnlyClose(DialogItemHelpers& dialog, uint32_t acceptId, uint32_t cancelId) {
    dialog.ShowItem(acceptId, false);
    dialog.SetItemTextById(cancelId, kCloseText);
    dialog.MoveItemToBottom(cancelId, 0);
}
