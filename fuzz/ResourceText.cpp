// Resource module text: every block kind, parsed without opening image files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/resources/ResourceText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminating zero, so its length travels in the view.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto module = plat::ParseResourceModule(text, &error);
    if (module != nullptr) {
        // A dialog is looked at further only if it has one of these four ids; other text just
        // exercises the parser.
        for (uint32_t id : {0u, 1u, 128u, 226u}) {
            if (const plat::DialogTemplate* dialog = module->FindDialog(id)) {
                dialog->DefaultButton();
            }
        }
    }
    return 0;
}
