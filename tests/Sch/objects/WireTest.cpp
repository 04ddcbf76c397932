// Wires and buses: widths and records, labels kept inside the sheet, drawing, picking, bus
// names of copies, the bus entry tests and the text form.
#include <gtest/gtest.h>

#include <cmath>

#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Wire.h"
#include "cmn/files/ReportWriter.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using schtest::kMil;

using schtest::StringWriter;

class Tools : public SchToolHooks {
public:
    std::string GetPasteNetName() override { return paste; }
    bool NamesBusCopies() override { return namesCopies; }
    int32_t NameIncrementStep() override { return step; }
    std::string paste;
    bool namesCopies = false;
    int32_t step = 1;
};

std::unique_ptr<Wire> MakeWire(int32_t kind, AppPoint a, AppPoint b, int32_t width = 0) {
    return std::unique_ptr<Wire>(Wire::WireFromPoints(kind, a, b, 0, width));
}

std::unique_ptr<Wire> RoundTrip(Wire& wire) {
    test::MemoryRecordStream s;
    s.OpenWrite();
    if (!wire.Write(&s)) {
        return nullptr;
    }
    s.Rewind();
    auto back = std::make_unique<Wire>(wire.GetKind(), 0);
    if (!s.ReadRecord(FileObj::kAnyType) || !back->Read(&s)) {
        return nullptr;
    }
    return back;
}

class WireTest : public testing::Test {
protected:
    WireTest() {
        scene.netlist.MakeNet(5, "clk");
        scene.netlist.busNets[1] = "D\"7";
        previousTools_ = SetSchToolHooks(&tools);
    }
    ~WireTest() override { SetSchToolHooks(previousTools_); }

    schtest::Scene scene;
    Tools tools;

private:
    SchToolHooks* previousTools_;
};

TEST_F(WireTest, WidthsAndRecords) {
    EXPECT_EQ(Wire(ObjKind::kBus, 12345).GetWidth(), Wire::kBusWidth);
    EXPECT_EQ(Wire(ObjKind::kWire, 0).GetWidth(), Wire::kWireWidth);
    EXPECT_EQ(Wire(ObjKind::kWire, 5080).GetWidth(), 5080);
    // New wires and buses have plain ends and a continuous pen.
    for (const int32_t kind : {ObjKind::kWire, ObjKind::kBus}) {
        const Wire made(kind, 0);
        EXPECT_EQ(made.GetFirstEndStyle(), 0);
        EXPECT_EQ(made.GetSecondEndStyle(), 0);
        EXPECT_EQ(made.GetPenStyle(), Line::kPenContinuous);
    }
    // A shown byte with no label after the line: no label, and not shown.
    auto plain = MakeWire(ObjKind::kWire, {0, 0}, {254000, 0});
    plain->SetLabelShown(1);
    auto back = RoundTrip(*plain);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLabel(), nullptr);
    EXPECT_EQ(back->GetLabelShown(), 0);
    EXPECT_EQ(back->EndPoint(), AppPoint(254000, 0));
    auto labelled = MakeWire(ObjKind::kBus, {0, 0}, {0, 2540000});
    labelled->SetNetIndex(1);
    ASSERT_TRUE(labelled->SetLabelText("D7"));
    labelled->SetLabelShown(1);
    auto bus = RoundTrip(*labelled);
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(bus->GetLabel(), nullptr);
    EXPECT_EQ(bus->GetLabel()->GetTextString(), "D7");
    EXPECT_EQ(bus->GetLabelShown(), 1);
    EXPECT_EQ(bus->GetNetIndex(), 1);
    // A bus record does not read as a wire.
    test::MemoryRecordStream s;
    s.OpenWrite();
    ASSERT_TRUE(labelled->Write(&s));
    s.Rewind();
    Wire wire(ObjKind::kWire, 0);
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(wire.Read(&s));
}

