// Attributes: naming through the registry, the record, equality, selection and editing by
// prototype, drawing and the text design format entry.
#include "cmn/attributes/Attr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cmn/files/ReportWriter.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelArray.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::MakeAttr;

using test::TextCollector;

// A dialog that answers as told and remembers what it was shown.
class DialogHooks : public TextHooks {
public:
    // Installing returns the hooks that were active, which the destructor puts back. Objects of
    // this class must therefore end in the reverse order of their creation.
    DialogHooks() : previous_(SetTextHooks(this)) {}
    ~DialogHooks() override { SetTextHooks(previous_); }
    int32_t RunAttrDialog(Attr* prototype, bool defaultsMode) override {
        // The pointer is only kept for comparison; the prototype belongs to the code that opened
        // the dialog.
        shown = prototype;
        defaults = defaultsMode;
        return answer;
    }
    // The kind is ignored: there is one slot, and the pointer returned stays owned by it.
    DrawObj* GetCurrentObject(int32_t kind) override { return current.get(); }
    bool SetCurrentObject(DrawObj* object) override {
        // The slot takes ownership and frees the object it held, so what is stored here must not
        // be deleted elsewhere.
        current.reset(object);
        return true;
    }
    Attr* shown = nullptr;
    bool defaults = false;
    // 1 stands for an accepted dialog; a test sets 0 to have it cancelled.
    int32_t answer = 1;
    std::unique_ptr<DrawObj> current;

private:
    TextHooks* previous_;
};

class AttrTest : public ::testing::Test {
protected:
    // A new scene for each test fills the registry before the body runs and clears it afterwards.
    test::AttrScene scene;
};

TEST_F(AttrTest, NamesComeFromTheRegistryOrStayTheUsers) {
    Attr registered(0);
    ASSERT_TRUE(registered.AssignName("N14540"));
    EXPECT_EQ(registered.GetId(), 14540);
    EXPECT_EQ(registered.GetName(), "n14540");  // the registry's spelling
    EXPECT_EQ(registered.GetValueType(), 41);
    // No value was set: an attribute that has just been named shows its own name in braces.
    EXPECT_EQ(registered.GetValue(), "{n14540}");

    Attr user(0);
    // The extra texts are set before the name so that the checks below can see the naming empty
    // them.
    user.SetExtraTexts("formula", "comment");
    ASSERT_TRUE(user.SetName("MyPart"));
    EXPECT_TRUE(user.IsUserDefined());
    EXPECT_EQ(user.GetName(), "MyPart");
    EXPECT_EQ(user.GetValue(), "{MyPart}");
    EXPECT_EQ(user.GetFirstExtra(), "");  // a new name empties both extra texts
    EXPECT_EQ(user.GetSecondExtra(), "");
    char buffer[21];
    // The result is the length of "MyPart" without the terminating null.
    EXPECT_EQ(user.GetNameBuf(buffer, sizeof buffer), 6);

    Attr other(0);
    other.AssignName("mypart");
    // User names are compared ignoring case, although each attribute keeps its own spelling.
    EXPECT_TRUE(user.IsSameName(other));
    EXPECT_FALSE(user.IsSameName(registered));
    EXPECT_TRUE(MakeAttr("Type", "")->IsTypeOrFirstAttr());
    EXPECT_TRUE(MakeAttr("Value", "")->IsSpecialTextAttr());

    test::AssertRecorder rec;
    Attr unnamed(0);
    EXPECT_EQ(unnamed.GetName(), "");
    EXPECT_FALSE(unnamed.SetName(nullptr));
    // Reading the name of an unnamed attribute and setting a null name both count as misuse; the
    // recorder collects one assertion for each.
    EXPECT_EQ(rec.Count(), 2u);
}

