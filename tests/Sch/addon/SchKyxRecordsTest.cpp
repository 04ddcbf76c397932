// The schematic topic's records, read by offset as a client reads them: components, placed
// and library pins, symbols, buses, wires, ports, print jobs, sheets as layers, and the item
// records the common walks hand out.
#include "tests/Sch/addon/SchKyxFixture.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "Sch/print/SchPrMgr.h"
#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/attributes/Field.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/Net.h"
#include "platform/ipc/LittleEndian.h"
#include "tests/support/AssertRecorder.h"

namespace schkyxrecords {

using test::KyxArgs;
using test::SchSheetBuilder;

// Reads four bytes as a little-endian integer. The offset is in bytes and is not checked, so the
// caller has to keep offset + 4 within the record.
int32_t IntAt(std::span<const uint8_t> record, size_t offset) {
    return plat::GetLittle<int32_t>(record.data() + offset);
}

// Reads up to the first zero byte, so the field must hold a terminator. A text that filled its
// field completely would run on into the one behind it.
std::string TextAt(std::span<const uint8_t> record, size_t offset) {
    return reinterpret_cast<const char*>(record.data() + offset);
}

std::vector<uint8_t> NewRecord(SchKyxRecord which) {
    return KyxNewRecord(SchKyxLayout(which));
}

// The tests call the topic's fill functions directly and compare bytes at fixed offsets, since
// those offsets are what a client depends on; reading through the layout would hide a field that
// had moved. No session is opened here, so tests that go through Call or Walk open one first.
class SchKyxRecords : public test::SchKyxTest {
protected:
    void SetUp() override {
        SchKyxTest::SetUp();
        Start();
    }

    static AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x, y); }

    // Returns the record even when the code reports a failure, because a partly filled one can be
    // given out. An item record is the kind's own record behind a four-byte item type, so a field
    // at offset n is found at 4 + n, and the item is four bytes longer than the record.
    std::vector<uint8_t> ItemRecord(DrawObj* object, int32_t* code) {
        std::vector<uint8_t> record;
        *code = topic_->GetItemRecord(object, &record);
        return record;
    }
};

TEST_F(SchKyxRecords, ComponentRecordGivesNamesCountsAndTheInvertedHomogeneousFlag) {
    CmpInst* component = r1_->GetComponent();
    ASSERT_NE(component, nullptr);
    component->SetLongName("Resistor, thick film");
    // The flag at offset 712 is the opposite of the component's: 0 for a homogeneous one and 1
    // otherwise. Both values are tried, since one alone could pass by chance.
    for (const bool homogeneous : {true, false}) {
        component->SetHomogeneous(homogeneous);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Component);
        ASSERT_EQ(topic_->FillComponentRecord(component, record), 0);
        EXPECT_EQ(IntAt(record, 0), component->GetSerial());
        EXPECT_EQ(TextAt(record, 4), "R1");
        EXPECT_EQ(TextAt(record, 104), "RES");
        EXPECT_EQ(TextAt(record, 404), "Resistor, thick film");
        EXPECT_EQ(IntAt(record, 688), 0) << "no attached pattern";
        EXPECT_EQ(IntAt(record, 692), 2);
        EXPECT_EQ(IntAt(record, 696), 1);
        EXPECT_EQ(IntAt(record, 712), homogeneous ? 0 : 1);
        EXPECT_EQ(IntAt(record, 716), Symbol::kNormal);
    }

    // An attached pattern of three pads gives its name and the entries of its map.
    ASSERT_TRUE(component->AttachPattern("AXIAL3", 3));
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Component);
    ASSERT_EQ(topic_->FillComponentRecord(component, record), 0);
    // Offset 688 follows the pattern and rises from 0 to 3, while the pin count at 692 stays 2: a
    // pattern may have more pads than the component has pins.
    EXPECT_EQ(TextAt(record, 304), "AXIAL3");
    EXPECT_EQ(IntAt(record, 688), 3);
    EXPECT_EQ(IntAt(record, 692), 2);
}

