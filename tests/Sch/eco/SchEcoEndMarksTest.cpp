// The end marks a run of pin changes leaves: a change order that takes a pin off its net or
// puts one on rechecks only the ends at the points that changed, and must leave every wire end
// and port pin marked as when each of its passes rechecks every end.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Sch/eco/SchEcMgr.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PortPin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/attributes/AttrReg.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using test::SchSheetBuilder;

AppPoint MilPoint(int32_t x, int32_t y) {
    return SchSheetBuilder::Mil(x, y);
}

struct PinRef {
    std::string component;
    std::string pin;
};

// Each wire's two marks and each port pin's, in net and member order, with the counts of
// wires and ports so that a changed object list shows too.
std::vector<int32_t> MarksOf(SchNetMgr& nets) {
    std::vector<int32_t> marks;
    for (int32_t i = 1; i < nets.GetCount(); ++i) {
        SchNet* net = nets.GetSchNet(i);
        if (net == nullptr) {
            continue;
        }
        const std::vector<DrawObj*> wires = net->MembersOfKind(ObjKind::kWire);
        marks.push_back(i);
        marks.push_back(static_cast<int32_t>(wires.size()));
        for (DrawObj* obj : wires) {
            marks.push_back(static_cast<Wire*>(obj)->GetEndConnected());
        }
        marks.push_back(static_cast<int32_t>(net->Ports().size()));
        for (SchPort* port : net->Ports()) {
            for (const PortPin* pin : {port->FirstPin(), port->SecondPin()}) {
                marks.push_back(pin == nullptr ? -1 : pin->IsConnected() ? 1 : 0);
            }
        }
    }
    return marks;
}

// One schematic of its own: two rows of resistors on each of sheets 1 and 2, each row's pins
// chained by wires into one net, with a branch down to a point below the row and a stub left
// open, so that wire ends meet pins, wires and nothing, and the changes add ports.
class RowsSchematic {
public:
    RowsSchematic() {
        ResetSchEcoPlacement();
        doc = std::make_unique<test::NewSchematic>();
        // Read with the design's strings.
        ClearAttributeRegistry();
        InitAttributeRegistry();
        eco = dynamic_cast<SchEcMgr*>(doc->design->ecoMgr);
        built = doc->created && eco != nullptr &&
                doc->Sheets().AddSheet(test::NewSheet(2, "TWO", *doc->design)) && Build();
    }
    ~RowsSchematic() {
        doc.reset();
        ClearAttributeRegistry();
    }
    RowsSchematic(const RowsSchematic&) = delete;
    RowsSchematic& operator=(const RowsSchematic&) = delete;

    SchNetMgr& Nets() { return *doc->design->GetSchNetMgr(); }

    // The net a pin is on (empty: none).
    std::string NetNameOf(const PinRef& ref) {
        Pin* pin = FindPin(ref);
        SchNet* net = pin != nullptr && pin->GetNetIndex() != 0
                          ? Nets().GetSchNet(pin->GetNetIndex())
                          : nullptr;
        return net != nullptr ? net->GetNameString() : std::string();
    }
    Pin* FindPin(const PinRef& ref) {
        Symbol* symbol = Nets().FindSymbol(ref.component.c_str());
        return symbol != nullptr ? symbol->FindPinByDesignator(ref.pin.c_str()) : nullptr;
    }
    // Every end of every net is rechecked at the next pass.
    void ForgetOwedMarks() {
        for (int32_t i = 1; i < Nets().GetCount(); ++i) {
            if (SchNet* net = Nets().GetSchNet(i)) {
                net->ForgetOwedEndMarks();
            }
        }
    }

    std::unique_ptr<test::NewSchematic> doc;
    SchSheetBuilder b;
    SchEcMgr* eco = nullptr;
    bool built = false;
    std::vector<PinRef> pins;
    std::vector<std::string> netNames;

private:
    bool Build() {
        for (int16_t sheet : {int16_t{1}, int16_t{2}}) {
            b.SetSheet(sheet);
            for (int32_t row = 0; row < 2; ++row) {
                const int32_t y = 1000 + 3000 * row;
                const std::string net = "S" + std::to_string(sheet) + "R" + std::to_string(row);
                const int32_t id = SchSheetBuilder::NetId(net.c_str());
                for (int32_t i = 0; i < 4; ++i) {
                    const std::string ref = "R" + std::to_string(sheet * 100 + row * 10 + i);
                    if (b.Resistor(ref.c_str(), MilPoint(1000 + 2000 * i, y)) == nullptr) {
                        return false;
                    }
                    pins.push_back({ref, "1"});
                    pins.push_back({ref, "2"});
                    if (i > 0) {
                        b.WireFrom(MilPoint(2000 * i, y), MilPoint(1000 + 2000 * i, y), 0, id);
                    }
                }
                b.WireFrom(MilPoint(2500, y), MilPoint(2500, y + 1000), 0, id);
                b.WireFrom(MilPoint(2500, y + 1000), MilPoint(3000, y + 1000), 0, id);
                b.WireFrom(MilPoint(8000, y), MilPoint(8500, y), 0, id);
                netNames.push_back(net);
            }
        }
        // The builder files without the passes: the marks start as a whole pass leaves them.
        for (int32_t i = 1; i < Nets().GetCount(); ++i) {
            if (SchNet* net = Nets().GetSchNet(i); net != nullptr && !net->UpdateAllEndMarks()) {
                return false;
            }
        }
        return true;
    }
};

