// The indexed-file engine in one process: the bytes of a new file, byte order, key order, chunked
// records, finds and walks against a model, the node cache, header calls and damaged files.
#include "etc/IsamFile.h"
#include "platform/compression/Implode.h"
#include "tests/etc/IsamFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>

using namespace isamtest;

namespace {

// The list is passed on without a count, so the row with key 0 closes it. The three rows before it
// give keys 1, 2 and 3 three different orderings, which the key type test compares side by side.
const IsamKeyDescriptor kTypedKeys[] = {{1, 2, nullptr}, {2, 1, nullptr}, {3, 0, nullptr}, {0, 0, nullptr}};

// Puts the length in front as one byte, so "ABC" becomes 03 41 42 43. The length has to fit in
// that byte, which limits the text to 255 bytes.
std::string Counted(const std::string& bytes) { return std::string(1, char(bytes.size())) + bytes; }

std::string RecordData(int i, int size) {
    std::string data(size, ' ');
    // The letter moves on every five bytes and the record number shifts the start by seven: record
    // 0 begins "aaaaabbbbb", record 1 "hhhhhiiiii". Since 7 and 26 share no factor, 26 consecutive
    // numbers give 26 different texts, and number 26 repeats number 0. The runs of equal letters
    // also pack well.
    for (int k = 0; k < size; ++k) data[k] = char('a' + (i * 7 + k / 5) % 26);
    return data;
}

// Every record of a key in walk order, as "name/sequence=data".
std::vector<std::string> Walk(IsamControlBlock& cb, int32_t key) {
    std::vector<std::string> out;
    // Larger than the longest record these tests store, 30976 bytes, so no walk cuts a record
    // short.
    std::vector<char> buffer(40000);
    // Any answer but 0 ends the loop, so an error in mid-walk looks like the end of the key.
    // Callers notice it because they compare the whole list or its size with what they expect.
    for (int32_t rc = IsamFirstKey(&cb, key, buffer.data(), int32_t(buffer.size())); rc == 0;
         rc = IsamNextKey(&cb, key, buffer.data(), int32_t(buffer.size())))
        out.push_back(Found(cb) + "/" + std::to_string(cb.sequence) + "=" +
                      std::string(buffer.data(), cb.dataLength));
    return out;
}

// Records R0000, R0001 ... of `size` bytes, written in one update.
void WriteNumbered(IsamControlBlock& cb, int count, int seed, int size) {
    // A failed ASSERT returns from this helper alone, and the calling test goes on. The helper
    // must also stay void, because gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    ASSERT_EQ(IsamBeginUpdate(&cb), 0);
    char name[16];
    for (int i = 0; i < count; ++i) {
        // The zero padding makes the order of the names the order of the numbers, up to R9999.
        std::snprintf(name, sizeof name, "R%04d", i);
        // The seed spreads the data: with 13, records 0, 1 and 2 get the texts of numbers 0, 13
        // and 26.
        ASSERT_EQ(Write(cb, 1, name, 0, RecordData(i * seed, size)), 0);
    }
    ASSERT_EQ(IsamEndUpdate(&cb, true), 0);
}

}  // namespace

