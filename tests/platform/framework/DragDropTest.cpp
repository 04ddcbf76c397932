// Drag and drop on the framework's own input: formats, the targets under the pointer, the
// source's answers, and what the drag leaves in the queue.
#include "platform/framework/DragDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/Input.h"
#include "platform/framework/MessageQueue.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/platform/framework/FrameworkFixture.h"

namespace {

using namespace plat;

class RecordingTarget : public DropTarget {
public:
    uint32_t answer = kDropEffectCopy | kDropEffectMove;
    bool take = true;
    std::vector<std::string> log;
    uint32_t OnDragEnter(Window&, const DataObject&, uint64_t, Point p) override {
        log.push_back("enter " + Text(p));
        return answer;
    }
    uint32_t OnDragOver(Window&, const DataObject&, uint64_t, Point p) override {
        log.push_back("over " + Text(p));
        return answer;
    }
    void OnDragLeave(Window&) override { log.push_back("leave"); }
    bool OnDrop(Window&, const DataObject& data, uint32_t effect, Point p) override {
        log.push_back("drop " + std::to_string(effect) + " " + Text(p) + " " +
                      std::to_string(data.GetData(kFormat)->size()));
        return take;
    }
    static std::string Text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static inline uint32_t kFormat = 0;
};

// Answers Cancel once the flag is set, as a source told by its receiver to stop.
class FlagSource : public DropSource {
public:
    bool cancel = false;
    DragAnswer QueryContinueDrag(bool escape, uint64_t keys) override {
        return cancel ? DragAnswer::Cancel : DropSource::QueryContinueDrag(escape, keys);
    }
};

class DragDropTest : public testing::Test {
protected:
    void SetUp() override {
        TheMessageQueue().Reset();
        ResetHeadlessInput();
        ASSERT_TRUE(source.Create(nullptr, {0, 0, 100, 100}, true));
        ASSERT_TRUE(target.Create(nullptr, {200, 0, 300, 100}, true));
        ASSERT_TRUE(inner.Create(&target, {10, 20, 60, 80}, true));
        ASSERT_TRUE(RegisterDropTarget(target, &recorder));
        RecordingTarget::kFormat = RegisterClipboardFormat("Test Items");
        data.SetData(RecordingTarget::kFormat, {1, 2, 3});
    }
    void TearDown() override {
        ResetDragDrop();
        ResetHeadlessInput();
        TheMessageQueue().Reset();
    }
    DragOutcome Drag(uint32_t allowed = kDropEffectCopy | kDropEffectMove) {
        return DoDragDrop(data, allowed, dropSource);
    }

    HeadlessBackend backend;
    Window source;
    Window target;
    Window inner;
    RecordingTarget recorder;
    FlagSource dropSource;
    DataObject data;
};

TEST_F(DragDropTest, FormatsAreRegisteredOncePerName) {
    const uint32_t items = RegisterClipboardFormat("Test Items");
    const uint32_t other = RegisterClipboardFormat("Test Other");
    EXPECT_GE(items, 0xC000u);
    EXPECT_NE(items, other);
    EXPECT_EQ(RegisterClipboardFormat("Test Items"), items);
    EXPECT_EQ(ClipboardFormatName(other), "Test Other");
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(ClipboardFormatName(0xBFFF), "");
    EXPECT_EQ(ClipboardFormatName(0xFFFF), "");
}

// The pointer reaches the target through its child: points are the target's own; the drop
// takes the effect the source allows.
TEST_F(DragDropTest, APointerMovedOntoATargetAndReleasedDropsThere) {
    backend.MouseDown(MouseButton::Left, {50, 50});
    backend.MouseMove({230, 40});  // inner at (20, 20) of it
    backend.MouseMove({240, 50});
    backend.MouseUp(MouseButton::Left, {240, 50});
    const DragOutcome outcome = Drag(kDropEffectCopy);
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"enter 30,40", "over 40,50", "over 40,50", "drop 1 40,50 3"}));
    EXPECT_EQ(outcome.result, DragResult::Dropped);
    EXPECT_EQ(outcome.effect, kDropEffectCopy);
    EXPECT_TRUE(TheMessageQueue().IsEmpty());
}

TEST_F(DragDropTest, DragsThatEndAwayFromATakingTargetDropNothing) {
    struct Case {
        const char* name;
        bool leaveFirst;  // back over the source before the release
        bool refuse;      // the target answers no effect
        bool keepNothing; // the target does not take the drop
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"left again", true, false, false, {"enter 50,50", "leave"}},
        {"refused", false, true, false, {"enter 50,50", "over 50,50", "over 50,50", "leave"}},
        {"not taken",
         false,
         false,
         true,
         {"enter 50,50", "over 50,50", "over 50,50", "drop 2 50,50 3"}},
    };
    for (const Case& c : cases) {
        recorder.log.clear();
        recorder.answer = c.refuse ? kDropEffectNone : kDropEffectMove;
        recorder.take = !c.keepNothing;
        backend.MouseDown(MouseButton::Left, {50, 50});
        backend.MouseMove({250, 50});
        const Point release = c.leaveFirst ? Point{60, 60} : Point{250, 50};
        backend.MouseMove(release);
        backend.MouseUp(MouseButton::Left, release);
        const DragOutcome outcome = Drag();
        EXPECT_EQ(recorder.log, c.log) << c.name;
        EXPECT_EQ(outcome.result, DragResult::Dropped) << c.name;
        EXPECT_EQ(outcome.effect, kDropEffectNone) << c.name;
    }
}

