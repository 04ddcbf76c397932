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
    return Put("\n", 1);
}

bool FileReportWriter::WriteText(const char* text) {
    if (file_ == nullptr || failed_ || text == nullptr) {
        return false;
    }
    const char* piece = text;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\r' || *p == '\n') {
            if (!Put(piece, static_cast<size_t>(p - piece)) || !EndLine()) {
                return false;
            }
            piece = p + 1;
        } else if (column_ >= lineWidth && lineWidth > 0) {
            // The line is full with this character.
            if (!Put(piece, static_cast<size_t>(p - piece + 1)) || !EndLine()) {
                return false;
            }
            piece = p + 1;
        } else {
            ++column_;
        }
    }
    return Put(piece, std::char_traits<char>::length(piece));
}

bool FileReportWriter::Close(bool finishPage) {
    if (file_ == nullptr) {
        return true;
    }
    bool ok = !failed_ && std::fflush(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

bool FileReportWriter::ShowFile() const {
    return !path_.empty() && OpenFileInViewer(path_.c_str());
}
