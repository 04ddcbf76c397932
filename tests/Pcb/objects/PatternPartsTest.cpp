// A pattern's parts on their own: exploded into free copies or handed out as they are, a copy
// of the pattern with one part replaced, and the merged template the property sheet shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/PadVia.h"
#include "cmn/attributes/Attr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelSList.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;

// The list's objects in order; the list is left empty, as its owner must leave it.
std::vector<DrawObj*> Objects(MorvelSList& list) {
    std::vector<DrawObj*> out;
    while (void* item = list.Pop()) {
        out.push_back(static_cast<DrawObj*>(item));
    }
    return out;
}

// Records the template the sheet would show and answers as told.
class SheetRecorder : public BoardObjectHooks {
public:
    SheetRecorder() : previous_(SetBoardObjectHooks(this)) {}
    ~SheetRecorder() override { SetBoardObjectHooks(previous_); }
    bool RunPatternSheet(Pattern* p, bool isSingle, bool differ) override {
        shown = p;
        single = isSingle;
        netsDiffer = differ;
        return confirm;
    }
    Pattern* shown = nullptr;
    bool single = false;
    bool netsDiffer = false;
    bool confirm = true;

private:
    BoardObjectHooks* previous_;
};

class PatternPartsTest : public testing::Test {
protected:
    boardtest::PatternBoard board;
};

