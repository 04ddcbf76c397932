// Popup menus of the selection.
#define ZASSERT_SOURCE "cmn/SelMenu"

#include "cmn/select/SelectMenu.h"

#include <vector>

#include "cmn/dialogs/APopupMenu.h"
#include "cmn/shell/AMainFrame.h"
#include "gen/Assert.h"
#include "platform/framework/Frame.h"

namespace {

// A menu is built from a zero-terminated array of string ids, with RunItem as the operation of
// each entry. When an item runs, its string id decides the route: the two highlight ids become
// main frame commands, and other ids go unchanged to the selection tool.
constexpr int32_t kHighlightItem = 2044;
constexpr int32_t kUnhighlightItem = 2045;
constexpr uint32_t kHighlightCommand = 32809;
constexpr uint32_t kUnhighlightCommand = 32810;

void RunFrameCommand(plat::MainFrame& frame, uint32_t commandId) {
    frame.RouteCommand(commandId, plat::CommandTarget::Route::Execute, nullptr);
}

// For example, 2044 routes command 32809 through the frame, while 2043 is passed on as 2043.
void RunItem(plat::MainFrame& frame, int32_t stringId) {
    if (stringId == kHighlightItem) {
        RunFrameCommand(frame, kHighlightCommand);
    } else if (stringId == kUnhighlightItem) {
        RunFrameCommand(frame, kUnhighlightCommand);
    } else {
        SelectToolPopupCommand(static_cast<uint32_t>(stringId));
    }
}

}  // namespace

std::unique_ptr<APopupMenu> MakeSelectMenu(const uint32_t* stringIds) {
    if (stringIds == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    std::vector<int32_t> ids;
    std::vector<APopupMenuOperation> operations;
    for (const uint32_t* id = stringIds; *id != 0; ++id) {
        ids.push_back(static_cast<int32_t>(*id));
        operations.push_back(&RunItem);
    }
    // The loop stops before the terminator, so it is added again here, with a null operation to
    // keep both arrays equally long.
    ids.push_back(0);
    operations.push_back(nullptr);
    auto menu = std::make_unique<APopupMenu>();
    if (menu->Handler() == nullptr) {
        return nullptr;
    }
    menu->SetItems(ids.data(), operations.data());
    return menu;
}

std::unique_ptr<APopupMenu> MakeDefaultSelectMenu() {
    static constexpr uint32_t kItems[] = {2043, 2042, 2044, 2045, 2196, 2197, 0};
    return MakeSelectMenu(kItems);
}
