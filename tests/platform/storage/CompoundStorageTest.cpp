// Compound files: a written file lists back through an outside reader and reopens with its
// tree, data and class ids; access rules and names; damaged files are refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/CompoundDirectory.h"
#include "platform/storage/CompoundStorage.h"

// Exercises the compound file code from both ends: files it writes are read back by itself and by
// the external gsf program, and files made by gsf or assembled byte by byte are opened with it. A
// test gets its own temporary folder, fills it through the writing helpers, lets all handles go so
// that the bytes reach the disk, and opens the path again. Sample data comes from a fixed formula,
// so expected contents are computed again instead of stored. The damage and size limit tests patch
// or build raw sectors with the little-endian helpers and expect an error code and no handle.
extern char** environ;

namespace {

using plat::ClassId;
using plat::StorageFailed;

// GetMode gives back the whole combination, share bits included, which the reopening test
// compares.
constexpr uint32_t kRw = plat::kStorageReadWrite | plat::kStorageShareExclusive;
constexpr uint32_t kRo = plat::kStorageRead | plat::kStorageShareExclusive;

// The tests declare this before their storage handles. Locals are destroyed in reverse order, so
// the handles write their files while the folder still exists, and the folder goes last.
class TempDir {
public:
    TempDir() {
        // A writable array, because mkdtemp puts the chosen characters over the X's in place.
        char pattern[] = "/tmp/zentor-storage-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Byte i is seed + 7 * i modulo 256: Bytes(4, 1) is 1, 8, 15, 22. As 7 is odd, 256 different
// values pass before the pattern repeats, and another seed starts it elsewhere.
std::vector<uint8_t> Bytes(size_t count, uint8_t seed) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    }
    return bytes;
}

// Sixteen different bytes, so any two that change places in the file show up as a mismatch.
const ClassId kTemplateId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const ClassId kRootId = {0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x55};

// The ASSERT macros return from this helper only, so the calling test goes on after a failure
// here. The stream handle is gone on return, which leaves the parent's handles to keep the file
// open.
void WriteStream(plat::Storage& parent, const std::string& name, const std::vector<uint8_t>& data) {
    std::shared_ptr<plat::Stream> stream;
    ASSERT_EQ(parent.CreateStream(name, kRw, &stream), plat::kStorageOk) << name;
    uint32_t done = 0;
    // For the sample's empty stream the size is 0 and data() may be null, so a write of nothing
    // has to succeed and report 0 bytes.
    ASSERT_EQ(stream->Write(data.data(), static_cast<uint32_t>(data.size()), &done),
              plat::kStorageOk);
    ASSERT_EQ(done, data.size());
}

// Root (class id) / Templates (class id) / { Small, Big }, plus Empty and Header in the root.
void WriteSample(const std::string& path) {
    // Root and storage handles end with this function, and the file is written when the last of
    // them goes. Callers can therefore open the path as soon as it returns.
    std::shared_ptr<plat::Storage> root;
    ASSERT_EQ(plat::CreateCompoundFile(path, kRw, &root), plat::kStorageOk);
    ASSERT_EQ(root->SetClassId(kRootId), plat::kStorageOk);
    std::shared_ptr<plat::Storage> templates;
    ASSERT_EQ(root->CreateStorage("Templates", kRw, &templates), plat::kStorageOk);
    ASSERT_EQ(templates->SetClassId(kTemplateId), plat::kStorageOk);
    // The sizes lie on both sides of the format's 4096-byte cutoff: 100 bytes go to the
    // small-sector area, 70000 to ordinary sectors. Header has exactly 4096, the first size that
    // counts as ordinary, and Empty has no data sectors.
    WriteStream(*templates, "Small", Bytes(100, 1));
    WriteStream(*templates, "Big", Bytes(70000, 2));
    WriteStream(*root, "Empty", {});
    WriteStream(*root, "Header", Bytes(4096, 3));
}

// An open that fails yields the single byte 0xEE, which differs from each content the tests
// expect, the empty one included. A missing stream can thus not pass for an empty one.
std::vector<uint8_t> ReadAll(plat::Storage& parent, const std::string& name) {
    std::shared_ptr<plat::Stream> stream;
    if (StorageFailed(parent.OpenStream(name, kRo, &stream))) {
        return {0xEE};
    }
    // Asks for ten bytes more than the stream claims to have. A read running past the end would
    // give a longer vector and fail the comparison; otherwise done cuts the vector to the true
    // length.
    std::vector<uint8_t> data(static_cast<size_t>(stream->GetSize()) + 10);
    uint32_t done = 0;
    stream->Read(data.data(), static_cast<uint32_t>(data.size()), &done);
    data.resize(done);
    return data;
}

// Runs gsf with the arguments (no shell); its standard output, or null when the program is
// not there.
std::unique_ptr<std::string> RunGsf(std::vector<std::string> args, const TempDir& dir) {
    // The output goes to a file instead of a pipe, so the child can't block on a full pipe while
    // this process waits for it.
    const std::string out = dir.File("gsf-out.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // By convention argv[0] is the program's name; callers pass just the arguments after it.
    args.insert(args.begin(), "gsf");
    std::vector<char*> argv;
    // The loop takes references because argv keeps pointers into these strings. A copy would die
    // with each round, and args must not change again before the spawn.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH, and returns the error number directly instead of setting errno.
    const int error = posix_spawnp(&pid, "gsf", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return nullptr;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Some systems report a failed exec through a child that exits with 127 instead of through the
    // spawn call. Other nonzero codes still return the output, so null doesn't cover every failure
    // of gsf itself.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
        return nullptr;
    }
    std::ifstream in(out);
    return std::make_unique<std::string>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
}

TEST(CompoundStorage, AWrittenFileListsItsStoragesAndStreamsWithAnOutsideReader) {
    TempDir dir;
    const std::string path = dir.File("sample.stg");
    WriteSample(path);
    std::unique_ptr<std::string> listing = RunGsf({"list", path}, dir);
    if (listing == nullptr) {
        // Without the program there is nothing to compare with, so the test counts as skipped and
        // not as failed.
        GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
    }
    for (const char* name : {"Templates/", "Templates/Small", "Templates/Big", "Empty", "Header"}) {
        EXPECT_NE(listing->find(name), std::string::npos) << name << " in\n" << *listing;
    }
}

TEST(CompoundStorage, AWrittenFileReadsBackWithItsTreeDataAndClassIds) {
    TempDir dir;
    const std::string path = dir.File("sample.stg");
    WriteSample(path);

    std::shared_ptr<plat::Storage> root;
    ASSERT_EQ(plat::OpenCompoundFile(path, kRo, &root), plat::kStorageOk);
    EXPECT_EQ(root->GetName(), path);
    EXPECT_EQ(root->GetMode(), kRo);
    // Only the root's direct children are listed, without Small and Big. The names are sorted here
    // so the test doesn't depend on the order of the directory tree.
    std::vector<std::string> names = root->ListNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Empty", "Header", "Templates"}));
    ClassId id{};
    ASSERT_EQ(root->GetClassId(&id), plat::kStorageOk);
    EXPECT_EQ(id, kRootId);
    std::shared_ptr<plat::Storage> templates;
    // Names are found ignoring case.
    ASSERT_EQ(root->OpenStorage("TEMPLATES", kRo, &templates), plat::kStorageOk);
    // The storage reports the spelling stored in the file, not the one it was asked for.
    EXPECT_EQ(templates->GetName(), "Templates");
    ASSERT_EQ(templates->GetClassId(&id), plat::kStorageOk);
    EXPECT_EQ(id, kTemplateId);
    EXPECT_EQ(ReadAll(*templates, "Small"), Bytes(100, 1));
    EXPECT_EQ(ReadAll(*templates, "Big"), Bytes(70000, 2));
    EXPECT_EQ(ReadAll(*root, "Empty"), std::vector<uint8_t>{});
    EXPECT_EQ(ReadAll(*root, "Header"), Bytes(4096, 3));
}

TEST(CompoundStorage, ChangesAreWrittenWhenTheLastHandleGoes) {
    TempDir dir;
    const std::string path = dir.File("change.stg");
    WriteSample(path);
    // Declared outside the block, so it outlives the root and the storage it was opened through.
    std::shared_ptr<plat::Stream> stream;
    {
        std::shared_ptr<plat::Storage> root;
        ASSERT_EQ(plat::OpenCompoundFile(path, kRw, &root), plat::kStorageOk);
        std::shared_ptr<plat::Storage> templates;
        ASSERT_EQ(root->OpenStorage("Templates", kRw, &templates), plat::kStorageOk);
        ASSERT_EQ(templates->OpenStream("Small", kRw, &stream), plat::kStorageOk);
    }
    // The stream still holds the file open after the storages went.
    uint64_t position = 0;
    // Position 150 lies 50 bytes behind the end of the 100-byte stream. The seek alone is allowed;
    // the two-byte write then makes the size 150 + 2 = 152.
    ASSERT_EQ(stream->Seek(150, 0, &position), plat::kStorageOk);
    const uint8_t tail[2] = {0xAB, 0xCD};
    uint32_t done = 0;
    ASSERT_EQ(stream->Write(tail, 2, &done), plat::kStorageOk);
    EXPECT_EQ(stream->GetSize(), 152u);
    // This was the last handle, so the change reaches the disk here. Without the reset the open
    // below would still find the old content.
    stream.reset();

    std::shared_ptr<plat::Storage> root;
    ASSERT_EQ(plat::OpenCompoundFile(path, kRo, &root), plat::kStorageOk);
    std::shared_ptr<plat::Storage> templates;
    ASSERT_EQ(root->OpenStorage("Templates", kRo, &templates), plat::kStorageOk);
    std::vector<uint8_t> expected = Bytes(100, 1);
    // The gap between the old end and the write position, bytes 100 to 149, must read as zeros.
    expected.resize(150, 0);
    expected.push_back(0xAB);
    expected.push_back(0xCD);
    EXPECT_EQ(ReadAll(*templates, "Small"), expected);
    // Rewriting the file for one stream must carry the untouched ones over.
    EXPECT_EQ(ReadAll(*templates, "Big"), Bytes(70000, 2));
}

TEST(CompoundStorage, AccessModesAndNamesAreChecked) {
    TempDir dir;
    const std::string path = dir.File("rules.stg");
    WriteSample(path);
    std::shared_ptr<plat::Storage> ro;
    ASSERT_EQ(plat::OpenCompoundFile(path, kRo, &ro), plat::kStorageOk);
    std::shared_ptr<plat::Stream> stream;
    std::shared_ptr<plat::Storage> storage;
    EXPECT_EQ(ro->CreateStream("New", kRw, &stream), plat::kStorageAccessDenied);
    EXPECT_EQ(ro->SetClassId(kTemplateId), plat::kStorageAccessDenied);
    // A child can't be opened with more access than its parent has, although the stream exists.
    EXPECT_EQ(ro->OpenStream("Header", kRw, &stream), plat::kStorageAccessDenied);
    ASSERT_EQ(ro->OpenStream("Header", kRo, &stream), plat::kStorageOk);
    // Starts at 9 so that the 0 expected below proves the refused write set the count.
    uint32_t done = 9;
    EXPECT_EQ(stream->Write("x", 1, &done), plat::kStorageAccessDenied);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(stream->SetSize(0), plat::kStorageAccessDenied);
    // A name of the other kind counts as not found: Templates exists but is no stream, Header is
    // no storage.
    EXPECT_EQ(ro->OpenStream("Templates", kRo, &stream), plat::kStorageFileNotFound);
    EXPECT_EQ(ro->OpenStorage("Header", kRo, &storage), plat::kStorageFileNotFound);
    EXPECT_EQ(ro->OpenStorage("Nothing", kRo, &storage), plat::kStorageFileNotFound);
    EXPECT_EQ(storage, nullptr);
    // A stream keeps the file open by itself, so both handles go before the path is opened for
    // writing.
    ro.reset();
    stream.reset();

    std::shared_ptr<plat::Storage> rw;
    ASSERT_EQ(plat::OpenCompoundFile(path, kRw, &rw), plat::kStorageOk);
    for (const char* bad : {"", "a/b", "a\\b", "a:b", "a!b", "12345678901234567890123456789012"}) {
        EXPECT_EQ(rw->CreateStream(bad, kRw, &stream), plat::kStorageInvalidName) << bad;
    }
    // 31 characters is the longest name: the directory entry has 64 bytes for it, which is 32
    // UTF-16 units with the closing zero.
    EXPECT_EQ(rw->CreateStream("1234567890123456789012345678901", kRw, &stream), plat::kStorageOk);
    // Storages and streams share one set of names, compared without case, so the stream Header
    // blocks a storage called header.
    EXPECT_EQ(rw->CreateStorage("header", kRw, &storage), plat::kStorageAlreadyExists);
    // With the create flag the old element is replaced even though it is of the other kind. The
    // next line confirms that the stream is gone.
    EXPECT_EQ(rw->CreateStorage("header", kRw | plat::kStorageCreate, &storage), plat::kStorageOk);
    EXPECT_EQ(rw->OpenStream("Header", kRo, &stream), plat::kStorageFileNotFound);
    EXPECT_EQ(rw->CreateStream("Bad", 0x3, &stream), plat::kStorageInvalidFlag);
    // The create flag has no meaning for opening an existing file and is refused there. Creating
    // without the flag, as below, doesn't replace a file that exists.
    EXPECT_EQ(plat::OpenCompoundFile(path, kRw | plat::kStorageCreate, &rw),
              plat::kStorageInvalidFlag);
    EXPECT_EQ(plat::CreateCompoundFile(path, kRw, &rw), plat::kStorageAlreadyExists);
}

TEST(CompoundStorage, StreamPositionsAndSizes) {
    TempDir dir;
    std::shared_ptr<plat::Storage> root;
    ASSERT_EQ(plat::CreateCompoundFile(dir.File("s.stg"), kRw, &root), plat::kStorageOk);
    std::shared_ptr<plat::Stream> stream;
    ASSERT_EQ(root->CreateStream("S", kRw, &stream), plat::kStorageOk);
    uint32_t done = 0;
    ASSERT_EQ(stream->Write("abcdef", 6, &done), plat::kStorageOk);
    uint64_t position = 0;
    // Origin 2 counts from the end: 6 - 2 = 4, which leaves "ef" to read.
    EXPECT_EQ(stream->Seek(-2, 2, &position), plat::kStorageOk);
    EXPECT_EQ(position, 4u);
    char buffer[8] = {};
    EXPECT_EQ(stream->Read(buffer, 8, &done), plat::kStorageOk);
    EXPECT_EQ(done, 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    // Reading at the end is no error; callers recognize the end by a count of 0.
    EXPECT_EQ(stream->Read(buffer, 8, &done), plat::kStorageOk);
    EXPECT_EQ(done, 0u);
    // Origin 1 counts from the current position, here 6, so -7 would lead to -1. Origin 3 on the
    // next line doesn't exist and gets a different error.
    EXPECT_EQ(stream->Seek(-7, 1, &position), plat::kStorageSeekError);
    EXPECT_EQ(stream->Seek(0, 3, &position), plat::kStorageInvalidFunction);
    EXPECT_EQ(stream->SetSize(3), plat::kStorageOk);
    EXPECT_EQ(stream->GetSize(), 3u);
    // The seek doesn't check the size limit, the write does. A refused write leaves the stream at
    // 3 bytes instead of growing it up to the position.
    EXPECT_EQ(stream->Seek(0x7FFFFFFF, 0, &position), plat::kStorageOk);
    EXPECT_EQ(stream->Write("x", 1, &done), plat::kStorageTooLarge);
    EXPECT_EQ(stream->GetSize(), 3u);
}

// Opened at its end, so tellg gives the size before the seek back to the start. A file that can't
// be opened comes back as an empty vector.
std::vector<uint8_t> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Truncates first, so one path can be used again for a shorter file without the old tail staying
// behind.
void Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first: 0x12 0x34 0 0 gives 0x3412. The top byte is made unsigned before the shift,
// since a value of 128 or more would reach the sign bit of an int. The caller ensures that at + 3
// lies inside the vector.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The counterpart of Le32: 0xFFFFFFFE becomes FE FF FF FF. It overwrites in place and never
// lengthens the vector.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

TEST(CompoundStorage, DamagedFilesAreRefused) {
    TempDir dir;
    const std::string good = dir.File("good.stg");
    WriteSample(good);
    const std::vector<uint8_t> original = Load(good);
    ASSERT_GE(original.size(), 2048u);
    const size_t sector = 512;
    // The header holds the directory's first sector at 0x30 and, from 0x4C on, the list of
    // allocation table sectors, of which this is the first.
    const uint32_t dirSector = Le32(original, 0x30);
    const uint32_t fatSector = Le32(original, 0x4C);
    // The header takes the first 512 bytes, so sector n starts at (n + 1) * 512: sector 3 at byte
    // 2048.
    const size_t dirAt = (dirSector + 1) * sector;
    // Four entries of 128 bytes fill one directory sector. The cases below patch entries there by
    // offset and rely on this bound.
    ASSERT_LT(dirAt + 4 * 128, original.size());

    using Mutate = void (*)(std::vector<uint8_t>&, uint32_t, uint32_t);
    // The change is a plain function pointer, so the lambdas can't capture anything; the two
    // sector numbers are handed to them as arguments.
    struct Case {
        const char* what;
        Mutate mutate;
    } cases[] = {
        {"empty file", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b.clear(); }},
        {"short file", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b.resize(300); }},
        {"no signature", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b[0] = 'M'; }},
        {"header only", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b.resize(512); }},
        {"cut in half",
         [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b.resize(b.size() / 2); }},
        {"sector shift 30", [](std::vector<uint8_t>& b, uint32_t, uint32_t) { b[0x1E] = 30; }},
        {"fat sector out of range",
         [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Put32(b, 0x4C, 0x00FFFFF0); }},
        {"fat sector count beyond the file",
         [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Put32(b, 0x2C, 0x7FFFFFFF); }},
        {"directory out of range",
         [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Put32(b, 0x30, 0x00FFFFF0); }},
        {"no directory",
         [](std::vector<uint8_t>& b, uint32_t, uint32_t) { Put32(b, 0x30, 0xFFFFFFFE); }},
        {"directory chain loops",
         [](std::vector<uint8_t>& b, uint32_t dirS, uint32_t fatS) {
             // The table has four bytes per sector, naming the sector that follows in its chain. A
             // sector that names itself makes a chain without an end, which a reader must detect
             // instead of following it.
             Put32(b, (fatS + 1) * 512 + 4 * dirS, dirS);
         }},
        {"fat chain loops on itself",
         [](std::vector<uint8_t>& b, uint32_t, uint32_t fatS) {
             // One 512-byte table sector holds 128 entries. Values from 0xFFFFFFF0 up are markers
             // such as end of chain or free and stay; each real link is turned back on its own
             // sector.
             for (uint32_t i = 0; i < 128; ++i) {
                 if (Le32(b, (fatS + 1) * 512 + 4 * i) < 0xFFFFFFF0u) {
                     Put32(b, (fatS + 1) * 512 + 4 * i, i);
                 }
             }
         }},
        {"root child is the root", [](std::vector<uint8_t>& b, uint32_t dirS,
                                      uint32_t) { Put32(b, (dirS + 1) * 512 + 76, 0); }},
        {"stream sizes beyond the file",
         [](std::vector<uint8_t>& b, uint32_t dirS, uint32_t) {
             // Entry 0 is the root, so the search starts at 1. Only entries of type 2, streams,
             // get a size of almost 2 GB, far more than the file holds.
             for (int e = 1; e < 4; ++e) {
                 if (b[(dirS + 1) * 512 + e * 128 + 66] == 2) {
                     Put32(b, (dirS + 1) * 512 + e * 128 + 120, 0x7FFFFFF0u);
                 }
             }
         }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the changes don't add up, and the sector numbers read
        // from the intact file stay valid for it.
        std::vector<uint8_t> bytes = original;
        c.mutate(bytes, dirSector, fatSector);
        const std::string path = dir.File("bad.stg");
        Save(path, bytes);
        std::shared_ptr<plat::Storage> root;
        const plat::StorageResult result = plat::OpenCompoundFile(path, kRo, &root);
        // Any failure code will do, as the kind of damage decides which check notices it first.
        // What counts is that no handle comes out.
        EXPECT_TRUE(StorageFailed(result)) << c.what;
        EXPECT_EQ(root, nullptr) << c.what;
    }
    std::shared_ptr<plat::Storage> root;
    EXPECT_EQ(plat::OpenCompoundFile(dir.File("absent.stg"), kRo, &root),
              plat::kStorageFileNotFound);
    EXPECT_TRUE(StorageFailed(plat::OpenCompoundFile("/tmp", kRo, &root)));
}

