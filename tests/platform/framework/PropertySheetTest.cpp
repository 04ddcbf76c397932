// Property sheets and the page host under them: tabs, the active page, kill-active, Apply, OK
// and Cancel, and pages made and destroyed as they are shown.
#include "platform/framework/PropertySheet.h"

#include <gtest/gtest.h>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/TabControl.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using namespace plat;

// Edit 601 exists only on the first page and checkbox 602 only on the second, so finding one of
// them tells which page has a window. The second page is the larger one, which decides the size of
// the page area.
const char* const kPages = R"(
DIALOG 501 0 0 150 80
    CAPTION "General"
    STYLE CHILD
    EDIT 601 4 4 60 12
END
DIALOG 502 0 0 240 140
    CAPTION "Colours"
    STYLE CHILD
    CHECKBOX 602 4 4 60 12 "Grid"
END
DIALOG 510 0 0 200 120
    CAPTION "Host"
    TABS 998 4 4 190 100
    STATIC 999 8 20 180 80
    PUSHBUTTON 1 100 104 40 12 "OK" DEFAULT
END
)";

// Both pages write to one log, so the order of calls across pages can be compared. The two refuse
// flags let a test make a page object in the middle of a run.
class LoggingPage : public PropertyPage {
public:
    LoggingPage(uint32_t id, std::string name, std::vector<std::string>* log)
        : PropertyPage(id), name_(std::move(name)), log_(log) {}
    bool refuseLeave = false;
    bool refuseApply = false;
    std::string kept;
    void OnSetActive() override { log_->push_back(name_ + " active"); }
    // The text is read while the page's controls still exist. The second page has no control 601
    // and keeps nothing. The call is logged before the answer, so a refused leave appears in the
    // log as well.
    bool OnKillActive() override {
        log_->push_back(name_ + " leave");
        if (GetControl(601) != nullptr) {
            kept = ItemText(601);
        }
        return !refuseLeave;
    }
    bool OnApply() override {
        log_->push_back(name_ + " apply");
        // On a refusal the base class's OnApply is not called.
        return !refuseApply && PropertyPage::OnApply();
    }
    void OnReset() override { log_->push_back(name_ + " reset"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class PropertySheetTest : public testing::Test {
protected:
    void SetUp() override { TheMessageQueue().Reset(); }
    void TearDown() override { TheMessageQueue().Reset(); }
    HeadlessBackend backend;
    test::ScopedResourceModule module{kPages};
    test::ScriptedDialogs scripts;
    std::vector<std::string> log;
    // The pages hold the address of the log, so it has to be declared before them and outlive
    // them.
    LoggingPage general{501, "general", &log};
    LoggingPage colours{502, "colours", &log};
};

TEST_F(PropertySheetTest, TabsSwitchPagesThatMayRefuseToBeLeftAndOkAppliesThemAll) {
    PropertySheet sheet("Options");
    sheet.AddPage(&general);
    sheet.AddPage(&colours);
    // The script runs inside the sheet's RunModal in place of a user and has to end the dialog
    // itself, here with the click on OK.
    scripts.On(0, [&](Dialog& d) {
        auto* tabs = d.GetControlAs<TabControl>(PropertySheet::kTabsId);
        EXPECT_EQ(tabs->Title(1), "Colours");
        EXPECT_EQ(sheet.ActivePage(), &general);
        // The edit belongs to the page, but is reached through the sheet. Its text is kept each
        // time the page is asked to leave, so "12" is still there after the page was hidden.
        d.TypeInto(601, "12");
        general.refuseLeave = true;
        tabs->Choose(1);  // refused: the tab goes back
        EXPECT_EQ(tabs->Selected(), 0);
        general.refuseLeave = false;
        tabs->Choose(1);
        EXPECT_EQ(sheet.ActivePage(), &colours);
        EXPECT_TRUE(colours.IsShown());
        EXPECT_FALSE(general.IsShown());
        EXPECT_NE(d.GetControl(602), nullptr);  // the page's controls through the sheet
        EXPECT_FALSE(d.GetControl(PropertySheet::kApplyId)->IsEnabled());
        colours.SetModified();
        EXPECT_TRUE(d.GetControl(PropertySheet::kApplyId)->IsEnabled());
        // OK first asks the active page to leave, then applies the pages in the order they were
        // added, not the order they were last shown.
        d.Click(kIdOk);
    });
    EXPECT_EQ(sheet.RunModal(), kIdOk);
    EXPECT_EQ(general.kept, "12");
    EXPECT_EQ(log, (std::vector<std::string>{"general active", "general leave", "general leave",
                                             "colours active", "colours leave", "general apply",
                                             "colours apply"}));
    // The page area is as large as the largest page: 240 by 140 units.
    EXPECT_EQ(sheet.MapDialogRect(sheet.Template()->controls[1].rect).Width(), 360);
}

TEST_F(PropertySheetTest, CancelResetsThePagesShownAndAnApplyThatFailsKeepsTheSheetOpen) {
    PropertySheet sheet("Options");
    sheet.AddPage(&general);
    sheet.AddPage(&colours);
    sheet.SetActivePage(1);  // opens on the second page
    // The first page would refuse, but it is not shown in this sheet and so is not asked; the OK
    // succeeds.
    general.refuseApply = true;
    scripts.On(0, [&](Dialog& d) {
        d.Click(kIdOk);  // refused by nobody shown: only colours applies
        EXPECT_FALSE(d.IsRunningModal());
    });
    EXPECT_EQ(sheet.RunModal(), kIdOk);
    EXPECT_EQ(log, (std::vector<std::string>{"colours active", "colours leave", "colours apply"}));

    log.clear();
    PropertySheet again("Options");
    again.AddPage(&general);
    again.AddPage(&colours);
    scripts.On(0, [&](Dialog& d) {
        // The refusal comes after the leave, and the sheet stays open on the same page. Cancel
        // then resets the first page alone, as the second was not shown, so the log has no entry
        // for it.
        d.Click(kIdOk);  // general refuses to apply
        EXPECT_TRUE(d.IsRunningModal());
        d.Click(kIdCancel);
    });
    EXPECT_EQ(again.RunModal(), kIdCancel);
    EXPECT_EQ(log, (std::vector<std::string>{"general active", "general leave", "general apply",
                                             "general reset"}));
}

TEST_F(PropertySheetTest, APageHostKeepsOneLivingPageAndAnnouncesWhatItDoes) {
    struct HostDialog : Dialog {
        using Dialog::Dialog;
        std::vector<std::pair<int32_t, int64_t>> heard;
        int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override {
            // The host reports to its dialog as commands from the placeholder's id. They are
            // recorded and answered here; other ids go on to the dialog's own handling.
            if (id == 999) {
                heard.push_back({code, extra});
                return 1;
            }
            return Dialog::OnCommand(id, code, extra);
        }
    };
    HostDialog dialog(510);
    ASSERT_TRUE(dialog.CreateModeless());
    PageHost host;
    EXPECT_FALSE(host.Init(dialog, 999, 12345));  // no such placeholder
    ASSERT_TRUE(host.Init(dialog, 999, 999));
    // With room for one living page, showing the second has to give up the window of the first.
    host.SetLimit(1);
    EXPECT_EQ(host.AddPage(501, PageHost::kDestroyWhenHidden), 1);
    EXPECT_EQ(host.AddPage(502, PageHost::kDestroyWhenHidden), 2);
    EXPECT_TRUE(host.Show(1));
    // The text lives only in the page's window. When that is destroyed on hiding, the text is
    // lost, and the page comes back with an empty edit.
    dialog.SetItemText(601, "typed");
    EXPECT_TRUE(host.Show(2));
    EXPECT_EQ(host.LivingCount(), 1);
    EXPECT_EQ(dialog.GetControl(601), nullptr);  // the first page's window is gone
    EXPECT_TRUE(host.Show(1));
    EXPECT_EQ(dialog.ItemText(601), "");  // made anew
    EXPECT_EQ(host.PageWindow(1)->GetRect(), dialog.GetControl(999)->GetRect());
    EXPECT_FALSE(host.Show(3));
    // The first Show gives 1,1 twice. Show(2) gives 1,2, then 2,1 for the page it leaves, then 1,2
    // again, and the return to page 1 mirrors that. The failed Show(3) reports nothing.
    EXPECT_EQ(dialog.heard, (std::vector<std::pair<int32_t, int64_t>>{
                                {1, 1}, {1, 1}, {1, 2}, {2, 1}, {1, 2}, {1, 1}, {2, 2}, {1, 1}}));
    // The host lets go of its pages while the dialog that holds them still exists.
    host.Free();
    EXPECT_EQ(host.PageCount(), 0);
    dialog.Destroy();
}

}  // namespace
