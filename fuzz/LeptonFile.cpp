// Reads bytes as a gEDA/Lepton schematic or symbol file, as the Lepton converter reads the files
// it is given: the file read to its end or refused with the line and the reason, and what was
// read walked through (its attributes, embedded contents and symbol attributes).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/peers/LeptonSchematic.h"

namespace {

size_t Walk(const std::vector<lepton::LeptonObject>& objects) {
    size_t n = 0;
    for (const lepton::LeptonObject& o : objects) {
        n += o.numbers.size() + o.text.Joined().size() + o.path.size();
        for (const lepton::LeptonText& a : o.attributes) {
            n += a.IsAttribute() ? a.Name().size() + a.Value().size() : a.Joined().size();
        }
        n += o.Attribute("refdes") != nullptr ? 1 : 0;
        n += Walk(o.contents);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    lepton::LeptonFile file;
    std::string error;
    if (!lepton::ParseLeptonFile(bytes, file, &error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a refused file without a reason\n");
            std::abort();
        }
        return 0;
    }
    volatile size_t walked = Walk(file.objects) + file.TopAttributes().size();
    (void)walked;
    return 0;
}
