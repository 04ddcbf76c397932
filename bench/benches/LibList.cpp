// Lists a component library: lib_list PATH. The names of each kind (components with the
// pattern each names), the blocks their streams take, and what the tree walker found. Exit
// status 0 for a sound file, 1 when it does not open or the walker met damage.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "etc/Cmponent.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"
#include "gen/GenStr.h"

namespace {

struct KindRow {
    int32_t kind;
    const char* label;
};

constexpr KindRow kKinds[] = {
    {LibFile::kComponent, "component"},
    {LibFile::kPattern, "pattern"},
    {LibFile::kSymbol, "symbol"},
};

void Quiet(const char*, int32_t) {}

// Lists the names of the kind; components with their attached pattern.
int64_t ListNames(LibFile& library, const KindRow& row) {
    int64_t count = 0;
    char name[256];
    for (int32_t length = library.FirstRecordName(row.kind, name, sizeof name); length > 0;
         length = library.NextRecordName(row.kind, name, sizeof name)) {
        ++count;
        if (row.kind != LibFile::kComponent) {
            std::printf("%s %s\n", row.label, name);
            continue;
        }
        // Reading looks the name up again, which leaves the name key's cursor where it was.
        const std::string current = name;
        Cmponent component;
        const bool read = library.SeekRecord(row.kind, current.c_str(), &component);
        std::printf("%s %s pattern %s\n", row.label, current.c_str(),
                    read ? component.GetAttachedPatternNameString().c_str() : "(unreadable)");
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lib_list PATH\n");
        return 2;
    }
    SetAssertionCallback(Quiet);
    LibFile library;
    if (!library.Open(argv[1], FileObj::kRead)) {
        std::fprintf(stderr, "lib_list: %s does not open (%d)\n", argv[1], errno);
        const IsamCheckReport report = IsamCheckFile(argv[1]);
        std::printf("check: result %d\n", report.result);
        return 1;
    }
    std::printf("header: %.100s\n", reinterpret_cast<const char*>(library.GetUserHeader()));
    int64_t counts[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        counts[i] = ListNames(library, kKinds[i]);
    }
    const IsamCheckReport report = IsamCheck(library.GetControlBlock());
    for (size_t i = 0; i < 3; ++i) {
        const LibFile::KindKeys* keys = LibFile::KeysOf(kKinds[i].kind);
        std::printf("%ss: %" PRId64 ", blocks %" PRId64 "\n", kKinds[i].label, counts[i],
                    report.recordsPerKey[keys->blockKey]);
    }
    std::printf("check: result %d, blocks present %d, nodes %d, free %d, entries %" PRId64 "\n",
                report.result, report.blocksPresent, report.nodes, report.freeBlocks,
                report.entries);
    for (const std::string& problem : report.problems) {
        std::printf("problem: %s\n", problem.c_str());
    }
    library.Close();
    return report.result == 0 ? 0 : 1;
}