// A user's name and the extra texts are kept together: emptying the one keeps the other, also
// in copies and in the merged prototype of attributes with different names.
TEST_F(AttrTest, UserNameAndExtraTextsOutliveEachOther) {
    auto user = MakeAttr("MyPart", "1");
    user->SetExtraTexts("formula", "");
    // Emptying both texts is the critical step, since the name kept with them must survive it.
    user->SetExtraTexts("", "");
    EXPECT_EQ(user->GetName(), "MyPart");
    user->SetExtraTexts("", "comment");
    Attr copy(0);
    ASSERT_TRUE(user->CopyTo(copy));
    EXPECT_EQ(copy.GetName(), "MyPart");
    EXPECT_EQ(copy.GetSecondExtra(), "comment");
    EXPECT_TRUE(copy.IsEqual(user.get()));

    DialogHooks dialog;
    auto other = MakeAttr("OtherPart", "2");
    other->SetExtraTexts("", "comment");
    // The selection holds bare pointers; the attributes stay owned by the unique_ptrs above.
    MorvelArray selection(4);
    selection.Append(user.get());
    selection.Append(other.get());
    // With a selection given, the merged prototype is handed to the caller to delete, unlike the
    // defaults prototype, which is returned as a borrowed pointer.
    std::unique_ptr<MorvelText> merged(user->EditTextProperties(true, &selection, false));
    ASSERT_NE(merged, nullptr);
    auto* p = static_cast<Attr*>(merged.get());
    // The two names differ, so the prototype carries none and its id is 0, while the comment
    // common to both is kept.
    EXPECT_EQ(p->GetId(), 0);
    EXPECT_EQ(p->GetSecondExtra(), "comment");
    // A prototype without a name leaves the user's name in place.
    ASSERT_TRUE(user->ApplyPrototype(p));
    EXPECT_EQ(user->GetName(), "MyPart");
}

TEST_F(AttrTest, RecordRoundTripsAndOlderRecordsRead) {
    auto attr = MakeAttr("Clearance", "10mil", {5000, 6000});
    attr->SetExtraTexts("x * 2", "note");
    attr->SetValueType(41);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(attr->Write(&stream));
    // Only the name; a value type of 52; a value type of -1.
    auto tail = [&]() { return attr->MorvelText::Write(&stream); };
    ASSERT_TRUE(stream.BeginRecord(Attr::kRecordType) && stream.PutString("MyPart") &&
                stream.EndRecord() && tail());
    // The fields follow in the order name, first extra text, second extra text, value type, so the
    // empty strings are needed to reach the type.
    ASSERT_TRUE(stream.BeginRecord(Attr::kRecordType) && stream.PutString("MyPart") &&
                stream.PutString("") && stream.PutString("") && stream.PutInt16(52) &&
                stream.EndRecord() && tail());
    ASSERT_TRUE(stream.BeginRecord(Attr::kRecordType) && stream.PutString("MyPart") &&
                stream.PutString("") && stream.PutString("") && stream.PutInt16(-1) &&
                stream.EndRecord() && tail());
    ASSERT_TRUE(stream.Rewind());

    Attr back(0);
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_TRUE(back.IsEqual(attr.get()));
    // The id is found again through the stored name, which the registry maps to 14600.
    EXPECT_EQ(back.GetId(), 14600);
    EXPECT_EQ(back.GetValue(), "10mil");
    EXPECT_EQ(back.GetFirstExtra(), "x * 2");
    EXPECT_EQ(back.GetValueType(), 41);

    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetName(), "MyPart");
    // The same object held "x * 2" from the record before, so reading a short record must reset
    // the fields it lacks and not leave them as they were.
    EXPECT_EQ(back.GetFirstExtra(), "");
    EXPECT_EQ(back.GetValueType(), Attr::kUntyped);
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetValueType(), Attr::kUntyped);
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    // A type of 52 is accepted and read as untyped, but a negative one makes the whole read fail.
    EXPECT_FALSE(back.Read(&stream));
}

TEST_F(AttrTest, EqualityCoversNameExtrasAndType) {
    auto a = MakeAttr("Clearance", "Ten");
    std::unique_ptr<Attr> b(static_cast<Attr*>(a->Clone()));
    b->SetValue("TEN");
    // Values compare ignoring case, so "Ten" and "TEN" are equal.
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->SetExtraTexts("x", "");
    EXPECT_FALSE(a->IsEqual(b.get()));
    auto other = MakeAttr("MyPart", "Ten");
    EXPECT_FALSE(a->IsEqual(other.get()));
    MorvelText text(0);
    text.SetText("Ten");
    // The text is the same, but a plain text object is never equal to an attribute.
    EXPECT_FALSE(a->IsEqual(&text));
}

