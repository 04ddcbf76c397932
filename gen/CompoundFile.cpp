// The compound file wrapper over the platform's storage interfaces.
#include "gen/CompoundFile.h"

#include <cstdio>

#include "gen/Assert.h"

namespace {

bool IsNullClassId(const CompoundClassId& id) {
    for (uint8_t byte : id) {
        if (byte != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Element

CompoundElement::CompoundElement(int32_t stream, const CompoundStorage* parent)
    : m_bStream(stream) {
    // The parent is read only here and no pointer to it is kept. Copying its shared pointers is
    // what lets this element outlive the parent's wrapper, and it keeps the storages above open
    // meanwhile.
    if (parent == nullptr) {
        return;
    }
    m_ancestors.reserve(parent->m_ancestors.size() + 1);
    for (const auto& ancestor : parent->m_ancestors) {
        ZASSERT(ancestor != nullptr);
        m_ancestors.push_back(ancestor);
    }
    std::shared_ptr<plat::Storage> own = parent->StorageInterface();
    ZASSERT(own != nullptr);
    m_ancestors.push_back(std::move(own));
}

CompoundElement::~CompoundElement() = default;

// For a stream "c" in a storage "b" below a root named "a" this gives "/a/b/c". The root has no
// ancestors and gives "/a".
std::string CompoundElement::GetPath() {
    std::string path;
    for (const auto& ancestor : m_ancestors) {
        path += '/';
        if (ancestor != nullptr) {
            path += ancestor->GetName();
        }
    }
    path += '/';
    path += GetName();
    return path;
}

// Storage

CompoundStorage::CompoundStorage(const CompoundStorage* parent,
                                 std::shared_ptr<plat::Storage> storage)
    : CompoundElement(0, parent), m_storage(std::move(storage)) {
    ZASSERT(m_storage != nullptr);
}

CompoundStorage::~CompoundStorage() {
    ZASSERT(m_storage != nullptr);
}

std::string CompoundStorage::GetName() {
    return m_storage != nullptr ? m_storage->GetName() : std::string();
}

uint32_t CompoundStorage::GetMode() {
    return m_storage != nullptr ? m_storage->GetMode() : 0;
}

// The result code goes to m_nLastResult, so a caller can tell a class id that is really all zero
// from a failed read. The id is zeroed again on failure because the call may have written part of
// it.
CompoundClassId CompoundStorage::GetClassId() {
    CompoundClassId id{};
    if (m_storage == nullptr) {
        return id;
    }
    m_nLastResult = m_storage->GetClassId(&id);
    if (plat::StorageFailed(m_nLastResult)) {
        id = CompoundClassId{};
    }
    return id;
}

bool CompoundStorage::SetClassId(const CompoundClassId& id) {
    if (m_storage == nullptr) {
        return false;
    }
    m_nLastResult = m_storage->SetClassId(id);
    return !plat::StorageFailed(m_nLastResult);
}

std::unique_ptr<CompoundElement> CompoundStorage::OpenChild(const std::string& name) {
    if (m_storage == nullptr) {
        return nullptr;
    }
    // The child opens with this storage's own access mode, except that a mode equal to the
    // deny-write value is replaced.
    uint32_t mode = GetMode();
    // Elements inside a file open only exclusively.
    if (mode == plat::kStorageShareDenyWrite) {
        mode = plat::kStorageShareExclusive;
    }
    // The kind of the child is not known beforehand, so it is tried as a storage first and as a
    // stream second. When both fail, m_nLastResult holds the result of the stream attempt.
    std::shared_ptr<plat::Storage> storage;
    m_nLastResult = m_storage->OpenStorage(name, mode, &storage);
    if (!plat::StorageFailed(m_nLastResult)) {
        return std::make_unique<CompoundStorage>(this, std::move(storage));
    }
    std::shared_ptr<plat::Stream> stream;
    m_nLastResult = m_storage->OpenStream(name, mode, &stream);
    if (!plat::StorageFailed(m_nLastResult)) {
        return std::make_unique<CompoundStream>(this, std::move(stream));
    }
    return nullptr;
}

// The new storage's interface is released on return, so a caller who wants to use it goes through
// OpenChild. Creation and class id are two steps, and m_nLastResult tells the outcome of the last
// one that ran.
bool CompoundStorage::CreateStorage(const std::string& name, const CompoundClassId& id) {
    if (m_storage == nullptr) {
        return false;
    }
    std::shared_ptr<plat::Storage> child;
    m_nLastResult = m_storage->CreateStorage(name, GetMode(), &child);
    if (plat::StorageFailed(m_nLastResult)) {
        return false;
    }
    m_nLastResult = child->SetClassId(id);
    return !plat::StorageFailed(m_nLastResult);
}

bool CompoundStorage::CreateStream(const std::string& name, const CompoundClassId& id) {
    if (m_storage == nullptr) {
        return false;
    }
    std::shared_ptr<plat::Stream> child;
    m_nLastResult = m_storage->CreateStream(name, GetMode(), &child);
    if (plat::StorageFailed(m_nLastResult)) {
        return false;
    }
    // An all-zero id writes nothing and leaves the new stream empty. Any other id takes up the
    // first bytes, where CompoundStream::GetClassId looks for it, so the stream's own data has to
    // follow it.
    if (!IsNullClassId(id)) {
        uint32_t done = 0;
        m_nLastResult = child->Write(id.data(), static_cast<uint32_t>(id.size()), &done);
        if (plat::StorageFailed(m_nLastResult)) {
            return false;
        }
    }
    return true;
}

// Stream

CompoundStream::CompoundStream(const CompoundStorage* parent, std::shared_ptr<plat::Stream> stream)
    : CompoundElement(1, parent), m_stream(std::move(stream)) {
    ZASSERT(m_stream != nullptr);
}

CompoundStream::~CompoundStream() {
    ZASSERT(m_stream != nullptr);
}

std::string CompoundStream::GetName() {
    return m_stream != nullptr ? m_stream->GetName() : std::string();
}

uint32_t CompoundStream::GetMode() {
    return m_stream != nullptr ? m_stream->GetMode() : 0;
}

// A null buffer is refused even for a count of 0. After a short read the method answers false
// although m_nLastResult may hold a success code, so the return value is the one to test.
bool CompoundStream::Read(uint32_t count, void* buffer) {
    if (buffer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (m_stream == nullptr) {
        return false;
    }
    uint32_t done = 0;
    m_nLastResult = m_stream->Read(buffer, count, &done);
    // A short read leaves the rest of the buffer unfilled: not a success.
    return !plat::StorageFailed(m_nLastResult) && done == count;
}

bool CompoundStream::Write(uint32_t count, const void* buffer) {
    if (buffer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (m_stream == nullptr) {
        return false;
    }
    uint32_t done = 0;
    m_nLastResult = m_stream->Write(buffer, count, &done);
    return !plat::StorageFailed(m_nLastResult) && done == count;
}

bool CompoundStream::Rewind() {
    if (m_stream == nullptr) {
        return false;
    }
    m_nLastResult = m_stream->Seek(0, 0, nullptr);
    return !plat::StorageFailed(m_nLastResult);
}

// The rewind follows the cut so that the next write starts at byte 0 and not at a position left
// over from the former length.
bool CompoundStream::Truncate() {
    if (m_stream == nullptr) {
        return false;
    }
    m_nLastResult = m_stream->SetSize(0);
    if (plat::StorageFailed(m_nLastResult)) {
        return false;
    }
    return Rewind();
}

// Moves the stream's position: after a successful call it stands just past the id, where the data
// begins. A stream shorter than an id fails in Read and gives the all-zero id.
CompoundClassId CompoundStream::GetClassId() {
    CompoundClassId id{};
    if (!Rewind() || !Read(static_cast<uint32_t>(id.size()), id.data())) {
        return CompoundClassId{};
    }
    return id;
}

// Overwrites the bytes at the start in place and inserts nothing, so a stream without room
// reserved for an id loses its first bytes. The position ends up just past the id.
bool CompoundStream::SetClassId(const CompoundClassId& id) {
    return Rewind() && Write(static_cast<uint32_t>(id.size()), id.data());
}

// File

CompoundFile::~CompoundFile() {
    Close();
}

bool CompoundFile::Open(const std::string& path, uint32_t mode) {
    if (m_root != nullptr) {
        return false;
    }
    // Path and mode are stored before the attempt, so GetPathName names the file even when opening
    // fails. The object stays closed then, and Open can be called again.
    m_path = path;
    m_mode = mode;
    std::shared_ptr<plat::Storage> storage;
    m_nLastResult = plat::OpenCompoundFile(path, mode, &storage);
    if (plat::StorageFailed(m_nLastResult)) {
        return false;
    }
    m_root = std::make_unique<CompoundStorage>(nullptr, std::move(storage));
    return true;
}

std::unique_ptr<CompoundStorage> CompoundFile::GetRoot() {
    if (m_root == nullptr) {
        return nullptr;
    }
    // Another element on the same root storage, with the same (empty) ancestors, so that
    // paths below it name the root once.
    return std::make_unique<CompoundStorage>(nullptr, m_root->StorageInterface());
}

// Drops only this object's reference to the root. Elements handed out by GetRoot or opened below
// it hold their own references, so the storage stays open until the last of them is gone. The path
// is kept.
bool CompoundFile::Close() {
    if (m_root == nullptr) {
        return false;
    }
    m_root.reset();
    return true;
}

bool CompoundFile::IsStorageFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    // A file shorter than 8 bytes fills only part of the buffer; the count read goes along so that
    // the rest is not taken for file content.
    unsigned char head[8];
    const size_t got = std::fread(head, 1, sizeof(head), file);
    std::fclose(file);
    return plat::HasCompoundSignature(head, got);
}
