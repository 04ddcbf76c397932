// The online check: its settings record, the net manager's changed objects and the run at the
// end of a batch, the report beside the board (category order, page header, numbering,
// ignored markers, markers of earlier runs, a report that cannot be written) and the beeps.
#include "Pcb/drc/OnlineDRC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "Pcb/drc/DrcMgr.h"
#include "bench/generators/BoardWriter.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/view/Tool.h"
#include "platform/framework/MessageBox.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/cmn/fixtures/ViewFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using builtboard::P;

// A record of type 0x84 with the payload, read back into settings that start as given.
bool ReadRecord(OnlineDRC& settings, const std::vector<uint8_t>& payload, uint8_t type = 0x84) {
    // Writes a real record into memory and rewinds it, so the settings are read through the same
    // stream interface as those of a board. The result is whether the settings accepted the
    // record; the stream's own steps are checked on the way.
    test::MemoryRecordStream stream;
    EXPECT_TRUE(stream.OpenWrite());
    EXPECT_TRUE(stream.BeginRecord(type));
    for (const uint8_t byte : payload) {
        EXPECT_TRUE(stream.PutByte(byte));
    }
    EXPECT_TRUE(stream.EndRecord());
    EXPECT_TRUE(stream.Rewind());
    return settings.Read(&stream);
}

// A vector lets the tests compare all the settings at once and print them when they differ.
std::vector<uint8_t> Settings(const OnlineDRC& drc) {
    return std::vector<uint8_t>(std::begin(drc.settings), std::end(drc.settings));
}

// The values stand in the order of the settings array, which starts with the enabling switch. A
// new board therefore has its categories chosen while the check itself is off.
TEST(OnlineDrcSettings, StartWithConnectivityNetRulesAndWidthsAndTheSwitchOn) {
    const OnlineDRC drc;
    EXPECT_EQ(Settings(drc), (std::vector<uint8_t>{0, 0, 1, 0, 1, 0, 0, 1, 1}));
    EXPECT_EQ(drc.nextNumber, 1);
    EXPECT_FALSE(drc.IsEnabled());
}

