// Ports: the geometry of their styles, the rebuild in place, their record, comparisons,
// selection templates, the text style check and the text form.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "Sch/objects/SchPort.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/text/TxtStyle.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using schtest::kMil;

using schtest::StringWriter;

class PortTest : public testing::Test {
protected:
    PortTest() {
        portStyle = scene.AddStyle("(PortStyle)", 50 * kMil, 5 * kMil);
        scene.netlist.MakeNet(7, "DATA");
    }

    std::unique_ptr<SchPort> Make(int32_t style, int32_t net = 7, int32_t pins = 0) {
        auto port = std::make_unique<SchPort>(net, style, -1, pins);
        port->SetLayer(1);
        EXPECT_TRUE(port->UpdateNameText("NAME", -1));
        return port;
    }

    // The grown box the outline draws, in the port's coordinates.
    static AppRect GrownBox(const SchPort& port) {
        const AppRect text = port.NameText()->GetBounds();
        const int32_t m = static_cast<int32_t>((text.top - text.bottom) * 0.05);
        return AppRect(AppRect::kCorners, text.left - m, text.bottom - m, text.right + m,
                       text.top + m);
    }

    schtest::Scene scene;
    int16_t portStyle = 0;
};

TEST_F(PortTest, DoublePortsSpaceTheirConnectionsByWholeHundredMils) {
    auto port = Make(9);
    ASSERT_NE(port->SecondPin(), nullptr);
    EXPECT_EQ(port->GetLocation(), AppPoint(0, 0));
    EXPECT_EQ(port->FirstPin()->FreeEnd(), AppPoint(0, 0));
    const AppRect box = GrownBox(*port);
    const AppPoint first = port->FirstPin()->FreeEnd();
    EXPECT_EQ(port->FirstPin()->EndPoint(), AppPoint(0, box.bottom));
    EXPECT_EQ(box.bottom - first.y, SchPort::kLongPin);
    // The second pin is the first mirrored about the text's centre line, until the spacing:
    // the rest of 100 mil goes outward from half of it on, inward below.
    const int32_t centre = port->NameText()->GetLocation().y;
    EXPECT_EQ(port->SecondPin()->EndPoint(),
              AppPoint(0, 2 * centre - port->FirstPin()->EndPoint().y));
    const int64_t before = 2 * (int64_t{centre} - first.y);
    const int64_t rest = before % SchPort::kPinSpacing;
    const int64_t shift = rest >= SchPort::kPinSpacing / 2 ? SchPort::kPinSpacing - rest : -rest;
    // This text's height takes the outward case.
    EXPECT_GE(rest, SchPort::kPinSpacing / 2);
    const AppPoint second = port->SecondPin()->FreeEnd();
    EXPECT_EQ(second.y - first.y, before + shift);
    EXPECT_EQ((second.y - first.y) % SchPort::kPinSpacing, 0);
    EXPECT_EQ(port->Outline().size(), 4u);

    // Horizontal with short pins: 5 mil on the left, 50 mil (then spaced) on the right.
    auto wide = Make(10, 7, SchPort::kShortPins);
    const AppRect across = GrownBox(*wide);
    EXPECT_EQ(wide->FirstPin()->EndPoint().x - wide->FirstPin()->FreeEnd().x, SchPort::kShortPin);
    EXPECT_EQ(wide->FirstPin()->EndPoint().x, across.left);
    const int64_t span = int64_t{across.right} + SchPort::kLongPin - wide->FirstPin()->FreeEnd().x;
    const int64_t r = span % SchPort::kPinSpacing;
    const int64_t move = r >= SchPort::kPinSpacing / 2 ? SchPort::kPinSpacing - r : -r;
    EXPECT_EQ(wide->SecondPin()->FreeEnd().x - wide->SecondPin()->EndPoint().x,
              SchPort::kLongPin + move);
}

