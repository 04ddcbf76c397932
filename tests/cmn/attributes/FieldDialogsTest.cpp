// The field dialog, which only shows a field or the merged fields of a selection, and the
// field set dialog, whose adds, renames and deletes reach the design at once.
#include "cmn/attributes/FieldDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/Field.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/FieldReg.h"
#include "cmn/attributes/FieldSetDlg.h"
#include "cmn/database/Layer.h"
#include "cmn/util/MorvelArray.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/ObjectDialogFixtures.h"

namespace {

// Runs two dialogs from scripts and checks both what their controls show and what they leave
// behind in the design. A script is registered with OnRun before its dialog opens and is carried
// out while the dialog is up, so its expectations sit between opening and closing. Each script has
// to close the dialog itself, by the default button, Ok or Cancel. The fixture lends its own field
// manager to the design, so the set dialog works on `fields` and a test can look at it during and
// after the run.
constexpr int32_t kMil = 2540;

class FieldDialogsTest : public objdlg::ObjectDialogTest {
protected:
    // The registry has to be filled before a test makes fields or opens a dialog, since names such
    // as Title and Date get their kind from it.
    FieldDialogsTest() {
        InitFieldNameRegistry();
        design.fieldMgr = &fields;
    }
    // `fields` belongs to this class and is destroyed before the base class members, so the design
    // must let go of it first.
    ~FieldDialogsTest() override {
        design.fieldMgr = nullptr;
        ClearFieldNameRegistry();
    }

    // The fields differ only in name, value and justification code. They all sit at (100, 200)
    // mils, one mil being 2540 units, and the rotation of 900 is shown as 90.0°, so it counts
    // tenths of a degree.
    std::unique_ptr<Field> MakeField(const char* name, const char* value, int32_t code) {
        auto field = std::make_unique<Field>(name, value);
        field->SetPlacement({100 * kMil, 200 * kMil}, 900, code, 0);
        return field;
    }
    // Opens the properties dialog through the first field, with all the given fields as the
    // selection. The list must not be empty, because its first element is dereferenced to make the
    // call.
    MorvelText* Edit(std::initializer_list<Field*> selected,
                     std::function<void(FieldPropertiesDlg&)> script) {
        MorvelArray selection(4);
        for (Field* field : selected) {
            selection.Append(field);
        }
        OnRun<FieldPropertiesDlg>(FieldPropertiesDlg::kTemplateId, std::move(script));
        return (*selected.begin())->EditTextProperties(true, &selection, false);
    }
    // Collects every checked button in the range and does not stop at the first, so a test can
    // tell one choice from none and from several at once.
    static std::vector<uint32_t> CheckedJustifications(const plat::Dialog& d) {
        std::vector<uint32_t> checked;
        for (uint32_t id = FieldPropertiesDlg::kFirstJustification;
             id <= FieldPropertiesDlg::kLastJustification; ++id) {
            if (CheckState(d, id) == 1) {
                checked.push_back(id);
            }
        }
        return checked;
    }
    // A missing list box gives no rows, so the comparison in the test fails instead of following a
    // null pointer.
    static std::vector<std::string> SetRows(const plat::Dialog& d) {
        std::vector<std::string> rows;
        const auto* list = d.GetControlAs<plat::ListBox>(FieldSetDlg::kList);
        for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
            rows.push_back(list->ItemText(i));
        }
        return rows;
    }

    FieldMgr fields;
};

