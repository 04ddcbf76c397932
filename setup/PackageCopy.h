// The setup package checked against the digest built into the launcher, and the private copy
// of exactly the checked bytes that the installer then reads, so that nobody can swap the
// file between the check and the install.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The package the launcher was built for.
struct PackageIdentity {
    std::string sha256;  // lowercase hexadecimal; empty when the launcher carries none
    uint64_t size = 0;   // in bytes
};

struct PackageCheck;

// A copy in a fresh folder of mode 0700; the copy and its folder go when the object does.
class PackageCopy {
public:
    PackageCopy() = default;
    PackageCopy(const PackageCopy&) = delete;
    PackageCopy& operator=(const PackageCopy&) = delete;
    PackageCopy(PackageCopy&& other) noexcept;
    PackageCopy& operator=(PackageCopy&& other) noexcept;
    ~PackageCopy();

    // The copy's path, empty when there is none.
    const std::string& Path() const { return path_; }
    // Removes the copy and its folder.
    void Remove();

private:
    friend PackageCheck VerifyPackageCopy(const std::string&, const PackageIdentity&,
                                          const std::string&);
    std::string folder_;
    std::string path_;
};

struct PackageCheck {
    bool verified = false;
    std::string problem;  // why the package was refused, naming it
    PackageCopy copy;     // the verified copy when verified
};

// Reads the package once, hashing what it reads and writing it into a copy named like the
// package inside a new folder under temporaryBase; the copy is kept only when the size and
// the SHA-256 digest match the expected ones. A missing package, one that is not a regular
// file (a folder, a FIFO, a device), a short or altered one and a failed copy are refused.
PackageCheck VerifyPackageCopy(const std::string& packagePath, const PackageIdentity& expected,
                               const std::string& temporaryBase);

// The SHA-256 digest of the bytes, in lowercase hexadecimal.
std::string Sha256Hex(const void* data, size_t size);