TEST_F(PortTest, OutlinesOfTheStyles) {
    struct Case {
        int32_t style;
        size_t segments;
        bool twoPins;
    };
    const Case cases[] = {{1, 4, false},  {4, 5, false},  {6, 5, false},  {8, 6, false},
                          {16, 6, true},  {17, 2, false}, {19, 0, false}, {24, 0, true}};
    for (const Case& c : cases) {
        auto port = Make(c.style);
        EXPECT_EQ(port->Outline().size(), c.segments) << c.style;
        EXPECT_EQ(port->SecondPin() != nullptr, c.twoPins) << c.style;
    }
    // Two bars over the middle half of the text's height, at its own edges; the pin attaches
    // to the text itself.
    auto bars = Make(17);
    const AppRect text = bars->NameText()->GetBounds();
    const int32_t q = (text.top - text.bottom) / 4;
    const Line& left = *bars->Outline()[0];
    EXPECT_EQ(left.StartPoint(), AppPoint(text.left, text.bottom + q));
    EXPECT_EQ(left.EndPoint(), AppPoint(text.left, text.top - q));
    EXPECT_EQ(bars->Outline()[1]->StartPoint().x, text.right);
    EXPECT_EQ(bars->FirstPin()->EndPoint().y, text.bottom);
    // The left point of style 4 is where its pin attaches.
    auto pointed = Make(4);
    EXPECT_LT(pointed->FirstPin()->EndPoint().x, GrownBox(*pointed).left);
}

TEST_F(PortTest, ReadPortsShowABlankUntilRebuilt) {
    auto port = Make(13);
    const AppPoint at(1000 * kMil, 2000 * kMil);
    port->Translate(at, 0);
    port->Rotate(900, nullptr, 0);
    const AppRect placed = port->GetBounds();
    // A record ending after the rotation, with an angle beyond a turn.
    test::MemoryRecordStream s;
    s.OpenWrite();
    s.BeginRecord(SchPort::kRecordType);
    s.PutInt16(7);
    s.PutInt16(13);
    s.PutInt16(900 + 3600);
    s.EndRecord();
    at.Write(&s);
    port->DrawObj::Write(&s);
    s.Rewind();
    SchPort read(0, 1, -1, SchPort::kLongPins);
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(read.Read(&s));
    EXPECT_EQ(read.GetPinLength(), SchPort::kLongPins);
    EXPECT_EQ(read.GetRotation(), 900);
    EXPECT_EQ(read.GetNetIndex(), 7);
    EXPECT_EQ(read.NameText()->GetTextString(), " ");
    EXPECT_EQ(read.GetLocation(), at);
    // The loader's rebuild: the net's name, turned as it was.
    ASSERT_TRUE(read.SetNetAndStyle(read.GetNetIndex(), -1));
    EXPECT_EQ(read.NameText()->GetTextString(), "DATA");
    EXPECT_EQ(read.GetRotation(), 900);
    EXPECT_EQ(read.GetBounds(), placed);
    EXPECT_EQ(read.FirstPin()->GetNetIndex(), 7);
}

// The serial numbers of a port's children, in build order: name, outline, pins.
std::vector<int32_t> ChildSerials(const SchPort& port) {
    std::vector<int32_t> out{port.NameText()->GetSerial()};
    for (const auto& edge : port.Outline()) {
        out.push_back(edge->GetSerial());
    }
    out.push_back(port.FirstPin()->GetSerial());
    if (port.SecondPin() != nullptr) {
        out.push_back(port.SecondPin()->GetSerial());
    }
    return out;
}

TEST_F(PortTest, ReadAndRebuiltChildrenTakeTheNextNumbersAndStartAfresh) {
    // Single, pointed, double, bars and bare styles, turned or not.
    const int32_t styles[] = {1, 8, 13, 16, 18, 21, 23};
    for (const int32_t style : styles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        const int32_t angle = style % 2 == 0 ? 900 : 0;
        test::MemoryRecordStream s;
        s.OpenWrite();
        s.BeginRecord(SchPort::kRecordType);
        s.PutInt16(7);
        s.PutInt16(static_cast<int16_t>(style));
        s.PutInt16(static_cast<int16_t>(angle));
        s.PutInt16(SchPort::kShortPins);
        s.EndRecord();
        AppPoint(700 * kMil, 300 * kMil).Write(&s);
        Make(style)->DrawObj::Write(&s);
        s.Rewind();
        SchPort read(0, 1, -1, SchPort::kLongPins);
        ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
        const int32_t first = MorvelObj::GetSerialCounter() + 1;
        ASSERT_TRUE(read.Read(&s));
        std::vector<int32_t> expected(ChildSerials(read).size());
        for (size_t i = 0; i < expected.size(); ++i) {
            expected[i] = first + static_cast<int32_t>(i);
        }
        EXPECT_EQ(ChildSerials(read), expected);
        // What the blank's children were given is not carried into the rebuilt ones.
        read.FirstPin()->SetConnected(true);
        read.NameText()->SetHighlightColor(3);
        for (const auto& edge : read.Outline()) {
            edge->SetFixed(DrawObj::kFixed);
        }
        ASSERT_TRUE(read.SetNetAndStyle(read.GetNetIndex(), -1));
        for (int32_t& serial : expected) {
            serial += static_cast<int32_t>(expected.size());
        }
        EXPECT_EQ(ChildSerials(read), expected);
        EXPECT_EQ(MorvelObj::GetSerialCounter(), expected.back());
        EXPECT_FALSE(read.FirstPin()->IsConnected());
        EXPECT_EQ(read.NameText()->GetHighlight(), 0);
        for (const auto& edge : read.Outline()) {
            EXPECT_EQ(edge->GetFixed(), DrawObj::kNotFixed);
        }
        EXPECT_EQ(read.NameText()->GetTextString(), "DATA");
    }
}

