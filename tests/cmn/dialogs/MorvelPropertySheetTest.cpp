// Property sheets: pages built anew on every visit, the tab remembered per sheet template,
// OK and Cancel through every page, the view-only form, and the helpers beside the sheets
// (saved dialog positions, list view selection).
#include "cmn/dialogs/MorvelPropertySheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmn/dialogs/DialogPosition.h"
#include "cmn/dialogs/ListCtrlHelpers.h"
#include "cmn/shell/IniFile.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ListView.h"
#include "platform/framework/TabControl.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

// Each page template has one control with an id of its own, so looking up 1101, 1201 or 1301 tells
// which page is built at the moment. 998 is the tab bar and 999 the area the pages fill.
const char* const kMorvelPropertySheetTemplates = R"(
STRINGTABLE
    25092 "Close"
END
DIALOG 500 0 0 220 160
    CAPTION "Pad properties"
    TABS 998 4 4 212 12 "General|Shape|Drill"
    STATIC 999 4 18 212 110
    PUSHBUTTON 1 110 140 50 14 "OK" DEFAULT TABSTOP
    PUSHBUTTON 2 166 140 50 14 "Cancel" TABSTOP
END
DIALOG 501 0 0 212 110
    STYLE CHILD
    EDIT 1101 4 4 80 12 TABSTOP
END
DIALOG 502 0 0 212 110
    STYLE CHILD
    CHECKBOX 1201 4 4 80 10 "Plated"
END
DIALOG 503 0 0 212 110
    STYLE CHILD
    STATIC 1301 4 4 80 10 "Drill"
END
)";

constexpr uint32_t kSheet = 500;
// Used in rotation, so a sheet can have more pages than there are templates.
constexpr uint32_t kPageTemplates[] = {501, 502, 503};

// Writes down what the sheet tells it; its answers are the test's.
class LogPage : public MorvelPropertyPage {
public:
    LogPage(MorvelPropertySheet* sheet, std::string name, std::vector<std::string>* log)
        : MorvelPropertyPage(sheet), name_(std::move(name)), log_(log) {}

    bool OnInitPage() override {
        Note("init");
        // The edit control is new on each visit, but the page object stays. Text kept in the
        // object at the last leave is written back here; without it the field starts empty.
        if (editText) {
            SetItemText(1101, editText->c_str());
        }
        return true;
    }
    bool OnLeavePage() override {
        Note("leave");
        if (keepEdit) {
            // Has to be read here, while the page's controls still exist; after the change of tab
            // they are gone.
            editText = GetItemText(1101);
        }
        // False keeps the sheet open on OK, but does not hold back a change of tab.
        return leaveAnswer;
    }
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override {
        Note("command " + std::to_string(id) + " " + std::to_string(code));
        // OK and Cancel answer as the test has set them, and false means the page objects. Id 0 is
        // accepted, and commands with other ids are answered with false.
        return id == 1 ? okAnswer : id == 2 ? cancelAnswer : id == 0;
    }
    void OnKeyDown(KeyInfo key) override { Note("key " + std::to_string(key.key)); }

    bool leaveAnswer = true;
    bool okAnswer = true;
    bool cancelAnswer = true;
    bool keepEdit = false;
    std::optional<std::string> editText;

private:
    void Note(const std::string& what) { log_->push_back(name_ + " " + what); }
    std::string name_;
    // Belongs to the fixture and is shared by all pages of a sheet, so the entries show the order
    // across pages.
    std::vector<std::string>* log_;
};

class TestSheet : public MorvelPropertySheet {
public:
    TestSheet(std::vector<std::string>* log, int32_t pageCount = 3)
        : MorvelPropertySheet(kSheet, nullptr), log_(log), pageCount_(pageCount) {}
    // The cast is valid because OnInitControls adds nothing but LogPage objects.
    LogPage* Page(int32_t index) const { return static_cast<LogPage*>(GetPage(index)); }
    plat::TabControl* TabBar() const { return GetControlAs<plat::TabControl>(kTabControlId); }

    // Called once the pages exist but before the base class chooses and shows the first one.
    // Disabling a tab has to happen in that gap, or the remembered tab would already be open.
    std::function<void(TestSheet&)> beforeBase;

protected:
    bool OnInitControls() override {
        // The order matters: first the tab bar and the area, then the pages, then the test's hook,
        // and the base class last, since it works on what the others have set up.
        InitPageArea(kTabControlId, kPageAreaId);
        for (int32_t i = 0; i < pageCount_; ++i) {
            AddPage(kPageTemplates[i % 3],
                    std::make_unique<LogPage>(this, "p" + std::to_string(i), log_));
        }
        if (beforeBase) {
            beforeBase(*this);
        }
        return MorvelPropertySheet::OnInitControls();
    }

private:
    std::vector<std::string>* log_;
    int32_t pageCount_;
};