TEST(IsamFile, NewFileHasTheHeaderBlockAndThreeBlocksWithAnEmptyLeaf) {
    Folder folder;
    const std::string path = folder.Path("new.lib");
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
    ASSERT_EQ(IsamClose(&cb), 0);
    const std::vector<uint8_t> b = ReadBytes(path);
    // 1024 bytes of header and three blocks of 1024. Block n therefore starts at byte 1024 * (n +
    // 1), the sum the other tests use to find a node.
    ASSERT_EQ(b.size(), 4096u);
    EXPECT_EQ(Le32(b, 0), 1);
    const std::pair<int, char> signature[] = {{4, 'V'},  {16, 'A'}, {20, 'L'}, {24, 'I'},
                                              {32, 'D'}, {40, 'A'}, {48, 'T'}, {56, '1'}};
    // Each letter has a 32-bit word to itself, so comparing the whole word also checks that the
    // three bytes beside the letter are zero.
    for (auto [offset, letter] : signature) EXPECT_EQ(Le32(b, offset), letter) << offset;
    EXPECT_EQ(b[8], 1);
    EXPECT_EQ(Le32(b, 36), 1);   // next new block
    EXPECT_EQ(Le32(b, 44), 1);   // next unique number
    EXPECT_EQ(Le32(b, 52), 3);   // blocks present
    EXPECT_EQ(Le32(b, 60), -1);  // free list
    EXPECT_EQ(Le32(b, 340), -1);
    EXPECT_EQ(Le32(b, 344), -1);
    EXPECT_EQ(b[212], 2);  // key 20 is counted
    // These two bytes hold a marker when set; the test of damaged files sets them and gets the
    // file refused at opening.
    EXPECT_EQ(b[1010] | b[1011], 0);
    // Block 0: an empty leaf, unpacked.
    EXPECT_EQ(Le32(b, 1024 + 4), -1);
    // The words at 4 and 8 of a node are its right and left neighbour, and -1 means there is none.
    EXPECT_EQ(Le32(b, 1024 + 8), -1);
    // The 16-bit fields from here on are the level, where 0 is a leaf, and the number of entries.
    EXPECT_EQ(b[1024 + 16] | b[1024 + 17] << 8, 0);
    EXPECT_EQ(b[1024 + 18] | b[1024 + 19] << 8, 0);
    // Free bytes in the expanded entry area, then free bytes in the packed area. An empty leaf has
    // all of both: 4000 expanded, and 1000 packed, which is the 1024-byte block less its 24-byte
    // node header.
    EXPECT_EQ(b[1024 + 20] | b[1024 + 21] << 8, 4000);
    EXPECT_EQ(b[1024 + 22] | b[1024 + 23] << 8, 1000);
    for (size_t i = 1024 + 24; i < 4096; ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST(IsamFile, BigEndianFileReadsBackAlikeAndOnlyTheByteOrderWordIsStoredAlike) {
    Folder folder;
    std::vector<std::vector<std::string>> walks;
    std::vector<std::vector<uint8_t>> bytes;
    for (int type : {1, 2}) {
        const std::string path = folder.Path("order" + std::to_string(type));
        IsamControlBlock cb;
        ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', type, nullptr), 0);
        // Spreads 300 records evenly over keys 1, 2 and 3, so a walk of key 1 finds 100. The names
        // are all different because 37 and 300 share no factor. The sequences run from -150 to
        // 149, which puts negative numbers through both byte orders, and the data sizes start with
        // an empty record.
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(Write(cb, 1 + i % 3, "name" + std::to_string(i * 37 % 300), i - 150,
                            RecordData(i, i % 700)), 0);
        walks.push_back(Walk(cb, 1));
        ASSERT_EQ(IsamCheck(&cb).result, 0);
        ASSERT_EQ(IsamClose(&cb), 0);
        IsamControlBlock again;
        // Opened with 1 whichever type the file was created with, so the engine has to take the
        // byte order from the file itself.
        ASSERT_EQ(IsamOpen(&again, path.c_str(), 'S', 1, nullptr), 0);
        EXPECT_EQ(Walk(again, 1), walks.back());
        IsamClose(&again);
        bytes.push_back(ReadBytes(path));
    }
    EXPECT_EQ(walks[0].size(), 100u);
    EXPECT_EQ(Le32(bytes[0], 8), 1);
    // Each file stores the value 1 in its own order: 01 00 00 00 in the first and 00 00 00 01 in
    // the second. Read as little-endian, the second gives 0x01000000.
    EXPECT_EQ(Le32(bytes[1], 8), 0x01000000);
    // The same count of blocks once each file is read in its own order, so the order does not
    // change how the records are laid out over blocks.
    EXPECT_EQ(Be32(bytes[1], 52), Le32(bytes[0], 52));
    EXPECT_EQ(Be32(bytes[1], 4), 'V');
    IsamControlBlock cb;
    // An unknown type is refused before anything is created, as the missing file shows.
    EXPECT_EQ(IsamCreate(&cb, folder.Path("bad").c_str(), 'S', 4, nullptr), -32);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("bad")));
}

TEST(IsamFile, KeyTypesOrderTheirValues) {
    Folder folder;
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, folder.Path("types").c_str(), 'S', 1, kTypedKeys), 0);
    // Counted keys: the common bytes unsigned, then the shorter first.
    for (const std::string& v : {std::string("ABC"), std::string("AB"), std::string("AA\xFF")})
        ASSERT_EQ(IsamWriteEntry(&cb, 1, Counted(v).data(), 0, "", 0), 0);
    std::vector<std::string> counted;
    char buffer[8];
    for (int32_t rc = IsamFirstKey(&cb, 1, buffer, 8); rc == 0; rc = IsamNextKey(&cb, 1, buffer, 8))
        counted.emplace_back(reinterpret_cast<const char*>(cb.keyValue) + 1, cb.keyValue[0]);
    EXPECT_EQ(counted, (std::vector<std::string>{"AA\xFF", "AB", "ABC"}));
    // Type 0 keeps letter case (ABC before abc); type 1 finds them equal.
    ASSERT_EQ(Write(cb, 3, "abc", 0, "lower"), 0);
    ASSERT_EQ(Write(cb, 3, "ABC", 0, "upper"), 0);
    EXPECT_EQ(Walk(cb, 3), (std::vector<std::string>{"ABC/0=upper", "abc/0=lower"}));
    ASSERT_EQ(Write(cb, 2, "ABC", 0, "upper"), 0);
    // To this key the second spelling is a duplicate, so the write is refused. The find below, in
    // a third spelling, reads "upper", which shows that the refused write replaced nothing.
    EXPECT_EQ(Write(cb, 2, "abc", 0, "lower"), -1);
    EXPECT_EQ(IsamFindKey(&cb, 2, "aBc", 0, buffer, 8), 0);
    EXPECT_EQ(std::string(buffer, cb.dataLength), "upper");
    IsamClose(&cb);
    // Typed keys must be described when the file is opened.
    EXPECT_EQ(IsamOpen(&cb, folder.Path("types").c_str(), 'S', 1, nullptr), -35);
}