TEST_F(SchKyxRecords, PlacedPinGivesItsBodyEndAndItsLibraryPin) {
    // R1's pin 1 points left (rotation 1800), its pin 2 right (rotation 0).
    r1_->Pins()[1]->SetDefaultDesignator("B");
    struct Case {
        size_t pin;
        int32_t rotation;
        const char* designator;
        const char* name;
    };
    for (const Case& c : {Case{0, 1800, "1", "A"}, Case{1, 0, "2", "Y"}}) {
        SCOPED_TRACE(c.rotation);
        Pin* pin = r1_->Pins()[c.pin];
        ASSERT_EQ(pin->GetRotation(), c.rotation);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Pin);
        ASSERT_EQ(topic_->FillSymbolPinRecord(pin, record), 0);
        // The x in the record depends on the direction. At rotation 0 it is the origin's; at 1800
        // it lies two pin lengths to the left, so an origin at 1000 with a length of 300 would
        // give 400. The y is the origin's in both cases.
        const int32_t expectedX =
            c.rotation == 0 ? pin->GetOrigin().x : pin->GetOrigin().x - 2 * pin->GetLength();
        EXPECT_EQ(IntAt(record, 0), pin->GetSerial());
        EXPECT_EQ(TextAt(record, 4), "R1");
        EXPECT_EQ(IntAt(record, 120), expectedX);
        EXPECT_EQ(IntAt(record, 124), pin->GetOrigin().y);
        EXPECT_EQ(IntAt(record, 128), 1) << "sheet number";
        EXPECT_EQ(IntAt(record, 140), c.rotation);
        EXPECT_EQ(IntAt(record, 164), Pin::kDefaultLength);
        EXPECT_EQ(TextAt(record, 172), c.designator);
        EXPECT_EQ(IntAt(record, 272), 1) << "part number";
        EXPECT_EQ(IntAt(record, 276), pin->GetPinNumber());
        EXPECT_EQ(TextAt(record, 284), c.name);
        EXPECT_EQ(TextAt(record, 396), c.pin == 1 ? "B" : "");
    }
}

TEST_F(SchKyxRecords, PinStyleFieldsAndFlipStateComeFromTheirBits) {
    Pin* pin = r1_->Pins()[0];
    // The setter takes the clock style before the three-state one, but the record has three-state
    // at 112 and clock at 116. Four different styles are used so that a mix-up of the two orders
    // shows.
    pin->SetStyles(PinStyle::kDigital, PinStyle::kPolarityOut, PinStyle::kClock,
                   PinStyle::kThreeState);
    pin->SetHighlightColor(7);
    struct Flip {
        uint8_t bits;
        int32_t state;
    };
    // Two bits become one signed state. Bit 0 alone gives 1 and bit 1 alone gives -1; with both
    // set, as in 3, bit 0 decides and the state is 1.
    for (const Flip& f : {Flip{0, 0}, Flip{1, 1}, Flip{2, -1}, Flip{3, 1}}) {
        pin->SetFlipped(f.bits);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Pin);
        ASSERT_EQ(topic_->FillSymbolPinRecord(pin, record), 0);
        EXPECT_EQ(IntAt(record, 104), PinStyle::kDigital);
        EXPECT_EQ(IntAt(record, 108), PinStyle::kPolarityOut);
        EXPECT_EQ(IntAt(record, 112), PinStyle::kThreeState);
        EXPECT_EQ(IntAt(record, 116), PinStyle::kClock);
        EXPECT_EQ(IntAt(record, 132), f.state) << int(f.bits);
        EXPECT_EQ(IntAt(record, 136), 7);
    }
}

