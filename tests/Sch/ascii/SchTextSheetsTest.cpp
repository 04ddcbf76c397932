// The sheets, title sheets and placed symbols of a schematic text file: numbering, filing and
// print settings of sheets, what a title sheet keeps, and how a placed symbol is named, turned
// and refused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/ascii/SchTextSheets.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/geometry/AppPoly.h"
#include "etc/ascii/AsciiLists.h"
#include "tests/Sch/ascii/SchTextPlacingFixture.h"

namespace {

using schtext::SchTextPlacingTest;

// The builders are called directly with hand-filled value records, without a text file in between:
// BuildSheet, BuildTitleSheet and BuildSymbol. Placing a symbol draws on two shared stores, the
// symbol definitions of the import state and the components of the net manager, so DefineGate and
// Component have to run before Place can succeed. The fixture clears the import state around each
// test. Refusals show as a false result plus a logged message, while objects merely left out raise
// the warning count.
class SchTextSheetsTest : public SchTextPlacingTest {
protected:
    // Coordinates are database units, not mil; the width of 25400 is 10 mil. The bounds are
    // refreshed after the points are set because the workspace check goes by the bounds.
    static SchLine* LineAt(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        auto* line = new SchLine(25400, 0);
        line->SetPoints(AppPoint(x1, y1), AppPoint(x2, y2), 25400);
        line->UpdateBounds();
        return line;
    }
    static Attr* AttrNamed(const char* name, const char* value, AppPoint at, bool visible) {
        auto* attr = new Attr(0);
        attr->SetName(name);
        attr->SetValue(value);
        attr->SetLocation(at);
        // The hidden state has a value of its own instead of 0, so the flag can't be passed
        // straight through.
        attr->SetVisibility(visible ? 1 : DrawObj::kHidden);
        attr->UpdateBounds();
        return attr;
    }
    // The record takes over the object list, so a caller mustn't free it. An order of -1 stands
    // for a sheet that gives no position.
    bool Sheet(const char* name, int32_t number, TextObjectList* objects = nullptr,
               int32_t order = -1) {
        TextSheetValues values;
        values.name.reset(Text(name));
        values.number = number;
        values.objects.reset(objects);
        values.orderNumber = order;
        return BuildSheet(values, nullptr);
    }
    const AppRect& Workspace() { return schematic.Sheets().GetWorkspace(); }

