// Reading the first line of a design file, and the first significant one of an older text file.
#include "cmn/files/FirstLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cmn/util/MorvelLibFiles.h"

namespace firstline {

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// One piece of a line, its line end with it; empty at the end of the file.
std::string ReadPiece(FILE* file, size_t most) {
    std::string piece;
    while (piece.size() < most) {
        const int c = std::getc(file);
        if (c == EOF) {
            break;
        }
        piece += static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    return piece;
}

}  // namespace

bool Read(const char* path, char (&line)[kSize], size_t& length, Failure* failure) {
    std::memset(line, 0, sizeof line);
    length = 0;
    FilePtr file(OpenRegularFile(path), &std::fclose);
    if (file == nullptr) {
        if (failure != nullptr) {
            *failure = errno == EINVAL ? Failure::NotAFile : Failure::NotOpened;
        }
        return false;
    }
    if (failure != nullptr) {
        *failure = Failure::None;
    }
    const size_t read = std::fread(line, 1, sizeof line - 1, file.get());
    length = read;
    for (size_t i = 0; i < read; ++i) {
        if (line[i] == '\n' || line[i] == '\r') {
            length = i;
            break;
        }
    }
    std::memset(line + length, 0, sizeof line - length);
    return true;
}

std::optional<std::string> FirstSignificantLine(const char* path, size_t piece,
                                                const char* blanks) {
    FilePtr file(OpenRegularFile(path), &std::fclose);
    if (file == nullptr || piece == 0) {
        return std::nullopt;
    }
    const auto isBlank = [blanks](char c) {
        return c == ' ' || c == '\t' || (c != '\0' && std::strchr(blanks, c) != nullptr);
    };
    for (std::string line = ReadPiece(file.get(), piece); !line.empty();
         line = ReadPiece(file.get(), piece)) {
        size_t at = 0;
        while (at < line.size() && isBlank(line[at])) {
            ++at;
        }
        if (at == line.size() || line[at] == '\r' || line[at] == '\n' || line[at] == ';') {
            continue;
        }
        return line.substr(at);
    }
    return std::nullopt;
}

}  // namespace firstline