TEST_F(SchKyxRecords, ComponentPinOfAnUnplacedPartIsTheLibraryPin) {
    // U1 has pins 1 and 2 in its placed part 1, 3 and 4 in its part 2, which is not placed.
    CmpInst* component = u1_->GetComponent();
    ASSERT_NE(component, nullptr);
    CmpPin* placedPart = component->FindPin("1");
    CmpPin* unplacedPart = component->FindPin("3");
    ASSERT_NE(placedPart, nullptr);
    ASSERT_NE(unplacedPart, nullptr);

    std::vector<uint8_t> placed = NewRecord(SchKyxRecord::Pin);
    ASSERT_EQ(topic_->FillCompPinRecord(placedPart, component, placed), 0);
    // The function is given a library pin, but as its part is placed the record carries the id of
    // the pin on the sheet.
    EXPECT_EQ(IntAt(placed, 0), u1_->FindPinByDesignator("1")->GetSerial());
    EXPECT_NE(IntAt(placed, 164), 0) << "a placed pin has its length";

    // The buffer starts full of 0xEE and not of zeros, so a field that the function forgot to
    // clear would be noticed.
    std::vector<uint8_t> library(static_cast<size_t>(SchKyxLayout(SchKyxRecord::Pin).size), 0xEE);
    ASSERT_EQ(topic_->FillCompPinRecord(unplacedPart, component, library), 0);
    EXPECT_EQ(IntAt(library, 0), unplacedPart->GetSerial());
    EXPECT_EQ(TextAt(library, 4), "U1");
    // These are the sixteen integers from 104 to 164, the ones that describe a placed pin: styles,
    // position, sheet, rotation, net and length among them.
    for (size_t offset = 104; offset < 168; offset += 4) {
        EXPECT_EQ(IntAt(library, offset), 0) << offset;
    }
    EXPECT_EQ(TextAt(library, 172), "3");
    EXPECT_EQ(IntAt(library, 272), 2);
    // Pin 3 is the first pin of part 2, so its number within the part is 1 and its name is A, like
    // pin 1 of part 1.
    EXPECT_EQ(IntAt(library, 276), 1);
    EXPECT_EQ(TextAt(library, 284), "A");
    EXPECT_EQ(TextAt(library, 396), "");
    // The library pin's id is no object's on the sheets.
    EXPECT_EQ(topic_->FindObjectById(0, IntAt(library, 0)), nullptr);
}

TEST_F(SchKyxRecords, ComponentPinRecordLeavesTheNetlistWalkWhereItWas) {
    // A walk over the placed symbols is half way when a pin record of U1 is asked for.
    SchNetlistHooks& nets = GetSchNetlistHooks();
    std::vector<Symbol*> alone;
    // The first pass notes the symbols undisturbed, as the reference for the second. At least two
    // are needed, or there would be no walk to interrupt in the middle.
    for (Symbol* symbol = nets.FirstSymbol(); symbol != nullptr; symbol = nets.NextSymbol()) {
        alone.push_back(symbol);
    }
    ASSERT_GE(alone.size(), 2u);
    CmpInst* component = u1_->GetComponent();
    std::vector<Symbol*> interrupted;
    for (Symbol* symbol = nets.FirstSymbol(); symbol != nullptr; symbol = nets.NextSymbol()) {
        interrupted.push_back(symbol);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Pin);
        // Pin 1 is in a placed part and pin 3 in one that is not, so both ways of filling the
        // record run between two steps of the walk. If either moved the shared position, symbols
        // would be skipped or repeated.
        ASSERT_EQ(topic_->FillCompPinRecord(component->FindPin("1"), component, record), 0);
        ASSERT_EQ(topic_->FillCompPinRecord(component->FindPin("3"), component, record), 0);
    }
    EXPECT_EQ(interrupted, alone);
}

TEST_F(SchKyxRecords, LibraryPinNetIsTheHiddenPowerNetOrThatOfTheSharedPinPlaced) {
    // U1 gains a hidden power pin 6 and a pin 5 in every part, which its placed part 1 shows.
    CmpInst* component = u1_->GetComponent();
    ASSERT_NE(component, nullptr);
    auto* power = new CmpPin();
    power->SetDesignator("6");
    power->SetPinName("VCC");
    power->SetPartNumber(0);
    power->SetPinType(CmpInst::kPowerPinType);
    // For this hidden power pin the symbol pin number gives the net: the 9 set here is the 9
    // expected at offset 144.
    power->SetSymbolPinNumber(9);
    ASSERT_TRUE(component->AddPin(power));
    auto* shared = new CmpPin();
    shared->SetDesignator("5");
    shared->SetPinName("OE");
    // Part number -1 puts the pin in every part. Its symbol pin number 3 is also the number passed
    // to the placed pin below, which is how the symbol finds that pin by the designator 5.
    shared->SetPartNumber(-1);
    shared->SetSymbolPinNumber(3);
    ASSERT_TRUE(component->AddPin(shared));
    auto* sharedPlaced =
        new Pin(Pin::kDefaultLength, u1_->GetOrigin(), 2700, 3, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
    ASSERT_TRUE(u1_->AddPin(sharedPlaced));
    ASSERT_EQ(u1_->FindPinByDesignator("5"), sharedPlaced);
    // The net is set on the placed pin alone, so a 6 in the library pin's record can only have
    // been taken from there.
    sharedPlaced->SetNetIndex(6);

    struct Case {
        const char* designator;
        int32_t part;
        int32_t net;
    };
    // Three sources of the net are covered: 9 from the power pin itself, 6 from the shared pin as
    // placed, and 0 for pin 3, which has neither.
    for (const Case& c : {Case{"6", 0, 9}, Case{"5", -1, 6}, Case{"3", 2, 0}}) {
        SCOPED_TRACE(c.designator);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Pin);
        ASSERT_EQ(topic_->FillLibraryPinRecord(component->FindPin(c.designator), component, record),
                  0);
        EXPECT_EQ(IntAt(record, 144), c.net);
        EXPECT_EQ(IntAt(record, 272), c.part);
    }
}