TEST_F(DragDropTest, EscapeOrAnEmptyQueueCancelsTheDrag) {
    backend.MouseDown(MouseButton::Left, {50, 50});
    backend.MouseMove({250, 50});
    SetFocus(&source);
    backend.KeyDown(kKeyEscape);
    backend.MouseUp(MouseButton::Left, {250, 50});
    DragOutcome outcome = Drag();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter 50,50", "leave"}));
    EXPECT_EQ(outcome.result, DragResult::Cancelled);
    // The release after the cancel is the window's again.
    EXPECT_EQ(TheMessageQueue().PendingCount(), 1u);
    TheMessageQueue().Reset();
    recorder.log.clear();
    backend.MouseDown(MouseButton::Left, {250, 50});
    outcome = Drag();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter 50,50", "leave"}));
    EXPECT_EQ(outcome.result, DragResult::Cancelled);
}

// A receiver that takes the data over itself tells the source to stop: the drag ends at the
// next answer, and the rest of the input and every other message go on as usual.
TEST_F(DragDropTest, ASourceToldToStopEndsTheDragAndLeavesTheRestOfTheInput) {
    struct StoppingTarget : DropTarget {
        FlagSource* source = nullptr;
        uint32_t OnDragEnter(Window&, const DataObject&, uint64_t, Point) override {
            source->cancel = true;
            return kDropEffectNone;
        }
    } stopping;
    stopping.source = &dropSource;
    RegisterDropTarget(target, &stopping);
    int32_t privateMessages = 0;
    struct Counter : Window {
        int32_t* count = nullptr;
        int64_t DefaultMessage(const Message& m) override {
            if (m.id == kMsgFirstPrivate) {
                ++*count;
            }
            return Window::DefaultMessage(m);
        }
    } counter;
    counter.count = &privateMessages;
    ASSERT_TRUE(counter.Create(nullptr, {500, 500, 510, 510}));
    counter.Post(kMsgFirstPrivate);
    backend.MouseDown(MouseButton::Left, {50, 50});
    backend.MouseMove({250, 50});
    backend.MouseUp(MouseButton::Left, {250, 50});
    const DragOutcome outcome = Drag();
    EXPECT_EQ(outcome.result, DragResult::Cancelled);
    EXPECT_EQ(privateMessages, 1);
    ASSERT_EQ(TheMessageQueue().PendingCount(), 1u);
    EXPECT_EQ(TheMessageQueue().TakeNext()->id, kMsgLeftUp);
}

TEST_F(DragDropTest, ADestroyedWindowTakesNoMoreDrops) {
    EXPECT_EQ(DropTargetWindowOf(&inner), &target);
    EXPECT_EQ(DropTargetWindowOf(&source), nullptr);
    const WindowId id = target.Id();
    target.Destroy();
    EXPECT_EQ(RegisteredDropTarget(id), nullptr);
    EXPECT_TRUE(DropTargetWindows().empty());
    Window fresh;
    EXPECT_FALSE(RegisterDropTarget(fresh, &recorder));
}

TEST(FileNames, TravelAsZeroEndedPathsAndComeBackInOrder) {
    DataObject data;
    SetFileNames(data, {"/a/b.pcb", "", "/c d/e.pcb"});
    EXPECT_EQ(*data.GetData(FileNamesFormat()),
              std::vector<uint8_t>({'/', 'a', '/', 'b', '.', 'p', 'c', 'b', 0, '/', 'c', ' ', 'd',
                                    '/', 'e', '.', 'p', 'c', 'b', 0}));
    EXPECT_EQ(FileNamesOf(data), (std::vector<std::string>{"/a/b.pcb", "/c d/e.pcb"}));
    // What another program put there: empty names skipped, a last name without its end kept.
    EXPECT_EQ(FileNamesOf(std::vector<uint8_t>{0, 0, 'x', 0, 0, 'y'}),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(FileNamesOf(DataObject()).empty());
}

class FileDropTest : public fwtest::FrameworkTest {
protected:
    void TearDown() override {
        ResetDragDrop();
        FrameworkTest::TearDown();
    }
};

// A file dragged over a view whose own target takes other data goes on to the frame, which
// opens it once the drag is over; data without files it leaves to the view.
TEST_F(FileDropTest, FilesDroppedOnAViewOpenThroughTheFrameOthersStayWithTheView) {
    main->DragAcceptFiles();
    fwtest::TestDocument* doc = Open("first.pcb");
    View* view = ViewOf(doc);
    struct ItemsOnly : RecordingTarget {
        bool Wants(const DataObject& data) const override { return data.HasFormat(kFormat); }
    } viewTarget;
    RecordingTarget::kFormat = RegisterClipboardFormat("Test Items");
    ASSERT_TRUE(RegisterDropTarget(*view, &viewTarget));

    DataObject files;
    SetFileNames(files, {"/x/one.pcb", "/x/two.pcb"});
    DragSession drag(files, kDropEffectCopy | kDropEffectMove, nullptr);
    EXPECT_EQ(drag.Track(view, {5, 5}, 0), kDropEffectCopy);
    EXPECT_EQ(drag.CurrentWindow(), main->Id());
    drag.Drop();
    EXPECT_EQ(drag.Outcome().effect, kDropEffectCopy);
    EXPECT_TRUE(viewTarget.log.empty());
    log.clear();
    TheMessageQueue().Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"open /x/one.pcb", "open /x/two.pcb"}));

    DataObject items;
    items.SetData(RecordingTarget::kFormat, {1});
    DragSession other(items, kDropEffectCopy, nullptr);
    other.Track(view, {5, 5}, 0);
    EXPECT_EQ(other.CurrentWindow(), view->Id());

    // A frame that no longer accepts files takes none.
    main->DragAcceptFiles(false);
    DragSession refused(files, kDropEffectCopy, nullptr);
    EXPECT_EQ(refused.Track(view, {5, 5}, 0), kDropEffectNone);
}

}  // namespace
