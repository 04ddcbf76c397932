// Runs a short Python program, written to a file of its own, over the arguments: its standard
// output. Tests hand what the system writes to Python's own readers (csv among them).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test {

inline std::string RunPython(const std::string& program, const std::vector<std::string>& args) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("python_" + std::to_string(::getpid()) + ".py");
    std::ofstream(script) << program;
    std::string command = "python3 '" + script.string() + "'";
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, n);
        }
        ::pclose(pipe);
    }
    std::filesystem::remove(script);
    return out;
}

}  // namespace test
