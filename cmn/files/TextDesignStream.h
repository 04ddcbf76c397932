// The report writer that a text design file is written through: the text as the objects give
// it, each line indented by the nesting level, never wrapped (a wrap could split a token),
// gathered in memory or written to a new file beside the target that replaces it only when
// every byte reached the disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cmn/files/ReportWriter.h"

class TextDesignStream : public ReportWriter {
public:
    // Gathers the text in memory (Text()).
    TextDesignStream() = default;
    ~TextDesignStream() override;
    TextDesignStream(const TextDesignStream&) = delete;
    TextDesignStream& operator=(const TextDesignStream&) = delete;

    // Writes to a new temporary file in the folder of the path; Commit puts it in the path's
    // place. False when the temporary file cannot be made.
    bool OpenFile(const std::string& path);
    // After a failed write every later write fails too.
    bool WriteText(const char* text) override;
    // The file complete: flushed, closed and renamed over the path. False, the path untouched
    // and the temporary file gone, when anything failed.
    bool Commit();
    // Drops an unfinished file.
    void Abandon();

    const std::string& Text() const { return buffer_; }
    int64_t BytesWritten() const { return written_ + static_cast<int64_t>(buffer_.size()); }
    bool Failed() const { return failed_; }

protected:
    // Deep enough for the nesting of draw orders and pattern graphics.
    int32_t GetIndentBound() const override { return 400; }

private:
    bool Flush();

    std::string buffer_;
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string tempPath_;
    int64_t written_ = 0;
    bool atLineStart_ = true;
    bool failed_ = false;
};
