// The schematic topic's records, read by offset as a client reads them: components, placed
// and library pins, symbols, buses, wires, ports, print jobs, sheets as layers, and the item
// records the common walks hand out.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Sch/addon/SchKyxTopicObj.h"
#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/attributes/Field.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/Net.h"
#include "platform/ipc/LittleEndian.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/SchSheetBuilder.h"

namespace {

using test::SchSheetBuilder;

int32_t IntAt(std::span<const uint8_t> record, size_t offset) {
    return plat::GetLittle<int32_t>(record.data() + offset);
}

std::string TextAt(std::span<const uint8_t> record, size_t offset) {
    return reinterpret_cast<const char*>(record.data() + offset);
}

std::vector<uint8_t> NewRecord(SchKyxRecord which) {
    return KyxNewRecord(SchKyxLayout(which));
}

class SchKyxRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.created);
        ClearAttributeRegistry();
        InitAttributeRegistry();
        if (SchNetMgr::SheetIndex(2) == nullptr) {
            ASSERT_TRUE(s.Sheets().AddSheet(test::NewSheet(2, "Logic", *s.design)));
        }
        mgr = s.design->GetSchNetMgr();
        ASSERT_NE(mgr, nullptr);
        SchNetMgr::ResetBusNameCounter();
    }
    void TearDown() override { ClearAttributeRegistry(); }

    static AppPoint Mil(int32_t x, int32_t y) { return SchSheetBuilder::Mil(x + 1000, y + 1000); }
    CmpInst* ComponentOf(const Symbol* symbol) { return symbol->GetComponent(); }

    std::vector<uint8_t> ItemRecord(DrawObj* object, int32_t* code) {
        std::vector<uint8_t> record;
        *code = topic.GetItemRecord(object, &record);
        return record;
    }

    test::NewSchematic s;
    SchNetMgr* mgr = nullptr;
    SchSheetBuilder b;
    SchKyxTopicObj topic;
};

TEST_F(SchKyxRecordsTest, ComponentRecordGivesNamesCountsAndTheInvertedHomogeneousFlag) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    CmpInst* component = ComponentOf(r1);
    component->SetLongName("Resistor, thick film");
    for (const bool homogeneous : {true, false}) {
        component->SetHomogeneous(homogeneous);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Component);
        ASSERT_EQ(topic.FillComponentRecord(component, record), 0);
        EXPECT_EQ(IntAt(record, 0), component->GetSerial());
        EXPECT_EQ(TextAt(record, 4), "R1");
        EXPECT_EQ(TextAt(record, 104), "PART");
        EXPECT_EQ(TextAt(record, 404), "Resistor, thick film");
        EXPECT_EQ(IntAt(record, 688), 0) << "no attached pattern";
        EXPECT_EQ(IntAt(record, 692), 2);
        EXPECT_EQ(IntAt(record, 696), 1);
        EXPECT_EQ(IntAt(record, 712), homogeneous ? 0 : 1);
        EXPECT_EQ(IntAt(record, 716), Symbol::kNormal);
    }
}

TEST_F(SchKyxRecordsTest, PlacedPinGivesItsBodyEndAndItsLibraryPin) {
    // The resistor's pin 1 points left (rotation 1800), its pin 2 right (rotation 0).
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    r1->Pins()[1]->SetDefaultDesignator("B");
    struct Case {
        size_t pin;
        int32_t rotation;
        const char* designator;
    };
    for (const Case& c : {Case{0, 1800, "1"}, Case{1, 0, "2"}}) {
        SCOPED_TRACE(c.rotation);
        Pin* pin = r1->Pins()[c.pin];
        ASSERT_EQ(pin->GetRotation(), c.rotation);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Pin);
        ASSERT_EQ(topic.FillSymbolPinRecord(pin, record), 0);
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
        EXPECT_EQ(TextAt(record, 284), c.designator) << "pin name";
        EXPECT_EQ(TextAt(record, 396), c.pin == 1 ? "B" : "");
    }
}

TEST_F(SchKyxRecordsTest, PinStyleFieldsAndFlipStateComeFromTheirBits) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    Pin* pin = r1->Pins()[0];
    pin->SetStyles(PinStyle::kDigital, PinStyle::kPolarityOut, PinStyle::kClock,
                   PinStyle::kThreeState);
    pin->SetHighlightColor(7);
    struct Flip {
        uint8_t bits;
        int32_t state;
    };
    for (const Flip& f : {Flip{0, 0}, Flip{1, 1}, Flip{2, -1}, Flip{3, 1}}) {
        pin->SetFlipped(f.bits);
        std::vector<uint8_t> record = NewRecord(SchKyxRecord::Pin);
        ASSERT_EQ(topic.FillSymbolPinRecord(pin, record), 0);
        EXPECT_EQ(IntAt(record, 104), PinStyle::kDigital);
        EXPECT_EQ(IntAt(record, 108), PinStyle::kPolarityOut);
        EXPECT_EQ(IntAt(record, 112), PinStyle::kThreeState);
        EXPECT_EQ(IntAt(record, 116), PinStyle::kClock);
        EXPECT_EQ(IntAt(record, 132), f.state) << int(f.bits);
        EXPECT_EQ(IntAt(record, 136), 7);
    }
}

