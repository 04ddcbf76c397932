// The schematic title sheet: a title block stored as a symbol becomes a drawing of the
// symbol's members with their text styles held to the design's list, record 98 gives its
// collection, neither gives none, damaged streams keep what was held, the drawing colour
// comes from the display settings, and the example schematic's title sheet cut at every
// record boundary reads cleanly.
#include "Sch/docobjects/SchTitleSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/Symbol.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/Layer.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/DisplayMgr.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

constexpr int32_t kTitleMil = 2540;

AppPoint TitleMil(int32_t x, int32_t y) {
    return AppPoint(x * kTitleMil, y * kTitleMil);
}

// A title block symbol: a line, a text of a style the design has, a text and a field of
// styles beyond its list, and an attribute of such a style.
std::unique_ptr<Symbol> TitleBlockSymbol(int32_t styles) {
    auto symbol = std::make_unique<Symbol>();
    symbol->SetOrigin(TitleMil(7000, 500));
    auto* line = new Line(kTitleMil, Line::kPenContinuous);
    line->SetCoords(TitleMil(7000, 500).x, TitleMil(7000, 500).y, TitleMil(9500, 500).x,
                    TitleMil(9500, 500).y, kTitleMil, Line::kPenContinuous);
    auto* kept = new MorvelText(0);
    kept->SetText("TITLE");
    kept->SetLocation(TitleMil(7100, 900));
    auto* beyond = new MorvelText(0);
    beyond->SetText("DRAWN");
    beyond->SetLocation(TitleMil(7100, 700));
    beyond->SetStyleIndex(styles + 3);
    auto* field = new Field("CHECKED", "JD");
    field->SetLocation(TitleMil(8000, 700));
    field->SetStyleIndex(styles);
    auto* attr = new Attr();
    attr->SetName("REV");
    attr->SetValue("B");
    attr->SetLocation(TitleMil(9000, 600));
    attr->SetStyleIndex(styles + 40);
    EXPECT_TRUE(symbol->AddGraphic(line) && symbol->AddGraphic(kept) &&
                symbol->AddGraphic(beyond) && symbol->AddGraphic(field) &&
                symbol->AddAttribute(attr));
    return symbol;
}

// Record 93 of the title sheet, then what the writer adds.
template <typename More>
std::vector<uint8_t> Stream(const TitleSheet& sheet, More more) {
    test::MemoryRecordStream s;
    EXPECT_TRUE(s.OpenWrite());
    EXPECT_TRUE(sheet.Write(&s));
    EXPECT_TRUE(more(s));
    EXPECT_TRUE(s.Close());
    return s.Bytes();
}

bool ReadInto(SchTitleSheet& sheet, const std::vector<uint8_t>& bytes) {
    test::MemoryRecordStream s;
    return s.OpenRead(bytes) && sheet.Read(&s);
}

// Where each record of the first block starts, and where the block's records end.
std::vector<size_t> RecordBoundaries(const std::vector<uint8_t>& bytes) {
    std::vector<size_t> at;
    size_t pos = 0;
    while (pos + 3 <= bytes.size() && bytes[pos] != FileObj::kEndOfBlock) {
        at.push_back(pos);
        pos += 3 + static_cast<size_t>(bytes[pos + 1] | (bytes[pos + 2] << 8));
    }
    at.push_back(pos);
    return at;
}

// A title block held before a read, to see whether the read keeps it.
DrawCollection* HoldDrawing(SchTitleSheet& sheet) {
    auto* held = new DrawCollection();
    Line mark(kTitleMil, Line::kPenContinuous);
    held->AddMember(&mark, false);
    sheet.SetTitleBlock(held);
    return held;
}

class SchTitleSheetTest : public ::testing::Test {
protected:
    // Symbols and designs name their attributes through the registry.
    SchTitleSheetTest() {
        ClearAttributeRegistry();
        InitAttributeRegistry();
    }
    ~SchTitleSheetTest() override { ClearAttributeRegistry(); }
    int32_t Styles() { return schematic.design->GetTextStyles().GetCount(); }
    test::NewSchematic schematic;
    // Texts of styles the design lacks report their missing style wherever they are measured,
    // until the read holds them to the list.
    test::AssertRecorder missingStyles;
};