TEST(OnlineDrcSettings, RecordsReadInFileOrder) {
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
        bool read;
        // File order and array order differ. In the first case the file holds 1 for 16, 20 and 15
        // in places 3 to 5, counted from 0, and these land in places 3, 5 and 6 of the array,
        // while the zeros of 11 and 17 take places 4 and 7.
        std::vector<uint8_t> expected;  // in the document's order
    };
    // File order: enabled, report, 10, 16, 20, 15, 11, 17 [, same-component switch].
    const std::vector<Case> cases = {
        {"nine bytes", {1, 1, 0, 1, 1, 1, 0, 0, 0}, true, {1, 1, 0, 1, 0, 1, 1, 0, 0}},
        {"eight bytes keep the switch",
         {1, 0, 1, 0, 0, 0, 1, 1},
         true,
         {1, 0, 1, 0, 1, 0, 0, 1, 1}},
        {"seven bytes", {1, 1, 1, 1, 1, 1, 1}, false, {0, 0, 1, 0, 1, 0, 0, 1, 1}},
        {"empty", {}, false, {0, 0, 1, 0, 1, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh defaults. That shows a record that is too short leaves all
        // of them alone, rather than applying the bytes it has, and that an eight byte record
        // keeps the last switch at 1.
        OnlineDRC drc;
        EXPECT_EQ(ReadRecord(drc, c.payload), c.read) << c.name;
        EXPECT_EQ(Settings(drc), c.expected) << c.name;
    }
    OnlineDRC other;
    // The payload has the full nine bytes, so it is the record type alone that gets it refused.
    EXPECT_FALSE(ReadRecord(other, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0x85));
}

// The tenth byte raises the assertion, but the nine before it are taken as usual; the leading 1
// turns the check on.
TEST(OnlineDrcSettings, LongRecordIsAnAssertionAndStillReads) {
    test::AssertRecorder asserts;
    OnlineDRC drc;
    EXPECT_TRUE(ReadRecord(drc, {1, 0, 0, 0, 0, 0, 0, 0, 0, 7}));
    EXPECT_TRUE(asserts.Raised("Pcb/OnlineDRC"));
    EXPECT_TRUE(drc.IsEnabled());
}

// The number 40 belongs to the running report and not to the settings, so the copy keeps its own
// starting value of 1.
TEST(OnlineDrcSettings, WrittenRecordReadsBackAndCopyLeavesTheNumber) {
    OnlineDRC written;
    const uint8_t values[] = {1, 0, 1, 1, 0, 1, 0, 1, 0};
    std::copy(std::begin(values), std::end(values), std::begin(written.settings));
    written.nextNumber = 40;
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(written.Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    OnlineDRC read;
    ASSERT_TRUE(read.Read(&stream));
    EXPECT_EQ(Settings(read), Settings(written));
    OnlineDRC copy;
    EXPECT_TRUE(written.CopySettings(copy));
    EXPECT_EQ(Settings(copy), Settings(written));
    EXPECT_EQ(copy.nextNumber, 1);
}

TEST(OnlineDrcAnnounce, OneBeepForOneErrorTwoForMoreAndTheCountOnTheStatusLine) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::TestShell shell;
    for (const auto& [errors, beeps] :
         std::vector<std::pair<int32_t, int64_t>>{{0, 0}, {1, 1}, {2, 2}, {5, 2}}) {
        shell.statusTexts.clear();
        // The beep counter runs on across calls, so each round compares it with its value just
        // before the announcement.
        const int64_t before = plat::BeepCount();
        OnlineDRC::AnnounceErrors(errors);
        EXPECT_EQ(plat::BeepCount() - before, beeps) << errors;
        EXPECT_EQ(shell.statusTexts.size(), errors > 0 ? 1u : 0u) << errors;
    }
    // The last text must contain the number of errors itself, not just a general message.
    OnlineDRC::AnnounceErrors(3);
    EXPECT_NE(shell.statusTexts.back().find('3'), std::string::npos);
}

class OnlineDrcRun : public builtboard::BuiltBoard {
protected:
    // The check types are registered through a static call, outside the design. The destructor
    // clears them, so that the next test does not start with those of this one. The document path
    // decides where the report is written.
    OnlineDrcRun() {
        DrcMgr::RegisterDrcChecks();
        design.SetDocumentPath((folder / "board.pcb").string());
    }
    ~OnlineDrcRun() override { RulesCheckCore::ClearCheckTypes(); }

    DrcMgr& drc() { return *design.drcMgr; }
    std::filesystem::path ReportPath() const { return OnlineReportPath(design); }

    // A finding of the checks, not yet in the design.
    InfoPoint* Finding(int32_t category, int32_t rule, const AppPoint& at, const char* text) {
        // The marker starts with number 0 and kind 0; the report gives it its number later. It
        // goes to the manager and not into the design, and the test does not delete it.
        auto* marker = new InfoPoint(at, text, category, rule, 0, 0);
        marker->SetLayer(0);
        // The marker is not filed on the board by Add() here, so its bounds are worked out by
        // hand.
        marker->UpdateBounds();
        EXPECT_TRUE(drc().AddMarker(marker));
        return marker;
    }
    // A marker the design holds already.
    InfoPoint* Placed(int32_t category, int32_t rule, const AppPoint& at, int32_t number,
                      int32_t kind) {
        // The kind tells an ordinary marker, 0, from one the user chose to ignore, 3.
        auto* marker = new InfoPoint(at, "placed", category, rule, number, kind);
        marker->SetLayer(0);
        return Add(marker);
    }
    // The design's markers by number, kind and rule, in number order.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> DesignMarkers() {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
        // The list of kinds ends with a 0.
        const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
        LocIter walk(Layers().GetLayer(0)->GetLocator());
        for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
            const auto* marker = static_cast<const InfoPoint*>(obj);
            out.emplace_back(marker->number, marker->GetInfoKind(), marker->rule);
        }
        // The walk follows the layer's index and not the numbers, so the markers are sorted before
        // they are compared.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Writes the report with the same switches each time. The result is the number of errors
    // placed, without warnings and suppressed findings.
    int32_t Report(int32_t next) {
        return drc().WriteReport(next, true, true, true, true, true, true, false, false);
    }
    Line* Trace() {
        // The caller gets a bare line that is not on the board yet, and passes it on to Add() or
        // to the net manager.
        Line* line = Line::LineFromPoints(P(100, 100), P(300, 100), builtboard::Mil(10),
                                          Line::kPenContinuous);
        line->SetLayer(1);
        return line;
    }
};