TEST_F(AttrTest, PrototypeWithTheNameInBracesSelectsEveryValue) {
    auto ten = MakeAttr("Clearance", "10");
    auto twenty = MakeAttr("Clearance", "20");
    auto user = MakeAttr("MyPart", "10");
    // A -1 means "any" in a prototype, here for the style. The setters below open the other fields
    // in the same way, so that name and value alone decide.
    Attr prototype(-1);
    prototype.AssignName("clearance");  // value "{Clearance}"
    prototype.SetRotation(-1);
    prototype.SetJustification(-1, true);
    prototype.SetRightReading(-1);
    // The flipped flag uses 0 and 1 as real values; its "any" is 2.
    prototype.SetFlipped(2);
    for (Attr* a : {ten.get(), twenty.get(), user.get()}) {
        // The value is still "{Clearance}", the name in braces, and so stands for every value: 10
        // and 20 are both selected. MyPart fails on its name.
        a->SelectIfMatching(&prototype);
    }
    EXPECT_TRUE(ten->IsSelected());
    EXPECT_TRUE(twenty->IsSelected());
    EXPECT_FALSE(user->IsSelected());

    // The flag is cleared first, so that a selection left from the loop cannot pass for a new
    // match.
    twenty->SetSelected(false);
    // A real value ends the wildcard, and "20" no longer fits.
    prototype.SetValue("10");
    twenty->SelectIfMatching(&prototype);
    EXPECT_FALSE(twenty->IsSelected());
    // Name and value fit for this attribute, so only the rotation can turn it down.
    prototype.SetRotation(900);
    ten->SetSelected(false);
    ten->SelectIfMatching(&prototype);
    EXPECT_FALSE(ten->IsSelected());
}

TEST_F(AttrTest, HiddenAttributesAreNotDrawn) {
    const int16_t style = scene.AddStyle("Small", 1000, 100);
    ASSERT_TRUE(scene.port.BeginDraw());
    Attr attr(style);
    attr.AssignName("MyPart");
    attr.SetPlacement(AppPoint(10000, 10000), 0, 0, 0);
    attr.SetValue("AB");
    attr.SetVisibility(0);
    attr.Draw(0, 0);
    // The text is drawn as strokes, so a polyline in the recorded output shows that something was
    // drawn. The same attribute is then shown and drawn again, which proves that the missing
    // polyline was due to the visibility.
    EXPECT_EQ(scene.window.dc.Text().find("Polyline"), std::string::npos);
    attr.SetVisibility(1);
    attr.Draw(0, 0);
    EXPECT_NE(scene.window.dc.Text().find("Polyline"), std::string::npos);
}

TEST_F(AttrTest, ApplyingAPrototypeTakesItsSetFields) {
    auto attr = MakeAttr("MyPart", "old", {1000, 2000});
    Attr prototype(-1);
    prototype.AssignName("Clearance");
    prototype.SetValue("new");
    // Each coordinate counts on its own: x is -1 and keeps 1000, y is given and becomes 900.
    // Rotation and justification are left alone too, and only the mirroring is set.
    prototype.SetPlacement(AppPoint(-1, 900), -1, -1, 1);
    prototype.SetRightReading(-1);
    prototype.SetVisibility(0);
    ASSERT_TRUE(attr->ApplyPrototype(&prototype));
    // The name is one of the fields taken over, so a user attribute turns into the registered one.
    EXPECT_EQ(attr->GetId(), 14600);
    EXPECT_EQ(attr->GetValue(), "new");
    EXPECT_EQ(attr->GetLocation(), AppPoint(1000, 900));
    EXPECT_TRUE(attr->IsMirrored());
    EXPECT_EQ(attr->GetVisibility(), 0);
    EXPECT_EQ(attr->GetRightReading(), 0);
    MorvelText text(0);
    // A prototype that is not an attribute is refused.
    EXPECT_FALSE(attr->ApplyPrototype(&text));
}