// The marks after each step of a random run of pin changes (and of wires drawn from pins in
// between). Whole: before every change each net is made to recheck every end.
std::vector<std::vector<int32_t>> RunOfChanges(uint32_t seed, bool whole, int32_t* changed) {
    RowsSchematic s;
    EXPECT_TRUE(s.built);
    std::vector<std::vector<int32_t>> steps;
    if (!s.built) {
        return steps;
    }
    std::mt19937 random(seed);
    const auto pick = [&](size_t n) {
        return std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    const auto apply = [&](bool add, const std::string& net, const PinRef& ref) {
        if (whole) {
            s.ForgetOwedMarks();
        }
        const bool ok =
            add ? s.eco->ApplyNetNodeAdd(net.c_str(), ref.component.c_str(), ref.pin.c_str())
                : s.eco->ApplyNetNodeDelete(net.c_str(), ref.component.c_str(), ref.pin.c_str());
        *changed += ok ? 1 : 0;
        return ok;
    };
    for (int32_t step = 0; step < 150; ++step) {
        const PinRef& ref = s.pins[pick(s.pins.size())];
        const std::string on = s.NetNameOf(ref);
        switch (pick(6)) {
            case 0:
            case 1:
            case 2:
                // Off and on again, as a change list replays a node.
                if (!on.empty() && apply(false, on, ref)) {
                    apply(true, on, ref);
                }
                break;
            case 3:
                if (!on.empty()) {
                    apply(false, on, ref);
                }
                break;
            case 4:
                apply(true, s.netNames[pick(s.netNames.size())], ref);
                break;
            default: {
                // An edit of another kind between the changes: a wire down from the pin's end.
                Pin* pin = s.FindPin(ref);
                if (pin == nullptr) {
                    ADD_FAILURE() << ref.component << "." << ref.pin;
                    return steps;
                }
                s.b.SetSheet(static_cast<int16_t>(pin->GetLayer()));
                const AppPoint end = pin->GetEndPoint();
                s.b.WireFrom(end, AppPoint(end.x, end.y - 500 * SchSheetBuilder::kMil));
                break;
            }
        }
        steps.push_back(MarksOf(s.Nets()));
    }
    return steps;
}

TEST(SchEcoEndMarksTest, PinChangesLeaveTheMarksOfPassesThatRecheckEveryEnd) {
    for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
        int32_t changedOwed = 0;
        int32_t changedWhole = 0;
        const auto owed = RunOfChanges(seed, false, &changedOwed);
        const auto whole = RunOfChanges(seed, true, &changedWhole);
        ASSERT_EQ(owed.size(), whole.size()) << "seed " << seed;
        for (size_t step = 0; step < owed.size(); ++step) {
            ASSERT_EQ(owed[step], whole[step]) << "seed " << seed << " step " << step;
        }
        EXPECT_EQ(changedOwed, changedWhole);
        EXPECT_GT(changedOwed, 100) << "the run changes pins";
    }
}

// A symbol taken out, moved and filed again keeps its pins on their nets: no member comes or
// goes, and the wire its pin left must still lose its mark at the next change of the net.
TEST(SchEcoEndMarksTest, AChangeAfterASymbolMovedWithItsPinsRechecksTheEndsItLeft) {
    RowsSchematic s;
    ASSERT_TRUE(s.built);
    const PinRef stub{"R103", "2"};
    const std::string net = s.NetNameOf(stub);
    ASSERT_FALSE(net.empty());
    const auto pair = [&] {
        return s.eco->ApplyNetNodeDelete(net.c_str(), "R103", "2") &&
               s.eco->ApplyNetNodeAdd(net.c_str(), "R103", "2");
    };
    ASSERT_TRUE(pair());
    Symbol* moved = s.Nets().FindSymbol("R100");
    Pin* left = s.FindPin({"R100", "2"});
    ASSERT_NE(left, nullptr);
    const AppPoint end = left->GetEndPoint();
    Wire* wire = nullptr;
    SchNet* schNet = s.Nets().GetSchNet(left->GetNetIndex());
    ASSERT_NE(schNet, nullptr);
    for (DrawObj* obj : schNet->MembersOfKind(ObjKind::kWire)) {
        auto* w = static_cast<Wire*>(obj);
        if (w->StartPoint() == end || w->EndPoint() == end) {
            wire = w;
        }
    }
    ASSERT_NE(wire, nullptr);
    ASSERT_NE(wire->GetEndConnected(), 0) << "the wire meets the pin";

    ASSERT_TRUE(s.Nets().ExtractObject(moved, 0, 1, 0));
    moved->Translate(MilPoint(0, -500), 0);
    moved->UpdateBounds();
    ASSERT_TRUE(s.Nets().InsertObject(moved));
    ASSERT_EQ(left->GetNetIndex(), schNet->GetIndex()) << "the pin stays on its net";
    ASSERT_TRUE(pair());
    EXPECT_TRUE(schNet->EndMarksCurrent());
    const bool startMeets = wire->StartPoint() != end;
    EXPECT_EQ(wire->GetEndConnected(), startMeets ? Wire::kFirstEnd : Wire::kSecondEnd)
        << "only the end away from the moved pin still meets something";
}

}  // namespace
