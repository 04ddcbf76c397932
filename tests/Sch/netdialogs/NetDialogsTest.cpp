// The merge-net and net-name dialogs: which typed names end them and which boxes refuse a name.
#include "Sch/netdialogs/MergeNetDlg.h"
#include "Sch/netdialogs/NetNameDlg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/Message.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/Sch/nets/NetFixture.h"
#include "tests/support/SchSheetBuilder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Scripts the merge-net and net-name dialogs against a design with three known nets. A test
// registers a handler in dialogs, RunModal calls it while the dialog is up, and boxes keeps the
// message boxes shown meanwhile for LastBoxIs to read.
class NetDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(scene.mgr, nullptr);
        for (const char* name : {"VCC", "GND", "OTHER"}) {
            const int32_t id = test::SchSheetBuilder::NetId(name);
            ASSERT_GT(id, 0) << name;
            ids.push_back(id);
        }
        // OTHER has a net id but is no candidate, so typing it reaches the refusal for a name used
        // elsewhere. VCC comes before GND here, the reverse of the listed order, so the first
        // listed name is not simply the first id.
        candidates = {ids[0], ids[1]};
    }
    // The message of the last box shown, by its text.
    bool LastBoxIs(uint32_t id) const {
        // The count is tested first, so with no box shown the answer is false and Last() is not
        // called.
        return boxes.Count() > 0 &&
               boxes.Last().text.find(LoadResString(id)) != std::string::npos;
    }

    test::ScopedSchEnvironment environment;
    test::NetScene scene;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
    std::vector<int32_t> ids;
    std::vector<int32_t> candidates;
};

TEST_F(NetDialogsTest, MergeNetNamesAreUpperCasedAndMustBeCandidatesOrNew) {
    struct Case {
        const char* typed;
        int32_t result;
        uint32_t box;  // 0: none
    };
    // At 31 characters the name is refused as invalid. The string must outlive the table, because
    // its case keeps only the c_str() pointer.
    const std::string tooLong(31, 'A');
    const Case cases[] = {
        {"gnd", 1, 0},
        {"FRESH", 1, 0},
        {"other", 0, MergeNetDlg::kNameElsewhere},
        {"", 0, MergeNetDlg::kInvalidName},
        {"TWO WORDS", 0, MergeNetDlg::kInvalidName},
        {tooLong.c_str(), 0, MergeNetDlg::kInvalidName},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        dialogs.On(MergeNetDlg::kTemplateId, [&](plat::Dialog& d) {
            d.TypeInto(MergeNetDlg::kNames, c.typed);
            d.Click(plat::kIdOk);
            // A refused name leaves the dialog running, and Cancel then ends it with result 0. An
            // accepted name has already ended it with 1, so the click is skipped.
            if (d.IsRunningModal()) {
                d.Click(plat::kIdCancel);
            }
        });
        MergeNetDlg dialog(&candidates, false);
        EXPECT_EQ(dialog.RunModal(), c.result) << c.typed;
        if (c.box == 0) {
            EXPECT_EQ(boxes.Count(), 0u) << c.typed;
        } else {
            EXPECT_TRUE(LastBoxIs(c.box)) << c.typed;
        }
        if (c.result == 1) {
            std::string upper = c.typed;
            for (char& ch : upper) {
                // std::toupper is undefined for negative values, hence the cast through unsigned
                // char.
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            EXPECT_EQ(dialog.ChosenName(), upper);
        }
    }
}

TEST_F(NetDialogsTest, MergeNetListsTheCandidatesInNaturalOrderAndHeadlessTakesTheFirst) {
    MergeNetDlg dialog(&candidates, false);
    EXPECT_EQ(dialog.RunModal(), 1);
    char name[8] = {};
    // The result is the length without the terminator: 3 for GND, which was sorted ahead of VCC.
    EXPECT_EQ(dialog.GetChosenName(name, sizeof name), 3);
    EXPECT_STREQ(name, "GND");
}

TEST_F(NetDialogsTest, NetNameRefusesBlanksAndWithoutCancelIgnoresCommandTwo) {
    char name[31] = "NET1";
    dialogs.On(NetNameDlg::kTemplateId, [&](plat::Dialog& d) {
        EXPECT_EQ(d.ItemText(NetNameDlg::kName), "NET1");
        EXPECT_FALSE(d.Click(plat::kIdCancel));  // hidden
        // The hidden button cannot be clicked, so the cancel command is sent straight to the
        // dialog, which must stay open.
        plat::Message escape;
        escape.id = plat::kMsgCommand;
        escape.first = plat::PackCommand(plat::kIdCancel);
        d.HandleMessage(escape);
        EXPECT_TRUE(d.IsRunningModal());
        // The blank raises the box that LastBoxIs finds after the run; "clk" then ends the dialog
        // and raises none.
        d.TypeInto(NetNameDlg::kName, "A B");
        d.Click(plat::kIdOk);
        EXPECT_TRUE(d.IsRunningModal());
        d.TypeInto(NetNameDlg::kName, "clk");
        d.Click(plat::kIdOk);
    });
    NetNameDlg dialog(name, sizeof name, false, false);
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_TRUE(LastBoxIs(NetNameDlg::kInvalidName));
    EXPECT_STREQ(name, "clk");  // stored as typed; the net upper-cases it
}

}  // namespace
