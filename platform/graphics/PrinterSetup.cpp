// The printer setup and its place in WIN.INI.
#include "platform/graphics/PrinterSetup.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics/SpoolDc.h"
#include "platform/system/ConfigPaths.h"

namespace plat {

namespace {

// This section holds the Device value; the keys from Path to Resolution are used in the section
// named by kPdfPort or kSpoolPort.
constexpr const char* kWindowsSection = "windows";
constexpr const char* kDeviceKey = "Device";
constexpr const char* kPathKey = "Path";
constexpr const char* kPrinterKey = "Printer";
constexpr const char* kPaperKey = "Paper";
constexpr const char* kOrientationKey = "Orientation";
constexpr const char* kResolutionKey = "Resolution";
constexpr const char* kLandscape = "Landscape";
constexpr const char* kPortrait = "Portrait";
// The device part of the Device value is only shown; the whole name is in the port's section.
constexpr size_t kDeviceShown = 60;

bool SameText(std::string_view a, std::string_view b) {
    // The lengths come first because a view need not end in a zero byte, and so that a mere prefix
    // does not match.
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Read(std::string_view section, std::string_view key) {
    return ReadWinIniString(section, key).value_or("");
}

int32_t PixelsOf(double mm, int32_t pixelsPerInch) {
    // Rounded, not cut: at 300 pixels per inch A4's 210 mm is 2480.3 and gives 2480, its 297 mm is
    // 3507.9 and gives 3508.
    return static_cast<int32_t>(std::lround(mm / 25.4 * pixelsPerInch));
}

// Quoted, so that blanks at either end survive the profile's trimming.
bool WriteQuoted(std::string_view section, std::string_view key, const std::string& value) {
    return WriteWinIniString(section, key, "\"" + value + "\"");
}

}  // namespace

// The first entry is the fallback of MakePrintTarget. Sizes are given upright, the shorter side
// first, which the landscape swap relies on.
const std::vector<PaperSize>& PaperSizes() {
    static const std::vector<PaperSize> sizes = {
        {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}, {"Tabloid", 279.4, 431.8},
        {"A5", 148.0, 210.0},     {"A4", 210.0, 297.0},    {"A3", 297.0, 420.0},
    };
    return sizes;
}

// The pointer stays valid, as the list is static and const. Null for a name not in the list, the
// empty one included.
const PaperSize* FindPaperSize(std::string_view name) {
    for (const PaperSize& size : PaperSizes()) {
        if (SameText(size.name, name)) {
            return &size;
        }
    }
    return nullptr;
}

// Letter at 300 pixels per inch gives 2550 by 3300, in landscape 3300 by 2550. The ranges are not
// checked here; PdfDc::Create refuses a page outside them.
PrintTarget MakePrintTarget(const PrinterSetup& setup, std::string outputPath) {
    const PaperSize* paper = FindPaperSize(setup.paper);
    if (paper == nullptr) {
        paper = &PaperSizes().front();
    }
    PrintTarget target;
    target.outputPath = std::move(outputPath);
    target.pixelsPerInch = setup.pixelsPerInch;
    target.pageWidth = PixelsOf(paper->widthMm, setup.pixelsPerInch);
    target.pageHeight = PixelsOf(paper->heightMm, setup.pixelsPerInch);
    if (setup.landscape) {
        std::swap(target.pageWidth, target.pageHeight);
    }
    return target;
}

// A missing entry and an empty one are treated alike, since Read turns both into an empty string.
// The value made up for them is returned but not written back.
std::string DefaultPrinterSetting() {
    std::string value = Read(kWindowsSection, kDeviceKey);
    if (value.empty()) {
        PrinterSetup pdf;
        value = PrinterSettingOf(pdf);
    }
    return value;
}

std::string PrinterSettingOf(const PrinterSetup& setup) {
    const bool pdf = setup.kind == PrinterSetup::Kind::PdfFile;
    // DEVICE,DRIVER,PORT.
    std::string setting =
        pdf ? std::string(kPdfDeviceName) : setup.printerName.substr(0, kDeviceShown);
    setting += ',';
    setting += pdf ? kPdfDriver : kSpoolDriver;
    setting += ',';
    setting += pdf ? kPdfPort : kSpoolPort;
    return setting;
}

// Setup is reset first, so a missing or invalid paper or resolution leaves the default, and a
// false return leaves a default setup, not the caller's old one. The driver alone decides the kind
// and the section.
bool LoadPrinterSetup(std::string_view device, std::string_view driver, std::string_view port,
                      PrinterSetup& setup) {
    setup = PrinterSetup();
    std::string section;
    if (SameText(driver, kPdfDriver)) {
        setup.kind = PrinterSetup::Kind::PdfFile;
        section = kPdfPort;
        setup.pdfPath = Read(section, kPathKey);
    } else if (SameText(driver, kSpoolDriver)) {
        setup.kind = PrinterSetup::Kind::System;
        section = kSpoolPort;
        setup.printerName = Read(section, kPrinterKey);
        if (setup.printerName.empty()) {
            // The Device value carries at most 60 characters of the name, so it is used only when
            // the section has none.
            setup.printerName = device;
        }
    } else {
        return false;
    }
    const std::string paper = Read(section, kPaperKey);
    if (const PaperSize* size = FindPaperSize(paper)) {
        // Takes the list's spelling, so that a4 becomes A4.
        setup.paper = size->name;
    }
    setup.landscape = SameText(Read(section, kOrientationKey), kLandscape);
    const std::string resolution = Read(section, kResolutionKey);
    char* end = nullptr;
    const long value = std::strtol(resolution.c_str(), &end, 10);
    // The whole text must be a number in range: 300dpi stops at the d and keeps the default.
    if (!resolution.empty() && *end == '\0' && value >= PrinterSetup::kMinResolution &&
        value <= PrinterSetup::kMaxResolution) {
        setup.pixelsPerInch = static_cast<int32_t>(value);
    }
    return true;
}

PrinterSetup LoadDefaultPrinterSetup() {
    const std::string value = DefaultPrinterSetting();
    // The parts as the Device value is split; a value that is not ours is the PDF printer.
    const size_t first = value.find(',');
    const size_t second = first == std::string::npos ? first : value.find(',', first + 1);
    PrinterSetup setup;
    if (second != std::string::npos) {
        auto trim = [](std::string text) {
            const size_t start = text.find_first_not_of(' ');
            const size_t end = text.find_last_not_of(' ');
            return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
        };
        const std::string device = trim(value.substr(0, first));
        const std::string driver = trim(value.substr(first + 1, second - first - 1));
        const std::string port = trim(value.substr(second + 1));
        if (LoadPrinterSetup(device, driver, port, setup)) {
            return setup;
        }
    }
    // Reached with fewer than two commas or an unknown driver. The driver passed here is a known
    // one, so this call does not fail.
    LoadPrinterSetup(kPdfDeviceName, kPdfDriver, kPdfPort, setup);
    return setup;
}

bool SaveDefaultPrinterSetup(const PrinterSetup& setup) {
    const bool pdf = setup.kind == PrinterSetup::Kind::PdfFile;
    // A line break in the path would end the profile's line early, so such a setup is refused
    // before anything is written.
    if ((!pdf && !IsValidPrinterName(setup.printerName)) ||
        setup.pdfPath.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    const char* section = pdf ? kPdfPort : kSpoolPort;
    const bool detail =
        (pdf ? WriteQuoted(section, kPathKey, setup.pdfPath)
             : WriteQuoted(section, kPrinterKey, setup.printerName)) &&
        WriteWinIniString(section, kPaperKey, setup.paper) &&
        WriteWinIniString(section, kOrientationKey, setup.landscape ? kLandscape : kPortrait) &&
        WriteWinIniString(section, kResolutionKey, std::to_string(setup.pixelsPerInch));
    // The Device value goes last, and only when every detail was written, so the default does not
    // switch to a printer whose section is incomplete. Details written before a failure remain.
    return detail && WriteWinIniString(kWindowsSection, kDeviceKey, PrinterSettingOf(setup));
}

std::string PdfPathBeside(const std::string& designPath, const std::string& title) {
    if (designPath.empty()) {
        // A title is a name, not a path: no folder of its own.
        std::string name = title;
        std::replace(name.begin(), name.end(), '/', '_');
        // The recursion ends after one step, as the name passed on is never empty.
        return PdfPathBeside(name.empty() || name == "." || name == ".." ? "Untitled" : name);
    }
    const size_t slash = designPath.find_last_of('/');
    const size_t dot = designPath.find_last_of('.');
    // A dot counts only within the last name and not as its first character: out/board.sch gives
    // out/board.pdf, v1.2/board gives v1.2/board.pdf and out/.board gives out/.board.pdf.
    const bool hasExtension =
        dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? designPath.substr(0, dot) : designPath) + ".pdf";
}

// A null result comes with a reason, a context with an empty one. The setup's own PDF path goes
// before the default, and a system printer is given no path here.
std::unique_ptr<Dc> CreatePrinterDc(const PrinterSetup& setup, const std::string& defaultPdfPath,
                                    std::string& reason) {
    reason.clear();
    if (setup.kind == PrinterSetup::Kind::System) {
        std::unique_ptr<SpoolDc> dc =
            SpoolDc::Create(setup.printerName, MakePrintTarget(setup, {}));
        if (dc == nullptr) {
            reason = "\"" + setup.printerName + "\" is not a printer name";
        }
        return dc;
    }
    const std::string path = setup.pdfPath.empty() ? defaultPdfPath : setup.pdfPath;
    if (path.empty()) {
        reason = "no PDF file is set for printing";
        return nullptr;
    }
    std::unique_ptr<PdfDc> dc = PdfDc::Create(MakePrintTarget(setup, path));
    if (dc == nullptr) {
        reason = "the page of the printer setup is not valid";
    }
    return dc;
}

}  // namespace plat