TEST(IsamFile, RecordsAreChunkedUpTo128Chunks) {
    Folder folder;
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, folder.Path("chunks").c_str(), 'S', 1, nullptr), 0);
    // A chunk takes 244 bytes of key and data together. With the key's two bytes in each chunk,
    // 242 are left for data, and 128 * 242 = 30976 bytes is the longest record under this key. A
    // longer key would lower the limit.
    const int32_t most = 128 * (244 - 2);  // key "K" is two bytes stored
    const std::string big = RecordData(3, most);
    ASSERT_EQ(Write(cb, 1, "K", 0, big), 0);
    // One byte more would need a 129th chunk. The refused record leaves nothing behind: the counts
    // below do not include it.
    EXPECT_EQ(Write(cb, 1, "L", 0, big + "x"), -2);
    ASSERT_EQ(Write(cb, 1, "E", 0, ""), 0);
    IsamCheckReport report = IsamCheck(&cb);
    EXPECT_EQ(report.result, 0);
    // 128 chunks of the long record and one entry for the empty record, which still takes an entry
    // of its own.
    EXPECT_EQ(report.entries, 129);
    EXPECT_EQ(report.records, 2);
    std::vector<char> buffer(most);
    ASSERT_EQ(IsamFindKey(&cb, 1, "K", 0, buffer.data(), most), 0);
    EXPECT_EQ(std::string(buffer.data(), most), big);
    // A short buffer gets the first bytes and the record's full length, without an error.
    ASSERT_EQ(IsamFindKey(&cb, 1, "K", 0, buffer.data(), 10), 0);
    // dataLength counts the bytes put into the buffer, recordLength those the record has. A caller
    // tells a cut record by comparing the two, since the answer is 0 either way.
    EXPECT_EQ(cb.dataLength, 10);
    EXPECT_EQ(cb.recordLength, most);
    EXPECT_EQ(std::string(buffer.data(), 10), big.substr(0, 10));
    ASSERT_EQ(IsamFindKey(&cb, 1, "E", 0, buffer.data(), most), 0);
    EXPECT_EQ(cb.recordLength, 0);
    IsamClose(&cb);
    // The last chunk byte is 0xFF; the empty record is one entry 0x80 (found in the raw file
    // only through the walk above, so check the counts after reopening too).
    ASSERT_EQ(IsamOpen(&cb, folder.Path("chunks").c_str(), 'S', 1, nullptr), 0);
    EXPECT_EQ(IsamCheck(&cb).entries, 129);
    IsamClose(&cb);
}

TEST(IsamFile, FindsAnswerTheirStatusWithTheFoundKey) {
    Folder folder;
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, folder.Path("finds").c_str(), 'S', 1, nullptr), 0);
    ASSERT_EQ(Write(cb, 1, "A", 0, "a0"), 0);
    ASSERT_EQ(Write(cb, 1, "A", 5, "a5"), 0);
    ASSERT_EQ(Write(cb, 1, "C", 0, "c0"), 0);
    // A record behind all of key 1. The search for "D" must answer -1 and not run on into this
    // one.
    ASSERT_EQ(Write(cb, 2, "Z", 0, "z0"), 0);
    EXPECT_EQ(Write(cb, 1, "A", 5, "again"), -1);
    struct Case {
        const char* key;
        int32_t sequence;
        int32_t result;
        const char* found;
        int32_t foundSequence;
        const char* data;
    };
    // The answer tells how close the found record is: 0 for the same key and sequence, 1 for the
    // same key with a later sequence, 2 for a later key, -1 when nothing follows. For example, "A"
    // with 3 finds "A" with 5 and answers 1.
    const Case cases[] = {{"A", 0, 0, "A", 0, "a0"},  {"A", 3, 1, "A", 5, "a5"},
                          {"B", 0, 2, "C", 0, "c0"},  {"A", -7, 1, "A", 0, "a0"},
                          {"D", 0, -1, nullptr, 0, nullptr}};
    for (const Case& c : cases) {
        char buffer[16] = {};
        const int32_t rc = IsamFindKey(&cb, 1, c.key, c.sequence, buffer, 16);
        ASSERT_EQ(rc, c.result) << c.key;
        if (rc < 0) continue;
        EXPECT_EQ(Found(cb), c.found);
        EXPECT_EQ(cb.sequence, c.foundSequence);
        EXPECT_EQ(std::string(buffer, cb.dataLength), c.data);
    }
    // An insert is refused when the key exists under any sequence, whereas the writes above could
    // store "A" with both 0 and 5. "B" is not there yet, so the next insert succeeds.
    EXPECT_EQ(IsamInsertEntry(&cb, 1, "C", 4, "x", 1), -1);  // C exists with sequence 0
    EXPECT_EQ(IsamInsertEntry(&cb, 1, "B", 4, "b4", 2), 0);
    // A delete needs the exact sequence and does not fall forward to the next record as a find
    // does: 4 is refused although 5 exists.
    EXPECT_EQ(IsamDeleteKey(&cb, 1, "A", 4), -1);
    EXPECT_EQ(IsamDeleteKey(&cb, 1, "A", 5), 0);
    EXPECT_EQ(Walk(cb, 1), (std::vector<std::string>{"A/0=a0", "B/4=b4", "C/0=c0"}));
    EXPECT_EQ(IsamFindKey(&cb, 21, "A", 0, nullptr, 0), -2);
    IsamClose(&cb);
    // A closed control block answers with its own error, not with "not found".
    EXPECT_EQ(IsamFindKey(&cb, 1, "A", 0, nullptr, 0), -3);
}

