// Text style boxes filled from the current design and chosen through the current-text-style
// dialog.
#include "cmn/text/TextStyleCombo.h"

#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/StyleObj.h"
#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TextHooks.h"
#include "gen/Assert.h"

// Lists the design's text style names in a combo box and lets the current style be picked through
// a dialog. Choosing makes the box's selection current before the dialog runs, and fills the box
// again only after a non-zero result, so that it shows the styles as the dialog left them. Without
// a design, or with a nameSize below 1, the box is not touched.
bool FillTextStyleCombo(DialogItemHelpers& dialog, uint32_t comboId, int32_t nameSize) {
    Design* design = CurrentDesign;
    if (design == nullptr || nameSize < 1) {
        ZASSERT_FAILED();
        return false;
    }
    dialog.ComboReset(comboId);
    StyleMgr& styles = design->GetTextStyles();
    std::vector<char> name(static_cast<size_t>(nameSize));
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        style->GetName(name.data(), nameSize);
        dialog.ComboAddString(comboId, name.data(), nullptr);
    }
    return true;
}

int32_t ChooseTextStyleFromCombo(DialogItemHelpers& dialog, uint32_t comboId, int32_t nameSize,
                                 bool restore) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    StyleMgr& styles = design->GetTextStyles();
    const int16_t previous = styles.GetCurrentIndex();
    styles.SetCurrentByName(dialog.ComboGetCurSelText(comboId).c_str());
    const int32_t result = GetTextHooks().RunCurrentTextStyleDialog();
    if (result != 0 && FillTextStyleCombo(dialog, comboId, nameSize)) {
        if (const StyleObj* current = styles.GetCurrent()) {
            dialog.ComboSelectExact(comboId, -1, current->GetNameString().c_str(), nullptr);
        }
    }
    // Has to come last, because the entry selected above is the style that was current when the
    // dialog ended. A negative previous index means there is no style to go back to, so the chosen
    // one stays current.
    if (restore && previous >= 0) {
        styles.SetCurrentByIndex(previous);
    }
    return result;
}
