// Cross references: the display manager's gate, record 103 and editing by prototype.
#include "cmn/text/CrossReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelArray.h"
#include "tests/cmn/fixtures/TextFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

class CrossReferenceTest : public ::testing::Test {
protected:
    CrossReferenceTest() : style(scene.AddStyle("Small", 1000, 100)) {}

    std::unique_ptr<CrossReference> Make(const char* text, AppPoint at = {10000, 10000}) {
        auto xref = std::make_unique<CrossReference>(style);
        xref->SetPlacement(at, 0, 0, 0);
        xref->SetText(text);
        return xref;
    }

    test::TextScene scene;
    int16_t style;
};

TEST_F(CrossReferenceTest, TheBoardViewerNeverShowsThem) {
    ASSERT_TRUE(scene.port.BeginDraw());
    auto xref = Make("AB");
    xref->Draw(0, 0);
    EXPECT_EQ(scene.window.dc.Text().find("Polyline"), std::string::npos);
    EXPECT_EQ(xref->IsVisible(), 0);
    // Moving goes on without the drag bit while hidden.
    ASSERT_TRUE(xref->MoveBy(AppPoint(), AppPoint(5, 7), nullptr));
    EXPECT_EQ(xref->GetLocation(), AppPoint(10005, 10007));

    scene.display.crossReferences = true;
    xref->Draw(0, 0);
    EXPECT_NE(scene.window.dc.Text().find("Polyline"), std::string::npos);
    EXPECT_EQ(xref->IsVisible(), 1);
    xref->SetVisibility(2);
    EXPECT_EQ(xref->IsVisible(), -1);
    test::AssertRecorder rec;
    xref->MoveBy(AppPoint(), AppPoint(1, 1), nullptr);
    EXPECT_TRUE(rec.Raised("cmn/CrossReference"));
}

TEST_F(CrossReferenceTest, RecordWithAndWithoutItsSwitchByte) {
    auto xref = Make("U1.3");
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(xref->Write(&stream));
    ASSERT_TRUE(stream.BeginRecord(CrossReference::kRecordType) && stream.PutString("S2") &&
                stream.PutInt16(900) && stream.PutInt16(4) && stream.PutInt16(style) &&
                stream.EndRecord() && AppPoint(3, 4).Write(&stream) &&
                xref->DrawObj::Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    CrossReference back;
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_TRUE(back.IsEqual(xref.get()));
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetTextString(), "S2");
    EXPECT_EQ(back.GetRotation(), 900);
    EXPECT_EQ(back.GetJustification(), 4);
    EXPECT_EQ(back.GetKind(), ObjKind::kCrossReference);
    // A plain text record is not a cross reference.
    MorvelText text(style);
    text.SetText("T");
    test::MemoryRecordStream other;
    ASSERT_TRUE(other.OpenWrite() && text.Write(&other) && other.Rewind() &&
                other.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(back.Read(&other));
}

class ModalDialog : public TextHooks {
public:
    ModalDialog() : previous_(SetTextHooks(this)) {}
    ~ModalDialog() override { SetTextHooks(previous_); }
    int32_t RunTextDialog(MorvelText* prototype, bool selectionMode) override {
        shown = prototype;
        return answer;
    }
    MorvelText* shown = nullptr;
    int32_t answer = 1;

private:
    TextHooks* previous_;
};

TEST_F(CrossReferenceTest, SelectionTemplateKeepsWhatTheSelectionShares) {
    ModalDialog dialog;
    auto a = Make("U1", {10000, 10000});
    auto b = Make("U2", {10000, 20000});
    auto c = Make("U1", {10000, 30000});
    MorvelArray differing(4);
    differing.Append(a.get());
    differing.Append(b.get());
    std::unique_ptr<MorvelText> merged(a->EditTextProperties(true, &differing, false));
    ASSERT_NE(merged, nullptr);
    EXPECT_FALSE(merged->HasText());
    EXPECT_EQ(merged->GetLocation(), AppPoint(10000, -1));
    MorvelArray same(4);
    same.Append(a.get());
    same.Append(c.get());
    merged.reset(a->EditTextProperties(true, &same, false));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetTextString(), "U1");

    // Applying it leaves the mirror state alone.
    b->Flip(nullptr, 0);
    ASSERT_TRUE(b->ApplyPrototype(merged.get()));
    EXPECT_EQ(b->GetTextString(), "U1");
    EXPECT_TRUE(b->IsMirrored());
    EXPECT_EQ(b->GetLocation(), AppPoint(10000, 20000));
    dialog.answer = 0;
    EXPECT_EQ(a->EditTextProperties(true, &same, false), nullptr);
}

}  // namespace