TEST(IsamFile, ManyRecordsMatchAModelThroughInsertsDeletesAndReopening) {
    Folder folder;
    const std::string path = folder.Path("model");
    std::map<std::string, std::string> model;
    // The fixed seed repeats the same names and sizes on each run, so a failure can be reproduced.
    std::mt19937 random(17);
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
    ASSERT_EQ(IsamBeginUpdate(&cb), 0);
    for (int i = 0; i < 3000; ++i) {
        const int n = int(random() % 100000);
        char name[16];
        std::snprintf(name, sizeof name, "N%06d", n);
        const std::string data = RecordData(n, int(random() % 600));
        const int32_t rc = Write(cb, 4, name, 0, data);
        // 3000 draws from 100000 numbers may repeat a name. The engine must refuse such a write,
        // and emplace likewise keeps the first data, so both sides still agree afterwards.
        ASSERT_EQ(rc, model.count(name) ? -1 : 0);
        model.emplace(name, data);
    }
    ASSERT_EQ(IsamEndUpdate(&cb, true), 0);
    int i = 0;
    for (auto it = model.begin(); it != model.end(); ++i) {
        // Deletes every second record in key order, which thins out leaves along the whole tree.
        // The engine's delete comes first because erase ends the life of the iterator whose name
        // it needs; erase then returns the next one.
        if (i % 2 == 0) {
            ASSERT_EQ(IsamDeleteKey(&cb, 4, it->first.c_str(), 0), 0);
            it = model.erase(it);
        } else {
            ++it;
        }
    }
    IsamCheckReport report = IsamCheck(&cb);
    EXPECT_EQ(report.result, 0) << (report.problems.empty() ? "" : report.problems[0]);
    EXPECT_EQ(report.records, int64_t(model.size()));
    ASSERT_EQ(IsamClose(&cb), 0);
    ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 1, nullptr), 0);
    std::vector<std::string> expected;
    // The padded names make the map's byte order the same as the key order, so the walk can be
    // compared as a list, order included.
    for (auto& [name, data] : model) expected.push_back(name + "/0=" + data);
    EXPECT_EQ(Walk(cb, 4), expected);
    for (auto& [name, data] : model) {
        std::vector<char> buffer(700);
        ASSERT_EQ(IsamFindKey(&cb, 4, name.c_str(), 0, buffer.data(), 700), 0);
        ASSERT_EQ(std::string(buffer.data(), cb.dataLength), data);
    }
    IsamClose(&cb);
}

TEST(IsamFile, EmptiedLeafStaysAndNextRecordStepsOverIt) {
    Folder folder;
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, folder.Path("empty").c_str(), 'S', 1, nullptr), 0);
    WriteNumbered(cb, 400, 13, 200);
    char name[16];
    const IsamCheckReport before = IsamCheck(&cb);
    // With several nodes in the tree, the 200 deletions in a row can empty whole leaves, which the
    // rest of the test depends on.
    ASSERT_GT(before.nodes, 5);
    // Delete from R0100 on until a leaf is empty: the leaf count stays the same.
    for (int i = 100; i < 300; ++i) {
        std::snprintf(name, sizeof name, "R%04d", i);
        ASSERT_EQ(IsamDeleteKey(&cb, 1, name, 0), 0);
    }
    const IsamCheckReport after = IsamCheck(&cb);
    EXPECT_EQ(after.result, 0);
    EXPECT_EQ(after.nodes, before.nodes);
    ASSERT_EQ(IsamFindKey(&cb, 1, "R0099", 0, nullptr, 0), 0);
    // From the last record before the gap, the walk has to pass the emptied leaves and land on the
    // first record behind them.
    ASSERT_EQ(IsamNextKey(&cb, 1, nullptr, 0), 0);
    EXPECT_EQ(Found(cb), "R0300");
    // A search that leads into the gap must move right in the same way; it answers 2 because a
    // later key was found.
    ASSERT_EQ(IsamFindKey(&cb, 1, "R0150", 0, nullptr, 0), 2);
    EXPECT_EQ(Found(cb), "R0300");
    IsamClose(&cb);
}

TEST(IsamFile, CacheReadsABlockOnceAndEvictsTheLeastRecent) {
    Folder folder;
    const std::string path = folder.Path("cache");
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
    WriteNumbered(cb, 600, 31, 230);
    ASSERT_EQ(IsamClose(&cb), 0);
    // Drops the blocks left over from writing, so that the counts below begin with an empty cache.
    ResetIsamCache();
    ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 1, nullptr), 0);
    // The first record of each of eleven leaves.
    std::vector<std::string> firsts;
    IsamFirstKey(&cb, 1, nullptr, 0);
    firsts.push_back(Found(cb));
    int64_t reads = IsamBlockReads();
    while (firsts.size() < 11 && IsamNextKey(&cb, 1, nullptr, 0) == 0)
        if (IsamBlockReads() != reads) {
            reads = IsamBlockReads();
            firsts.push_back(Found(cb));
        }
    ASSERT_EQ(firsts.size(), 11u);
    auto readsFor = [&](const std::string& key) {
        // The counter keeps running, so a search is measured by the difference before and after
        // it.
        const int64_t start = IsamBlockReads();
        EXPECT_EQ(IsamFindKey(&cb, 1, key.c_str(), 0, nullptr, 0), 0);
        return IsamBlockReads() - start;
    };
    EXPECT_EQ(readsFor(firsts[10]), 0);  // most recent
    EXPECT_EQ(readsFor(firsts[10]), 0);
    // The order of these searches matters. The evicted leaf has to come last, because reading it
    // again takes a buffer away from another leaf.
    EXPECT_EQ(readsFor(firsts[1]), 0);   // still among the ten
    EXPECT_EQ(readsFor(firsts[0]), 1);   // the eleventh evicted the least recent
    IsamClose(&cb);
}

