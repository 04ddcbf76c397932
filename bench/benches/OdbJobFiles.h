// The files of a written ODB++ job, for the tools and benches that write jobs: their count,
// bytes and a digest over their paths inside the job and their contents, the log left out
// (it names the run's folder).
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/benches/BenchSupport.h"

namespace boardgen {

struct JobFiles {
    int64_t files = 0;
    int64_t bytes = 0;
    uint64_t digest = 0;
};

inline JobFiles ReadJobFiles(const std::filesystem::path& job, const std::string& logName) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(job)) {
        if (entry.is_regular_file() && entry.path().filename() != logName) {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    JobFiles result;
    bench::Digest digest;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        digest.AddText(std::filesystem::relative(path, job).generic_string());
        digest.AddText(text);
        ++result.files;
        result.bytes += static_cast<int64_t>(text.size());
    }
    result.digest = digest.Value();
    return result;
}

}  // namespace boardgen
