// The attribute dialog, sheet and page: what each shows of an attribute or a list, the names
// chosen by category, the open button, and the deletions that OK keeps and Cancel puts back.
#include "cmn/attributes/AttrProp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/attributes/AttrsPg.h"
#include "cmn/attributes/AttrsSht.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/util/MorvelArray.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "tests/cmn/attributes/AttrFixtures.h"
#include "tests/cmn/fixtures/ObjectDialogFixtures.h"

namespace {

// Answers the shell's open requests as told and remembers them.
class ShellOpener : public ShellHooks {
public:
    ShellOpener() : previous_(SetShellHooks(this)) {}
    ~ShellOpener() override { SetShellHooks(previous_); }
    bool OpenWithShell(const std::string& target) override {
        opened.push_back(target);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;

private:
    ShellHooks* previous_;
};

class AttrDialogsTest : public objdlg::ObjectDialogTest {
protected:
    AttrDialogsTest() {
        plat::ResourceModule& module = *plat::CurrentResourceModule();
        const std::string userDefined = *module.FindString(kUserAttributeId);
        test::AddAttributeNames(module);
        module.SetString(kUserAttributeId, userDefined);
        module.SetString(14537, "Datasheet");
        InitAttributeRegistry();
    }
    ~AttrDialogsTest() override { ClearAttributeRegistry(); }

    Attr* Add(AttrMgr& list, const char* name, const char* value) {
        auto* attr = new Attr(0);
        attr->AssignName(name);
        attr->SetValue(value);
        list.Add(attr);
        return attr;
    }
    static std::vector<std::string> Rows(const plat::Dialog& d) {
        std::vector<std::string> rows;
        const auto* grid = d.GetControlAs<plat::ListView>(AttrPropertyPage::kGrid);
        for (int32_t i = 0; grid != nullptr && i < grid->Count(); ++i) {
            rows.push_back(grid->ItemText(i, 0) + "=" + grid->ItemText(i, 1));
        }
        return rows;
    }
    // Selects the grid row of the name.
    static void Choose(const plat::Dialog& d, const std::string& name) {
        auto* grid = d.GetControlAs<plat::ListView>(AttrPropertyPage::kGrid);
        ASSERT_NE(grid, nullptr);
        const int32_t row = grid->FindItem(-1, name, true);
        ASSERT_GE(row, 0) << name;
        grid->Click(row);
    }

    AttrMgr list;
};

TEST_F(AttrDialogsTest, AttributeOfAListIsShownReadOnlyAndOkChangesNothing) {
    Attr* clearance = Add(list, "Clearance", "10");
    MorvelArray selection(2);
    selection.Append(clearance);
    OnRun<AttrPropertyDlg>(AttrPropertyDlg::kTemplateId, [&](AttrPropertyDlg& d) {
        EXPECT_EQ(d.Text(), "Attribute Properties");
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kName), "Clearance");
        EXPECT_TRUE(IsReadOnly(d, AttrPropertyDlg::kName));
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kValue), "10");
        EXPECT_TRUE(IsReadOnly(d, AttrPropertyDlg::kValue));
        EXPECT_FALSE(IsShown(d, AttrPropertyDlg::kHiddenControl));
        EXPECT_TRUE(d.GetControl(plat::kIdCancel)->HasFocus());
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(clearance->EditTextProperties(true, &selection, false), nullptr);
    EXPECT_EQ(scripts.Count(), 1u);
    EXPECT_EQ(clearance->GetValue(), "10");
    EXPECT_FALSE(list.EditAttrByName(nullptr, "Clearance"));
    EXPECT_FALSE(list.EditAttrByName(nullptr, "Unknown"));
    EXPECT_EQ(scripts.Count(), 2u);
}

TEST_F(AttrDialogsTest, MergedAttributeShowsNoNameAndNoValueWhereTheyDiffer) {
    Attr* clearance = Add(list, "Clearance", "10");
    Attr* several = Add(list, "n14540", "<Several values>");
    MorvelArray selection(2);
    selection.Append(clearance);
    selection.Append(several);
    OnRun<AttrPropertyDlg>(AttrPropertyDlg::kTemplateId, [&](AttrPropertyDlg& d) {
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kName), "");
        EXPECT_FALSE(IsEnabled(d, AttrPropertyDlg::kName));
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kValue), "");
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(clearance->EditTextProperties(true, &selection, false), nullptr);
    // A value that stands for several is shown empty.
    OnRun<AttrPropertyDlg>(AttrPropertyDlg::kTemplateId, [&](AttrPropertyDlg& d) {
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kName), "n14540");
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kValue), "");
        d.Click(plat::kIdCancel);
    });
    EXPECT_FALSE(list.EditAttrByName(nullptr, "n14540"));
}