TEST_F(WireTest, NewLabelsStandBesideTheMiddleAndInsideTheSheet) {
    // The labels' boxes reach a little beyond their anchors: a sheet around them all.
    scene.sheets.area = AppRect(AppRect::kCorners, -1000000, -1000000, 25400000, 25400000);
    auto vertical = MakeWire(ObjKind::kWire, {0, 0}, {0, 1000000});
    auto horizontal = MakeWire(ObjKind::kWire, {0, 0}, {1000000, 0});
    for (Wire* w : {vertical.get(), horizontal.get()}) {
        w->SetNetIndex(5);
        ASSERT_TRUE(w->CreateNetNameLabel(nullptr, 0));
        EXPECT_EQ(w->GetLabel()->GetTextString(), "clk");
        EXPECT_EQ(w->GetLabelShown(), 1);
    }
    EXPECT_EQ(vertical->GetLabelLocation(), AppPoint(25400, 500000));
    EXPECT_EQ(horizontal->GetLabelLocation(), AppPoint(500000, 25400));
    // The label takes part in the bounds.
    EXPECT_GE(horizontal->GetBounds().top, horizontal->GetLabel()->GetBounds().top);

    // Without a grid the shift alone: the left edge comes to 100 mil.
    scene.sheets.area = AppRect(AppRect::kCorners, 0, 0, 25400000, 25400000);
    auto left = MakeWire(ObjKind::kWire, {0, 0}, {0, 1000000});
    left->SetNetIndex(5);
    const AppPoint at(-10000, 500000);
    ASSERT_TRUE(left->CreateNetNameLabel(&at, 0));
    EXPECT_EQ(left->GetLabel()->GetBounds().left, 254000);

    // A sheet too small for the label: message 5142, the label kept but hidden.
    scene.sheets.area = AppRect(AppRect::kCorners, 0, 0, 20000, 20000);
    auto cramped = MakeWire(ObjKind::kWire, {0, 0}, {0, 10000});
    cramped->SetNetIndex(5);
    EXPECT_FALSE(cramped->CreateNetNameLabel(nullptr, 0));
    EXPECT_EQ(scene.boxes.Count(), 1u);
    EXPECT_NE(cramped->GetLabel(), nullptr);
    EXPECT_EQ(cramped->GetLabelShown(), 0);
    // No net, no label.
    auto open = MakeWire(ObjKind::kWire, {0, 0}, {0, 10000});
    EXPECT_FALSE(open->CreateNetNameLabel(nullptr, 0));
    EXPECT_EQ(open->GetLabel(), nullptr);
}

// A label placed at a point with a justification is anchored there: the text design format
// writes the anchor, and a label that landed beside it moved on every save and open.
TEST_F(WireTest, ALabelPlacedWithAJustificationHasItsAnchorOnThePoint) {
    scene.sheets.area = AppRect(AppRect::kCorners, 0, 0, 25400000, 25400000);
    const AppPoint at(2540000, 2540000);
    for (const int32_t justification : {0, 1, 5, 10}) {
        auto wire = MakeWire(ObjKind::kWire, {0, 2540000}, {5080000, 2540000});
        wire->SetNetIndex(5);
        ASSERT_TRUE(wire->CreateNetNameLabel(&at, justification));
        EXPECT_EQ(wire->GetLabelLocation(), at) << justification;
        EXPECT_EQ(wire->GetLabel()->GetJustification(), justification);
        // The box around the anchor as the justification puts it: centred across for 1 and 5.
        const AppRect& box = wire->GetLabel()->GetBounds();
        if (justification == 1 || justification == 5) {
            EXPECT_LT(box.left, at.x);
            EXPECT_GT(box.right, at.x);
        }
    }
}

