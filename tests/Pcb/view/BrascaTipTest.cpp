// The board view's object tips in the board viewer started headless on the bundled board: the
// pointer resting on a component's pad, a trace or a component names it, its net and its
// width; a key takes the tip away, and with the display's object tips off none shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/view/Brasca.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "platform/framework/ToolTips.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace test {
namespace {

std::filesystem::path ExampleBoard() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.pcb";
}

class BrascaTip : public PcbAppTest {
protected:
    void SetUp() override {
        PcbAppTest::SetUp();
        app_ = std::make_unique<PcbApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({ExampleBoard().string()}), 1);
        design_ = CurrentPcbDesign();
        ASSERT_NE(design_, nullptr);
        view_ = dynamic_cast<Brasca*>(CurrentView);
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        app_->CloseAllDocuments();
        app_->ExitInstance(0);
        app_.reset();
        PcbAppTest::TearDown();
    }
    // The pointer rests on the world point for the tip's initial delay: the tip shown then.
    std::string RestOn(const AppPoint& world) {
        AppPoint device = world;
        EXPECT_TRUE(view_->GetPort()->WorldToDevice(device));
        backend_.MouseMove(view_->ClientToScreen(plat::Point{device.x, device.y}));
        plat::TheMessageQueue().Pump();
        plat::TheMessageQueue().AdvanceClock(200);
        const plat::ShownToolTip* tip = plat::CurrentToolTip();
        return tip != nullptr ? tip->text : "(none)";
    }
    std::string NetOf(const DrawObj& object) const {
        Net* net = object.GetNetIndex() > 0 ? design_->netMgr->GetNet(object.GetNetIndex())
                                            : nullptr;
        return net != nullptr ? "Net " + net->GetNameString() : "no net";
    }
    bool InView(const AppPoint& p) const {
        return view_->GetPort()->worldWindow.ContainsPoint(p);
    }

    std::unique_ptr<PcbApp> app_;
    PcbDesign* design_ = nullptr;
    Brasca* view_ = nullptr;
};

// The board view had no tips at all.
TEST_F(BrascaTip, APadATraceAndAComponentAreNamedWithTheirNets) {
    PcbLayerMgr* layers = design_->GetPcbLayerMgr();
    ASSERT_TRUE(layers->SetCurrentLayer(PcbLayerMgr::kTop));
    // A top-side component's pad that the view finds under its centre.
    PadVia* pad = nullptr;
    LocIter patterns(layers->GetLayer(PcbLayerMgr::kMultiLayer)->GetLocator());
    for (DrawObj* o = patterns.StartAll(); o != nullptr && pad == nullptr; o = patterns.Next()) {
        auto* pattern = dynamic_cast<Pattern*>(o);
        if (pattern == nullptr || (pattern->GetFlipped() & 3) != 0) {
            continue;
        }
        for (PadVia* candidate : pattern->Pads()) {
            if (pad == nullptr && InView(candidate->location) &&
                view_->FindTipObject(candidate->location) == candidate) {
                pad = candidate;
            }
        }
    }
    ASSERT_NE(pad, nullptr);
    const Pattern& component = *pad->ownerPattern;
    const std::string refDes = component.GetRefDes().value_or(component.GetNameString());
    EXPECT_EQ(RestOn(pad->location),
              refDes + "-" + std::to_string(pad->padNumber) + ", " + NetOf(*pad));
    // A key takes the tip away.
    backend_.KeyDown(0x10);
    backend_.KeyUp(0x10);
    EXPECT_EQ(plat::CurrentToolTip(), nullptr);

    // With a bottom layer current the same point names the component.
    ASSERT_TRUE(layers->SetCurrentLayer(PcbLayerMgr::kBottom));
    std::string named = refDes + ", type " + component.GetCompTypeAttr().value_or("");
    if (const std::string value = component.GetValueAttr().value_or(""); !value.empty()) {
        named += ", value " + value;
    }
    EXPECT_EQ(RestOn({pad->location.x + 1, pad->location.y}), named);

    // A trace of the current layer, at its middle.
    Layer* current = layers->GetCurrentLayer();
    ASSERT_NE(current, nullptr);
    Line* trace = nullptr;
    AppPoint middle;
    LocIter lines(current->GetLocator());
    for (DrawObj* o = lines.StartAll(); o != nullptr && trace == nullptr; o = lines.Next()) {
        auto* line = dynamic_cast<Line*>(o);
        if (line == nullptr || o->GetKind() != ObjKind::kLine) {
            continue;
        }
        const AppPoint a = line->StartPoint();
        const AppPoint b = line->EndPoint();
        const AppPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
        if (InView(mid) && view_->FindTipObject(mid) == line) {
            trace = line;
            middle = mid;
        }
    }
    ASSERT_NE(trace, nullptr);
    char width[64] = {};
    ASSERT_TRUE(UnitsToText(trace->GetWidth(), width, sizeof width, ConfiguredDisplayUnit(), true));
    EXPECT_EQ(RestOn(middle), std::string("Width ") + width + ", " + NetOf(*trace));

    // With the display's object tips off nothing shows.
    auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr);
    ASSERT_NE(display, nullptr);
    display->switchD = 0;
    EXPECT_EQ(RestOn({middle.x + 1, middle.y}), "(none)");
    display->switchD = 1;
}

}  // namespace
}  // namespace test
