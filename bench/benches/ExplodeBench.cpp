// Our explode and implode beside libstorm's, on the blocks of board files (make_board writes
// generated ones): the unpacked 32767-byte blocks of each file are packed and unpacked by both
// codecs in the same run. One line per figure (MB/s of unpacked bytes, packed size ratio) and
// a digest of what each decoder gave back.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/benches/BenchSupport.h"
#include "platform/compression/Implode.h"

// libstorm's PKWare DCL part; its header is not installed.
extern "C" {
// Declared by hand, so the signatures must match the library exactly: with C linkage the linker
// checks names, not parameter types. The read callback answers how many bytes it supplied, and 0
// ends the input.
unsigned int implode(unsigned int (*read)(char* buffer, unsigned int* size, void* param),
                     void (*write)(char* buffer, unsigned int* size, void* param), char* work,
                     void* param, unsigned int* type, unsigned int* dictionarySize);
unsigned int explode(unsigned int (*read)(char* buffer, unsigned int* size, void* param),
                     void (*write)(char* buffer, unsigned int* size, void* param), char* work,
                     void* param);
}

namespace {

using Bytes = std::vector<uint8_t>;

// The dictionary the board files are packed with.
constexpr uint32_t kDictionary = 1024;
// One buffer serves both libstorm calls. Neither takes a buffer size, so it has to cover the
// larger of their needs.
constexpr size_t kStormWorkSize = 65536;

// The state behind one codec call, reached through the callbacks' untyped pointer. It owns neither
// buffer; both must outlive the call.
struct Pipe {
    const Bytes* in = nullptr;
    size_t readPos = 0;
    Bytes* out = nullptr;
};

// Gives out at most what remains, and 0 once the input is used up. A 32767-byte block asked for
// 4096 bytes at a time comes as seven full pieces, one of 4095, then 0.
uint32_t OurRead(uint8_t* buffer, uint32_t size, void* context) {
    auto& p = *static_cast<Pipe*>(context);
    const size_t n = std::min<size_t>(size, p.in->size() - p.readPos);
    std::memcpy(buffer, p.in->data() + p.readPos, n);
    p.readPos += n;
    return static_cast<uint32_t>(n);
}

// Appends, so the caller clears the output first. The vector grows as needed, and there is no
// refusal to report.
bool OurWrite(const uint8_t* data, uint32_t size, void* context) {
    auto& p = *static_cast<Pipe*>(context);
    p.out->insert(p.out->end(), data, data + size);
    return true;
}

// libstorm passes the wanted size by address. It is only read here; the count supplied goes back
// as the return value.
unsigned int StormRead(char* buffer, unsigned int* size, void* param) {
    return OurRead(reinterpret_cast<uint8_t*>(buffer), *size, param);
}

void StormWrite(char* buffer, unsigned int* size, void* param) {
    OurWrite(reinterpret_cast<const uint8_t*>(buffer), *size, param);
}

// Both codecs behind the same in and out form. The work buffers are shared between calls, so one
// object serves one call at a time. Each method clears its output but the vector keeps its
// capacity, which spares the repeated timed passes most reallocation.
struct Codecs {
    // Allocated in units of max_align_t so that the work area is aligned for any ordinary type,
    // with the byte size rounded up: 100 bytes in 16-byte units take (100 + 15) / 16 = 7 units.
    std::unique_ptr<std::max_align_t[]> ours{
        new std::max_align_t[(std::max(plat::kImplodeWorkSize, plat::kExplodeWorkSize) +
                              sizeof(std::max_align_t) - 1) /
                             sizeof(std::max_align_t)]};
    // The byte count the codecs are told, which may be slightly under the rounded allocation but
    // never over it.
    size_t oursSize = std::max(plat::kImplodeWorkSize, plat::kExplodeWorkSize);
    std::unique_ptr<char[]> storm{new char[kStormWorkSize]};

    bool OurImplode(const Bytes& in, Bytes* out) {
        out->clear();
        Pipe p{&in, 0, out};
        return plat::Implode(OurRead, OurWrite, ours.get(), oursSize, &p, plat::kLiteralsBinary,
                             kDictionary) == plat::kCompressionOk;
    }
    bool OurExplode(const Bytes& in, Bytes* out) {
        out->clear();
        Pipe p{&in, 0, out};
        return plat::Explode(OurRead, OurWrite, ours.get(), oursSize, &p) == plat::kCompressionOk;
    }
    bool StormImplode(const Bytes& in, Bytes* out) {
        out->clear();
        Pipe p{&in, 0, out};
        // Zero is the library's binary literal mode, matching kLiteralsBinary above, and the
        // dictionary is the same, so the packed sizes compare like with like.
        unsigned int type = 0;
        unsigned int dictionary = kDictionary;
        return implode(StormRead, StormWrite, storm.get(), &p, &type, &dictionary) == 0;
    }
    bool StormExplode(const Bytes& in, Bytes* out) {
        out->clear();
        Pipe p{&in, 0, out};
        return explode(StormRead, StormWrite, storm.get(), &p) == 0;
    }
};

// A compressed block's header: the signature, then the packed size in its last two bytes.
constexpr size_t kBlockHeaderSize = 8;

// The unpacked blocks of a compressed board file: each an 8-byte header, then the packed
// bytes.
bool ReadBlocks(const std::string& path, Codecs& codecs, std::vector<Bytes>* blocks) {
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    // Stops when less than a whole header is left. Stray bytes at the end then fail the final
    // comparison with the file size.
    while (at + kBlockHeaderSize <= file.size()) {
        // Low byte first: 0x34 followed by 0x12 means 0x1234, or 4660 packed bytes.
        const size_t packed = file[at + 6] | (file[at + 7] << 8);
        at += kBlockHeaderSize;
        // Has to come before the copy below, whose end iterator would otherwise lie past the
        // file's data.
        if (at + packed > file.size()) {
            return false;
        }
        const Bytes piece(file.begin() + static_cast<std::ptrdiff_t>(at),
                          file.begin() + static_cast<std::ptrdiff_t>(at + packed));
        at += packed;
        // Added before decoding so that the block is unpacked in place. On failure the list ends
        // in a partial block, and the caller drops the whole list.
        blocks->emplace_back();
        if (!codecs.OurExplode(piece, &blocks->back())) {
            return false;
        }
    }
    return at == file.size();
}

// Runs the pass over every block until at least 400 ms of processor time have gone; answers
// MB/s of unpacked bytes.
template <class Pass>
double Throughput(int64_t unpackedBytes, Pass&& pass) {
    // Whole passes are counted, so the total may run past the limit. For 10 MB at 50 ms a pass, 8
    // rounds reach 400 ms: 80 MB in 0.4 s, or 200 MB/s.
    int32_t rounds = 0;
    double ms = 0;
    while (ms < 400.0) {
        ms += bench::CpuMillis(pass);
        ++rounds;
    }
    return static_cast<double>(unpackedBytes) * rounds / (ms / 1000.0) / 1e6;
}

}  // namespace