TEST_F(AttrDialogsTest, DefaultAttributeKeepsTheTemplatesCaptionAndANameToType) {
    Attr attr(0);
    OnRun<AttrPropertyDlg>(AttrPropertyDlg::kTemplateId, [&](AttrPropertyDlg& d) {
        EXPECT_EQ(d.Text(), "Attribute");
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kName), "");
        EXPECT_FALSE(IsReadOnly(d, AttrPropertyDlg::kName));
        EXPECT_TRUE(d.TypeInto(AttrPropertyDlg::kName, "A name of more than twenty"));
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kName), "A name of more than ");
        d.Click(plat::kIdCancel);
    });
    MorvelText* defaults = attr.EditTextProperties(false, nullptr, true);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(environment.GetCurrentObject(ObjKind::kAttr), defaults);
}

TEST_F(AttrDialogsTest, CategoryListsItsRegisteredNamesBelowTheUserDefinedEntry) {
    Attr attr(0);
    AttrPropertyDlg dialog(&attr, AttrPropertyDlg::kModeNew);
    OnRun<AttrPropertyDlg>(AttrPropertyDlg::kTemplateId, [&](AttrPropertyDlg& d) {
        EXPECT_EQ(d.Text(), "New Attribute");
        auto* categories = d.GetControlAs<plat::ComboBox>(AttrPropertyDlg::kCategories);
        ASSERT_NE(categories, nullptr);
        EXPECT_EQ(categories->Count(), 12);
        categories->Choose(categories->FindStringExact(-1, "n14511"));
        const auto* names = d.GetControlAs<plat::ListBox>(AttrPropertyDlg::kNames);
        ASSERT_EQ(names->Count(), 23);
        EXPECT_EQ(names->ItemText(0), "<User defined>");
        EXPECT_EQ(names->CurSel(), 0);
        EXPECT_EQ(names->ItemText(1), "n14739");
        d.GetControlAs<plat::ListBox>(AttrPropertyDlg::kNames)->Click(5);
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kName), "n14743");
        EXPECT_TRUE(d.GetControlAs<plat::EditControl>(AttrPropertyDlg::kName)->IsModified());
        d.GetControlAs<plat::ListBox>(AttrPropertyDlg::kNames)->Click(0);
        EXPECT_EQ(d.ItemText(AttrPropertyDlg::kName), "");
        EXPECT_FALSE(d.GetControlAs<plat::EditControl>(AttrPropertyDlg::kName)->IsModified());
        d.Click(plat::kIdOk);
    });
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_EQ(attr.GetId(), 0);
}

TEST_F(AttrDialogsTest, TextStylesButtonRefillsTheBoxWhenAStyleWasChosen) {
    Attr* clearance = Add(list, "Clearance", "10");
    StyleMgr& styles = design.GetTextStyles();
    ASSERT_TRUE(design.AddDefaultTrueTypeStyle());
    const std::string trueType = styles.GetByIndex(1)->GetNameString();
    int32_t answer = 0;
    environment.currentTextStyleDialog = [&] {
        styles.SetCurrentByIndex(1);
        return answer;
    };
    OnRun<AttrPropertyDlg>(AttrPropertyDlg::kTemplateId, [&](AttrPropertyDlg& d) {
        auto* box = d.GetControlAs<plat::ComboBox>(AttrPropertyDlg::kTextStyle);
        EXPECT_EQ(box->Count(), 0);
        d.Click(AttrPropertyDlg::kTextStylesButton);
        EXPECT_EQ(box->Count(), 0);
        answer = 1;
        d.Click(AttrPropertyDlg::kTextStylesButton);
        ASSERT_EQ(box->Count(), 2);
        EXPECT_EQ(box->Text(), trueType);
        d.Click(plat::kIdCancel);
    });
    EXPECT_FALSE(list.EditAttrByName(nullptr, "Clearance"));
    EXPECT_EQ(clearance->GetStyleIndex(), 0);
}

TEST_F(AttrDialogsTest, SheetListsTheAttributesTheOptionsAskFor) {
    Add(list, "Type", "R");
    Add(list, "Value", "10k");
    Add(list, "Clearance", "5");
    Add(list, "My note", "<Several values>");
    Add(list, "Gone", "<Remove>");
    struct Case {
        AttrPageOptions options;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{}, {"Clearance=5", "My note="}},
        {{.showValueAttr = 1}, {"Value=10k", "Clearance=5", "My note="}},
        {{.showAll = 1}, {"Type=R", "Value=10k", "Clearance=5", "My note="}},
    };
    for (const Case& c : cases) {
        OnRun<AttrPropertySheet>(AttrPropertySheet::kTemplateId, [&](AttrPropertySheet& d) {
            EXPECT_EQ(d.Text(), "Component U1");
            EXPECT_EQ(Rows(d), c.rows);
            for (const uint32_t id :
                 {AttrPropertyPage::kAdd, AttrPropertyPage::kDelete, AttrPropertyPage::kEdit}) {
                EXPECT_FALSE(IsShown(d, id)) << id;
            }
            EXPECT_FALSE(IsShown(d, AttrPropertyPage::kHeading));
            ExpectCloseOnly(d);
            d.Click(plat::kIdCancel);
        });
        EXPECT_EQ(list.RunPropertySheet(nullptr, "Component U1", c.options), 0);
    }
    EXPECT_EQ(list.GetCount(), 5);
}