TEST_F(OnlineDrcRun, ReportListsTheCategoriesInReportOrderUnderItsPageHeader) {
    // Found in list order 11, 17, 20, 10, 15, 16; reported 11, 10, 15, 16, 17, 20.
    const std::pair<int32_t, int32_t> found[] = {{11, 63}, {17, 84}, {20, 85},
                                                 {10, 57}, {15, 82}, {16, 83}};
    int32_t x = 100;
    for (const auto& [category, rule] : found) {
        // The place moves 100 mil to the right before each use, so no two findings share a spot.
        Finding(category, rule, P(x += 100, 500), ("rule " + std::to_string(rule)).c_str());
    }
    EXPECT_EQ(Report(1), 6);
    const std::string text = builtboard::ReadText(ReportPath().string());
    char header[200];
    // The title is padded to 60 columns, the document's name without its extension is set right in
    // the next 8, and the page text follows directly.
    std::snprintf(header, sizeof header, "%-60s%8s%s", LoadResString(2800).c_str(), "board",
                  LoadResString(2017).c_str());
    EXPECT_EQ(text.substr(0, text.find('\n')), header);
    size_t at = 0;
    for (const uint32_t title : {2595u, 2632u, 2633u, 14472u, 14473u, 2826u}) {
        // Each search starts where the last title was found, so a title out of order is missed.
        // Going on one character later keeps the line break after that title, which may be the one
        // in front of the next.
        const size_t next = text.find("\n" + LoadResString(title) + "\n", at);
        ASSERT_NE(next, std::string::npos) << title;
        at = next + 1;
    }
    // Numbers follow the report's order.
    for (const auto& [number, rule] : std::vector<std::pair<int, int>>{{1, 63}, {2, 57}, {6, 85}}) {
        EXPECT_NE(
            text.find("Violation " + std::to_string(number) + ": rule " + std::to_string(rule)),
            std::string::npos);
    }
    size_t start = 0;
    // Measures each line up to its line break and allows at most 79 characters.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
        start = end + 1;
    }
    EXPECT_EQ(DesignMarkers().size(), 6u);
}

TEST_F(OnlineDrcRun, ErrorsTakeFreeNumbersFromTheNextNumberAndEarlierMarkersStay) {
    Placed(10, 57, P(900, 900), 4, 0);
    Placed(10, 57, P(950, 900), 6, 0);
    design.onlineDrc.Prepare(design);
    // The highest number in use is 6, so the next one is 7, even though 5 is free.
    EXPECT_EQ(design.onlineDrc.nextNumber, 7);
    Finding(10, 57, P(100, 100), "one");
    Finding(10, 57, P(200, 100), "two");
    // A warning counts from 1 of its own and stays out of the design.
    Finding(11, 62, P(300, 100), "warned");
    // Starting from 5, the first error takes 5; 6 is already in use, so the second takes 7. The
    // warning is not part of the count of 2.
    EXPECT_EQ(Report(5), 2);
    using M = std::tuple<int32_t, int32_t, int32_t>;
    EXPECT_EQ(DesignMarkers(), (std::vector<M>{{4, 0, 57}, {5, 0, 57}, {6, 0, 57}, {7, 0, 57}}));
    // Reporting empties the category's list: the markers now belong to the design, and the next
    // run starts without them.
    EXPECT_TRUE(drc().GetViolationList(10)->empty());
    // The same finding again is a further marker with a new number.
    Finding(10, 57, P(100, 100), "one");
    EXPECT_EQ(Report(8), 1);
    EXPECT_EQ(DesignMarkers().size(), 5u);
    EXPECT_EQ(std::get<0>(DesignMarkers().back()), 8);
}

