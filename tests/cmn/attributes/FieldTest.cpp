// Design-information fields: the text of each kind, placeholders, the room a computed field
// keeps, records, the text design format entry and editing by prototype.
#include "cmn/attributes/Field.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "cmn/attributes/FieldMgr.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelArray.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/cmn/fixtures/TextFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using test::TextCollector;

// Fixture with one scene and one field manager per test. The string table is filled before the
// name registry and the manager are made, so that display names such as "Title" and placeholders
// such as "{Title}" have their words ready.
class FieldTest : public ::testing::Test {
protected:
    FieldTest() {
        plat::ResourceModule& module = scene.strings.Module();
        const std::pair<uint32_t, const char*> names[] = {
            {8001, "Title"},          {8002, "Date"},          {8003, "Author"},
            {8004, "Time"},           {8005, "Company"},       {8006, "Revision"},
            {8007, "File Name"},      {8008, "Design Name"},   {8010, "Layer Number"},
            {8011, "Layer Count"},    {8012, "Address 1"},     {8013, "Address 2"},
            {8014, "Approved By"},    {8015, "Checked By"},    {8016, "Drawing Number"},
            {8017, "Sheet Size"},     {8018, "File Date"},     {8020, "Note"},
            {8021, "Revision Note"},  {8022, "GUID"},          {25081, "Layer Name"},
            {25082, "Current Layer"}, {25151, "Variant Name"}, {25152, "Variant Description"},
            {19086, "Field Set"}};
        for (const auto& [id, text] : names) {
            module.SetString(id, text);
        }
        InitFieldNameRegistry();
        fields = std::make_unique<FieldMgr>();
        // The design gets a plain pointer; the fixture stays the owner.
        scene.design.fieldMgr = fields.get();
        scene.layers.AddLayer(2);
        // Layer 1 is current at the start of every test, which is why a layer number field with no
        // layer of its own first reads "1".
        scene.layers.SetCurrentLayer(1);
    }
    ~FieldTest() override {
        // The destructor body runs before the members are destroyed, so the design drops its
        // pointer while the manager still exists.
        scene.design.fieldMgr = nullptr;
        ClearFieldNameRegistry();
    }

    // A field of the kind (or name) at a point inside the workspace.
    std::unique_ptr<Field> MakeField(int32_t kind, AppPoint at = {500000, 500000}) {
        auto field = std::make_unique<Field>(0);
        field->SetLocation(at);
        field->SetFieldKind(kind);
        return field;
    }

    test::TextScene scene;
    // Declared after the scene and therefore destroyed before it.
    std::unique_ptr<FieldMgr> fields;
};

