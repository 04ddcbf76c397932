// The IDF commands on one board: the import of a board file and the export of a board file
// with its library file, each behind its options dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/idf/IdfOptions.h"

namespace plat {
class Window;
}

class PcbDesign;

class CIdfMgr {
public:
    // What an export left: both files written, the errors it met, and the file that could
    // not be written with its cause.
    struct ExportResult {
        bool written = false;
        std::vector<std::string> errors;
        std::string failedPath;
        int32_t fileError = 0;
    };

    explicit CIdfMgr(PcbDesign& design) : design_(design) {}
    virtual ~CIdfMgr() = default;
    CIdfMgr(const CIdfMgr&) = delete;
    CIdfMgr& operator=(const CIdfMgr&) = delete;

    // 1 when the file was read (or a tool is busy), 0 when cancelled or reading failed.
    int32_t ImportIdfDesign(plat::Window* parent);
    // 1 when both files were written; a failure, and the errors met, are shown in one box.
    int32_t ExportIdfDesign(plat::Window* parent);

    // The work of the commands, without their dialogs.
    bool Import(const IdfImportOptions& options);
    ExportResult Export(const IdfExportOptions& options);
    // The library file beside the board file: its name with ".pro".
    static std::string LibraryPathFor(const std::string& boardPath);

private:
    void ReportExport(const ExportResult& result, plat::Window* parent) const;

    PcbDesign& design_;
};
