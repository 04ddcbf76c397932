// The setup launcher's readers of what the system tells it: any bytes as an os-release file,
// as dpkg-deb's control fields (and the Depends field among them, or the bytes themselves as
// one), and as dpkg-query's package lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "setup/SetupFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadOsRelease(text);
    if (const auto fields = ReadControlFields(text)) {
        if (const auto depends = fields->find("Depends"); depends != fields->end()) {
            ReadDepends(depends->second);
        }
    }
    if (const auto list = ReadDepends(text)) {
        for (const auto& alternatives : *list) {
            for (const PackageRelation& relation : alternatives) {
                FormatRelation(relation);
            }
        }
    }
    ReadPackageStates(text);
    return 0;
}
