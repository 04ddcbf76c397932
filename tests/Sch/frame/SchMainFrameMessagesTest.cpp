// The schematic frame's private messages over a new design: the sheet step and the sheet by
// name, the line widths, the printer choice of another program, the ready query, what another
// program may reach through copied blocks; and Save as text, which never writes a file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sch/document/SchDesignHooks.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "platform/framework/CopyData.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/Sch/hierarchy/HierFixture.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class TestApp : public AApp {
public:
    int32_t GetProductCode() const override { return kSchematicViewer; }
};

plat::Message MessageWithBlock(uint32_t id, const std::vector<uint8_t>& bytes, uint64_t first = 0,
                               int64_t second = 0) {
    plat::Message message;
    message.id = id;
    message.first = first;
    message.second = second;
    message.data = std::make_shared<const std::vector<uint8_t>>(bytes);
    return message;
}

plat::Message TextMessage(uint32_t id, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return MessageWithBlock(id, bytes);
}

plat::Message Plain(uint32_t id, uint64_t first = 0, int64_t second = 0) {
    plat::Message message;
    message.id = id;
    message.first = first;
    message.second = second;
    return message;
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// A printer block as the schematic viewer takes it: the names size and record first, then a
// 4-byte mode record.
std::vector<uint8_t> PrinterBlock(uint32_t namesSize, uint32_t modeSize) {
    std::vector<uint8_t> names;
    for (uint16_t offset : {uint16_t{8}, uint16_t{12}, uint16_t{20}, uint16_t{0}}) {
        names.push_back(static_cast<uint8_t>(offset));
        names.push_back(static_cast<uint8_t>(offset >> 8));
    }
    for (const char* text : {"pdf", "Plotter", "PDF:"}) {
        names.insert(names.end(), text, text + std::strlen(text) + 1);
    }
    std::vector<uint8_t> block;
    PutU32(block, namesSize);
    PutU32(block, modeSize);
    block.insert(block.end(), names.begin(), names.end());
    block.insert(block.end(), 4, 0xAA);
    return block;
}

constexpr uint32_t kNamesSize = 25;

// The user confirms the proposed file, replacing it when asked; the request is kept.
class ConfirmedSave : public plat::FileDialogPolicy {
public:
    ConfirmedSave() : previous_(plat::SetFileDialogPolicy(this)) {}
    ~ConfirmedSave() override { plat::SetFileDialogPolicy(previous_); }
    std::optional<plat::FileDialogAnswer> Run(const plat::FileDialogRequest& request) override {
        requests.push_back(request);
        plat::FileDialogAnswer answer;
        answer.paths.push_back(plat::ProposedPath(request));
        return answer;
    }
    std::vector<plat::FileDialogRequest> requests;

private:
    plat::FileDialogPolicy* previous_;
};

// The frame's window without its bars: the messages are mapped at construction.
class BareFrame : public SchMainFrame {
protected:
    int64_t OnCreate() override { return AMainFrame::OnCreate(); }
};

class SchMainFrameMessagesTest : public ::testing::Test {
protected:
    SchMainFrameMessagesTest() {
        plat::TheMessageQueue().Reset();
        for (int number : {2, 3}) {
            scene_.Sheets().AddSheet(test::NewSheet(number, ("S" + std::to_string(number)).c_str(),
                                                    *scene_.design));
        }
        scene_.Sheets().SetCurrentSheet(1, false);
        scene_.design->SetModifiedFlag(false);
    }

    int CurrentSheet() { return scene_.Sheets().GetCurrentSheet()->GetNumber(); }
    int64_t Handle(const plat::Message& message) { return frame_.HandleMessage(message); }

    test::NewSchematic scene_;
    test::ScopedSchEnvironment environment_;
    test::ScriptedMessageBoxes boxes_;
    BareFrame frame_;
};

TEST_F(SchMainFrameMessagesTest, TheSheetStepWrapsRoundTheDisplayOrderAndWaitsForTheTool) {
    Handle(Plain(SchMainFrame::kMsgStepSheet, SchMainFrame::kStepPrevious));
    EXPECT_EQ(CurrentSheet(), 3) << "from position 1 back to the last";
    Handle(Plain(SchMainFrame::kMsgStepSheet, SchMainFrame::kStepNext));
    EXPECT_EQ(CurrentSheet(), 1) << "from the last to position 1";
    Handle(Plain(SchMainFrame::kMsgStepSheet, SchMainFrame::kStepNext));
    EXPECT_EQ(CurrentSheet(), 2);
    scene_.design->GetCurrentTool()->SetState(1);
    Handle(Plain(SchMainFrame::kMsgStepSheet, SchMainFrame::kStepNext));
    EXPECT_EQ(CurrentSheet(), 2) << "ignored during a tool operation";
    scene_.design->GetCurrentTool()->SetState(0);
}

TEST_F(SchMainFrameMessagesTest, ASheetByNameSwitchesOnlyToAUserSheetItFinds) {
    Handle(TextMessage(SchMainFrame::kMsgSelectSheetByName, "NoSuchSheet"));
    EXPECT_EQ(CurrentSheet(), 1);
    EXPECT_FALSE(scene_.design->IsModified());
    EXPECT_EQ(boxes_.Count(), 0u);

    Handle(TextMessage(SchMainFrame::kMsgSelectSheetByName, "s3"));
    EXPECT_EQ(CurrentSheet(), 3);
    EXPECT_TRUE(scene_.design->IsModified());

    // Sheet 0 is found by its name but cannot be made current: the switch is refused.
    scene_.design->SetModifiedFlag(false);
    Handle(TextMessage(SchMainFrame::kMsgSelectSheetByName, "MultiLayerSheet"));
    EXPECT_EQ(CurrentSheet(), 3);
    EXPECT_FALSE(scene_.design->IsModified());
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().caption.find("5502"), std::string::npos) << boxes_.Last().caption;
}