class MorvelPropertySheetTest : public dlgtest::DialogTest {
protected:
    MorvelPropertySheetTest() : DialogTest(kMorvelPropertySheetTemplates) {
        // The remembered tabs belong to the class, not to a sheet, so they outlive each test. They
        // are cleared before and after, or the order of the tests would decide which tab opens.
        MorvelPropertySheet::ForgetRememberedPages();
    }
    ~MorvelPropertySheetTest() override { MorvelPropertySheet::ForgetRememberedPages(); }

    // Runs a sheet whose script ends by pressing the button; answers the sheet's result.
    int32_t Run(TestSheet& sheet, const std::function<void(TestSheet&)>& script) {
        // The script is registered first, because RunModal returns only when the sheet has closed.
        OnRun<TestSheet>(kSheet, script);
        return sheet.RunModal();
    }

    std::vector<std::string> log;
};

TEST_F(MorvelPropertySheetTest, SheetReopensOnItsLastTabAndRebuildsEachPageItShows) {
    TestSheet first(&log);
    EXPECT_EQ(Run(first,
                  [](TestSheet& s) {
                      EXPECT_EQ(s.GetCurrentIndex(), 0);
                      EXPECT_NE(s.GetControl(1101), nullptr);
                      s.TabBar()->Choose(2);
                      EXPECT_EQ(s.GetCurrentIndex(), 2);
                      EXPECT_NE(s.GetControl(1301), nullptr);
                      // The first page's edit field must be gone, not just hidden, and the page
                      // host must have one living page left.
                      EXPECT_EQ(s.GetControl(1101), nullptr);
                      EXPECT_EQ(s.FindPageHost(999)->LivingCount(), 1);
                      s.Click(plat::kIdCancel);
                  }),
              0);
    // A page is initialised twice each time it is shown. Page 1 was never opened, so it has no
    // init entry, yet Cancel asks it along with the others, in page order. The log is checked here
    // because the sheets below add to the same one.
    EXPECT_EQ(log, (std::vector<std::string>{"p0 init", "p0 init", "p0 leave", "p2 init", "p2 init",
                                             "p2 command 0 1", "p0 command 2 0", "p1 command 2 0",
                                             "p2 command 2 0"}));

    TestSheet again(&log);
    Run(again, [](TestSheet& s) {
        EXPECT_EQ(s.GetCurrentIndex(), 2);
        s.Click(plat::kIdCancel);
    });

    // Fewer pages than the remembered tab: the first one.
    TestSheet shorter(&log, 2);
    // Tab 2 is remembered from the sheets before, but this one has only tabs 0 and 1. It opens on
    // 0, and 0 is what is remembered afterwards.
    Run(shorter, [](TestSheet& s) {
        EXPECT_EQ(s.GetCurrentIndex(), 0);
        s.Click(plat::kIdCancel);
    });
    EXPECT_EQ(MorvelPropertySheet::RememberedPage(kSheet), 0);

    // A disabled remembered tab is forgotten.
    TestSheet disabling(&log);
    // Cancelled with tab 1 open, so that 1 is the remembered tab when the next sheet disables it.
    Run(disabling, [](TestSheet& s) {
        s.TabBar()->Choose(1);
        s.Click(plat::kIdCancel);
    });
    TestSheet disabled(&log);
    disabled.beforeBase = [](TestSheet& s) { s.DisableTab(1); };
    Run(disabled, [](TestSheet& s) {
        EXPECT_EQ(s.GetCurrentIndex(), 0);
        EXPECT_TRUE(s.IsTabDisabled(1));
        // A disabled tab cannot be chosen later either; the tab bar refuses and says so.
        EXPECT_FALSE(s.TabBar()->Choose(1));
        s.Click(plat::kIdCancel);
    });
}

