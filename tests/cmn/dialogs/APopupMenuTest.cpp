// Context menus of string ids: items and separators, the operation a pick calls with its
// string id, positions past the twentieth reaching the main frame as plain commands, broken
// lists, and the point taken from the current view.
#include "cmn/dialogs/APopupMenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "cmn/shell/ContextMgr.h"
#include "platform/framework/Application.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedPopupMenus.h"

namespace {

struct Call {
    plat::MainFrame* frame;
    int32_t stringId;
    int32_t operation;
    bool operator==(const Call&) const = default;
};
std::vector<Call> calls;

template <int32_t N>
void Operation(plat::MainFrame& frame, int32_t stringId) {
    calls.push_back({&frame, stringId, N});
}

// A main frame that writes down the commands it is sent.
class CommandFrame : public plat::MainFrame {
public:
    std::vector<uint32_t> commands;

protected:
    int64_t DefaultMessage(const plat::Message& message) override {
        if (message.id == plat::kMsgCommand) {
            commands.push_back(plat::CommandIdOf(message.first));
        }
        return plat::MainFrame::DefaultMessage(message);
    }
};

class APopupMenuTest : public testing::Test {
protected:
    APopupMenuTest()
        : strings_({{2042, "Highlight Net"}, {2045, "Zoom to Net"}, {2050, "Properties"}}) {
        plat::TheMessageQueue().Reset();
        calls.clear();
        main.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&main);
    }
    ~APopupMenuTest() override {
        CurrentView = nullptr;
        main.Destroy();
        app.SetMainFrame(nullptr);
        plat::TheMessageQueue().Reset();
    }

    plat::HeadlessBackend backend;
    plat::Application app;
    CommandFrame main;
    test::ScriptedPopupMenus menus;

private:
    test::ScopedResourceStrings strings_;
};

TEST_F(APopupMenuTest, PickedItemCallsItsOperationWithItsStringId) {
    APopupMenu menu;
    const int32_t ids[] = {2042, APopupMenu::kSeparator, 2045, 0};
    const APopupMenuOperation operations[] = {&Operation<1>, nullptr, &Operation<3>, nullptr};
    menu.SetItems(ids, operations);
    ASSERT_EQ(menu.Count(), 3u);
    EXPECT_EQ(menu.Item(0).commandId, 1024u);
    EXPECT_EQ(menu.Item(0).text, "Highlight Net");
    EXPECT_EQ(menu.Item(1).kind, plat::MenuItem::Kind::Separator);
    EXPECT_EQ(menu.Item(2).commandId, 1026u);
    EXPECT_EQ(menu.Item(2).text, "Zoom to Net");

    test::ViewScene scene;
    ASSERT_EQ(CurrentView, scene.view);
    menus.Queue(1026);
    EXPECT_EQ(menu.Track(10, 20), 1026u);
    EXPECT_EQ(calls, (std::vector<Call>{{&main, 2045, 3}}));
    ASSERT_EQ(menus.ShownMenus().size(), 1u);
    EXPECT_EQ(menus.ShownMenus()[0].at, scene.Screen(10, 20));
    EXPECT_EQ(menus.ShownMenus()[0].texts,
              (std::vector<std::string>{"Highlight Net", "-", "Zoom to Net"}));

    // Nothing chosen calls nothing; the same menu can be tracked again.
    EXPECT_EQ(menu.Track(10, 20), 0u);
    menus.Queue(1024);
    menu.Track(0, 0);
    EXPECT_EQ(calls.back(), (Call{&main, 2042, 1}));
}

TEST_F(APopupMenuTest, PositionsFromTheTwentiethOnReachTheMainFrameAsCommands) {
    std::vector<int32_t> ids(22, 2050);
    ids.push_back(0);
    std::vector<APopupMenuOperation> operations(22, &Operation<7>);
    operations.push_back(nullptr);
    APopupMenu menu;
    menu.SetItems(ids.data(), operations.data());
    test::AssertRecorder rec;  // no current view
    menus.Queue(1024 + 19);
    menu.Track(5, 5);
    EXPECT_EQ(calls.size(), 1u);
    menus.Queue(1024 + 20);
    menu.Track(5, 5);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(main.commands.back(), 1044u);
    EXPECT_EQ(menus.ShownMenus().back().at, (plat::Point{5, 5}));
    EXPECT_EQ(rec.Count(), 2u);
}

TEST_F(APopupMenuTest, BrokenListsAreReportedAndCallNothing) {
    APopupMenu::MessageHandler handler;
    test::AssertRecorder rec;
    EXPECT_TRUE(handler.OnItem(1024));  // no lists
    EXPECT_EQ(rec.Count(), 1u);

    const int32_t ids[] = {2042, APopupMenu::kSeparator, 2045, 0};
    const APopupMenuOperation operations[] = {&Operation<1>, nullptr, nullptr, nullptr};
    handler.SetLists(ids, operations);
    EXPECT_EQ(handler.Count(), 3);
    rec.Clear();
    EXPECT_TRUE(handler.OnItem(1025));  // a separator
    EXPECT_TRUE(handler.OnItem(1026));  // no operation
    EXPECT_TRUE(handler.OnItem(1030));  // beyond the list
    EXPECT_GE(rec.Count(), 3u);
    EXPECT_TRUE(calls.empty());

    rec.Clear();
    app.SetMainFrame(nullptr);
    APopupMenu orphan;
    EXPECT_EQ(orphan.Handler(), nullptr);
    EXPECT_EQ(orphan.Track(0, 0), 0u);
    EXPECT_GE(rec.Count(), 2u);
    app.SetMainFrame(&main);
}

}  // namespace