// Suppression needs both the same rule and the same place. Rule 58 at the same point and rule 57
// just 1 mil away are both reported and take numbers 1 and 2, while the ignored marker keeps
// number 3 and kind 3.
TEST_F(OnlineDrcRun, IgnoredMarkerAtThePlaceOfTheSameRuleSuppressesTheFinding) {
    Placed(10, 57, P(100, 100), 3, 3);
    Finding(10, 57, P(100, 100), "again");  // suppressed
    Finding(10, 58, P(100, 100), "other rule");
    Finding(10, 57, P(100, 101), "elsewhere");
    EXPECT_EQ(Report(1), 2);
    using M = std::tuple<int32_t, int32_t, int32_t>;
    EXPECT_EQ(DesignMarkers(), (std::vector<M>{{1, 0, 58}, {2, 0, 57}, {3, 3, 57}}));
    // The matches found during the report must not be carried into the next one.
    EXPECT_EQ(drc().MatchedMarkerCount(), 0u);
}

TEST_F(OnlineDrcRun, ReportThatCannotBeOpenedStillPlacesItsMarkersAndCountsThem) {
    // The folder "gone" is not created, so the report cannot be opened there. The markers must
    // reach the design all the same, as they do not depend on the file.
    design.SetDocumentPath((folder / "gone" / "board.pcb").string());
    test::AssertRecorder asserts;
    Finding(10, 57, P(100, 100), "one");
    EXPECT_EQ(Report(1), 1);
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));
    EXPECT_EQ(DesignMarkers().size(), 1u);
}

// A board without a file writes its report among the user's own files, never in whatever
// folder the program was started in; a board with one, beside it.
TEST_F(OnlineDrcRun, TheReportOfABoardWithoutAFileGoesAmongTheUsersOwnFiles) {
    // Puts temporary folders in place of the user's own, so the test does not write among real
    // files.
    test::ScopedTempConfig folders;
    EXPECT_EQ(ReportPath().parent_path(), folder);
    design.SetDocumentPath("");
    EXPECT_EQ(ReportPath().parent_path(), folders.DataHome() / "zentor");
    EXPECT_TRUE(std::filesystem::is_directory(folders.DataHome() / "zentor"));
}

TEST_F(OnlineDrcRun, NothingRunsWhileTheCheckIsOffOrTheBatchIsEmpty) {
    // Put in before any run. That it is still the one entry in its category at the end shows that
    // neither call cleared or reported the list.
    Finding(10, 57, P(100, 100), "left as found");
    DrcChangedObjects changed;
    Line* line = Add(Trace());
    changed.Add(line);
    EXPECT_EQ(design.onlineDrc.Run(design, changed), 0);
    design.onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    // Now the check is on and the set of changes is empty, which is the second reason for doing
    // nothing.
    EXPECT_EQ(design.onlineDrc.Run(design, DrcChangedObjects()), 0);
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));
    EXPECT_EQ(drc().GetViolationList(10)->size(), 1u);
}

