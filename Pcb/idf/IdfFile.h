// IDF board and library files: the ordered sections of a file, read from a board file as the
// import's options choose them, applied to the board, written in order, built from the board by
// the export, and the error log an import leaves beside its file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Pcb/idf/IdfFileHandler.h"
#include "Pcb/idf/IdfOptions.h"
#include "Pcb/idf/IdfSection.h"

class APort;
class CIdfLibHeaderSection;
class PcbDesign;

class CIdfFile {
public:
    // The message box texts of the error log.
    static constexpr const char* kViewLogQuestion =
        "There were error conditons while loading. Would you like to view the error log file?";
    static constexpr const char* kLogNotOpened = "Can't open file %s, error = %u\n";

    // Over the handler (not owned), for the board; every object drawn while the file lives is
    // drawn between one begin and one end of the current port's drawing.
    CIdfFile(CFileHandler& handler, PcbDesign& design);
    virtual ~CIdfFile();
    CIdfFile(const CIdfFile&) = delete;
    CIdfFile& operator=(const CIdfFile&) = delete;

    // Reads, applies what was read, and leaves the error log when reading failed or errors
    // were met; the result of reading.
    virtual bool Import(const IdfImportOptions& options);
    // Every section that is not empty, in order; false without an open file.
    bool Write();
    virtual bool Export(const IdfExportOptions& options);
    virtual bool Apply();
    bool Read(const IdfImportOptions& options);
    // Stray tokens before the next section keyword; false when the file ends among them.
    bool SkipToSection();
    // An unknown section, up to the token after its end keyword.
    bool SkipSection();

    // The log's text: its first line and every error, line ends as CR LF.
    std::string ErrorLogText() const;
    // The log beside the IDF file: its path without the extension and ".err".
    static std::string ErrorLogPath(const std::string& idfPath);
    // Writes the log and asks whether to view it; a log that cannot be written is said.
    void WriteErrorLog(const std::string& idfPath);

    CFileHandler& Handler() const { return handler_; }
    PcbDesign& Design() const { return design_; }
    // The header section when the file has one.
    const CIdfLibHeaderSection* Header() const;
    template <class Section>
    Section& Add(std::unique_ptr<Section> section) {
        Section& added = *section;
        sections.push_back(std::move(section));
        return added;
    }

    std::vector<std::unique_ptr<CIdfSection>> sections;

protected:
    // The section read, kept when asked for (else read and dropped); false when it failed.
    bool ReadSection(std::unique_ptr<CIdfSection> section, bool keep,
                     const IdfImportOptions& options);
    // The exported section, appended; false when it failed.
    bool ExportSection(std::unique_ptr<CIdfSection> section, const IdfExportOptions& options);

private:
    // The sections of the board file after the header and the board outline, up to the
    // placement; false on a failure.
    bool ReadMiddleSections(const IdfImportOptions& options);

    CFileHandler& handler_;
    PcbDesign& design_;
    APort* port_ = nullptr;
    bool drawing_ = false;
};

class CIdfLibrary : public CIdfFile {
public:
    using CIdfFile::CIdfFile;

    // The header, then every electrical section; other sections are skipped.
    bool ReadLibrary();
    // One electrical section per component type (with placement on).
    bool Export(const IdfExportOptions& options) override;
    bool Apply() override { return true; }
};

// The date and time as the files and the log give them: "%Y/%m/%d.%H:%M:%S".
std::string IdfTimeStamp();