TEST_F(SchTitleSheetTest, ASymbolTitleBlockBecomesADrawingOfItsMembersWithKnownStyles) {
    ASSERT_TRUE(schematic.created);
    const int32_t styles = Styles();
    ASSERT_GT(styles, 1);
    SchTitleSheet written;
    written.SetName("FRAME");
    std::unique_ptr<Symbol> symbol = TitleBlockSymbol(styles);
    const std::vector<uint8_t> bytes =
        Stream(written, [&](FileObj& s) { return symbol->Write(&s); });

    SchTitleSheet read;
    ASSERT_TRUE(ReadInto(read, bytes));
    EXPECT_EQ(read.name, "FRAME");
    const DrawCollection* drawing = read.GetTitleBlock();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetOrigin(), TitleMil(7000, 500));
    const std::vector<DrawObj*>& members = drawing->GetMembers();
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(members[0]->GetKind(), ObjKind::kLine);
    EXPECT_EQ(static_cast<const Line*>(members[0])->EndPoint(), TitleMil(9500, 500));
    struct Expected {
        size_t member;
        int32_t kind;
        AppPoint at;
        int32_t style;
    };
    for (const Expected& e : {Expected{1, ObjKind::kText, TitleMil(7100, 900), 0},
                              Expected{2, ObjKind::kText, TitleMil(7100, 700), 0},
                              Expected{3, ObjKind::kField, TitleMil(8000, 700), 0},
                              Expected{4, ObjKind::kAttr, TitleMil(9000, 600), 0}}) {
        SCOPED_TRACE(e.member);
        EXPECT_EQ(members[e.member]->GetKind(), e.kind);
        const auto* text = dynamic_cast<const MorvelText*>(members[e.member]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetLocation(), e.at);
        EXPECT_EQ(text->GetStyleIndex(), e.style);
    }
}

TEST_F(SchTitleSheetTest, AStyleInsideTheListStays) {
    Symbol symbol;
    auto* text = new MorvelText(0);
    text->SetStyleIndex(Styles() - 1);
    auto* past = new MorvelText(0);
    past->SetStyleIndex(Styles());
    ASSERT_TRUE(symbol.AddGraphic(text) && symbol.AddGraphic(past));
    SchTitleSheet::ClampTextStyles(symbol);
    EXPECT_EQ(text->GetStyleIndex(), Styles() - 1);
    EXPECT_EQ(past->GetStyleIndex(), 0);
}

TEST_F(SchTitleSheetTest, ACollectionTitleBlockOrNoneAfterTheSettings) {
    SchTitleSheet written;
    DrawCollection block;
    Line line(kTitleMil, Line::kPenContinuous);
    line.SetCoords(0, 0, TitleMil(100, 0).x, 0, kTitleMil, Line::kPenContinuous);
    block.AddMember(&line, false);
    SchTitleSheet withCollection;
    ASSERT_TRUE(ReadInto(withCollection, Stream(written, [&](FileObj& s) { return block.Write(&s); })));
    ASSERT_NE(withCollection.GetTitleBlock(), nullptr);
    EXPECT_EQ(withCollection.GetTitleBlock()->GetMembers().size(), 1u);

    // Another record after the settings: read, and a new title sheet has no drawing.
    SchTitleSheet bare;
    ASSERT_TRUE(ReadInto(bare, Stream(written, [&](FileObj& s) { return line.Write(&s); })));
    EXPECT_EQ(bare.GetTitleBlock(), nullptr);
    SchTitleSheet nothing;
    ASSERT_TRUE(ReadInto(nothing, Stream(written, [](FileObj&) { return true; })));
    EXPECT_EQ(nothing.GetTitleBlock(), nullptr);
}