TEST_F(FieldDialogsTest, FieldIsShownWithItsPlacementAndOnlyShown) {
    auto title = MakeField("Title", "Board A", 9);
    title->SetFlipped(1);
    // Copied after the flip, so the last comparison starts from the exact state the dialog was
    // given.
    const std::unique_ptr<DrawObj> before(title->Clone());
    EXPECT_EQ(Edit({title.get()},
                   [&](FieldPropertiesDlg& d) {
                       EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kName), "Title");
                       EXPECT_FALSE(IsEnabled(d, FieldPropertiesDlg::kName));
                       EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kValue), "Board A");
                       EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kLocationX), "100.0");
                       EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kLocationY), "200.0");
                       EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kRotation), "90.0°");
                       EXPECT_EQ(CheckState(d, FieldPropertiesDlg::kFlipped), 1);
                       EXPECT_EQ(CheckedJustifications(d), std::vector<uint32_t>{1234});
                       EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kTextStyle), "(Default)");
                       // Read-only and disabled are separate states. The name box is expected to
                       // be both, while the value and location boxes are checked here only for
                       // being read-only.
                       for (const uint32_t id :
                            {FieldPropertiesDlg::kName, FieldPropertiesDlg::kValue,
                             FieldPropertiesDlg::kLocationX, FieldPropertiesDlg::kLocationY}) {
                           EXPECT_TRUE(IsReadOnly(d, id)) << id;
                       }
                       // The u suffixes are needed: a braced list in a range loop must deduce one
                       // element type, and plain int literals would not match the unsigned ids.
                       for (const uint32_t id : {FieldPropertiesDlg::kFlipped, 1233u, 1241u,
                                                 FieldPropertiesDlg::kTextStyle}) {
                           EXPECT_FALSE(IsEnabled(d, id)) << id;
                       }
                       EXPECT_FALSE(IsShown(d, FieldPropertiesDlg::kTextStylesButton));
                       ExpectCloseOnly(d);
                       // Closing by the default button and not by Cancel makes the null result and
                       // the unchanged field mean more: even accepting the dialog writes nothing
                       // back.
                       d.PressDefaultButton();
                   }),
              nullptr);
    EXPECT_TRUE(title->IsEqual(before.get()));
}

// Date is one of the names the registry calls computed. Its stored text is still shown, but the
// box is disabled.
TEST_F(FieldDialogsTest, ComputedValueIsNotOffered) {
    auto date = MakeField("Date", "1 May", 0);
    Edit({date.get()}, [&](FieldPropertiesDlg& d) {
        EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kValue), "1 May");
        EXPECT_FALSE(IsEnabled(d, FieldPropertiesDlg::kValue));
        d.Click(plat::kIdCancel);
    });
}

// Title and Author lie at the same position, yet the location stays blank, so a difference in kind
// is enough to drop the placement.
TEST_F(FieldDialogsTest, MergedFieldsOfDifferentKindsShowNoNameValueOrPlacement) {
    auto title = MakeField("Title", "Board A", 9);
    auto author = MakeField("Author", "Kim", 0);
    Edit({title.get(), author.get()}, [&](FieldPropertiesDlg& d) {
        EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kName), "");
        EXPECT_FALSE(IsEnabled(d, FieldPropertiesDlg::kName));
        EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kValue), "");
        EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kLocationX), "");
        EXPECT_FALSE(IsEnabled(d, FieldPropertiesDlg::kLocationX));
        EXPECT_TRUE(CheckedJustifications(d).empty());
        d.Click(plat::kIdCancel);
    });
    // Fields of one kind that differ only in justification show none of them checked.
    auto other = MakeField("Title", "Board B", 0);
    // Now both fields are Title at one position, so name and location come back, while codes 9 and
    // 0 have no common button.
    Edit({title.get(), other.get()}, [&](FieldPropertiesDlg& d) {
        EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kName), "Title");
        EXPECT_EQ(d.ItemText(FieldPropertiesDlg::kLocationX), "100.0");
        EXPECT_TRUE(CheckedJustifications(d).empty());
        d.Click(plat::kIdCancel);
    });
}

TEST_F(FieldDialogsTest, FirstSetCanBeNeitherRenamedNorDeleted) {
    // No row is clicked here: the only set is selected from the start, which fills the name box
    // and decides both disabled states.
    OnRun<FieldSetDlg>(FieldSetDlg::kTemplateId, [&](FieldSetDlg& d) {
        EXPECT_EQ(SetRows(d), std::vector<std::string>{"(Default)"});
        EXPECT_EQ(d.ItemText(FieldSetDlg::kNameEdit), "(Default)");
        EXPECT_FALSE(IsEnabled(d, FieldSetDlg::kNameEdit));
        EXPECT_FALSE(IsEnabled(d, FieldSetDlg::kDelete));
        d.Click(plat::kIdCancel);
    });
    FieldSetDlg dialog;
    // The result is 1 although the script cancelled, so it says nothing about changes. The
    // modified flag does.
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_FALSE(design.IsModified());
}

