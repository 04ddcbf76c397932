// Documents, child frames and templates: opening, failing to open, closing, activation.
#include <gtest/gtest.h>

#include "platform/framework/CopyData.h"
#include "tests/platform/framework/FrameworkFixture.h"

namespace {

using namespace fwtest;

using DocumentTest = FrameworkTest;

TEST_F(DocumentTest, OpeningMakesADocumentWithAFrameAndAnActiveView) {
    TestDocument* doc = Open("/designs/board.pcb");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTemplate(), tmpl);
    EXPECT_EQ(doc->GetPathName(), "/designs/board.pcb");
    EXPECT_EQ(doc->GetTitle(), "board.pcb");
    ASSERT_EQ(doc->Views().size(), 1u);
    TestView* view = ViewOf(doc);
    EXPECT_EQ(view->initialUpdates, 1);
    // One entry per OnActivateView call. Opening the second document below takes activation away,
    // so the same record then reads true, false.
    EXPECT_EQ(view->activations, (std::vector<bool>{true}));
    EXPECT_EQ(main->GetActiveChild(), FrameOf(doc));
    EXPECT_TRUE(FrameOf(doc)->IsShown());
    EXPECT_EQ(FocusWindow(), view);
    EXPECT_EQ(view->GetRect(), FrameOf(doc)->ClientRect());

    TestDocument* untitled = Open("");
    EXPECT_EQ(untitled->GetTitle(), "Untitled");
    EXPECT_TRUE(untitled->GetPathName().empty());
    EXPECT_EQ(view->activations, (std::vector<bool>{true, false}));
    EXPECT_EQ(app.CountDocuments(), 2u);
}

TEST_F(DocumentTest, AFailedOpenLeavesNoDocumentAndNoWindow) {
    Open("a.pcb");
    // The template's factory copies this flag when it makes the document, so it has to be set
    // before Open, and it stays set for later opens in the same test.
    failNextOpen = true;
    EXPECT_EQ(Open("bad.pcb"), nullptr);
    // Handles whatever the failed open left queued, so the counts below describe the settled
    // state.
    TheMessageQueue().Pump();
    EXPECT_EQ(app.CountDocuments(), 1u);
    EXPECT_EQ(main->ChildFrames().size(), 1u);
    EXPECT_EQ(main->GetActiveChild(), main->ChildFrames().front().get());
}

TEST_F(DocumentTest, ClosingAFrameClosesItsDocumentAndActivatesAnother) {
    TestDocument* a = Open("a.pcb");
    TestDocument* b = Open("b.pcb");
    // Send handles the message before returning, so the document is already deleted at the checks
    // below without pumping the queue.
    FrameOf(b)->Send(kMsgClose);
    EXPECT_EQ(app.CountDocuments(), 1u);
    EXPECT_EQ(main->GetActiveChild(), FrameOf(a));
    EXPECT_EQ(log, (std::vector<std::string>{"open a.pcb", "open b.pcb", "deleted b.pcb"}));

    // A document that refuses keeps its frame.
    a->refuseClose = true;
    FrameOf(a)->Send(kMsgClose);
    EXPECT_EQ(app.CountDocuments(), 1u);
    EXPECT_TRUE(FrameOf(a)->Exists());
}

TEST_F(DocumentTest, TheCloseCommandClosesTheActiveDocumentUnlessItRefuses) {
    TestDocument* a = Open("a.pcb");
    TestDocument* b = Open("b.pcb");
    b->refuseClose = true;
    // True means the command was handled, not that anything closed: b, active as the last one
    // opened, refuses and both documents remain.
    EXPECT_TRUE(main->ExecuteCommand(kCommandFileClose));
    EXPECT_EQ(app.CountDocuments(), 2u);
    b->refuseClose = false;
    // The same command again, this time arriving as a packed command message instead of a direct
    // call.
    main->Send(kMsgCommand, PackCommand(kCommandFileClose));
    TheMessageQueue().Pump();
    EXPECT_EQ(app.CountDocuments(), 1u);
    EXPECT_EQ(main->GetActiveChild(), FrameOf(a));
}

