// The framework's command-line record.
#include "platform/framework/CommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

using plat::CommandLineInfo;
using Shell = CommandLineInfo::ShellCommand;

// Turns parameter lists into command-line records and checks the command, names and switches that
// come out. Each call starts from a fresh record, so an empty list shows the default command.
CommandLineInfo Parse(const std::vector<std::string>& parameters) {
    CommandLineInfo info;
    plat::ParseCommandLine(info, parameters);
    return info;
}

TEST(CommandLineInfoTest, AFileNameBecomesAnOpenAndPrintToTakesPrinterDriverAndPort) {
    EXPECT_EQ(Parse({}).shellCommand, Shell::NewFile);
    EXPECT_EQ(Parse({"a.pcb"}).shellCommand, Shell::OpenFile);
    EXPECT_EQ(Parse({"/p", "a.pcb"}).shellCommand, Shell::Print);

    // After the flag the names are taken by position: file, printer, driver, port. The fifth,
    // "extra", has no place and must not disturb the others. The capitals show that case does not
    // matter.
    const CommandLineInfo printTo = Parse({"-PT", "a.pcb", "Office", "lp", "LPT1:", "extra"});
    EXPECT_EQ(printTo.shellCommand, Shell::PrintTo);
    EXPECT_EQ(printTo.fileName, "a.pcb");
    EXPECT_EQ(printTo.printerName, "Office");
    EXPECT_EQ(printTo.driverName, "lp");
    EXPECT_EQ(printTo.portName, "LPT1:");
}

TEST(CommandLineInfoTest, FlagsBeginWithAHyphenOrASlashWithoutFurtherSlashes) {
    std::string_view flag;
    EXPECT_TRUE(plat::IsCommandLineFlag("-p", &flag));
    EXPECT_EQ(flag, "p");
    EXPECT_TRUE(plat::IsCommandLineFlag("/Automation", &flag));
    EXPECT_EQ(flag, "Automation");
    EXPECT_FALSE(plat::IsCommandLineFlag("/tmp/a.pcb"));
    // A hyphen alone has no name after it, so it is no flag.
    EXPECT_FALSE(plat::IsCommandLineFlag("-"));
    EXPECT_FALSE(plat::IsCommandLineFlag("a.pcb"));

    const CommandLineInfo automated = Parse({"/automation"});
    EXPECT_TRUE(automated.runAutomated);
    // The one flag changes two fields: it also turns the splash off.
    EXPECT_FALSE(automated.showSplash);
    EXPECT_EQ(Parse({"-dde"}).shellCommand, Shell::Dde);
    EXPECT_EQ(Parse({"-Unregserver"}).shellCommand, Shell::Unregister);
}

}  // namespace
