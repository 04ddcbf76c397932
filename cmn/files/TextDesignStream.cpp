// The text design file writer's output.
#include "cmn/files/TextDesignStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "cmn/util/MorvelLibFiles.h"

namespace {

// Written out in pieces of about this size.
constexpr size_t kFlushSize = size_t{1} << 20;

}  // namespace

// Collects text in a buffer, indents each line as it begins, and passes the buffer on to a
// temporary file once it reaches about a megabyte. Opening a file starts afresh, writes follow,
// and a commit moves the result into place; destroying the stream without a commit removes the
// temporary file. Without an open file the text simply stays in the buffer.
TextDesignStream::~TextDesignStream() {
    Abandon();
}

bool TextDesignStream::OpenFile(const std::string& path) {
    Abandon();
    buffer_.clear();
    written_ = 0;
    failed_ = false;
    atLineStart_ = true;
    path_ = path;
    std::string pattern;
    const int fd = CreateFileBeside(path, pattern);
    if (fd < 0) {
        return false;
    }
    file_ = ::fdopen(fd, "wb");
    // The temporary name is not yet in tempPath_, so Abandon could not remove the file; it is
    // closed and deleted here.
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return false;
    }
    tempPath_ = pattern;
    buffer_.reserve(kFlushSize + 4096);
    return true;
}

bool TextDesignStream::Flush() {
    // Without a file this succeeds and keeps the text, which is what lets the in-memory form grow
    // past the flush size.
    if (file_ == nullptr || buffer_.empty() || failed_) {
        return !failed_;
    }
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
        failed_ = true;
        return false;
    }
    written_ += static_cast<int64_t>(buffer_.size());
    buffer_.clear();
    return true;
}

bool TextDesignStream::WriteText(const char* text) {
    if (text == nullptr || failed_) {
        return false;
    }
    for (const char* p = text; *p != '\0';) {
        // The indent waits for a line's first character, so a level changed after a line end still
        // applies to the next line, and blank lines get no spaces. At level 2, "a\n\nb" becomes "
        // a\n\n  b".
        if (atLineStart_ && *p != '\n') {
            buffer_.append(static_cast<size_t>(indentLevel), ' ');
            atLineStart_ = false;
        }
        const char* end = std::strchr(p, '\n');
        if (end == nullptr) {
            buffer_.append(p);
            break;
        }
        buffer_.append(p, static_cast<size_t>(end - p + 1));
        atLineStart_ = true;
        p = end + 1;
    }
    return buffer_.size() < kFlushSize || Flush();
}

bool TextDesignStream::Commit() {
    if (file_ == nullptr) {
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave an incomplete file
    // under the final name.
    bool ok = Flush() && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    // The close stands first so that it runs even after an earlier failure.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    ok = ok && std::rename(tempPath_.c_str(), path_.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath_.c_str());
    }
    tempPath_.clear();
    return ok;
}

void TextDesignStream::Abandon() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}
