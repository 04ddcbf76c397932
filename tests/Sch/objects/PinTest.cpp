// Pins: their record, default text places, geometry, nets, drawing and text form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cmn/files/ReportWriter.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using schtest::Has;
using schtest::kMil;

// A record 44 written field by field, its point and base records; with texts or without,
// and with or without the trailing default designator.
std::unique_ptr<Pin> ReadHandWritten(int16_t number, bool withDefault, bool withTexts,
                                     int16_t rotation = 1800) {
    test::MemoryRecordStream s;
    s.OpenWrite();
    // This pin is never read into; it only lends its default texts and its base part, so that the
    // records after the first are well formed.
    Pin texts(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    s.BeginRecord(Pin::kRecordType);
    s.PutInt16(number);
    s.PutInt32(Pin::kDefaultLength);
    for (int i = 0; i < 4; ++i) {
        s.PutInt16(0);
    }
    s.PutInt16(7);  // the component id, dropped
    s.PutInt16(rotation);
    s.PutByte(1);
    s.PutByte(1);
    // The default designator is the last field, so leaving it out gives a record that simply ends
    // earlier, which must still be read.
    if (withDefault) {
        s.PutString("A1");
    }
    s.EndRecord();
    // The point, the two texts and the base part are records of their own, written after the pin's
    // record is closed and in this order: point, designator, name, base.
    AppPoint(100 * kMil, 100 * kMil).Write(&s);
    if (withTexts) {
        texts.DesignatorText().Write(&s);
        texts.NameText().Write(&s);
    }
    texts.DrawObj::Write(&s);
    s.Rewind();
    auto pin = std::make_unique<Pin>(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    // A missing record and a refused one both give null, so a caller expecting a refusal only has
    // to test the pointer.
    if (!s.ReadRecord(FileObj::kAnyType) || !pin->Read(&s)) {
        return nullptr;
    }
    return pin;
}

class PinTest : public testing::Test {
protected:
    // Writes the pin and reads the record back into a bare pin.
    static testing::AssertionResult WrittenAndRead(Pin& pin, Pin& back) {
        // The stream must be rewound between writing and reading. The two failure messages tell
        // which half of the round trip went wrong.
        test::MemoryRecordStream s;
        s.OpenWrite();
        if (!pin.Write(&s)) {
            return testing::AssertionFailure() << "the pin was not written";
        }
        s.Rewind();
        if (!s.ReadRecord(FileObj::kAnyType) || !back.Read(&s)) {
            return testing::AssertionFailure() << "the record was not read back";
        }
        return testing::AssertionSuccess();
    }

    schtest::Scene scene;
};

TEST_F(PinTest, RecordForms) {
    // 40000 does not fit a signed 16-bit field; 40000 - 65536 = -25536 has the same bits and is
    // what comes back as the pin number.
    auto shortForm = ReadHandWritten(40000 - 65536, false, true);
    ASSERT_NE(shortForm, nullptr);
    EXPECT_STREQ(shortForm->GetDefaultDesignator(), "");
    // Pin numbers pass through the record as 16 bits.
    EXPECT_EQ(shortForm->GetPinNumber(), -25536);
    auto full = ReadHandWritten(3, true, true);
    ASSERT_NE(full, nullptr);
    EXPECT_STREQ(full->GetDefaultDesignator(), "A1");
    EXPECT_TRUE(full->IsDesignatorPlaced());
    // Without texts the designator shows the number at its default place, the name is empty.
    auto bare = ReadHandWritten(3, true, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetDesignatorString(), "3");
    EXPECT_EQ(bare->NameText().GetTextString(), "");
    EXPECT_TRUE(bare->IsDesignatorTextAtDefault());
    EXPECT_TRUE(bare->IsNameTextAtDefault());
}

// A pin points along one of the four axes; a record that turns it any other way is refused,
// where the pin would have no connection end to give.
TEST_F(PinTest, ARecordTurningThePinOffTheAxesIsRefused) {
    // Angles are in tenths of a degree. A full turn of 3600 is taken as 0, but -900 is refused
    // although it would point the same way as 2700, and so is 3601, one step past the full turn.
    const struct {
        int16_t stored;
        int32_t read;  // -1: refused
    } cases[] = {{0, 0}, {900, 900}, {1800, 1800}, {2700, 2700}, {3600, 0},
                 {450, -1}, {-900, -1}, {1, -1}, {3601, -1}};
    for (const auto& c : cases) {
        auto pin = ReadHandWritten(3, true, true, c.stored);
        if (c.read < 0) {
            EXPECT_TRUE(pin == nullptr) << c.stored;
            continue;
        }
        ASSERT_NE(pin, nullptr) << c.stored;
        EXPECT_EQ(pin->GetRotation(), c.read);
        // An end equal to the origin would mean that the pin got no direction from its rotation.
        EXPECT_NE(pin->GetEndPoint(), pin->GetOrigin()) << c.stored;
    }
}

TEST_F(PinTest, WriteReadKeepsEverythingAndOddStylesStayBits) {
    Pin pin(Pin::kDefaultLength, AppPoint(10 * kMil, 20 * kMil), 900, 4, 5, 1, 1, 9, 1, 0,
            nullptr, nullptr);
    pin.SetDefaultDesignator("B7");
    pin.SetStyles(15 - 16, 7 - 8, 1, 31 - 32);  // every stored bit set
    // This call replaces all four values, so 7, 3, 1 and 12 are what gets written. The -1 values
    // before it fill every field, and any bit it failed to clear would show up in the styles read
    // back.
    pin.SetStyles(6 + 1, 3, 1, 11 + 1);         // one past each field's last value
    Pin back(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    ASSERT_TRUE(WrittenAndRead(pin, back));
    // Only the low 14 bits are compared; nothing is said here about the bits above them.
    EXPECT_EQ(back.GetStyleWord() & 0x3FFF, pin.GetStyleWord() & 0x3FFF);
    EXPECT_EQ(back.GetOrigin(), pin.GetOrigin());
    EXPECT_EQ(back.GetRotation(), 900);
    EXPECT_STREQ(back.GetDefaultDesignator(), "B7");
    // Values no style has draw and place as NONE.
    EXPECT_EQ(DrawnStyle(back.GetOutsideStyle(), PinStyle::kOutsideMax), PinStyle::kNone);
    EXPECT_EQ(DrawnStyle(back.GetInsideStyle(), PinStyle::kInsideMax), PinStyle::kNone);
}

// The default designator keeps its first twenty characters, through a write and read too.
TEST_F(PinTest, DefaultDesignatorKeepsTwentyCharacters) {
    Pin pin(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    pin.SetDefaultDesignator("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // T is the twentieth letter, so the last six of the 26 are dropped.
    EXPECT_STREQ(pin.GetDefaultDesignator(), "ABCDEFGHIJKLMNOPQRST");
    Pin back(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    ASSERT_TRUE(WrittenAndRead(pin, back));
    EXPECT_STREQ(back.GetDefaultDesignator(), "ABCDEFGHIJKLMNOPQRST");
    back.SetDefaultDesignator(nullptr);
    EXPECT_STREQ(back.GetDefaultDesignator(), "");
}

// Each pin has its own default designator: clones take it and keep it apart, a template of
// pins that differ leaves it alone, and a pin outlives its clones' changes.
TEST_F(PinTest, DefaultDesignatorGoesWithClonesAndPrototypes) {
    Pin pin(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    pin.SetDefaultDesignator("B7");
    // The argument points at the pin's own text. A setter that cleared or freed the old value
    // before copying the new one would lose "B7" here.
    pin.SetDefaultDesignator(pin.GetDefaultDesignator());
    Pin plain(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    std::unique_ptr<Pin> clone(static_cast<Pin*>(pin.Clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetDefaultDesignator(), "B7");
    clone->SetDefaultDesignator("C1");
    EXPECT_STREQ(pin.GetDefaultDesignator(), "B7");

    // The two pins differ, "B7" against an empty designator, so the template carries no designator
    // and the clone's "C1" survives.
    std::unique_ptr<Pin> mixed(Pin::MergeIntoTemplate({&pin, &plain}));
    ASSERT_NE(mixed, nullptr);
    ASSERT_TRUE(clone->ApplyPrototype(mixed.get()));
    EXPECT_STREQ(clone->GetDefaultDesignator(), "C1");
    // A plain pin used as the prototype does have a definite designator, the empty one, so this
    // time "C1" is replaced by it.
    ASSERT_TRUE(clone->ApplyPrototype(&plain));
    EXPECT_STREQ(clone->GetDefaultDesignator(), "");
    ASSERT_TRUE(plain.ApplyPrototype(&pin));
    // The clone goes before the last checks, so a text it shared with either remaining pin would
    // no longer be there to compare.
    clone.reset();
    EXPECT_STREQ(plain.GetDefaultDesignator(), "B7");
    EXPECT_STREQ(pin.GetDefaultDesignator(), "B7");
}

TEST_F(PinTest, ShortOrWrongRecordsFail) {
    test::MemoryRecordStream s;
    s.OpenWrite();
    s.BeginRecord(Pin::kRecordType);
    s.PutInt16(1);
    // The record stops after the number and the length. Read must report the missing fields by
    // returning false.
    s.PutInt32(5);
    s.EndRecord();
    s.Rewind();
    Pin pin(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(pin.Read(&s));
}

TEST_F(PinTest, DefaultTextPlaces) {
    struct Case {
        int32_t outside, outsideEdge, insideEdge, inside;
        int32_t designatorMil, nameMil;
    };
    // At rotation 0 the designator lies on the positive side of the origin and the name on the
    // negative side. A dot alone leaves the designator at 65 mil, the same as no style at all,
    // while kDigital with a dot moves it to 320. The name moves from -20 to -120 mil for kOpen,
    // and to -340 for a clock with hysteresis.
    const Case cases[] = {
        {PinStyle::kDigital, PinStyle::kDot, 0, 0, 320, -20},
        {PinStyle::kNone, PinStyle::kPolarityOut, 0, 0, 120, -20},
        {PinStyle::kNone, PinStyle::kDot, PinStyle::kClock, PinStyle::kHysteresis, 65, -340},
        {PinStyle::kNone, PinStyle::kNone, 0, PinStyle::kOpen, 65, -120},
    };
    for (const Case& c : cases) {
        Pin pin(Pin::kDefaultLength, AppPoint(), 0, 1, c.outside, c.outsideEdge, c.insideEdge,
                c.inside, 1, 1, nullptr, nullptr);
        EXPECT_EQ(pin.DesignatorAnchor(), AppPoint(c.designatorMil * kMil, 0));
        EXPECT_EQ(pin.NameAnchor(), AppPoint(c.nameMil * kMil, 0));
    }
    // A pin pointing back is flipped by its first default placement; one at 0 never.
    Pin back(Pin::kDefaultLength, AppPoint(), 1800, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
    EXPECT_TRUE(back.IsFlippedPin());
    // The pin's half turn and its flip cancel out for the text, which therefore stands at 0 and
    // not at 1800.
    EXPECT_EQ(back.DesignatorText().GetRotation(), 0);
    EXPECT_EQ(back.DesignatorText().GetJustification(), 0);
    EXPECT_NE(back.DesignatorText().GetFlipped(), 0);
    Pin ahead(Pin::kDefaultLength, AppPoint(), 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
    EXPECT_FALSE(ahead.IsFlippedPin());
}

// A default place puts the text at its anchor, turned with the pin and mirrored with it, as
// the steps of flipping, turning and measuring the text one by one would.
TEST_F(PinTest, DefaultPlaceEqualsTheTextTurnedAndFlippedStepByStep) {
    // This is the slow reference path. The old flip and rotation are taken off before the new turn
    // is applied, because the text arrives with both set and they would otherwise add to the
    // result. The bounds are measured last, when nothing more changes.
    const auto placeStepwise = [](MorvelText& t, int32_t code, const AppPoint& at, int32_t turn,
                                  bool flipped) {
        t.SetJustification(code, true);
        t.SetLocation(at);
        if (t.GetFlipped() != 0) {
            t.Flip(&at, 0);
        }
        t.SetRotation(0);
        if (turn != 0) {
            t.Rotate(turn, &at, 0);
        }
        t.SetFlipped(flipped ? 1 : 0);
        t.UpdateBounds();
    };
    // Mirroring about x = 500 mil takes the origin from x = 1000 mil to 2 * 500 - 1000 = 0 and
    // leaves y at 300.
    const AppPoint axis(500 * kMil, 0);
    for (const int32_t rotation : {0, 900, 1800, 2700}) {
        for (const bool flipPin : {false, true}) {
            // The second label has two lines, so the bounds are compared for a taller text as
            // well.
            for (const char* label : {"12", "CLK~X~\nB"}) {
                Pin pin(Pin::kDefaultLength, AppPoint(1000 * kMil, 300 * kMil), rotation, 12, 0, 0,
                        0, 0, 1, 1, nullptr, nullptr);
                // As built, the bounds are those of the texts measured again.
                const AppRect built = pin.GetBounds();
                pin.UpdateBounds();
                EXPECT_EQ(pin.GetBounds(), built) << rotation;
                if (flipPin) {
                    pin.Flip(&axis, 0);
                }
                for (MorvelText* text : {&pin.DesignatorText(), &pin.NameText()}) {
                    text->SetText(label);
                    // A placement that is wrong in location, angle, justification and flip, so a
                    // default placement that forgets to reset one of them is caught.
                    text->SetPlacement(AppPoint(7 * kMil, 9 * kMil), 450, 9, 1);
                    MorvelText stepwise(0);
                    // The copy is taken before the text is placed, so both ways start from the
                    // same wrong state.
                    ASSERT_TRUE(text->CopyTo(stepwise));
                    const bool isName = text == &pin.NameText();
                    if (isName) {
                        pin.PlaceNameText();
                    } else {
                        pin.PlaceDesignatorText();
                    }
                    const bool flipped = pin.IsFlippedPin();
                    const int32_t turned = pin.GetRotation();
                    // A flipped pin exchanges 0 and 1800 for its texts, while 900 and 2700 stay as
                    // they are, since mirroring left to right does not change a vertical
                    // direction. A flipped pin at 1800 thus gives a turn of 0.
                    const int32_t turn = !flipped         ? turned
                                         : turned == 0    ? 1800
                                         : turned == 1800 ? 0
                                                          : turned;
                    // The name is justified with code 6 and the designator with code 0; exchanging
                    // them would put each text on the wrong side of its anchor.
                    placeStepwise(stepwise, isName ? 6 : 0,
                                  isName ? pin.NameAnchor() : pin.DesignatorAnchor(), turn,
                                  flipped);
                    const std::string where = std::to_string(rotation) +
                                              (flipPin ? " flipped " : " ") + label +
                                              (isName ? " name" : " designator");
                    EXPECT_EQ(text->GetLocation(), stepwise.GetLocation()) << where;
                    EXPECT_EQ(text->GetRotation(), stepwise.GetRotation()) << where;
                    EXPECT_EQ(text->GetJustification(), stepwise.GetJustification()) << where;
                    EXPECT_EQ(text->GetFlipped(), stepwise.GetFlipped()) << where;
                    EXPECT_EQ(text->GetBounds(), stepwise.GetBounds()) << where;
                }
            }
        }
    }
}

TEST_F(PinTest, LineEndAndTransforms) {
    Pin pin(762000, AppPoint(), 900, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
    EXPECT_EQ(pin.GetEndPoint(), AppPoint(0, 762000));
    // 381000 is half the length of 762000. One unit sideways is already off the line, so the test
    // has no tolerance.
    EXPECT_TRUE(pin.IsOnPinLine(AppPoint(0, 381000)));
    EXPECT_FALSE(pin.IsOnPinLine(AppPoint(1, 381000)));
    const AppPoint axis(1000, 0);
    // The origin goes to x = 2 * 1000 - 0 = 2000. The pin is vertical, so its rotation stays at
    // 900 and only the flip flag records the mirroring; the second flip undoes both.
    pin.Flip(&axis, 0);
    EXPECT_EQ(pin.GetRotation(), 900);
    EXPECT_EQ(pin.GetOrigin(), AppPoint(2000, 0));
    EXPECT_TRUE(pin.IsFlippedPin());
    pin.Flip(&axis, 0);
    EXPECT_EQ(pin.GetOrigin(), AppPoint());
    EXPECT_FALSE(pin.IsFlippedPin());
    Pin down(762000, AppPoint(), 2700, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
    // 2700 + 900 = 3600 wraps round to 0.
    down.Rotate90(nullptr, 0);
    EXPECT_EQ(down.GetRotation(), 0);
    // The recorder counts the assertion that the refused call raises. Unlike a stored 3600, a full
    // turn passed to Rotate is not reduced to 0.
    test::AssertRecorder outOfRange;
    EXPECT_FALSE(down.Rotate(3600, nullptr, 0));
    EXPECT_EQ(outOfRange.Count(), 1u);
}

TEST_F(PinTest, CommonPinCollectsTheSameNumberOfEveryOtherPartInUse) {
    CmpInst& c = scene.netlist.AddComponent(1, "U1", 4, 2);
    auto* common = new CmpPin();
    common->SetDesignator("14");
    // Part number -1 ties the component's pin to no single part, and symbol pin number 3 links it
    // to the pin numbered 3 on each symbol.
    common->SetPartNumber(-1);
    common->SetSymbolPinNumber(3);
    c.AddPin(common);
    std::vector<std::unique_ptr<Symbol>> symbols;
    for (int32_t part = 1; part <= 4; ++part) {
        auto s = std::make_unique<Symbol>(1);
        s->SetPartNumber(part);
        s->SetRefDes(("U1:" + std::to_string(part)).c_str());
        for (int32_t n = 1; n <= 3; ++n) {
            s->AddPin(new Pin(Pin::kDefaultLength, AppPoint(), 0, n, 0, 0, 0, 0, 1, 1, nullptr,
                              nullptr));
        }
        c.SetPartFlag(part);
        // The scene holds a plain pointer, taken before the move empties s; the local vector owns
        // the symbols and must keep them for as long as pins are looked up.
        scene.netlist.symbols.push_back(s.get());
        symbols.push_back(std::move(s));
    }
    // Pins are numbered from 1, so index 2 holds pin number 3.
    Pin* mine = symbols[0]->Pins()[2];
    EXPECT_TRUE(mine->IsCommonPin());
    std::vector<Pin*> copies;
    // Four parts are in use, and the pin's own part is left out, which gives 3.
    EXPECT_EQ(mine->CollectCommonPinCopies(copies), 3);
    for (Pin* p : copies) {
        EXPECT_EQ(p->GetPinNumber(), 3);
        EXPECT_NE(p->GetOwner(), symbols[0].get());
    }
    // A part no longer in use gives none.
    c.ClearPartFlag(4);
    copies.clear();
    EXPECT_EQ(mine->CollectCommonPinCopies(copies), 2);
}

TEST_F(PinTest, JoiningANetThatIsNotThereKeepsTheId) {
    Pin pin(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    pin.SetNetIndex(12);
    // Net 12 does not exist yet. The pin must keep the index, because the second call, made once
    // the net is there, finds the net by it.
    pin.AttachToNet();
    EXPECT_EQ(pin.GetNetIndex(), 12);
    scene.netlist.nets[12] = std::make_unique<Net>(12);
    pin.AttachToNet();
    EXPECT_EQ(pin.GetNetIndex(), 12);
    EXPECT_EQ(scene.netlist.nets[12]->GetNodeCount(), 1);
    // Detaching takes the pin's node away again, so the net's count goes from 1 back to 0.
    pin.DetachFromNet(0);
    EXPECT_EQ(scene.netlist.nets[12]->GetNodeCount(), 0);
}

TEST_F(PinTest, DrawingOfStylesMarkerAndDragging) {
    // Origin (100, 500) mil, pointing +x: u is x - 100, device y is 1000 - y.
    Pin dot(300 * kMil, AppPoint(100 * kMil, 500 * kMil), 0, 1, PinStyle::kFlowOut,
            PinStyle::kDot, 0, 0, 0, 0, nullptr, nullptr);
    // A pin with a net gets no unconnected marker, which the last check on this pin relies on.
    dot.SetNetIndex(3);
    auto lines = scene.Record([&] { dot.Draw(0, 0); });
    bool circle = false;
    for (const std::string& l : lines) {
        // The dot is 60 mil across, from x = 100 to 160 and y = 470 to 530; the recorded box ends
        // one pixel further, at 161 and 531. Either an arc or an ellipse will do.
        circle = circle || l.rfind("Arc 100 470 161 531", 0) == 0 ||
                 l.rfind("Ellipse 100 470 161 531", 0) == 0;
    }
    EXPECT_TRUE(circle);
    // 100 + 90 = 190, and the tip is at 100 + 180 = 280. The pin's line starts at 100 + 60 = 160,
    // so that it does not run through the dot.
    EXPECT_TRUE(Has(lines, "MoveTo 190 470"));  // the arrow from 90 mil
    EXPECT_TRUE(Has(lines, "LineTo 280 500"));  // to its tip at 180
    EXPECT_TRUE(Has(lines, "MoveTo 160 500"));  // the line from the dot's end
    EXPECT_FALSE(Has(lines, "MoveTo 380 520"));

    Pin clock(300 * kMil, AppPoint(100 * kMil, 500 * kMil), 0, 1, 0, 0, PinStyle::kClock,
              PinStyle::kOpen, 0, 0, nullptr, nullptr);
    lines = scene.Record([&] { clock.Draw(0, 0); });
    // With u at -180 the device x is 100 - 180 = -80, and at -120 it is -20. The upper corner lies
    // midway at -50, 30 pixels above the axis.
    EXPECT_TRUE(Has(lines, "MoveTo -80 500"));  // the diamond from -180 mil
    EXPECT_TRUE(Has(lines, "LineTo -50 470"));
    EXPECT_TRUE(Has(lines, "LineTo -20 500"));  // to -120
    // Unconnected: the 40-mil square about the end.
    EXPECT_TRUE(Has(lines, "MoveTo 380 520"));
    EXPECT_TRUE(Has(lines, "LineTo 420 480"));

    clock.SetDragging(true);
    lines = scene.Record([&] { clock.Draw(0, 0); });
    bool xor7 = false;
    for (const std::string& l : lines) {
        // Any change of the raster operation counts; which one is set is not checked.
        xor7 = xor7 || l.find("SetRop") == 0;
    }
    EXPECT_TRUE(xor7);
}

TEST_F(PinTest, SmallDesignatorIsNotDrawn) {
    // A style five device pixels high: 5 mil at a mil a pixel.
    const int16_t tiny = scene.AddStyle("TINY", 5 * kMil, 100);
    const int16_t tall = scene.AddStyle("TALL", 20 * kMil, 100);
    Pin pin(300 * kMil, AppPoint(100 * kMil, 500 * kMil), 0, 1, 0, 0, 0, 0, 1, 0, nullptr,
            nullptr);
    pin.SetNetIndex(1);
    pin.SetDesignatorTextStyle(tall);
    // Only the text style differs between the two recordings, so a shorter second one means that
    // the designator was left out. At 20 mil it is 20 pixels high and drawn.
    const size_t withText = scene.Record([&] { pin.Draw(0, 0); }).size();
    pin.SetDesignatorTextStyle(tiny);
    const size_t without = scene.Record([&] { pin.Draw(0, 0); }).size();
    EXPECT_LT(without, withText);
}

using schtest::StringWriter;

TEST_F(PinTest, TextFormOfADefaultPinHasOnlyItsRequiredElements) {
    Pin pin(Pin::kDefaultLength, AppPoint(), 0, 5, 0, 0, 0, 0, 1, 0, nullptr, nullptr);
    StringWriter w;
    ASSERT_TRUE(pin.WriteAscii(&w, nullptr));
    // Finding the text at position 0 makes this a check of the prefix: the number and the point
    // come first, in this order.
    EXPECT_EQ(w.out.rfind("(PIN (PINNUM 5) (PT ", 0), 0u) << w.out;
    // Elements whose values equal the defaults are left out, while the designator and name texts
    // are written even for a default pin.
    EXPECT_EQ(w.out.find("(ROTATION"), std::string::npos);
    EXPECT_EQ(w.out.find("(PINLENGTH"), std::string::npos);
    EXPECT_EQ(w.out.find("(PINDISPLAY"), std::string::npos);
    EXPECT_EQ(w.out.find("(DEFAULTPINDES"), std::string::npos);
    EXPECT_NE(w.out.find("(PINDES "), std::string::npos);
    EXPECT_NE(w.out.find("(PINNAME "), std::string::npos);
    // The closing parenthesis stands on a line of its own, after the nested text elements.
    EXPECT_EQ(w.out.substr(w.out.size() - 3), "\n)\n");
}

}  // namespace
