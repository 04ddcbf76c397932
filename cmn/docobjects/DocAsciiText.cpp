// Quoted texts and text style names of the documentation objects' text forms.
#include "cmn/docobjects/DocAsciiText.h"

#include "cmn/database/Design.h"
#include "cmn/database/SetObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibNames.h"

// Supplies strings for text forms: one function escapes a text before quoting it, so embedded
// quotes cannot end it early, the other looks up a style's name in the current design.
std::string QuotedText(const std::string& text) {
    return "\"" + EscapeCString(text.c_str()) + "\"";
}

std::string TextStyleName(int32_t index, size_t most) {
    Design* design = CurrentDesign;
    if (design == nullptr || index < 0) {
        return std::string();
    }
    const SetObj* style = design->GetTextStyles().GetByIndex(static_cast<uint16_t>(index));
    // An unknown style gives an empty name, as a missing design does.
    return style != nullptr ? style->GetNameString().substr(0, most) : std::string();
}
