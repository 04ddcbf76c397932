// Opens arbitrary bytes as a technology template: the recognition and the root's entry.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "cmn/techtemplates/TechnologyTemplate.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:gsf_infile_msole_new\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        "/tmp/zentor-fuzz-template-" + std::to_string(getpid()) + ".tt";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    {
        TechnologyTemplate tt;
        if (tt.IsTemplateFile(path) && tt.Open(path, 0)) {
            if (auto root = tt.GetRoot()) {
                root->GetName();
                root->FindChild("Group");
            }
        }
    }
    std::remove(path.c_str());
    return 0;
}