TEST_F(FieldDialogsTest, AddedSetIsSelectedAndRenamedAsTheUserTypes) {
    OnRun<FieldSetDlg>(FieldSetDlg::kTemplateId, [&](FieldSetDlg& d) {
        d.Click(FieldSetDlg::kAdd);
        EXPECT_EQ(SetRows(d), (std::vector<std::string>{"(Default)", "Field Set 1"}));
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(FieldSetDlg::kList)->CurSel(), 1);
        EXPECT_TRUE(IsEnabled(d, FieldSetDlg::kDelete));
        // Focus goes into the name box first, so that moving to the list later really leaves it
        // and sets off the check.
        d.FocusControl(FieldSetDlg::kNameEdit);
        EXPECT_TRUE(d.TypeInto(FieldSetDlg::kNameEdit, "Fab"));
        EXPECT_EQ(SetRows(d), (std::vector<std::string>{"(Default)", "Fab"}));
        EXPECT_EQ(d.GetControlAs<plat::ListBox>(FieldSetDlg::kList)->CurSel(), 1);
        // An empty name stays stored, and leaving the field says it needs one.
        EXPECT_TRUE(d.TypeInto(FieldSetDlg::kNameEdit, ""));
        EXPECT_EQ(fields.GetFieldSets().GetSetName(1), "");
        EXPECT_EQ(boxes.Count(), 0u);
        d.FocusControl(FieldSetDlg::kList);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Error (19087)");
        EXPECT_TRUE(d.GetControl(FieldSetDlg::kNameEdit)->HasFocus());
        // The name is still empty at this point, and Ok closes the dialog all the same.
        d.Click(plat::kIdOk);
    });
    FieldSetDlg dialog;
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(fields.SetCount(), 2);
    EXPECT_TRUE(design.IsModified());
}

// Deleting set 2 turns the layer values 0, 1, 2, 3 into 0, 1, 0, 2: the layer that showed it falls
// back to the first set, and the one that showed set 3 follows that set down to index 2. Left at
// 3, it would point past the three remaining sets.
TEST_F(FieldDialogsTest, DeletedSetMovesTheLayersThatShowedItOrLaterSets) {
    for (int32_t set = 1; set <= 3; ++set) {
        fields.AddSet();
    }
    // Layers 1 to 4 show the sets 0 to 3.
    for (int32_t number = 2; number <= 4; ++number) {
        // Numbering starts at 2 because layer 1 is expected to be there already; the index loop
        // below relies on four layers.
        layers.AddLayer(number);
    }
    for (int32_t i = 0; i < 4; ++i) {
        layers.GetLayers()[static_cast<size_t>(i)]->SetValue(i);
    }
    // The answers are used up in order, so the first delete is declined and must leave all four
    // sets, and the second goes through. They are queued early because the boxes open inside the
    // script.
    boxes.Queue(plat::MessageAnswer::No);
    boxes.Queue(plat::MessageAnswer::Yes);
    OnRun<FieldSetDlg>(FieldSetDlg::kTemplateId, [&](FieldSetDlg& d) {
        auto* list = d.GetControlAs<plat::ListBox>(FieldSetDlg::kList);
        list->Click(2);
        EXPECT_EQ(d.ItemText(FieldSetDlg::kNameEdit), "Field Set 2");
        EXPECT_TRUE(d.GetControl(FieldSetDlg::kNameEdit)->HasFocus());
        d.Click(FieldSetDlg::kDelete);
        EXPECT_EQ(fields.SetCount(), 4);
        d.Click(FieldSetDlg::kDelete);
        EXPECT_EQ(boxes.Last().caption, "Warning (5140)");
        EXPECT_EQ(SetRows(d),
                  (std::vector<std::string>{"(Default)", "Field Set 1", "Field Set 3"}));
        // The selection goes to the first set and not to a neighbour of the deleted one, which is
        // why Delete is disabled again.
        EXPECT_EQ(list->CurSel(), 0);
        EXPECT_FALSE(IsEnabled(d, FieldSetDlg::kDelete));
        d.Click(plat::kIdCancel);
    });
    FieldSetDlg dialog;
    EXPECT_EQ(dialog.RunModal(), 1);
    // The dialog was closed by Cancel, so these values also show that a confirmed delete is not
    // taken back.
    std::vector<int32_t> shown;
    for (const Layer* layer : layers.GetLayers()) {
        shown.push_back(layer->GetValue());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 0, 2}));
    EXPECT_EQ(fields.GetFieldTable().SetCount(), 3);
}

}  // namespace
