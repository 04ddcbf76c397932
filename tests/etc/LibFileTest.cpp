// The library file: opening and creating, name look-ups, the key scheme of stored streams, and
// the writers (replacement, deletion of shared identifiers, copies).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cmn/database/MorvelObj.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// Type given to the records after the first in a blob's stream. The first record takes its type
// from the key table of the blob's kind instead.
constexpr uint8_t kBodyRecord = 0x40;

// An object of a library kind whose stream is a header record and body records of given
// sizes; reading keeps every record and what the stream's end left in errno.
class Blob : public MorvelObj {
public:
    // Each size is a record's payload in bytes with the closing zero counted, so it must be at
    // least 1: Write subtracts one to get the text length. The default failAt of -1 equals no
    // index, so such a blob writes all its records.
    explicit Blob(int32_t kind = LibFile::kComponent, std::vector<int32_t> sizes = {},
                  int32_t failAt = -1)
        : sizes_(std::move(sizes)), failAt_(failAt) {
        // The kind does double duty: Store passes it to WriteRecord, and Write uses it to look up
        // the type of the first record.
        SetKind(kind);
    }
    // Collects records until the stream reports no more, whatever their type. A stream that yields
    // no record counts as a failed read.
    bool Read(FileObj* stream) override {
        records.clear();
        // The stream can arrive with its first record already loaded, which shows as a length or a
        // type other than zero. It is kept before the loop, since the first ReadRecord would
        // replace it and the record would be lost.
        if (stream->GetRecordLength() > 0 || stream->GetRecordType() != 0) {
            Keep(*stream);
        }
        while (stream->ReadRecord(FileObj::kAnyType)) {
            Keep(*stream);
        }
        // Taken straight after the ReadRecord that failed, before another call can change errno.
        // The tests use it to tell the end of the key from the start of another object.
        endErrno = errno;
        return !records.empty();
    }
    // Writes one record per size, the first filled with 'a', the second with 'b' and so on, so a
    // record read back shows which one it was.
    bool Write(FileObj* stream) override {
        const LibFile::KindKeys* keys = LibFile::KeysOf(GetKind());
        for (size_t i = 0; i < sizes_.size(); ++i) {
            // The planned failure comes before BeginRecord, so the earlier records are complete
            // and none is left half written. With failAt 4, records 0 to 3 have gone to the stream
            // when false is returned.
            if (static_cast<int32_t>(i) == failAt_) {
                return false;
            }
            // A string of n - 1 characters and its zero is an n-byte payload.
            const std::string text(static_cast<size_t>(sizes_[i] - 1), static_cast<char>('a' + i));
            if (!stream->BeginRecord(i == 0 ? keys->firstRecordType : kBodyRecord) ||
                !stream->PutString(text.c_str()) || !stream->EndRecord()) {
                return false;
            }
        }
        return true;
    }
    void Keep(const FileObj& stream) {
        // Built from the length and not as a C string, so the closing zero stays in the text and
        // size() equals the size the blob was written with.
        records.emplace_back(reinterpret_cast<const char*>(stream.GetRecordBuffer()),
                             static_cast<size_t>(stream.GetRecordLength()));
    }

    std::vector<std::string> records;
    // What errno held when the last ReadRecord failed: kIsamNotFound past the end of the key, 0 at
    // another object's block.
    int endErrno = 0;

private:
    std::vector<int32_t> sizes_;
    // Index of the record at which Write gives up, or -1 to write them all.
    int32_t failAt_;
};