TEST_F(WireTest, NarrowWiresAreHairlinesAndOpenEndsShowDots) {
    auto drawn = [&](Wire& w) {
        return scene.Record([&] { w.Draw(0, 0); });
    };
    auto penWidths = [](const std::vector<std::string>& lines) {
        std::vector<std::string> pens;
        for (const std::string& l : lines) {
            if (l.rfind("SetPen ", 0) == 0) {
                pens.push_back(l.substr(7, l.find(' ', 7 + 6) - 7));
            }
        }
        return pens;
    };
    auto ellipses = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("Ellipse", 0) == 0; });
    };
    auto thin = MakeWire(ObjKind::kWire, {100 * kMil, 100 * kMil}, {500 * kMil, 100 * kMil},
                         10 * kMil);
    thin->SetEndConnected(Wire::kFirstEnd | Wire::kSecondEnd);
    EXPECT_TRUE(schtest::Has(penWidths(drawn(*thin)), "solid 1")) << testing::PrintToString(drawn(*thin));
    auto wide = MakeWire(ObjKind::kWire, {100 * kMil, 100 * kMil}, {500 * kMil, 100 * kMil},
                         15 * kMil);
    wide->SetEndConnected(3);
    EXPECT_TRUE(schtest::Has(penWidths(drawn(*wide)), "solid 15"))
        << testing::PrintToString(drawn(*wide));
    auto bus = MakeWire(ObjKind::kBus, {100 * kMil, 100 * kMil}, {500 * kMil, 100 * kMil});
    EXPECT_TRUE(schtest::Has(penWidths(drawn(*bus)), "solid 30"));
    // Buses have no dots; a wire has one per open end.
    EXPECT_EQ(ellipses(drawn(*bus)), 0);
    EXPECT_EQ(ellipses(drawn(*thin)), 0);
    thin->SetEndConnected(Wire::kFirstEnd);
    const auto oneOpen = drawn(*thin);
    ASSERT_EQ(ellipses(oneOpen), 1);
    // Around the second end (500, 100) mil: 20 mil either side.
    EXPECT_TRUE(schtest::Has(oneOpen, "Ellipse 480 880 521 921") ||
                schtest::Has(oneOpen, "Ellipse 480 880 520 920"))
        << testing::PrintToString(oneOpen);
    thin->SetEndConnected(0);
    EXPECT_EQ(ellipses(drawn(*thin)), 2);
    thin->SetDragging(true);
    EXPECT_EQ(ellipses(drawn(*thin)), 0);
}

TEST_F(WireTest, BoundsHoldTheLineAndTheDotsAtBothEnds) {
    // The dots reach 20 mil past each end; a line wider than 40 mil reaches further across.
    constexpr int32_t kTop = INT32_MAX;
    struct Row {
        AppPoint a;
        AppPoint b;
        int32_t width;
        AppRect bounds;
    };
    const Row rows[] = {
        // Narrow, drawn right to left: the dots stand out on every side.
        {AppPoint(1000 * kMil, 500 * kMil), AppPoint(200 * kMil, 500 * kMil), 0,
         AppRect(AppRect::kCorners, 180 * kMil, 480 * kMil, 1020 * kMil, 520 * kMil)},
        // 50 mil wide and diagonal: the line across, the dots along.
        {AppPoint(0, 0), AppPoint(100 * kMil, -300 * kMil), 50 * kMil,
         AppRect(AppRect::kCorners, -25 * kMil, -325 * kMil, 125 * kMil, 25 * kMil)},
        // At the top of the coordinate range the dots are cut off there.
        {AppPoint(kTop - 10 * kMil, kTop), AppPoint(kTop - 100 * kMil, kTop), 0,
         AppRect(AppRect::kCorners, kTop - 120 * kMil, kTop - 20 * kMil, kTop, kTop)},
    };
    for (const Row& row : rows) {
        auto wire = MakeWire(ObjKind::kWire, row.a, row.b, row.width);
        EXPECT_EQ(wire->GetBounds(), row.bounds) << row.a.x << "," << row.a.y;
    }
}

TEST_F(WireTest, ThickWiresArePickedAsTenMilBusesAtTheirWidth) {
    auto wire = MakeWire(ObjKind::kWire, {0, 0}, {1000 * kMil, 0}, 30 * kMil);
    auto bus = MakeWire(ObjKind::kBus, {0, 0}, {1000 * kMil, 0});
    const AppPoint near(500 * kMil, 4 * kMil);
    const AppPoint off(500 * kMil, 12 * kMil);
    EXPECT_TRUE(wire->ContainsPoint(near));
    EXPECT_FALSE(wire->ContainsPoint(off));
    EXPECT_TRUE(bus->ContainsPoint(off));
    const AppRect box(AppRect::kCorners, 500 * kMil, 11 * kMil, 501 * kMil, 14 * kMil);
    EXPECT_TRUE(wire->HitTestRect(box));
    EXPECT_TRUE(bus->HitTestRect(box));
}

TEST_F(WireTest, NameSuffixes) {
    struct Case {
        const char* name;
        int32_t capacity;
        int32_t step;
        bool ok;
        const char* after;
    };
    const Case cases[] = {
        {"BUS00009", 31, 1, true, "BUS00010"},
        {"BUS", 31, 1, true, "BUS1"},
        {"A999999999", 31, 1, false, "A999999999"},
        {"BUS5", 31, -10, true, "BUS5"},
        {"ABCDE9", 6, 1, false, "ABCDE9"},
        // The sum in 64 bits: a 32-bit one would wrap below 1 and keep the number.
        {"N5", 31, INT32_MAX, true, "N2147483652"},
        {"N999999990", 31, 2000000000, false, "N999999990"},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(Wire::IncrementNameSuffix(name, c.capacity, c.step), c.ok) << c.name;
        EXPECT_EQ(name, c.after) << c.name;
    }
}

