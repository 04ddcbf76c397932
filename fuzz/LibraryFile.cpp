// A component library from arbitrary bytes: open it read-only, list the names of every kind and
// read each stored object (components through their own reader, other kinds record by record).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cmn/database/MorvelObj.h"
#include "etc/Cmponent.h"
#include "etc/LibFile.h"
#include "gen/GenStr.h"

namespace {

// Takes every record of a stored stream.
class Drain : public MorvelObj {
public:
    explicit Drain(int32_t kind) { SetKind(kind); }
    bool Read(FileObj* stream) override {
        // The cap of 100000 bounds the time spent on one stream; otherwise the loop ends at the
        // first record that cannot be read.
        int32_t records = 0;
        while (records < 100000 && stream->ReadRecord(FileObj::kAnyType)) {
            ++records;
        }
        // A stream that yields no record at all counts as a failed read.
        return records > 0;
    }
    bool Write(FileObj*) override { return false; }
};

void Silent(const char*, int32_t) {}

std::string FilePath() {
    // On Linux /dev/shm is held in memory, so writing a file for each input stays off the disk
    // where that folder is writable. The process id keeps parallel runs apart: process 4242 uses
    // library-fuzz-4242.lib.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(base) + "/library-fuzz-" + std::to_string(getpid()) + ".lib";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) {
        return 0;
    }
    SetAssertionCallback(Silent);
    const std::string path = FilePath();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        // The inner block ends the library's life before its file is unlinked below.
        LibFile library;
        if (library.Open(path.c_str(), FileObj::kRead)) {
            for (const int32_t kind : {LibFile::kComponent, LibFile::kPattern, LibFile::kSymbol}) {
                std::vector<std::string> names;
                char name[300];
                // The listing of a kind is finished, each name copied out of the reused buffer,
                // before any object is read. The limit of 2000 names stops a listing that would go
                // on without end.
                for (int32_t n = library.FirstRecordName(kind, name, sizeof name);
                     n > 0 && names.size() < 2000; n = library.NextRecordName(kind, name, sizeof name)) {
                    names.emplace_back(name);
                }
                for (const std::string& each : names) {
                    if (kind == LibFile::kComponent) {
                        // Made anew for each name, so nothing read from one component carries over
                        // into the next.
                        Cmponent component;
                        library.SeekRecord(kind, each.c_str(), &component);
                    } else {
                        Drain drain(kind);
                        library.SeekRecord(kind, each.c_str(), &drain);
                    }
                }
            }
            library.Close();
        }
    }
    unlink(path.c_str());
    // Goes as well if a journal was left beside the library; when there is none, unlink just fails
    // and the result is ignored.
    unlink((path + "-journal").c_str());
    return 0;
}