TEST_F(MorvelPropertySheetTest, PagesDecideOkAndCancel) {
    TestSheet sheet(&log);
    const int32_t result = Run(sheet, [](TestSheet& s) {
        // The current page's input is refused: OK keeps the sheet, a tab change still goes.
        s.Page(0)->leaveAnswer = false;
        s.Click(plat::kIdOk);
        EXPECT_TRUE(s.IsRunningModal());
        s.TabBar()->Choose(1);
        EXPECT_EQ(s.GetCurrentIndex(), 1);
        // Another page objects to OK, then to Cancel.
        s.Page(2)->okAnswer = false;
        s.Click(plat::kIdOk);
        EXPECT_TRUE(s.IsRunningModal());
        s.Page(1)->cancelAnswer = false;
        s.Click(plat::kIdCancel);
        EXPECT_TRUE(s.IsRunningModal());
        // Two refusals are still set and must not matter now: page 0 would refuse to be left but
        // is no longer current, and page 1 objects only to Cancel.
        s.Page(2)->okAnswer = true;
        s.Click(plat::kIdOk);
    });
    EXPECT_EQ(result, 1);

    TestSheet cancelled(&log);
    EXPECT_EQ(Run(cancelled, [&](TestSheet& s) { backend.KeyDown(plat::kKeyEscape); }), 0);
    // Both sheets have closed completely, including the one that refused several times.
    EXPECT_EQ(ADialog::OpenModalCount(), 0);
}

TEST_F(MorvelPropertySheetTest, PageKeepsOnlyWhatItTookWhenLeft) {
    TestSheet sheet(&log);
    Run(sheet, [](TestSheet& s) {
        // keepEdit is still off, so R12 goes with the page's controls and the field comes back
        // empty. With keepEdit on, R13 is stored at the leave and written back on return.
        s.TypeInto(1101, "R12");
        s.TabBar()->Choose(1);
        s.TabBar()->Choose(0);
        EXPECT_EQ(s.GetItemText(1101), "");
        s.Page(0)->keepEdit = true;
        s.TypeInto(1101, "R13");
        s.TabBar()->Choose(1);
        // Sent to the sheet itself while page 1 is open; the sheet has to pass the key on to its
        // current page, as the log confirms with key code 46.
        s.Send(plat::kMsgKeyDown, plat::kKeyDelete);
        s.TabBar()->Choose(0);
        EXPECT_EQ(s.GetItemText(1101), "R13");
        s.Click(plat::kIdCancel);
    });
    EXPECT_NE(std::find(log.begin(), log.end(), "p1 key 46"), log.end());
}

TEST_F(MorvelPropertySheetTest, ThirteenthPageIsRefused) {
    TestSheet sheet(&log, 13);
    // In place before Run, because the pages are added while the sheet opens. One page too many
    // gives one assert, and the sheet still opens with the pages it took.
    test::AssertRecorder rec;
    Run(sheet, [](TestSheet& s) {
        EXPECT_EQ(s.GetPageCount(), MorvelPropertySheet::kMaxPages);
        s.Click(plat::kIdCancel);
    });
    EXPECT_EQ(rec.Count(), 1u);
    EXPECT_TRUE(rec.Raised("cmn/MorvelPropertySheet"));
}

TEST_F(MorvelPropertySheetTest, ViewOnlySheetHidesOkRelabelsCancelAndAnswersZero) {
    // Every way out: the relabelled button, Esc, and Enter (which presses the focused button).
    for (const int32_t way : {0, plat::kKeyEscape, plat::kKeyEnter}) {
        TestSheet sheet(&log);
        // Done before the base class initialises the sheet, so it already finds OK hidden and
        // Cancel renamed when the first page is shown.
        sheet.beforeBase = [](TestSheet& s) {
            s.ShowItem(plat::kIdOk, false);
            s.SetItemTextById(plat::kIdCancel, 25092);
            s.MoveItemToBottom(plat::kIdCancel, 0);
        };
        // The template makes OK the default button, so Enter is the risky way out: it must not end
        // the sheet with 1 through the hidden button.
        EXPECT_EQ(Run(sheet,
                      [&](TestSheet& s) {
                          EXPECT_FALSE(s.GetControl(plat::kIdOk)->IsShown());
                          EXPECT_EQ(s.GetItemText(plat::kIdCancel), "Close");
                          if (way == 0) {
                              s.Click(plat::kIdCancel);
                          } else {
                              backend.KeyDown(way);
                          }
                      }),
                  0)
            << way;
    }
}