    // A component instance of the reference with its parts, numbered by letters or digits,
    // and a definition "GATE": one pin and a reference-designator attribute at the origin.
    CmpInst* Component(const char* ref, int32_t parts, bool letters) {
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(static_cast<int16_t>(Nets().FindFreeComponentId()));
        c->SetName(ref);
        c->SetOriginalName("7400");
        c->alphanumeric = letters;
        // Parts are numbered from 1, and the slots are sized before the loop fills them; each part
        // then names the symbol "GATE", the one DefineGate supplies.
        c->ResizePartTexts(parts, true, false, false);
        for (int32_t p = 1; p <= parts; ++p) {
            c->SetPartText("GATE", p, 0);
        }
        // The pointer is lent first: if the manager refuses the component, the unique_ptr still
        // deletes it. Only after success is it released, since the manager then holds it.
        if (!Nets().AddComponent(c.get(), false, true, nullptr, true)) {
            return nullptr;
        }
        return c.release();
    }
    // Returns void because the ASSERT macros need that. A failed assertion leaves only this
    // helper, and the calling test runs on.
    void DefineGate() {
        auto def = std::make_unique<Symbol>(0);
        def->SetSymbolName("GATE");
        def->AddPin(new Pin(Pin::kDefaultLength, AppPoint(0, 0), 1800, 1, 0, 0, 0, 0, 1, 0,
                            nullptr, nullptr));
        def->SetRefDes("U?");
        def->UpdateBounds();
        auto* table = EnsureTextTable(TheSchTextImport().symbolDefinitions);
        ASSERT_NE(table, nullptr);
        // The key is the name by which Component's parts and Place's default argument ask for the
        // symbol.
        ASSERT_TRUE(table->Insert("GATE", std::move(def)));
    }
    // The caller owns the symbol returned; null means it was refused. The rotation is in tenths of
    // a degree. A null reference or symbol name leaves that field of the record empty, which is
    // how a missing name is tested. The attribute list is taken over in either case.
    Symbol* Place(const char* ref, int32_t part, int32_t rotation = 0,
                  TextObjectList* attrs = nullptr, const char* symbol = "GATE") {
        TextSymbolValues values;
        values.symbolName.reset(symbol != nullptr ? Text(symbol) : nullptr);
        values.refDes.reset(ref != nullptr ? Text(ref) : nullptr);
        values.part = part;
        values.position.reset(Pt(2000, 2000));
        values.rotation = rotation;
        values.attributes.reset(attrs);
        Symbol* built = nullptr;
        return BuildSymbol(values, built) ? built : nullptr;
    }
};

TEST_F(SchTextSheetsTest, SheetNumbersAndTheirRefusals) {
    struct Case {
        const char* name;
        int32_t number;
        bool built;
        uint32_t error;
    };
    // Sheet 1 exists and is renamed (twice, too); numbers outside 1..999 name no sheet.
    const Case cases[] = {
        {"Main", 1, true, 0},           {"Again", 1, true, 0},
        {"Two", 2, true, 0},            {"Twice", 2, false, kTextSheetNumberTaken},
        {"None", 0, false, kTextSheetRefused}, {"Far", 1000, false, kTextSheetRefused},
        {"Below", -5, false, kTextSheetRefused},
    };
    // The cases build on one another in a single schematic, so their order matters: "Twice" is
    // refused only because "Two" has already taken number 2.
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(Sheet(c.name, c.number), c.built) << c.name;
        if (c.error != 0) {
            EXPECT_TRUE(Logged(c.error)) << c.name;
        }
    }
    EXPECT_STREQ(schematic.Sheets().GetSheet(1)->NameText(), "Again");
    // The refused sheet must not have renamed the one that holds the number.
    EXPECT_STREQ(schematic.Sheets().GetSheet(2)->NameText(), "Two");
}