TEST_F(AttrDialogsTest, OpenButtonOpensDocumentAndUserValuesAndSaysWhenItCannot) {
    Add(list, "Clearance", "5");
    Add(list, "Datasheet", "/docs/r.pdf");
    Add(list, "Drawing", "https://example.com/d");
    ShellOpener shell;
    OnRun<AttrPropertySheet>(AttrPropertySheet::kTemplateId, [&](AttrPropertySheet& d) {
        EXPECT_FALSE(IsEnabled(d, AttrPropertyPage::kOpen));
        Choose(d, "Clearance");
        EXPECT_FALSE(IsEnabled(d, AttrPropertyPage::kOpen));
        Choose(d, "Datasheet");
        ASSERT_TRUE(IsEnabled(d, AttrPropertyPage::kOpen));
        d.Click(AttrPropertyPage::kOpen);
        EXPECT_EQ(boxes.Count(), 0u);
        Choose(d, "Drawing");
        shell.answer = false;
        d.Click(AttrPropertyPage::kOpen);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().caption, "Error (6104)");
        d.Click(plat::kIdCancel);
    });
    AttrPropertySheet sheet(&list, {}, nullptr, "U1");
    EXPECT_EQ(sheet.RunModal(), 0);
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"/docs/r.pdf", "https://example.com/d"}));
}

TEST_F(AttrDialogsTest, DeletionsWaitForOkAndCancelPutsThemBack) {
    struct Case {
        uint8_t groupEdit;
        bool confirm;
        int32_t left;
    };
    // Cancel, OK, and OK of a group edit, which keeps a removal marker.
    const Case cases[] = {{0, false, 2}, {0, true, 1}, {1, true, 2}};
    for (const Case& c : cases) {
        AttrMgr attrs;
        Add(attrs, "Clearance", "5");
        Add(attrs, "n14540", "7");
        boxes.Queue(plat::MessageAnswer::Yes);
        OnRun<AttrPropertySheet>(AttrPropertySheet::kTemplateId, [&](AttrPropertySheet& d) {
            AttrPropertyPage* page = d.GetAttrPage();
            Choose(d, "Clearance");
            page->OnControlCommand(AttrPropertyPage::kDelete, 0, 0);
            EXPECT_EQ(boxes.Last().caption, "Warning (5404)");
            EXPECT_EQ(Rows(d), std::vector<std::string>{"n14540=7"});
            EXPECT_EQ(attrs.GetCount(), 1);
            if (c.confirm) {
                page->OnControlCommand(plat::kIdOk, 0, 0);
            }
            d.Click(plat::kIdCancel);
        });
        AttrPropertySheet sheet(&attrs, {.groupEdit = c.groupEdit});
        EXPECT_EQ(sheet.RunModal(), 0);
        EXPECT_EQ(attrs.GetCount(), c.left);
        EXPECT_EQ(attrs.FindByName("Clearance") != nullptr, c.left == 2);
        if (c.groupEdit != 0) {
            // The marker removes the attribute from each object of the group.
            EXPECT_EQ(attrs.FindByName("Clearance")->GetValue(), "<Remove>");
            AttrMgr member;
            Add(member, "Clearance", "9");
            Add(member, "n14540", "8");
            EXPECT_TRUE(member.ApplyChanges(attrs));
            EXPECT_EQ(member.FindByName("Clearance"), nullptr);
            EXPECT_EQ(member.FindByName("n14540")->GetValue(), "7");
        }
    }
}

TEST_F(AttrDialogsTest, AnotherListTakesOverThePendingDeletions) {
    Add(list, "Clearance", "5");
    AttrMgr other;
    Add(other, "Clearance", "9");
    Add(other, "n14540", "8");
    boxes.Queue(plat::MessageAnswer::Yes);
    OnRun<AttrPropertySheet>(AttrPropertySheet::kTemplateId, [&](AttrPropertySheet& d) {
        AttrPropertyPage* page = d.GetAttrPage();
        Choose(d, "Clearance");
        page->OnControlCommand(AttrPropertyPage::kDelete, 0, 0);
        page->SetList(&other);
        EXPECT_EQ(list.GetCount(), 1);
        EXPECT_EQ(Rows(d), std::vector<std::string>{"n14540=8"});
        EXPECT_EQ(page->PendingDeletionCount(), 1);
        page->OnControlCommand(plat::kIdOk, 0, 0);
        d.Click(plat::kIdCancel);
    });
    AttrPropertySheet sheet(&list, {});
    sheet.RunModal();
    EXPECT_EQ(list.FindByName("Clearance")->GetValue(), "5");
    EXPECT_EQ(other.GetCount(), 1);
}

}  // namespace