TEST_F(SchKyxRecordsTest, ComponentPinOfAnUnplacedPartIsTheLibraryPin) {
    // Only part 1 of the four-part gate is placed.
    std::vector<Symbol*> u1 = b.Gate("U1", Mil(0, 0), 1);
    ASSERT_EQ(u1.size(), 1u);
    CmpInst* component = ComponentOf(u1[0]);
    CmpPin* placedPart = component->FindPin("1");
    CmpPin* unplacedPart = component->FindPin("4");
    ASSERT_NE(placedPart, nullptr);
    ASSERT_NE(unplacedPart, nullptr);

    std::vector<uint8_t> placed = NewRecord(SchKyxRecord::Pin);
    ASSERT_EQ(topic.FillCompPinRecord(placedPart, component, placed), 0);
    EXPECT_EQ(IntAt(placed, 0), u1[0]->FindPinByDesignator("1")->GetSerial());
    EXPECT_NE(IntAt(placed, 164), 0) << "a placed pin has its length";

    std::vector<uint8_t> library(static_cast<size_t>(SchKyxLayout(SchKyxRecord::Pin).size), 0xEE);
    ASSERT_EQ(topic.FillCompPinRecord(unplacedPart, component, library), 0);
    EXPECT_EQ(IntAt(library, 0), unplacedPart->GetSerial());
    EXPECT_EQ(TextAt(library, 4), "U1");
    for (size_t offset = 104; offset < 168; offset += 4) {
        EXPECT_EQ(IntAt(library, offset), 0) << offset;
    }
    EXPECT_EQ(TextAt(library, 172), "4");
    EXPECT_EQ(IntAt(library, 272), 2);
    EXPECT_EQ(IntAt(library, 276), 1);
    EXPECT_EQ(TextAt(library, 284), "A");
    EXPECT_EQ(TextAt(library, 396), "");
}

TEST_F(SchKyxRecordsTest, LibraryPinNetIsTheHiddenPowerNetOrThatOfTheSharedPinPlaced) {
    std::vector<Symbol*> u1 = b.Gate("U1", Mil(0, 0), 1);
    ASSERT_EQ(u1.size(), 1u);
    CmpInst* component = ComponentOf(u1[0]);
    auto* power = new CmpPin();
    power->SetDesignator("14");
    power->SetPinName("VCC");
    power->SetPartNumber(0);
    power->SetPinType(CmpInst::kPowerPinType);
    power->SetSymbolPinNumber(9);
    ASSERT_TRUE(component->AddPin(power));
    Pin* sharedPlaced = u1[0]->FindPinByDesignator("13");
    ASSERT_NE(sharedPlaced, nullptr);
    sharedPlaced->SetNetIndex(6);

    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Pin);
    ASSERT_EQ(topic.FillLibraryPinRecord(power, component, record), 0);
    EXPECT_EQ(IntAt(record, 144), 9);
    EXPECT_EQ(IntAt(record, 392), CmpInst::kPowerPinType);

    record = NewRecord(SchKyxRecord::Pin);
    ASSERT_EQ(topic.FillLibraryPinRecord(component->FindPin("13"), component, record), 0);
    EXPECT_EQ(IntAt(record, 144), 6);
    EXPECT_EQ(IntAt(record, 272), -1);

    // An ordinary pin of an unplaced part has no net.
    record = NewRecord(SchKyxRecord::Pin);
    ASSERT_EQ(topic.FillLibraryPinRecord(component->FindPin("4"), component, record), 0);
    EXPECT_EQ(IntAt(record, 144), 0);
}