TEST_F(SchTextSheetsTest, OrderPositionPastTheLastMovesTheSheetToTheEnd) {
    ASSERT_TRUE(Sheet("Two", 2));
    ASSERT_TRUE(Sheet("Five", 5));
    // Before this call the order is 0, 1, 2, 5. Position 2 puts sheet 3 in front of sheet 2 and
    // moves the rest back by one.
    ASSERT_TRUE(Sheet("Three", 3, nullptr, 2));
    EXPECT_EQ(schematic.Order(5), (std::vector<int>{0, 1, 3, 2, 5}));
    // Position 400 is far past the last entry; it is brought back to the end and logs no error.
    ASSERT_TRUE(Sheet("Four", 4, nullptr, 400));
    EXPECT_EQ(schematic.Order(6), (std::vector<int>{0, 1, 3, 2, 5, 4}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextSheetsTest, ObjectsStrictlyInsideTheWorkspaceAreFiledOnTheSheet) {
    const AppRect& w = Workspace();
    // The bounds hold half the 10-mil width: this line's touch the workspace's left edge.
    SchLine* inside = LineAt(w.left + 100000, w.bottom + 100000, w.left + 900000, w.bottom + 100000);
    // The left bound is w.left + 12700 - 12700, exactly the edge, and touching counts as outside.
    // The other line's bounds start 87300 units further in.
    SchLine* onEdge = LineAt(w.left + 12700, w.bottom + 500000, w.left + 900000, w.bottom + 500000);
    ASSERT_TRUE(Sheet("Two", 2, Objects({inside, onEdge})));
    // Filing a line on a sheet writes the sheet's number into its layer.
    EXPECT_EQ(inside->GetLayer(), 2);
    EXPECT_TRUE(Logged(kTextOutsideWorkspace));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(SchTextSheetsTest, PrintSettingsAndFieldSetOfASheet) {
    TextSheetValues values;
    values.name.reset(Text("Two"));
    values.number = 2;
    // An unknown field set doesn't stop the build; the sheet ends up with the value 0, checked
    // below.
    values.fieldSetName.reset(Text("no such set"));
    values.drawBorder = 0;
    values.rotated = 1;
    values.pageSize = 10;
    values.scaleFactor = 2.5;
    values.offset.reset(Pt(10, 20));
    values.printRegion = std::make_unique<AppPoly>();
    // The region's two points become the opposite corners of the print area, so printY2 is the
    // second point's y: 4 mil, or 10160 units.
    values.printRegion->Append(AppPoint(1 * kMil, 2 * kMil));
    values.printRegion->Append(AppPoint(3 * kMil, 4 * kMil));
    ASSERT_TRUE(BuildSheet(values, nullptr));
    // The qualifier is needed because the fixture's helper function Sheet hides the class of that
    // name.
    const ::Sheet* sheet = schematic.Sheets().GetSheet(2);
    EXPECT_EQ(sheet->printOption1, 0);
    EXPECT_EQ(sheet->printOption2, 1);
    EXPECT_EQ(sheet->printOption3, 1);
    EXPECT_EQ(sheet->printMode, 10);
    EXPECT_DOUBLE_EQ(sheet->printScale, 2.5);
    EXPECT_EQ(sheet->printOffsetX, 10 * kMil);
    EXPECT_EQ(sheet->printY2, 4 * kMil);
    EXPECT_EQ(sheet->GetValue(), 0);

    TextSheetValues none;
    none.name.reset(Text("Main"));
    none.number = 1;
    ASSERT_TRUE(BuildSheet(none, nullptr));
    const ::Sheet* first = schematic.Sheets().GetSheet(1);
    // The OR is 0 only if all four corner coordinates are 0, the state of a sheet without a print
    // region.
    EXPECT_EQ(first->printX1 | first->printY1 | first->printX2 | first->printY2, 0);
    EXPECT_DOUBLE_EQ(first->printScale, 1.0);
}

TEST_F(SchTextSheetsTest, TitleSheetKeepsWhatItCanHoldInsideTheWorkspace) {
    const AppRect& w = Workspace();
    const AppPoint in(w.left + 100000, w.bottom + 100000);
    const AppPoint out(w.right + 100000, w.bottom + 100000);
    const std::string nameAttr = LoadResString(kTextTitleSheetNameAttr);
    // Each object meets a different rule. The first naming attribute becomes the title sheet's
    // name, and the second stays an ordinary attribute. Outside the workspace the hidden attribute
    // is kept and the visible one dropped. A port is a kind a title sheet can't hold, and the line
    // is kept.
    TextObjectList* objects = Objects({
        AttrNamed(nameAttr.c_str(), "Control board", in, true),
        AttrNamed(nameAttr.c_str(), "Second", in, true),
        AttrNamed("Hidden", "far", out, false),
        AttrNamed("Shown", "far", out, true),
        new SchPort(0, 1, -1, SchPort::kLongPins),
        LineAt(in.x, in.y, in.x + 5000, in.y),
    });
    TextTitleSheetValues values;
    values.objects.reset(objects);
    values.zones = std::make_unique<TextTitleZones>();
    values.zones->visible = 1;
    SetTextZoneRecord(values.zones->horizontal, 8, 1, 0);
    SetTextZoneRecord(values.zones->vertical, 4, 0, 1);
    TitleSheet* built = nullptr;
    ASSERT_TRUE(BuildTitleSheet(values, built));
    // The builder hands back a raw pointer, which the test owns from here on.
    std::unique_ptr<TitleSheet> sheet(built);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->name, "Control board");
    // (HORIZONTALZONES 8 ASCENDING NUMERIC) and (VERTICALZONES 4 DESCENDING ALPHABETIC).
    EXPECT_EQ(sheet->horizontalZones.count, 8);
    EXPECT_EQ(sheet->horizontalZones.labelKind, 2);
    EXPECT_EQ(sheet->horizontalZones.order, 1);
    EXPECT_EQ(sheet->verticalZones.labelKind, 1);
    EXPECT_EQ(sheet->verticalZones.order, 2);
    EXPECT_EQ(sheet->showZones, 1);
    // The second naming attribute, the hidden one outside and the line stay.
    ASSERT_NE(sheet->GetTitleBlock(), nullptr);
    // Six objects less the one used as the name, the visible one outside and the port leave three.
    // Only the last two are warned about, hence two warnings.
    EXPECT_EQ(sheet->GetTitleBlock()->GetMembers().size(), 3u);
    EXPECT_TRUE(Logged(kTextTitleSheetCannotHold));
    EXPECT_TRUE(Logged(kTextOutsideWorkspace));
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(SchTextSheetsTest, PlacedSymbolNamesFollowTheComponentsNumbering) {
    DefineGate();
    ASSERT_NE(Component("U5", 4, true), nullptr);
    ASSERT_NE(Component("U6", 4, false), nullptr);
    struct Case {
        const char* ref;
        int32_t part;
        const char* name;
    };
    // Letters run like spreadsheet columns: 2 is B, 26 would be Z and 27 is AA. Part 0 adds no
    // suffix. Part 27 is placed without a warning although U5 has four parts, so the builder
    // doesn't check the part against the component's count.
    for (const Case& c : {Case{"U5", 2, "U5:B"}, Case{"U5", 0, "U5"}, Case{"U6", 2, "U6:2"},
                          Case{"U5", 27, "U5:AA"}}) {
        std::unique_ptr<Symbol> symbol(Place(c.ref, c.part));
        ASSERT_NE(symbol, nullptr) << c.name;
        EXPECT_EQ(symbol->GetRefDes().value_or(""), c.name);
        // The type name is the component's original name, not the name of the symbol that draws
        // it.
        EXPECT_EQ(symbol->GetTypeName().value_or(""), "7400");
        EXPECT_EQ(symbol->GetPartNumber(), c.part);
        EXPECT_EQ(symbol->GetOrigin(), AppPoint(2000 * kMil, 2000 * kMil));
    }
    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SchTextSheetsTest, PlacedSymbolTurnsOnlyByAPositiveRotation) {
    DefineGate();
    ASSERT_NE(Component("U5", 4, true), nullptr);
    std::unique_ptr<Symbol> unturned(Place("U5", 1, -900));
    std::unique_ptr<Symbol> turned(Place("U5", 1, 2700));
    ASSERT_NE(unturned, nullptr);
    ASSERT_NE(turned, nullptr);
    // The negative angle is dropped, not wrapped round to 2700, which is why the two symbols
    // differ.
    EXPECT_EQ(unturned->GetRotation(), 0);
    EXPECT_EQ(turned->GetRotation(), 2700);
}

TEST_F(SchTextSheetsTest, ConstructAttributeReplacesTheDefinitionsOfThatName) {
    DefineGate();
    ASSERT_NE(Component("U5", 4, true), nullptr);
    std::unique_ptr<Symbol> symbol(
        Place("U5", 1, 0, Objects({AttrNamed("Part Number", "SN7400", AppPoint(100, 200), true)})));
    ASSERT_NE(symbol, nullptr);
    Attr* attr = symbol->FindAttributeByName("Part Number");
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->GetValue(), "SN7400");
    // The attribute's point is relative to the symbol's origin: 2000 mil is 5080000 units, so x
    // becomes 5080100 and y 5080200.
    EXPECT_EQ(attr->GetLocation(), AppPoint(2000 * kMil + 100, 2000 * kMil + 200));
}

TEST_F(SchTextSheetsTest, ComponentValueGivesAValueAttributeTurnedLikeTheSymbol) {
    DefineGate();
    CmpInst* component = Component("U5", 4, true);
    ASSERT_NE(component, nullptr);
    auto* values = EnsureTextTable(TheTextImport().tables.instanceValues);
    ASSERT_NE(values, nullptr);
    auto value = std::make_unique<TextNamePair>();
    value->first = "U5";
    value->second = "74HC00";
    // Values are kept by reference designator and must be in the table before the symbol is built.
    // The record below carries no attribute, so the value can come only from here.
    ASSERT_TRUE(values->Insert("U5", std::move(value)));

    // Filled by hand because Place offers no way to flip the symbol.
    TextSymbolValues placed;
    placed.symbolName.reset(Text("GATE"));
    placed.refDes.reset(Text("U5"));
    placed.part = 1;
    placed.position.reset(Pt(2000, 2000));
    placed.rotation = 900;
    placed.flipped = 1;
    Symbol* built = nullptr;
    ASSERT_TRUE(BuildSymbol(placed, built));
    const std::unique_ptr<Symbol> symbol(built);
    EXPECT_EQ(symbol->GetValue().value_or(""), "74HC00");
    const Attr* attr = symbol->FindAttribute(Attr::kValueId);
    ASSERT_NE(attr, nullptr);
    // The new attribute follows the symbol both ways: turned by 900 and mirrored.
    EXPECT_EQ(attr->GetRotation(), 900);
    EXPECT_TRUE(attr->IsMirrored());
    // The value reaches the component as well as the symbol.
    EXPECT_EQ(component->GetStandardAttrValue().value_or(""), "74HC00");
}

TEST_F(SchTextSheetsTest, SymbolOtherThanTheComponentAttachesIsWarnedAbout) {
    DefineGate();
    CmpInst* component = Component("U5", 4, true);
    ASSERT_NE(component, nullptr);
    const std::unique_ptr<Symbol> attached(Place("U5", 1));
    EXPECT_EQ(Warnings(), 0) << log;
    // The parts of a homogeneous component are all drawn by the symbol of part 1.
    component->SetPartText("NAND", 1, 0);
    // Only the text of part 1 was changed. Part 3 still names "GATE", the symbol placed, so the
    // warning shows that part 1 decides. The symbol is built all the same.
    const std::unique_ptr<Symbol> other(Place("U5", 3));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(Logged(kTextAttachedSymbolDiffers));
}

TEST_F(SchTextSheetsTest, PlacedSymbolRefusals) {
    ASSERT_NE(Component("U5", 4, true), nullptr);
    struct Case {
        const char* ref;
        const char* symbol;
        int32_t part;
        uint32_t error;
    };
    // Without any definition read, then with one; the part bits hold parts 0 to 5000.
    EXPECT_EQ(Place("U5", 1), nullptr);
    EXPECT_TRUE(Logged(kTextSymbolWithoutDefinition));
    DefineGate();
    for (const Case& c : {Case{"U9", "GATE", 1, kTextSymbolWithoutComponent},
                          Case{"U5", "NAND", 1, kTextSymbolWithoutDefinition},
                          Case{"U5", "GATE", 5001, kTextOutOfMemory},
                          Case{"U5", "GATE", -1, kTextOutOfMemory}}) {
        // Cleared for each case because several expect the same message, which an earlier one
        // could have left behind.
        log.clear();
        EXPECT_EQ(Place(c.ref, c.part, 0, nullptr, c.symbol), nullptr) << c.ref << c.part;
        EXPECT_TRUE(Logged(c.error)) << c.ref << c.part;
    }
    log.clear();
    EXPECT_EQ(Place(nullptr, 1), nullptr);
    EXPECT_TRUE(Logged(kTextSymbolWithoutReference));
    // Part 5000 is the highest accepted, next to the refused 5001.
    const std::unique_ptr<Symbol> last(Place("U5", 5000));
    EXPECT_NE(last, nullptr);
}

}  // namespace