// Gives each test an empty folder, named by process id so that test programs running side by side
// do not share files. The folder is cleared before use as well, because a killed run leaves its
// files behind.
class LibFileTest : public testing::Test {
protected:
    LibFileTest() : folder_(std::filesystem::temp_directory_path() / ("libfile-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~LibFileTest() override { std::filesystem::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    // A library with the objects stored, open for reading and writing.
    void Create(LibFile& library, const char* name = "parts.lib") {
        // Opening with kReadWrite creates the file when it is missing. A failing ASSERT here only
        // leaves this helper, so the calling test still runs on.
        ASSERT_TRUE(library.Open(Path(name).c_str(), FileObj::kReadWrite)) << errno;
    }
    // A write takes two steps: WriteRecord sends the object and EndWrite completes it. When the
    // first fails the second is skipped, and the library is expected to be idle again by itself.
    static bool Store(LibFile& library, const char* name, Blob& blob) {
        return library.WriteRecord(blob.GetKind(), name, &blob) && library.EndWrite();
    }
    // The data of (key, value, sequence), or nothing when that record is not there exactly.
    static std::optional<std::string> Entry(LibFile& library, int32_t key, const std::string& value,
                                            int32_t sequence) {
        char data[5000];
        IsamControlBlock* cb = library.GetControlBlock();
        // The search can also return 1 after stopping at a nearby record, as the replacement test
        // shows. Anything but kIsamOk is therefore treated as absent.
        if (IsamFindKey(cb, key, value.c_str(), sequence, data, sizeof data) != kIsamOk) {
            return std::nullopt;
        }
        // The length comes from the control block because the data may hold zeros inside: a stream
        // block contains several strings, each with its own.
        return std::string(data, static_cast<size_t>(cb->dataLength));
    }
    // Key 9 leads from a component's name to its identifier. The stored data ends with a zero,
    // which c_str() drops here; an unknown name gives an empty string.
    static std::string IdentifierOf(LibFile& library, const char* name) {
        const auto entry = Entry(library, 9, name, 0);
        return entry ? std::string(entry->c_str()) : std::string();
    }

    // Supplies the text a new library is expected to carry in its user header, so the tests do not
    // depend on real resources.
    test::ScopedResourceStrings strings{{LibFile::kHeaderTextId, "Generated parts"}};
    test::AssertRecorder asserts;

private:
    std::filesystem::path folder_;
};

TEST_F(LibFileTest, OpeningAMissingFileReadOnlyFailsAndReadWriteCreatesALittleEndianLibrary) {
    LibFile reader;
    // A read-only opening must not leave an empty file behind, hence the check on the disk after
    // the failure.
    EXPECT_FALSE(reader.Open(Path("new.lib").c_str(), FileObj::kRead));
    EXPECT_FALSE(std::filesystem::exists(Path("new.lib")));

    LibFile library;
    // Write access alone is asked for, yet the library reports read and write as its mode.
    ASSERT_TRUE(library.Open(Path("new.lib").c_str(), FileObj::kWrite));
    EXPECT_EQ(library.GetMode(), FileObj::kReadWrite);
    EXPECT_STREQ(reinterpret_cast<const char*>(library.GetUserHeader()), "Generated parts");
    ASSERT_TRUE(library.Close());
    EXPECT_FALSE(library.Close());

    std::ifstream file(Path("new.lib"), std::ios::binary);
    char bytes[12] = {};
    file.read(bytes, sizeof bytes);
    EXPECT_EQ(bytes[8], 1) << "little-endian";
    ASSERT_TRUE(reader.Open(Path("new.lib").c_str(), FileObj::kRead));
    EXPECT_STREQ(reinterpret_cast<const char*>(reader.GetUserHeader()), "Generated parts");

    char path[8];
    // The result is the length of the whole path without its zero, even when the buffer is too
    // small. With 8 bytes, 7 characters and a zero are stored, so a caller can see that the path
    // was cut.
    EXPECT_EQ(reader.GetPath(path, sizeof path), static_cast<int32_t>(Path("new.lib").size()));
    EXPECT_EQ(std::string(path), Path("new.lib").substr(0, 7));
}

TEST_F(LibFileTest, NamesAreCaseSensitiveAndAreCutToTheBuffer) {
    LibFile library;
    Create(library);
    Blob blob(LibFile::kPattern, {10});
    ASSERT_TRUE(Store(library, "ABCDEF", blob));
    EXPECT_TRUE(library.HasRecord(LibFile::kPattern, "ABCDEF"));
    EXPECT_FALSE(library.HasRecord(LibFile::kPattern, "abcdef"));
    EXPECT_EQ(errno, 1);
    EXPECT_FALSE(library.HasRecord(LibFile::kComponent, "ABCDEF")) << "kinds have their own keys";

    char name[4];
    // The result counts the full name with its zero, 6 + 1 = 7, while the 4-byte buffer receives
    // "ABC" and a zero. GetPath differs: its result leaves the zero out.
    EXPECT_EQ(library.FirstRecordName(LibFile::kPattern, name, sizeof name), 7);
    EXPECT_STREQ(name, "ABC");
    // The end of the names and a kind without any names look the same to the caller: 0 with errno
    // 1.
    EXPECT_EQ(library.NextRecordName(LibFile::kPattern, name, sizeof name), 0);
    EXPECT_EQ(errno, 1);
    EXPECT_EQ(library.FirstRecordName(LibFile::kSymbol, name, sizeof name), 0);
    EXPECT_EQ(errno, 1);
}

TEST_F(LibFileTest, AStreamIsStoredAsNumberedBlocksUnderASevenCharacterIdentifier) {
    LibFile library;
    Create(library);
    // 5000 bytes of records: four fill the first block, the fifth goes to a second.
    Blob blob(LibFile::kComponent, {997, 997, 997, 997, 997});
    ASSERT_TRUE(Store(library, "U1", blob));

    const std::string identifier = IdentifierOf(library, "U1");
    ASSERT_EQ(identifier.size(), 7u);
    EXPECT_EQ(identifier[0], ' ') << "\"%7lx\" pads with spaces";
    // Key 8 leads back from the identifier to the name. The 3 bytes compared are 'U', '1' and the
    // zero of the literal.
    EXPECT_EQ(Entry(library, 8, identifier, 0), std::string("U1", 3));
    // Blocks are numbered from 1, and the full one and the short last one both end in the byte
    // 0xFF.
    for (int32_t sequence : {1, 2}) {
        const auto block = Entry(library, 7, identifier, sequence);
        ASSERT_TRUE(block) << sequence;
        EXPECT_EQ(static_cast<uint8_t>(block->back()), 0xFF);
    }
    EXPECT_FALSE(Entry(library, 7, identifier, 3));

    Blob read;
    ASSERT_TRUE(library.SeekRecord(LibFile::kComponent, "U1", &read));
    ASSERT_EQ(read.records.size(), 5u);
    // The fifth record is filled with 'a' + 4 = 'e': 996 letters and a zero make its 997 bytes. It
    // comes from the second block, so this also proves that reading crosses blocks.
    EXPECT_EQ(read.records[4], std::string(996, 'e').append(1, '\0'));
    EXPECT_EQ(read.endErrno, kIsamNotFound) << "the end of the key";
}

TEST_F(LibFileTest, ReadingPastTheLastBlockStopsAtTheNextObjectWithErrnoZero) {
    LibFile library;
    Create(library);
    // A is stored before B, so the blocks of B follow those of A in the key. A reader that did not
    // check the identifier would return three records for A.
    Blob first(LibFile::kComponent, {20, 30});
    Blob second(LibFile::kComponent, {40});
    ASSERT_TRUE(Store(library, "A", first));
    ASSERT_TRUE(Store(library, "B", second));
    Blob read;
    ASSERT_TRUE(library.SeekRecord(LibFile::kComponent, "A", &read));
    EXPECT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.endErrno, 0);
    EXPECT_FALSE(library.SeekRecord(LibFile::kComponent, "C", &read));
    EXPECT_EQ(errno, 1);
    // The object's kind must agree with the kind asked for, even when the name exists. The
    // disagreement raises an assertion as well as failing the call.
    Blob pattern(LibFile::kPattern);
    EXPECT_FALSE(library.SeekRecord(LibFile::kComponent, "A", &pattern));
    EXPECT_TRUE(asserts.Raised("etc/LibFile")) << "an object of another kind is a programming error";
}

TEST_F(LibFileTest, AReplacementKeepsTheIdentifierAndNumbersItsEntryAfresh) {
    LibFile library;
    Create(library);
    // The old object takes two blocks and the new one only one, so an old block that is left
    // behind would show at sequence 2.
    Blob before(LibFile::kComponent, {997, 997, 997, 997, 997});
    Blob after(LibFile::kComponent, {50});
    ASSERT_TRUE(Store(library, "U1", before));
    const std::string identifier = IdentifierOf(library, "U1");
    ASSERT_TRUE(Store(library, "U1", after));
    EXPECT_EQ(IdentifierOf(library, "U1"), identifier);
    EXPECT_FALSE(Entry(library, 8, identifier, 0)) << "the new entry has a fresh number";
    char name[8];
    IsamControlBlock* cb = library.GetControlBlock();
    // The search for sequence 0 returns 1, not kIsamOk: there is no exact match, and the control
    // block stands on the next record. Its data is the name and its sequence is the fresh number,
    // which the next checks read.
    ASSERT_EQ(IsamFindKey(cb, 8, identifier.c_str(), 0, name, sizeof name), 1);
    EXPECT_STREQ(name, "U1");
    EXPECT_NE(cb->sequence, 0);
    EXPECT_TRUE(Entry(library, 7, identifier, 1));
    EXPECT_FALSE(Entry(library, 7, identifier, 2)) << "the old second block is gone";
}

TEST_F(LibFileTest, AReplacementThatFailsLeavesTheOldObjectWhole) {
    LibFile library;
    Create(library);
    Blob before(LibFile::kComponent, {100, 200});
    ASSERT_TRUE(Store(library, "U1", before));
    // Its first block is stored before the write fails.
    Blob failing(LibFile::kComponent, {997, 997, 997, 997, 997}, 4);
    EXPECT_FALSE(library.WriteRecord(LibFile::kComponent, "U1", &failing));
    // No EndWrite follows a failed WriteRecord, so the library must have left its writing state
    // without help.
    EXPECT_EQ(library.GetStreamState(), LibFile::kIdle);
    Blob read;
    // Sizes 100 and 200 belong to the old object; the failed one would show records of 997 bytes.
    ASSERT_TRUE(library.SeekRecord(LibFile::kComponent, "U1", &read));
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].size(), 200u);
    // A new name whose write fails leaves no name behind.
    EXPECT_FALSE(library.WriteRecord(LibFile::kComponent, "U2", &failing));
    EXPECT_FALSE(library.HasRecord(LibFile::kComponent, "U2"));
    // The look-ups alone would not reveal damaged index structure, so the whole file is checked
    // after both abandoned writes.
    EXPECT_EQ(IsamCheck(library.GetControlBlock()).result, 0);
}

