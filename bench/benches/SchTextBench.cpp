// Schematic text design import benchmark: generated schematics of 10^4 and 10^5 objects are
// written as binary files, opened, and written again as their text twins by the viewer's
// writer; each twin is then opened as the viewer opens it (parse, build, finishing). Beside
// each, ascii_bench imports a board twin of the same byte size in a process of its own (the
// two viewers' code never links into one program). One line per size: the schematic's time
// per byte beside the board's, the finishing's share of the schematic's time, and whether the
// twin gives the binary's digest; then the assertions the run hit and a digest of the imported
// schematics.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Sch/ascii/SchTextImport.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/HeadlessWindow.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"
#include "platform/system/ProgramPath.h"

extern char** environ;

namespace {

constexpr double kGoalRatio = 1.5;
constexpr double kGoalFinishShare = 0.40;

// Runs ascii_bench beside this program on a board of about the byte count; its time per byte,
// or a negative number when it did not run.
double BoardNanosPerByte(int64_t bytes) {
    std::string program = plat::ProgramFolder() + "/ascii_bench";
    std::string mode = "bytes";
    std::string count = std::to_string(bytes);
    char* argv[] = {program.data(), mode.data(), count.data(), nullptr};
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const bool spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = -1;
    if (spawned) {
        ::waitpid(pid, &status, 0);
    }
    if (!bench::Check(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                      "ascii_bench imports the board of " + count + " bytes")) {
        std::fprintf(stderr, "sch_text_bench: ascii_bench gave: %s\n", out.c_str());
        return -1.0;
    }
    long long written = 0;
    double ms = 0.0;
    double perByte = 0.0;
    if (!spawned || std::sscanf(out.c_str(), "board %lld bytes %lf ms %lf ns/byte", &written,
                                &ms, &perByte) != 3) {
        std::fprintf(stderr, "sch_text_bench: ascii_bench gave: %s\n", out.c_str());
        return -1.0;
    }
    return perByte;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("sch_text_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    // The import's progress dialog needs a main window; boxes take their default button.
    bench::HeadlessWindow window;

    const std::filesystem::path folder = bench::ScratchPath("sch_text_bench");
    std::filesystem::create_directories(folder);
    bench::Digest all;
    for (const int32_t objects : {10000, 100000}) {
        const std::string binary = (folder / ("s" + std::to_string(objects) + ".sch")).string();
        const std::string twin = schgen::SchematicTextTwinPath(binary);
        schgen::Options options;
        options.objects = objects;
        std::string error;
        const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
        if (schematic == nullptr || !schematic->Write(binary) ||
            !schgen::WriteSchematicTextTwin(binary, twin, &error)) {
            std::fprintf(stderr, "sch_text_bench: %s\n", error.c_str());
            return 1;
        }
        uint64_t binaryDigest = 0;
        {
            schgen::OpenedSchematic opened(binary);
            // Its tables as the twin's reader fills them, once the design is whole.
            if (opened.Loaded()) {
                RefillSheetTables(opened.GetDesign());
            }
            binaryDigest = opened.Loaded() ? schgen::SchematicDigest(opened.GetDesign()) : 0;
        }
        const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(twin));
        uint64_t textDigest = 0;
        bool loaded = false;
        const double ms = bench::Millis([&] {
            schgen::OpenedSchematic opened(twin);
            loaded = opened.Loaded();
            textDigest = loaded ? schgen::SchematicDigest(opened.GetDesign()) : 0;
        });
        const double finishMs = TheSchTextImport().finishMillis;
        const double perByte = ms * 1e6 / static_cast<double>(bytes);
        const double boardPerByte = BoardNanosPerByte(bytes);
        const double ratio = boardPerByte > 0.0 ? perByte / boardPerByte : 0.0;
        const double share = ms > 0.0 ? finishMs / ms : 0.0;
        const std::string what = "the text twin of " + std::to_string(objects) + " objects";
        bench::Check(loaded, what + " opens");
        std::printf("%7d objects, %9" PRId64 " bytes: open %8.1f ms, %6.1f ns/byte (board %6.1f "
                    "ns/byte, %.2f times, goal at most %.1f: %s); finishing %7.1f ms, %4.1f%% "
                    "(goal under %.0f%%: %s); digest %016" PRIx64 " %s the binary's\n",
                    objects, bytes, ms, perByte, boardPerByte, ratio, kGoalRatio,
                    bench::Met(boardPerByte > 0.0 && ratio <= kGoalRatio), finishMs,
                    share * 100.0, kGoalFinishShare * 100.0, bench::Met(share < kGoalFinishShare),
                    textDigest,
                    bench::Check(textDigest == binaryDigest, what + " differs from the binary")
                        ? "equals"
                        : "DIFFERS FROM");
        all.Add(static_cast<int64_t>(textDigest));
        std::filesystem::remove(binary);
        std::filesystem::remove(twin);
    }
    window.Close();
    return bench::Finish(all.Value());
}
