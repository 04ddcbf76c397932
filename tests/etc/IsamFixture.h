// A fresh folder for indexed files (in memory where the system has one, so that syncs are cheap)
// and small helpers over the engine's calls.
#pragma once

#include "etc/IsamFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace isamtest {

class Folder {
public:
    Folder() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "isam-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string Path(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}
inline int32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at + 3]) | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 1]) << 16 |
                   uint32_t(b[at]) << 24);
}

// Text key helpers: the stored form of a type 0 key is the text with its zero.
inline int32_t Write(IsamControlBlock& cb, int32_t key, const std::string& name, int32_t sequence,
                     const std::string& data) {
    return IsamWriteEntry(&cb, key, name.c_str(), sequence, data.data(), int32_t(data.size()));
}

inline std::string Found(const IsamControlBlock& cb) {
    return reinterpret_cast<const char*>(cb.keyValue);
}

}  // namespace isamtest