TEST(IsamFile, HeaderCallsAndCreateRefusals) {
    Folder folder;
    const std::string path = folder.Path("header");
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
    const std::string header(100, 'h');
    ASSERT_EQ(IsamWriteHeader(&cb, header.data(), 100), 0);
    // Zeroed and one byte longer than the header, so the partly filled buffer can be compared as a
    // string.
    char buffer[101] = {};
    // A short buffer is an error here, though the first 50 bytes are still copied. dataLength then
    // gives the full 100, unlike a record find, where it gives the bytes copied.
    EXPECT_EQ(IsamReadHeader(&cb, buffer, 50), -28);
    EXPECT_EQ(std::string(buffer), std::string(50, 'h'));
    EXPECT_EQ(cb.dataLength, 100);
    EXPECT_EQ(IsamWriteHeader(&cb, (header + "x").data(), 101), -2);
    EXPECT_EQ(cb.updateLock, 'U');
    EXPECT_EQ(cb.readLockState, 0);
    // The number comes back in the sequence field. The first is 1, the value a new file holds in
    // its header, and each call moves it on.
    ASSERT_EQ(IsamNextNumber(&cb), 0);
    EXPECT_EQ(cb.sequence, 1);
    ASSERT_EQ(IsamNextNumber(&cb), 0);
    EXPECT_EQ(cb.sequence, 2);
    ASSERT_EQ(IsamClose(&cb), 0);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    // Creating over an existing file must fail and leave every byte of it alone, and the control
    // block must end up closed.
    EXPECT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), -29);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(cb.openState, 'C');
    // A long path is kept whole.
    const std::string deep = folder.Path(std::string(120, 'd'));
    std::filesystem::create_directories(deep);
    const std::string longPath = deep + "/" + std::string(60, 'f') + ".lib";
    ASSERT_EQ(IsamCreate(&cb, longPath.c_str(), 'S', 1, nullptr), 0);
    EXPECT_EQ(cb.path, longPath);
    IsamClose(&cb);
    EXPECT_TRUE(std::filesystem::exists(longPath));
}

TEST(IsamFile, DamagedFilesAnswerErrorsNotOverruns) {
    Folder folder;
    const std::string path = folder.Path("good");
    {
        IsamControlBlock cb;
        ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
        ASSERT_EQ(IsamBeginUpdate(&cb), 0);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(Write(cb, 1, "K" + std::to_string(1000 + i), 0, RecordData(i, 250)), 0);
        ASSERT_EQ(IsamEndUpdate(&cb, true), 0);
        ASSERT_EQ(IsamClose(&cb), 0);
    }
    const std::vector<uint8_t> good = ReadBytes(path);
    const int32_t root = Le32(good, 12);
    const int32_t present = Le32(good, 52);
    // Takes the bytes by value, so each case damages its own copy of the good file. The value is
    // written low byte first, as this file was created.
    auto patch32 = [](std::vector<uint8_t> b, size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
        return b;
    };
    // The root node's place in the file, with one block's length added for the header.
    const size_t rootAt = 1024 * size_t(root + 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t open;    // answer of the opening
        int32_t walk;    // first failure of a walk (0 when it opens and reads)
    };
    std::vector<uint8_t> signature = good;
    signature[16] = 'B';
    std::vector<uint8_t> marker = good;
    marker[1010] = 0xBD;
    marker[1011] = 0x33;
    // Blocks are numbered from 0, so the count of blocks is itself the first number out of range.
    // Damage in the header is caught at opening; damage in a node shows once the node is read. The
    // expansion case changes just the 16-bit field at 20 and puts the two bytes behind it back as
    // they were.
    const Case cases[] = {
        {"signature", signature, -5, 0},
        {"user header over 100", patch32(good, 72, 101), -5, 0},
        {"height past the search path", patch32(good, 28, 99), -5, 0},
        {"root past the blocks", patch32(good, 12, present), -5, 0},
        {"free list past the blocks", patch32(good, 60, present + 5), -5, 0},
        {"marker without journal", marker, -40, 0},
        {"child past the blocks", patch32(good, rootAt, present + 3), 0, -30},
        {"sibling loop", patch32(good, rootAt + 4, root), 0, -30},
        {"expansion length", patch32(good, rootAt + 20, 3000 | (int32_t(good[rootAt + 22]) << 16) |
                                                            (int32_t(good[rootAt + 23]) << 24)),
         0, -30},
        {"short file", std::vector<uint8_t>(good.begin(), good.begin() + 2048), 0, -9},
    };
    for (const Case& c : cases) {
        const std::string damaged = folder.Path("damaged");
        WriteBytes(damaged, c.bytes);
        IsamControlBlock cb;
        ASSERT_EQ(IsamOpen(&cb, damaged.c_str(), 'S', 1, nullptr), c.open) << c.what;
        // A refused file leaves nothing to walk or close.
        if (c.open != 0) continue;
        int32_t rc = IsamFirstKey(&cb, 1, nullptr, 0);
        while (rc == 0) rc = IsamNextKey(&cb, 1, nullptr, 0);
        // A walk that ends normally leaves -1, and the finds then go down the tree from the root
        // to reach nodes the walk did not meet. An error below -1 stops the loop at once, so rc
        // holds the first failure.
        for (int i = 0; i < 200 && rc >= -1; ++i)
            rc = IsamFindKey(&cb, 1, ("K" + std::to_string(1000 + i)).c_str(), 0, nullptr, 0);
        EXPECT_EQ(rc, c.walk) << c.what;
        EXPECT_NE(IsamCheck(&cb).result, 0) << c.what;
        IsamClose(&cb);
    }
}

