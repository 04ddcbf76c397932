// The library engine's copy from a source library made of arbitrary bytes: each component the
// source lists (a few) is copied into a fresh destination, which must check clean afterwards
// whatever the copy answered.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/Corvel.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"
#include "gen/GenStr.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace {

// Bounds the copies made per input: ComponentNames stops collecting at the fourth name, however
// many the source lists.
constexpr size_t kMaxComponents = 4;

void Silent(const char*, int32_t) {}

// The process id keeps fuzzers running side by side off each other's files; within one process the
// same suffix gives the same path for every input.
std::string ScratchPath(const char* what) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(base) + "/copy-fuzz-" + std::to_string(getpid()) + what;
}

// Results of unlink are ignored, so this may run before either file exists.
void Remove(const std::string& path) {
    unlink(path.c_str());
    unlink((path + "-journal").c_str());
}

// A source that does not open gives an empty list, and then nothing is copied. Names are copied
// out because each step reuses the buffer.
std::vector<std::string> ComponentNames(const std::string& path) {
    std::vector<std::string> names;
    LibFile library;
    if (library.Open(path.c_str(), LibFile::kRead)) {
        char name[300];
        for (int32_t n = library.FirstRecordName(LibFile::kComponent, name, sizeof name);
             n > 0 && names.size() < kMaxComponents;
             n = library.NextRecordName(LibFile::kComponent, name, sizeof name)) {
            names.emplace_back(name);
        }
        library.Close();
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Static because the engine is handed only a raw pointer, while inputs run after this function
    // returns.
    static std::unique_ptr<plat::ResourceModule> module;
    std::string error;
    module = plat::LoadResourceModuleFile(plat::ProgramFolder() + "/../res/BrascaENU.res", &error);
    if (module == nullptr || CorvelInit(module.get()) == 0) {
        std::fprintf(stderr, "copy_component fuzz: the engine does not start (%s)\n",
                     error.c_str());
        std::abort();
    }
    SetAssertionCallback(Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 256 * 1024) {
        return 0;
    }
    const std::string source = ScratchPath(".src.lib");
    const std::string destination = ScratchPath(".dst.lib");
    // The paths repeat from input to input, so leftovers must go before the new source is written.
    Remove(source);
    Remove(destination);
    if (std::FILE* f = std::fopen(source.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // Copies share one destination, so later components may meet what earlier ones left there. The
    // answer is dropped on purpose.
    for (const std::string& name : ComponentNames(source)) {
        CorvelCopyComponent(AString(name), AString(source), AString(destination));
    }
    {
        LibFile check;
        // A destination that does not open is no finding: with no names listed, no copy has run.
        if (check.Open(destination.c_str(), LibFile::kRead)) {
            if (IsamCheck(check.GetControlBlock()).result != 0) {
                std::fprintf(stderr, "the destination does not check clean\n");
                std::abort();
            }
            check.Close();
        }
    }
    Remove(source);
    Remove(destination);
    return 0;
}
