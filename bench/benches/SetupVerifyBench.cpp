// The setup launcher's package check on a generated 100 MB file: SHA-256 of the bytes in
// memory, the launcher's check with its private copy (read, hash and write), and coreutils'
// sha256sum on the same file beside them. Prints MB/s each and the digest they agree on.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/benches/BenchSupport.h"
#include "platform/system/Process.h"
#include "setup/PackageCopy.h"

namespace {

constexpr size_t kBytes = 100u << 20;

// Bytes that do not compress, as an archive's are.
std::string GeneratedPackage() {
    std::string bytes(kBytes, '\0');
    uint64_t state = 0x9e3779b97f4a7c15ull;
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        for (int b = 0; b < 8; ++b) {
            bytes[i + b] = static_cast<char>(state >> (8 * b));
        }
    }
    return bytes;
}

void Print(const char* what, double millis) {
    std::printf("%-34s %8.1f ms %8.0f MB/s\n", what, millis,
                static_cast<double>(kBytes) / (1 << 20) / (millis / 1000.0));
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    const std::string bytes = GeneratedPackage();
    const std::filesystem::path folder = bench::ScratchPath("setup_verify");
    std::filesystem::create_directories(folder / "tmp");
    const std::string path = (folder / "Setup.deb").string();
    std::ofstream(path, std::ios::binary) << bytes;

    std::string digest;
    Print("SHA-256 in memory", bench::Millis([&] { digest = Sha256Hex(bytes.data(), bytes.size()); }));

    const PackageIdentity identity{digest, bytes.size()};
    bool verified = false;
    // Once to bring the file into the page cache, as the launcher finds a file just unpacked.
    VerifyPackageCopy(path, identity, (folder / "tmp").string());
    Print("package check with its copy", bench::Millis([&] {
              verified = VerifyPackageCopy(path, identity, (folder / "tmp").string()).verified;
          }));

    std::string peer;
    Print("sha256sum (coreutils)", bench::Millis([&] {
              plat::RunProgramForOutput({"sha256sum", path}, 200, peer);
          }));
    std::filesystem::remove_all(folder);

    const bool agree = verified && peer.compare(0, digest.size(), digest) == 0;
    std::printf("SHA-256 %s %s\n", digest.c_str(),
                bench::Check(agree, "the package check and sha256sum agree on the digest")
                    ? "(all agree)"
                    : "(DIFFER)");
    bench::Digest run;
    run.AddText(digest);
    return bench::Finish(run.Value());
}
