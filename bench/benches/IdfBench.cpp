// The IDF export of generated boards of 10^4 and 10^5 objects (with their outline, routing and
// mechanical detail) and the reading of each pair back (tokens and sections, nothing applied),
// beside KiCad's idf2vrml -d -z reading the same pair in the same run. Prints the time per
// record of the export, both reading times, the growth from the smaller board to the larger
// and a digest of the files past their dated header line.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfFile.h"
#include "Pcb/idf/IdfMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/system/Process.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every line but the header's second, which holds the date.
void AddToDigest(bench::Digest& digest, const std::string& text) {
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    digest.AddText(second == std::string::npos ? text : text.substr(second + 1));
}

size_t RecordsOf(const CIdfFile& file) {
    size_t records = 0;
    for (const auto& section : file.sections) {
        records += section->records.size();
    }
    return records;
}

// Reads the pair; the records read, 0 when a file did not read.
size_t ReadPair(PcbDesign& design, const std::string& board, const std::string& library) {
    auto boardHandler = CFileHandler::FromBytes(board);
    CIdfFile boardFile(*boardHandler, design);
    auto libraryHandler = CFileHandler::FromBytes(library);
    CIdfLibrary libraryFile(*libraryHandler, design);
    if (!boardFile.Read(IdfImportOptions()) || !libraryFile.ReadLibrary()) {
        return 0;
    }
    return RecordsOf(boardFile) + RecordsOf(libraryFile);
}

// idf2vrml's time in milliseconds for the pair; negative when it did not read it.
double PeerMillis(const fs::path& board, const fs::path& library, std::string& why) {
    const fs::path folder = board.parent_path() / "peer";
    fs::create_directories(folder);
    fs::copy_file(board, folder / "pair.emn", fs::copy_options::overwrite_existing);
    fs::copy_file(library, folder / "pair.emp", fs::copy_options::overwrite_existing);
    int status = 0;
    std::string output;
    double best = 0.0;
    for (int run = 0; run < 3; ++run) {
        const double ms = bench::Millis([&] {
            status = plat::RunProgramForOutput(
                {"idf2vrml", "-d", "-z", "-f", (folder / "pair.emn").string()}, 1 << 16, output,
                true);
        });
        best = run == 0 ? ms : std::min(best, ms);
    }
    if (status != 0) {
        why = output.empty() ? "idf2vrml did not run" : output;
        return -1.0;
    }
    return best;
}

}  // namespace

// The larger board's object count may be given (default 100,000); the smaller is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("idf_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const fs::path folder = bench::ScratchPath("idf_bench");
    fs::create_directories(folder);
    std::vector<double> exports;
    std::vector<double> reads;
    std::vector<double> peers;
    bench::Digest run;
    for (const int32_t objects : {largest / 10, largest}) {
        boardgen::Options options;
        options.objects = objects;
        options.outline = true;
        options.routing = true;
        options.mechanical = true;
        std::string error;
        auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr) {
            std::fprintf(stderr, "idf_bench: board of %d objects: %s\n", objects, error.c_str());
            return 1;
        }
        PcbDesign& design = board->Design();
        CurrentDesign = &design;
        design.GetPcbNetMgr()->UpdateBoardOutline();
        IdfExportOptions exportOptions;
        exportOptions.fileName = (folder / ("board" + std::to_string(objects) + ".brd")).string();
        const std::string libraryPath = CIdfMgr::LibraryPathFor(exportOptions.fileName);
        double exportMs = 0.0;
        bool written = true;
        for (int run = 0; run < 3; ++run) {
            const double ms = bench::Millis(
                [&] { written = CIdfMgr(design).Export(exportOptions).written && written; });
            exportMs = run == 0 ? ms : std::min(exportMs, ms);
        }
        const std::string boardText = ReadBytes(exportOptions.fileName);
        const std::string libraryText = ReadBytes(libraryPath);
        size_t records = 0;
        double readMs = 0.0;
        for (int run = 0; run < 3; ++run) {
            const double ms =
                bench::Millis([&] { records = ReadPair(design, boardText, libraryText); });
            readMs = run == 0 ? ms : std::min(readMs, ms);
        }
        bench::Digest digest;
        AddToDigest(digest, boardText);
        AddToDigest(digest, libraryText);
        std::printf(
            "objects %d: %zu records, %zu bytes; export %.1f ms, %.3f us/record%s; read "
            "%.1f ms, %.3f us/record%s; digest %016" PRIx64 "\n",
            objects, records, boardText.size() + libraryText.size(), exportMs,
            1000.0 * exportMs / std::max<size_t>(records, 1), written ? "" : " (NOT WRITTEN)",
            readMs, 1000.0 * readMs / std::max<size_t>(records, 1),
            records > 0 ? "" : " (NOT READ)", digest.Value());
        bench::Check(written, "the IDF pair of the board of " + std::to_string(objects) +
                                  " objects is written");
        bench::Check(records > 0, "the IDF pair of the board of " + std::to_string(objects) +
                                      " objects reads back");
        run.Add(static_cast<int64_t>(digest.Value()));
        exports.push_back(exportMs);
        reads.push_back(readMs);
        std::string why;
        const double peer = PeerMillis(exportOptions.fileName, libraryPath, why);
        if (peer < 0) {
            bench::Fail("idf2vrml did not run (install kicad: scripts/install-deps "
                        "scripts/bench-packages.txt): " + why);
        } else {
            // Ours is a small fraction of the peer's: the ratio in significant digits.
            std::printf("idf2vrml -d -z, same pair: %.1f ms (ours %.3gx of it)\n", peer,
                        readMs / std::max(peer, 0.001));
            peers.push_back(peer);
        }
        CurrentDesign = nullptr;
    }
    std::printf("growth from %d to %d objects: export %.1fx, read %.1fx", largest / 10, largest,
                exports[1] / std::max(exports[0], 0.001), reads[1] / std::max(reads[0], 0.001));
    if (peers.size() == 2) {
        std::printf(", idf2vrml %.1fx", peers[1] / std::max(peers[0], 0.001));
    }
    std::printf("\n");
    fs::remove_all(folder);
    return bench::Finish(run.Value());
}