TEST_F(WireTest, BusEntryWiresAndDirections) {
    auto bus = MakeWire(ObjKind::kBus, {0, 0}, {0, 2000 * kMil});
    // One end on the bus, the other 50 mil from its edge (the bus is 30 mil wide).
    const double across = 65.0 * kMil;
    auto slanted = [&](double lengthMil) {
        const double up = std::sqrt(lengthMil * kMil * lengthMil * kMil - across * across);
        return MakeWire(ObjKind::kWire, {0, 1000 * kMil},
                        {static_cast<int32_t>(across), static_cast<int32_t>(1000 * kMil + up)});
    };
    EXPECT_TRUE(Wire::IsBusEntryWire(*slanted(141.3), *bus));
    EXPECT_FALSE(Wire::IsBusEntryWire(*slanted(141.5), *bus));
    EXPECT_FALSE(Wire::IsBusEntryWire(*MakeWire(ObjKind::kWire, {0, 0}, {0, 100 * kMil}), *bus));
    EXPECT_FALSE(Wire::IsBusEntryWire(
        *MakeWire(ObjKind::kWire, {200 * kMil, 0}, {300 * kMil, 0}), *bus));
    struct Case {
        AppPoint other;
        int32_t angle;
    };
    for (const Case& c : {Case{{100 * kMil, 500 * kMil}, 2700}, Case{{-100 * kMil, 500 * kMil}, 900},
                          Case{{0, 600 * kMil}, 0}, Case{{0, 400 * kMil}, 1800}}) {
        int32_t angle = -1;
        EXPECT_TRUE(Wire::BusEntryDirection(*MakeWire(ObjKind::kWire, {0, 500 * kMil}, c.other),
                                            *bus, angle));
        EXPECT_EQ(angle, c.angle);
    }
    int32_t untouched = 42;
    Wire::BusEntryDirection(*MakeWire(ObjKind::kWire, {500 * kMil, 0}, {600 * kMil, 0}), *bus,
                            untouched);
    EXPECT_EQ(untouched, 42);
}

TEST_F(WireTest, TextFormsRunToBusEntriesAndNameTheBus) {
    // The line part names its net through the schematic's display services.
    DisplayMgrHooks* drawing = SetDisplayMgrHooks(&GetSchDisplayHooks());
    // An entry on a bus at x = 200 mil whose wire point is 100 mil to the right.
    ChicFoot entry(AppPoint(200 * kMil, 100 * kMil), 2700, ChicFoot::kBothLegs, 25400);
    entry.SetLayer(1);
    entry.SetNetIndex(5);
    ASSERT_TRUE(scene.layers.Index()->Insert(&entry));
    auto wire = MakeWire(ObjKind::kWire, {300 * kMil, 100 * kMil}, {390 * kMil, 100 * kMil});
    wire->SetLayer(1);
    wire->SetNetIndex(5);
    StringWriter w;
    ASSERT_TRUE(wire->WriteAscii(&w, nullptr)) << w.out;
    EXPECT_EQ(w.out.rfind("(WIRE (LINE (PT 200.0mil 100.0mil) (PT 390.0mil 100.0mil) ", 0), 0u) << w.out;
    EXPECT_NE(w.out.find("(NETNAMEREF \"clk\") )\n)\n"), std::string::npos) << w.out;
    // The wire ends at the entry's wire point: the entry writes no piece of its own.
    wire->SetLayer(1);
    ASSERT_TRUE(scene.layers.Index()->Insert(wire.get()));
    scene.netlist.busNets[2] = "BUS";
    entry.SetBusNet(2);
    StringWriter e;
    ASSERT_TRUE(entry.WriteAscii(&e, nullptr)) << e.out;
    EXPECT_EQ(e.out, "(BUSENTRY (BUSNAMEREF \"BUS\") (PT 200.0mil 100.0mil) (ORIENT RIGHT) )\n");
    scene.layers.Index()->Remove(wire.get());
    StringWriter piece;
    ASSERT_TRUE(entry.WriteAscii(&piece, nullptr));
    EXPECT_NE(piece.out.find("(WIRE (LINE (PT 200.0mil 100.0mil) (ENDSTYLE TWOLEADS) (PT 300.0mil 100.0mil)"),
              std::string::npos)
        << piece.out;
    scene.layers.Index()->Remove(&entry);

    auto bus = MakeWire(ObjKind::kBus, {0, 0}, {0, 100 * kMil});
    bus->SetNetIndex(1);
    StringWriter b;
    ASSERT_TRUE(bus->WriteAscii(&b, nullptr));
    EXPECT_EQ(b.out, "(BUS \"D\\\"7\" (PT 0.0mil 0.0mil) (PT 0.0mil 100.0mil) )\n");
    bus->SetNetIndex(9);
    StringWriter missing;
    EXPECT_FALSE(bus->WriteAscii(&missing, nullptr));
    SetDisplayMgrHooks(drawing);
}

