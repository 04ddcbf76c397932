// The schematic viewer's custom reports command, started headless on a copy of the example: the
// dialog opens with the design's definitions and Generate writes every checked report beside
// the design; headless the dialog takes OK and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Sch/app/SchApp.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "cmn/reports/CustomReports.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/Message.h"
#include "platform/framework/UnansweredDialogs.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kCustomReports = 32946;

class SelvaneCustomReports : public SchAppTest {
protected:
    void SetUp() override {
        SchAppTest::SetUp();
        design_ = folders_.Folder("design") / "generated.sch";
        fs::copy_file(ExampleSchematic(), design_, fs::copy_options::overwrite_existing);
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({design_.string()}), 1);
        ASSERT_NE(CurrentSchDesign(), nullptr);
    }
    void TearDown() override {
        Shut(*app_);
        app_.reset();
        SchAppTest::TearDown();
    }
    void Command(uint32_t id) {
        app_->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(id));
        plat::TheMessageQueue().Pump();
    }
    // The report files of the design's definitions that lie beside it.
    int32_t ReportsWritten() const {
        int32_t count = 0;
        for (const auto& definition : CurrentSchDesign()->reportMgr->definitions) {
            const fs::path report =
                design_.parent_path() / ("generated." + std::string(definition->fileName));
            count += fs::exists(report) ? 1 : 0;
        }
        return count;
    }

    fs::path design_;
    std::unique_ptr<SchApp> app_;
};

// No command of the schematic viewer opened its custom reports.
TEST_F(SelvaneCustomReports, TheCommandOpensTheDialogAndGenerateWritesTheReports) {
    ASSERT_EQ(CurrentSchDesign()->reportMgr->definitions.size(), 8u);
    ScriptedDialogs dialogs;
    dialogs.On(CustomReportsDlg::kTemplateId, [](plat::Dialog& d) {
        d.Click(CustomReportsDlg::kFileOnly);
        d.Click(CustomReportsDlg::kDelimited);
        d.Click(CustomReportsDlg::kCheckAll);
        d.Click(CustomReportsDlg::kGenerate);
        d.Click(plat::kIdOk);
    });
    Command(kCustomReports);
    ASSERT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(dialogs.Runs()[0].caption, "Custom Reports");
    EXPECT_EQ(ReportsWritten(), 8);
}

TEST_F(SelvaneCustomReports, HeadlessTheDialogIsAnsweredAndWritesNothing) {
    plat::ResetUnansweredDialogs();
    Command(kCustomReports);
    EXPECT_EQ(plat::UnansweredDialogCount(), 0);
    EXPECT_EQ(ReportsWritten(), 0);
}

}  // namespace
}  // namespace test
