// Compound files: one file holding a tree of storages (folders) and streams (byte files),
// each with a 16-byte class id. A file is read whole when opened and written back when the
// last handle on it goes, through a new file that replaces the old one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Result codes of storage calls (0 is success; failures have the high bit set).
using StorageResult = int32_t;
inline constexpr StorageResult kStorageOk = 0;
inline constexpr StorageResult kStorageInvalidFunction = static_cast<int32_t>(0x80030001u);
inline constexpr StorageResult kStorageFileNotFound = static_cast<int32_t>(0x80030002u);
inline constexpr StorageResult kStoragePathNotFound = static_cast<int32_t>(0x80030003u);
inline constexpr StorageResult kStorageAccessDenied = static_cast<int32_t>(0x80030005u);
inline constexpr StorageResult kStorageNoMemory = static_cast<int32_t>(0x80030008u);
inline constexpr StorageResult kStorageSeekError = static_cast<int32_t>(0x80030019u);
inline constexpr StorageResult kStorageWriteFault = static_cast<int32_t>(0x8003001Du);
inline constexpr StorageResult kStorageReadFault = static_cast<int32_t>(0x8003001Eu);
inline constexpr StorageResult kStorageAlreadyExists = static_cast<int32_t>(0x80030050u);
inline constexpr StorageResult kStorageInvalidParameter = static_cast<int32_t>(0x80030057u);
inline constexpr StorageResult kStorageInvalidHeader = static_cast<int32_t>(0x800300FBu);
inline constexpr StorageResult kStorageInvalidName = static_cast<int32_t>(0x800300FCu);
inline constexpr StorageResult kStorageInvalidFlag = static_cast<int32_t>(0x800300FFu);
inline constexpr StorageResult kStorageTooLarge = static_cast<int32_t>(0x80030111u);
inline constexpr StorageResult kStorageFileCorrupt = static_cast<int32_t>(0x80030109u);

// Access mode flags. The low two bits are the access; the share bits are accepted and kept
// (one process uses a file at a time).
inline constexpr uint32_t kStorageRead = 0x0;
inline constexpr uint32_t kStorageWrite = 0x1;
inline constexpr uint32_t kStorageReadWrite = 0x2;
inline constexpr uint32_t kStorageShareExclusive = 0x10;
inline constexpr uint32_t kStorageShareDenyWrite = 0x20;
inline constexpr uint32_t kStorageShareDenyRead = 0x30;
inline constexpr uint32_t kStorageShareDenyNone = 0x40;
// On a create call: replace an element of the same name instead of failing.
inline constexpr uint32_t kStorageCreate = 0x1000;

inline bool StorageFailed(StorageResult result) {
    return result < 0;
}

using ClassId = std::array<uint8_t, 16>;

// Element names: 1 to 31 characters, none of '/', '\\', ':', '!'; compared ignoring case.
// Names and paths are bytes in the Windows ANSI code page.
inline constexpr size_t kStorageNameMax = 31;

class CompoundDocument;
struct CompoundNode;

class Stream {
public:
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    std::string GetName() const;
    uint32_t GetMode() const { return mode_; }
    uint64_t GetSize() const;

    // Up to count bytes from the current position; done is how many came.
    StorageResult Read(void* buffer, uint32_t count, uint32_t* done);
    // Count bytes at the current position, growing the stream as needed.
    StorageResult Write(const void* buffer, uint32_t count, uint32_t* done);
    // Origin 0 start, 1 current position, 2 end. A position before the start fails.
    StorageResult Seek(int64_t offset, int32_t origin, uint64_t* position);
    StorageResult SetSize(uint64_t size);

private:
    friend class Storage;
    Stream(std::shared_ptr<CompoundDocument> document, std::shared_ptr<CompoundNode> node,
           uint32_t mode);
    bool CanWrite() const;
    bool CanRead() const;

    std::shared_ptr<CompoundDocument> document_;
    std::shared_ptr<CompoundNode> node_;
    uint32_t mode_;
    uint64_t position_ = 0;
};

class Storage {
public:
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The root storage is named by the file's path.
    std::string GetName() const;
    uint32_t GetMode() const { return mode_; }
    StorageResult GetClassId(ClassId* id) const;
    StorageResult SetClassId(const ClassId& id);

    StorageResult OpenStorage(const std::string& name, uint32_t mode,
                              std::shared_ptr<Storage>* out);
    StorageResult OpenStream(const std::string& name, uint32_t mode, std::shared_ptr<Stream>* out);
    // An existing element of the name fails unless the mode has kStorageCreate, which
    // replaces it.
    StorageResult CreateStorage(const std::string& name, uint32_t mode,
                                std::shared_ptr<Storage>* out);
    StorageResult CreateStream(const std::string& name, uint32_t mode,
                               std::shared_ptr<Stream>* out);

    // The children's names in their stored order.
    std::vector<std::string> ListNames() const;

private:
    friend StorageResult OpenCompoundFile(const std::string&, uint32_t, std::shared_ptr<Storage>*);
    friend StorageResult CreateCompoundFile(const std::string&, uint32_t,
                                            std::shared_ptr<Storage>*);
    Storage(std::shared_ptr<CompoundDocument> document, std::shared_ptr<CompoundNode> node,
            uint32_t mode);
    bool CanWrite() const;
    StorageResult CheckChildMode(uint32_t mode) const;
    // The named child of the handle's kind (Storage or Stream), opened or made.
    template <typename Handle>
    StorageResult OpenChild(const std::string& name, uint32_t mode, std::shared_ptr<Handle>* out);
    template <typename Handle>
    StorageResult CreateChild(const std::string& name, uint32_t mode, std::shared_ptr<Handle>* out);

    std::shared_ptr<CompoundDocument> document_;
    std::shared_ptr<CompoundNode> node_;
    uint32_t mode_;
};

// Opens an existing compound file and answers its root storage. A file that is not a
// compound file, or whose structure does not hold together, is refused, and so is one whose
// directory is longer than real files have (kStorageTooLarge).
StorageResult OpenCompoundFile(const std::string& path, uint32_t mode,
                               std::shared_ptr<Storage>* root);
// Makes a new, empty compound file (written at once) and answers its root storage. An
// existing file is replaced only when the mode has kStorageCreate.
StorageResult CreateCompoundFile(const std::string& path, uint32_t mode,
                                 std::shared_ptr<Storage>* root);

// The 8-byte signature D0 CF 11 E0 A1 B1 1A E1 at the start of every compound file.
bool HasCompoundSignature(const void* bytes, size_t size);

}  // namespace plat