TEST_F(OnlineDrcRun, BatchOfTheNetManagerChecksWhatItPlacedWhileTheCheckIsOn) {
    PcbNetMgr& nets = Nets();
    // Off: nothing is kept, nothing runs.
    nets.BeginBatch();
    // Placing works as usual with the check off; it is just not noted as a change.
    ASSERT_TRUE(nets.PlaceObject(Trace(), 1, 1));
    EXPECT_TRUE(nets.GetChangedObjects().Empty());
    nets.EndBatch(false);
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));

    design.onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    // A placed object taken off again is no longer a change; a rolled back batch checks
    // nothing.
    nets.BeginBatch();
    Line* gone = Trace();
    ASSERT_TRUE(nets.PlaceObject(gone, 1, 1));
    EXPECT_TRUE(nets.GetChangedObjects().Contains(gone));
    // Taking the line off must also take it out of the changed objects, or the run at the end of
    // the batch would be given an object that is no longer on the board.
    ASSERT_TRUE(nets.UnplaceObject(gone, 0, 1, 1, true));
    EXPECT_FALSE(nets.GetChangedObjects().Contains(gone));
    ASSERT_TRUE(nets.PlaceObject(Trace(), 1, 1));
    // True rolls the batch back: the changes are dropped without a check. With false, as further
    // down, the batch is kept and checked.
    nets.EndBatch(true);
    EXPECT_TRUE(nets.GetChangedObjects().Empty());
    EXPECT_FALSE(std::filesystem::exists(ReportPath()));

    nets.BeginBatch();
    ASSERT_TRUE(nets.PlaceObject(Trace(), 1, 1));
    EXPECT_EQ(nets.GetChangedObjects().Size(), 1u);
    nets.EndBatch(false);
    EXPECT_TRUE(nets.GetChangedObjects().Empty());
    // The report file is the sign that a run took place, and the emptied set means that the next
    // batch will not check this trace again.
    EXPECT_TRUE(std::filesystem::exists(ReportPath()));
}

// The trace of net A runs along y = 100 and that of net B along x = 300, so they cross at (300,
// 100). The category for shorts is on by default, so turning on the check is enough.
TEST_F(OnlineDrcRun, BatchThatCrossesTwoNetsIsReportedMarkedAndAnnounced) {
    test::TestShell shell;
    PcbNet& a = AddNet("A");
    PcbNet& b = AddNet("B");
    design.onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    const int64_t beeps = plat::BeepCount();
    PcbNetMgr& nets = Nets();
    nets.BeginBatch();
    for (const auto& [from, to, net] : {std::tuple{P(100, 100), P(500, 100), a.GetIndex()},
                                        std::tuple{P(300, -100), P(300, 300), b.GetIndex()}}) {
        Line* line = Line::LineFromPoints(from, to, builtboard::Mil(10), Line::kPenContinuous);
        line->SetLayer(1);
        line->SetNetIndex(net);
        ASSERT_TRUE(nets.PlaceObject(line, 1, 1));
    }
    nets.EndBatch(false);
    const auto markers = DesignMarkers();
    ASSERT_FALSE(markers.empty());
    // One error gives one beep and several give two, so the test asks for at least one and does
    // not depend on how many findings the crossing yields.
    EXPECT_GE(plat::BeepCount() - beeps, 1);
    ASSERT_FALSE(shell.statusTexts.empty());
    const std::string text = builtboard::ReadText(ReportPath().string());
    EXPECT_NE(text.find("Violation 1: "), std::string::npos) << text;
}

// The route tool as the net manager sees it: a tool of kind 50 that keeps the checks or not.
class RouteToolStandIn : public Tool {
public:
    explicit RouteToolStandIn(bool keeps) : keeps_(keeps) { kind = 50; }
    bool KeepsOnlineChecks() const override { return keeps_; }

private:
    bool keeps_;
};

