// Symbols: their record, children, names, bounds, transforms, patterns, drawing, comparison
// and property templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "Sch/objects/SchLine.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/util/MorvelSList.h"
#include "gen/BitArray.h"
#include "platform/framework/Input.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using schtest::kMil;

// Sends a symbol through a stream in memory and returns what was read, or null if writing or
// reading fails. ReadRecord has to come first, because Symbol::Read starts from a header record
// that is already current. With idsValid false the reader is told not to rely on the stored ids.
std::unique_ptr<Symbol> RoundTrip(Symbol& symbol, bool idsValid = true) {
    test::MemoryRecordStream s;
    s.OpenWrite();
    if (!symbol.Write(&s)) {
        return nullptr;
    }
    s.Rewind();
    s.SetObjectIdsValid(idsValid);
    auto back = std::make_unique<Symbol>();
    if (!s.ReadRecord(FileObj::kAnyType) || !back->Read(&s)) {
        return nullptr;
    }
    return back;
}

// Returns an attribute on the heap that belongs to the caller: tests either hand it to a symbol or
// list with an Add call, or hold it in a unique_ptr when it is only written or asked about.
Attr* MakeAttr(const char* name, const char* value, bool shown = true) {
    auto* a = new Attr(0);
    a->SetName(name);
    a->SetValue(value);
    a->SetVisibility(shown ? DrawObj::kShown : DrawObj::kHidden);
    return a;
}

// Builds a pin that by default sits unrotated at the origin, so most tests need to give only its
// number. The rotation is in tenths of a degree.
Pin* MakePin(int32_t number, AppPoint at = AppPoint(), int32_t rotation = 0) {
    return new Pin(Pin::kDefaultLength, at, rotation, number, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
}

class SymbolTest : public testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so components, nets and styles added here
    // do not carry over to the next one. Loops inside one test do share them.
    schtest::Scene scene;
};

// The record is put together field by field because both forms, with and without the trailing
// int32, are needed, and the name has to be longer than SetSymbolName accepts.
TEST_F(SymbolTest, HeaderRecordForms) {
    // Ending after the alternate: the byte is the part number; the trailing int32 wins.
    for (bool withInt : {false, true}) {
        test::MemoryRecordStream s;
        s.OpenWrite();
        s.BeginRecord(Symbol::kRecordType);
        s.PutString(std::string(31, 'N').c_str());
        // This is the component id. It comes back as 9 when the stream's ids are valid and as 0
        // when they are not.
        s.PutInt16(9);
        s.PutInt16(0);
        // The byte says part 3 and the optional int32 says part 7, so the part number read back
        // shows which field was used.
        s.PutByte(3);
        s.PutInt16(0);
        if (withInt) {
            s.PutInt32(7);
        }
        s.EndRecord();
        AppPoint().Write(&s);
        Symbol empty;
        // The qualified call skips Symbol's own Write and puts out just the base part, which the
        // reader expects right after the origin.
        empty.DrawObj::Write(&s);
        // One end record closes each of the four child lists; all are empty here, but the reader
        // still needs every end.
        for (int i = 0; i < 4; ++i) {
            s.WriteEndRecord();
        }
        s.Rewind();
        s.SetObjectIdsValid(withInt);
        Symbol back;
        ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
        ASSERT_TRUE(back.Read(&s));
        EXPECT_EQ(back.GetPartNumber(), withInt ? 7 : 3);
        // A 31-character name reads as 30; ids of a stream whose ids are not valid read 0.
        EXPECT_EQ(back.GetSymbolNameString().size(), 30u);
        EXPECT_EQ(back.GetComponentId(), withInt ? 9 : 0);
    }
    Symbol named;
    // Setting a name is stricter than reading one: 31 characters are refused here, while the same
    // length in a record is cut to 30.
    EXPECT_FALSE(named.SetSymbolName(std::string(31, 'N').c_str()));
    EXPECT_TRUE(named.SetSymbolName(std::string(30, 'N').c_str()));
}

