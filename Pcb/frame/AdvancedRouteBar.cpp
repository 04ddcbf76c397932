// The route bar and its lists.
#define ZASSERT_SOURCE "Pcb/PcbMainFrame"

#include "Pcb/frame/AdvancedRouteBar.h"

#include "Pcb/frame/PcbMainFrame.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Frame.h"
#include "platform/resources/DialogTemplate.h"

namespace {

// A list drops down 100 pixels.
constexpr int32_t kDropHeight = 100;

// Entries and values run in parallel, and a list index is not always the value: in the first list
// index 0 is entry 21660 with value 1, and index 2 is entry 21662 with value 0.
const AdvancedRouteBar::List kLists[] = {
    {32988, 2, 100, {21660, 21661, 21662}, {1, 2, 0}},
    {32989, 4, 140, {21663, 21664, 21665, 21666}, {0, 1, 2, 3}},
    {32990, 6, 100, {21667, 21668, 21669}, {0, 1, 2}},
    {32991, 8, 90, {21670, 21671, 21672}, {0, 1, 2}},
};

}  // namespace

std::span<const AdvancedRouteBar::List> AdvancedRouteBar::Lists() {
    return kLists;
}

const AdvancedRouteBar::List* AdvancedRouteBar::FindList(uint32_t commandId) {
    for (const List& list : kLists) {
        if (list.commandId == commandId) {
            return &list;
        }
    }
    return nullptr;
}

AdvancedRouteBar::AdvancedRouteBar() = default;

// The boxes go before the bar's own window does; left to the member's destructor, they would
// outlive DestroyUnmapped().
AdvancedRouteBar::~AdvancedRouteBar() {
    lists_.clear();
    DestroyUnmapped();
}

bool AdvancedRouteBar::Create(plat::MainFrame& frame) {
    if (!CreateToolBar(frame, kToolBarId, plat::DockSide::Top)) {
        return false;
    }
    SetText(LoadResString(kCaption));
    for (const List& list : kLists) {
        auto box = std::make_unique<plat::ComboBox>(
            list.commandId, plat::style::kDropDownList | plat::style::kTabStop);
        // The position is checked against the button count before the button is read. The button
        // must also carry the list's command, so a toolbar resource whose order differs from the
        // table makes creation fail.
        if (list.position >= ButtonCount() || ButtonAt(list.position).commandId != list.commandId ||
            !box->Create(this, {0, 0, list.width, kDropHeight}, true)) {
            return false;
        }
        // Strings are added in table order, which lets SelectedEntry() use the box's selection as
        // an index into the entries.
        for (uint32_t entry : list.entries) {
            box->AddString(LoadResString(entry));
        }
        SetSlotControl(list.position, *box, list.width);
        lists_[list.commandId] = std::move(box);
    }
    return true;
}

plat::ComboBox* AdvancedRouteBar::GetList(uint32_t commandId) const {
    const auto found = lists_.find(commandId);
    return found != lists_.end() ? found->second.get() : nullptr;
}

// The entry is found by its loaded text, not by its place in the table, so the texts within one
// list must differ for the right one to be shown.
bool AdvancedRouteBar::SelectEntry(uint32_t commandId, uint32_t entryId) {
    plat::ComboBox* box = GetList(commandId);
    const List* list = FindList(commandId);
    if (box == nullptr || list == nullptr) {
        return false;
    }
    const std::string text = LoadResString(entryId);
    for (int32_t i = 0; i < box->Count(); ++i) {
        if (box->ItemText(i) == text) {
            // An entry already shown is not set again, so repeated calls leave the box alone.
            if (box->CurSel() != i) {
                box->SetCurSel(i);
            }
            return true;
        }
    }
    ZASSERT_FAILED();
    return false;
}

// Turns the box's selection back into a string id: index 1 in list 32988 gives 21661. The negative
// test comes before the cast, since no selection would otherwise become a huge index.
uint32_t AdvancedRouteBar::SelectedEntry(uint32_t commandId) const {
    const plat::ComboBox* box = GetList(commandId);
    const List* list = FindList(commandId);
    if (box == nullptr || list == nullptr || box->CurSel() < 0 ||
        static_cast<size_t>(box->CurSel()) >= list->entries.size()) {
        return 0;
    }
    return list->entries[static_cast<size_t>(box->CurSel())];
}

void AdvancedRouteBar::UpdateCommandUi() {
    plat::ToolBar::UpdateCommandUi();
    for (const auto& [commandId, box] : lists_) {
        const plat::CommandUi ui = ResolveCommand(commandId);
        box->Enable(ui.IsEnabled());
    }
}

int64_t AdvancedRouteBar::DefaultMessage(const plat::Message& message) {
    // The lists' notifications: their codes would read as commands on their way on.
    const uint32_t id = plat::CommandIdOf(message.first);
    // Only commands whose id has a list are taken here; the bar's plain buttons go on to the base
    // class.
    if (message.id == plat::kMsgCommand && GetList(id) != nullptr) {
        auto* frame = dynamic_cast<PcbMainFrame*>(Frame());
        switch (plat::NotifyCodeOf(message.first)) {
            case plat::kNotifyComboSelChange:
                if (frame != nullptr) {
                    frame->OnRouteListChoice(id, SelectedEntry(id));
                }
                break;
            // Both focus codes share one call, with true for gaining the focus and false for
            // losing it.
            case plat::kNotifyComboSetFocus:
            case plat::kNotifyComboKillFocus:
                if (frame != nullptr) {
                    frame->OnRouteListFocus(plat::NotifyCodeOf(message.first) ==
                                            plat::kNotifyComboSetFocus);
                }
                break;
            default:
                break;
        }
        // Notifications with other codes, or with no board frame to receive them, end here as
        // well, so none is read as a command.
        return 0;
    }
    return plat::ToolBar::DefaultMessage(message);
}
