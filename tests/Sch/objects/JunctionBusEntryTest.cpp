// Junctions and bus entries: their sizes and hit tests, records, turns and mirrors, text forms,
// and the bus entry dialog over a template of entries.
#include <gtest/gtest.h>

#include "Sch/dialogs/BusEntryDlg.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Junction.h"
#include "cmn/files/ReportWriter.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using schtest::kMil;

using schtest::StringWriter;

// Junctions and bus entries are measured, drawn, turned, written as records or text and, for bus
// entries, edited through a scripted dialog. RoundTrip carries an object through a memory stream
// into a fresh one and returns null as soon as a step fails, so callers check the pointer before
// reading fields. Selection feeds chosen objects to the code under test as the tool's current
// selection. Port and hooks are global, so a test that replaces them restores them at its end.
template <class T>
std::unique_ptr<T> RoundTrip(T& obj, std::unique_ptr<T> fresh) {
    test::MemoryRecordStream s;
    s.OpenWrite();
    if (!obj.Write(&s)) {
        return nullptr;
    }
    s.Rewind();
    if (!s.ReadRecord(FileObj::kAnyType) || !fresh->Read(&s)) {
        return nullptr;
    }
    return fresh;
}

class Selection : public SchToolHooks {
public:
    void GetSelection(std::vector<DrawObj*>& out) override { out = objects; }
    std::vector<DrawObj*> objects;
};

class JunctionTest : public testing::Test {
protected:
    schtest::Scene scene;
};

TEST_F(JunctionTest, SizeHitsAndPrintedDot) {
    Junction dot(AppPoint(1000, 2000));
    // The dot has a radius of 50800 units, 20 mils, about (1000, 2000): x runs from 1000 - 50800 =
    // -49800 to 51800.
    EXPECT_EQ(dot.GetBounds(), AppRect(AppRect::kCorners, -49800, -48800, 51800, 52800));
    // The edge belongs to the dot: a distance of 50800 hits and 50801 misses.
    EXPECT_TRUE(dot.ContainsPoint(AppPoint(1000 + 50800, 2000)));
    EXPECT_FALSE(dot.ContainsPoint(AppPoint(1000, 2000 - 50801)));
    // A box whose corner only is near the centre: the disc decides, not the bounds.
    EXPECT_FALSE(dot.HitTestRect(AppRect(AppRect::kCorners, 40000, 42000, 60000, 62000)));
    // The nearest point of this box is 29000 from the centre, well inside the radius. For the box
    // above it is the corner, (39000, 40000) away or about 55900, which misses although the bounds
    // overlap.
    EXPECT_TRUE(dot.HitTestRect(AppRect(AppRect::kCorners, 30000, 2000, 60000, 3000)));

    scene.sheets.printRadius = 25400;
    Junction printed(AppPoint(500 * kMil, 500 * kMil));
    // The bounds keep the screen size, twice 50800, whatever the print radius is.
    EXPECT_EQ(printed.GetBounds().right - printed.GetBounds().left, 101600);
    const auto screen = scene.Record([&] { printed.Draw(0, 0); });
    APort printer(&scene.window, APort::kKindPrinter);
    printer.SetDeviceWindow(0, 0, 1000, 1000);
    printer.SetWorldWindow(0, 0, 1000 * kMil, 1000 * kMil, false);
    printer.isMapped = true;
    // The printer port draws into the same recording device, so the screen's lines are cleared
    // before the paper's are gathered.
    scene.window.dc.Clear();
    APort* screenPort = CurrentPort;
    // Drawing goes to the current port, a global, so the printer takes its place for this one Draw
    // and the screen port is put back afterwards.
    CurrentPort = &printer;
    printer.BeginDraw();
    printed.Draw(0, 0);
    printer.EndDraw();
    CurrentPort = screenPort;
    const auto paper = scene.window.dc.Lines();
    // Both ports show one mil a pixel, so the screen dot reaches 20 pixels from its centre and the
    // printed one 10, from the print radius of 25400.
    EXPECT_TRUE(schtest::Has(screen, "Ellipse 480 480 520 520")) << testing::PrintToString(screen);
    EXPECT_TRUE(schtest::Has(paper, "Ellipse 490 490 510 510")) << testing::PrintToString(paper);
}

