// A run of the job writer: the folder tree and the job-level files, the question before an
// earlier job is replaced, the names the job gives its layers, the log and the final message.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "Pcb/odb/OdbStandardFont.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/Pcb/odb/OdbFixture.h"
#include "tests/support/AssertRecorder.h"

namespace odbtest {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    return fs::is_regular_file(path);
}

TEST(ODBNamesTest, NamesAreCutThenMadeSafeForTheJobsFolders) {
    // The text has 6 + 58 + 7 = 71 characters, and the expected name stops after the 64th, just
    // before the second blank and the tail.
    const std::string seventy = "Layer " + std::string(58, 'x') + " ~tail!";
    ASSERT_EQ(71u, seventy.size());
    // An unfit character becomes one underscore, so the blank and the # before the 1 give two.
    // Dots stay within a longer name, as in ".._x", but "." and ".." are replaced whole, since a
    // path would read them as the folder itself and its parent.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Top Silk #1", "top_silk__1"},
        {"VCC_3V3", "vcc_3v3"},
        {"a.b-c", "a.b-c"},
        {seventy, "layer_" + std::string(58, 'x')},
        // Names that would lead out of the layer's folder.
        {"..", "__"},
        {".", "_"},
        {"", "_"},
        {"../x", ".._x"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(expected, ODBMgr::OdbName(name)) << name;
    }
}

TEST(ODBNamesTest, NumbersAndFoldersOfTheJob) {
    // An inch is 2,540,000 units, so 635000 is 0.25 and 101600 is 0.04; a mil is 2540 units, so
    // 25400 is 10. A job path gets forward slashes and exactly one at its end.
    EXPECT_EQ("0.2500", ODBMgr::InchesText(635000));
    EXPECT_EQ("-0.0400", ODBMgr::InchesText(-101600));
    EXPECT_EQ("10.0", ODBMgr::MilsText(25400));
    EXPECT_EQ("C:/jobs/board/", ODBMgr::JobPathOf("C:\\jobs\\board\\"));
    EXPECT_EQ("/tmp/job/", ODBMgr::JobPathOf("/tmp/job"));
}

// The job's own number formatter writes what the general unit formatter writes: every rounding
// remainder (half steps included) near zero, on both signs, and at the ends of the range.
TEST(ODBNamesTest, NumbersMatchTheUnitFormatter) {
    std::vector<int32_t> values;
    // The last digit of both texts, 0.0001 inch and 0.1 mil, is worth 254 units, so this range
    // passes every remainder, the half step of 127 included, many times on each side of zero.
    for (int32_t v = -60000; v <= 60000; ++v) {
        values.push_back(v);
    }
    for (int32_t v : {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 127, 2147483520,
                      -2147483520, 123456789, -987654321}) {
        // 300 steps exceed the 254 units of one last digit, so each start covers every remainder.
        // Stepping towards zero keeps the sum from overflowing at INT32_MIN and INT32_MAX.
        for (int32_t d = 0; d < 300; ++d) {
            values.push_back(v < 0 ? v + d : v - d);
        }
    }
    int32_t wrong = 0;
    for (int32_t v : values) {
        if (ODBMgr::InchesText(v) != UnitsToCString(v, kUnitInch, false) ||
            ODBMgr::MilsText(v) != UnitsToCString(v, kUnitMil, false)) {
            ADD_FAILURE() << v << ": " << ODBMgr::InchesText(v) << " " << ODBMgr::MilsText(v);
            // The sixth mismatch ends the test, so a broken formatter does not flood the output
            // with thousands of failures.
            if (++wrong > 5) {
                return;
            }
        }
    }
}

