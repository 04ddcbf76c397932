// The keyboard and mouse options sheet and the modifier keys of a shortcut.
#include "Sch/dialogs/KeyboardMouseSheet.h"

#include <memory>

#include "Sch/dialogs/SchPageMakers.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/AcceleratorTable.h"
#include "platform/resources/AcceleratorTemplate.h"

namespace {

// The tab of each page that could be made.
constexpr uint32_t kKeyboardTab = 7651;
constexpr uint32_t kMouseTab = 7652;

}  // namespace

KeyboardMouseSheet::KeyboardMouseSheet(plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent) {}

bool KeyboardMouseSheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    SchPageMakers& makers = GetSchPageMakers();
    // The tab text and its page are added under the same test, which keeps tabs and pages in step.
    // Without a keyboard page, the mouse page becomes the first.
    if (std::unique_ptr<MorvelPropertyPage> page = makers.MakeKeyboardPage(this)) {
        AddTabText(LoadResString(kKeyboardTab));
        AddPage(SchPageMakers::kKeyboardPageId, std::move(page));
    }
    if (std::unique_ptr<MorvelPropertyPage> page = makers.MakeMousePage(this)) {
        AddTabText(LoadResString(kMouseTab));
        AddPage(SchPageMakers::kMousePageId, std::move(page));
    }
    // The base class starts up last, when the pages that could be made are already in.
    return MorvelPropertySheet::OnInitControls();
}

int32_t ModifierKeyState() {
    const uint32_t held = plat::HeldModifiers();
    // Each key sets its own bit: Ctrl alone gives 1, Shift alone 2, both together 3. Other
    // modifiers are ignored, so holding only one of those gives 0.
    int32_t state = 0;
    if ((held & plat::kModifierControl) != 0) {
        state |= 1;
    }
    if ((held & plat::kModifierShift) != 0) {
        state |= 2;
    }
    return state;
}
