// A system printer: the pages are printed to a PDF file in the temporary folder, which the
// system's print spooler (lp) takes at the document's end; the file goes once it was handed on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/PdfDc.h"

namespace plat {

class SpoolDc : public PdfDc {
public:
    // Null when the printer name is not one a spooler accepts, or the page is not valid.
    static std::unique_ptr<SpoolDc> Create(const std::string& printerName, PrintTarget page);
    ~SpoolDc() override;

    // The document is written, then given to "lp -d NAME -t TITLE FILE" (an argument vector,
    // no shell); false when either fails, with the spooler's complaint as the printer error.
    bool StartDoc(std::string_view name) override;
    bool EndDoc() override;
    // Each job goes to the spooler on its own.
    bool CanShareDocuments() const override { return false; }

    // The spooler program ("lp" on the PATH unless set, or set empty; tests point it elsewhere).
    static void SetSpoolProgram(std::string program);
    static const std::string& SpoolProgram();

private:
    SpoolDc(std::string printerName, const PrintTarget& target);

    std::string printerName_;
    std::string title_;
};

// Whether a spooler takes the name as a destination: 1 to 127 printable characters without
// blanks, "/", "\\", "#", ",", quotes or a leading "-".
bool IsValidPrinterName(std::string_view name);

// The destinations of "lpstat -e" output, one a line; lines that are no valid name are left out.
std::vector<std::string> ParsePrinterList(std::string_view output);

// The system's printers ("lpstat -e"); empty when there are none or lpstat is missing.
std::vector<std::string> ListSystemPrinters();
// The lister ("lpstat" on the PATH unless set, or set empty).
void SetPrinterListProgram(std::string program);

}  // namespace plat
