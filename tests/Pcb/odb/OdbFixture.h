// A small board for the ODB++ job tests (the router export's board with its helpers), the
// board's job writer, runs into a folder of the test's own with scripted message boxes, and
// the job read back by the job reader.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Pcb/odb/ODBLayer.h"
#include "Pcb/odb/ODBMgr.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/dsn/DsnFixture.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/OdbJobReader.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace odbtest {

// A message of the run with its two counts.
inline std::string FormatMessageText(uint32_t id, int32_t errors, int32_t warnings) {
    std::string out;
    EXPECT_TRUE(ReportFormat(out, LoadResString(id).c_str(), {errors, warnings}));
    return out;
}

// A record of the name and type, selected, with the pads and vias of its layer.
inline ODBLayer Record(const std::string& name, int32_t type = ODBLayer::kSignal) {
    ODBLayer record;
    record.SetName(name);
    record.SetLayerType(type);
    record.selected = true;
    record.pads = record.vias = true;
    return record;
}

inline ODBLayer DrillRecord(const std::string& name, const std::string& start,
                            const std::string& end) {
    ODBLayer record = Record(name, ODBLayer::kDrill);
    record.SetStartLayer(start);
    record.SetEndLayer(end);
    record.platedHoles = record.nonPlatedHoles = true;
    return record;
}

// What a job test keeps beside its board: the board's job writer, a run into the test's
// folder, and the boxes the run shows.
class JobRuns {
public:
    JobRuns(PcbDesign& design, std::filesystem::path folder) : design_(design), folder_(std::move(folder)) {}

    ODBMgr& Odb() { return design_.GetOdbMgr(); }
    std::filesystem::path JobFolder() const { return folder_ / "job"; }
    std::string Job() const { return JobFolder().string(); }

    void AddRecord(const ODBLayer& record) { EXPECT_TRUE(Odb().AddLayer(record)); }

    // One run into the job folder, its boxes answered from the queue (default buttons after),
    // then the job read back: the reader must find nothing wrong with it.
    odbtest::Job RunJob(std::initializer_list<plat::MessageAnswer> answers = {}) {
        boxes.Clear();
        for (plat::MessageAnswer answer : answers) {
            boxes.Queue(answer);
        }
        Odb().Output(Job(), "board.log");
        odbtest::Job job = ReadJob(Job());
        return job;
    }
    odbtest::Job CleanRun() {
        odbtest::Job job = RunJob();
        EXPECT_EQ(std::vector<std::string>(), job.problems);
        return job;
    }

    // The texts of the boxes shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const plat::MessageBoxRequest& box : boxes.Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // The records of a layer's features file that start with the word.
    static std::vector<std::string> Records(const FeatureFile& file, const std::string& word) {
        std::vector<std::string> lines;
        for (const std::string& line : file.lines) {
            if (line.rfind(word + " ", 0) == 0 || line == word) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // A layer's symbol names in table order.
    static std::vector<std::string> Symbols(const odbtest::Job& job, const std::string& layer) {
        const auto found = job.layers.find(layer);
        return found != job.layers.end() ? found->second.symbols : std::vector<std::string>();
    }

    test::ScriptedMessageBoxes boxes;

private:
    PcbDesign& design_;
    std::filesystem::path folder_;
};

class OdbBoard : public dsntest::DsnBoard, public JobRuns {
protected:
    OdbBoard() : JobRuns(design, folder) {}
};

// A generated board with an outline and the ODB++ settings of every layer.
struct GeneratedOdbParts {
    explicit GeneratedOdbParts(int32_t objects) {
        boardgen::Options options;
        options.objects = objects;
        options.seed = 7;
        options.odb = true;
        options.outline = true;
        board = test::MakeGeneratedBoard(options);
    }
    std::unique_ptr<boardgen::GeneratedBoard> board;
};

// That board current in a headless application with the shipped resources (a text board
// opens with its progress dialog), with a folder of the test's own as the current folder,
// where an import leaves its log.
class GeneratedOdbBoard : public dlgtest::DialogTest, protected GeneratedOdbParts, public JobRuns {
protected:
    explicit GeneratedOdbBoard(int32_t objects = 300)
        : DialogTest(dlgtest::ShippedResources("Brasca")),
          GeneratedOdbParts(objects),
          JobRuns(board->Design(), Folder()),
          context(nullptr, nullptr, &board->Design()),
          previousFolder_(std::filesystem::current_path()) {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        std::filesystem::current_path(Folder());
    }
    ~GeneratedOdbBoard() override {
        std::filesystem::current_path(previousFolder_);
        std::filesystem::remove_all(Folder());
    }

    PcbDesign& Design() { return board->Design(); }
    static std::filesystem::path Folder() {
        return std::filesystem::temp_directory_path() /
               ("zentor-odb-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    test::ScopedCurrentContext context;

private:
    std::filesystem::path previousFolder_;
};

}  // namespace odbtest