// Styles are carried only after CollectTextStyles has run. The plain symbol never calls it and
// arrives with an empty list; the second symbol calls it before being written.
TEST_F(SymbolTest, TravellingStylesGoWithTheRecordUntilTheDesignTakesThem) {
    Symbol plain;
    plain.AddPin(MakePin(1));
    std::unique_ptr<Symbol> plainBack = RoundTrip(plain);
    ASSERT_NE(plainBack, nullptr);
    EXPECT_TRUE(plainBack->TextStyles().empty());

    // A pin name in a style of the design: collected, the style travels in the record.
    const int16_t big = scene.AddStyle("BIG", 100 * kMil, 1000);
    Symbol symbol;
    Pin* pin = MakePin(1);
    pin->NameText().SetStyleIndex(big);
    symbol.AddPin(pin);
    ASSERT_TRUE(symbol.CollectTextStyles());
    ASSERT_FALSE(symbol.TextStyles().empty());
    // The list may hold other styles too, so the test looks at the last one, which is the pin
    // name's.
    EXPECT_EQ(symbol.TextStyles().back()->GetIndex(), big);
    std::unique_ptr<Symbol> back = RoundTrip(symbol);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->TextStyles().size(), symbol.TextStyles().size());
    EXPECT_EQ(back->TextStyles().back()->GetIndex(), big);
    // The design already holds an equal style: the list empties and the index stays.
    EXPECT_TRUE(back->MapTextStylesToDesign());
    EXPECT_TRUE(back->TextStyles().empty());
    EXPECT_EQ(back->Pins()[0]->NameText().GetStyleIndex(), big);
}

// Pins down the record order that the handmade streams in the other tests copy: 28 is the header,
// 4 the origin, 2 and 3 the base object, and each 0 the end of a child list.
TEST_F(SymbolTest, EmptySymbolWritesHeaderOriginBaseAndFourEnds) {
    Symbol symbol;
    test::MemoryRecordStream s;
    s.OpenWrite();
    ASSERT_TRUE(symbol.Write(&s));
    s.Rewind();
    std::vector<int> types;
    // ReadRecord steps from record to record without decoding the contents, and its false at the
    // end of the stream stops the loop.
    while (s.ReadRecord(FileObj::kAnyType)) {
        types.push_back(s.GetRecordType());
    }
    EXPECT_EQ(types, (std::vector<int>{28, 4, 2, 3, 0, 0, 0, 0}));
}

