// What the user does in the design manager's pages: keys typed in the lists and the bars
// between the lists dragged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DMVRoomsList.h"
#include "Pcb/designmgr/DMVStrings.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/view/AView.h"
#include "platform/framework/ListView.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageQueue.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Pcb/designmgr/DesignManagerFixture.h"

namespace dmvtest {
namespace {

using Names = std::vector<std::string>;

class DesignManagerInput : public DesignManagerBoard {};

TEST_F(DesignManagerInput, ReleasingANavigationKeyWithoutCtrlHandsTheSelectionOn) {
    DesignManagerView& view = View();
    DMVRoomsList& rooms = *view.GetRoomsList();
    DMVComponentsList& components = *view.GetComponentsList();
    plat::ListView& window = *rooms.GetListWindow();
    const int32_t all = Row(rooms, std::string(AString::LoadResString(dmv::kAllRoomsKey)));
    const int32_t power = Row(rooms, "POWER");
    ASSERT_GE(all, 0);
    ASSERT_GE(power, 0);
    plat::SetFocus(&window);
    struct Case {
        int32_t held;  // 0 for none
        int32_t key;
        bool handsOn;
    };
    const Case cases[] = {
        {0, plat::kKeyDown, true},         {0, plat::kKeyPageUp, true},
        {0, plat::kKeyHome, true},         {0, plat::kKeyAdd, true},
        {0, 'P', true},                    {0, '7', true},
        {plat::kKeyShift, plat::kKeyEnd, true},
        {plat::kKeyControl, plat::kKeyDown, false},
        {plat::kKeyControl, 'P', false},   {0, plat::kKeyLeft, false},
        {0, plat::kKeyEnter, false},       {0, plat::kKeyF1, false},
    };
    for (const Case& c : cases) {
        rooms.ClickRow(all);
        ASSERT_EQ(Keys(components).size(), 4u);
        // The list window moves its selection as a key would, without telling the panel.
        window.SetSelected(all, false);
        window.SetSelected(power, true);
        if (c.held != 0) {
            backend.KeyDown(c.held);
        }
        backend.KeyUp(c.key);
        // Only the list window's keys: the panel's own note of the change stays queued.
        plat::TheMessageQueue().DispatchPostedTo(window.Id());
        if (c.held != 0) {
            backend.KeyUp(c.held);
            plat::TheMessageQueue().DispatchPostedTo(window.Id());
        }
        EXPECT_EQ(Keys(components), c.handsOn ? (Names{"R1", "R2"}) : (Names{"C10", "R1", "R2", "R10"}))
            << "key " << c.key << " held " << c.held;
    }
}

// A board view that notes the keys it is sent.
class KeyView : public AView {
public:
    int64_t HandleMessage(const plat::Message& m) override {
        if (m.id == plat::kMsgKeyDown) {
            keys.push_back(static_cast<uint32_t>(m.first));
        }
        return DefaultMessage(m);
    }
    std::vector<uint32_t> keys;
};

TEST_F(DesignManagerInput, ThePanelsShortcutsReachTheCurrentViewAndOtherKeysDoNot) {
    const uint32_t commands[] = {32971, 33084, 32816, 0};
    const uint32_t names[] = {14200, 14201, 14202, 0};
    KeybdMgr keyboard(commands, names, commands, names);
    keyboard.AssignById(plat::kKeyF1, 0, KeybdMgr::kGroup1, 14200);
    keyboard.AssignById('N', KeybdMgr::kCtrlBit, KeybdMgr::kGroup1, 14201);
    keyboard.AssignById('S', 0, KeybdMgr::kGroup1, 14202);
    KeybdMgr* previousKeyboard = TheKeybdMgr;
    TheKeybdMgr = &keyboard;
    KeyView board;
    ASSERT_TRUE(board.Create(nullptr, {0, 0, 200, 200}, false));
    test::ScopedCurrentContext current{&board, nullptr, &design};

    plat::ListView& window = *View().GetNetsList()->GetListWindow();
    plat::SetFocus(&window);
    const auto press = [&](int32_t key) {
        backend.KeyDown(key);
        plat::TheMessageQueue().DispatchPostedTo(window.Id());
    };
    press(plat::kKeyF1);
    press(plat::kKeyControl);
    press('N');
    backend.KeyUp('N');
    backend.KeyUp(plat::kKeyControl);
    // Bound to a command that is not the panel's, and not bound at all.
    press('S');
    press('Q');
    EXPECT_EQ(board.keys, (std::vector<uint32_t>{static_cast<uint32_t>(plat::kKeyF1), 'N'}));
    TheKeybdMgr = previousKeyboard;
}

TEST_F(DesignManagerInput, DraggingTheBarBetweenTwoListsMovesHeightFromOneToTheOther) {
    DesignManagerView& view = View();
    view.SetRect({0, 0, 300, 700});
    view.ShowPage(0);
    DMVRoomsList& rooms = *view.GetRoomsList();
    DMVComponentsList& components = *view.GetComponentsList();
    plat::Window& page = *rooms.Parent();
    const plat::Rect upper = rooms.GetRect();
    const plat::Rect lower = components.GetRect();
    ASSERT_GT(upper.Height(), 20);
    ASSERT_GT(lower.Height(), 60);
    const auto drag = [&](int32_t fromY, int32_t toY) {
        page.Send(plat::kMsgLeftDown, 0, plat::PackPoint(10, fromY));
        page.Send(plat::kMsgMouseMove, 0, plat::PackPoint(10, (fromY + toY) / 2));
        page.Send(plat::kMsgLeftUp, 0, plat::PackPoint(10, toY));
    };

    drag(upper.bottom + 1, upper.bottom + 41);
    EXPECT_EQ(rooms.GetRect().Height(), upper.Height() + 40);
    EXPECT_EQ(components.GetRect().top, lower.top + 40);
    EXPECT_EQ(components.GetRect().bottom, lower.bottom);
    // Each list keeps its height in the display settings.
    EXPECT_EQ(display.GetPanelSize(DMVBoardList::kRooms + 6), upper.Height() + 40);
    EXPECT_EQ(display.GetPanelSize(DMVBoardList::kComponents + 6), lower.Height() - 40);

    // A press inside a list moves no bar; a bar stops at the top of the list above.
    drag(upper.top + 10, upper.top + 60);
    EXPECT_EQ(rooms.GetRect().Height(), upper.Height() + 40);
    drag(rooms.GetRect().bottom, -500);
    EXPECT_EQ(rooms.GetRect().Height(), 0);
    EXPECT_EQ(components.GetRect().bottom, lower.bottom);

    // A page made taller keeps the stored proportions.
    view.SetRect({0, 0, 300, 1400});
    EXPECT_LE(rooms.GetRect().Height(), 2);
    EXPECT_GT(components.GetRect().Height(), lower.Height() + upper.Height());
}

}  // namespace
}  // namespace dmvtest
