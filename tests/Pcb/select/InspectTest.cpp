// Inspecting the board: a highlighted net drawn in its colour on the raster port, the frame's
// highlight commands, the component viewer finding a lower-case designator, and the picker
// dialog's columns, rows and place on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/select/SelectCommands.h"
#include "Pcb/select/SelectionPickerDlg.h"
#include "Pcb/select/ViewCompDlg.h"
#include "cmn/dialogs/DialogPosition.h"
#include "cmn/shell/IniFile.h"
#include "cmn/view/HighlightTool.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

// What the test display gives: the layers' colour and every highlight's.
constexpr plat::Colour kLayerColour = 0x00FF00;
constexpr plat::Colour kHighlightColour = 0x0000FF;

// Reads what the last repaint left on the view's surface, so a caller repaints first. The mask
// drops everything above the low 24 bits, which keeps the result comparable with the colour
// constants. The cast to the raster port is unchecked: the scene's surface must really be one.
plat::Colour PixelAt(SelectScene& scene, double xMil, double yMil) {
    const plat::Point at = scene.Pixel(xMil, yMil);
    auto* raster = static_cast<plat::RasterDc*>(scene.surfaces.Of(*scene.view));
    return raster->GetPixel(at.x, at.y) & 0xFFFFFF;
}

// The HighlightTopicObj the cross-probing link would be.
class TopicLog : public HighlightTopicObj {
public:
    bool ObjectHighlighted(DrawObj*, uint8_t code) override {
        log.push_back("object " + std::to_string(code));
        return true;
    }
    // Writes the net's name and the code into one entry, so highlighting SIG with code 3 logs "net
    // SIG 3". Object, net and all entries share one log, which lets a test see their order and
    // number.
    bool NetHighlighted(Net* net, uint8_t code) override {
        log.push_back("net " + net->GetNameString() + " " + std::to_string(code));
        return true;
    }
    bool AllUnhighlighted() override {
        log.push_back("all");
        return true;
    }
    std::vector<std::string> log;
};

TEST(Inspect, AHighlightedNetDrawsItsPadsTracesAndConnectionsInTheHighlightColour) {
    SelectScene scene(true);
    PcbNet& net = scene.AddNet("SIG");
    scene.AddPad(1000, 1000, &net);
    scene.AddPad(2000, 1000, &net);
    scene.AddTrace(1, 1000, 1000, 2000, 1000, &net);
    // A third pad that no trace reaches: a connection line joins it.
    scene.AddPad(1000, 2000, &net);
    // The rebuild comes after the last pad is added, because the third pad has no trace and the
    // test then expects a connection line at (1000, 1500), halfway between the pads at (1000,
    // 1000) and (1000, 2000).
    scene.Nets().RebuildAfterLoad();
    scene.view->RepaintNow();
    // Inside a pad beside its centre mark, on the trace, on the connection line.
    const std::vector<std::pair<double, double>> points = {
        {2020, 1020}, {1500, 1000}, {1000, 1500}};
    for (const auto& [x, y] : points) {
        // Without this check before highlighting, a point that already had the highlight colour
        // would make the later comparison pass for nothing.
        EXPECT_NE(PixelAt(scene, x, y), kHighlightColour) << x << "," << y;
    }

    TopicLog topic;
    HighlightTool tool;
    EXPECT_TRUE(tool.HighlightNet(&net, 3, &topic));
    // The pixels come from the drawn surface, so the new highlight shows in them after a repaint.
    scene.view->RepaintNow();
    for (const auto& [x, y] : points) {
        EXPECT_EQ(PixelAt(scene, x, y), kHighlightColour) << x << "," << y;
    }
    // The whole log is compared: highlighting the net gives one net entry and no object entries
    // for its pads and trace.
    EXPECT_EQ(topic.log, std::vector<std::string>{"net SIG 3"});

    // Unhighlight all brings back the layers' colours and tells the topic.
    EXPECT_TRUE(tool.UnhighlightAll(&topic));
    scene.view->RepaintNow();
    EXPECT_EQ(PixelAt(scene, 1500, 1000), kLayerColour);
    EXPECT_EQ(topic.log.back(), "all");
}

