// Fuzz target: what the printer setup reads from outside: the list of system printers that
// lpstat prints, and WIN.INI with the stored printer (a file the user may edit by hand). The
// input is both: the list, and the same bytes as WIN.INI.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/graphics/PrinterSetup.h"
#include "platform/graphics/SpoolDc.h"
#include "platform/system/ConfigPaths.h"

namespace {

// The settings live in a folder of the run's own.
const std::string& IniPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz_printer_setup_XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            std::abort();
        }
        ::setenv("XDG_CONFIG_HOME", folder, 1);
        const std::string ini = plat::WinIniPath();
        std::filesystem::create_directories(std::filesystem::path(ini).parent_path());
        return ini;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : plat::ParsePrinterList(text)) {
        if (!plat::IsValidPrinterName(name)) {
            std::abort();
        }
    }
    if (std::FILE* file = std::fopen(IniPath().c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    const plat::PrinterSetup setup = plat::LoadDefaultPrinterSetup();
    if (setup.pixelsPerInch < plat::PrinterSetup::kMinResolution ||
        setup.pixelsPerInch > plat::PrinterSetup::kMaxResolution ||
        plat::FindPaperSize(setup.paper) == nullptr) {
        std::abort();
    }
    const plat::PrintTarget target = plat::MakePrintTarget(setup, "x.pdf");
    if (target.pageWidth <= 0 || target.pageHeight <= 0) {
        std::abort();
    }
    return 0;
}
