// The schematic view's information tip in the viewer started headless on the example: the
// pointer resting on a wire or a pin names it and its net after the tip's delay; a move to an
// empty place takes it away, and with the display's object tips off none shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Sch/app/SchApp.h"
#include "Sch/document/SchDesign.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/view/Selvane.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "platform/framework/ToolTips.h"
#include "tests/Sch/app/SchAppFixture.h"

namespace test {
namespace {

class SelvaneObjectTip : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({ExampleSchematic().string()}), 1);
        view_ = dynamic_cast<Selvane*>(CurrentView);
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        Shut(*app_);
        app_.reset();
        SchAppTest::TearDown();
    }
    std::string RestOn(const AppPoint& world) {
        AppPoint device = world;
        EXPECT_TRUE(view_->GetPort()->WorldToDevice(device));
        backend_.MouseMove(view_->ClientToScreen(plat::Point{device.x, device.y}));
        plat::TheMessageQueue().Pump();
        plat::TheMessageQueue().AdvanceClock(200);
        const plat::ShownToolTip* tip = plat::CurrentToolTip();
        return tip != nullptr ? tip->text : "(none)";
    }
    // The first object of the kind on the current sheet that the view finds at the point the
    // function gives for it.
    template <class T, class At>
    T* FirstFound(int32_t kind, At at) {
        Sheet* sheet = CurrentSchDesign()->GetSheetMgr()->GetCurrentSheet();
        const GenRect window = view_->GetPort()->worldWindow;
        LocIter all(sheet->GetLocator());
        for (DrawObj* o = all.StartAll(); o != nullptr; o = all.Next()) {
            for (DrawObj* candidate : Candidates(o, kind)) {
                // The point as the mouse gives it back, on a whole pixel.
                AppPoint p = at(static_cast<T&>(*candidate));
                if (!window.ContainsPoint(p) || !view_->GetPort()->WorldToDevice(p) ||
                    !view_->GetPort()->DeviceToWorld(p)) {
                    continue;
                }
                if (view_->FindObjectAt(p) == candidate) {
                    found_ = p;
                    return static_cast<T*>(candidate);
                }
            }
        }
        return nullptr;
    }
    static std::vector<DrawObj*> Candidates(DrawObj* o, int32_t kind) {
        std::vector<DrawObj*> candidates;
        if (o->GetKind() == kind) {
            candidates.push_back(o);
        } else if (o->GetKind() == ObjKind::kSymbol && kind == ObjKind::kPin) {
            for (Pin* pin : static_cast<Symbol*>(o)->Pins()) {
                candidates.push_back(pin);
            }
        }
        return candidates;
    }
    static std::string NetName(int32_t net) {
        std::string name;
        GetSchNetlistHooks().GetNetName(net, name);
        return name;
    }

    std::unique_ptr<SchApp> app_;
    Selvane* view_ = nullptr;
    AppPoint found_;
};

// The information tip was built and never shown.
TEST_F(SelvaneObjectTip, AWireAndAPinAreNamedWithTheirNets) {
    Wire* wire = FirstFound<Wire>(ObjKind::kWire, [](Wire& w) {
        const AppPoint a = w.StartPoint();
        const AppPoint b = w.EndPoint();
        return AppPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    });
    ASSERT_NE(wire, nullptr);
    ASSERT_GT(wire->GetNetIndex(), 0);
    const std::string kind =
        LoadResString(GetSchNetlistHooks().IsPowerNet(wire->GetNetIndex()) ? 14435 : 14436);
    EXPECT_EQ(RestOn(found_), kind + " " + NetName(wire->GetNetIndex()) + ", net wire");

    Pin* pin = FirstFound<Pin>(ObjKind::kPin, [](Pin& p) {
        const GenRect& b = p.GetBounds();
        return AppPoint((b.left + b.right) / 2, (b.bottom + b.top) / 2);
    });
    ASSERT_NE(pin, nullptr);
    ASSERT_NE(pin->GetOwner(), nullptr);
    const std::string tip = RestOn(found_);
    const std::string designator = "-" + pin->GetDesignatorString() + ", ";
    EXPECT_NE(tip.find(designator), std::string::npos) << tip;
    if (pin->GetNetIndex() > 0) {
        EXPECT_EQ(tip.substr(tip.find(designator) + designator.size()),
                  "net " + NetName(pin->GetNetIndex()));
    }

    // With the object tips off none shows.
    SchDisplayMgr* display = CurrentSchDisplayMgr();
    ASSERT_NE(display, nullptr);
    display->objectTips = 0;
    EXPECT_EQ(RestOn({found_.x + 1, found_.y}), "(none)");
    display->objectTips = 1;
}

}  // namespace
}  // namespace test