// Ends the process as soon as a block has been written. SIGKILL cannot be caught, so no destructor
// or closing call runs and the file stays exactly as it was at that moment.
void KillAtFirstBlock(IsamHookPoint point, void*) {
    if (point == IsamHookPoint::BlockWritten) {
        ::kill(::getpid(), SIGKILL);
    }
}

TEST_F(LibFileTest, AWriterKilledInAReplacementLeavesTheOldObjectForTheNextWritingOpening) {
    {
        // The inner scope ends this library before the fork, so the child does not inherit it as a
        // live object.
        LibFile library;
        Create(library);
        Blob before(LibFile::kComponent, {100, 200});
        ASSERT_TRUE(Store(library, "U1", before));
    }
    ::alarm(20);
    // The alarm set just before limits the wait: if the child hangs, the signal ends the parent
    // too and the run does not stall.
    const pid_t writer = ::fork();
    if (writer == 0) {
        // The fork copies the parent's memory, cached file state included, so the child clears the
        // cache before it opens the library.
        ResetIsamCache();
        SetIsamHook(KillAtFirstBlock, nullptr);
        LibFile library;
        Blob after(LibFile::kComponent, {997, 997, 997, 997, 997});
        // _exit skips destructors and exit handlers, so a child that gets this far does not delete
        // the folder its parent still needs. The code tells only whether the write worked.
        _exit(library.Open(Path("parts.lib").c_str(), FileObj::kReadWrite) &&
                      Store(library, "U1", after)
                  ? 0
                  : 1);
    }
    int status = 0;
    ::waitpid(writer, &status, 0);
    ::alarm(0);
    // A child that ended by itself, with 0 or 1, was not killed in the middle of its write, and
    // the rest of the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    LibFile reader;
    // Opening for reading alone does not restore the interrupted file and is refused. The
    // read-write opening below brings the old object back, and only then can it be read.
    EXPECT_FALSE(reader.Open(Path("parts.lib").c_str(), FileObj::kRead));
    EXPECT_EQ(errno, kIsamInterrupted);
    LibFile library;
    ASSERT_TRUE(library.Open(Path("parts.lib").c_str(), FileObj::kReadWrite)) << errno;
    Blob read;
    ASSERT_TRUE(library.SeekRecord(LibFile::kComponent, "U1", &read));
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].size(), 200u);
}

