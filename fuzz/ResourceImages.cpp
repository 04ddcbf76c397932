// Resource images: arbitrary bytes as the PNG file that a module's cursor, icon or bitmap names,
// read the way the program reads them: the module parser checks the file's header and size, and
// a bitmap it accepts is decoded as the splash screen decodes it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/RasterDc.h"
#include "platform/resources/ResourceText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        const std::string f = "/tmp/zentor-fuzz-images-" + std::to_string(getpid());
        std::filesystem::create_directories(f);
        return f;
    }();
    if (size < 1) {
        return 0;
    }
    const uint8_t how = data[0];
    if (std::FILE* f = std::fopen((folder + "/image.png").c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    } else {
        return 0;
    }
    static const char* const kModules[] = {
        "CURSOR 1 \"image.png\" 0 0\n",
        "CURSOR 2 \"image.png\" 15 9 \"Arrow\"\n",
        "ICON 3 \"image.png\"\n",
        "BITMAP 4 \"image.png\"\n",
    };
    std::string error;
    const auto module = plat::ParseResourceModule(kModules[how % 4], &error, folder);
    if (module == nullptr) {
        return 0;
    }
    if (const plat::ImageResource* bitmap = module->FindBitmap(4)) {
        plat::RasterDc::FromPng(bitmap->resolvedPath);
    }
    return 0;
}