TEST_F(WireTest, CopiesTakeNewBusNamesAndPasteNets) {
    scene.netlist.busNets[3] = "BUS00009";
    scene.netlist.busNets[4] = "BUS00010";
    auto bus = MakeWire(ObjKind::kBus, {0, 0}, {0, 100 * kMil});
    bus->SetNetIndex(3);
    tools.namesCopies = true;
    std::unique_ptr<DrawObj> named(bus->Duplicate());
    EXPECT_EQ(named->GetNetIndex(), 4);
    // A name no bus net has yet: the next free bus net, logged.
    bus->SetNetIndex(4);
    scene.netlist.nextBusNet = 7;
    std::unique_ptr<DrawObj> fresh(bus->Duplicate());
    EXPECT_EQ(fresh->GetNetIndex(), 7);
    EXPECT_EQ(scene.netlist.busNets[7], "BUS00011");
    EXPECT_EQ(scene.netlist.logged, std::vector<int32_t>{-7});

    auto wire = MakeWire(ObjKind::kWire, {0, 0}, {100 * kMil, 0});
    wire->SetNetIndex(5);
    EXPECT_EQ(std::unique_ptr<DrawObj>(wire->Duplicate())->GetNetIndex(), 0);
    tools.paste = "clk";
    EXPECT_EQ(std::unique_ptr<DrawObj>(wire->Duplicate())->GetNetIndex(), 5);
    // A new paste net without a free net id leaves the copy outside any net.
    tools.paste = "NEW";
    EXPECT_EQ(std::unique_ptr<DrawObj>(wire->Duplicate())->GetNetIndex(), 0);
    EXPECT_EQ(scene.netlist.nets.count(0), 0u);
    scene.netlist.freeNetIndex = 9;
    EXPECT_EQ(std::unique_ptr<DrawObj>(wire->Duplicate())->GetNetIndex(), 9);
    EXPECT_EQ(scene.netlist.names[9], "NEW");
}

TEST_F(WireTest, TemplatesMarkWhatDiffers) {
    auto a = MakeWire(ObjKind::kWire, {0, 0}, {100, 0});
    auto b = MakeWire(ObjKind::kWire, {0, 0}, {100, 0});
    auto c = MakeWire(ObjKind::kWire, {0, 0}, {100, 0}, 5080);
    for (Wire* w : {a.get(), b.get()}) {
        w->SetNetIndex(5);
        w->SetLabelText("clk");
        w->SetLabelShown(1);
    }
    std::unique_ptr<Wire> t(Wire::MergeIntoTemplate({a.get(), b.get(), c.get()}));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetLabelShown(), Wire::kLabelMixed);
    EXPECT_EQ(t->GetNetIndex(), -1);
    EXPECT_EQ(t->GetWidth(), -1);
    ASSERT_TRUE(c->ApplyPrototype(t.get()));
    EXPECT_EQ(c->GetLabel(), nullptr);
    EXPECT_EQ(c->GetWidth(), 5080);
    auto bus = MakeWire(ObjKind::kBus, {0, 0}, {100, 0});
    test::AssertRecorder mixedKinds;
    EXPECT_EQ(Wire::MergeIntoTemplate({a.get(), bus.get()}), nullptr);
    EXPECT_TRUE(mixedKinds.Raised("Sch/Wire"));
}

}  // namespace