TEST_F(JunctionTest, TurnsMirrorsCopiesAndForms) {
    Junction dot(AppPoint(1000, 2000));
    dot.SetNetIndex(5);
    // Without an axis the flip toggles the mark and leaves the location. With the axis at x = 0 it
    // also negates x, and this second toggle brings the mark back to 0.
    dot.Flip(nullptr, 0);
    EXPECT_EQ(dot.GetLocation(), AppPoint(1000, 2000));
    EXPECT_EQ(dot.GetFlipped(), 1);
    const AppPoint axis(0, 0);
    dot.Flip(&axis, 0);
    EXPECT_EQ(dot.GetLocation(), AppPoint(-1000, 2000));
    EXPECT_EQ(dot.GetFlipped(), 0);
    dot.Rotate(900, nullptr, 0);
    EXPECT_EQ(dot.GetLocation(), AppPoint(-1000, 2000));
    EXPECT_EQ(dot.Duplicate(), nullptr);
    auto back = RoundTrip(dot, std::make_unique<Junction>(AppPoint()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLocation(), AppPoint(-1000, 2000));
    EXPECT_EQ(back->GetNetIndex(), 5);

    scene.netlist.MakeNet(5, "gnd");
    StringWriter named;
    ASSERT_TRUE(dot.WriteAscii(&named, nullptr));
    EXPECT_NE(named.out.find("(NETNAMEREF \"gnd\") )\n"), std::string::npos) << named.out;
    // No net name: nothing after the net keyword, and a failure.
    dot.SetNetIndex(6);
    StringWriter unnamed;
    EXPECT_FALSE(dot.WriteAscii(&unnamed, nullptr));
    // The keyword with its bracket and trailing space is 12 characters long, so this compares the
    // very end of the output.
    EXPECT_EQ(unnamed.out.substr(unnamed.out.size() - 12), "(NETNAMEREF ");
}

class BusEntryTest : public testing::Test {
protected:
    schtest::Scene scene;
};

TEST_F(BusEntryTest, GeometryLegsAndBounds) {
    ChicFoot entry(AppPoint(0, 0), 0, ChicFoot::kBothLegs, 25400);
    std::optional<AppPoint> f1;
    std::optional<AppPoint> f2;
    AppPoint w;
    ASSERT_TRUE(entry.GetLegPoints(f1, w, f2));
    // The legs meet 254000 above the location and their feet stand 127000 to either side of it.
    EXPECT_EQ(w, AppPoint(0, 254000));
    EXPECT_EQ(f1, AppPoint(127000, 0));
    EXPECT_EQ(f2, AppPoint(-127000, 0));
    // Half the line width, 12700, is added on every side: 127000 + 12700 = 139700 and 254000 +
    // 12700 = 266700.
    EXPECT_EQ(entry.GetBounds(), AppRect(AppRect::kCorners, -139700, -12700, 139700, 266700));
    // The area between the legs counts as a hit. At y = 200000 that area reaches just 27000 from
    // the middle, so the second point misses although it is inside the bounds.
    EXPECT_TRUE(entry.ContainsPoint(AppPoint(0, 100000)));
    EXPECT_FALSE(entry.ContainsPoint(AppPoint(120000, 200000)));

    // Each one-legged entry draws its leg alone (1 mil a pixel; y grows downward).
    struct Case {
        int32_t legs;
        const char* from;
        const char* to;
    };
    // At (500, 100) mils the feet are at y = 100, pixel 900, and the legs meet at y = 200, pixel
    // 800. The first leg is drawn from its foot to the meeting point, the second from there to its
    // foot.
    for (const Case& c : {Case{ChicFoot::kFirstLeg, "MoveTo 550 900", "LineTo 500 800"},
                          Case{ChicFoot::kSecondLeg, "MoveTo 500 800", "LineTo 450 900"}}) {
        ChicFoot one(AppPoint(500 * kMil, 100 * kMil), 0, c.legs, 25400);
        const auto lines = scene.Record([&] { one.Draw(0, 0); });
        EXPECT_TRUE(schtest::Has(lines, c.from)) << c.legs << testing::PrintToString(lines);
        EXPECT_TRUE(schtest::Has(lines, c.to)) << c.legs;
        // Counting the LineTo calls shows that the other leg was not drawn as well.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.rfind("LineTo", 0) == 0; }),
                  1);
    }
    // A rotation out of the table draws and writes nothing, and reads no table past its end.
    test::AssertRecorder outOfTable;
    ChicFoot odd(AppPoint(0, 0), 450, ChicFoot::kBothLegs, 25400);
    EXPECT_TRUE(scene.Record([&] { odd.Draw(0, 0); }).empty() ||
                !schtest::Has(scene.Record([&] { odd.Draw(0, 0); }), "LineTo 0 0"));
    StringWriter nothing;
    EXPECT_FALSE(odd.WriteAscii(&nothing, nullptr));
    EXPECT_EQ(nothing.out, "");
    EXPECT_TRUE(outOfTable.Raised("Sch/ChicFoot"));
}

