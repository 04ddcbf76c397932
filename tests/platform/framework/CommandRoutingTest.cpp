// Commands by id through view, document, template, child frame, main frame and application.
#include <gtest/gtest.h>

#include "platform/framework/CommandUi.h"
#include "platform/framework/ControlNotify.h"
#include "tests/platform/framework/FrameworkFixture.h"

namespace {

using namespace fwtest;

// Checks who takes a command id on its way from the active child's view through document,
// template, child frame and main frame to the application. The handlers write names to a shared
// log, so its contents show who ran and in what order. ExecuteCommand goes straight to the
// handlers, while a command message first asks whether the command is allowed. QueryCommand
// follows the same route through the update handlers and runs no command.
constexpr uint32_t kId = 32800;

class CommandRoutingTest : public FrameworkTest {
protected:
    // Maps kId on the named targets; each handler logs its target's name.
    void MapOn(const std::string& targets, uint32_t id = kId) {
        // Generic because the targets are of different types. The handler copies the name, since
        // it runs after this call has returned.
        auto map = [this, id](auto* target, const std::string& name) {
            target->MapCommand(id, [this, name] { log.push_back(name); });
        };
        // A letter not listed below maps nothing and raises no error.
        for (char c : targets) {
            switch (c) {
                case 'v':
                    map(ViewOf(doc), "view");
                    break;
                case 'd':
                    map(doc, "document");
                    break;
                case 't':
                    map(tmpl, "template");
                    break;
                case 'c':
                    map(FrameOf(doc), "child");
                    break;
                case 'm':
                    map(main.get(), "main");
                    break;
                case 'a':
                    map(&app, "app");
                    break;
            }
        }
    }
    void SetUp() override {
        FrameworkTest::SetUp();
        doc = Open("");
        ASSERT_NE(doc, nullptr);
        // Opening a document can write to the log, as "open b.pcb" does in a later test, so it is
        // emptied before the test body starts.
        log.clear();
    }
    // Borrowed, not owned. The tests that close the document leave this pointer alone afterwards.
    TestDocument* doc = nullptr;
};

TEST_F(CommandRoutingTest, TheFirstTargetInOrderTakesTheCommand) {
    // The first six cases drop one target at a time from the front, so each target has a turn as
    // the first. The last maps the application before the main frame and still expects "main": the
    // order of mapping does not count.
    const struct {
        const char* mapped;
        const char* taker;
    } cases[] = {{"vdtcma", "view"}, {"dtcma", "document"}, {"tcma", "template"}, {"cma", "child"},
                 {"ma", "main"},     {"a", "app"},          {"am", "main"}};
    uint32_t id = kId;
    for (const auto& c : cases) {
        // Handlers from earlier cases stay mapped, so each case needs an id of its own. With a
        // shared id the view of the first case would take all the later ones.
        ++id;
        MapOn(c.mapped, id);
        log.clear();
        EXPECT_TRUE(main->ExecuteCommand(id)) << c.mapped;
        EXPECT_EQ(log, (std::vector<std::string>{c.taker})) << c.mapped;
    }
}

TEST_F(CommandRoutingTest, AnUnmappedCommandIsRefusedAndDisabled) {
    EXPECT_FALSE(main->ExecuteCommand(kId));
    // The result tells whether the command was taken: 0 here, 1 when a handler ran.
    EXPECT_EQ(main->Send(kMsgCommand, kId), 0);
    EXPECT_FALSE(main->QueryCommand(kId).IsEnabled());
}

TEST_F(CommandRoutingTest, ACommandMessageToTheMainFrameIsRouted) {
    MapOn("d");
    EXPECT_EQ(main->Send(kMsgCommand, kId), 1);
    main->Post(kMsgCommand, kId);
    TheMessageQueue().Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"document", "document"}));
}

