// The schematic viewer as it ships: the built program started as a child process, headless,
// with a settings folder of its own, driven by command ids on its standard input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/PrintCommandRun.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

test::ChildRun RunSelvane(const test::ScopedTempConfig& folders,
                          const std::vector<std::string>& arguments, const std::string& commands) {
    return test::RunChildProgram(SELVANE_PROGRAM, folders, arguments, commands);
}

class SelvaneProgramTest : public testing::Test {
protected:
    std::string Settings() const {
        return test::ReadFileText(folders_.ConfigHome() / "zentor/Selvane.INI");
    }
    test::ScopedTempConfig folders_;
};

TEST_F(SelvaneProgramTest, HelpAndABadOptionSayHowToRunIt) {
    const test::ChildRun help = RunSelvane(folders_, {"--help"}, "");
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("Usage: selvane"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("-a IN OUT"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("built yet"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--serve"), std::string::npos) << help.out;
    const test::ChildRun bad = RunSelvane(folders_, {"--bogus"}, "");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("selvane: unknown option --bogus"), std::string::npos) << bad.err;
    const test::ChildRun script = RunSelvane(folders_, {"--headless"}, "sheet\n");
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.err.find("selvane: command line 1"), std::string::npos) << script.err;
}

// The example opens, its sheets step, the view zooms, the hierarchy is checked, and the end of
// the commands ends the run; the next run finds the settings the first saved.
TEST_F(SelvaneProgramTest, OpensTheExampleStepsSheetsZoomsChecksTheHierarchyAndExitsWithZero) {
    const std::string example = test::ExampleSchematic().string();
    const test::ChildRun first =
        RunSelvane(folders_, {"--headless", example}, "33004\n33004\n32806\n32870\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(test::WritesNoInternalError(first));
    const std::string settings = Settings();
    EXPECT_NE(settings.find("ChildWindowShowState="), std::string::npos) << settings;
    EXPECT_NE(settings.find("MainWindowPlacement="), std::string::npos) << settings;
    const test::ChildRun second = RunSelvane(folders_, {"--headless", example}, "57665\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(test::WritesNoInternalError(second));
}

// The bundled example converted on the command line: its text twin, a run that ends with 0.
TEST_F(SelvaneProgramTest, ABatchConversionWritesTheExamplesTextTwinAndExitsWithZero) {
    const std::string output = (folders_.Root() / "generated-sch.txt").string();
    const test::ChildRun run =
        RunSelvane(folders_, {"--headless", "-a", test::ExampleSchematic().string(), output}, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(test::WritesNoInternalError(run));
    const std::string text = test::ReadFileText(output);
    EXPECT_EQ(text.rfind("OMBRIX_ASCII \"generated-sch.txt\"\n", 0), 0u) << text.substr(0, 60);
    EXPECT_NE(text.find("(SCHEMATICDESIGN "), std::string::npos);
}

// With a window system the conversion shows no window, ends and writes its file as it does
// headless.
TEST_F(SelvaneProgramTest, ABatchConversionOnTheWindowSystemEndsAndWritesTheFile) {
    const std::string output = (folders_.Root() / "generated-sch.txt").string();
    const test::ChildRun run =
        test::RunChildProgram(SELVANE_PROGRAM, folders_, {"-a", test::ExampleSchematic().string(), output},
                              "", {"QT_QPA_PLATFORM=offscreen"}, 120);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(test::WritesNoInternalError(run));
    EXPECT_EQ(test::ReadFileText(output).rfind("OMBRIX_ASCII ", 0), 0u);
}

// Files the command line cannot mean: a usage error, said before anything starts.
TEST_F(SelvaneProgramTest, AConversionWithoutItsOutputOrASecondDesignIsAUsageError) {
    const std::string example = test::ExampleSchematic().string();
    const std::string missing = (folders_.Root() / "missing.sch").string();
    const std::vector<std::string> cases[] = {
        {"--headless", "-a", example},
        {"--headless", "-a"},
        {"--headless", "-p", "-c", "ALL", example, missing},
        {"--headless", example, missing},
        {"--headless", "-a", example, missing, missing},
    };
    for (const auto& arguments : cases) {
        const test::ChildRun run = RunSelvane(folders_, arguments, "");
        EXPECT_EQ(run.exitCode, 2) << arguments.size() << "\n" << run.err;
        EXPECT_EQ(run.err.rfind("selvane: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("see --help"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folders_.Root() / "generated.pdf"));
    }
}

TEST_F(SelvaneProgramTest, WhatTheRunCannotDoEndsItWithOneAndSaysWhy) {
    const std::string example = test::ExampleSchematic().string();
    const std::string missing = (folders_.Root() / "missing.sch").string();
    const std::string library = folders_.WriteFile("parts.lib", "no design").string();
    const std::string output = (folders_.Root() / "out.txt").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const Case cases[] = {
        {{"--headless", "-p", "-c", "NoSuchSheet", example},
         "selvane: nothing was printed: no sheet of the design is chosen for printing"},
        {{"--headless", "-p", missing}, missing},
        {{"--headless", missing}, missing},
        {{"--headless", library}, library},
        {{"--headless", "-a", missing, output}, missing},
        // A folder is no file to write the text into.
        {{"--headless", "-a", example, folders_.Root().string()},
         "The file " + folders_.Root().string() + " could not be written."},
    };
    for (const Case& c : cases) {
        const test::ChildRun run = RunSelvane(folders_, c.arguments, "");
        EXPECT_EQ(run.exitCode, 1) << c.said << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_TRUE(test::WritesNoInternalError(run));
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

// File > Print printed, then the dialog it left open for another print was cancelled and the run
// ended with 1 as if nothing had been printed.
TEST_F(SelvaneProgramTest, ThePrintCommandHeadlessPrintsThePdfAndEndsWithZero) {
    test::ExpectHeadlessPrintCommand(SELVANE_PROGRAM, folders_, test::ExampleSchematic(), 32773,
                                     3);
}

// An endless device and a FIFO nobody writes to are no schematics, named alone or as a
// sheet of a design configuration: the open says so at once instead of reading or waiting for
// ever.
TEST_F(SelvaneProgramTest, ADeviceOrFifoNamedAsTheDesignHungTheOpen) {
    const std::filesystem::path fifo = folders_.Root() / "design.sch";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path sheets = folders_.Folder("sheets");
    ASSERT_EQ(::mkfifo((sheets / "SHEET1.SCH").c_str(), 0600), 0);
    const std::string configuration =
        folders_.WriteFile("sheets/design.cfg", "SHEET 1 SHEET1\n").string();
    const struct {
        std::string design;
        std::string said;
    } cases[] = {
        {"/dev/zero", "(5398)"},
        {fifo.string(), "(5398)"},
        {configuration, "SHEET1.SCH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        const test::ChildRun run =
            test::RunChildProgram(SELVANE_PROGRAM, folders_, {"--headless", c.design}, "", {}, 60);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

// An older database whose configuration names a sheet file that is not there converts without
// that sheet; the run said nothing and ended with 0. Now it names the sheet and ends with 1.
TEST_F(SelvaneProgramTest, AnOlderDatabaseConvertedWithoutOneOfItsSheetsEndedWithZero) {
    const std::filesystem::path copy = folders_.Root() / "olddb";
    std::filesystem::copy(std::filesystem::path(ZENTOR_TEST_DATA) / "../../examples/olddb", copy);
    std::filesystem::remove(copy / "SHEET2.SCH");
    const std::string output = (folders_.Root() / "out.txt").string();
    const test::ChildRun run = RunSelvane(
        folders_, {"--headless", "-a", (copy / "design.cfg").string(), output}, "");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("Sheet 2 (SHEET2)"), std::string::npos) << run.err;
    // What was read is written all the same.
    EXPECT_TRUE(std::filesystem::exists(output));
    EXPECT_TRUE(test::WritesNoInternalError(run));
}

}  // namespace
