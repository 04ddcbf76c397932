// An indexed file from arbitrary bytes: open it, read its header, walk every key, find keys taken
// from the input, run the tree walker, read every component stored in it as a library, and
// change it through a writing opening.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "cmn/database/MorvelObj.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"
#include "etc/LibObjectKinds.h"

namespace {

std::string FilePath(const char* name) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(base) + "/isam-fuzz-" + std::to_string(getpid()) + "-" + name;
}

void Store(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void Read(IsamControlBlock& cb, const uint8_t* data, size_t size) {
    char header[100];
    IsamReadHeader(&cb, header, sizeof header);
    char buffer[512];
    for (int32_t key = 1; key <= 20; ++key) {
        int steps = 0;
        for (int32_t rc = IsamFirstKey(&cb, key, buffer, sizeof buffer); rc == 0 && steps < 20000;
             rc = IsamNextKey(&cb, key, buffer, sizeof buffer))
            ++steps;
    }
    // Finds of text keys cut from the input, on keys 1 to 14 (text keys in any file opened
    // without key descriptions; other types would want longer key buffers).
    for (size_t at = 0; at + 8 <= size && at < 64 * 8; at += 8) {
        char key[9] = {};
        for (int i = 0; i < 8; ++i) key[i] = char(data[at + i] | 1);
        IsamFindKey(&cb, 1 + data[at] % 14, key, int32_t(data[at + 1]) - 128, buffer, sizeof buffer);
        IsamReadCurrent(&cb, 1 + data[at] % 14, buffer, sizeof buffer);
    }
    IsamCheck(&cb);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) return 0;
    const std::string path = FilePath("file");
    Store(path, data, size);
    {
        IsamControlBlock cb;
        if (IsamOpen(&cb, path.c_str(), 'S', 1, nullptr) == 0) {
            Read(cb, data, size);
            IsamClose(&cb);
        }
    }
    {
        LibFile library;
        if (library.Open(path.c_str(), 1)) {
            char name[256];
            int names = 0;
            for (int32_t n = library.FirstRecordName(LibFile::kComponent, name, sizeof name);
                 n > 0 && names < 2000; n = library.NextRecordName(LibFile::kComponent, name, sizeof name)) {
                ++names;
                const LibraryObjectKind* kind = FindLibraryObjectKind(LibFile::kComponent);
                if (kind == nullptr) break;
                std::unique_ptr<MorvelObj> object = kind->make();
                const std::string current = name;
                library.SeekRecord(LibFile::kComponent, current.c_str(), object.get());
                // The walk follows the name key's cursor: find the name again to go on.
                library.HasRecord(LibFile::kComponent, current.c_str());
            }
            library.Close();
        }
    }
    {
        IsamControlBlock cb;
        if (IsamOpen(&cb, path.c_str(), 'E', 2, nullptr) == 0) {
            std::string value(300, 'v');
            for (int i = 0; i < 40; ++i) {
                const std::string name = "n" + std::to_string(i * 7919 % 1000);
                IsamWriteEntry(&cb, 1 + i % 3, name.c_str(), 0, value.data(), 40 + i * 5);
            }
            IsamDeleteKey(&cb, 1, "n0", 0);
            IsamClose(&cb);
        }
    }
    unlink(path.c_str());
    unlink((path + "-journal").c_str());
    return 0;
}