TEST(Inspect, TheHighlightCommandsColourTheSelectionAndTakeItOffAgain) {
    SelectScene scene;
    PadVia* via = scene.AddVia(1000, 1000);
    scene.Click(1000, 1000);
    ASSERT_TRUE(via->IsSelected());
    // Code 0 is the state of an object without highlight. Were the current code 0 as well, the
    // equality below would hold even if the command did nothing.
    ASSERT_NE(HighlightTool::CurrentCode(), 0);
    EXPECT_TRUE(RunHighlightSelection(true));
    EXPECT_EQ(via->GetHighlight(), HighlightTool::CurrentCode());
    EXPECT_NE(via->GetHighlight(), 0);
    EXPECT_TRUE(RunHighlightSelection(false));
    EXPECT_EQ(via->GetHighlight(), 0);
    // The via is highlighted again so that the unhighlight-all command has something to take off.
    EXPECT_TRUE(RunHighlightSelection(true));
    EXPECT_TRUE(RunUnhighlightAll());
    EXPECT_EQ(via->GetHighlight(), 0);
}

TEST(Inspect, TheComponentViewerFindsALowerCaseDesignatorHighlightsItWithItsNetsAndGoesThere) {
    SelectScene scene;
    PcbNet& net = scene.AddNet("VCC");
    // The designator goes in as "u1", while the list is expected to show "U1".
    Pattern* component = scene.AddPattern("u1", 3000, 3000);
    ASSERT_TRUE(scene.Nets().AddComponent(component));
    PadVia* first = component->Pads().front();
    // Joining a pad to VCC ties the component to the trace's net. The highlight expected on the
    // trace at the end depends on this link, not on the trace touching the component.
    ASSERT_TRUE(net.AddNode(first));
    Line* trace = scene.AddTrace(1, 3000, 3000, 3500, 3000, &net);

    test::ScriptedDialogs dialogs;
    std::vector<std::string> rows;
    // The script runs while the dialog is modal inside RunViewComponents, so it is registered
    // beforehand and leaves its findings in rows, which is checked after the dialog has closed.
    dialogs.On(ViewCompDlg::kTemplateId, [&](plat::Dialog& d) {
        auto& dialog = dynamic_cast<ViewCompDlg&>(d);
        for (int32_t row = 0; row < dialog.ListGetCount(ViewCompDlg::kList); ++row) {
            std::string text;
            dialog.ListGetTextString(ViewCompDlg::kList, row, text);
            rows.push_back(text);
        }
        // The row is selected and given the caret by direct calls, then the list's command message
        // is sent by hand. This comes before the three buttons, which act on the chosen component.
        dialog.ListSetSel(ViewCompDlg::kList, true, 0);
        dynamic_cast<plat::ListBox*>(d.GetControl(ViewCompDlg::kList))->SetCaretIndex(0);
        d.Send(plat::kMsgCommand, plat::PackCommand(ViewCompDlg::kList, 1));
        d.Click(ViewCompDlg::kHighlight);
        d.Click(ViewCompDlg::kHighlightNets);
        d.Click(ViewCompDlg::kGoTo);
    });
    EXPECT_TRUE(RunViewComponents(scene.view));
    EXPECT_EQ(rows, std::vector<std::string>{"U1"});
    EXPECT_NE(component->GetHighlight(), 0);
    EXPECT_NE(trace->GetHighlight(), 0);
    // The view is centred on the component's reference point.
    const GenRect& window = scene.Port().worldWindow;
    // The middle of the visible window is compared with a tolerance of 20 mil, so the centring
    // need not be exact to the unit.
    EXPECT_NEAR((window.left + window.right) / 2, Mil(3000), Mil(20));
    EXPECT_NEAR((window.bottom + window.top) / 2, Mil(3000), Mil(20));
}

class PickerDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings_.OpenIn("Ombrix", "Brasca", config_.Folder("prog").string(),
                                     config_.Folder("cwd").string(), true));
        settings_.SetSection("Brasca");
        previous_ = TheIniFile;
        TheIniFile = &settings_;
        plat::SetScreenSize(1280, 1024);
    }
    // The global must not keep pointing at settings_, which is destroyed with the fixture.
    void TearDown() override { TheIniFile = previous_; }

    // Declared before settings_ and therefore destroyed after it, so the temporary folders outlast
    // the settings opened in them.
    test::ScopedTempConfig config_;
    IniFile settings_;
    IniFile* previous_ = nullptr;
};

TEST_F(PickerDialogTest, ItShowsFourColumnsUnderItsCaptionAndStaysOnTheScreen) {
    SelectScene scene;
    PcbNet& gnd = scene.AddNet("GND");
    Line* trace = scene.AddTrace(1, 900, 1000, 1100, 1000, &gnd);
    Pattern* component = scene.AddPattern("U1", 1000, 1000);
    PadVia* pad = scene.AddPad(1000, 1200);
    // The order here is the order of the rows: trace 0, component 1, pad 2. The index the dialog
    // answers refers to it.
    std::vector<PickObject> candidates = {
        {trace, false, nullptr}, {component, false, nullptr}, {pad, false, nullptr}};
    // A stored place and size larger than the screen.
    settings_.SetSection("DialogPosition");
    // The settings object has a current section, so the position is written under DialogPosition
    // and the section is then switched back for what follows.
    settings_.WriteString(SelectionPickerDlg::kPositionKey, "100,100,5000,5000");
    settings_.SetSection("Brasca");

    test::ScriptedDialogs dialogs;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> texts;
    std::string caption;
    plat::Rect placed;
    dialogs.On(SelectionPickerDlg::kTemplateId, [&](plat::Dialog& d) {
        caption = d.Text();
        placed = d.ScreenRect();
        auto* list = dynamic_cast<plat::ListView*>(d.GetControl(SelectionPickerDlg::kList));
        // A failed assertion leaves the script alone, not the test; the checks after the dialog
        // still run.
        ASSERT_NE(list, nullptr);
        for (int32_t c = 0; c < list->ColumnCount(); ++c) {
            titles.push_back(list->GetColumn(c)->title);
        }
        for (int32_t row = 0; row < list->Count(); ++row) {
            // The first column is left out, so index 0 of a stored row is the layer, 1 the net and
            // 2 the information.
            texts.push_back(
                {list->ItemText(row, 1), list->ItemText(row, 2), list->ItemText(row, 3)});
        }
        list->SetSelected(1, true);
        d.Click(plat::kIdOk);
    });
    SelectionPickerDlg dialog(candidates, false, scene.view);
    // With a 1280 by 1024 screen this corner leaves 80 by 24 pixels, so a larger dialog has to be
    // moved to fit. Together with the stored size of 5000 by 5000 it tests both clamping and
    // moving.
    dialog.SetPosition(1200, 1000);
    EXPECT_TRUE(ADialog::IsConfirmed(dialog.RunModal()));
    EXPECT_EQ(dialog.GetIndex(), 1);
    EXPECT_EQ(caption, "Selection Picker Dialog");
    EXPECT_EQ(titles, (std::vector<std::string>{"Type", "Layer", "Net", "Information"}));
    // Stops the test on a wrong row count, since the lines below index into texts.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (std::vector<std::string>{"Top", "GND", "Width 10.0"}));
    EXPECT_EQ(texts[1], (std::vector<std::string>{"Top", "", "U1, type LM3, value 10K"}));
    EXPECT_EQ(texts[2][2], "Pad, number 1");
    // Clamped to the screen's size and moved onto it.
    EXPECT_LE(placed.Width(), 1280);
    EXPECT_LE(placed.Height(), 1024);
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
    EXPECT_LE(placed.right, 1280);
    EXPECT_LE(placed.bottom, 1024);
}

}  // namespace
