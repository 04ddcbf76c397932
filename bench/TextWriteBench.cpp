// Writing the text twins of generated boards of 10^4 and 10^5 objects: the text design file
// through the save-as-text writer, into memory and to a file, in MB/s, with the bytes per
// object and a digest of the text so that two runs can be compared for identical output.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/AssertionTally.h"
#include "bench/BenchSupport.h"
#include "bench/BoardGenerator.h"
#include "bench/BoardTools.h"
#include "cmn/shell/ContextMgr.h"

namespace {

double Rate(int64_t bytes, double ms) {
    return ms > 0 ? static_cast<double>(bytes) / (1024.0 * 1024.0) / (ms / 1000.0) : 0.0;
}

}  // namespace

// The largest board's object count may be given (default 100,000); the other is a tenth.
int main(int argc, char** argv) {
    SetAssertionCallback(bench::IgnoreAssertion);
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("text_write_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    for (const int32_t objects : {largest / 10, largest}) {
        boardgen::Options options;
        options.objects = objects;
        auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr) {
            std::fprintf(stderr, "text_write_bench: board of %d objects: %s\n", objects,
                         error.c_str());
            return 1;
        }
        PcbDesign& design = board->Design();
        CurrentDesign = &design;
        TextDesignStream memory;
        bool ok = false;
        const double memoryMs =
            bench::Millis([&] { ok = WriteTextDesign(design, &memory, "bench.txt"); });
        bench::Digest digest;
        for (const char c : memory.Text()) {
            digest.Add(static_cast<uint8_t>(c));
        }
        const int64_t bytes = static_cast<int64_t>(memory.Text().size());
        const std::string path = bench::ScratchPath("text_write_bench_" + std::to_string(objects) + ".txt").string();
        bool saved = false;
        const double fileMs = bench::Millis([&] { saved = SaveTextDesign(design, path); });
        std::printf("objects %d: %" PRId64 " bytes (%.0f bytes/object), memory %.1f ms %.1f MB/s, "
                    "file %.1f ms %.1f MB/s%s, digest %016" PRIx64 "\n",
                    objects, bytes, static_cast<double>(bytes) / objects, memoryMs,
                    Rate(bytes, memoryMs), fileMs, Rate(bytes, fileMs),
                    ok && saved ? "" : " (NOT WRITTEN)", digest.Value());
        std::remove(path.c_str());
    }
    return 0;
}
