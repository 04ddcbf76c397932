// Opening generated boards of 10^4, 10^5 and 10^6 objects through the board document, each
// beside the time to read the same file and explode its blocks in the same run, with the heap
// bytes the opened board holds per object and its digest against the generator's.
// Read and open are timed in processor time, which the load of a shared machine leaves nearly
// unchanged; the open's share spent rebuilding the nets after the load is given beside it.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/AssertionTally.h"
#include "bench/BenchSupport.h"
#include "bench/BoardGenerator.h"
#include "bench/BoardTools.h"
#include "bench/HeapCounter.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/GenStr.h"
#include "platform/compression/Implode.h"

namespace {

struct Source {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

uint32_t Read(uint8_t* buffer, uint32_t size, void* context) {
    auto& s = *static_cast<Source*>(context);
    const size_t n = std::min<size_t>(size, s.size - s.at);
    std::memcpy(buffer, s.data + s.at, n);
    s.at += n;
    return static_cast<uint32_t>(n);
}

struct Sink {
    Source source;
    int64_t writes = 0;
};

uint32_t SinkRead(uint8_t* buffer, uint32_t size, void* context) {
    return Read(buffer, size, &static_cast<Sink*>(context)->source);
}

bool SinkWrite(const uint8_t*, uint32_t, void* context) {
    ++static_cast<Sink*>(context)->writes;
    return true;
}

// The file read whole and every block exploded; false when a block does not unpack.
bool ReadAndExplode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    static std::unique_ptr<std::max_align_t[]> work(
        new std::max_align_t[plat::kExplodeWorkSize / sizeof(std::max_align_t) + 1]);
    size_t at = 0;
    while (at + DesignFile::kCompressedHeaderSize <= file.size()) {
        const size_t packed = file[at + 6] | (file[at + 7] << 8);
        at += DesignFile::kCompressedHeaderSize;
        if (at + packed > file.size()) {
            return false;
        }
        Sink sink{{file.data() + at, packed}};
        if (plat::Explode(SinkRead, SinkWrite, work.get(), plat::kExplodeWorkSize, &sink) !=
            plat::kCompressionOk) {
            return false;
        }
        at += packed;
    }
    return true;
}

// The installed readers, with the processor time of the last rebuild after a load kept.
class TimedReaders : public BoardFileReaders {
public:
    explicit TimedReaders(BoardFileReaders& real) : real_(real) {}
    int32_t ReadBinary(PcbDesign& design, const char* path, bool* diskError) override {
        return real_.ReadBinary(design, path, diskError);
    }
    void RebuildNetsAfterLoad(PcbDesign& design) override {
        rebuildMs = bench::CpuMillis([&] { real_.RebuildNetsAfterLoad(design); });
    }
    double rebuildMs = 0;

private:
    BoardFileReaders& real_;
};

}  // namespace

// The largest board's object count may be given (default 1,000,000); the others are a tenth
// and a hundredth of it.
int main(int argc, char** argv) {
    SetAssertionCallback(bench::IgnoreAssertion);
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("board_open");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const boardgen::BoardEnvironment environment;
    InstallBinaryBoardReader();
    TimedReaders timed(GetBoardFileReaders());
    BoardFileReaders* const installed = SetBoardFileReaders(&timed);
    for (const int32_t objects : {largest / 100, largest / 10, largest}) {
        boardgen::Options options;
        options.objects = objects;
        const std::string path = bench::ScratchPath("board_open_" + std::to_string(objects) + ".pcb").string();
        uint64_t generated = 0;
        double generateMs = 0;
        {
            std::unique_ptr<boardgen::GeneratedBoard> board;
            generateMs = bench::Millis([&] { board = boardgen::GeneratedBoard::Make(options, &error); });
            if (board == nullptr || !board->Write(path)) {
                std::fprintf(stderr, "board_open: board of %d objects: %s\n", objects,
                             board == nullptr ? error.c_str() : "not written");
                return 1;
            }
            generated = boardgen::DesignDigest(board->Design());
        }
        bool exploded = false;
        const double readMs = bench::CpuMillis([&] { exploded = ReadAndExplode(path); });
        std::printf("objects %d: generated in %.0f ms, read and explode %.1f ms%s, digest %016" PRIx64
                    "\n",
                    objects, generateMs, readMs, exploded ? "" : " (a block did not unpack)",
                    generated);
        {
            const int64_t heapBefore = bench::LiveHeapBytes();
            auto design = std::make_unique<PcbDesign>();
            CurrentDesign = design.get();
            bool opened = false;
            timed.rebuildMs = 0;
            const double openMs = bench::CpuMillis([&] { opened = design->OnOpenDocument(path); });
            const int64_t held = bench::LiveHeapBytes() - heapBefore;
            const uint64_t read = opened ? boardgen::DesignDigest(*design) : 0;
            std::printf("  open %.1f ms (%.2f x read and explode; %.1f ms of it rebuilding the nets), "
                        "%.0f bytes/object, digest %016" PRIx64 " %s\n",
                        openMs, readMs > 0 ? openMs / readMs : 0.0, timed.rebuildMs,
                        static_cast<double>(held) / objects, read,
                        !opened ? "NOT OPENED" : read == generated ? "equal" : "DIFFERS");
            design.reset();
            CurrentDesign = nullptr;
        }
        std::remove(path.c_str());
    }
    SetBoardFileReaders(installed);
    return 0;
}