TEST(IsamFile, OuterUpdateRollsBackWhenNotCommitted) {
    Folder folder;
    const std::string path = folder.Path("rollback");
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
    ASSERT_EQ(Write(cb, 1, "keep", 0, "kept"), 0);
    const std::vector<uint8_t> before = ReadBytes(path);
    // Two nested updates: the first end closes the inner one, the second the outer one.
    ASSERT_EQ(IsamBeginUpdate(&cb), 0);
    ASSERT_EQ(IsamBeginUpdate(&cb), 0);
    // About 90000 bytes of data, so the update splits nodes and adds blocks that the rollback must
    // take back.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(Write(cb, 1, "n" + std::to_string(i), 0, RecordData(i, 300)), 0);
    ASSERT_EQ(IsamDeleteKey(&cb, 1, "keep", 0), 0);
    ASSERT_EQ(IsamEndUpdate(&cb, false), 0);
    ASSERT_EQ(IsamEndUpdate(&cb, true), 0);  // the inner refusal decides
    EXPECT_EQ(Walk(cb, 1), (std::vector<std::string>{"keep/0=kept"}));
    // The comparison covers the length too, so the blocks added in the update must be gone from
    // the end of the file.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    IsamClose(&cb);
}

// An exclusive update keeps the blocks it adds out of the file until it ends: the leaves the
// small cache evicted read back inside the update, a rollback leaves the file as it was, and a
// commit writes every block.
TEST(IsamFile, ExclusiveUpdateReadsBackItsEvictedBlocksAndRollsThemBack) {
    Folder folder;
    const std::string path = folder.Path("held");
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'E', 1, nullptr), 0);
    ASSERT_EQ(Write(cb, 1, "keep", 0, "kept"), 0);
    const std::vector<uint8_t> before = ReadBytes(path);
    // The rollback goes first. It returns the file to its single record, so the second pass can
    // write the same 600 names without being refused as duplicates.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        ASSERT_EQ(IsamBeginUpdate(&cb), 0);
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(Write(cb, 1, "n" + std::to_string(1000 + i), 0, RecordData(i, 300)), 0);
        const IsamCheckReport inside = IsamCheck(&cb);
        EXPECT_EQ(inside.result, 0);
        EXPECT_GT(inside.nodes, 20);  // far more leaves than the cache holds
        char buffer[400];
        // The first record written, whose leaf was followed by far more leaves than the cache
        // holds, so it has to be read back while the update is still open.
        ASSERT_EQ(IsamFindKey(&cb, 1, "n1000", 0, buffer, sizeof buffer), 0);
        EXPECT_EQ(std::string(buffer, cb.dataLength), RecordData(0, 300));
        // The 600 new records and "keep".
        EXPECT_EQ(Walk(cb, 1).size(), 601u);
        ASSERT_EQ(IsamEndUpdate(&cb, commit), 0);
        if (!commit) {
            EXPECT_EQ(Walk(cb, 1), (std::vector<std::string>{"keep/0=kept"}));
            EXPECT_EQ(ReadBytes(path), before);
        }
    }
    ASSERT_EQ(IsamClose(&cb), 0);
    const IsamCheckReport report = IsamCheckFile(path.c_str());
    EXPECT_EQ(report.result, 0);
    EXPECT_EQ(report.records, 601);
}

