// The schematic's text design import: what the value forms hand the schematic, the file's
// structure and its refusals, and the frame from disk (boxes, the log beside the file, the
// finishing only after a read without errors, cancel).
#include "Sch/ascii/SchTextImport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Sch/ascii/SchTextActions.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/dialogs/PercentCancelDlg.h"
#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/TextDesignImport.h"
#include "etc/ascii/TextImportState.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Sch/ascii/SchTextFixture.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;
using schtext::DesignBlock;
using schtext::Header;

// The schematic's actions, noting what the ports and sheets were handed.
class NotingActions : public SchTextActions {
public:
    // Notes the port without building one: the base is not called and built is left as it came.
    // The point is copied, so the notes do not depend on the values after the call. A port without
    // a position is noted as nullopt.
    bool Port(TextPortValues& values, DrawObj*& built) override {
        ports.push_back({values.position != nullptr ? std::optional<AppPoint>(*values.position)
                                                    : std::nullopt,
                         values.rotation});
        return true;
    }
    // Unlike ports, sheets are passed on to the real action, so that the sheet exists for whatever
    // the file puts on it.
    bool Sheet(TextSheetValues& values) override {
        pageSizes.push_back(values.pageSize);
        return SchTextActions::Sheet(values);
    }
    struct NotedPort {
        std::optional<AppPoint> position;
        // In tenths of a degree, so a quarter turn is 900.
        int32_t rotation = 0;
    };
    std::vector<NotedPort> ports;
    std::vector<int32_t> pageSizes;
};

// The cases here put a NotingActions in place of the current actions for one read and look at what
// it was handed, so they test the values and not the objects made of them.
class SchTextValuesTest : public schtext::SchTextTest {};

