// A report writer that writes its lines to a new text file: the error log of the text design
// import. Lines break at each CR or LF of the text and wrap between words at the line width;
// no page frame is written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cmn/files/ReportWriter.h"

class FileReportWriter : public ReportWriter {
public:
    FileReportWriter() = default;
    ~FileReportWriter() override;
    FileReportWriter(const FileReportWriter&) = delete;
    FileReportWriter& operator=(const FileReportWriter&) = delete;

    // Creates the file, or empties the one of that name (an earlier run's log); the title is
    // kept for the page header, which this writer does not write. False when it cannot be
    // opened.
    bool Create(const char* path, const char* title);
    // After a failed write every later write fails too.
    bool WriteText(const char* text) override;
    // Closes the file; true when everything written reached it.
    bool Close(bool finishPage);
    bool IsOpen() const { return file_ != nullptr; }

    const std::string& GetPath() const { return path_; }
    const std::string& GetTitle() const { return title_; }
    // Opens the written file for the user in the configured viewer.
    bool ShowFile() const;

private:
    bool Put(const char* bytes, size_t count);
    bool EndLine();
    bool WrapLine();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string title_;
    // Of the next character, from 1.
    int32_t column_ = 1;
    bool failed_ = false;
    // The line being written, held until it ends or overflows.
    std::string line_;
};
