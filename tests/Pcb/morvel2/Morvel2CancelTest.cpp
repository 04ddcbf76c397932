// The older text board import in a program with a main window: its cancel dialog owns the
// import's boxes and shows the file and line, and Cancel pressed while the file is read or its
// components are built ends the import as cancelled, with no box of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/morvel2/File2rdr.h"
#include "cmn/dialogs/CancelDlg.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/Pcb/morvel2/Morvel2Fixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

// Notes every box with the status text of the cancel dialog that owns it; on the box of the
// chosen message presses Cancel in that dialog.
class CancellingBoxes : public plat::MessageBoxPolicy {
public:
    CancellingBoxes() : previous_(plat::SetMessageBoxPolicy(this)) {}
    ~CancellingBoxes() override { plat::SetMessageBoxPolicy(previous_); }
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        const auto* dialog = dynamic_cast<const CancelDlg*>(request.owner);
        shown.push_back(request.caption + " over " +
                        (dialog != nullptr ? dialog->ItemText(CancelDlg::kStatusId) : "no dialog"));
        if (dialog != nullptr && !pressOn.empty() &&
            request.caption.find(pressOn) != std::string::npos) {
            plat::TheMessageQueue().Post(dialog->Id(), plat::kMsgCommand,
                                         plat::PackCommand(plat::kIdCancel));
        }
        return plat::DefaultAnswer(request.buttons);
    }
    std::string pressOn;
    std::vector<std::string> shown;

private:
    plat::MessageBoxPolicy* previous_;
};

class CancelTest : public dlgtest::DialogTest {
protected:
    CancelTest() : DialogTest(dlgtest::ShippedResources("Brasca")) {
        fonts_.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    }

    // Forty components of two connected pads, a stray character in line 30 and a plane layer
    // without a net, into a new board.
    int32_t Import() {
        PcbDesign design;
        test::ScopedCurrentContext context(nullptr, nullptr, &design);
        design.CreateDefaultTextStyles();
        design.CreateManagers();
        std::string text = morvel2test::kHead + "LINE 10 2 100 100 200 100 0 0 0\n";
        for (int i = 1; i <= 40; ++i) {
            const std::string n = std::to_string(i);
            text += "COMP \"R" + n + "\" \"\" \"\" \"RES\" \"\" 1000 1000 0 0 0 0 " + n + " 0\n";
            text += "PAD EL 60 60 35 AL NP \"1\" " + std::to_string(100 * i) + " 1000 " + n + " " +
                    n + " 0" + (i == 9 ? " _" : "") + "\n";
        }
        morvel2test::WriteFile(path_.str(), text);
        boxes.shown.clear();
        return ImportOlderTextDesign(path_.c_str());
    }

    test::FontScope fonts_;
    boardtest::ScopedRuleNames ruleNames_;
    CancellingBoxes boxes;

private:
    test::TempPath path_{".brd"};
};

TEST_F(CancelTest, TheDialogShowsTheFileAndLineUnderItsBoxes) {
    EXPECT_EQ(Import(), kOlderTextImported);
    ASSERT_EQ(boxes.shown.size(), 2u);
    // The status shows every 20th line; the reading is done when the plane net is made.
    EXPECT_NE(boxes.shown[0].find("Error (5016) over "), std::string::npos) << boxes.shown[0];
    EXPECT_NE(boxes.shown[0].find(".brd:      20"), std::string::npos) << boxes.shown[0];
    EXPECT_NE(boxes.shown[1].find("(5617) over "), std::string::npos) << boxes.shown[1];
    EXPECT_NE(boxes.shown[1].find(": building the components"), std::string::npos)
        << boxes.shown[1];
    EXPECT_TRUE(main.IsEnabled());
}

TEST_F(CancelTest, CancelEndsTheImportWithoutABoxOfItsOwn) {
    for (const char* pressOn : {"5016", "5617"}) {
        boxes.pressOn = pressOn;
        EXPECT_EQ(Import(), kOlderTextCancelled) << pressOn;
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_NE(boxes.shown.back().find(pressOn), std::string::npos) << boxes.shown.back();
        EXPECT_TRUE(main.IsEnabled()) << pressOn;
    }
}

}  // namespace
