// Reading interchange text of 10^4 and 10^5 generated records of every kind: the records'
// own readers beside a bare scan of the same text's tokens, in MB/s and microseconds per
// record; and the reader's definition table filled with 10^4 definitions, its lookups beside
// a standard hash map's. Each figure with a digest of what was read.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/WrafGenerator.h"
#include "bench/generators/WrafWriter.h"
#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafIn.h"

namespace {

// Writes generated record trees to a scratch text file, reads them back and compares them, for two
// sizes of input, then times lookups in the reader's definition table. For each size, main times
// ReadText and ScanTokens on the same file, so the cost of building records can be set against
// that of splitting tokens. ReadText works through reader state reached by WrafState(), which has
// to be set up before the read. A size that does not read back equal ends the run before the
// lookups.
double Rate(size_t bytes, double ms) {
    // Bytes become MB and milliseconds seconds: 10,485,760 bytes in 500 ms is 10 MB over 0.5 s, so
    // 20 MB/s. A time of zero gives 0 and avoids the division.
    return ms > 0 ? static_cast<double>(bytes) / (1024.0 * 1024.0) / (ms / 1000.0) : 0.0;
}

bool ReadText(const std::string& path, const WrafLayerMap& layers,
              std::vector<std::unique_ptr<Wraf_Obj>>& records) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    ResetWrafState();
    // The state keeps the address of the caller's map, so the map has to outlive the read.
    WrafState().layerMap = &layers;
    FileTok tok;
    // The records are read only once WrafOpenText has accepted the text; either failure makes the
    // result false.
    const bool read = WrafOpenText(tok, file) && ReadWrafRecords(tok, records);
    tok.Close();
    std::fclose(file);
    return read;
}

// Every token of the text, read as a text: what the tokenizer alone costs.
int64_t ScanTokens(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        // Minus one tells a file that would not open from a text without tokens, which gives 0.
        return -1;
    }
    FileTok tok;
    int64_t tokens = 0;
    char text[1024];
    if (WrafOpenText(tok, file)) {
        while (tok.ReadText(text, sizeof text, nullptr)) {
            ++tokens;
        }
    }
    tok.Close();
    std::fclose(file);
    return tokens;
}

}  // namespace