// The round without kept checks must add no marker for the crossing, and the round with them must
// add some. The settings are compared with their first state in both rounds, because a category
// left out for one run must not stay switched off in the document.
TEST_F(OnlineDrcRun, ARouteToolThatKeepsItsClearancesSuspendsTheShortsCheckForTheRunOnly) {
    test::TestShell shell;
    PcbNet& a = AddNet("A");
    PcbNet& b = AddNet("B");
    design.onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    design.onlineDrc.settings[OnlineDRC::kCategory16] = 1;
    const std::vector<uint8_t> settings = Settings(design.onlineDrc);
    PcbNetMgr& nets = Nets();
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "keeps the checks" : "suspends them");
        RouteToolStandIn tool(keeps);
        // The tool lives on the stack of this round, so it has to be taken out of the design again
        // before the round ends.
        Tool* previous = design.SetCurrentTool(&tool, 1);
        // Markers stay in the design from round to round, so the test looks at the growth and not
        // at the total.
        const size_t before = DesignMarkers().size();
        nets.BeginBatch();
        // The two nets cross: a short of category 10.
        const int32_t offset = keeps ? 1000 : 0;
        // The second round works 1000 mil higher up, since the crossing of the first round stays
        // on the board and would otherwise be met again.
        for (const auto& [from, to, net] :
             {std::tuple{P(100, 100 + offset), P(500, 100 + offset), a.GetIndex()},
              std::tuple{P(300, -100 + offset), P(300, 300 + offset), b.GetIndex()}}) {
            Line* line = Line::LineFromPoints(from, to, builtboard::Mil(10), Line::kPenContinuous);
            line->SetLayer(1);
            line->SetNetIndex(net);
            ASSERT_TRUE(nets.PlaceObject(line, 1, 1));
        }
        // Runs the checks while the batch is still open. They use up the changed objects, so the
        // end of the batch has none of them left to check.
        nets.RunPendingOnlineChecks();
        EXPECT_TRUE(nets.GetChangedObjects().Empty());
        EXPECT_EQ(DesignMarkers().size() > before, keeps);
        EXPECT_EQ(Settings(design.onlineDrc), settings);
        nets.EndBatch(false);
        // The former tool goes back if there was one; otherwise the current one is just taken out,
        // so the design keeps no pointer to it.
        if (previous != nullptr) {
            design.SetCurrentTool(previous, 1);
        } else {
            design.TakeCurrentTool();
        }
    }
}

}  // namespace

namespace {

// What the board generator writes for settings other than a new board's comes back through the
// binary reader: the online check's record and the check region.
TEST(OnlineDrcBoardFile, SettingsAndCheckRegionComeBackFromTheBinaryBoard) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    auto board = test::MakeGeneratedBoard(100);
    ASSERT_TRUE(board);
    PcbDesign& design = board->Design();
    // Differs from the defaults in several places, so a reader that passed over the record would
    // be noticed.
    const uint8_t flags[9] = {1, 0, 1, 1, 0, 0, 1, 0, 1};
    std::copy(std::begin(flags), std::end(flags), std::begin(design.onlineDrc.settings));
    ASSERT_TRUE(design.CreateDrcMgr());
    design.drcMgr->SetCheckRegion(-100, -200, 300, 400);
    // The process number in the folder's name keeps test programs that run at the same time out of
    // each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zentor-online-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "board.pcb").string();
    ASSERT_TRUE(boardgen::WriteBoardFile(design, path));
    PcbDesign read;
    // Makes the empty design the current one for as long as the file is being read and compared.
    test::ScopedCurrentContext current(nullptr, nullptr, &read);
    ASSERT_TRUE(read.OnOpenDocument(path));
    EXPECT_EQ(Settings(read.onlineDrc), Settings(design.onlineDrc));
    // This design was never given a manager by the test, so opening the file must have made one to
    // hold the check region.
    ASSERT_NE(read.drcMgr, nullptr);
    EXPECT_EQ(read.drcMgr->GetCheckRegion(), AppRect(AppRect::kCorners, -100, -200, 300, 400));
    std::filesystem::remove_all(folder);
}

}  // namespace