TEST_F(PatternPartsTest, ExplodingGivesFreeCopiesOrThePartsThemselves) {
    Cmponent* c = board.components.Add("LM3", 3);
    auto p = board.MakePattern(c->GetIndex());
    MorvelSList* list = nullptr;
    ASSERT_TRUE(p->Explode(&list, false));
    std::unique_ptr<MorvelSList> owned(list);
    std::vector<std::unique_ptr<DrawObj>> copies;
    for (DrawObj* obj : Objects(*list)) {
        copies.emplace_back(obj);
    }
    // Three pads, four items, three attributes; the pattern keeps its own.
    ASSERT_EQ(copies.size(), 10u);
    EXPECT_EQ(p->GetPadCount(), 3);
    const auto* pad = dynamic_cast<const PadVia*>(copies[0].get());
    ASSERT_NE(pad, nullptr);
    EXPECT_NE(pad, p->GetPadAt(0));
    EXPECT_EQ(pad->componentIndex, 0);
    EXPECT_EQ(pad->GetPadNameText(), "A1");
    for (size_t i = 3; i < 7; ++i) {
        EXPECT_EQ(copies[i]->GetVisibility(), DrawObj::kShown) << i;  // the ref point too
    }
    std::vector<std::string> values;
    for (size_t i = 7; i < copies.size(); ++i) {
        const auto* a = dynamic_cast<const Attr*>(copies[i].get());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetVisibility(), DrawObj::kShown);
        values.push_back(a->GetValue());
    }
    EXPECT_EQ(values, (std::vector<std::string>{"{RefDes}", "{Type}", "{Value}"}));
    EXPECT_EQ(p->GetValueAttr(), "10K");

    // Kept parts are the pattern's own.
    MorvelSList* kept = nullptr;
    ASSERT_TRUE(p->Explode(&kept, true));
    std::unique_ptr<MorvelSList> keptList(kept);
    const std::vector<DrawObj*> parts = Objects(*kept);
    ASSERT_EQ(parts.size(), 10u);
    EXPECT_EQ(parts[0], p->GetPadAt(0));
    EXPECT_EQ(parts[3], p->Items()[0]);

    test::AssertRecorder asserts;
    EXPECT_FALSE(p->Explode(&kept, true));  // the list must come in empty
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(PatternPartsTest, ACopyWithAReplacedPartLeavesThePatternAsItWas) {
    auto p = board.MakePattern();
    auto* line = static_cast<Line*>(p->Items()[0]);
    const int32_t items = p->GetItemCount();
    Line* wider = Line::LineFromCoords(Mil(-50), Mil(80), Mil(250), Mil(80), Mil(30), 0);
    wider->SetLayer(6);
    std::unique_ptr<DrawObj> made(p->ReplacePart(line, wider));
    auto* copy = dynamic_cast<Pattern*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetItemCount(), items);
    EXPECT_EQ(copy->Items().back(), wider);
    EXPECT_EQ(copy->Items()[0]->GetKind(), ObjKind::kArc);  // the old line is gone
    EXPECT_EQ(p->Items()[0], line);
    EXPECT_EQ(p->GetItemCount(), items);
    EXPECT_TRUE(copy->GetBounds().top >= Mil(80));

    // An attribute goes by name; a part of no pattern gives no copy.
    std::unique_ptr<DrawObj> noValue(p->ReplacePart(p->GetAttrById(Pattern::Attr14528), nullptr));
    ASSERT_NE(noValue, nullptr);
    EXPECT_FALSE(static_cast<Pattern*>(noValue.get())->GetValueAttr().has_value());
    EXPECT_TRUE(p->GetValueAttr().has_value());
    test::AssertRecorder asserts;
    Line stranger(Mil(10), Line::kPenContinuous);
    EXPECT_EQ(p->ReplacePart(&stranger, nullptr), nullptr);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(PatternPartsTest, TheSheetShowsTheSelectionMergedWithWhatDiffersVarying) {
    const int16_t component = board.components.Add("LM3", 3)->GetIndex();
    auto first = board.MakePattern(component, "U1");
    auto second = board.MakePattern(component, "U2");
    second->SetValueAttr("22K");
    ASSERT_TRUE(second->Translate(AppPoint(Mil(500), 0), 0));
    second->GetAttrById(Pattern::Attr14528)->SetVisibility(DrawObj::kShown);
    second->GetPadAt(1)->SetNetIndex(4);
    Attr* type = second->GetAttrById(Pattern::Attr14527);
    const Attr* ownType = first->GetAttrById(Pattern::Attr14527);
    ASSERT_NE(type->GetJustification(), 5);
    type->SetStyleIndex(MorvelText::kNoStyle);
    type->SetFlipped(1);
    type->SetRightReading(ownType->GetRightReading() == 0 ? 1 : 0);
    type->SetJustification(5, true);
    MorvelSList selection;
    selection.Append(first.get());
    selection.Append(second.get());

    SheetRecorder sheet;
    std::unique_ptr<DrawObj> made(first->EditProperties(true, &selection, 0));
    auto* merged = dynamic_cast<Pattern*>(made.get());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(sheet.shown, merged);
    EXPECT_FALSE(sheet.single);
    EXPECT_TRUE(sheet.netsDiffer);
    const std::string varies = LoadResString(2037);
    EXPECT_EQ(merged->GetValueAttr(), varies);
    EXPECT_EQ(merged->GetCompTypeAttr(), "LM3");
    EXPECT_EQ(merged->GetAttrById(Pattern::Attr14528)->GetVisibility(), DrawObj::kVisibilityMixed);
    EXPECT_EQ(merged->GetOrigin().x, -1);
    EXPECT_EQ(merged->GetOrigin().y, 0);
    EXPECT_EQ(merged->GetPadAt(1)->GetNetIndex(), 0);
    EXPECT_EQ(merged->GetPatternNameString(), "SO3");
    // The type attribute's text style, side, right-reading option and justification vary;
    // the designator's, alike in both, stay.
    const Attr* mergedType = merged->GetAttrById(Pattern::Attr14527);
    EXPECT_EQ(mergedType->GetStyleIndex(), MorvelText::kNoStyle);
    EXPECT_EQ(mergedType->GetFlipped(), DrawObj::kVisibilityMixed);
    EXPECT_EQ(mergedType->GetRightReading(), -1);
    EXPECT_EQ(mergedType->GetJustification(), MorvelText::kNoJustification);
    const Attr* refDes = merged->GetAttrById(Pattern::Attr14526);
    const Attr* ownRefDes = first->GetAttrById(Pattern::Attr14526);
    EXPECT_EQ(refDes->GetStyleIndex(), ownRefDes->GetStyleIndex());
    EXPECT_EQ(refDes->GetFlipped(), ownRefDes->GetFlipped());
    EXPECT_EQ(refDes->GetRightReading(), ownRefDes->GetRightReading());
    EXPECT_EQ(refDes->GetJustification(), ownRefDes->GetJustification());
    // The selection itself is untouched.
    EXPECT_EQ(first->GetValueAttr(), "10K");

    // A cancelled sheet gives nothing; an object that is no pattern gives nothing either.
    sheet.confirm = false;
    EXPECT_EQ(first->EditProperties(true, &selection, 0), nullptr);
    sheet.confirm = true;
    Line stranger(Mil(10), Line::kPenContinuous);
    selection.Append(&stranger);
    EXPECT_EQ(first->EditProperties(true, &selection, 0), nullptr);
    Objects(selection);
}

}  // namespace