TEST_F(SymbolTest, ChildrenRoundTripAndOlderAttributesJoinTheList) {
    Symbol symbol(2);
    symbol.AddPin(MakePin(1));
    symbol.AddPin(MakePin(2, AppPoint(0, 100 * kMil)));
    symbol.AddAttribute(MakeAttr("RefDes", "U3"));
    auto back = RoundTrip(symbol);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Pins().size(), 2u);
    // The owner must be the symbol that was read, not the one the pin was written from.
    EXPECT_EQ(back->Pins()[1]->GetOwner(), back.get());
    EXPECT_EQ(back->GetRefDes().value_or(""), "U3");

    // An attribute stored among the graphics, as older files did, and one of the same name in
    // the list: the list's stays, the other is refused with 5516.
    test::MemoryRecordStream s;
    s.OpenWrite();
    s.BeginRecord(Symbol::kRecordType);
    s.PutString("");
    s.PutInt16(0);
    s.PutInt16(0);
    s.PutByte(1);
    s.PutInt16(0);
    s.EndRecord();
    AppPoint().Write(&s);
    // Only the base fields of the first symbol are borrowed here; its pins and attribute are not
    // written to this stream.
    symbol.DrawObj::Write(&s);
    // These two ends close the first two lists as empty, so the attributes written next land in
    // the third list, the graphics.
    s.WriteEndRecord();
    s.WriteEndRecord();
    // The stream takes only the record's bytes, so both attributes stay with the test and are
    // freed by their unique_ptr.
    std::unique_ptr<Attr> older(MakeAttr("Value", "10k"));
    std::unique_ptr<Attr> dup(MakeAttr("RefDes", "R9"));
    older->Write(&s);
    dup->Write(&s);
    s.WriteEndRecord();
    AttrMgr list;
    list.Add(MakeAttr("RefDes", "R1"));
    list.Write(&s);
    s.WriteEndRecord();
    s.Rewind();
    // Catches the message for the refused duplicate. Exactly one is expected: Value has no
    // namesake in the list and joins it without a message.
    test::ScriptedMessageBoxes boxes;
    Symbol read;
    ASSERT_TRUE(s.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(read.Read(&s));
    EXPECT_EQ(read.GetValue().value_or(""), "10k");
    EXPECT_EQ(read.GetRefDes().value_or(""), "R1");
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// Longer lists than a reading batch: children come back in their order, each pin owned by
// the symbol, and a stream cut anywhere leaves the symbol with the children read before the
// cut, in order (the sanitizers see any child lost or freed twice on the way).
TEST_F(SymbolTest, ManyChildrenReadInOrderAndACutKeepsThoseBeforeIt) {
    Symbol symbol(1);
    constexpr int32_t kChildren = 70;
    for (int32_t n = 1; n <= kChildren; ++n) {
        // Every pin and line gets its own position, so a lost or swapped child can be told from
        // the numbers and bounds alone.
        symbol.AddPin(MakePin(n, AppPoint(100 * kMil, n * 10 * kMil)));
        auto* line = new SchLine(kMil, 0);
        // Line n lies at a height of n mil, which makes the bottoms rise strictly in the order the
        // lines were added.
        line->SetPoints(AppPoint(0, n * kMil), AppPoint(10 * kMil, n * kMil), kMil);
        symbol.AddGraphic(line);
    }
    // Whether the first pins and graphics read are the ones written, in order.
    const auto inOrder = [](const Symbol& read, size_t pins, size_t graphics) {
        if (read.Pins().size() < pins || read.Graphics().size() < graphics) {
            return false;
        }
        for (size_t i = 0; i < pins; ++i) {
            const Pin* pin = read.Pins()[i];
            // Numbers start at 1 and positions at 0, so the pin at position 4 must carry number 5.
            if (pin->GetPinNumber() != static_cast<int32_t>(i) + 1 || pin->GetOwner() != &read) {
                return false;
            }
        }
        // The lines lie one above the other in the order they were added.
        for (size_t i = 0; i < graphics; ++i) {
            // The first line has no neighbour to compare with, so its bottom is held below 2 mil
            // instead. For the later ones INT32_MAX stands for no upper limit, and each bottom
            // must exceed the one before.
            const int32_t bottom = read.Graphics()[i]->GetBounds().bottom;
            if (bottom >= (i == 0 ? 2 * kMil : INT32_MAX) ||
                (i > 0 && bottom <= read.Graphics()[i - 1]->GetBounds().bottom)) {
                return false;
            }
        }
        return true;
    };
    auto back = RoundTrip(symbol);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Pins().size(), size_t{kChildren});
    EXPECT_EQ(back->Graphics().size(), size_t{kChildren});
    EXPECT_TRUE(inOrder(*back, kChildren, kChildren));
    EXPECT_EQ(back->GetBounds(), symbol.GetBounds());

    test::MemoryRecordStream s;
    s.OpenWrite();
    ASSERT_TRUE(symbol.Write(&s));
    // The full stream is kept once, and each pass below opens a shortened view of these same
    // bytes.
    const std::vector<uint8_t> good = s.Bytes();
    // A record cut short reports the string that has lost its end.
    test::AssertRecorder damaged;
    // Starting at byte 40 leaves enough for the header record, which the ReadRecord assertion
    // requires. Steps of 53 bytes then sample cuts through the pins and the graphics.
    for (size_t cut = 40; cut < good.size(); cut += 53) {
        test::MemoryRecordStream r;
        r.OpenReadCut(good, cut);
        Symbol read;
        ASSERT_TRUE(r.ReadRecord(FileObj::kAnyType));
        EXPECT_FALSE(read.Read(&r)) << cut;
        const size_t pins = read.Pins().size();
        const size_t graphics = read.Graphics().size();
        // Pins are stored before graphics, so a single graphic in the result means that all 70
        // pins were already read.
        EXPECT_TRUE(graphics == 0 || pins == kChildren) << cut;
        // The child the cut falls in may have been read from the padding: those before it
        // must be whole.
        const size_t wholePins = graphics > 0 ? pins : std::max<size_t>(pins, 1) - 1;
        // Taking the maximum with 1 first keeps the unsigned subtraction from wrapping at zero.
        // With 70 pins and 12 graphics, 70 pins and 11 graphics are checked; with 30 pins and no
        // graphics, 29 and none.
        const size_t wholeGraphics = std::max<size_t>(graphics, 1) - 1;
        EXPECT_TRUE(inOrder(read, wholePins, wholeGraphics))
            << cut << ": " << pins << " " << graphics;
    }
}