TEST_F(SchKyxRecords, SymbolRecordReadsItsComponentAndAnswers32141WithoutOne) {
    // A name of 120 characters is cut to 99, leaving room for the terminator in a field of 100
    // bytes that begins at 356 and ends with the record at 456.
    u1_->GetComponent()->SetLongName(std::string(120, 'L').c_str());
    // The colour is given to the second pin and not the first, so the search has to go past a pin
    // that has none.
    u1_->Pins()[1]->SetHighlightColor(5);
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Symbol);
    ASSERT_EQ(topic_->FillSymbolRecord(u1_, record), 0);
    EXPECT_EQ(IntAt(record, 0), u1_->GetSerial());
    EXPECT_EQ(TextAt(record, 4), "GATE");
    EXPECT_EQ(TextAt(record, 104), "U1:A");
    EXPECT_EQ(IntAt(record, 204), 2);
    EXPECT_EQ(IntAt(record, 208), 1);
    EXPECT_EQ(IntAt(record, 216), u1_->GetOrigin().x);
    EXPECT_EQ(IntAt(record, 248), 5) << "the first pin colour when the symbol has none";
    EXPECT_EQ(IntAt(record, 252), 1);
    EXPECT_EQ(TextAt(record, 256), "GATE");
    EXPECT_EQ(TextAt(record, 356), std::string(99, 'L'));

    // This symbol belongs to no component. Its own name can still be filled in at offset 4, but
    // the two names that come from a component, at 256 and 356, stay empty, and the code reports
    // the failure.
    Symbol orphan(999);
    orphan.SetSymbolName("LOST");
    record = NewRecord(SchKyxRecord::Symbol);
    EXPECT_EQ(topic_->FillSymbolRecord(&orphan, record), Kyx::kNotFound);
    EXPECT_EQ(TextAt(record, 4), "LOST") << "filled as far as it goes";
    EXPECT_EQ(TextAt(record, 256), "");
    EXPECT_EQ(TextAt(record, 356), "");
    // As an item record it is given out without its item type.
    int32_t code = 0;
    std::vector<uint8_t> item = ItemRecord(&orphan, &code);
    EXPECT_EQ(code, Kyx::kNotFound);
    ASSERT_EQ(item.size(), 460u);
    EXPECT_EQ(IntAt(item, 0), 0);
    // The name is at offset 4 of the symbol record and so at 8 of the item, behind the four bytes
    // of the type, which is left 0.
    EXPECT_EQ(TextAt(item, 8), "LOST");
}

