// Compound files as a few small classes: the file, and elements for its storages and
// streams. Every element holds references on all storages above it, so it stays usable
// however long its parents' wrappers live.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/CompoundStorage.h"

using CompoundClassId = plat::ClassId;

class CompoundStorage;

class CompoundElement {
public:
    virtual ~CompoundElement();
    CompoundElement(const CompoundElement&) = delete;
    CompoundElement& operator=(const CompoundElement&) = delete;

    bool IsStream() const { return m_bStream != 0; }
    int32_t GetLastResult() const { return m_nLastResult; }

    // The name the element's status reports; empty when that fails.
    virtual std::string GetName() = 0;
    // All zero when it cannot be read.
    virtual CompoundClassId GetClassId() = 0;
    virtual bool SetClassId(const CompoundClassId& id) = 0;
    // The access mode the status reports; 0 when that fails.
    virtual uint32_t GetMode() = 0;
    // "/" and the name of each storage above, from the root down, then "/" and its own.
    virtual std::string GetPath();
    // The element's storage interface, or null for a stream.
    virtual std::shared_ptr<plat::Storage> StorageInterface() const { return nullptr; }

protected:
    // Ancestors are the parent's ancestors plus the parent's own storage; none for the root.
    CompoundElement(int32_t stream, const CompoundStorage* parent);

    int32_t m_bStream;
    std::vector<std::shared_ptr<plat::Storage>> m_ancestors;
    int32_t m_nLastResult = 0;
};

class CompoundStorage : public CompoundElement {
public:
    // Keeps the interface the opening call answered; a null one is an internal error.
    CompoundStorage(const CompoundStorage* parent, std::shared_ptr<plat::Storage> storage);
    ~CompoundStorage() override;

    CompoundClassId GetClassId() override;
    bool SetClassId(const CompoundClassId& id) override;

    // The child as a storage, else as a stream; null when neither opens. The caller owns it.
    std::unique_ptr<CompoundElement> OpenChild(const std::string& name);
    bool CreateStorage(const std::string& name, const CompoundClassId& id);
    // A class id that is not all zero is written at the stream's start.
    bool CreateStream(const std::string& name, const CompoundClassId& id);

    std::string GetName() override;
    uint32_t GetMode() override;

    std::shared_ptr<plat::Storage> StorageInterface() const override { return m_storage; }

private:
    std::shared_ptr<plat::Storage> m_storage;
};

class CompoundStream : public CompoundElement {
public:
    // Keeps the interface the opening call answered; a null one is an internal error.
    CompoundStream(const CompoundStorage* parent, std::shared_ptr<plat::Stream> stream);
    ~CompoundStream() override;

    // Reads from the start.
    CompoundClassId GetClassId() override;
    // Writes at the start.
    bool SetClassId(const CompoundClassId& id) override;

    // Exactly count bytes at the current position; fewer is a failure.
    bool Read(uint32_t count, void* buffer);
    bool Write(uint32_t count, const void* buffer);
    bool Rewind();
    // Size 0, then rewinds.
    bool Truncate();

    std::string GetName() override;
    uint32_t GetMode() override;

private:
    std::shared_ptr<plat::Stream> m_stream;
};

class CompoundFile {
public:
    CompoundFile() = default;
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // False when already open, or when the file does not open with the mode.
    bool Open(const std::string& path, uint32_t mode);
    // A new element for the root storage; null when not open. The caller owns it.
    std::unique_ptr<CompoundStorage> GetRoot();
    // False when not open.
    bool Close();

    bool IsOpen() const { return m_root != nullptr; }
    int32_t GetLastResult() const { return m_nLastResult; }
    const std::string& GetPathName() const { return m_path; }

    // Whether the file starts with the compound-file signature; an empty path is not one.
    static bool IsStorageFile(const std::string& path);
    static bool IsCompoundFile(const std::string& path) { return IsStorageFile(path); }

private:
    std::unique_ptr<CompoundStorage> m_root;
    int32_t m_nLastResult = 0;
    std::string m_path;
    uint32_t m_mode = 0;
};