// A node changed in an update that is rolled back keeps, in its cache buffer, the packing it
// had before the change; a block read into that buffer afterwards must not take it for its own.
// Small records change leaves without a trial packing, so their buffers are dirty and unpacked
// when the rollback drops them.
TEST(IsamFile, PacksAfterARolledBackUpdateAreThoseOfAFreshOne) {
    Folder folder;
    std::vector<std::vector<uint8_t>> results;
    for (const bool rolledBack : {false, true}) {
        // Two files get the same committed updates; the second has a rolled back one in between.
        // Their bytes must end up equal.
        const std::string path = folder.Path(rolledBack ? "rolled" : "plain");
        IsamControlBlock cb;
        ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'E', 1, nullptr), 0);
        ASSERT_EQ(IsamBeginUpdate(&cb), 0);
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(Write(cb, 1, "n" + std::to_string(1000 + i), 0, RecordData(i, 300)), 0);
        ASSERT_EQ(IsamEndUpdate(&cb, true), 0);
        if (rolledBack) {
            ASSERT_EQ(IsamBeginUpdate(&cb), 0);
            for (int i = 0; i < 12; ++i)
                ASSERT_EQ(Write(cb, 1, "n" + std::to_string(1000 + 16 * i) + "a", 0, "small"), 0);
            ASSERT_EQ(IsamEndUpdate(&cb, false), 0);
        }
        ASSERT_EQ(IsamBeginUpdate(&cb), 0);
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(Write(cb, 1, "n" + std::to_string(1200 + 16 * i) + "b", 0, "other"), 0);
        ASSERT_EQ(IsamEndUpdate(&cb, true), 0);
        ASSERT_EQ(IsamClose(&cb), 0);
        results.push_back(ReadBytes(path));
    }
    EXPECT_EQ(results[0], results[1]);
}

namespace {

// Each byte is mixed in before the multiplication, so the result depends on the order of the bytes
// as well as their values. The product wraps at 64 bits. Both constants are part of the pinned
// results below: changing either changes the expected values.
uint64_t Fnv(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Component-like text of words and numbers, which packs little, as library records do.
std::string WordData(std::mt19937& random, int size) {
    static const char* const words[] = {"pad", "pin", "body", "silk", "QFN", "0603", "gate"};
    std::string data;
    while (int(data.size()) < size) {
        // A word, then its number: two draws in this order.
        const char* word = words[random() % 7];
        data.append(word).append(1, ' ').append(std::to_string(random() % 2000)).append(1, ';');
    }
    // The last word usually runs past the end and is cut, which gives exactly the size asked for.
    data.resize(size);
    return data;
}

}  // namespace

// The bytes written where nodes split, where the small cache evicts and where trial packings
// decide, pinned for random inserts, replacements and deletes in an exclusive and a shared
// opening: changes to how the engine works must leave them as they are.
TEST(IsamFile, RandomUpdatesWriteTheSameBytes) {
    Folder folder;
    const std::string path = folder.Path("pinned");
    std::mt19937 random(5);
    std::vector<int> order(2500);
    // 7919 shares no factor with 2500, so each number from 0 to 2499 occurs once: 0, 419, 838 and
    // so on. The shuffle then mixes them further.
    for (int i = 0; i < 2500; ++i) order[i] = (i * 7919) % 2500;
    std::shuffle(order.begin(), order.end(), random);
    char name[16];
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'E', 1, nullptr), 0);
    ASSERT_EQ(IsamBeginUpdate(&cb), 0);
    for (int i : order) {
        std::snprintf(name, sizeof name, "P%05d-%03d", i, i % 997);
        // The size is drawn before WordData starts, because arguments are evaluated before the
        // call. Moving a draw in this test changes the later data and with it the pinned values.
        ASSERT_EQ(Write(cb, 1, name, 0, WordData(random, 100 + int(random() % 400))), 0);
    }
    ASSERT_EQ(IsamEndUpdate(&cb, true), 0);
    ASSERT_EQ(IsamClose(&cb), 0);
    // Taken after the close and before the file is opened again, so the first hash covers the
    // exclusive build alone.
    const uint64_t built = Fnv(ReadBytes(path));

    ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 2, nullptr), 0);
    for (int k = 0; k < 400; ++k) {
        const int i = int(random() % 2500);
        std::snprintf(name, sizeof name, "P%05d-%03d", i, i % 997);
        if (k % 3 == 0) {
            const int32_t rc = IsamDeleteKey(&cb, 1, name, 0);
            // The record may already be gone through an earlier round, so "not found" is accepted
            // as well.
            ASSERT_TRUE(rc == 0 || rc == -1) << rc;
        } else {
            // A write refuses an existing name, so a replacement is a delete followed by a write.
            const int32_t rc = IsamDeleteKey(&cb, 1, name, 0);
            ASSERT_TRUE(rc == 0 || rc == -1) << rc;
            ASSERT_EQ(Write(cb, 1, name, 0, WordData(random, 20 + int(random() % 700))), 0);
        }
    }
    // Checks the structure before the hashes are compared, which tells a broken tree from a sound
    // one with other bytes.
    const IsamCheckReport report = IsamCheck(&cb);
    EXPECT_EQ(report.result, 0);
    ASSERT_EQ(IsamClose(&cb), 0);
    EXPECT_EQ(built, 4448675370034050950u);
    EXPECT_EQ(Fnv(ReadBytes(path)), 7790408984425914595u);
}

