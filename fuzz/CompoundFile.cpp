// Opens arbitrary bytes as a compound file and reads every storage, stream and class id in it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/CompoundStorage.h"

namespace {

constexpr uint32_t kReadOnly = plat::kStorageRead | plat::kStorageShareExclusive;

// Names alike but for case all open the first of them, so the opens are counted: a tree of
// such twins would otherwise be walked in exponential time.
void ReadTree(plat::Storage& storage, int32_t* opensLeft) {
    plat::ClassId id{};
    storage.GetClassId(&id);
    std::vector<uint8_t> buffer(4096);
    for (const std::string& name : storage.ListNames()) {
        if (--*opensLeft < 0) {
            return;
        }
        std::shared_ptr<plat::Storage> child;
        if (!plat::StorageFailed(storage.OpenStorage(name, kReadOnly, &child))) {
            ReadTree(*child, opensLeft);
            continue;
        }
        std::shared_ptr<plat::Stream> stream;
        if (plat::StorageFailed(storage.OpenStream(name, kReadOnly, &stream))) {
            // Every listed name opens as one or the other.
            __builtin_trap();
        }
        uint32_t done = 0;
        while (!plat::StorageFailed(stream->Read(buffer.data(), 4096, &done)) && done > 0) {
        }
    }
}

}  // namespace

// libgsf loses the entries it reaches as siblings of the root, which have no parent to hold
// them; that leak of its directory parse is its own, the rest are still reported. libgsf
// keeps no frame pointers, so only the slow unwinder sees its frames.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:gsf_infile_msole_new\n";
}
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        "/tmp/zentor-fuzz-compound-" + std::to_string(getpid()) + ".stg";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    std::shared_ptr<plat::Storage> root;
    if (!plat::StorageFailed(plat::OpenCompoundFile(path, kReadOnly, &root))) {
        int32_t opensLeft = 100000;
        ReadTree(*root, &opensLeft);
    }
    root.reset();
    std::remove(path.c_str());
    return 0;
}