// Every point and box of a port: its own, its pins', its outline's and its name's.
std::vector<int64_t> Geometry(const SchPort& port) {
    std::vector<int64_t> out;
    auto add = [&](const AppRect& r) { out.insert(out.end(), {r.left, r.bottom, r.right, r.top}); };
    auto addLine = [&](const Line* line) {
        if (line != nullptr) {
            add(line->GetBounds());
            out.insert(out.end(), {line->StartPoint().x, line->StartPoint().y, line->EndPoint().x,
                                   line->EndPoint().y});
        }
    };
    add(port.GetBounds());
    out.insert(out.end(), {port.GetLocation().x, port.GetLocation().y});
    addLine(port.FirstPin());
    addLine(port.SecondPin());
    for (const auto& segment : port.Outline()) {
        addLine(segment.get());
    }
    add(port.NameText()->GetBounds());
    out.insert(out.end(), {port.NameText()->GetLocation().x, port.NameText()->GetLocation().y});
    return out;
}

// Building, reading and rebuilding a port move its name's measured box instead of measuring
// it again: each must stand exactly as a port built at the origin and then moved (and
// turned) the plain way, which measures its name again, for every style, and at the ends of
// the coordinate range, where a moved box is not the measured one.
TEST_F(PortTest, BuiltReadAndRebuiltPortsStandAsMovedOnesMeasured) {
    struct Case {
        int32_t x;
        int32_t y;
        int32_t angle;
    };
    const Case cases[] = {
        {1000 * kMil, 2000 * kMil, 0},          {-3000 * kMil, -700 * kMil, 900},
        {INT32_MAX - 20 * kMil, 500 * kMil, 0}, {-500 * kMil, INT32_MIN + 20 * kMil, 2700},
        {INT32_MIN + 80 * kMil, 0, 0},
    };
    auto plainlyMoved = [](int32_t net, int32_t style, int32_t pins, const char* text,
                           const AppPoint& at, int32_t angle) {
        auto port = std::make_unique<SchPort>(net, style, -1, pins);
        EXPECT_TRUE(port->UpdateNameText(text, -1));
        port->SetNetAll(0);
        port->Translate(at, 0);
        if (angle != 0) {
            port->Rotate(angle, &port->GetLocation(), 0);
        }
        port->SetNetAll(net);
        return Geometry(*port);
    };
    for (int32_t style = 1; style <= SchPort::kStyleCount; ++style) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << style << " at " << c.x << ", " << c.y
                                            << " turned " << c.angle);
            const int32_t pins = style % 3 == 0 ? SchPort::kShortPins : SchPort::kLongPins;
            auto made = Make(style, 7, pins);
            // Built at the origin: measuring the name again changes nothing.
            const std::vector<int64_t> built = Geometry(*made);
            made->UpdateBounds();
            EXPECT_EQ(Geometry(*made), built);
            test::MemoryRecordStream s;
            s.OpenWrite();
            s.BeginRecord(SchPort::kRecordType);
            s.PutInt16(7);
            s.PutInt16(static_cast<int16_t>(style));
            s.PutInt16(static_cast<int16_t>(c.angle));
            s.PutInt16(static_cast<int16_t>(pins));
            s.EndRecord();
            const AppPoint at(c.x, c.y);
            at.Write(&s);
            made->DrawObj::Write(&s);
            s.Rewind();
            SchPort read(0, 1, -1, SchPort::kLongPins);
            ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
            ASSERT_TRUE(read.Read(&s));
            EXPECT_EQ(Geometry(read), plainlyMoved(0, style, pins, " ", at, 0));
            ASSERT_TRUE(read.SetNetAndStyle(read.GetNetIndex(), -1));
            EXPECT_EQ(read.NameText()->GetTextString(), "DATA");
            EXPECT_EQ(Geometry(read), plainlyMoved(7, style, pins, nullptr, at, c.angle));
        }
    }
}