TEST_F(SchKyxRecords, BusAndWireRecordsGiveNameLabelAndColour) {
    // The bus DATA shows no label.
    bus_->SetHighlightColor(4);
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Bus);
    ASSERT_EQ(topic_->FillBusRecord(bus_, record), 0);
    EXPECT_EQ(IntAt(record, 0), bus_->GetSerial());
    EXPECT_EQ(IntAt(record, 4), Mil(1000, 1000).x);
    EXPECT_EQ(IntAt(record, 16), Mil(1000, 3000).y);
    EXPECT_EQ(IntAt(record, 20), 2);
    EXPECT_EQ(TextAt(record, 24), "DATA");
    EXPECT_EQ(IntAt(record, 128), 4) << "the segment's own colour";
    EXPECT_EQ(IntAt(record, 132), 0) << "label hidden";
    // Either filler takes either segment, as the highlight functions pass them.
    record = NewRecord(SchKyxRecord::Wire);
    ASSERT_EQ(topic_->FillWireRecord(bus_, record), 0);
    EXPECT_EQ(IntAt(record, 0), bus_->GetSerial());
    EXPECT_EQ(IntAt(record, 36), bus_->GetNetIndex());
    EXPECT_EQ(IntAt(record, 40), Wire::kBusWidth);

    ASSERT_TRUE(clk_->CreateNetNameLabel(nullptr, 0));
    // The wire itself is given no colour, so the 9 at offset 28 must come from the label. The
    // label has to be created first, which also turns the flag at 32 to 1.
    clk_->GetLabel()->SetHighlightColor(9);
    record = NewRecord(SchKyxRecord::Wire);
    ASSERT_EQ(topic_->FillWireRecord(clk_, record), 0);
    EXPECT_EQ(IntAt(record, 12), Mil(2000, 3000).x);
    EXPECT_EQ(IntAt(record, 20), 1);
    EXPECT_EQ(IntAt(record, 28), 9) << "the label's colour when the segment has none";
    EXPECT_EQ(IntAt(record, 32), 1) << "label shown";
    EXPECT_EQ(IntAt(record, 36), clk_->GetNetIndex());
    EXPECT_EQ(IntAt(record, 40), Wire::kWireWidth);
    record = NewRecord(SchKyxRecord::Bus);
    ASSERT_EQ(topic_->FillBusRecord(clk_, record), 0);
    EXPECT_EQ(IntAt(record, 0), clk_->GetSerial());
    EXPECT_EQ(IntAt(record, 132), 1);
    // A plain line is neither a wire nor a bus, and both functions refuse it with a code instead
    // of reading it as a segment.
    Line line(2540, 0);
    EXPECT_EQ(topic_->FillWireRecord(&line, record), Kyx::kNotFound);
    EXPECT_EQ(topic_->FillBusRecord(&line, record), Kyx::kNotFound);
}

TEST_F(SchKyxRecords, PortRecordGivesItsNetShapeAndPlace) {
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Port);
    ASSERT_EQ(topic_->FillPortRecord(port_, record), 0);
    EXPECT_EQ(IntAt(record, 0), port_->GetSerial());
    // The port is attached to the CLK wire, so its net is compared with the wire's and not with a
    // fixed number.
    EXPECT_EQ(IntAt(record, 4), clk_->GetNetIndex());
    EXPECT_EQ(IntAt(record, 8), 1);
    EXPECT_EQ(IntAt(record, 12), port_->GetPinLength());
    EXPECT_EQ(IntAt(record, 16), port_->GetRotation());
    EXPECT_EQ(IntAt(record, 28), port_->GetTextStyleIndex());
    EXPECT_EQ(IntAt(record, 32), 1);
    EXPECT_EQ(IntAt(record, 36), port_->GetLocation().x);
    EXPECT_EQ(IntAt(record, 40), port_->GetLocation().y);
}