TEST(DialogPositionTest, SavedPositionsAreRestoredOnlyWhenWholeAndOnTheOwner) {
    test::ScopedTempConfig config;
    IniFile settings;
    // The settings file lies in a temporary folder, so the user's own settings are not touched.
    ASSERT_TRUE(settings.OpenIn("Ombrix", "Brasca", config.Folder("prog").string(),
                                config.Folder("cwd").string(), true));
    settings.SetSection("Brasca");
    IniFile* previous = TheIniFile;
    TheIniFile = &settings;

    plat::Window owner;
    ASSERT_TRUE(owner.Create(nullptr, {0, 0, 800, 600}, true));
    plat::Window picker;
    ASSERT_TRUE(picker.Create(nullptr, {10, 20, 110, 70}, true));
    // The owner gives the area in which a restored position has to lie, here 800 by 600.
    picker.SetOwner(&owner);
    SaveDialogPosition("SelectionPickerDlg", &picker);
    char saved[40];
    settings.SetSection("DialogPosition");
    settings.GetString("SelectionPickerDlg", saved, sizeof saved, "");
    // Stored as left, top, width and height, not as two corners: 10 to 110 is a width of 100, and
    // 20 to 70 a height of 50.
    EXPECT_STREQ(saved, "10,20,100,50");

    struct Case {
        const char* value;
        bool withSize;
        plat::Rect expected;
    };
    // The first two differ only in withSize: without it the picker keeps its 100 by 50 and just
    // moves. The rest leave it where it was: a size asked for but not stored, a place outside the
    // owner, text that is no number, and a left edge that overflows once the width is added.
    const Case cases[] = {
        {"30,40,200,100", true, {30, 40, 230, 140}},
        {"30,40,200,100", false, {30, 40, 130, 90}},
        {"30,40", true, {10, 20, 110, 70}},
        {"900,700,50,50", true, {10, 20, 110, 70}},
        {"x,40", false, {10, 20, 110, 70}},
        {"2147483647,0,10,10", true, {10, 20, 110, 70}},
    };
    for (const Case& c : cases) {
        settings.SetSection("DialogPosition");
        settings.WriteString("SelectionPickerDlg", c.value);
        // Another section is selected before the call, so the check at the end of the loop shows
        // that restoring a position gives back the section that was current.
        settings.SetSection("Brasca");
        // Back to the start each time; otherwise a refused value would leave the picker at the
        // previous case's position.
        picker.SetRect({10, 20, 110, 70});
        RestoreDialogPosition("SelectionPickerDlg", &picker, c.withSize);
        EXPECT_EQ(picker.ScreenRect(), c.expected) << c.value;
        EXPECT_EQ(settings.GetSection(), std::optional<std::string>("Brasca"));
    }
    // The local settings object is about to be destroyed, so the global must not go on pointing at
    // it.
    TheIniFile = previous;
}

TEST(ListCtrlHelpersTest, SelectionHelpersTouchOnlyItemsThatExist) {
    plat::Window host;
    ASSERT_TRUE(host.Create(nullptr, {0, 0, 100, 100}));
    plat::ListView list(1, 0);
    ASSERT_TRUE(list.Create(&host, {0, 0, 100, 100}));
    for (const char* name : {"C1", "C2", "C3"}) {
        list.InsertItem(list.Count(), name);
    }
    EXPECT_EQ(ListCtrlFirstSelected(list), -1);
    EXPECT_TRUE(ListCtrlSelect(list, 0, true));
    EXPECT_TRUE(ListCtrlSelect(list, 2, true));
    // Three items have the indexes 0 to 2, so 3 is the first one past the end. It is refused and
    // the selection stays as it is.
    EXPECT_FALSE(ListCtrlSelect(list, 3, true));
    // Items 0 and 2 were selected; both are cleared and only 1 is left.
    EXPECT_TRUE(ListCtrlSelectOnly(list, 1));
    EXPECT_EQ(list.SelectedItems(), std::vector<int32_t>{1});
    // The answer is false because there is no item -1, but the old selection is cleared all the
    // same, as the next check shows.
    EXPECT_FALSE(ListCtrlSelectOnly(list, -1));
    EXPECT_EQ(ListCtrlFirstSelected(list), -1);
    // Focus is kept apart from the selection, which is empty at this point.
    EXPECT_TRUE(ListCtrlFocus(list, 2, true));
    EXPECT_EQ(list.FocusedItem(), 2);
    EXPECT_TRUE(ListCtrlSetIndent(list, 2, 3));
    EXPECT_EQ(list.ItemIndent(2), 3);
    EXPECT_FALSE(ListCtrlIsSelected(list, 7));
}

}  // namespace
