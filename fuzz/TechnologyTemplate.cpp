// Opens arbitrary bytes as a technology template (the recognition and the root's entry), and
// loads them as the stream of an item in a template made for the purpose.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "cmn/techtemplates/TechnologyTemplate.h"

// LeakSanitizer finds this hook by its name and takes its rules from it: leaks whose allocation
// stack passes through gsf_infile_msole_new go unreported, others still count.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:gsf_infile_msole_new\n";
}

namespace {

void OpenAsFile(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    TechnologyTemplate tt;
    // Open runs only on bytes the recognition accepts; LoadAsItem calls it without that gate.
    if (tt.IsTemplateFile(path) && tt.Open(path, 0)) {
        if (auto root = tt.GetRoot()) {
            root->GetName();
            root->FindChild("Group");
        }
    }
}

void LoadAsItem(const std::string& path, const uint8_t* data, size_t size) {
    std::remove(path.c_str());
    {
        // The handles live in this block so that item, then root, is released before Open below
        // takes the same path, which root holds with exclusive sharing.
        std::shared_ptr<plat::Storage> root;
        const uint32_t mode =
            plat::kStorageReadWrite | plat::kStorageShareExclusive | plat::kStorageCreate;
        if (plat::StorageFailed(plat::CreateCompoundFile(path, mode, &root)) || root == nullptr) {
            return;
        }
        std::shared_ptr<plat::Stream> item;
        // The stream keeps the read-write and exclusive bits of the mode; only the create flag,
        // meant for the file, is masked out.
        if (plat::StorageFailed(root->CreateStream("Item", mode & ~plat::kStorageCreate, &item)) ||
            item == nullptr) {
            return;
        }
        uint32_t done = 0;
        item->Write(data, static_cast<uint32_t>(size), &done);
    }
    TechnologyTemplate tt;
    if (tt.Open(path, 0)) {
        if (auto root = tt.GetRoot()) {
            root->FindChild("Item", true);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps fuzzers running side by side off each other's file.
    static const std::string path =
        "/tmp/zentor-fuzz-template-" + std::to_string(getpid()) + ".tt";
    OpenAsFile(path, data, size);
    LoadAsItem(path, data, size);
    std::remove(path.c_str());
    return 0;
}