TEST_F(SchKyxRecords, PrintJobRecordGivesSelectionNameAndPrintFlag) {
    SchPrintMgr* printing = GetSchPrintMgr(&Design());
    ASSERT_NE(printing, nullptr);
    // The two sheets get opposite flags, so a record that read the wrong sheet would show the
    // wrong selection.
    printing->SetSheetFlag(2, 1);
    printing->SetSheetFlag(1, 0);
    Sheets().GetSheet(2)->printOption1 = 0xFF;
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::PrintJob);
    ASSERT_EQ(topic_->FillPrintJobRecord(2, record), 0);
    EXPECT_EQ(IntAt(record, 0), 1);
    EXPECT_EQ(TextAt(record, 4), "Logic");
    EXPECT_EQ(IntAt(record, 260), -1) << "the flag byte sign-extended";
    ASSERT_EQ(topic_->FillPrintJobRecord(1, record), 0);
    EXPECT_EQ(IntAt(record, 0), 0);

    // The recorder has to exist before the call, as asking for sheet 77, which does not exist,
    // raises an assertion besides the error code. Exactly one is expected.
    test::AssertRecorder asserts;
    EXPECT_EQ(topic_->FillPrintJobRecord(77, record), Kyx::kInternalFailure);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(SchKyxRecords, LayerRecordOfASheetGivesItsNameAndPlaceInTheOrder) {
    ASSERT_EQ(Open(), 0);
    const KyxRecordLayout& layout = SchKyxLayout(SchKyxRecord::Layer);
    ASSERT_EQ(Call("GetLayerByName", KyxArgs().Text(Kyx::kLayerName, "LOGIC")), 0);
    EXPECT_EQ(Int(Kyx::kLayerRecord, layout, "layer id"), 2);
    EXPECT_EQ(Text(Kyx::kLayerRecord, layout, "name"), "Logic");
    EXPECT_EQ(Int(Kyx::kLayerRecord, layout, "sheet position"), Sheets().IndexOfSheetNumber(2));

    // The bytes a sheet has no use for are cleared, and a sheet out of the order is at -1.
    Sheet* sheet = Sheets().GetSheet(2);
    // The sheet is taken out of the order but not out of the table, so the pointer fetched above
    // can still be used for the record.
    Sheets().RemoveFromOrder(2);
    // Filling the 148 bytes with 0xAB shows that the forty from 104 to 143 are cleared by the
    // function itself. The last four hold the position.
    std::vector<uint8_t> record(148, 0xAB);
    ASSERT_EQ(topic_->FillLayerRecord(sheet, record), 0);
    for (size_t offset = 104; offset < 144; ++offset) {
        EXPECT_EQ(record[offset], 0) << offset;
    }
    EXPECT_EQ(IntAt(record, 144), -1);
}

TEST_F(SchKyxRecords, LayerItemWalkGivesEachObjectItsItemRecord) {
    ASSERT_EQ(Open(), 0);
    // Sizes by item type, with the four bytes of the type counted in. A type missing from this map
    // is held only to the minimum of eight bytes, which covers the type and the id.
    const std::map<int32_t, size_t> sizes = {{35, 460}, {39, 500},  {44, 48}, {45, 140},
                                             {50, 48},  {14, 1216}, {13, 316}};
    std::map<int32_t, int> seen;
    for (int32_t sheet : {1, 2}) {
        for (const std::vector<uint8_t>& item :
             Walk("GetFirstLayerItem", "GetNextLayerItem", Kyx::kItemRecord,
                  KyxArgs().Int(Kyx::kLayerId, sheet))) {
            ASSERT_GE(item.size(), 8u);
            const int32_t type = IntAt(item, 0);
            ++seen[type];
            if (sizes.count(type) != 0) {
                EXPECT_EQ(item.size(), sizes.at(type)) << type;
            }
        }
    }
    // The counts are totals over both sheets. A type that never occurred reads as 0 through the
    // map's operator and fails here as a plain mismatch.
    EXPECT_EQ(seen[35], 2) << "R1 and U1's part 1";
    EXPECT_EQ(seen[44], 1);
    EXPECT_EQ(seen[45], 1);
    EXPECT_EQ(seen[50], 1);
}