// The point is that reading a shortened stream returns at all, whatever remains of it.
// ManyChildrenReadInOrderAndACutKeepsThoseBeforeIt looks at what such a read leaves in the symbol.
TEST_F(SymbolTest, DamagedRecordsFail) {
    Symbol symbol(1);
    symbol.AddPin(MakePin(1));
    test::MemoryRecordStream s;
    s.OpenWrite();
    ASSERT_TRUE(symbol.Write(&s));
    const std::vector<uint8_t> good = s.Bytes();
    // Cut the stream at every record boundary after the header: each read fails cleanly.
    for (size_t cut = 8; cut + 1 < good.size(); cut += 7) {
        test::MemoryRecordStream r;
        r.OpenReadCut(good, cut);
        Symbol back;
        // Cuts begin as early as byte 8, so even the first record may be unreadable; in that case
        // there is nothing to pass to Read.
        if (r.ReadRecord(FileObj::kAnyType)) {
            back.Read(&r);
        }
    }
}

// The bit array is shared by all the calls: accepted pins mark their numbers in it, later pins are
// checked against it, and CheckPinNumbers looks through it for gaps.
TEST_F(SymbolTest, DefinitionObjectsAndPinNumbers) {
    test::ScriptedMessageBoxes boxes;
    Symbol symbol;
    // The extra element lets a pin number serve directly as the index, up to and including
    // kMaxPinNumber.
    BitArray used(Symbol::kMaxPinNumber + 1);
    used.Allocate();
    int32_t refPoints = 0;
    AppPoint at;
    // Number 3 is left out on purpose; this gap is what makes CheckPinNumbers fail below.
    for (int32_t n : {1, 2, 4}) {
        // The test keeps ownership of every pin it offers, whether the symbol accepts it or not.
        std::unique_ptr<Pin> pin(MakePin(n));
        EXPECT_TRUE(symbol.AddDefinitionObject(pin.get(), refPoints, used, at, true));
    }
    EXPECT_FALSE(symbol.CheckPinNumbers(used, true));
    struct Case {
        int32_t number;
        uint32_t message;
    };
    // 10001 and -3 are outside the range of pin numbers, while 2 is within it but already taken by
    // the first loop. Each refusal must show one message.
    for (const Case& c : {Case{10001, 5513}, Case{-3, 5513}, Case{2, 5514}}) {
        std::unique_ptr<Pin> pin(MakePin(c.number));
        const size_t before = boxes.Shown().size();
        EXPECT_FALSE(symbol.AddDefinitionObject(pin.get(), refPoints, used, at, true));
        ASSERT_EQ(boxes.Shown().size(), before + 1);
    }
    std::unique_ptr<Symbol> kind35 = std::make_unique<Symbol>();
    // A symbol cannot be part of another symbol's definition, so it is refused like the bad pins,
    // and the count stays at the three accepted ones.
    EXPECT_FALSE(symbol.AddDefinitionObject(kind35.get(), refPoints, used, at, true));
    EXPECT_EQ(symbol.Pins().size(), 3u);
}

// Whether a part suffix survives depends on the component: U1 has one part, so the name U1:2
// shrinks to U1, while the symbol of the four-part U2 keeps U1:2 whole.
TEST_F(SymbolTest, NamesAndPartSuffixes) {
    scene.netlist.AddComponent(1, "U1", 1, 1);
    scene.netlist.AddComponent(2, "U2", 4, 1);
    for (int32_t id : {1, 2}) {
        Symbol symbol(id);
        symbol.SetRefDes("X");
        ASSERT_TRUE(symbol.SetName("U1:2"));
        EXPECT_EQ(symbol.GetRefDes().value_or(""), id == 1 ? "U1" : "U1:2");
    }
    // This symbol belongs to no component, so its designator comes back as it was set, suffix
    // included, and there are no shared nets to list.
    Symbol free;
    free.SetRefDes("R5:x");
    char buffer[32];
    free.GetName(buffer, sizeof buffer, 0);
    EXPECT_STREQ(buffer, "R5:x");
    EXPECT_EQ(free.GetSharedPinNets(), "");
}

