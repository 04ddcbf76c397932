// The board status line with the program around it: the layer list, its up and down steps,
// the colour swatch of the current layer, and a typed coordinate that the frame scrolls to.
#include "Pcb/frame/PcbStatusLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/UpDown.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace test {
namespace {

constexpr int32_t kSwatchItem = 2;

std::filesystem::path ExampleBoard() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.pcb";
}

// The enabled layers' names in number order.
std::vector<std::string> EnabledLayerNames(PcbLayerMgr& layers) {
    std::vector<std::string> names;
    for (int32_t number = 1; number < PcbLayerMgr::kMaxLayers; ++number) {
        PcbLayer* layer = layers.GetPcbLayer(number);
        if (layer != nullptr && layer->IsEnabled()) {
            names.push_back(layer->GetNameString());
        }
    }
    return names;
}

std::vector<std::string> Items(const plat::ComboBox& box) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < box.Count(); ++i) {
        items.push_back(box.ItemText(i));
    }
    return items;
}

// The next enabled layer after the number, or before it, wrapping round.
int32_t NextEnabled(PcbLayerMgr& layers, int32_t from, int32_t direction) {
    for (int32_t number = from + direction;; number += direction) {
        if (number >= PcbLayerMgr::kMaxLayers) {
            number = 1;
        } else if (number < 1) {
            number = PcbLayerMgr::kMaxLayers - 1;
        }
        PcbLayer* layer = layers.GetPcbLayer(number);
        if (number == from || (layer != nullptr && layer->IsEnabled())) {
            return number;
        }
    }
}

// A tool that only notes where it was clicked.
class ClickNotingTool : public Tool {
public:
    ClickNotingTool() { kind = kNullKind; }
    bool Click(const AppPoint& point, bool) override {
        clicks.push_back(point);
        return true;
    }
    std::vector<AppPoint> clicks;
};

class PcbStatusLineTest : public PcbAppTest {
protected:
    void Open() {
        ASSERT_EQ(app_.InitInstance({ExampleBoard().string()}), 1);
        status_ = dynamic_cast<PcbStatusLine*>(CurrentStatusLine);
        layers_ = CurrentPcbLayerMgr();
        ASSERT_NE(status_, nullptr);
        ASSERT_NE(layers_, nullptr);
    }
    void TearDown() override {
        app_.CloseAllDocuments();
        app_.ExitInstance(0);
        PcbAppTest::TearDown();
    }
    // The posted messages handled, then the idle update of the bars.
    void Settle() {
        plat::TheMessageQueue().Pump();
        app_.GetPcbMainFrame()->UpdateCommandUi();
    }
    uint32_t CurrentColour() const {
        return TheDisplayMgr->GetLayerColor(layers_->GetCurrentLayerNumber(), kSwatchItem);
    }

    PcbApp app_{SettingsFolder()};
    PcbStatusLine* status_ = nullptr;
    PcbLayerMgr* layers_ = nullptr;
};

TEST_F(PcbStatusLineTest, TheLayerListHoldsTheEnabledLayersAndStepsGoThroughThem) {
    Open();
    auto* box = status_->GetControlAs<plat::ComboBox>(StatusLine::kLayerBoxId);
    auto* spin = status_->GetControlAs<plat::UpDown>(StatusLine::kLayerSpinId);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(spin, nullptr);
    const int32_t start = layers_->GetCurrentLayerNumber();
    // A disabled layer right after the current one is neither listed nor stepped onto.
    const int32_t skipped = NextEnabled(*layers_, start, 1);
    ASSERT_NE(skipped, start);
    layers_->GetPcbLayer(skipped)->SetEnabled(false);

    status_->FillLayerList(box);
    EXPECT_EQ(Items(*box), EnabledLayerNames(*layers_));
    EXPECT_EQ(box->Text(), layers_->GetCurrentPcbLayer()->GetNameString());

    const int32_t next = NextEnabled(*layers_, start, 1);
    spin->Step(-1);  // down: the next layer
    Settle();
    EXPECT_EQ(layers_->GetCurrentLayerNumber(), next);
    EXPECT_EQ(box->Text(), layers_->GetCurrentPcbLayer()->GetNameString());
    spin->Step(1);  // up: the previous one, over the disabled layer
    Settle();
    EXPECT_EQ(layers_->GetCurrentLayerNumber(), start);
    const int32_t previous = NextEnabled(*layers_, start, -1);
    spin->Step(1);
    Settle();
    EXPECT_EQ(layers_->GetCurrentLayerNumber(), previous);
}

TEST_F(PcbStatusLineTest, TheSwatchShowsTheCurrentLayersColourAndRepaintsOnlyOnAChange) {
    Open();
    Settle();
    EXPECT_EQ(status_->GetSwatchColour(), CurrentColour());
    const int32_t paints = status_->GetSwatchPaints();
    Settle();
    EXPECT_EQ(status_->GetSwatchPaints(), paints);

    // A layer of another colour: the swatch follows it once.
    const int32_t start = layers_->GetCurrentLayerNumber();
    const uint32_t before = CurrentColour();
    int32_t other = NextEnabled(*layers_, start, 1);
    while (other != start &&
           TheDisplayMgr->GetLayerColor(other, kSwatchItem) == before) {
        other = NextEnabled(*layers_, other, 1);
    }
    ASSERT_NE(other, start);
    layers_->SetCurrentLayer(other);
    Settle();
    EXPECT_EQ(status_->GetSwatchColour(), CurrentColour());
    EXPECT_NE(status_->GetSwatchColour(), before);
    EXPECT_EQ(status_->GetSwatchPaints(), paints + 1);
}

// A typed point outside the shown area is scrolled into view; the cursor stands on it and the
// current tool is clicked there.
TEST_F(PcbStatusLineTest, ATypedCoordinateOffTheViewIsScrolledToAndClicked) {
    Open();
    ASSERT_NE(CurrentPort, nullptr);
    ASSERT_NE(TheViewMgr, nullptr);
    const AppRect& area = layers_->GetWorkspace();
    const int32_t w = area.right - area.left;
    const int32_t h = area.top - area.bottom;
    TheViewMgr->ZoomToRect(GenRect(area.left, area.bottom, area.left + w / 10, area.bottom + h / 10));
    const AppPoint target(area.left + w * 8 / 10, area.bottom + h * 7 / 10);
    const GenRect before = CurrentPort->worldWindow;
    ASSERT_GT(target.x, before.right);

    PcbDesign* design = CurrentPcbDesign();
    ClickNotingTool noting;
    const int32_t toolId = design->GetCurrentToolId();
    Tool* own = design->SetCurrentTool(&noting, 99);  // the design's own select tool
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    for (const int32_t v : {target.x, target.y}) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes->push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
        }
    }
    plat::TheMessageQueue().Send(app_.GetPcbMainFrame()->Id(), StatusLine::kMsgMoveCursor, 0, 0,
                                 bytes);
    const GenRect& shown = CurrentPort->worldWindow;
    EXPECT_GE(target.x, shown.left);
    EXPECT_LE(target.x, shown.right);
    EXPECT_GE(target.y, shown.bottom);
    EXPECT_LE(target.y, shown.top);
    // The window kept its size: scrolled, not zoomed.
    EXPECT_EQ(shown.right - shown.left, before.right - before.left);
    EXPECT_EQ(design->cursorPosition, target);
    EXPECT_EQ(noting.clicks, std::vector<AppPoint>{target});
    design->SetCurrentTool(own, toolId);
}

}  // namespace
}  // namespace test
