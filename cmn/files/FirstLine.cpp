// Reading the first line of a design file.
#include "cmn/files/FirstLine.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace firstline {

bool Read(const char* path, char (&line)[kSize], size_t& length) {
    std::memset(line, 0, sizeof line);
    length = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), &std::fclose);
    if (file == nullptr) {
        return false;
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

}  // namespace firstline
