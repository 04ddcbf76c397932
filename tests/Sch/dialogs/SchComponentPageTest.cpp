// The symbol sheet's component pages: the component they find, its library name, and the link
// that the component page shows and hands to the desktop's opener.
#include "Sch/dialogs/SchComponentPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sch/dialogs/SchComponentPinPage.h"
#include "Sch/dialogs/SymSht.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Records what it is asked to open and answers as told.
class RecordingShell : public ShellHooks {
public:
    // SetShellHooks hands back the hooks it replaces. They are kept so that the destructor can put
    // them back, and no later test calls into a destroyed recorder.
    RecordingShell() : previous_(SetShellHooks(this)) {}
    ~RecordingShell() override { SetShellHooks(previous_); }
    bool OpenWithShell(const std::string& target) override {
        // The target is recorded before the answer is given, so an open that fails still leaves
        // one entry. The failed-open test counts on that.
        opened.push_back(target);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;

private:
    ShellHooks* previous_;
};

// Opens the component page's link as its button does.
class LinkPage : public SchComponentPage {
public:
    using SchComponentPage::SchComponentPage;
    using SchComponentPage::LoadComponent;
    bool Press() { return OnPageCommand(); }
};

// The sheet is built in the constructor over one symbol and one netlist component. Tests then
// change the component's link or the symbol's component id and look at the result through a fresh
// page from Page().
class SchComponentPageTest : public testing::Test {
protected:
    SchComponentPageTest() {
        // The call is static, so what it clears is not tied to one sheet. Clearing it first keeps
        // an earlier test's page choice out of this one.
        MorvelPropertySheet::ForgetRememberedPages();
        // Attribute names as the shipped strings have them.
        ClearAttributeRegistry();
        // Members are constructed before this body runs, so the resource module is already loaded
        // when the names are registered. SetLink needs this registry to turn the link's name into
        // its id.
        InitAttributeRegistry();
        // The id 3 is also given to the Symbol below, and that is how the page gets from the
        // symbol to this component.
        component_ = &scene.netlist.AddComponent(3, "U3", 2, 2);
        component_->SetOriginalName("74HC00");
        symbol_ = std::make_unique<Symbol>(3);
        shown_ = symbol_.get();
        // The sheet gets the address of shown_, not the symbol itself, so shown_ has to stay in
        // place as long as the sheet does.
        sheet_ = std::make_unique<SymSht>(&shown_, SymSht::kEditMode, nullptr);
    }
    // Adds a link without removing an earlier one, so a test that sets a second link clears the
    // attribute manager first.
    void SetLink(const std::string& value) {
        auto attr = std::make_unique<Attr>(0);
        attr->AssignName(LoadResString(SchComponentPage::kLinkAttr).c_str());
        attr->SetValue(value.c_str());
        // The attribute starts with id 0 and gets its real id from the assigned name. A failure
        // here returns before the release below, so the unique_ptr still frees the attribute.
        ASSERT_EQ(attr->GetId(), SchComponentPage::kLinkAttr);
        component_->MakeAttrMgr()->Add(attr.release());
    }
    // A page over the sheet, its component resolved.
    std::unique_ptr<LinkPage> Page() {
        auto page = std::make_unique<LinkPage>(sheet_.get(), 1);
        page->LoadComponent();
        return page;
    }