TEST(CompoundStorage, AFileWrittenByGsfOpens) {
    TempDir dir;
    const std::string folder = dir.File("Folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // 6 bytes and 10000 bytes fall on either side of the small-stream cutoff, so both ways of
    // storing data are read from a foreign file.
    Save(dir.File("Note"), Bytes(6, 4));
    Save(folder + "/Data", Bytes(10000, 5));
    const std::string path = dir.File("gsf.stg");
    // Null means gsf couldn't be run. If it ran but made no usable file, the open below reports
    // that.
    if (RunGsf({"createole", path, dir.File("Note"), folder}, dir) == nullptr) {
        GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
    }
    std::shared_ptr<plat::Storage> root;
    ASSERT_EQ(plat::OpenCompoundFile(path, kRo, &root), plat::kStorageOk);
    EXPECT_EQ(ReadAll(*root, "Note"), Bytes(6, 4));
    std::shared_ptr<plat::Storage> storage;
    ASSERT_EQ(root->OpenStorage("Folder", kRo, &storage), plat::kStorageOk);
    EXPECT_EQ(ReadAll(*storage, "Data"), Bytes(10000, 5));
}

TEST(CompoundStorage, AFileLargeEnoughForMoreTableSectorsThanTheHeaderListsReopens) {
    TempDir dir;
    const std::string path = dir.File("large.stg");
    // 109 table sectors in the header cover 7 MB of 512-byte sectors.
    const std::vector<uint8_t> data = Bytes(8u << 20, 6);
    {
        // The block ends the root handle, which writes the file before it is loaded again.
        std::shared_ptr<plat::Storage> root;
        ASSERT_EQ(plat::CreateCompoundFile(path, kRw, &root), plat::kStorageOk);
        WriteStream(*root, "Large", data);
    }
    // 8 MiB is 16384 sectors of 512 bytes, and at 128 entries each that takes at least 128 table
    // sectors, more than the header's 109. The field at 0x48 counts the sectors that carry on the
    // list; with 0 the test would miss its subject.
    ASSERT_GT(Le32(Load(path), 0x48), 0u) << "no further table sectors";
    std::shared_ptr<plat::Storage> root;
    ASSERT_EQ(plat::OpenCompoundFile(path, kRo, &root), plat::kStorageOk);
    EXPECT_TRUE(ReadAll(*root, "Large") == data);
}

void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A file of 4096-byte sectors whose root holds empty streams "S1" .. "Sn" in one line of
// right siblings: the header, the allocation table's sectors, then the directory's.
std::vector<uint8_t> FlatCompoundFile(uint32_t streams) {
    constexpr uint32_t kSector = 4096;
    // A table entry has 4 bytes, so a sector describes 1024 sectors; a directory entry has 128, so
    // a sector holds 32 of them.
    constexpr uint32_t kPerTableSector = kSector / 4;
    constexpr uint32_t kPerDirectorySector = kSector / 128;
    constexpr uint32_t kNone = 0xFFFFFFFF;
    constexpr uint32_t kEnd = 0xFFFFFFFE;
    const uint32_t entries = streams + 1;
    const uint32_t dirSectors = (entries + kPerDirectorySector - 1) / kPerDirectorySector;
    // The table must describe its own sectors as well, so each table sector has room for 1023
    // directory sectors, rounded up. 1023 directory sectors need (1023 + 1022) / 1023 = 1 table
    // sector, 1024 need 2.
    const uint32_t fatSectors = (dirSectors + kPerTableSector - 2) / (kPerTableSector - 1);
    const uint32_t sectors = fatSectors + dirSectors;
    // The header takes up a whole 4096-byte sector, hence the 1 added. Unused directory slots stay
    // zero.
    std::vector<uint8_t> b(size_t{kSector} * (1 + sectors), 0);
    const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(signature, signature + 8, b.begin());
    Put16(b, 0x18, 0x3E);
    Put16(b, 0x1A, 4);
    Put16(b, 0x1C, 0xFFFE);
    // The sector size as a power of two: 1 << 12 is 4096.
    Put16(b, 0x1E, 12);
    Put16(b, 0x20, 6);
    Put32(b, 0x28, dirSectors);
    Put32(b, 0x2C, fatSectors);
    // Table sectors take the numbers 0 to fatSectors - 1, so the directory begins at number
    // fatSectors.
    Put32(b, 0x30, fatSectors);
    Put32(b, 0x38, 4096);
    Put32(b, 0x3C, kEnd);
    Put32(b, 0x44, kEnd);
    // All table sectors must fit into these 109 places, as the end marker at 0x44 says that no
    // further list follows. That limits the function to 109 * 1023 * 32 = 3568224 entries, the
    // root included.
    for (uint32_t i = 0; i < 109; ++i) {
        Put32(b, 0x4C + 4 * i, i < fatSectors ? i : kNone);
    }
    // The table: its own sectors, then the directory's chain; the rest is free.
    for (uint32_t s = 0; s < fatSectors * kPerTableSector; ++s) {
        // With 40 streams there are 41 entries, so 2 directory sectors and 1 table sector: entry 0
        // marks the table, entry 1 holds 2, entry 2 ends the chain, and the others are free.
        uint32_t next = kNone;
        if (s < fatSectors) {
            next = 0xFFFFFFFD;
        } else if (s < sectors) {
            next = s + 1 < sectors ? s + 1 : kEnd;
        }
        Put32(b, kSector + 4 * s, next);
    }
    // Each entry: the name in UTF-16 and its byte length, the type (5 root, 2 stream), the
    // color, the left and right siblings, the child, and behind the class id, state and
    // times the data's first sector. The streams differ only in name and right sibling.
    std::vector<uint8_t> entry(128, 0);
    entry[67] = 1;
    Put32(entry, 68, kNone);
    // No first sector together with a size left at zero makes an empty stream.
    Put32(entry, 116, kEnd);
    const size_t directory = size_t{kSector} * (1 + fatSectors);
    for (uint32_t e = 0; e < entries; ++e) {
        char name[16] = "Root Entry";
        if (e > 0) {
            std::snprintf(name, sizeof(name), "S%u", e);
        }
        const size_t length = std::strlen(name);
        // The entry is used again for each name. Without the clearing, S1 would be followed by the
        // remains of "Root Entry".
        std::memset(entry.data(), 0, 64);
        for (size_t i = 0; i < length; ++i) {
            entry[2 * i] = static_cast<uint8_t>(name[i]);
        }
        // The length counts bytes and includes the closing zero: S1 gives 2 * 2 + 2 = 6.
        Put16(entry, 64, static_cast<uint16_t>(2 * length + 2));
        entry[66] = e == 0 ? 5 : 2;
        // Stream 1 points to 2, 2 to 3, and the last one to nothing. The sibling tree thus becomes
        // a list as deep as the number of streams, and the root reaches it through its child,
        // entry 1.
        Put32(entry, 72, e > 0 && e + 1 < entries ? e + 1 : kNone);
        Put32(entry, 76, e == 0 && entries > 1 ? 1 : kNone);
        std::memcpy(b.data() + directory + 128 * e, entry.data(), entry.size());
    }
    return b;
}

TEST(CompoundStorage, ADirectoryUpToTheCapOpensAndOneEntryMoreIsRefused) {
    TempDir dir;
    const std::string path = dir.File("flat.stg");
    // The root entry is one of the directory's entries.
    const uint32_t atCap = plat::kMaxDirectoryEntries - 1;
    const struct {
        uint32_t streams;
        plat::StorageResult result;
    } cases[] = {{0, plat::kStorageOk},
                 {3, plat::kStorageOk},
                 {atCap, plat::kStorageOk},
                 {atCap + 1, plat::kStorageTooLarge}};
    for (const auto& c : cases) {
        Save(path, FlatCompoundFile(c.streams));
        std::shared_ptr<plat::Storage> root;
        ASSERT_EQ(plat::OpenCompoundFile(path, kRo, &root), c.result) << c.streams;
        if (root != nullptr) {
            const std::vector<std::string> names = root->ListNames();
            ASSERT_EQ(names.size(), c.streams);
            // The last name sits at the far end of the sibling line, so finding it shows that the
            // line was followed to its end.
            const std::string last = "S" + std::to_string(c.streams);
            EXPECT_TRUE(c.streams == 0 ||
                        std::find(names.begin(), names.end(), last) != names.end());
        }
    }
}

TEST(CompoundStorage, AHugeDirectoryIsRefusedInsteadOfParsedForMinutes) {
    TempDir dir;
    const std::string path = dir.File("huge.stg");
    // Unchecked, libgsf spends seconds on this one, and hours on one of the largest size
    // that opens.
    Save(path, FlatCompoundFile(4 * plat::kMaxDirectoryEntries));
    // Processor time of the whole process: the file is parsed on a thread of its own.
    const std::clock_t start = std::clock();
    std::shared_ptr<plat::Storage> root;
    EXPECT_EQ(plat::OpenCompoundFile(path, kRo, &root), plat::kStorageTooLarge);
    // The error code alone could also come after a full parse. The time limit shows that the size
    // is checked before the expensive work.
    EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 0.5);
}

TEST(CompoundStorage, SignatureTest) {
    const uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    EXPECT_TRUE(plat::HasCompoundSignature(sig, 8));
    // Seven matching bytes are not enough, and a null pointer is refused whatever length comes
    // with it.
    EXPECT_FALSE(plat::HasCompoundSignature(sig, 7));
    EXPECT_FALSE(plat::HasCompoundSignature(nullptr, 8));
    // Differs in the last byte only, so a comparison that stops early would be caught.
    const uint8_t other[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE0};
    EXPECT_FALSE(plat::HasCompoundSignature(other, 8));
}

}  // namespace