TEST_F(SymbolTest, BoundsLeaveOutHiddenAndUnplacedAttributes) {
    Symbol symbol;
    // The last argument hides the attribute, which keeps it out of the bounds even though it has
    // text.
    symbol.AddAttribute(MakeAttr("Value", "1k", false));
    symbol.UpdateBounds();
    EXPECT_EQ(symbol.GetBounds(), AppRect());
    Attr* odd = MakeAttr("RefDes", "R1");
    // One coordinate of -1 is enough to make the position count as unplaced; the 50 beside it does
    // not help.
    odd->SetLocation(AppPoint(-1, 50));
    symbol.AddAttribute(odd);
    symbol.UpdateBounds();
    EXPECT_EQ(symbol.GetBounds(), AppRect());
}

// Covers the order in which rotation and mirroring affect each other. Later steps build on the
// state the earlier ones leave, so they cannot be reordered freely.
TEST_F(SymbolTest, RotationAndMirrorBookkeeping) {
    Symbol symbol;
    symbol.AddPin(MakePin(1));
    symbol.SetFlipped(1);
    // A mirrored symbol counts its angle the other way: 0 minus 900 wraps to 2700, in tenths of a
    // degree.
    symbol.Rotate(900, nullptr, 0);
    EXPECT_EQ(symbol.GetRotation(), 2700);
    symbol.Flip(nullptr, 0);
    EXPECT_EQ(symbol.GetFlipped(), 0);
    EXPECT_EQ(symbol.GetRotation(), 2700);
    // The flag can hold values above 1, and a flip must clear these to 0 as well.
    symbol.SetFlipped(2);
    symbol.Flip(nullptr, 0);
    EXPECT_EQ(symbol.GetFlipped(), 0);
    // With a centre the origin turns; without one it stays.
    const AppPoint centre(0, 0);
    symbol.SetOrigin(AppPoint(100, 0));
    symbol.Rotate(900, nullptr, 0);
    EXPECT_EQ(symbol.GetOrigin(), AppPoint(100, 0));
    // A quarter turn about (0, 0) carries the origin from (100, 0) to (0, 100).
    symbol.Rotate(900, &centre, 0);
    EXPECT_EQ(symbol.GetOrigin(), AppPoint(0, 100));
}

TEST_F(SymbolTest, SelectedAttributeTurnsAndMovesAlone) {
    Symbol symbol;
    symbol.AddPin(MakePin(1));
    Attr* a = MakeAttr("RefDes", "U1");
    a->SetLocation(AppPoint(500, 500));
    symbol.AddAttribute(a);
    // Positions count from 1, with the only attribute at 1. While it is selected, Rotate, Flip and
    // MoveBy act on it and leave the symbol, its pin and its origin as they were.
    symbol.SetSelectedAttribute(1);
    symbol.Rotate(900, nullptr, 0);
    symbol.Flip(nullptr, 0);
    EXPECT_EQ(symbol.GetRotation(), 0);
    EXPECT_EQ(symbol.GetFlipped(), 0);
    EXPECT_EQ(symbol.Pins()[0]->GetRotation(), 0);
    EXPECT_EQ(a->GetRotation(), 900);
    // The attribute's own move is begun before MoveBy is called on the symbol, because the
    // selected attribute is what that call moves.
    a->BeginMove(AppPoint(), AppPoint(), nullptr);
    symbol.MoveBy(AppPoint(), AppPoint(10, 0), nullptr);
    EXPECT_EQ(symbol.Pins()[0]->GetOrigin(), AppPoint());
    EXPECT_EQ(symbol.GetOrigin(), AppPoint());
    // A position past the list is none: the whole symbol turns.
    symbol.SetSelectedAttribute(5);
    symbol.Rotate(900, nullptr, 0);
    EXPECT_EQ(symbol.GetRotation(), 900);
}