namespace {

// One context for both callbacks of the packing calls: the bytes in and the bytes out.
struct PackPipe {
    const uint8_t* data;
    uint32_t size;
    uint32_t at;
    std::vector<uint8_t> out;
};
uint32_t ReadPackPipe(uint8_t* buffer, uint32_t size, void* context) {
    auto* p = static_cast<PackPipe*>(context);
    // The last piece may be shorter than asked for. After it the callback returns 0, which tells
    // the packing call that the input has ended.
    const uint32_t n = std::min(size, p->size - p->at);
    std::memcpy(buffer, p->data + p->at, n);
    p->at += n;
    return n;
}
bool WritePackPipe(const uint8_t* data, uint32_t size, void* context) {
    auto* p = static_cast<PackPipe*>(context);
    p->out.insert(p->out.end(), data, data + size);
    return true;
}

// The entry area a node block's packing gives, and a packing of an area with a dictionary.
std::vector<uint8_t> Unpack(const uint8_t* packed, uint32_t size) {
    // Elements of max_align_t give the work area an alignment fit for any basic type. The added
    // element makes up for the remainder the division drops.
    std::vector<std::max_align_t> work(plat::kExplodeWorkSize / sizeof(std::max_align_t) + 1);
    // Callers pass the whole 1000-byte area, including the zeros behind the packed bytes, so the
    // packed stream itself has to show where it ends.
    PackPipe pipe{packed, size, 0, {}};
    const size_t workSize = work.size() * sizeof work[0];
    EXPECT_EQ(plat::Explode(ReadPackPipe, WritePackPipe, work.data(), workSize, &pipe),
              plat::kCompressionOk);
    return pipe.out;
}
std::vector<uint8_t> Pack(const std::vector<uint8_t>& area, uint32_t dictionary) {
    std::vector<std::max_align_t> work(plat::kImplodeWorkSize / sizeof(std::max_align_t) + 1);
    PackPipe pipe{area.data(), uint32_t(area.size()), 0, {}};
    const size_t workSize = work.size() * sizeof work[0];
    EXPECT_EQ(plat::Implode(ReadPackPipe, WritePackPipe, work.data(), workSize, &pipe,
                            plat::kLiteralsBinary, dictionary),
              plat::kCompressionOk);
    return pipe.out;
}

}  // namespace

// A leaf packed by another writer (here with a larger dictionary) whose links alone change is
// packed again as this engine packs, not written back with the packing it was read with.
TEST(IsamFile, LeafPackedElsewhereIsPackedAgainWhenOnlyItsLinksChange) {
    Folder folder;
    const std::string path = folder.Path("foreign");
    IsamControlBlock cb;
    ASSERT_EQ(IsamCreate(&cb, path.c_str(), 'S', 1, nullptr), 0);
    WriteNumbered(cb, 600, 31, 230);
    ASSERT_EQ(IsamClose(&cb), 0);
    std::vector<uint8_t> bytes = ReadBytes(path);
    // The leaf right of the first leaf of key 1.
    auto at = [](int32_t block) { return size_t(block + 1) * 1024; };
    int32_t leaf = -1;
    // Looks for a leaf that has entries and a left neighbour which has no left neighbour itself:
    // the second leaf of the chain.
    for (int32_t b = 0; at(b) + 1024 <= bytes.size() && leaf < 0; ++b)
        if (bytes[at(b) + 16] == 0 && bytes[at(b) + 18] > 0 && Le32(bytes, at(b) + 8) >= 0 &&
            Le32(bytes, at(Le32(bytes, at(b) + 8)) + 8) == -1)
            leaf = b;
    ASSERT_GE(leaf, 0);
    const int32_t left = Le32(bytes, at(leaf) + 8);
    const std::vector<uint8_t> area = Unpack(&bytes[at(leaf) + 24], 1000);
    // The same entries packed with twice the dictionary, so the block stays valid while its origin
    // can be told from its bytes.
    const std::vector<uint8_t> foreign = Pack(area, 2048);
    ASSERT_LE(foreign.size(), 1000u);
    // Clears the old packing first, so that none of it remains behind a shorter new one.
    std::fill(bytes.begin() + at(leaf) + 24, bytes.begin() + at(leaf) + 1024, 0);
    std::copy(foreign.begin(), foreign.end(), bytes.begin() + at(leaf) + 24);
    // The node records its free packed bytes, so the field has to follow the new length: 700
    // packed bytes would leave 300.
    const int16_t packedFree = int16_t(1000 - foreign.size());
    std::memcpy(&bytes[at(leaf) + 22], &packedFree, 2);
    WriteBytes(path, bytes);

    // Records sorting into the left neighbour split it, which relinks the leaf.
    ASSERT_EQ(IsamOpen(&cb, path.c_str(), 'S', 2, nullptr), 0);
    ASSERT_EQ(IsamBeginUpdate(&cb), 0);
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(Write(cb, 1, "R0000-" + std::to_string(100 + i), 0, RecordData(i, 230)), 0);
    ASSERT_EQ(IsamEndUpdate(&cb, true), 0);
    EXPECT_EQ(IsamCheck(&cb).result, 0);
    ASSERT_EQ(IsamClose(&cb), 0);
    bytes = ReadBytes(path);
    // A changed left link proves that the split reached this leaf. Without that, the comparison
    // below would say nothing about packing again.
    ASSERT_NE(Le32(bytes, at(leaf) + 8), left);
    const std::vector<uint8_t> ours = Pack(area, 1024);
    // The block must now hold the packing made with the 1024-byte dictionary, while the entries it
    // unpacks to are the ones it had before.
    EXPECT_TRUE(std::equal(ours.begin(), ours.end(), bytes.begin() + at(leaf) + 24));
    EXPECT_EQ(Unpack(&bytes[at(leaf) + 24], 1000), area);
}