class ClickTool : public Tool {
public:
    ClickTool() { kind = 51; }
    bool Click(const AppPoint& point, bool) override {
        clicks.push_back(point);
        return true;
    }
    std::vector<AppPoint> clicks;
};

plat::Message PointMessage(int32_t x, int32_t y) {
    std::vector<uint8_t> bytes;
    PutU32(bytes, static_cast<uint32_t>(x));
    PutU32(bytes, static_cast<uint32_t>(y));
    return MessageWithBlock(SchMainFrame::kMsgClickAtPoint, bytes);
}

// A typed point is taken from the relative grid's origin, and clicked only inside the sheets'
// workspace.
TEST_F(SchMainFrameMessagesTest, ATypedPointIsClickedInTheWorkspaceFromTheRelativeOrigin) {
    ClickTool tool;
    Tool* select = scene_.design->SetCurrentTool(&tool, SchMainFrame::kCmdMeasure);
    GridMngr& grid = *scene_.design->gridMngr;
    const AppRect& area = scene_.Sheets().GetWorkspace();
    Handle(PointMessage(area.left + 10, area.bottom + 20));
    grid.SetAbsoluteMode(false);
    grid.SetOrigin(AppPoint(1000, 2000));
    Handle(PointMessage(area.left + 10, area.bottom + 20));
    Handle(PointMessage(area.right, area.top));
    scene_.design->SetCurrentTool(select, SchMainFrame::kCmdSelectMode);
    ASSERT_EQ(tool.clicks.size(), 2u) << "the last point lies outside once moved";
    EXPECT_EQ(tool.clicks[0].x, area.left + 10);
    EXPECT_EQ(tool.clicks[1].x, area.left + 1010);
    EXPECT_EQ(tool.clicks[1].y, area.bottom + 2020);
    EXPECT_EQ(scene_.design->cursorPosition.y, area.bottom + 2020);
}

TEST_F(SchMainFrameMessagesTest, LineWidthsFromOneUnitTo1000MilAreTaken) {
    Environment& environment = environment_.environment;
    environment.SetCurrentLineWidth(25400);
    for (uint32_t id : {SchMainFrame::kMsgSetLineWidthChecked, SchMainFrame::kMsgSetLineWidth}) {
        struct Case {
            int64_t width;
            int32_t expected;
        };
        for (const Case& c : {Case{1, 1}, Case{0, 1}, Case{2540000, 2540000},
                              Case{2540001, 2540000}, Case{-5, 2540000},
                              Case{int64_t{1} << 32, 2540000}}) {
            Handle(Plain(id, 0, c.width));
            EXPECT_EQ(environment.GetCurrentLineWidth(), c.expected) << id << " " << c.width;
        }
        environment.SetCurrentLineWidth(25400);
    }
}