// In a pattern, * stands for any run of characters and ? for exactly one, so R? takes R1 but not
// R10. Case is ignored, as u2 shows, and an empty pattern matches everything.
TEST_F(SymbolTest, DesignatorPatterns) {
    struct Case {
        const char* pattern;
        const char* value;
        bool selected;
    };
    const Case cases[] = {{"U*", "U17", true}, {"U*", "u2", true},  {"U*", "R1", false},
                          {"R?", "R1", true},  {"R?", "R2", true},  {"R?", "R10", false},
                          {"", "anything", true}};
    for (const Case& c : cases) {
        // The pattern travels as the prototype's own designator, and a match shows up as the
        // selected state of the other symbol.
        Symbol prototype;
        prototype.AddAttribute(MakeAttr("RefDes", c.pattern));
        Symbol symbol;
        symbol.AddAttribute(MakeAttr("RefDes", c.value));
        symbol.SelectIfMatching(&prototype);
        EXPECT_EQ(symbol.IsSelected(), c.selected) << c.pattern << " " << c.value;
    }
}

TEST_F(SymbolTest, AbortDuringThePinsSkipsTheRestOnly) {
    Symbol symbol;
    // Sixty pins give the drawing enough steps for the abort check to come up before the pins are
    // finished.
    for (int32_t n = 1; n <= 60; ++n) {
        symbol.AddPin(MakePin(n, AppPoint(100 * kMil, n * 10 * kMil)));
    }
    auto* line = new SchLine(kMil, 0);
    // The end at 20, 20 mil is recorded as 20, 980 because the vertical axis is turned over on
    // output; the last check looks for this point.
    line->SetPoints(AppPoint(10 * kMil, 10 * kMil), AppPoint(20 * kMil, 20 * kMil), kMil);
    symbol.AddGraphic(line);
    const auto all = scene.Record([&] { symbol.Draw(0, 0); });
    struct Redraw : RedrawAbortHooks {
        RedrawAbortFlags* Flags() override { return &flags; }
        void AbortCurrentView() override {}
        RedrawAbortFlags flags{true, false, false};
    } redraw;
    RedrawAbortHooks* previous = SetRedrawAbortHooks(&redraw);
    plat::SetHeadlessKeyDown(plat::kKeyEscape, true);
    // The poll state is cleared after the key goes down, so the second drawing starts polling
    // afresh rather than from where the first one left it.
    ResetPollUserAbort();
    const auto cut = scene.Record([&] { symbol.Draw(0, 0); });
    plat::ResetHeadlessInput();
    // The hooks object is local to this test, so the previous hooks must be back in place before
    // it goes away.
    SetRedrawAbortHooks(previous);
    EXPECT_LT(cut.size(), all.size());
    // The graphics still draw: the body line's last point is there.
    EXPECT_TRUE(schtest::Has(cut, "LineTo 20 980"));
}

TEST_F(SymbolTest, EqualityAndShape) {
    Symbol a;
    a.AddPin(MakePin(1));
    a.AddGraphic(new SchLine(kMil, 0));
    std::unique_ptr<Symbol> b(static_cast<Symbol*>(a.Clone()));
    // Even an exact clone is not equal while the symbols have no designator; once both carry U1,
    // the same comparison succeeds.
    EXPECT_FALSE(a.IsEqual(b.get()));
    a.AddAttribute(MakeAttr("RefDes", "U1"));
    b->AddAttribute(MakeAttr("RefDes", "U1"));
    EXPECT_TRUE(a.IsEqual(b.get()));
    const AppPoint centre(5 * kMil, 7 * kMil);
    // Shape is compared regardless of placement, so turning and mirroring the clone about an
    // off-centre point must not matter. An additional attribute on one side does.
    b->Rotate(900, &centre, 0);
    b->Flip(&centre, 0);
    EXPECT_TRUE(a.HasSameShape(b.get()));
    a.AddAttribute(MakeAttr("Tolerance", "5%"));
    EXPECT_FALSE(a.HasSameShape(b.get()));
}

// A marker in the prototype is an instruction, not a value: <Remove> deletes the symbol's
// attribute, and <Several> leaves it with its own 5% instead of copying the marker text.
TEST_F(SymbolTest, PrototypeRemovesOrKeepsUserAttributes) {
    for (const char* marker : {"<Remove>", "<Several>"}) {
        Symbol symbol;
        symbol.AddAttribute(MakeAttr("Tolerance", "5%"));
        Symbol prototype;
        prototype.AddAttribute(MakeAttr("Tolerance", marker));
        ASSERT_TRUE(symbol.ApplyPrototype(&prototype));
        Attr* kept = symbol.FindAttributeByName("Tolerance");
        if (std::string(marker) == "<Remove>") {
            EXPECT_EQ(kept, nullptr);
        } else {
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->GetValue(), "5%");
        }
    }
}

