// Scripted popup menu choices.
#include "tests/support/ScriptedPopupMenus.h"

namespace test {

ScriptedPopupMenus::ScriptedPopupMenus(std::initializer_list<uint32_t> choices)
    : choices_(choices), previous_(plat::SetPopupMenuPolicy(this)) {}

ScriptedPopupMenus::~ScriptedPopupMenus() {
    plat::SetPopupMenuPolicy(previous_);
}

uint32_t ScriptedPopupMenus::Choose(const plat::Menu& menu, plat::Point screen,
                                    const plat::Window& owner) {
    Shown shown;
    shown.at = screen;
    // Separators get an entry as well, so index i in texts and enabled is the item's position in
    // the menu.
    for (size_t i = 0; i < menu.Count(); ++i) {
        const plat::MenuItem& item = menu.Item(i);
        shown.texts.push_back(item.kind == plat::MenuItem::Kind::Separator ? "-" : item.text);
        shown.enabled.push_back(item.enabled);
    }
    shown_.push_back(std::move(shown));
    if (choices_.empty()) {
        return 0;
    }
    // The id is returned without being looked up in the menu; whether the item was there and
    // enabled can be read from the record. With 7 and 0 queued, three menus get 7, 0 and 0.
    const uint32_t choice = choices_.front();
    choices_.pop_front();
    return choice;
}

}  // namespace test