TEST_F(OdbBoard, ABoardWithoutSelectedLayersWritesTheJobLevelFilesOnly) {
    ODBLayer top = Record("Top");
    // The record exists but is not selected, so it must add neither a matrix row nor a folder of
    // its own.
    top.selected = false;
    AddRecord(top);
    const odbtest::Job job = CleanRun();
    EXPECT_TRUE(job.hasStep);
    EXPECT_TRUE(job.matrix.empty());
    EXPECT_TRUE(fs::is_directory(JobFolder() / "steps/pcbdata/layers"));
    EXPECT_TRUE(fs::is_empty(JobFolder() / "steps/pcbdata/layers"));
    for (const char* empty : {"symbols", "misc", "steps/pcbdata/eda"}) {
        EXPECT_TRUE(fs::is_directory(JobFolder() / empty)) << empty;
    }
    EXPECT_EQ((std::vector<std::string>{"X_DATUM=0",
                                        "Y_DATUM=0",
                                        "",
                                        "TOP_ACTIVE=0",
                                        "BOTTOM_ACTIVE=0",
                                        "RIGHT_ACTIVE=0",
                                        "LEFT_ACTIVE=0",
                                        "ONLINE_DRC_NAME=",
                                        "ONLINE_DRC_MODE=DISABLED",
                                        "ONLINE_DRC_STAT=RED",
                                        "ONLINE_DRC_TIME=0",
                                        "ONLINE_DRC_BEEP_VOL=2",
                                        "ONLINE_DRC_BEEP_TONE=500",
                                        "ONLINE_NET_MODE=DISABLED",
                                        "ONLINE_NET_STAT=RED",
                                        "ONLINE_NET_TIME=0",
                                        "ONLINE_NET_BEEP_VOL=2",
                                        "ONLINE_NET_BEEP_TONE=1000"}),
              job.stepHeader);
    EXPECT_TRUE(IsFile(JobFolder() / "steps/pcbdata/netlists/cadnet/netlist"));
    // The log ends with the summary; the final message shows the counts.
    const std::vector<std::string> log = ReadLines((JobFolder() / "board.log").string());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("ODB++ Output Log", log.front());
    EXPECT_EQ(FormatMessageText(ODBMgr::kMsgLogSummary, 0, 0), log.back());
    // The job folder was new, so no question came up and the one box is the final message.
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(FormatMessageText(ODBMgr::kMsgDone, 0, 0), boxes.Last().text);
}

TEST_F(OdbBoard, TheStandardFontIsOurDrawingOfTheNinetyFourCharacters) {
    const odbtest::Job job = CleanRun();
    // The characters from ! (33) to ~ (126) are 126 - 33 + 1 = 94; the blank is not among them.
    // The strokes read back must also match the font's own constant.
    EXPECT_EQ(94, job.fontCharacters);
    EXPECT_EQ(446, job.fontStrokes);
    EXPECT_EQ(446, kOdbFontStrokeCount);
    const std::vector<std::string> head(job.fontLines.begin(), job.fontLines.begin() + 10);
    EXPECT_EQ((std::vector<std::string>{"# This is the standard ODB++ font file.",
                                        "# This file needs to be distributed with each ODB++ job.",
                                        "", "", "XSIZE  0.302000", "YSIZE  0.302000",
                                        "OFFSET 0.000000", "", "", "CHAR !"}),
              head);
    auto block = [&](const std::string& character) {
        std::vector<std::string> lines;
        auto at = std::find(job.fontLines.begin(), job.fontLines.end(), "CHAR " + character);
        for (++at; at != job.fontLines.end() && *at != "ECHAR"; ++at) {
            lines.push_back(*at);
        }
        return lines;
    };
    EXPECT_EQ(std::vector<std::string>{"LINE -0.100000 0.050000 0.100000 0.050000 P R 0.012000"},
              block("-"));
    // A full stop is a line of no length: the round pen alone leaves the dot.
    EXPECT_EQ(std::vector<std::string>{"LINE 0.025000 -0.075000 0.025000 -0.075000 P R 0.012000"},
              block("."));
    // Every character is drawn, inside its cell.
    for (char c = '!'; c <= '~'; ++c) {
        const std::vector<std::string> strokes = block(std::string(1, c));
        ASSERT_FALSE(strokes.empty()) << c;
        for (const std::string& stroke : strokes) {
            std::istringstream in(stroke.substr(5));
            for (int i = 0; i < 4; ++i) {
                double v = 0;
                in >> v;
                EXPECT_LE(std::fabs(v), 0.2) << c << ": " << stroke;
            }
        }
    }
}