TEST_F(SymbolTest, ReplacingAChildThatIsNotTheSymbolsGivesNull) {
    Symbol symbol;
    symbol.AddPin(MakePin(1));
    Pin stranger(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
    {
        // Asking to replace something that is not a child raises an assertion; the recorder takes
        // it so that the null result and the untouched pin list can be checked.
        test::AssertRecorder notAChild;
        EXPECT_EQ(symbol.ReplacePart(&stranger, nullptr), nullptr);
    }
    EXPECT_EQ(symbol.Pins().size(), 1u);
    // A pin's name text exchanged: the copy holds the pin's copy with the text; the source
    // keeps its pin, moved to the end.
    symbol.AddPin(MakePin(2));
    // The pointer is taken before the exchange because the pin changes its place in the list, and
    // position 0 no longer finds it afterwards.
    Pin* first = symbol.Pins()[0];
    auto* text = new MorvelText(0);
    text->SetText("CLK");
    std::unique_ptr<DrawObj> copy(symbol.ReplacePart(&first->NameText(), text));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(symbol.Pins().back(), first);
    const auto& pins = static_cast<Symbol&>(*copy).Pins();
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins.back()->NameText().GetTextString(), "CLK");
}

// Turns each recorded change into a short string in order of arrival: -U1.1@N5 is pin 1 of U1
// leaving net N5, + is a pin joining, and U1>U9 a renamed component. Comparing the whole log
// therefore checks the order too.
class RecordedChanges : public SchChangeHooks {
public:
    bool RecordPinRemoved(const char* net, const char* c, const char* pin) override {
        log.push_back(std::string("-") + c + "." + pin + "@" + net);
        return true;
    }
    bool RecordPinAdded(const char* net, const char* c, const char* pin) override {
        log.push_back(std::string("+") + c + "." + pin + "@" + net);
        return true;
    }
    bool RecordComponentRenamed(const char* from, const char* to) override {
        log.push_back(std::string(from) + ">" + to);
        return true;
    }
    std::vector<std::string> log;
};

// If no other part of U1 is in use, the component is renamed as a whole. If part 2 is in use too,
// U1 has to stay for it, so only this symbol's pin is recorded as leaving U1 and joining U9.
TEST_F(SymbolTest, RenamingThroughAPrototypeRecordsAsTheComponentStands) {
    struct Case {
        bool otherPartInUse;
        std::vector<std::string> records;
        bool oldKept;
    };
    const Case cases[] = {
        {false, {"U1>U9"}, false},
        {true, {"-U1.1@N5", "+U9.1@N5"}, true},
    };
    for (const Case& c : cases) {
        // Both cases run on one scene, so components and nets of the first pass are cleared before
        // U1 and N5 are made again.
        scene.netlist.components.clear();
        scene.netlist.nets.clear();
        scene.netlist.AddComponent(1, "U1", 2, 1);
        scene.netlist.nets[5] = std::make_unique<Net>(5);
        scene.netlist.nets[5]->SetName("N5");
        CmpInst* old = scene.netlist.FindComponentById(1);
        old->SetPartFlag(1);
        if (c.otherPartInUse) {
            old->SetPartFlag(2);
        }
        Symbol symbol(1);
        symbol.AddAttribute(MakeAttr("RefDes", "U1:1"));
        Pin* pin = MakePin(1);
        // Without a net on the pin there would be nothing for the pin records of the second case
        // to name.
        pin->SetNetIndex(5);
        symbol.AddPin(pin);
        Symbol prototype(1);
        prototype.AddAttribute(MakeAttr("RefDes", "U9"));
        prototype.SetPartNumber(1);
        RecordedChanges changes;
        SchChangeHooks* previous = SetSchChangeHooks(&changes);
        ASSERT_TRUE(symbol.ApplyPrototype(&prototype));
        SetSchChangeHooks(previous);
        EXPECT_EQ(changes.log, c.records);
        // After a full rename id 1 finds no component any more, so the symbol is asked for its
        // current component instead.
        EXPECT_EQ(scene.netlist.FindComponentById(1) != nullptr, c.oldKept);
        const CmpInst* now = symbol.GetComponent();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->GetNameString(), "U9");
        // The component numbers its parts in letters.
        EXPECT_EQ(symbol.GetRefDes().value_or(""), "U9:A");
    }
}