TEST_F(LibFileTest, SharedBlocksStayUntilTheLastNameAndDeletesMatchNamesExactly) {
    LibFile library;
    Create(library);
    Blob blob(LibFile::kComponent, {30});
    ASSERT_TRUE(Store(library, "abc", blob));
    const std::string identifier = IdentifierOf(library, "abc");
    // A second name on the same identifier, as the format allows: only letter case differs.
    IsamControlBlock* cb = library.GetControlBlock();
    // A name takes two entries, and both are made by hand here: key 9 from name to identifier, key
    // 8 back again. The + 1 stores the identifier with its zero, the form IdentifierOf expects.
    // Sequence 7 merely has to differ from the 0 that "abc" holds.
    ASSERT_EQ(IsamWriteEntry(cb, 9, "ABC", 0, identifier.c_str(),
                             static_cast<int32_t>(identifier.size() + 1)),
              kIsamOk);
    ASSERT_EQ(IsamWriteEntry(cb, 8, identifier.c_str(), 7, "ABC", 4), kIsamOk);

    // Both names stand under one identifier in key 8. A comparison that ignored case could remove
    // the entry of "ABC" instead, so the checks look at both sequences.
    ASSERT_TRUE(library.DeleteRecord(LibFile::kComponent, "abc", false));
    EXPECT_FALSE(library.HasRecord(LibFile::kComponent, "abc"));
    EXPECT_FALSE(Entry(library, 8, identifier, 0)) << "the entry of abc is gone";
    EXPECT_EQ(Entry(library, 8, identifier, 7), std::string("ABC", 4)) << "not the entry of ABC";
    EXPECT_TRUE(Entry(library, 7, identifier, 1)) << "ABC still needs the blocks";

    // No name refers to the identifier after this, so the blocks go with the entry. Deleting the
    // name again fails with errno 1, the code for an unknown name.
    ASSERT_TRUE(library.DeleteRecord(LibFile::kComponent, "ABC", false));
    EXPECT_FALSE(Entry(library, 7, identifier, 1));
    EXPECT_FALSE(library.DeleteRecord(LibFile::kComponent, "ABC", false));
    EXPECT_EQ(errno, 1);
    EXPECT_EQ(IsamCheck(cb).result, 0);
}

