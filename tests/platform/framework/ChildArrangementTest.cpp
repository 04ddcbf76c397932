// The window commands that cascade, tile and line up the child frames and open another window
// on a document, and the child frames' and the main frame's titles.
#include "platform/framework/ChildArrangement.h"

#include "platform/framework/Input.h"

#include "tests/platform/framework/FrameworkFixture.h"

namespace fwtest {
namespace {

// Sends window commands to the main frame and reads back the rectangles, show states and titles of
// its child frames. The arranging tests fill the frame through Child, which adds small children in
// a chosen show state; the title tests open documents instead and take the frames from those.
// Command packs an id into a command message, so the tests go in by the message route. A title is
// brought up to date by UpdateCommandUi, so it has to run between a change and the check of the
// text.
class ChildArrangementTest : public FrameworkTest {
protected:
    // The main frame takes ownership, and the returned pointer is only borrowed. Every child
    // starts at the same small rectangle, so a command that moves one shows in GetRect.
    ChildFrame* Child(ShowState state = ShowState::Normal) {
        ChildFrame* child = main->AddChildFrame(std::make_unique<TestChildFrame>(), {5, 5, 50, 50});
        child->ActivateFrame(state == ShowState::Maximized   ? kShowMaximized
                             : state == ShowState::Minimized ? kShowMinimize
                                                             : kShowNormal);
        return child;
    }
    void Command(uint32_t id) { main->Send(kMsgCommand, PackCommand(id)); }
};

TEST_F(ChildArrangementTest, TilingSharesTheAreaRowByRowAndRestoresMaximisedChildren) {
    ChildFrame* a = Child();
    ChildFrame* b = Child(ShowState::Maximized);
    ChildFrame* c = Child();
    ChildFrame* icon = Child(ShowState::Minimized);
    // Taken before the command, since a minimised child must get no cell and stay where it was.
    const Rect before = icon->GetRect();
    Command(kCommandWindowTile);
    const Rect area = main->ChildAreaRect();
    // The halves are rounded down, so an odd pixel goes to the right column: a width of 801 gives
    // 400 on the left and 401 on the right. The same holds for the rows.
    const int32_t midX = area.left + area.Width() / 2;
    const int32_t midY = area.top + area.Height() / 2;
    EXPECT_EQ(a->GetRect(), (Rect{area.left, area.top, midX, midY}));
    EXPECT_EQ(b->GetRect(), (Rect{midX, area.top, area.right, midY}));
    EXPECT_EQ(b->GetShowState(), ShowState::Normal);
    // The last row's windows share its whole width.
    EXPECT_EQ(c->GetRect(), (Rect{area.left, midY, area.right, area.bottom}));
    EXPECT_EQ(icon->GetRect(), before);
    EXPECT_EQ(icon->GetShowState(), ShowState::Minimized);
}

TEST_F(ChildArrangementTest, CascadingStepsEachChildByACaptionAndKeepsThemInside) {
    std::vector<ChildFrame*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(Child());
    }
    Command(kCommandWindowCascade);
    const Rect area = main->ChildAreaRect();
    // Child i stands i steps in from the corner of the area, so the third one is two captions and
    // ten pixels in.
    const int32_t step = GetCaptionHeight() + 5;
    for (size_t i = 0; i < children.size(); ++i) {
        const Rect r = children[i]->GetRect();
        EXPECT_EQ(r.left, area.left + step * static_cast<int32_t>(i));
        EXPECT_EQ(r.top, area.top + step * static_cast<int32_t>(i));
        EXPECT_LE(r.right, area.right);
        EXPECT_LE(r.bottom, area.bottom);
        // Comparing with the first child catches a later one being narrowed just to keep its right
        // edge inside the area.
        EXPECT_EQ(r.Width(), children[0]->GetRect().Width());
    }
}

TEST_F(ChildArrangementTest, AtIdleAChildFrameTakesItsDocumentsTitle) {
    TestDocument* document = Open("/designs/board.pcb");
    ASSERT_NE(document, nullptr);
    ChildFrame* frame = FrameOf(document);
    EXPECT_EQ(frame->Text(), "");
    main->UpdateCommandUi();
    EXPECT_EQ(frame->Text(), "board.pcb");
    // The frame already shows the old title here, so the next update has to replace a text and not
    // merely fill an empty one.
    document->SetTitle("renamed.pcb");
    main->UpdateCommandUi();
    EXPECT_EQ(frame->Text(), "renamed.pcb");
}

TEST_F(ChildArrangementTest, TheMainFrameNamesTheProgramAndTheActiveWindow) {
    main->SetText("kept");
    main->UpdateCommandUi();
    EXPECT_EQ(main->Text(), "kept");  // without a program name the text is the owner's
    main->SetAppTitle("Viewer");
    main->UpdateCommandUi();
    EXPECT_EQ(main->Text(), "Viewer");
    TestDocument* document = Open("/designs/board.pcb");
    ASSERT_NE(document, nullptr);
    main->UpdateCommandUi();
    EXPECT_EQ(main->Text(), "Viewer - board.pcb");
    // The new window is the active one, so the main frame's title takes its number.
    Command(kCommandWindowNew);
    main->UpdateCommandUi();
    EXPECT_EQ(main->Text(), "Viewer - board.pcb:2");
    // Two windows show the document, so two closes are needed. The queue is pumped between them so
    // that the second GetActiveChild finds the window that is left.
    main->GetActiveChild()->Send(kMsgClose);
    TheMessageQueue().Pump();
    main->GetActiveChild()->Send(kMsgClose);
    TheMessageQueue().Pump();
    main->UpdateCommandUi();
    EXPECT_EQ(main->Text(), "Viewer");
}

TEST_F(ChildArrangementTest, ArrangingIconsLinesUpTheMinimisedChildrenAlongTheBottom) {
    // The width matters: two icons fit in 400 pixels and a third does not only while
    // kMinimisedChildWidth is from 134 to 200.
    main->SetRect({0, 0, 400, 300});
    ChildFrame* normal = Child();
    const Rect before = normal->GetRect();
    std::vector<ChildFrame*> icons;
    for (int i = 0; i < 3; ++i) {
        icons.push_back(Child(ShowState::Minimized));
    }
    Command(kCommandWindowArrange);
    const Rect area = main->ChildAreaRect();
    const int32_t height = GetCaptionHeight() + 4;
    const int32_t width = kMinimisedChildWidth;
    EXPECT_EQ(normal->GetRect(), before);
    EXPECT_EQ(icons[0]->GetRect(),
              (Rect{area.left, area.bottom - height, area.left + width, area.bottom}));
    EXPECT_EQ(icons[1]->GetRect(), (Rect{area.left + width, area.bottom - height,
                                         area.left + 2 * width, area.bottom}));
    // Two fit in a row of 400 pixels: the third starts the row above.
    EXPECT_EQ(icons[2]->GetRect(), (Rect{area.left, area.bottom - 2 * height, area.left + width,
                                         area.bottom - height}));
}

TEST_F(ChildArrangementTest, ANewWindowShowsTheActiveDocumentAgainAndTheTitlesNumberThem) {
    TestDocument* document = Open("/designs/board.pcb");
    ASSERT_NE(document, nullptr);
    ChildFrame* first = FrameOf(document);
    Command(kCommandWindowNew);
    // Stops the test here on failure, because the next line indexes the second view.
    ASSERT_EQ(document->Views().size(), 2u);
    ChildFrame* second = document->Views()[1]->GetFrame();
    EXPECT_NE(second, first);
    EXPECT_EQ(main->GetActiveChild(), second);
    EXPECT_EQ(static_cast<TestView*>(document->Views()[1])->initialUpdates, 1);
    main->UpdateCommandUi();
    EXPECT_EQ(first->Text(), "board.pcb:1");
    EXPECT_EQ(second->Text(), "board.pcb:2");
    // Closing one window leaves the document open in the other.
    second->Send(kMsgClose);
    TheMessageQueue().Pump();
    ASSERT_EQ(document->Views().size(), 1u);
    main->UpdateCommandUi();
    // With a single window left the number goes away again.
    EXPECT_EQ(first->Text(), "board.pcb");
}

}  // namespace
}  // namespace fwtest