TEST_F(SchMainFrameMessagesTest, AnotherProgramsPrinterIsHeldOnceAndRestored) {
    TestApp app;
    app.SelectPrinter(PrinterSettings{"Office", "lp", "LP:"});
    const std::vector<uint8_t> good = PrinterBlock(kNamesSize, 4);
    const std::vector<uint8_t> wrapping = PrinterBlock(0xFFFFFFFCu, 8);
    const std::vector<uint8_t> cut(good.begin(), good.begin() + 6);
    EXPECT_EQ(Handle(MessageWithBlock(SchMainFrame::kMsgSetPrinter, cut, cut.size())), 3);
    EXPECT_EQ(Handle(MessageWithBlock(SchMainFrame::kMsgSetPrinter, PrinterBlock(kNamesSize, 5),
                                      good.size())),
              4);
    EXPECT_EQ(Handle(MessageWithBlock(SchMainFrame::kMsgSetPrinter, wrapping, wrapping.size())), 4)
        << "sizes that wrap round in 32 bits";
    EXPECT_FALSE(frame_.IsHoldingPrinter());
    EXPECT_EQ(Handle(Plain(SchMainFrame::kMsgRestorePrinter)), 2);

    EXPECT_EQ(Handle(MessageWithBlock(SchMainFrame::kMsgSetPrinter, good, good.size())), 1);
    PrinterSettings printer;
    ASSERT_TRUE(app.GetPrinter(printer));
    EXPECT_EQ(printer.device, "Plotter");
    EXPECT_EQ(printer.port, "PDF:");
    EXPECT_EQ(Handle(MessageWithBlock(SchMainFrame::kMsgSetPrinter, good, good.size())), 2)
        << "a second choice before the restore";
    EXPECT_EQ(Handle(Plain(SchMainFrame::kMsgRestorePrinter)), 1);
    ASSERT_TRUE(app.GetPrinter(printer));
    EXPECT_EQ(printer.device, "Office");
    EXPECT_EQ(Handle(Plain(SchMainFrame::kMsgRestorePrinter)), 2);
}

// Another program sets and clears the print manager's batch-print flag and learns what it was.
TEST_F(SchMainFrameMessagesTest, TheBatchPrintFlagIsSetAndClearedAndAnswersWhatItWas) {
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    ASSERT_NE(mgr, nullptr);
    const uint32_t id = SchMainFrame::kMsgSetBatchPrint;
    EXPECT_EQ(Handle(Plain(id, 0, 1)), 2);
    EXPECT_EQ(mgr->batchPrint, 1);
    EXPECT_EQ(Handle(Plain(id, 0, 1)), 1);
    EXPECT_EQ(Handle(Plain(id, 0, 3)), 0) << "another value changes nothing";
    EXPECT_EQ(mgr->batchPrint, 1);
    EXPECT_EQ(Handle(Plain(id, 0, 2)), 1);
    EXPECT_EQ(mgr->batchPrint, 0);
    test::ScopedCurrentContext noDesign(nullptr, nullptr, nullptr);
    EXPECT_EQ(Handle(Plain(id, 0, 1)), 0) << "without a design";
}

TEST_F(SchMainFrameMessagesTest, TheViewerIsReadyOnlyWithAViewAndAnEnabledWindow) {
    ASSERT_TRUE(frame_.Create(nullptr, {0, 0, 800, 600}, false));
    // The scene's design is current but no view shows it.
    EXPECT_EQ(Handle(Plain(SchMainFrame::kMsgQueryReady)), 2);
    AView view;
    test::ScopedCurrentContext context(&view, nullptr, scene_.design.get());
    EXPECT_EQ(Handle(Plain(SchMainFrame::kMsgQueryReady)), 1);
    frame_.Enable(false);
    EXPECT_EQ(Handle(Plain(SchMainFrame::kMsgQueryReady)), 2);
    frame_.Enable(true);
    TheEnvironment = nullptr;
    EXPECT_EQ(Handle(Plain(SchMainFrame::kMsgQueryReady)), 2);
    TheEnvironment = &environment_.environment;
    frame_.Destroy();
}