// The larger record count may be given (default 100,000); the smaller is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const auto resources = boardgen::LoadBoardResourcesFor("wraf_bench");
    if (resources == nullptr) {
        return 1;
    }
    // atoi gives 0 for text that is no number, so the floor of 1000 covers that as well as small
    // values: "250" runs with 100 and 1000 records.
    const int32_t largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const WrafLayerMap layers = WrafTreeGenerator::MakeLayerMap();
    double firstPerRecord = 0.0;
    bench::Digest run;
    for (const int32_t wanted : {largest / 10, largest}) {
        // Both passes start a new generator from the same fixed seed, so digests can be compared
        // between runs.
        WrafTreeGenerator generator(17, kWrafBoardMode);
        std::vector<std::unique_ptr<Wraf_Obj>> trees = generator.GenerateMany(wanted);
        WrafWriter writer(&layers, kWrafBoardMode);
        for (auto& tree : trees) {
            writer.Write(*tree);
        }
        const std::string text = writer.TakeText();
        const std::string path = bench::ScratchPath("wraf_bench.txt").string();
        if (std::FILE* out = std::fopen(path.c_str(), "w")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        const int64_t records = generator.RecordsMade();

        std::vector<std::unique_ptr<Wraf_Obj>> back;
        bool read = false;
        const double readMs = bench::Millis([&] { read = ReadText(path, layers, back); });
        int64_t tokens = 0;
        const double scanMs = bench::Millis([&] { tokens = ScanTokens(path); });
        // Removed only after both timings, since each opens the file by its path.
        std::remove(path.c_str());

        // The sizes are compared first, so back[i] exists for each tree the loop reaches.
        bool equal = read && back.size() == trees.size();
        for (size_t i = 0; equal && i < trees.size(); ++i) {
            equal = trees[i]->Equals(*back[i]);
        }
        bench::Digest digest;
        // Only the text and the number of trees read go in, no timings, so the digest does not
        // vary with speed.
        digest.AddText(text);
        digest.Add(static_cast<int64_t>(back.size()));
        const double perRecord = records > 0 ? readMs * 1000.0 / static_cast<double>(records) : 0;
        // Zero marks the ratio's base as not yet set. The smaller file sets it and prints 1.00; a
        // larger file near 1.00 shows cost growing in line with the records.
        if (firstPerRecord == 0.0) {
            firstPerRecord = perRecord;
        }
        std::printf("records %" PRId64 " (%zu top), %zu bytes: read %.1f ms, %.1f MB/s, %.2f us/record "
                    "(%.2f of the smaller file's); token scan %.1f ms, %.1f MB/s, %" PRId64
                    " tokens; %s; digest %016" PRIx64 "\n",
                    records, trees.size(), text.size(), readMs, Rate(text.size(), readMs), perRecord,
                    firstPerRecord > 0 ? perRecord / firstPerRecord : 0.0, scanMs,
                    Rate(text.size(), scanMs), tokens, equal ? "read back equal" : "READ BACK DIFFERS",
                    digest.Value());
        run.Add(static_cast<int64_t>(digest.Value()));
        if (!bench::Check(equal, "the interchange text of " + std::to_string(records) +
                                     " records reads back as written")) {
            return bench::Finish(run.Value());
        }
    }

    // The definition table of the reader beside a standard hash map, 10^4 definitions.
    WrafReader reader(kWrafBoardMode, 1.0);
    std::unordered_map<std::string, const HashedWraf_COMP_DEF*> peer;
    std::vector<std::string> names;
    for (int32_t i = 0; i < 10000; ++i) {
        auto definition = std::make_unique<HashedWraf_COMP_DEF>();
        // The multiplier and modulus share no factor and i stays below the modulus, so the 10,000
        // names are distinct but out of order: i = 13 gives 102947 % 100003, DEF_2944_PKG.
        definition->name = "DEF_" + std::to_string(i * 7919 % 100003) + "_PKG";
        names.push_back(definition->name);
        // Has to come before release(), after which the unique_ptr holds null. The map only
        // borrows the pointer.
        peer.emplace(definition->name, definition.get());
        reader.definitions.Insert(definition.release());
    }
    constexpr int32_t kRounds = 20;
    int64_t found = 0;
    const double tableMs = bench::Millis([&] {
        for (int32_t round = 0; round < kRounds; ++round) {
            for (const std::string& name : names) {
                found += reader.definitions.Find(name.c_str()) != nullptr ? 1 : 0;
            }
            // One lookup a round that should miss, so the cost of a failed search is in the figure
            // too.
            found += reader.definitions.Find("NO_SUCH_DEFINITION") != nullptr ? 1 : 0;
        }
    });
    int64_t peerFound = 0;
    const double peerMs = bench::Millis([&] {
        for (int32_t round = 0; round < kRounds; ++round) {
            for (const std::string& name : names) {
                peerFound += peer.count(name);
            }
            peerFound += peer.count("NO_SUCH_DEFINITION");
        }
    });
    // 20 rounds of 10,001 lookups make 200,020, of which 200,000 should be found.
    const double lookups = static_cast<double>(kRounds) * static_cast<double>(names.size() + 1);
    std::printf("definitions 10000: lookup %.3f us (%" PRId64 " found); unordered_map %.3f us (%" PRId64
                " found)\n",
                tableMs * 1000.0 / lookups, found, peerMs * 1000.0 / lookups, peerFound);
    bench::Check(found == peerFound, "the definition table finds what the hash map finds");
    run.Add(found);
    return bench::Finish(run.Value());
}