TEST_F(FieldTest, ComputedKindsShowTheirTexts) {
    // The date and time come from the clock, so just their form is checked. regex_match needs the
    // whole text to fit, for example "Thu Mar 03, 2005".
    EXPECT_TRUE(std::regex_match(MakeField(Field::kDate)->GetValue(),
                                 std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2}, [0-9]{4}")));
    EXPECT_TRUE(std::regex_match(MakeField(Field::kTime)->GetValue(),
                                 std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}")));
    EXPECT_EQ(MakeField(Field::kLayerCount)->GetValue(), "1");
    EXPECT_EQ(MakeField(Field::kGuid)->GetValue(), "GUID = {00000000-0000-0000-0000-000000000000}");
    // Never saved: the file fields have no value.
    EXPECT_EQ(MakeField(Field::kFileDate)->GetValue(), "{File Date}");
    EXPECT_EQ(MakeField(Field::kFileName)->GetValue(), "{File Name}");
    // The folder does not exist. The file name is cut from the path alone and becomes "Board.pcb",
    // while the file date needs a real file and stays a placeholder.
    scene.design.SetDocumentPath("/no/such/folder/Board.pcb");
    EXPECT_EQ(MakeField(Field::kFileName)->GetValue(), "Board.pcb");
    EXPECT_EQ(MakeField(Field::kFileDate)->GetValue(), "{File Date}");
    // A layer that does not exist has no name.
    auto layerName = MakeField(Field::kLayerName);
    layerName->SetLayer(7);
    EXPECT_EQ(layerName->GetValue(), "{Layer Name}");
    EXPECT_EQ(MakeField(Field::kVariantName)->GetValue(), "{Variant Name}");
}

TEST_F(FieldTest, LayerNumberOnLayerZeroFollowsTheCurrentLayer) {
    // The value is worked out at each GetValue call: the same field reads "1" and then "2" after
    // nothing but the current layer has changed.
    auto field = MakeField(Field::kLayerNumber);
    EXPECT_EQ(field->GetValue(), "1");
    scene.layers.SetCurrentLayer(2);
    EXPECT_EQ(field->GetValue(), "2");
    // A layer set on the field wins over the current one, which is still 2 here.
    field->SetLayer(1);
    EXPECT_EQ(field->GetValue(), "1");
}

TEST_F(FieldTest, ValuesOfTheFieldSetAndNotes) {
    FieldTable& table = fields->GetFieldTable();
    table.SetValue(8001, "Main board", 0);
    table.AddUserField("Customer", "ACME", 0);
    EXPECT_EQ(MakeField(8001)->GetValue(), "Main board");
    // Nothing was stored for 8003, so the registered name comes back in braces.
    EXPECT_EQ(MakeField(8003)->GetValue(), "{Author}");
    Field customer("customer", "");
    customer.SetLocation(AppPoint(500000, 500000));
    // SetName finds the user field added above and gives the field the user kind, so its value is
    // then looked up by name and not by a fixed id.
    ASSERT_TRUE(customer.SetName("Customer"));
    EXPECT_EQ(customer.GetFieldKind(), kUserFieldKind);
    EXPECT_EQ(customer.GetValue(), "ACME");

    NoteTable& notes = fields->GetNoteTable(0);
    // AppendNote returns the number of the new note, here 1, and SetNote fills that same note in
    // list 0. Row 1 of a note field is therefore the first note.
    notes.SetNote(notes.AppendNote(0), "Clean after soldering", 1, 0);
    auto note = MakeField(Field::kNote);
    note->SetRow(1);
    EXPECT_EQ(note->GetValue(), "Clean after soldering");
    // Rows 0 and 2 lie just below and just above the single note. The placeholder carries the row,
    // so a reader can tell which note is absent.
    for (int32_t row : {0, 2}) {
        note->SetRow(row);
        EXPECT_EQ(note->GetValue(), "{Note " + std::to_string(row) + "}");
    }
    // Revision notes are looked up apart from the notes: row 1 exists in the note list, yet this
    // field finds nothing.
    auto revision = MakeField(Field::kRevisionNote);
    revision->SetRow(1);
    EXPECT_EQ(revision->GetValue(), "{Revision Note 1}");
}

TEST_F(FieldTest, FieldOutsideTheWorkspaceShowsItsPlaceholder) {
    // With a value stored, the placeholder expected next can come only from the field's position.
    fields->GetFieldTable().SetValue(8001, "Main board", 0);
    EXPECT_EQ(MakeField(8001, {999990, 999990})->GetValue(), "{Title}");
    // At the origin it is not checked.
    EXPECT_EQ(MakeField(8001, {0, 0})->GetValue(), "Main board");
}

TEST_F(FieldTest, ComputedFieldsKeepRoomForALongerValue) {
    auto number = MakeField(Field::kLayerNumber);
    MorvelText wide(0);
    wide.SetText("999");
    const AppRect& b = number->GetBounds();
    // The field's own text is just "1", but its box must be at least as wide as that of "999".
    // Widths are compared and not whole rectangles, because the two texts stand at different
    // places.
    EXPECT_GE(b.right - b.left, wide.GetBounds().right - wide.GetBounds().left);
    // A field set value of another kind keeps its own bounds.
    auto title = MakeField(8001);
    MorvelText same(0);
    same.SetLocation(AppPoint(500000, 500000));
    same.SetText("{Title}");
    // Title has no value here and shows "{Title}". Equal bounds with a plain text at the same
    // point prove that no extra room was added.
    EXPECT_EQ(title->GetBounds(), same.GetBounds());
}

TEST_F(FieldTest, KindZeroIsNotDrawnAndOthersAre) {
    ASSERT_TRUE(scene.port.BeginDraw());
    Field none(0);
    none.SetLocation(AppPoint(10000, 10000));
    // The text is not empty, so a drawing without a polyline must be due to kind zero. This field
    // is drawn before the visible one because both checks search the same recorded output.
    none.SetText("x");
    none.Draw(0, 0);
    EXPECT_EQ(scene.window.dc.Text().find("Polyline"), std::string::npos);
    fields->GetFieldTable().SetValue(8001, "AB", 0);
    auto title = MakeField(8001);
    title->Draw(0, 0);
    EXPECT_NE(scene.window.dc.Text().find("Polyline"), std::string::npos);
}

TEST_F(FieldTest, RecordsOldAndNewAndUnknownUserFields) {
    auto title = MakeField(8001);
    auto note = MakeField(Field::kNote);
    note->SetRow(3);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(title->Write(&stream));
    ASSERT_TRUE(note->Write(&stream));
    // A field is stored as its own record followed by the part of its base class. The qualified
    // call writes that second part alone, to complete the field records put together by hand
    // below.
    auto tail = [&]() { return title->MorvelText::Write(&stream); };
    // Older records: the kind alone.
    ASSERT_TRUE(stream.BeginRecord(Field::kRecordType) && stream.PutInt16(8010) &&
                stream.EndRecord() && tail());
    // A user field this design does not know yet.
    ASSERT_TRUE(stream.BeginRecord(Field::kRecordType) && stream.PutInt16(8019) &&
                stream.PutString("Customer") && stream.PutInt32(0) && stream.EndRecord() && tail());
    ASSERT_TRUE(stream.BeginRecord(Field::kRecordType) && stream.PutInt16(8009) &&
                stream.EndRecord() && tail());
    ASSERT_TRUE(stream.Rewind());

    Field back(0);
    // ReadRecord steps to the field's own record and Read takes it together with the text part
    // after it. The reads must follow the order of the writes above.
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetFieldKind(), 8001);
    EXPECT_EQ(back.GetDisplayName(), "Title");
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetFieldKind(), Field::kNote);
    EXPECT_EQ(back.GetRow(), 3);
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    ASSERT_TRUE(back.Read(&stream));
    EXPECT_EQ(back.GetFieldKind(), Field::kLayerNumber);
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    Field customer(0);
    ASSERT_TRUE(customer.Read(&stream));
    EXPECT_EQ(customer.GetDisplayName(), "Customer");
    // No user field was added in this test, so it was reading the record that made "Customer"
    // known to the manager.
    EXPECT_TRUE(fields->FieldExists("Customer", 0));
    // An older record of a kind that never had one.
    ASSERT_TRUE(stream.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(back.Read(&stream));

    test::MemoryRecordStream unnamed;
    ASSERT_TRUE(unnamed.OpenWrite());
    ASSERT_TRUE(unnamed.BeginRecord(Field::kRecordType) && unnamed.PutInt16(8019) &&
                unnamed.PutString("") && unnamed.PutInt32(0) && unnamed.EndRecord());
    ASSERT_TRUE(unnamed.Rewind());
    ASSERT_TRUE(unnamed.ReadRecord(FileObj::kAnyType));
    EXPECT_FALSE(customer.Read(&unnamed));
}

TEST_F(FieldTest, TextFormEntry) {
    test::ScopedMilConfig mil;
    TextCollector writer;
    // A length of 2540 units is one mil, so 254000 is written as 100.0mil and 508000 as 200.0mil.
    auto title = MakeField(8001, {254000, 508000});
    title->SetVisibility(0);
    ASSERT_TRUE(title->WriteAscii(&writer, nullptr));
    EXPECT_EQ(writer.out, "(FIELD \"Title\" (PT 100.0mil 200.0mil) )\n");
    // The collector keeps adding to its text, so it is emptied before the second entry.
    writer.out.clear();
    const int16_t small = scene.AddStyle("Small", 1000, 100);
    auto note = MakeField(Field::kRevisionNote, {254000, 508000});
    note->SetRow(4);
    // The style is held as an index but written by its name, "Small".
    note->SetStyleIndex(small);
    // The angle is in tenths of a degree, so 1800 is written as 180.0, and justification 2 is
    // written as LOWERRIGHT. The title entry above, left at its defaults, has neither part.
    note->SetPlacement(note->GetLocation(), 1800, 2, 0);
    ASSERT_TRUE(note->WriteAscii(&writer, nullptr));
    EXPECT_EQ(writer.out,
              "(FIELD (REVISIONNOTE 4) (PT 100.0mil 200.0mil) (ROTATION 180.0) "
              "(JUSTIFY LOWERRIGHT) (TEXTSTYLEREF \"Small\") )\n");
}

// The field dialog answers as told.
class FieldDialog : public TextHooks {
public:
    // Installing the hooks returns the earlier ones, which the destructor puts back. Nested
    // instances must therefore end in reverse order.
    FieldDialog() : previous_(SetTextHooks(this)) {}
    ~FieldDialog() override { SetTextHooks(previous_); }
    // The field is left untouched, so a test sees the prototype just as the merge built it.
    int32_t RunFieldDialog(Field*) override { return answer; }
    int32_t answer = 1;

private:
    TextHooks* previous_;
};

TEST_F(FieldTest, EditingSeveralMarksTheirDifferences) {
    FieldDialog dialog;
    auto title = MakeField(8001, {1000, 1000});
    auto author = MakeField(8003, {1000, 2000});
    MorvelArray selection(4);
    selection.Append(title.get());
    selection.Append(author.get());
    // The caller owns the returned prototype. The selection holds plain pointers, and the two
    // fields stay with their own owners.
    std::unique_ptr<MorvelText> merged(title->EditTextProperties(true, &selection, false));
    ASSERT_NE(merged, nullptr);
    auto* p = static_cast<Field*>(merged.get());
    EXPECT_TRUE(p->IsMixedKind());
    EXPECT_EQ(p->GetDisplayName(), "");
    // Both fields have x 1000, which is kept. Their y values are 1000 and 2000, so the prototype
    // holds -1 as the mark for "differs".
    EXPECT_EQ(p->GetLocation(), AppPoint(1000, -1));

    // Applying keeps each field's own kind.
    ASSERT_TRUE(author->ApplyPrototype(p));
    EXPECT_EQ(author->GetFieldKind(), 8003);
    EXPECT_EQ(author->GetLocation(), AppPoint(1000, 2000));
    // With the answer 0 the edit counts as cancelled and no prototype is returned.
    dialog.answer = 0;
    EXPECT_EQ(title->EditTextProperties(true, &selection, false), nullptr);
}

TEST_F(FieldTest, PrototypeThatCoversTheWholeWorkspaceFails) {
    auto title = MakeField(8001, {1000, 1000});
    Field prototype(0);
    prototype.SetFieldKind(8001);
    // Each -1 means "keep the field's own value", so applying this moves nothing.
    prototype.SetPlacement(AppPoint(-1, -1), -1, -1, 0);
    ASSERT_TRUE(title->ApplyPrototype(&prototype));
    // The same prototype was accepted a line earlier. Now the workspace is one unit wide and high,
    // the text cannot fit in it, and the refusal comes from the workspace alone.
    ASSERT_TRUE(scene.layers.SetWorkspace(AppRect(AppRect::kCorners, 1000, 1000, 1001, 1001)));
    EXPECT_FALSE(title->ApplyPrototype(&prototype));
}

}  // namespace