// Another program reaches the frame only through copied blocks, and only the messages meant
// for it: a point, a sheet name or a sheet step from outside are dropped.
TEST_F(SchMainFrameMessagesTest, OtherProgramsReachOnlyTheirOwnMessages) {
    ASSERT_TRUE(frame_.Create(nullptr, {0, 0, 800, 600}, false));
    const uint8_t none[1] = {0};
    EXPECT_EQ(plat::SendCopyData(frame_.Id(), SchMainFrame::kMsgQueryReady, none), 2);
    const AppPoint before = scene_.design->cursorPosition;
    const uint8_t point[8] = {0x10, 0, 0, 0, 0x20, 0, 0, 0};
    EXPECT_EQ(plat::SendCopyData(frame_.Id(), SchMainFrame::kMsgClickAtPoint, point), 0);
    EXPECT_EQ(scene_.design->cursorPosition.x, before.x);
    const uint8_t name[3] = {'S', '3', 0};
    plat::SendCopyData(frame_.Id(), SchMainFrame::kMsgSelectSheetByName, name);
    plat::SendCopyData(frame_.Id(), 0x80000000u | SchMainFrame::kMsgStepSheet, none);
    while (plat::TheMessageQueue().DispatchOne()) {
    }
    EXPECT_EQ(CurrentSheet(), 1);
    const std::vector<uint8_t> printer = PrinterBlock(kNamesSize, 4);
    EXPECT_EQ(plat::SendCopyData(frame_.Id(), SchMainFrame::kMsgSetPrinter, printer), 5)
        << "the block reaches the handler; no application holds a printer";
    frame_.Destroy();
}

TEST_F(SchMainFrameMessagesTest, SaveAsTextWritesTheFileAndAReadOnlyTargetShows5386) {
    // The program's design seam, as the command finds it under a main window.
    struct WindowedHooks : SchDesignHooks {
        bool HasMainWindow() override { return true; }
    } hooks;
    DesignHooks* previous = SetDesignHooks(&hooks);
    test::ScopedTempConfig folders;
    const std::filesystem::path target = folders.WriteFile("out/design.sch", "old");
    scene_.design->SetPathName(target.string());
    ::chmod(target.c_str(), 0444);
    ConfirmedSave dialog;
    EXPECT_FALSE(frame_.OnSaveAsText());
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_FALSE(dialog.requests[0].open);
    EXPECT_EQ(dialog.requests[0].defaultExtension, "sch");
    EXPECT_EQ(dialog.requests[0].initialFolder, target.parent_path().string());
    EXPECT_EQ(dialog.requests[0].fileName, "design.sch");
    ASSERT_EQ(dialog.requests[0].filters.size(), 2u);
    EXPECT_EQ(dialog.requests[0].filters[0].second, "*.sch");
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().caption.find("5386"), std::string::npos) << boxes_.Last().caption;

    ::chmod(target.c_str(), 0644);
    boxes_.Clear();
    EXPECT_TRUE(frame_.OnSaveAsText());
    EXPECT_EQ(boxes_.Count(), 0u);
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content.rfind("OMBRIX_ASCII \"design.sch\"\n", 0), 0u) << content.substr(0, 60);
    EXPECT_NE(content.find("(SCHEMATICDESIGN "), std::string::npos);
    SetDesignHooks(previous);
}

TEST_F(SchMainFrameMessagesTest, BatchConversionRefusesTheSameFileAndNeverPassesForASave) {
    test::ScopedTempConfig folders;
    const std::filesystem::path input = folders.WriteFile("in/A.sch", "x");
    std::filesystem::create_symlink(input, folders.Root() / "in/link.sch");
    EXPECT_FALSE(frame_.BatchConvert(input.string(), (folders.Root() / "in/link.sch").string()));
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().text.find("are the same file"), std::string::npos);
    // Names that differ only in case are two files here: no refusal as the same file.
    boxes_.Clear();
    const std::filesystem::path other = folders.WriteFile("in/a.sch", "y");
    EXPECT_FALSE(frame_.BatchConvert(input.string(), other.string()));
    for (const plat::MessageBoxRequest& box : boxes_.Shown()) {
        EXPECT_EQ(box.text.find("same file"), std::string::npos) << box.text;
    }
    boxes_.Clear();
    EXPECT_FALSE(frame_.BatchConvert((folders.Root() / "in/missing.sch").string(),
                                     (folders.Root() / "out.txt").string()));
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_.Last().text.find("does not exist"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folders.Root() / "out.txt"));
}

}  // namespace