TEST_F(AttrTest, EditingSeveralMergesTheirDifferences) {
    DialogHooks dialog;
    auto a = MakeAttr("Clearance", "10", {1000, 2000});
    auto b = MakeAttr("Clearance", "20", {1000, 3000});
    a->SetExtraTexts("x", "same");
    b->SetExtraTexts("y", "same");
    MorvelArray selection(4);
    selection.Append(a.get());
    selection.Append(b.get());
    std::unique_ptr<MorvelText> merged(a->EditTextProperties(true, &selection, false));
    ASSERT_NE(merged, nullptr);
    auto* p = static_cast<Attr*>(merged.get());
    // The dialog works on the very object that is returned, so its edits need no copying back.
    EXPECT_EQ(dialog.shown, p);
    EXPECT_FALSE(dialog.defaults);
    EXPECT_EQ(p->GetId(), 14600);
    // Fields on which the selection agrees keep their value and the others are left open. The
    // values 10 and 20 leave no text, y of 2000 and 3000 becomes -1, and the extra texts "x" and
    // "y" become empty.
    EXPECT_FALSE(p->HasText());
    EXPECT_EQ(p->GetLocation(), AppPoint(1000, -1));
    EXPECT_EQ(p->GetFirstExtra(), "");
    EXPECT_EQ(p->GetSecondExtra(), "same");
    dialog.answer = 0;
    // Cancelling gives null, and the attributes are not to be changed.
    EXPECT_EQ(a->EditTextProperties(true, &selection, false), nullptr);

    // The defaults: made once and kept by the environment.
    MorvelText* defaults = a->EditTextProperties(false, nullptr, true);
    // The dialog still answers 0 here, yet the defaults are returned: cancelling withholds only a
    // merged prototype.
    ASSERT_NE(defaults, nullptr);
    EXPECT_TRUE(dialog.defaults);
    EXPECT_EQ(defaults->GetRotation(), -1);
    // The second call returns the same object, so the caller must not delete it.
    EXPECT_EQ(a->EditTextProperties(false, nullptr, true), defaults);
}

TEST_F(AttrTest, TextFormEntry) {
    test::ScopedMilConfig mil;
    // A mil is 2540 units, so 254000 is written as 100.0mil. The quotes in the value are there to
    // be escaped with backslashes.
    auto attr = MakeAttr("n14540", "a \"b\"", {254000, 0});
    attr->SetExtraTexts("x", "");
    TextCollector writer;
    // With no origin given, the coordinates are written as they stand.
    ASSERT_TRUE(attr->WriteAscii(&writer, nullptr));
    // The second extra text is empty and has no entry, and the units word follows from the value
    // type 41 that the name brings with it.
    EXPECT_EQ(writer.out,
              "(ATTR \"n14540\" \"a \\\"b\\\"\" (PT 100.0mil 0.0mil) (ISVISIBLE TRUE) "
              "(TEXTSTYLEREF \"(Default)\") (CONSTRAINTFORMULA \"x\") (CONSTRAINTUNITS BOOL) )\n");

    // The built-in text attributes leave out the extra texts and the type.
    writer.out.clear();
    auto value = MakeAttr("Value", "10k");
    value->SetExtraTexts("x", "y");
    value->SetVisibility(0);
    // The place (0, 0) is left out when no origin is given. The rotation of 900 is written as
    // 90.0, and justification 5 as CENTER.
    value->SetPlacement(AppPoint(0, 0), 900, 5, 1);
    ASSERT_TRUE(value->WriteAscii(&writer, nullptr));
    EXPECT_EQ(writer.out,
              "(ATTR \"Value\" \"10k\" (ROTATION 90.0) (ISFLIPPED TRUE) (JUSTIFY CENTER) "
              "(TEXTSTYLEREF \"(Default)\") )\n");
}

// The reader puts an attribute written without a place on the origin of what it belongs to:
// one at the drawing's own (0, 0) once moved onto the symbol it was written with.
TEST_F(AttrTest, TextFormLeavesOutOnlyThePlaceOnTheOriginNotTheDrawingsZero) {
    test::ScopedMilConfig mil;
    // This is (100 mil, 200 mil), and places are written relative to it.
    const AppPoint origin(254000, 508000);
    // The drawing's zero becomes -100 and -200, and the origin itself is left out. The last point
    // gives 200 - 100 = 100 and 200 - 200 = 0: a single zero coordinate is still written, as only
    // a place equal in both is dropped.
    const struct {
        AppPoint at;
        const char* point;
    } cases[] = {
        {{0, 0}, "(PT -100.0mil -200.0mil) "},
        {origin, ""},
        {{508000, 508000}, "(PT 100.0mil 0.0mil) "},
    };
    for (const auto& c : cases) {
        auto attr = MakeAttr("Type", "RES", c.at);
        // Hidden, the attribute has no visibility entry, so the place is the only part that varies
        // between the cases.
        attr->SetVisibility(0);
        TextCollector writer;
        ASSERT_TRUE(attr->WriteAscii(&writer, &origin));
        EXPECT_EQ(writer.out, std::string("(ATTR \"Type\" \"RES\" ") + c.point +
                                  "(TEXTSTYLEREF \"(Default)\") )\n");
    }
}

}  // namespace
