// The framework property sheet base: a sheet opens on the page that was active when the last
// such sheet closed, by OK or Cancel.
#include "cmn/optiondialogs/APropertySheet.h"

#include <gtest/gtest.h>

#include "tests/cmn/fixtures/DialogFixture.h"

namespace {

const char* const kTemplates = R"(
DIALOG 601 0 0 100 60
    CAPTION "First"
    STYLE CHILD
END
DIALOG 602 0 0 100 60
    CAPTION "Second"
    STYLE CHILD
END
)";

class APropertySheetTest : public dlgtest::DialogTest {
protected:
    APropertySheetTest() : DialogTest(kTemplates) { APropertySheet::ResetLastActivePage(); }
    ~APropertySheetTest() override { APropertySheet::ResetLastActivePage(); }

    // Runs a two-page sheet; the script sees the page it opened on and may change it.
    int32_t OpensOn(int32_t switchTo, int32_t closeWith) {
        APropertyPage first(601);
        APropertyPage second(602);
        APropertySheet sheet("Options");
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        int32_t opened = -1;
        scripts.On(0, [&](plat::Dialog& dialog) {
            auto& running = dynamic_cast<APropertySheet&>(dialog);
            opened = running.ActiveIndex();
            if (switchTo >= 0) {
                running.SetActivePage(switchTo);
            }
            dialog.Click(static_cast<uint32_t>(closeWith));
        });
        sheet.RunModal();
        return opened;
    }
};

TEST_F(APropertySheetTest, ASheetReopensOnTheLastActivePage) {
    EXPECT_EQ(OpensOn(1, plat::kIdOk), 0);
    EXPECT_EQ(OpensOn(-1, plat::kIdCancel), 1);
    EXPECT_EQ(OpensOn(0, plat::kIdCancel), 1);
    EXPECT_EQ(OpensOn(-1, plat::kIdOk), 0);
    EXPECT_EQ(APropertySheet::LastActivePage(), 0);
}

}  // namespace
