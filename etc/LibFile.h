// A component library file: components, patterns and symbols kept as the record streams they
// write of themselves, each found by its name in an indexed file. A name entry gives the
// object's identifier text; the stream is stored as numbered blocks under that identifier.
// Failures leave their reason in errno: the engine's result word, 1 for a missing name, 2 when
// a copy's destination already holds the name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/files/FileObj.h"

class MorvelObj;
struct IsamControlBlock;

class LibFile : public FileObj {
public:
    // Object kinds a library stores.
    static constexpr int32_t kComponent = 9;
    static constexpr int32_t kPattern = 19;
    static constexpr int32_t kSymbol = 35;
    // The text a new file's user header receives.
    static constexpr uint32_t kHeaderTextId = 8040;
    static constexpr int32_t kHeaderSize = 100;
    static constexpr int32_t kIdentifierSize = 50;
    static constexpr int16_t kBufferSize = 4096;

    // Stream states.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kLookedUp = 1;
    static constexpr int32_t kReading = 2;
    static constexpr int32_t kWriting = 3;

    // The three keys of a kind: name entries, identifier entries, stream blocks.
    struct KindKeys {
        int32_t nameKey;
        int32_t identifierKey;
        int32_t blockKey;
        uint8_t firstRecordType;
    };
    // The keys of kind 9, 19 or 35; null for any other kind.
    static const KindKeys* KeysOf(int32_t kind);
    // Whether the object is of the kind (a placed component counts as a component).
    static bool IsOfKind(int32_t kind, const MorvelObj& object);

    LibFile();
    ~LibFile() override;

    // Replaces the path; a null path is refused.
    bool SetPath(const char* path);
    // Copies the path cut to size - 1 characters and answers its length; 0 without a path.
    int32_t GetPath(char* buffer, int32_t size) const;
    const std::string& GetPathString() const { return path_; }

    // Mode 1 reads; 2 and 3 read and write (a missing file is then created). Without a path
    // argument the path set before is used.
    bool Open(const char* path, int32_t mode);
    bool Close() override;
    bool IsOpen() const { return cb_ != nullptr; }

    // Whether the kind's name entries hold the name (letter case counts).
    bool HasRecord(int32_t kind, const char* name);
    // The first or next name of the kind, cut to size - 1 characters; the name's full length
    // + 1, or 0 when there is none.
    int32_t FirstRecordName(int32_t kind, char* buffer, int32_t size);
    int32_t NextRecordName(int32_t kind, char* buffer, int32_t size);
    // Reads the stored object of the name into the object, which must be of the kind.
    bool SeekRecord(int32_t kind, const char* name, MorvelObj* object);

    bool ReadBlock() override;
    bool WriteBlock() override;

    // --- writing ---
    // Draws a new identifier of the file into the buffer ("%7lx").
    bool FormatRecordKey(int32_t kind, char* buffer, int32_t size);
    // Stores the object under the name, new or replacing, and has it write itself; the caller
    // ends the stream with EndWrite. The whole store, replacement included, is one update of
    // the file that EndWrite commits: a store that fails leaves the file as it was.
    bool WriteRecord(int32_t kind, const char* name, MorvelObj* object);
    bool EndWrite();
    // Removes the name, its identifier entry and, unless another name still shares them (and
    // deleteShared is clear), the identifier's blocks.
    bool DeleteRecord(int32_t kind, const char* name, bool deleteShared);
    // Stores the object of the name in the destination under the new name (or the same one).
    bool CopyRecord(int32_t kind, const char* name, LibFile& destination, const char* newName);

    const uint8_t* GetUserHeader() const { return header_; }
    int32_t GetStreamState() const { return state_; }
    // The engine's control block while open (for checks of the file); null while closed.
    IsamControlBlock* GetControlBlock() const { return cb_.get(); }

private:
    // Finds (name, 0) on the key; the identifier lands in identifier_. Answers the engine's
    // result.
    int32_t FindName(int32_t nameKey, const char* name, char* identifier);
    int32_t NextName(bool first, int32_t kind, char* buffer, int32_t size);
    bool DeleteEntries(const KindKeys& keys, const char* name, bool deleteShared);
    bool StoreRecord(const KindKeys& keys, const char* name, MorvelObj* object);
    bool DeleteLocked(int32_t key);
    // Ends the update WriteRecord began; commits only when the stream was stored whole.
    bool FinishUpdate(bool commit);

    std::unique_ptr<IsamControlBlock> cb_;
    std::string path_;
    int32_t blockKey_ = 0;
    char identifier_[kIdentifierSize] = {};
    int32_t sequence_ = 0;
    int32_t state_ = kIdle;
    bool updateOpen_ = false;
    uint8_t header_[kHeaderSize] = {};
};
