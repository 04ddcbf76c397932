// The board's text design actions and import hooks are those of every board test, as they are
// the board viewer's; without them the reader reads every construct and builds nothing.
#include <gtest/gtest.h>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/database/StyleMgr.h"
#include "etc/ascii/TextImportHooks.h"
#include "tests/Pcb/ascii/AsciiFixture.h"

namespace {

using asciitest::AsciiTest;
using asciitest::DataPath;
using asciitest::ReadFile;

class BoardTextImportEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallPcbTextImport(); }
};

const auto* const kBoardTextImport =
    ::testing::AddGlobalTestEnvironment(new BoardTextImportEnvironment);

class DefaultTextActionsTest : public AsciiTest {
protected:
    DefaultTextActionsTest()
        : previousActions_(SetTextDesignActions(nullptr)),
          previousHooks_(SetTextImportHooks(nullptr)) {}
    ~DefaultTextActionsTest() override {
        SetTextImportHooks(previousHooks_);
        SetTextDesignActions(previousActions_);
    }

private:
    TextDesignActions* previousActions_;
    TextImportHooks* previousHooks_;
};

// Every construct of both design blocks is read and dropped: no message, nothing in the board,
// and (under the sanitizer) nothing the defaults were given is left behind.
TEST_F(DefaultTextActionsTest, EveryConstructIsReadAndDroppedWithoutAMessage) {
    for (const char* name : {"AllConstructsBoard.txt", "AllConstructsSchematic.txt"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadFile(DataPath(name));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(Parse(text), 0) << log;
        EXPECT_EQ(log, "");
        EXPECT_EQ(design.GetPcbNetMgr()->FindNet("net"), nullptr);
        EXPECT_EQ(design.GetPadStyles().FindByNameNoCase("padstyledef"), nullptr);
        EXPECT_EQ(design.GetTextStyles().FindByNameNoCase("textstyledef"), nullptr);
    }
}

// The same file builds the board once the board's actions are back.
TEST_F(AsciiTest, TheBoardsActionsBuildWhatTheDefaultsDrop) {
    EXPECT_EQ(&TheTextDesignActions(), &ThePcbTextActions());
    EXPECT_EQ(Parse(ReadFile(DataPath("AllConstructsBoard.txt"))), 0) << log;
    EXPECT_NE(design.GetPcbNetMgr()->FindNet("net"), nullptr);
    EXPECT_NE(design.GetPadStyles().FindByNameNoCase("padstyledef"), nullptr);
}

}  // namespace