TEST_F(OdbBoard, ASecondRunAsksBeforeTheEarlierJobGoes) {
    AddRecord(Record("Top"));
    CleanRun();
    // The marker tells whether the earlier job's tree is still there, and the log is removed so
    // that its return tells whether a run wrote one.
    const fs::path marker = JobFolder() / "steps/pcbdata/earlier";
    std::ofstream(marker) << "earlier";
    fs::remove(JobFolder() / "board.log");

    RunJob({plat::MessageAnswer::No});
    // After No the question is the only box: the run ends without a final message or a log, and
    // the marker stays. After Yes there are two boxes, the question and the final message.
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, boxes.Last().text.find("fonts\nmatrix\nsymbols\nmisc\nsteps\n"))
        << boxes.Last().text;
    EXPECT_TRUE(IsFile(marker));
    EXPECT_FALSE(fs::exists(JobFolder() / "board.log"));

    RunJob({plat::MessageAnswer::Yes});
    EXPECT_EQ(2u, boxes.Count());
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(IsFile(JobFolder() / "board.log"));
    EXPECT_TRUE(IsFile(JobFolder() / "steps/pcbdata/layers/top/features"));
}

TEST_F(OdbBoard, ReplacingAJobNeverFollowsALinkOutOfIt) {
    CleanRun();
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep") << "keep";
    // Clearing the old job must remove the link itself; going through it would delete the file
    // kept outside the job.
    fs::create_directory_symlink(outside, JobFolder() / "steps/pcbdata/link");
    RunJob({plat::MessageAnswer::Yes});
    EXPECT_TRUE(IsFile(outside / "keep"));
    // exists follows a link, and the target is still there, so false means the link itself is
    // gone.
    EXPECT_FALSE(fs::exists(JobFolder() / "steps/pcbdata/link"));
}

TEST_F(OdbBoard, LayerNamesBecomeTheJobsFolderNamesWithOrWithoutTheSeparator) {
    // The board needs a layer of the record's very name; a record that matches no board layer
    // raises an assertion, as the test with the name of dots expects.
    AddLayer(12, PcbLayer::kNonSignal, "Top Silk #1");
    AddRecord(Record("Top Silk #1", ODBLayer::kSilkScreen));
    AddRecord(Record("Bottom"));
    for (const std::string& given : {Job(), Job() + "/"}) {
        // The second pass finds the first one's job, and Yes lets it be replaced. Output is called
        // directly because RunJob gives the path without a closing slash.
        boxes.Queue(plat::MessageAnswer::Yes);
        Odb().Output(given, "board.log");
        const odbtest::Job job = ReadJob(Job());
        EXPECT_EQ(std::vector<std::string>(), job.problems) << given;
        ASSERT_EQ(2u, job.matrix.size()) << given;
        EXPECT_EQ("top_silk__1", job.matrix[0].name);
        EXPECT_EQ("SILK_SCREEN", job.matrix[0].type);
        EXPECT_EQ("BOARD", job.matrix[0].context);
        EXPECT_EQ("bottom", job.matrix[1].name);
        EXPECT_EQ(Job() + "/", Odb().GetJobPath());
    }
}

TEST_F(OdbBoard, AFolderWrittenOnWindowsIsUsedWithSlashes) {
    AddRecord(Record("Top"));
    // Where a backslash is an ordinary character of a file name, using it unchanged would make a
    // folder with backslashes in its name. Only the path used for writing is converted;
    // GetOutputFolder returns the text as given.
    const std::string windows = (folder / "win").string() + "\\job\\";
    fs::create_directories(folder / "win");
    Odb().Output(windows, "board.log");
    EXPECT_TRUE(IsFile(folder / "win/job/steps/pcbdata/layers/top/features"));
    EXPECT_EQ(windows, Odb().GetOutputFolder());
}