// A command its update handler disables is not carried out, whoever sends it; one without an
// update handler, or whose handler leaves the state alone, is.
TEST_F(CommandRoutingTest, ACommandMessageOfADisabledCommandIsNotCarriedOut) {
    MapOn("d", kId);
    MapOn("d", kId + 1);
    MapOn("d", kId + 2);
    doc->MapUpdate(kId, [](CommandUi& ui) { ui.Enable(false); });
    doc->MapUpdate(kId + 1, [](CommandUi& ui) { ui.SetCheck(1); });
    EXPECT_FALSE(main->IsCommandAllowed(kId));
    EXPECT_TRUE(main->IsCommandAllowed(kId + 1));
    EXPECT_TRUE(main->IsCommandAllowed(kId + 2));
    for (uint32_t id : {kId, kId + 1, kId + 2}) {
        main->Send(kMsgCommand, PackCommand(id, kNotifyAccelerator));
        main->Post(kMsgCommand, id);
    }
    TheMessageQueue().Pump();
    // Three ids, each sent once and posted once, make six messages. The two for the disabled kId
    // are dropped, which leaves four.
    EXPECT_EQ(log.size(), 4u);
    // The program's own route to a handler asks no rule.
    EXPECT_TRUE(main->ExecuteCommand(kId));
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(CommandRoutingTest, WithoutAChildOnlyTheMainFrameAndApplicationAreAsked) {
    // The view is mapped as well, so "main" alone in the log shows that the closed view is no
    // longer asked.
    MapOn("vm");
    doc->OnCloseDocument();
    TheMessageQueue().FlushDeferred();
    log.clear();
    EXPECT_EQ(main->GetActiveChild(), nullptr);
    EXPECT_TRUE(main->ExecuteCommand(kId));
    EXPECT_EQ(log, (std::vector<std::string>{"main"}));
}

TEST_F(CommandRoutingTest, RangeHandlersGetTheIdAndMayDecline) {
    ViewOf(doc)->MapCommandRange(100, 199, [this](uint32_t id) {
        log.push_back("view " + std::to_string(id));
        // Returning false declines the id, so 150 goes on to the application and is logged twice,
        // while 100 stops at the view.
        return id != 150;
    });
    app.MapCommandRange(150, 150, [this](uint32_t id) {
        log.push_back("app " + std::to_string(id));
        return true;
    });
    EXPECT_TRUE(main->ExecuteCommand(100));
    EXPECT_TRUE(main->ExecuteCommand(150));
    // 200 is just past the end of the view's range, and the application's covers 150 alone.
    EXPECT_FALSE(main->ExecuteCommand(200));
    EXPECT_EQ(log, (std::vector<std::string>{"view 100", "view 150", "app 150"}));
}

TEST_F(CommandRoutingTest, UpdateHandlersSetStateAlongTheSameRoute) {
    // The document answers before the main frame; the main frame's handler is never asked.
    doc->MapUpdate(kId, [](CommandUi& ui) {
        ui.Enable(false);
        ui.SetCheck(1);
        ui.SetText("Grid 10");
    });
    main->MapUpdate(kId, [](CommandUi& ui) { ui.Enable(true); });
    // With a taker on the main frame the command would count as enabled, so the disabled result
    // must come from the document's update handler.
    MapOn("m");
    const CommandUi ui = main->QueryCommand(kId);
    EXPECT_FALSE(ui.IsEnabled());
    EXPECT_EQ(ui.Check(), 1);
    EXPECT_EQ(ui.Text(), std::optional<std::string>("Grid 10"));
    EXPECT_TRUE(log.empty());  // asking never runs the command

    // Without an update handler a command is enabled when someone would take it.
    FrameOf(doc)->MapCommand(kId + 1, [] {});
    EXPECT_TRUE(main->QueryCommand(kId + 1).IsEnabled());
    // No command handler is mapped for these ids, so the answer is the update handler's alone:
    // 32802 is even and enabled, 32803 is odd and disabled.
    app.MapUpdateRange(kId + 2, kId + 9, [](CommandUi& ui) { ui.Enable(ui.CommandId() % 2 == 0); });
    EXPECT_TRUE(main->QueryCommand(kId + 2).IsEnabled());
    EXPECT_FALSE(main->QueryCommand(kId + 3).IsEnabled());
}

TEST_F(CommandRoutingTest, TheActiveChildDecidesWhichDocumentIsAsked) {
    TestDocument* second = Open("b.pcb");
    ASSERT_NE(second, nullptr);
    doc->MapCommand(kId, [this] { log.push_back("first"); });
    second->MapCommand(kId, [this] { log.push_back("second"); });
    // The document opened last is active, so it is asked first; activating the other frame then
    // moves the route to its document.
    main->ExecuteCommand(kId);
    FrameOf(doc)->ActivateFrame();
    main->ExecuteCommand(kId);
    EXPECT_EQ(log, (std::vector<std::string>{"open b.pcb", "second", "first"}));
}

TEST_F(CommandRoutingTest, AHandlerMayCloseItsOwnDocument) {
    ViewOf(doc)->MapCommand(kId, [this] { doc->OnCloseDocument(); });
    EXPECT_EQ(main->Send(kMsgCommand, kId), 1);
    // Checked with no pump or flush in between, so the close must be complete by the time Send
    // returns, although the handler belonged to the closed document's view.
    EXPECT_EQ(app.CountDocuments(), 0u);
    EXPECT_TRUE(main->ChildFrames().empty());
}

}  // namespace