// A stream that is not a title sheet, or breaks off inside its title block, answers false;
// the drawing held before stays, and deleting the title sheet frees it once.
TEST_F(SchTitleSheetTest, ABadStreamAnswersFalseAndKeepsTheDrawing) {
    SchTitleSheet written;
    std::unique_ptr<Symbol> symbol = TitleBlockSymbol(Styles());
    const std::vector<uint8_t> good =
        Stream(written, [&](FileObj& s) { return symbol->Write(&s); });
    const std::vector<size_t> records = RecordBoundaries(good);
    ASSERT_GT(records.size(), 4u);
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        SCOPED_TRACE(records[i]);
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(records[i]));
        cut.resize(good.size(), FileObj::kEndOfBlock);
        auto sheet = std::make_unique<SchTitleSheet>();
        DrawCollection* held = HoldDrawing(*sheet);
        // Only the cut before the symbol leaves a whole title sheet: its settings alone.
        EXPECT_EQ(ReadInto(*sheet, cut), i == 1);
        EXPECT_EQ(sheet->GetTitleBlock(), held);
    }
    Line notTitle(kTitleMil, Line::kPenContinuous);
    test::MemoryRecordStream other;
    ASSERT_TRUE(other.OpenWrite() && notTitle.Write(&other) && other.Close());
    SchTitleSheet sheet;
    DrawCollection* held = HoldDrawing(sheet);
    EXPECT_FALSE(ReadInto(sheet, other.Bytes()));
    EXPECT_EQ(sheet.GetTitleBlock(), held);
}

TEST_F(SchTitleSheetTest, DrawsInTheTitleSheetColourOfTheDisplaySettings) {
    DisplayMgr* previous = TheDisplayMgr;
    SchTitleSheet sheet;
    TheDisplayMgr = nullptr;
    EXPECT_EQ(sheet.GetColor(), 0u);
    SchDisplayMgr display;
    display.SetObjectColor(SchTitleSheet::kTitleSheetColour, 0x123456);
    display.SetObjectColor(0, 0xABCDEF);
    TheDisplayMgr = &display;
    EXPECT_EQ(sheet.GetColor(), 0x123456u);
    TheDisplayMgr = previous;
}

// The example schematic: its sheets' title sheets are the schematic's own, and each, written
// with a symbol title block and cut at every record boundary, reads without harm and keeps
// its drawing when the cut breaks a record.
TEST_F(SchTitleSheetTest, TheExampleSchematicsTitleSheetsCutAtEveryRecordBoundary) {
    // Opened as the viewer opens it, current while the test runs.
    auto opened = std::make_unique<SchDesign>();
    CurrentDesign = opened.get();
    struct Restore {
        Design* previous;
        ~Restore() { CurrentDesign = previous; }
    } restore{schematic.design.get()};
    ASSERT_TRUE(opened->OnOpenDocument(ZENTOR_TEST_DATA "/../../examples/generated.sch"));
    SchDesign& design = *opened;
    std::vector<SchTitleSheet*> titles;
    for (Layer* sheet : design.GetSheetMgr()->GetLayers()) {
        if (sheet != nullptr && sheet->GetTitleSheet() != nullptr) {
            auto* own = dynamic_cast<SchTitleSheet*>(sheet->GetTitleSheet());
            EXPECT_NE(own, nullptr) << sheet->GetNumber();
            if (own != nullptr) {
                titles.push_back(own);
            }
        }
    }
    ASSERT_FALSE(titles.empty());
    SchTitleSheet& example = *titles.front();
    std::unique_ptr<Symbol> symbol = TitleBlockSymbol(design.GetTextStyles().GetCount());
    const std::vector<uint8_t> good =
        Stream(example, [&](FileObj& s) { return symbol->Write(&s); });
    const std::vector<size_t> records = RecordBoundaries(good);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i]);
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(records[i]));
        cut.resize(good.size(), FileObj::kEndOfBlock);
        DrawCollection* held = HoldDrawing(example);
        const bool read = ReadInto(example, cut);
        EXPECT_EQ(read, i == 1 || i + 1 == records.size());
        if (i + 1 == records.size()) {
            ASSERT_NE(example.GetTitleBlock(), nullptr);
            EXPECT_EQ(example.GetTitleBlock()->GetMembers().size(), 5u);
        } else {
            EXPECT_EQ(example.GetTitleBlock(), held);
        }
    }
}

}  // namespace