TEST_F(OdbBoard, ARecordNamedWithDotsStaysInsideTheLayersFolder) {
    ODBLayer dots = Record("..");
    // No board layer is called "..", so the line record can only come from the included layer Top.
    dots.AddIncludedLayer("Top");
    AddRecord(dots);
    AddLine(PcbLayerMgr::kTop, dsntest::P(0, 0), dsntest::P(100, 0));
    test::AssertRecorder noBoardLayer;
    const odbtest::Job job = CleanRun();
    EXPECT_TRUE(noBoardLayer.Raised("Pcb/ODBMgr"));
    ASSERT_EQ(1u, job.matrix.size());
    EXPECT_EQ("__", job.matrix[0].name);
    EXPECT_EQ(1u, Records(job.layers.at("__"), "L").size());
    // With the name used as it stands, layers/../features would land here.
    EXPECT_FALSE(fs::exists(JobFolder() / "steps/pcbdata/features"));
}

TEST_F(OdbBoard, DrawingOnlyObjectsAreAWarningOfTheLog) {
    auto* picture = new DrawMetaFile();
    picture->SetLayer(PcbLayerMgr::kTopAssy);
    picture->SetBounds(AppRect(AppRect::kCorners, 0, 0, dsntest::Mil(100), dsntest::Mil(100)));
    ASSERT_TRUE(Layers().GetLayer(PcbLayerMgr::kTopAssy)->GetLocator()->Insert(picture));
    CleanRun();
    EXPECT_EQ(1, Odb().GetWarningCount());
    EXPECT_EQ(FormatMessageText(ODBMgr::kMsgDone, 0, 1), boxes.Last().text);
    const std::vector<std::string> log = ReadLines((JobFolder() / "board.log").string());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(LoadResString(ODBMgr::kMsgDrawingOnlyObjects), log[log.size() - 2]);
    EXPECT_EQ(FormatMessageText(ODBMgr::kMsgLogSummary, 0, 1), log.back());
}

TEST_F(OdbBoard, AFeaturesFileThatCannotBeOpenedHaltsTheLayers) {
    // A job folder so deep that the long layer's features file is past the longest path the
    // system opens, while its folder and every shorter file still fit.
    const std::string longName(64, 'l');
    std::string job = folder.string();
    // The parts after the job folder take 22 + 64 + 9 = 95 characters, so the job path gets 4005.
    // The features path is then 4100 long, past the 4095 that Linux opens, while its folder with
    // 4091 and the top layer's file with 4039 still fit.
    const size_t wanted = 4100 - (std::string("/steps/pcbdata/layers/") + longName + "/features").size();
    // Each round adds 101 characters and the loop stops with 101 to 201 left, so the last folder
    // name has 100 to 200: never empty, and under the usual limit of 255 for one name.
    while (wanted - job.size() > 201) {
        job += "/" + std::string(100, 'd');
    }
    job += "/" + std::string(wanted - job.size() - 1, 'd');
    ASSERT_EQ(wanted, job.size());
    fs::create_directories(job);
    AddRecord(Record(longName));
    // Top comes second, so its features file is missing only if the failure stopped the layers
    // that follow.
    AddRecord(Record("Top"));
    AddLine(PcbLayerMgr::kTop, dsntest::P(0, 0), dsntest::P(100, 0));
    test::AssertRecorder noBoardLayer;
    Odb().Output(job, "board.log");
    const std::string layers = job + "/steps/pcbdata/layers/";
    ASSERT_TRUE(fs::is_directory(layers + longName));
    const std::vector<std::string> shown = Shown();
    // The failed file gets a box of its own but is not counted: the final message still shows 0
    // errors, and the log is still written. The job folder was empty, so no question comes first.
    EXPECT_EQ((std::vector<std::string>{
                  "Unable to open " + layers + longName + "/features, halting ODB++ output.",
                  FormatMessageText(ODBMgr::kMsgDone, 0, 0)}),
              shown);
    EXPECT_FALSE(IsFile(layers + "top/features"));
    EXPECT_TRUE(IsFile(job + "/board.log"));
}

}  // namespace
}  // namespace odbtest
