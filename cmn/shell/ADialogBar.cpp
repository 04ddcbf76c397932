// The dialog bar base.
#include "cmn/shell/ADialogBar.h"

#include "platform/resources/ResourceModule.h"

namespace {

// The point sizes a template may give its font.
constexpr int32_t kSmallestPoints = 1;
constexpr int32_t kLargestPoints = 72;

}  // namespace

ADialogBar::ADialogBar() {
    MapMessage(plat::kMsgCommand, [this](const plat::Message& m) -> int64_t {
        int64_t answer = 0;
        if (OnBarCommand(plat::CommandIdOf(m.first), plat::NotifyCodeOf(m.first), m.second,
                         answer)) {
            return answer;
        }
        return DefaultMessage(m);
    });
}

ADialogBar::~ADialogBar() {
    DestroyUnmapped();
}

bool ADialogBar::Create(plat::MainFrame& parent, uint32_t templateId, plat::DockSide side,
                        uint32_t barId, const std::string& fontFace, int32_t fontSize,
                        bool useFont) {
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    const plat::DialogTemplate* found =
        module != nullptr ? module->FindDialog(templateId) : nullptr;
    if (found == nullptr) {
        return false;
    }
    plat::DialogTemplate dialogTemplate = *found;
    // The face and size come from the settings file: a size no template could hold is left out.
    if (useFont && !fontFace.empty() && fontSize >= kSmallestPoints && fontSize <= kLargestPoints) {
        dialogTemplate.fontFace = fontFace;
        dialogTemplate.fontPoints = fontSize;
    }
    if (!CreateDialogBar(parent, dialogTemplate, side)) {
        return false;
    }
    barId_ = barId;
    return true;
}
