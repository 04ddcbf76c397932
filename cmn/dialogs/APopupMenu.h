// Context menus built from resource string ids: each item calls an operation of the main frame
// with its string id when the user picks it. A hidden window of the main frame owns the menu
// while it is tracked and dispatches the choice; only the first 20 positions dispatch, later
// ones reach the main frame as their plain command ids.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/Frame.h"
#include "platform/framework/Menu.h"
#include "platform/framework/Window.h"

// What an item does: an operation on the main frame, given the item's string id.
using APopupMenuOperation = void (*)(plat::MainFrame& mainFrame, int32_t stringId);

class APopupMenu : public plat::Menu {
public:
    // The item at position p (separators count) has the command id 1024 + p.
    static constexpr uint32_t kFirstItemId = 1024;
    static constexpr uint32_t kLastDispatchedId = kFirstItemId + 19;
    // In the string-id list: a separator; the list ends with 0, the operation list with null.
    static constexpr int32_t kSeparator = -1;

    class MessageHandler : public plat::Window {
    public:
        MessageHandler();
        ~MessageHandler() override;
        // Copies both lists, up to and with their terminators; both must be given.
        void SetLists(const int32_t* stringIds, const APopupMenuOperation* operations);
        // Calls the item's operation; always handled.
        bool OnItem(uint32_t commandId);
        int32_t Count() const { return count_; }

    private:
        std::vector<int32_t> stringIds_;
        std::vector<APopupMenuOperation> operations_;
        int32_t count_ = 0;
    };

    APopupMenu();
    ~APopupMenu();
    APopupMenu(const APopupMenu&) = delete;
    APopupMenu& operator=(const APopupMenu&) = delete;

    // The operation list is as long as the string-id list.
    void SetItems(const int32_t* stringIds, const APopupMenuOperation* operations);
    // At client coordinates of the current view: the command chosen, 0 for none.
    uint32_t Track(int32_t x, int32_t y);
    MessageHandler* Handler() const { return handler_.get(); }

private:
    std::vector<int32_t> stringIds_;
    std::vector<APopupMenuOperation> operations_;
    std::unique_ptr<MessageHandler> handler_;
};