TEST_F(PortTest, RebuildsKeepTheNameAndThePlace) {
    // Net 0: the old net's name stays, the port is left on net 0.
    auto port = Make(2);
    ASSERT_TRUE(port->SetNetAndStyle(0, -1));
    EXPECT_EQ(port->GetNetIndex(), 0);
    EXPECT_EQ(port->NameText()->GetTextString(), "DATA");
    // A port without a net keeps its whole name through rebuilds.
    const std::string name = "A_NAME_LONGER_THAN_TWENTY_ONE";
    auto free = std::make_unique<SchPort>(0, 2, -1, SchPort::kLongPins);
    ASSERT_TRUE(free->UpdateNameText(name.c_str(), -1));
    ASSERT_TRUE(free->SetNetAndStyle(0, -1));
    EXPECT_EQ(free->NameText()->GetTextString(), name);
    // Mirrored and turned, selected: the same after a rebuild.
    const AppPoint at(300 * kMil, 300 * kMil);
    free->Translate(at, 0);
    free->Rotate(2700, &at, 0);
    free->Flip(&at, 0);
    free->SetSelected(true);
    const AppRect before = free->GetBounds();
    const int32_t rotation = free->GetRotation();
    ASSERT_TRUE(free->SetNetAndStyle(0, -1));
    EXPECT_EQ(free->GetBounds(), before);
    EXPECT_EQ(free->GetRotation(), rotation);
    EXPECT_EQ(free->GetFlipped(), 1);
    EXPECT_TRUE(free->IsSelected());
    EXPECT_TRUE(free->NameText()->IsSelected());
}

TEST_F(PortTest, ComparisonsTemplatesAndTextStyles) {
    auto a = Make(5);
    auto b = Make(5);
    b->Translate(AppPoint(100 * kMil, 0), 0);
    b->Rotate(900, nullptr, 0);
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->Flip(nullptr, 0);
    EXPECT_FALSE(a->IsEqual(b.get()));
    SchPort any(-1, SchPort::kStyleMixed, -1, SchPort::kLongPins);
    auto other = Make(20, 0, SchPort::kShortPins);
    for (SchPort* p : {a.get(), other.get()}) {
        p->SelectIfMatching(&any);
        EXPECT_TRUE(p->IsSelected());
    }
    SchPort shortOnly(0, 20, -1, SchPort::kShortPins);
    a->SetSelected(false);
    a->SelectIfMatching(&shortOnly);
    EXPECT_FALSE(a->IsSelected());

    // A style that would take the port over the sheet's edge is refused.
    StyleObj* style = scene.Style(portStyle);
    ASSERT_NE(style, nullptr);
    const AppPoint near(100 * kMil, 500 * kMil);
    a->Translate(near, 0);
    EXPECT_TRUE(a->FitsWithStyle(style));
    scene.sheets.area = AppRect(AppRect::kCorners, a->GetBounds().left, 0, 25400000, 25400000);
    EXPECT_FALSE(a->FitsWithStyle(style));
}

TEST_F(PortTest, TextForm) {
    auto port = Make(10, 7, SchPort::kShortPins);
    port->Rotate(900, nullptr, 0);
    port->Flip(nullptr, 0);
    StringWriter w;
    ASSERT_TRUE(port->WriteAscii(&w, nullptr));
    EXPECT_EQ(w.out,
              "(PORT (PT 0.0mil 0.0mil) (PORTTYPE NOANGLE_DBL_HORZ) (PORTPINLENGTH PORTPINSHORT) "
              "(NETNAMEREF \"DATA\") (ROTATION 90.0) (ISFLIPPED TRUE) )\n");
    port->SetNetIndex(99);
    StringWriter unnamed;
    EXPECT_FALSE(port->WriteAscii(&unnamed, nullptr));
}

}  // namespace