// A number without a unit takes the file's, and one with a unit keeps its own, even within one
// point: 1 IN is 2540000 and 2 MIL is 2 * 2540 = 5080 in a file in millimetres.
TEST_F(SchTextValuesTest, DistancesTakeTheFileUnitOrTheirOwn) {
    const struct {
        const char* unit;
        const char* point;
        AppPoint expected;
    } cases[] = {
        {"MM", "(PT 1 2)", AppPoint(100000, 200000)},
        {"MM", "(PT 1 IN 2 MIL)", AppPoint(2540000, 5080)},
        {"MIL", "(PT 1.5 -2)", AppPoint(3810, -5080)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        NotingActions actions;
        // The actions are local to the round, so the previous ones must be put back before it
        // ends. The read in between is checked with EXPECT, as a failing ASSERT would leave the
        // test with a dangling pointer installed.
        TextDesignActions* previous = SetTextDesignActions(&actions);
        EXPECT_EQ(Parse(Header(c.unit) + DesignBlock("(PORT " + std::string(c.point) +
                                                     " (PORTTYPE NOANGLE_SGL_HORZ))")),
                  0);
        SetTextDesignActions(previous);
        // Has to stop the test when it fails, since the next line reads the first element.
        ASSERT_EQ(actions.ports.size(), 1u);
        EXPECT_EQ(actions.ports[0].position, c.expected);
    }
}

// Other angles are cut to the quarter turn nearer zero, with one warning: 45 gives 0 and 135 gives
// 900. Whole quarter turns keep their sign and size, so -90 stays -900 and is not turned into
// 2700.
TEST_F(SchTextValuesTest, RotationsTurnByQuarterTurnsOnly) {
    const struct {
        const char* rotation;
        int32_t tenths;
        int32_t warnings;
    } cases[] = {{"45", 0, 1}, {"135", 900, 1}, {"-90", -900, 0}, {"270", 2700, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        NotingActions actions;
        TextDesignActions* previous = SetTextDesignActions(&actions);
        EXPECT_EQ(Parse(Header() + DesignBlock("(PORT (PT 1000 1000) (PORTTYPE NOANGLE_SGL_HORZ) "
                                               "(ROTATION " + std::string(c.rotation) + "))")),
                  0);
        SetTextDesignActions(previous);
        ASSERT_EQ(actions.ports.size(), 1u);
        EXPECT_EQ(actions.ports[0].rotation, c.tenths);
        EXPECT_EQ(warnings, c.warnings) << log;
    }
}

// The second number of the version is read as decimal digits, so "3 5" and "3 50" are both 3.5.
TEST_F(SchTextValuesTest, FormatVersionAndPageSizes) {
    const struct {
        const char* version;
        float expected;
    } versions[] = {{"3 0", 3.0f}, {"3 00", 3.0f}, {"3 5", 3.5f}, {"3 50", 3.5f}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        const std::string text = "OMBRIX_ASCII \"t\"\n(ASCIIHEADER (ASCIIVERSION " +
                                 std::string(v.version) + ") (FILEUNITS MIL))\n" + DesignBlock();
        EXPECT_EQ(Parse(text), 0) << log;
        // The import's state keeps the version after the read has ended, which is why it can be
        // checked here.
        EXPECT_FLOAT_EQ(TheTextImport().formatVersion, v.expected);
    }
    NotingActions actions;
    TextDesignActions* previous = SetTextDesignActions(&actions);
    const std::string sheets =
        "(SHEET \"a\" (SHEETNUM 2) (PAGESIZE (SCALETOFITPAGE )) "
        "(SHEET \"b\" (SHEETNUM 3) (PAGESIZE SIZE_A3)) (SHEET \"c\" (SHEETNUM 4))";
    EXPECT_EQ(Parse(Header() + DesignBlock("", sheets)), 0) << log;
    SetTextDesignActions(previous);
    // The first entry is the design block's own sheet, which gives no page size and so has 0, as
    // has the last. The scale to fit page is 10 and SIZE_A3 is 6.
    EXPECT_EQ(actions.pageSizes, (std::vector<int32_t>{0, 10, 6, 0}));
}

class SchTextStructureTest : public schtext::SchTextTest {};

// Each text ends the read at its first error, so there is one error and one log line, with no
// further messages caused by the first.
TEST_F(SchTextStructureTest, FilesThatStopTheRead) {
    const struct {
        const char* name;
        std::string text;
        const char* line;
    } cases[] = {
        {"a netlist without design block", Header() + "(NETLIST \"n\" (NET \"A\"))\n",
         "neither a board design nor a schematic design"},
        {"a misspelt keyword", Header() + DesignBlock("(WIRRE (LINE (PT 0 0) (PT 1 1)))"),
         "Syntax error"},
        {"a board design block",
         Header() + "(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) "
                    "(DESIGNINFO)) (MULTILAYER))\n",
         "holds a board design"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.text), kTextImportStopped);
        EXPECT_EQ(errors, 1);
        const std::vector<std::string> lines = LogLines();
        // Stops the test if it fails, as the next check reads the first line.
        ASSERT_EQ(lines.size(), 1u) << log;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
}

// Presses Cancel in the progress dialog once its bar has reached the percentage.
class CancellingSurfaces : public dlgtest::RecordingSurfaces {
public:
    // Drawing is used as the moment to look at the progress: whenever the dialog asks for a device
    // context, its percentage is compared with the limit. Other windows are served as usual.
    plat::Dc* AcquireDc(const plat::Window& window) override {
        const auto* progress = dynamic_cast<const PercentCancelDlg*>(&window);
        // A negative limit means never, and pressed keeps the command from being sent again on
        // later repaints.
        if (progress != nullptr && cancelAt >= 0 && !pressed &&
            progress->Percentage() >= cancelAt) {
            pressed = true;
            // Posted and not handled at once, so the dialog gets the command from the message
            // queue and not in the middle of its own drawing.
            plat::TheMessageQueue().Post(window.Id(), plat::kMsgCommand,
                                         plat::PackCommand(plat::kIdCancel));
        }
        return RecordingSurfaces::AcquireDc(window);
    }
    int32_t cancelAt = -1;
    bool pressed = false;
};

// Each test runs in a folder of its own, named after the process and the test, so that parallel
// runs do not see each other's files and a stray log can be noticed.
class SchTextFrameTest : public dlgtest::DialogTest {
protected:
    SchTextFrameTest()
        : DialogTest(dlgtest::ShippedResources("Selvane")),
          folder_(fs::path(::testing::TempDir()) /
                  ("sch_text_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          previousFolder_(fs::current_path()) {
        // Clears what an earlier run with the same name may have left. The old current folder was
        // already noted in the initializers, before the change below.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Files are named without a folder in these tests, so they and their logs land here.
        fs::current_path(folder_);
        previousSurfaces_ = plat::SetWindowSurfaces(&cancelling);
    }
    ~SchTextFrameTest() override {
        // Undone before the members are destroyed, while the installed surfaces still exist. The
        // current folder is likewise left before it is removed.
        plat::SetWindowSurfaces(previousSurfaces_);
        fs::current_path(previousFolder_);
        fs::remove_all(folder_);
    }

    static void Write(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
            names.push_back(e.path().filename().string());
        }
        // The order of a directory iterator is unspecified, so the names are sorted to be
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string ReadLog(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int32_t Import(const std::string& name) {
        return ImportSchTextDesign(*schematic.design, name.c_str());
    }
    // A net of the file whose node names no component: the finishing drops the node.
    static std::string WithDanglingNode(std::string_view extra) {
        return Header() + "(NETLIST \"n\" (NET \"A\" (NODE \"U9\" \"1\")))\n" +
               DesignBlock(extra);
    }

    // Declared before the schematic, so it is set up first and outlives it.
    test::ScopedSchEnvironment environment;
    test::NewSchematic schematic;
    // Boxes are answered with No, so the offer of the log after warnings or errors is declined.
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
    CancellingSurfaces cancelling;

private:
    fs::path folder_;
    fs::path previousFolder_;
    plat::WindowSurfaces* previousSurfaces_;
};

TEST_F(SchTextFrameTest, CleanFileShowsNoBoxAndLeavesNoLog) {
    Write("clean.sch", Header() + DesignBlock());
    EXPECT_EQ(Import("clean.sch"), kTextImportAccepted);
    EXPECT_EQ(boxes.Count(), 0u);
    // Only the source is left, so no empty log stays behind after a clean read.
    EXPECT_EQ(Files(), std::vector<std::string>{"clean.sch"});
    EXPECT_EQ(TheTextImport().progress, nullptr);
}

TEST_F(SchTextFrameTest, WarningsOnlyFinishTheDesignAndOfferTheLog) {
    Write("warn.sch", Header() + DesignBlock("(PORT (PT 1000 1000) (PORTTYPE NOANGLE_SGL_HORZ) "
                                             "(ROTATION 45))"));
    EXPECT_EQ(Import("warn.sch"), kTextImportAccepted);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Warning (10525)");
    EXPECT_NE(boxes.Last().text.find("0 errors and 1 warnings"), std::string::npos)
        << boxes.Last().text;
    EXPECT_TRUE(fs::exists("warn.ERR"));
    EXPECT_EQ(ReadLog("warn.ERR").rfind("Warning, line 5: The rotation 45 is not", 0), 0u);
}

TEST_F(SchTextFrameTest, AnErrorSkipsTheFinishing) {
    // The net's node names no component; only the finishing would drop it, without a word.
    Write("net.sch", WithDanglingNode(""));
    // The dangling node by itself is neither an error nor a warning, so the same netlist can serve
    // below with a misspelt keyword as its only fault.
    EXPECT_EQ(Import("net.sch"), kTextImportAccepted);
    EXPECT_EQ(boxes.Count(), 0u);
    Write("stop.sch", WithDanglingNode("(WIRRE)"));
    EXPECT_EQ(Import("stop.sch"), kTextImportStopped);
    ASSERT_EQ(boxes.Count(), 1u);
    // The counts cover the keyword alone; nothing is said about the node here either.
    EXPECT_NE(boxes.Last().text.find("1 errors and 0 warnings"), std::string::npos);
    EXPECT_TRUE(fs::exists("stop.ERR"));
}

TEST_F(SchTextFrameTest, NameWithAWildcardIsNotImported) {
    Write("a*b.sch", Header() + DesignBlock());
    // The file does exist, so it is the name that is refused. The import does not start, and no
    // log is made.
    EXPECT_EQ(Import("a*b.sch"), kTextImportNotStarted);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Error (5260)");
    EXPECT_EQ(Files(), std::vector<std::string>{"a*b.sch"});
}

TEST_F(SchTextFrameTest, CancelShowsNoBoxAndDeletesTheLog) {
    std::string objects;
    // Each port's rotation of 45 gives a warning, so an import that was not cancelled would show a
    // box and keep a log. The number of ports gives the progress bar steps to pass through.
    for (int i = 0; i < 400; ++i) {
        objects += "(PORT (PT " + std::to_string(1000 + i) +
                   " 1000) (PORTTYPE NOANGLE_SGL_HORZ) (ROTATION 45))\n";
    }
    Write("long.sch", Header() + DesignBlock(objects));
    cancelling.cancelAt = 50;
    EXPECT_EQ(Import("long.sch"), kTextImportStopped);
    // An error gives the same result as a cancel, so this confirms that Cancel was what ended the
    // read.
    EXPECT_TRUE(cancelling.pressed);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Files(), std::vector<std::string>{"long.sch"});
}

TEST_F(SchTextFrameTest, TheOpenDispatcherReadsTextFiles) {
    // The first word is in mixed case here, unlike in the shared header, so the dispatcher must
    // know a text file without regard to case.
    Write("open.sch", "Ombrix_ASCII \"open.sch\"\n(ASCIIHEADER (ASCIIVERSION 3 5) "
                      "(FILEUNITS MIL))\n" + DesignBlock());
    EXPECT_TRUE(schematic.design->LoadDesignFile("open.sch"));
    // Checked before the second file, as a read that stops on an error shows a box.
    EXPECT_EQ(boxes.Count(), 0u);
    Write("bad.sch", Header() + DesignBlock("(WIRRE)"));
    EXPECT_FALSE(schematic.design->LoadDesignFile("bad.sch"));
}

}  // namespace
