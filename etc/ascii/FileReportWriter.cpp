// The file-backed report writer of the import's error log.
#include "etc/ascii/FileReportWriter.h"

#include "cmn/util/MorvelLibFiles.h"

FileReportWriter::~FileReportWriter() {
    Close(false);
}

bool FileReportWriter::Create(const char* path, const char* title) {
    Close(false);
    if (path == nullptr) {
        return false;
    }
    path_ = path;
    title_ = title != nullptr ? title : "";
    column_ = 1;
    line_.clear();
    failed_ = false;
    file_ = std::fopen(path, "w");
    return file_ != nullptr;
}

bool FileReportWriter::Put(const char* bytes, size_t count) {
    if (file_ == nullptr || failed_) {
        return false;
    }
    if (count != 0 && std::fwrite(bytes, 1, count, file_) != count) {
        failed_ = true;
    }
    return !failed_;
}

bool FileReportWriter::EndLine() {
    column_ = 1;
    const bool written = Put(line_.data(), line_.size()) && Put("\n", 1);
    line_.clear();
    return written;
}

// A line past the width breaks after its last blank within the width, so that no word is cut;
// a word longer than the width alone fills lines of its own.
bool FileReportWriter::WrapLine() {
    while (lineWidth > 0 && line_.size() > static_cast<size_t>(lineWidth)) {
        const size_t blank = line_.rfind(' ', static_cast<size_t>(lineWidth));
        const bool atBlank = blank != std::string::npos && blank > 0;
        const size_t cut = atBlank ? blank : static_cast<size_t>(lineWidth);
        if (!Put(line_.data(), cut) || !Put("\n", 1)) {
            return false;
        }
        line_.erase(0, atBlank ? cut + 1 : cut);
    }
    column_ = static_cast<int32_t>(line_.size()) + 1;
    return true;
}

bool FileReportWriter::WriteText(const char* text) {
    if (file_ == nullptr || failed_ || text == nullptr) {
        return false;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (!WrapLine() || !EndLine()) {
                return false;
            }
        } else {
            line_.push_back(*p);
        }
    }
    return WrapLine();
}

bool FileReportWriter::Close(bool finishPage) {
    if (file_ == nullptr) {
        return true;
    }
    // The last line, when it was left open, is written as it stands.
    if (!line_.empty()) {
        Put(line_.data(), line_.size());
        line_.clear();
    }
    bool ok = !failed_ && std::fflush(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

bool FileReportWriter::ShowFile() const {
    return !path_.empty() && OpenFileInViewer(path_.c_str());
}