TEST_F(SchKyxRecordsTest, SymbolRecordReadsItsComponentAndAnswers32141WithoutOne) {
    std::vector<Symbol*> u1 = b.Gate("U1", Mil(0, 0), 2);
    ASSERT_EQ(u1.size(), 2u);
    ComponentOf(u1[1])->SetLongName(std::string(120, 'L').c_str());
    u1[1]->Pins()[2]->SetHighlightColor(5);
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Symbol);
    ASSERT_EQ(topic.FillSymbolRecord(u1[1], record), 0);
    EXPECT_EQ(IntAt(record, 0), u1[1]->GetSerial());
    EXPECT_EQ(TextAt(record, 4), "PART");
    EXPECT_EQ(TextAt(record, 104), u1[1]->GetRefDes().value());
    EXPECT_EQ(IntAt(record, 204), 4);
    EXPECT_EQ(IntAt(record, 208), 2);
    EXPECT_EQ(IntAt(record, 216), u1[1]->GetOrigin().x);
    EXPECT_EQ(IntAt(record, 248), 5) << "the first pin colour when the symbol has none";
    EXPECT_EQ(IntAt(record, 252), 1);
    EXPECT_EQ(TextAt(record, 256), "PART");
    EXPECT_EQ(TextAt(record, 356), std::string(99, 'L'));

    Symbol orphan(999);
    orphan.SetSymbolName("LOST");
    record = NewRecord(SchKyxRecord::Symbol);
    EXPECT_EQ(topic.FillSymbolRecord(&orphan, record), Kyx::kNotFound);
    EXPECT_EQ(TextAt(record, 4), "LOST") << "filled as far as it goes";
    EXPECT_EQ(TextAt(record, 256), "");
    EXPECT_EQ(TextAt(record, 356), "");
    // As an item record it is given out without its item type.
    int32_t code = 0;
    std::vector<uint8_t> item = ItemRecord(&orphan, &code);
    EXPECT_EQ(code, Kyx::kNotFound);
    ASSERT_EQ(item.size(), 460u);
    EXPECT_EQ(IntAt(item, 0), 0);
    EXPECT_EQ(TextAt(item, 8), "LOST");
}

TEST_F(SchKyxRecordsTest, BusAndWireRecordsGiveNameLabelAndColour) {
    BusNet* busNet = mgr->CreateDefaultBusNet();
    ASSERT_NE(busNet, nullptr);
    Wire* bus = b.Bus(Mil(0, 0), Mil(500, 0), busNet->GetIndex());
    ASSERT_NE(bus, nullptr);
    bus->SetHighlightColor(4);
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Bus);
    ASSERT_EQ(topic.FillBusRecord(bus, record), 0);
    EXPECT_EQ(IntAt(record, 0), bus->GetSerial());
    EXPECT_EQ(IntAt(record, 4), Mil(0, 0).x);
    EXPECT_EQ(IntAt(record, 12), Mil(500, 0).x);
    EXPECT_EQ(IntAt(record, 20), 1);
    EXPECT_EQ(TextAt(record, 24), busNet->GetNameString());
    EXPECT_EQ(IntAt(record, 128), 4) << "the segment's own colour";
    EXPECT_EQ(IntAt(record, 132), 0) << "label hidden";
    EXPECT_EQ(topic.FillWireRecord(bus, record), Kyx::kNotFound);

    const int32_t net = SchSheetBuilder::NetId("CLK");
    Wire* wire = b.WireFrom(Mil(0, 300), Mil(400, 300), 0, net);
    ASSERT_NE(wire, nullptr);
    ASSERT_TRUE(wire->CreateNetNameLabel(nullptr, 0));
    wire->GetLabel()->SetHighlightColor(9);
    record = NewRecord(SchKyxRecord::Wire);
    ASSERT_EQ(topic.FillWireRecord(wire, record), 0);
    EXPECT_EQ(IntAt(record, 16), Mil(400, 300).y);
    EXPECT_EQ(IntAt(record, 28), 9) << "the label's colour when the segment has none";
    EXPECT_EQ(IntAt(record, 32), 1) << "label shown";
    EXPECT_EQ(IntAt(record, 36), wire->GetNetIndex());
    EXPECT_EQ(IntAt(record, 40), Wire::kWireWidth);
    EXPECT_EQ(topic.FillBusRecord(wire, record), Kyx::kNotFound);
}

TEST_F(SchKyxRecordsTest, PortRecordGivesItsNetShapeAndPlace) {
    const int32_t net = SchSheetBuilder::NetId("DATA");
    SchPort* port = b.Port(net, 9, Mil(100, 100), 900);
    ASSERT_NE(port, nullptr);
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::Port);
    ASSERT_EQ(topic.FillPortRecord(port, record), 0);
    EXPECT_EQ(IntAt(record, 0), port->GetSerial());
    EXPECT_EQ(IntAt(record, 4), net);
    EXPECT_EQ(IntAt(record, 8), 9);
    EXPECT_EQ(IntAt(record, 12), port->GetPinLength());
    EXPECT_EQ(IntAt(record, 16), 900);
    EXPECT_EQ(IntAt(record, 28), port->GetTextStyleIndex());
    EXPECT_EQ(IntAt(record, 32), 1);
    EXPECT_EQ(IntAt(record, 36), port->GetLocation().x);
    EXPECT_EQ(IntAt(record, 40), port->GetLocation().y);
}