TEST_F(DocumentTest, ADocumentShownInTwoFramesOutlivesClosingOne) {
    TestDocument* doc = Open("a.pcb");
    ChildFrame* second = main->AddChildFrame(std::make_unique<TestChildFrame>(), {0, 0, 200, 100});
    ASSERT_NE(second->AddView(std::make_unique<TestView>(), doc), nullptr);
    // The second frame is made active first, so that closing it has to hand activation back to the
    // original frame.
    second->ActivateFrame();
    second->Send(kMsgClose);
    EXPECT_EQ(doc->Views().size(), 1u);
    EXPECT_EQ(app.CountDocuments(), 1u);
    // FrameOf goes through the first view, and with one view left that is the one in the original
    // frame.
    EXPECT_EQ(main->GetActiveChild(), FrameOf(doc));
    // Its last view going closes it.
    FrameOf(doc)->Destroy();
    TheMessageQueue().Pump();
    EXPECT_EQ(app.CountDocuments(), 0u);
}

// The untitled-document replacement a derived document builds on these classes.
TEST_F(DocumentTest, AnOpeningDocumentMayCloseTheUntitledOneItReplaces) {
    TestDocument* untitled = Open("");
    ASSERT_NE(untitled, nullptr);
    const Rect placed{30, 40, 330, 240};
    FrameOf(untitled)->SetRect(placed);
    // Overrides the open completely: the base is not called, so the path is not read, nothing is
    // logged and failOpen has no effect.
    struct Replacing : TestDocument {
        Rect taken;
        bool OnOpenDocument(const std::string& path) override {
            // At this point the new document already has its own view and frame, but the active
            // child is still the untitled document's frame.
            ChildFrame* active = TheApplication()->GetMainFrame()->GetActiveChild();
            Document* other = active->GetActiveDocument();
            // The count includes the document being opened, so 2 means the untitled one is the
            // sole other. It must also be unmodified and without a path, or it is kept.
            if (other != this && !other->IsModified() && other->GetPathName().empty() &&
                TheApplication()->CountDocuments() == 2) {
                // The rectangle is read before the close, because closing the other document takes
                // its frame away; neither active nor other is used after that.
                taken = active->GetRect();
                Views().front()->GetFrame()->SetRect(taken);
                other->OnCloseDocument();
            }
            return true;
        }
    };
    // A second template, so its documents are counted apart from those of tmpl: at the end tmpl
    // has 0 while the application has 1.
    DocTemplate* replacing = app.AddDocTemplate(std::make_unique<TestTemplate>(
        141, [] { return std::make_unique<Replacing>(); },
        [] { return std::make_unique<TestChildFrame>(); },
        [] { return std::make_unique<TestView>(); }));
    Document* doc = replacing->OpenDocumentFile("b.pcb");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(static_cast<Replacing*>(doc)->taken, placed);
    EXPECT_EQ(app.CountDocuments(), 1u);
    EXPECT_EQ(tmpl->DocumentCount(), 0u);
    EXPECT_EQ(main->ChildFrames().size(), 1u);
    EXPECT_EQ(main->GetActiveChild(), doc->Views().front()->GetFrame());
    EXPECT_EQ(main->GetActiveChild()->GetRect(), placed);
}

TEST_F(DocumentTest, ClosingTheMainFrameClosesEveryDocumentAndQuits) {
    Open("a.pcb");
    TestDocument* b = Open("b.pcb");
    b->refuseClose = true;
    // One refusing document is enough to keep the main frame and to stop the application from
    // quitting.
    main->Send(kMsgClose);
    EXPECT_TRUE(main->Exists());
    EXPECT_FALSE(TheMessageQueue().IsQuitting());
    b->refuseClose = false;
    // Posted rather than sent, so that the loop in Run takes it from the queue, closes everything
    // and returns 0.
    main->Post(kMsgClose);
    EXPECT_EQ(app.Run(backend), 0);
    // The fixture still owns the frame object, so it can be asked after its window is gone.
    EXPECT_FALSE(main->Exists());
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_EQ(app.CountDocuments(), 0u);
}

TEST_F(DocumentTest, IdleWorkOfTheApplicationRunsInItsLoop) {
    struct IdleApp : TestApp {
        std::vector<int32_t> counts;
        bool OnIdle(int32_t count) override {
            counts.push_back(count);
            // Returning true for count 0 asks for another idle call; count 1 then posts quit code
            // 5, which ExitInstance turns into the 6 that Run returns.
            if (count == 1) {
                TheMessageQueue().PostQuit(5);
            }
            return true;
        }
        int32_t ExitInstance(int32_t code) override { return code + 1; }
    };
    IdleApp idleApp;  // now the current application
    EXPECT_EQ(idleApp.Run(backend), 6);
    EXPECT_EQ(idleApp.counts, (std::vector<int32_t>{0, 1}));
}

}  // namespace