TEST_F(SchKyxRecords, ItemRecordsCarryTheItemTypeAndTheKindsRecord) {
    Line line(2540, 0);
    // Pictures and details lie on sheets too; a walk of the sheet goes on past them.
    DrawMetaFile picture;
    Detail detail;
    struct Case {
        DrawObj* object;
        int32_t type;
        size_t size;
    };
    // Fixed sizes are written out for most kinds; for the picture and the detail the size is the
    // layout's plus the four bytes of the item type.
    for (const Case& c : {Case{r1_, 35, 460}, Case{r1_->Pins()[0], 39, 500}, Case{clk_, 44, 48},
                          Case{bus_, 45, 140}, Case{port_, 50, 48}, Case{&line, 5, 64},
                          Case{&picture, KyxMapObjectType(ObjKind::kDrawMetaFile),
                               KyxLayout(KyxRecord::Metafile).size + 4u},
                          Case{&detail, KyxMapObjectType(ObjKind::kDetail),
                               KyxLayout(KyxRecord::Detail).size + 4u}}) {
        SCOPED_TRACE(c.type);
        // Starting from -1 makes sure that the 0 checked below was written by the call.
        int32_t code = -1;
        std::vector<uint8_t> item = ItemRecord(c.object, &code);
        ASSERT_EQ(code, 0);
        ASSERT_EQ(item.size(), c.size);
        EXPECT_EQ(IntAt(item, 0), c.type);
        EXPECT_EQ(IntAt(item, 4), c.object->GetSerial());
    }

    // A field names its field by the id past the start of the field ids.
    Field field;
    // The record holds 5 for the kind 8005, counted from 8000. It is the last field: 4 + 296 is
    // 300, and the item ends at 304.
    ASSERT_TRUE(field.SetFieldKind(8005));
    int32_t code = -1;
    std::vector<uint8_t> item = ItemRecord(&field, &code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(item.size(), 304u);
    EXPECT_EQ(IntAt(item, 0), 15);
    EXPECT_EQ(IntAt(item, 4 + 296), 5);
}

TEST_F(SchKyxRecords, PointItemRecordsCarryNumberAndTextOfInfoPointsOnly) {
    // Both kinds of point use the same record, with the number at 16 and the text at 20. An info
    // point fills them with 42 and its text; a reference point leaves 0 and an empty text, but has
    // an item type of its own, 16 instead of 40.
    InfoPoint info(Mil(10, 10), "check the pull-up", 42);
    RefPoint reference(Mil(20, 20));
    int32_t code = -1;
    std::vector<uint8_t> item = ItemRecord(&info, &code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(item.size(), 324u);
    EXPECT_EQ(IntAt(item, 0), 40);
    EXPECT_EQ(IntAt(item, 4 + 16), 42);
    EXPECT_EQ(TextAt(item, 4 + 20), "check the pull-up");

    item = ItemRecord(&reference, &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(IntAt(item, 0), 16);
    EXPECT_EQ(IntAt(item, 4 + 16), 0);
    EXPECT_EQ(TextAt(item, 4 + 20), "");
}

TEST_F(SchKyxRecords, NetNodeItemIsTheLibraryPinItNames) {
    // The node holds only two names, and the topic resolves them to pin 3 of U1. That part is not
    // placed, yet the item has the type and size of a placed pin's, 39 and 500 bytes.
    TempNode node;
    ASSERT_TRUE(node.SetNames("U1", "3"));
    int32_t code = -1;
    std::vector<uint8_t> item = ItemRecord(&node, &code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(item.size(), 500u);
    EXPECT_EQ(IntAt(item, 0), 39);
    EXPECT_EQ(TextAt(item, 4 + 4), "U1");
    EXPECT_EQ(TextAt(item, 4 + 172), "3");
    EXPECT_EQ(IntAt(item, 4 + 272), 2);

    // No names, no such component, no such pin: no record.
    struct Case {
        const char* component;
        const char* pin;
    };
    // The names are compared exactly, so "u1" finds nothing although U1 has a pin 3. The five
    // cases share one code, and no part of a record is given out, unlike the symbol without a
    // component.
    for (const Case& c :
         {Case{"", "3"}, Case{"U1", ""}, Case{"Q9", "1"}, Case{"u1", "3"}, Case{"U1", "9"}}) {
        TempNode unknown;
        unknown.SetNames(c.component, c.pin);
        item = ItemRecord(&unknown, &code);
        EXPECT_EQ(code, SchKyx::kNoNodePin) << c.component << "." << c.pin;
        EXPECT_TRUE(item.empty());
    }
}

TEST_F(SchKyxRecords, JunctionHasNoItemRecord) {
    Junction dot(Mil(0, 0));
    // An object of a kind that has no record raises an assertion as well as answering
    // kNoItemRecord. The recorder is set up before the call to count it.
    test::AssertRecorder asserts;
    int32_t code = 0;
    std::vector<uint8_t> item = ItemRecord(&dot, &code);
    EXPECT_EQ(code, SchKyx::kNoItemRecord);
    EXPECT_TRUE(item.empty());
    EXPECT_EQ(asserts.Count(), 1u);
}

}  // namespace schkyxrecords