TEST_F(SchKyxRecordsTest, PrintJobRecordGivesSelectionNameAndPrintFlag) {
    SchPrintMgr* printing = GetSchPrintMgr(s.design.get());
    ASSERT_NE(printing, nullptr);
    printing->SetSheetFlag(2, 1);
    printing->SetSheetFlag(1, 0);
    s.Sheets().GetSheet(2)->printOption1 = 0xFF;
    std::vector<uint8_t> record = NewRecord(SchKyxRecord::PrintJob);
    ASSERT_EQ(topic.FillPrintJobRecord(2, record), 0);
    EXPECT_EQ(IntAt(record, 0), 1);
    EXPECT_EQ(TextAt(record, 4), "Logic");
    EXPECT_EQ(IntAt(record, 260), -1) << "the flag byte sign-extended";
    ASSERT_EQ(topic.FillPrintJobRecord(1, record), 0);
    EXPECT_EQ(IntAt(record, 0), 0);

    test::AssertRecorder asserts;
    EXPECT_EQ(topic.FillPrintJobRecord(77, record), Kyx::kInternalFailure);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(SchKyxRecordsTest, LayerRecordOfASheetGivesItsNameAndPlaceInTheOrder) {
    Sheet* sheet = s.Sheets().GetSheet(2);
    ASSERT_NE(sheet, nullptr);
    std::vector<uint8_t> record(148, 0xAB);
    ASSERT_EQ(topic.FillLayerRecord(sheet, record), 0);
    EXPECT_EQ(IntAt(record, 0), 2);
    EXPECT_EQ(TextAt(record, 4), "Logic");
    for (size_t offset = 104; offset < 144; ++offset) {
        EXPECT_EQ(record[offset], 0) << offset;
    }
    EXPECT_EQ(IntAt(record, 144), s.Sheets().IndexOfSheetNumber(2));

    s.Sheets().RemoveFromOrder(2);
    ASSERT_EQ(topic.FillLayerRecord(sheet, record), 0);
    EXPECT_EQ(IntAt(record, 144), -1);
}

TEST_F(SchKyxRecordsTest, ItemRecordsCarryTheItemTypeAndTheKindsRecord) {
    Symbol* r1 = b.Resistor("R1", Mil(0, 0));
    ASSERT_NE(r1, nullptr);
    Wire* wire = b.WireFrom(Mil(0, 300), Mil(400, 300));
    BusNet* busNet = mgr->CreateDefaultBusNet();
    ASSERT_NE(busNet, nullptr);
    Wire* bus = b.Bus(Mil(0, 600), Mil(500, 600), busNet->GetIndex());
    SchPort* port = b.Port(SchSheetBuilder::NetId("DATA"), 1, Mil(100, 900));
    ASSERT_NE(wire, nullptr);
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(port, nullptr);
    Line line(2540, 0);
    struct Case {
        DrawObj* object;
        int32_t type;
        size_t size;
    };
    for (const Case& c : {Case{r1, 35, 460}, Case{r1->Pins()[0], 39, 500}, Case{wire, 44, 48},
                          Case{bus, 45, 140}, Case{port, 50, 48}, Case{&line, 5, 64}}) {
        SCOPED_TRACE(c.type);
        int32_t code = -1;
        std::vector<uint8_t> item = ItemRecord(c.object, &code);
        ASSERT_EQ(code, 0);
        ASSERT_EQ(item.size(), c.size);
        EXPECT_EQ(IntAt(item, 0), c.type);
        EXPECT_EQ(IntAt(item, 4), c.object->GetSerial());
    }

    // A field names its field by the id past the start of the field ids.
    Field field;
    ASSERT_TRUE(field.SetFieldKind(8005));
    int32_t code = -1;
    std::vector<uint8_t> item = ItemRecord(&field, &code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(item.size(), 304u);
    EXPECT_EQ(IntAt(item, 0), 15);
    EXPECT_EQ(IntAt(item, 4 + 296), 5);
}

TEST_F(SchKyxRecordsTest, PointItemRecordsCarryNumberAndTextOfInfoPointsOnly) {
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

TEST_F(SchKyxRecordsTest, JunctionsAndNodesWithoutAPinHaveNoItemRecord) {
    Junction dot(Mil(0, 0));
    test::AssertRecorder asserts;
    int32_t code = 0;
    std::vector<uint8_t> item = ItemRecord(&dot, &code);
    EXPECT_EQ(code, SchKyx::kNoItemRecord);
    EXPECT_TRUE(item.empty());
    EXPECT_EQ(asserts.Count(), 1u);

    TempNode unnamed;
    item = ItemRecord(&unnamed, &code);
    EXPECT_EQ(code, SchKyx::kNoNodePin);
    EXPECT_TRUE(item.empty());
    TempNode missing;
    ASSERT_TRUE(missing.SetNames("Q9", "1"));
    item = ItemRecord(&missing, &code);
    EXPECT_EQ(code, SchKyx::kNoNodePin);
    EXPECT_TRUE(item.empty());
}

}  // namespace