// explode_bench BOARD_FILE...: board files in the compressed layout.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: explode_bench BOARD_FILE... (make_board writes them)\n");
        return 2;
    }
    Codecs codecs;
    bench::Digest run;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::vector<Bytes> blocks;
        if (!ReadBlocks(path, codecs, &blocks)) {
            bench::Fail(path + " is not a compressed board file");
            // A rejected file counts as a failure, but the remaining files are still measured.
            continue;
        }
        int64_t unpacked = 0;
        int64_t oursPacked = 0;
        int64_t stormPacked = 0;
        std::vector<Bytes> ours(blocks.size());
        std::vector<Bytes> storms(blocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            unpacked += static_cast<int64_t>(blocks[i].size());
            if (!codecs.OurImplode(blocks[i], &ours[i]) ||
                !codecs.StormImplode(blocks[i], &storms[i])) {
                bench::Fail("a block of " + path + " did not pack");
                // A packing failure ends the whole run, unlike a rejected file, since the figures
                // below need every block packed by both.
                return bench::Finish(run.Value());
            }
            oursPacked += static_cast<int64_t>(ours[i].size());
            stormPacked += static_cast<int64_t>(storms[i].size());
        }
        Bytes out;
        bench::Digest ourDigest;
        bench::Digest stormDigest;
        bool same = true;
        for (size_t i = 0; i < blocks.size(); ++i) {
            Bytes theirs;
            // Both decoders are given our packed bytes, so our packer is also checked against
            // libstorm's decoder. The chain stops at the first failure and later blocks are not
            // decoded, so the two digests describe the full data only when the round trips are
            // equal.
            same = same && codecs.OurExplode(ours[i], &out) && out == blocks[i] &&
                   codecs.StormExplode(ours[i], &theirs) && theirs == blocks[i];
            for (const uint8_t b : out) {
                ourDigest.Add(b);
            }
            for (const uint8_t b : theirs) {
                stormDigest.Add(b);
            }
        }
        // The results of the timed calls are ignored, as the loop above has already compared these
        // blocks. Both decoders work on the same packed input and reuse one output buffer.
        const double ourExplode = Throughput(unpacked, [&] {
            for (const Bytes& packed : ours) {
                codecs.OurExplode(packed, &out);
            }
        });
        const double stormExplode = Throughput(unpacked, [&] {
            for (const Bytes& packed : ours) {
                codecs.StormExplode(packed, &out);
            }
        });
        // Packing speed is also measured in unpacked bytes, so a codec that packs tighter is not
        // credited with fewer bytes.
        const double ourImplode = Throughput(unpacked, [&] {
            for (const Bytes& block : blocks) {
                codecs.OurImplode(block, &out);
            }
        });
        const double stormImplode = Throughput(unpacked, [&] {
            for (const Bytes& block : blocks) {
                codecs.StormImplode(block, &out);
            }
        });
        std::printf("%s: %zu blocks, %.1f MB unpacked\n", argv[i], blocks.size(),
                    static_cast<double>(unpacked) / 1e6);
        std::printf("  explode: ours %.1f MB/s, libstorm %.1f MB/s, ours / libstorm %.2f\n",
                    ourExplode, stormExplode, ourExplode / stormExplode);
        std::printf("  implode: ours %.1f MB/s, libstorm %.1f MB/s, ours / libstorm %.2f\n",
                    ourImplode, stormImplode, ourImplode / stormImplode);
        // Below 1 means our packed blocks are the smaller. This total is the only use made of
        // libstorm's packed output.
        std::printf("  packed size: ours %" PRId64 ", libstorm %" PRId64 ", ours / libstorm %.4f\n",
                    oursPacked, stormPacked,
                    static_cast<double>(oursPacked) / static_cast<double>(stormPacked));
        std::printf("  round trips %s; digest ours %016" PRIx64 " libstorm %016" PRIx64 "\n",
                    bench::Check(same, "every block of " + path +
                                           " packed by ours unpacks again by both")
                        ? "equal"
                        : "DIFFER",
                    ourDigest.Value(), stormDigest.Value());
        // When the round trips are equal these two values are the same, both being taken over the
        // original blocks.
        run.Add(static_cast<int64_t>(ourDigest.Value()));
        run.Add(static_cast<int64_t>(stormDigest.Value()));
    }
    return bench::Finish(run.Value());
}