    // Members are destroyed in reverse order: the sheet goes first, then the symbol, and the shell
    // hooks, message boxes, strings and scene outlast both.
    schtest::Scene scene;
    test::ScopedBuiltResourceModule resources{"Selvane"};
    test::ScriptedMessageBoxes boxes;
    RecordingShell shell;
    CmpInst* component_ = nullptr;
    std::unique_ptr<Symbol> symbol_;
    Symbol* shown_ = nullptr;
    std::unique_ptr<SymSht> sheet_;
};

TEST_F(SchComponentPageTest, TheLinkShowsItsValueButTheSeveralValuesTextShowsEmpty) {
    SetLink("docs/74hc00.pdf");
    EXPECT_EQ(Page()->GetComponentLinkText(), "docs/74hc00.pdf");
    component_->GetAttrMgr()->Clear(true);
    // Compared ignoring case; the shell still gets the value when the button is pressed.
    std::string several = LoadResString(SchComponentPage::kSeveralValues);
    for (char& c : several) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII text.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    SetLink(several);
    std::unique_ptr<LinkPage> page = Page();
    // The link equals the several-values text except for case, so the page shows nothing, yet the
    // press below hands the lowercased value on unchanged.
    EXPECT_EQ(page->GetComponentLinkText(), "");
    EXPECT_TRUE(page->Press());
    EXPECT_EQ(shell.opened, (std::vector<std::string>{several}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SchComponentPageTest, AComponentWithoutALinkOpensNothingAndSucceeds) {
    std::unique_ptr<LinkPage> page = Page();
    EXPECT_EQ(page->GetComponentLinkText(), "");
    // A missing link is not an error: the call returns true although the shell was not asked and
    // no message appeared.
    EXPECT_TRUE(page->OpenComponentLink());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SchComponentPageTest, AFailedOpenShowsTheCannotOpenMessage) {
    SetLink("datasheet.unknown-type");
    shell.answer = false;
    EXPECT_FALSE(Page()->OpenComponentLink());
    EXPECT_EQ(shell.opened.size(), 1u);
    // This has to be an ASSERT, because the next lines index the first message.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LoadResString(SchComponentPage::kCannotOpenMessage));
    EXPECT_EQ(boxes.Shown()[0].icon, plat::MessageIcon::Error);
}

// The three links cover a leading dash, a bare desktop entry and the same kind of entry behind a
// file URL. The shell would answer true here, so each false comes from the page's own check.
TEST_F(SchComponentPageTest, ALinkThatWouldRunAProgramOrPassAnOptionIsRefusedUnopened) {
    for (const char* link : {"--help", "tool.desktop", "file:///opt/x/run.desktop"}) {
        component_->MakeAttrMgr()->Clear(true);
        SetLink(link);
        // Emptied in each round so that the count of 1 below belongs to this link alone.
        boxes.Clear();
        EXPECT_FALSE(Page()->OpenComponentLink()) << link;
        ASSERT_EQ(boxes.Shown().size(), 1u) << link;
        EXPECT_EQ(boxes.Shown()[0].text, LoadResString(SchComponentPage::kCannotOpenMessage));
    }
    // The recorder is not emptied between rounds, so one check after the loop covers all three
    // links.
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(SchComponentPageTest, TheSymbolSheetShowsBothPagesOverTheSymbolsComponent) {
    test::ScriptedDialogs dialogs;
    int runs = 0;
    dialogs.On(SymSht::kTemplateId, [&](plat::Dialog& d) {
        // Counted because the checks inside the script would be skipped without notice if the
        // dialog did not open. The expected 1 at the end rules that out.
        ++runs;
        auto& sheet = dynamic_cast<SymSht&>(d);
        auto* page = dynamic_cast<SchComponentPage*>(sheet.GetPage(SymSht::kComponentPage));
        ASSERT_NE(page, nullptr);
        EXPECT_NE(dynamic_cast<SchComponentPinPage*>(sheet.GetPage(SymSht::kComponentPinPage)),
                  nullptr);
        ASSERT_TRUE(sheet.SelectTab(SymSht::kComponentPage));
        sheet.ShowCurrentPage();
        EXPECT_EQ(page->GetItemText(ComponentPage::kName), "74HC00");
        ASSERT_TRUE(sheet.SelectTab(SymSht::kComponentPinPage));
        sheet.ShowCurrentPage();
        d.Click(plat::kIdCancel);
    });
    Symbol* shown = symbol_.get();
    SymSht sheet(&shown, SymSht::kEditMode, nullptr);
    sheet.RunModal();
    EXPECT_EQ(runs, 1);
}

TEST_F(SchComponentPageTest, APageFindsTheSymbolsComponentAndNoneForSeveral) {
    std::unique_ptr<LinkPage> page = Page();
    char name[8];
    // The name has six characters and needs seven bytes with its terminator, so it fits the buffer
    // of 8. The returned 6 leaves the terminator out.
    EXPECT_EQ(page->GetComponentLibraryName(name, sizeof name), 6);
    EXPECT_STREQ(name, "74HC00");
    EXPECT_EQ(SchComponentPage::ResolveSheetComponent(sheet_.get()), component_);
    // With -1 the symbol names no component. The same sheet now resolves to nullptr, so the lookup
    // reads the symbol at each call and not a result kept from before.
    symbol_->SetComponentId(-1);
    EXPECT_EQ(SchComponentPage::ResolveSheetComponent(sheet_.get()), nullptr);
}

}  // namespace