TEST_F(BusEntryTest, RecordsTurnsAndMirrors) {
    // A record that ends after the bus net: the second leg, 10 mil wide.
    test::MemoryRecordStream s;
    s.OpenWrite();
    s.BeginRecord(ChicFoot::kRecordType);
    // The rotation comes first and the bus net second. No fields for legs or width follow, so Read
    // has to supply those itself.
    s.PutInt16(900);
    s.PutInt16(3);
    s.EndRecord();
    AppPoint(10, 20).Write(&s);
    ChicFoot writer(AppPoint(), 0, ChicFoot::kSecondLeg, 0);
    // The qualified call skips the bus entry's own Write and adds just the base part, which
    // completes the short record.
    writer.DrawObj::Write(&s);
    s.Rewind();
    // Built with width 0, so the 25400 found later can only have come from Read.
    ChicFoot read(AppPoint(), 0, ChicFoot::kSecondLeg, 0);
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(read.Read(&s));
    EXPECT_EQ(read.GetLegs(), ChicFoot::kSecondLeg);
    EXPECT_EQ(read.GetWidth(), 25400);
    EXPECT_EQ(read.GetRotation(), 900);
    EXPECT_EQ(read.GetBusNet(), 3);
    EXPECT_EQ(read.GetLocation(), AppPoint(10, 20));

    // The bus net is kept in 16 bits.
    ChicFoot wide(AppPoint(), 2700, ChicFoot::kBothLegs, 25400);
    // 40000 is above 32767, the largest signed 16-bit value, so it cannot come back unchanged.
    wide.SetBusNet(40000);
    auto back = RoundTrip(wide, std::make_unique<ChicFoot>(AppPoint(), 0, ChicFoot::kSecondLeg, 0));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->GetBusNet(), 40000);
    EXPECT_EQ(back->GetLegs(), ChicFoot::kBothLegs);

    // The mirror turns 900 into 3600 - 900 = 2700 and keeps the chosen leg.
    read.Flip(nullptr, 0);
    EXPECT_EQ(read.GetRotation(), 2700);
    EXPECT_EQ(read.GetLegs(), ChicFoot::kSecondLeg);
    const AppPoint centre(0, 0);
    // 2700 + 900 is a full turn and becomes 0, while the location (10, 20) turns about the origin
    // to (-20, 10).
    read.Rotate(900, &centre, 0);
    EXPECT_EQ(read.GetRotation(), 0);
    EXPECT_EQ(read.GetLocation(), AppPoint(-20, 10));
    EXPECT_EQ(read.Duplicate(), nullptr);
}

TEST_F(BusEntryTest, TheDialogOverATemplateOfEntries) {
    test::ScopedBuiltResourceModule resources{"Selvane"};
    test::ScriptedDialogs dialogs;
    Selection selection;
    SchToolHooks* previous = SetSchToolHooks(&selection);
    ChicFoot a(AppPoint(), 0, ChicFoot::kBothLegs, 25400);
    ChicFoot b(AppPoint(), 0, ChicFoot::kBothLegs, 25400);
    ChicFoot c(AppPoint(), 0, ChicFoot::kFirstLeg, 25400);
    selection.objects = {&a, &b, &c};
    // Legs that differ show no choice; OK keeps them mixed, which leaves every entry alone.
    std::unique_ptr<DrawObj> mixed(a.EditProperties(true, nullptr, 0));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(static_cast<ChicFoot&>(*mixed).GetLegs(), ChicFoot::kLegsMixed);
    // The edited template takes effect on an entry through ApplyPrototype; mixed legs mean that
    // the entry keeps its own.
    ASSERT_TRUE(c.ApplyPrototype(mixed.get()));
    EXPECT_EQ(c.GetLegs(), ChicFoot::kFirstLeg);
    // The second leg chosen: every entry takes it.
    dialogs.On(BusEntryDlg::kTemplateId, [](plat::Dialog& dialog) {
        dialog.Click(BusEntryDlg::kSecondLeg);
        dialog.Click(plat::kIdOk);
    });
    std::unique_ptr<DrawObj> second(a.EditProperties(true, nullptr, 0));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(c.ApplyPrototype(second.get()));
    EXPECT_EQ(c.GetLegs(), ChicFoot::kSecondLeg);
    dialogs.Answer(BusEntryDlg::kTemplateId, plat::kIdCancel);
    // Cancel yields no template, so there is nothing to apply.
    EXPECT_EQ(a.EditProperties(true, nullptr, 0), nullptr);
    EXPECT_EQ(dialogs.Count(), 3u);
    // The selection object lives on this test's stack, so it must not remain installed as the
    // hooks.
    SetSchToolHooks(previous);
}

}  // namespace
