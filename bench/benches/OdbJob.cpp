// Writes the ODB++ job of a board with the layer records it stores, as the output dialog's
// Output does (the viewer has no command for it):
//   odb_job BOARD FOLDER
// The job goes into FOLDER with its log (the board's name with .log); prints the run's counts,
// the job's files and bytes and their digest. Exit status 0 once the log is written.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/odb/ODBMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/OdbJobFiles.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AFilenameString.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: odb_job BOARD FOLDER\n");
        return 2;
    }
    const auto resources = boardgen::LoadBoardResourcesFor("odb_job");
    if (resources == nullptr) {
        return 1;
    }
    boardgen::BoardEnvironment environment;
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    if (!design->OnOpenDocument(argv[1])) {
        std::fprintf(stderr, "odb_job: %s does not open as a board\n", argv[1]);
        return 1;
    }
    AFilenameString logName = AFilenameString(std::string(argv[1])).Title();
    logName.ChangeExtension(".log");
    ODBMgr& odb = design->GetOdbMgr();
    odb.Output(argv[2], logName);
    if (!std::filesystem::exists(odb.GetLogPath())) {
        std::fprintf(stderr, "odb_job: no job was written into %s\n", argv[2]);
        return 1;
    }
    const boardgen::JobFiles files = boardgen::ReadJobFiles(odb.GetJobPath(), logName);
    std::printf("%s: %d errors, %d warnings, %" PRId64 " files, %" PRId64
                " bytes, digest %016" PRIx64 ", log %s\n",
                odb.GetJobPath().c_str(), odb.GetErrorCount(), odb.GetWarningCount(), files.files,
                files.bytes, files.digest, odb.GetLogPath().c_str());
    design.reset();
    CurrentDesign = nullptr;
    return 0;
}