namespace {

TEST_F(SchMainFrameMessagesTest, ACleanHierarchyCheckShowsNothing) {
    EXPECT_TRUE(frame_.OnCheckHierarchy());
    EXPECT_EQ(boxes_.Count(), 0u);
}

// The check's one message: errors, else sheets used more than once, else levels whose nets do
// not agree; a sound hierarchy shows nothing and the command counts as handled.
TEST(SchHierarchyCheckCommand, TellsTheWorstOutcomeInOneMessage) {
    struct Case {
        const char* name;
        std::function<void(hiertest::HierDesign&)> build;
        const char* message;
    };
    const Case cases[] = {
        {"sound",
         [](hiertest::HierDesign& d) {
             d.Sheet(2, "CPU");
             const int32_t net = d.NewNet();
             d.Place(d.Module("M1", "CPU"), 1, {net});
             d.Place(d.Link("CPU"), 2, {net});
         },
         nullptr},
        {"cycle",
         [](hiertest::HierDesign& d) {
             d.Sheet(1, "LA");
             d.Sheet(2, "LB");
             d.Place(d.Module("MA", "LB"), 1);
             d.Place(d.Link("LA"), 1);
             d.Place(d.Module("MB", "LA"), 2);
             d.Place(d.Link("LB"), 2);
         },
         "5740"},
        {"sheet used twice",
         [](hiertest::HierDesign& d) {
             d.Sheet(2, "CPU");
             d.Place(d.Module("M1", "CPU"), 1);
             d.Place(d.Module("M2", "CPU"), 1);
             d.Place(d.Link("CPU"), 2);
         },
         "5704"},
        {"nets disagree",
         [](hiertest::HierDesign& d) {
             d.Sheet(2, "CPU");
             const int32_t one = d.NewNet();
             const int32_t two = d.NewNet();
             d.Place(d.Module("M1", "CPU", {"1", "2"}), 1, {one, two});
             d.Place(d.Link("CPU", {"1", "2"}), 2, {two, one});
         },
         "5705"},
    };
    for (const Case& c : cases) {
        hiertest::HierDesign d;
        c.build(d);
        test::ScopedSchEnvironment environment;
        BareFrame frame;
        EXPECT_EQ(frame.OnCheckHierarchy(), c.message == nullptr) << c.name;
        if (c.message == nullptr) {
            EXPECT_EQ(d.boxes.Count(), 0u) << c.name;
            continue;
        }
        ASSERT_EQ(d.boxes.Count(), 1u) << c.name;
        EXPECT_NE(d.boxes.Last().caption.find(c.message), std::string::npos)
            << c.name << ": " << d.boxes.Last().caption;
    }
}

}  // namespace

namespace {

// The frame reads the rule's state from the program: the clipboard and a view are needed by
// every command past the file commands, and the nets by 32796.
TEST_F(SchMainFrameMessagesTest, TheFrameEnablesByTheProgramsState) {
    EXPECT_TRUE(frame_.IsCommandEnabled(SchMainFrame::kCmdNewDesign));
    EXPECT_FALSE(frame_.IsCommandEnabled(SchMainFrame::kCmdZoomIn)) << "no view, no clipboard";
    Clipboard clipboard;
    ASSERT_TRUE(clipboard.Init(2173));
    Clipboard* previous = SetTheClipboard(&clipboard);
    AView view;
    test::ScopedCurrentContext context(&view, nullptr, scene_.design.get());
    EXPECT_TRUE(frame_.IsCommandEnabled(SchMainFrame::kCmdZoomIn));
    EXPECT_FALSE(frame_.IsCommandEnabled(SchMainFrame::kCmdEditNets));
    ASSERT_NE(scene_.design->GetSchNetMgr()->CreateDefaultNet(), nullptr);
    EXPECT_TRUE(frame_.IsCommandEnabled(SchMainFrame::kCmdEditNets));
    EXPECT_TRUE(frame_.IsCommandEnabled(SchMainFrame::kCmdCheckHierarchy));
    EXPECT_FALSE(frame_.IsCommandEnabled(SchMainFrame::kCmdPushDown)) << "nothing selected";
    frame_.SetInPrintPreview(true);
    EXPECT_FALSE(frame_.IsCommandEnabled(SchMainFrame::kCmdZoomIn));
    EXPECT_TRUE(frame_.IsCommandEnabled(SchMainFrame::kCmdExit));
    frame_.SetInPrintPreview(false);
    SetTheClipboard(previous);
}

}  // namespace
