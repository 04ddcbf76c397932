// The printer the programs print on: a PDF file (its path, or beside the design when none is
// set) or a system printer fed through the spooler, with the paper, orientation and resolution
// of its pages. The choice lives in WIN.INI: its "device,driver,port" value in [windows] Device,
// as the programs have always kept their default printer, and the rest in a section named by
// the port, so that a long path with blanks or commas stays whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Dc.h"
#include "platform/graphics/PdfDc.h"

namespace plat {

struct PaperSize {
    const char* name;
    double widthMm;
    double heightMm;
};

// Letter first (the default), then the other sizes the setup offers.
const std::vector<PaperSize>& PaperSizes();
// Compared without regard to case; null when there is no such size.
const PaperSize* FindPaperSize(std::string_view name);

struct PrinterSetup {
    enum class Kind { PdfFile, System };
    static constexpr int32_t kMinResolution = 72;
    static constexpr int32_t kMaxResolution = 2400;
    static constexpr int32_t kDefaultResolution = 300;

    Kind kind = Kind::PdfFile;
    // A system printer's name.
    std::string printerName;
    // The PDF file; empty prints beside the design.
    std::string pdfPath;
    std::string paper = "Letter";
    bool landscape = false;
    int32_t pixelsPerInch = kDefaultResolution;

    bool operator==(const PrinterSetup&) const = default;
};

// The drivers and ports of the [windows] Device value.
inline constexpr const char* kPdfDriver = "pdf";
inline constexpr const char* kPdfPort = "PDF:";
inline constexpr const char* kSpoolDriver = "lp";
inline constexpr const char* kSpoolPort = "LP:";
inline constexpr const char* kPdfDeviceName = "PDF file";

// The page of the setup in device pixels at its resolution.
PrintTarget MakePrintTarget(const PrinterSetup& setup, std::string outputPath);

// The [windows] Device value; without one, the PDF printer.
std::string DefaultPrinterSetting();
// The setup of a printer named by its Device parts, from its section; values that are missing
// or out of range take their defaults. False for a driver that is not ours.
bool LoadPrinterSetup(std::string_view device, std::string_view driver, std::string_view port,
                      PrinterSetup& setup);
// The setup of the default printer.
PrinterSetup LoadDefaultPrinterSetup();
// Makes the setup the default printer; false when WIN.INI cannot be written or a text cannot be
// kept there (a line end in the path, a printer name the spooler refuses).
bool SaveDefaultPrinterSetup(const PrinterSetup& setup);
// The Device value of a setup.
std::string PrinterSettingOf(const PrinterSetup& setup);

// The PDF beside a design: its path with the extension changed to .pdf; a design with no path
// yet prints into the working folder under its title ("Untitled.pdf" without one).
std::string PdfPathBeside(const std::string& designPath, const std::string& title = {});

// The printer's device context: the PDF file (defaultPdfPath when the setup names none) or the
// spooler's. Null, with the reason, when it cannot be made.
std::unique_ptr<Dc> CreatePrinterDc(const PrinterSetup& setup, const std::string& defaultPdfPath,
                                    std::string& reason);

}  // namespace plat