TEST_F(LibFileTest, CopyingStoresTheComponentUnderItsNewNameAndRefusesATakenOne) {
    LibFile source;
    LibFile destination;
    Create(source, "source.lib");
    Create(destination, "destination.lib");
    // A real component is used here in place of a blob, because the copy's own name is checked as
    // well as the name it is stored under.
    Cmponent part;
    ASSERT_TRUE(part.SetName("NAND2"));
    for (const char* designator : {"1", "2", "3"}) {
        auto* pin = new CmpPin();
        pin->SetDesignator(designator);
        ASSERT_TRUE(part.AddPin(pin));
    }
    ASSERT_TRUE(source.WriteRecord(LibFile::kComponent, "NAND2", &part) && source.EndWrite());
    Blob taken(LibFile::kComponent, {10});
    ASSERT_TRUE(Store(destination, "TAKEN", taken));

    // Errno 2 means the new name is taken, errno 1 that the source has no such object. The refused
    // copy must leave the one-record object in the destination as it was.
    EXPECT_FALSE(source.CopyRecord(LibFile::kComponent, "NAND2", destination, "TAKEN"));
    EXPECT_EQ(errno, 2);
    Blob still;
    ASSERT_TRUE(destination.SeekRecord(LibFile::kComponent, "TAKEN", &still));
    EXPECT_EQ(still.records.size(), 1u);
    EXPECT_FALSE(source.CopyRecord(LibFile::kComponent, "NOR2", destination, nullptr));
    EXPECT_EQ(errno, 1);

    ASSERT_TRUE(source.CopyRecord(LibFile::kComponent, "NAND2", destination, "NAND2X"));
    Cmponent copy;
    ASSERT_TRUE(destination.SeekRecord(LibFile::kComponent, "NAND2X", &copy));
    // The name inside the stored component has changed too, not only the name it is found by.
    EXPECT_EQ(copy.GetNameString(), "NAND2X");
    EXPECT_EQ(copy.GetPinCount(), 3);
    // Renaming the copy must not reach back into the source library.
    EXPECT_TRUE(source.HasRecord(LibFile::kComponent, "NAND2"));
    EXPECT_FALSE(source.HasRecord(LibFile::kComponent, "NAND2X"));
}

}  // namespace