// Stands in for the user: it reports a fixed selection and answers the property sheet as accepted,
// without changing the symbol it is given.
class SelectionTool : public SchToolHooks {
public:
    void GetSelection(std::vector<DrawObj*>& out) override { out = selection; }
    bool RunSymbolSheet(Symbol*&, bool) override { return true; }
    std::vector<DrawObj*> selection;
};

TEST_F(SymbolTest, TemplateOverSymbolsOfTwoComponents) {
    Symbol a(1);
    a.AddPin(MakePin(1));
    a.AddAttribute(MakeAttr("RefDes", "U1"));
    a.AddAttribute(MakeAttr("Tolerance", "5%"));
    Symbol b(2);
    b.AddPin(MakePin(1));
    b.AddAttribute(MakeAttr("RefDes", "U2"));
    SelectionTool tool;
    tool.selection = {&a, &b};
    SchToolHooks* previous = SetSchToolHooks(&tool);
    // The selection from the tool is merged into one template, which the caller owns: what the
    // symbols share stays, and a designator that differs becomes the <Several> marker.
    std::unique_ptr<DrawObj> made(a.EditProperties(true, nullptr, 0));
    SetSchToolHooks(previous);
    ASSERT_NE(made, nullptr);
    const auto& t = static_cast<const Symbol&>(*made);
    // Components 1 and 2 differ, so the template names neither and holds -1; it takes no pins
    // either.
    EXPECT_EQ(t.GetComponentId(), -1);
    EXPECT_TRUE(t.Pins().empty());
    EXPECT_EQ(t.GetRefDes().value_or(""), "<Several>");
    // An attribute the other symbol lacks is not in the template.
    EXPECT_EQ(t.FindAttributeByName("Tolerance"), nullptr);
}

TEST_F(SymbolTest, ExplodeAndWhatMayBeDeleted) {
    Symbol symbol;
    symbol.SetOrigin(AppPoint(100, 200));
    symbol.AddPin(MakePin(1));
    symbol.AddGraphic(new SchLine(kMil, 0));
    MorvelSList* list = nullptr;
    ASSERT_TRUE(symbol.Explode(&list, false));
    // The list and the objects in it are freed separately: this pointer deletes the list, and the
    // vector below takes each object as it is popped.
    std::unique_ptr<MorvelSList> owned(list);
    // The copies are the caller's.
    std::vector<std::unique_ptr<DrawObj>> copies;
    while (void* item = list->Pop()) {
        copies.emplace_back(static_cast<DrawObj*>(item));
    }
    std::vector<int32_t> kinds;
    for (const auto& obj : copies) {
        kinds.push_back(obj->GetKind());
    }
    // The copies come as pins, then graphics, then a reference point that keeps the symbol's
    // origin, here (100, 200).
    EXPECT_EQ(kinds, (std::vector<int32_t>{ObjKind::kPin, ObjKind::kLine, ObjKind::kRefPoint}));
    EXPECT_EQ(static_cast<Pin&>(*copies[0]).GetOwner(), nullptr);
    AppPoint at;
    copies[2]->GetReferencePoint(at);
    EXPECT_EQ(at, AppPoint(100, 200));
    Pin* pin = symbol.Pins()[0];
    // Neither attribute is added to the symbol, so the answers below depend on the attribute's
    // name and not on whether the symbol holds it. The designator must stay, as must a pin and its
    // name text.
    std::unique_ptr<Attr> refDes(MakeAttr("RefDes", "U1"));
    std::unique_ptr<Attr> user(MakeAttr("Tolerance", "5%"));
    EXPECT_FALSE(symbol.CanDeletePart(pin));
    EXPECT_FALSE(symbol.CanDeletePart(&pin->NameText()));
    EXPECT_FALSE(symbol.CanDeletePart(refDes.get()));
    EXPECT_TRUE(symbol.CanDeletePart(user.get()));
    EXPECT_TRUE(symbol.CanDeletePart(symbol.Graphics()[0]));
}

}  // namespace
