// Design files on disk: the three block layouts, the opener's attempts, damaged blocks.
#include "cmn/files/DsgnFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cmn/files/FileHdr.h"
#include "platform/compression/Implode.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using test::TempPath;

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Enough records of varied sizes to fill several blocks of either size.
bool WriteBody(FileObj& f) {
    for (int32_t i = 0; i < 3000; ++i) {
        if (!f.BeginRecord(static_cast<uint8_t>(0x30 + i % 7)) || !f.PutInt32(i * 2654435761u) ||
            !f.PutString(std::string(static_cast<size_t>(i % 50), static_cast<char>('a' + i % 26))
                             .c_str()) ||
            !f.PutDouble(i / 7.0) || !f.EndRecord()) {
            return false;
        }
    }
    return f.WriteEndRecord();
}

void ExpectBody(FileObj& f) {
    for (int32_t i = 0; i < 3000; ++i) {
        ASSERT_TRUE(f.ReadRecord(static_cast<uint8_t>(0x30 + i % 7))) << i;
        int32_t v = 0;
        std::string s;
        double d = 0;
        ASSERT_TRUE(f.GetInt32(&v) && f.GetStringValue(&s) && f.GetDouble(&d)) << i;
        ASSERT_EQ(static_cast<int32_t>(i * 2654435761u), v);
        ASSERT_EQ(std::string(static_cast<size_t>(i % 50), static_cast<char>('a' + i % 26)), s);
        ASSERT_EQ(i / 7.0, d);
    }
    EXPECT_EQ(FileObj::kListEnd, f.PeekType());
    EXPECT_TRUE(f.ReadRecord(FileObj::kListEnd));
    EXPECT_EQ(FileObj::kAnyType, f.PeekType());
}

constexpr DesignFileLayout kLayouts[] = {DesignFileLayout::kPlain4096,
                                         DesignFileLayout::kPlain32767,
                                         DesignFileLayout::kCompressed32767};

TEST(DsgnFileTest, EachLayoutReadsBackIdenticalAndOpensOnItsOwnAttempt) {
    for (DesignFileLayout layout : kLayouts) {
        SCOPED_TRACE(static_cast<int>(layout));
        TempPath path;
        FileHeader written;
        test::FillHeader(&written, layout, 7);
        written.SetOptionalString(3, "third");
        ASSERT_TRUE(test::WriteDesignFile(path.str(), layout, written, WriteBody));

        const Bytes bytes = ReadAll(path.str());
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(Bytes({0x49, 0x49, 2, 4}), Bytes(bytes.begin(), bytes.begin() + 4));
        if (layout == DesignFileLayout::kCompressed32767) {
            // Block headers: signature, 2, 4, 0, 1, packed length; blocks follow unpadded.
            size_t at = 0;
            int blocks = 0;
            while (at < bytes.size()) {
                ASSERT_LE(at + 8, bytes.size());
                EXPECT_EQ(Bytes({0x49, 0x49, 2, 4, 0, 1}),
                          Bytes(bytes.begin() + at, bytes.begin() + at + 6));
                const size_t n = bytes[at + 6] | (bytes[at + 7] << 8);
                EXPECT_LE(n, 32767u);
                at += 8 + n;
                ++blocks;
            }
            EXPECT_EQ(bytes.size(), at);
            EXPECT_GT(blocks, 1);
        } else {
            const size_t block = layout == DesignFileLayout::kPlain4096 ? 4096 : 32767;
            EXPECT_EQ(0u, bytes.size() % block);
            EXPECT_GT(bytes.size() / block, 1u);
            EXPECT_EQ(0x20, bytes[4]);  // the header record is readable text from here
        }

        std::unique_ptr<DesignFile> file;
        FileHeader read;
        DesignFileLayout opened{};
        ASSERT_TRUE(OpenDesignFileLayouts(path.c_str(), &file, &read, 'I', 'I', &opened));
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(layout, opened);
        EXPECT_EQ(7, read.GetFileType());
        EXPECT_STREQ("5.1", read.GetVersion());
        EXPECT_EQ(test::FormatVersionFor(layout), read.GetFormatVersion());
        EXPECT_STREQ("third", read.GetOptionalString(3));
        ExpectBody(*file);
        EXPECT_TRUE(file->Close());
    }
}

TEST(DsgnFileTest, AWrongSignatureFailsAllThreeAttempts) {
    for (DesignFileLayout layout : kLayouts) {
        SCOPED_TRACE(static_cast<int>(layout));
        TempPath path;
        FileHeader header;
        test::FillHeader(&header, layout, 100);
        ASSERT_TRUE(test::WriteDesignFile(path.str(), layout, header, WriteBody, 'B', 'I'));
        std::unique_ptr<DesignFile> file;
        FileHeader read;
        EXPECT_FALSE(OpenDesignFileLayouts(path.c_str(), &file, &read, 'I', 'I'));
        EXPECT_EQ(nullptr, file);
        EXPECT_TRUE(OpenDesignFileLayouts(path.c_str(), &file, &read, 'B', 'I'));
        EXPECT_EQ(100, read.GetFileType());
    }
    std::unique_ptr<DesignFile> file;
    FileHeader read;
    EXPECT_FALSE(OpenDesignFileLayouts("/nonexistent/zentor.dsn", &file, &read, 'I', 'I'));
}

TEST(DsgnFileTest, LayoutFollowsTheFormatVersion) {
    // A small 4096-block file of a later format version fits no attempt: the first refuses the
    // version, the second finds no 32767-byte block, the third no compressed block header.
    TempPath path;
    FileHeader header;
    test::FillHeader(&header, DesignFileLayout::kPlain4096);
    header.SetFields(1, "Brasca", "5.1", 5, "12/16/26");
    ASSERT_TRUE(test::WriteDesignFile(path.str(), DesignFileLayout::kPlain4096, header));
    std::unique_ptr<DesignFile> file;
    FileHeader read;
    EXPECT_FALSE(OpenDesignFileLayouts(path.c_str(), &file, &read, 'I', 'I'));

    // A later layout holding an early format version opens, with a report.
    TempPath early;
    test::FillHeader(&header, DesignFileLayout::kPlain4096);
    ASSERT_TRUE(test::WriteDesignFile(early.str(), DesignFileLayout::kCompressed32767, header));
    test::AssertRecorder rec;
    DesignFileLayout opened{};
    EXPECT_TRUE(OpenDesignFileLayouts(early.c_str(), &file, &read, 'I', 'I', &opened));
    EXPECT_EQ(DesignFileLayout::kCompressed32767, opened);
    EXPECT_TRUE(rec.Raised("cmn/Design"));
}

// Packs `content` (padded with zeros to `unpacked` bytes) behind a compressed block header.
Bytes CompressedBlock(Bytes content, size_t unpacked) {
    content.resize(unpacked, 0);
    DesignFile::PackedTransfer t{
        static_cast<uint32_t>(content.size()), 0, content.data(), 65536, 0, nullptr};
    Bytes packed(65536);
    t.destination = packed.data();
    std::vector<std::max_align_t> work(plat::kImplodeWorkSize / sizeof(std::max_align_t) + 1);
    EXPECT_EQ(
        plat::kCompressionOk,
        plat::Implode(DesignFile::ReadPacked, DesignFile::CopyPacked, work.data(),
                      work.size() * sizeof(std::max_align_t), &t, plat::kLiteralsBinary, 1024));
    // The block's head, then its packed bytes.
    Bytes block(8 + t.written);
    const uint8_t head[8] = {0x49, 0x49, 2, 4, 0, 1, static_cast<uint8_t>(t.written),
                             static_cast<uint8_t>(t.written >> 8)};
    std::copy(std::begin(head), std::end(head), block.begin());
    std::copy(packed.begin(), packed.begin() + t.written, block.begin() + 8);
    return block;
}

TEST(DsgnFileTest, DamagedCompressedBlocksAreTheFilesDamageNotAnAssertion) {
    const Bytes first = {0x49, 0x49, 2, 4, 0x20, 0, 0, 0xFF};
    const Bytes good = CompressedBlock(first, 32767);
    struct Case {
        const char* name;
        Bytes file;
        bool damaged;  // else only refused, as a file of another layout is
    };
    std::vector<Case> cases;
    {
        Bytes b = good;
        b[6] = 0x00;
        b[7] = 0x80;  // 32768 > block size
        cases.push_back({"stored size beyond the block", b, false});
    }
    {
        Bytes b = good;
        b[5] = 2;
        cases.push_back({"unknown block header", b, false});
    }
    cases.push_back({"block header cut", Bytes(good.begin(), good.begin() + 5), true});
    cases.push_back({"packed bytes cut", Bytes(good.begin(), good.end() - 1), true});
    cases.push_back({"unpacks short", CompressedBlock(first, 1000), true});
    cases.push_back({"unpacks long", CompressedBlock(first, 40000), true});
    {
        Bytes b = good;
        b[9] = 7;  // dictionary code
        cases.push_back({"bad dictionary size", b, true});
    }
    {
        Bytes b = good;
        b[8] = 1;  // ASCII literals
        cases.push_back({"bad literal mode", b, true});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempPath path;
        WriteAll(path.str(), c.file);
        DesignFile f;
        ASSERT_TRUE(f.SetBuffers(32767, 32767, true));
        ASSERT_TRUE(f.Open(path.c_str(), FileObj::kRead));
        test::AssertRecorder rec;
        EXPECT_FALSE(f.CheckBlockSignature(0x49, 0x49, 2, 4));
        EXPECT_EQ(c.damaged, f.IsDamaged());
        EXPECT_FALSE(rec.Raised("cmn/DsgnFile"));

        // The same damage in the second block ends the records with damage; a second block
        // that is not one at all is damage too.
        Bytes two = good;
        two.insert(two.end(), c.file.begin(), c.file.end());
        WriteAll(path.str(), two);
        DesignFile g;
        ASSERT_TRUE(g.SetBuffers(32767, 32767, true));
        ASSERT_TRUE(g.Open(path.c_str(), FileObj::kRead));
        ASSERT_TRUE(g.CheckBlockSignature(0x49, 0x49, 2, 4));
        EXPECT_TRUE(g.ReadRecord(0x20));
        EXPECT_FALSE(g.ReadRecord(FileObj::kAnyType));
        EXPECT_EQ(FileObj::ReadStatus::Damaged, g.GetReadStatus());
        EXPECT_EQ(static_cast<int64_t>(good.size()), g.GetBlockFileOffset());
        EXPECT_FALSE(rec.Raised("cmn/DsgnFile"));
    }
    TempPath path;
    WriteAll(path.str(), good);
    DesignFile f;
    ASSERT_TRUE(f.SetBuffers(32767, 32767, true));
    ASSERT_TRUE(f.Open(path.c_str(), FileObj::kRead));
    EXPECT_TRUE(f.CheckBlockSignature(0x49, 0x49, 2, 4));
    EXPECT_TRUE(f.ReadRecord(0x20));
    EXPECT_EQ(FileObj::kAnyType, f.PeekType());
    EXPECT_FALSE(f.ReadRecord(FileObj::kAnyType));
    EXPECT_EQ(FileObj::ReadStatus::EndOfData, f.GetReadStatus());
}

TEST(DsgnFileTest, ADesignCutShortInItsBlockIsRefusedWithoutAnAssertion) {
    // The bundled board, one compressed block, cut short.
    const std::string path =
        std::string(ZENTOR_TEST_DATA) + "/designs/cut-short-compressed-block-asserts.des";
    test::AssertRecorder rec;
    std::unique_ptr<DesignFile> f;
    FileHeader header;
    EXPECT_FALSE(OpenDesignFileLayouts(path.c_str(), &f, &header, 'I', 'I'));
    EXPECT_EQ(nullptr, f);
    EXPECT_FALSE(rec.Raised("cmn/DsgnFile"));

    DesignFile g;
    ASSERT_TRUE(g.SetBuffers(32767, 32767, true));
    ASSERT_TRUE(g.Open(path.c_str(), FileObj::kRead));
    EXPECT_FALSE(g.CheckBlockSignature('I', 'I', 2, 4));
    EXPECT_TRUE(g.IsDamaged());
    EXPECT_FALSE(rec.Raised("cmn/DsgnFile"));
}

TEST(DsgnFileTest, ABlockThatDoesNotPackIntoOneBlockIsNotStoredCut) {
    TempPath path;
    DesignFile f;
    ASSERT_TRUE(f.SetBuffers(32767, 32767, true));
    ASSERT_TRUE(f.Open(path.c_str(), FileObj::kWrite));
    ASSERT_TRUE(f.PutBlockSignature('I', 'I', 2, 4));
    std::mt19937 rng(5);
    ASSERT_TRUE(f.BeginRecord(0x40));
    for (int i = 0; i < 32000; ++i) {
        ASSERT_TRUE(f.PutByte(static_cast<uint8_t>(rng())));
    }
    ASSERT_TRUE(f.EndRecord());
    test::AssertRecorder rec;
    EXPECT_TRUE(f.Close());  // the failed block write is not Close's answer
    EXPECT_TRUE(rec.Raised("cmn/DsgnFile"));
    EXPECT_EQ(0u, ReadAll(path.str()).size());
}

TEST(DsgnFileTest, OpenAndCloseKeepTheirRules) {
    TempPath path;
    {
        DesignFile f;  // nothing written: an empty block is never stored
        ASSERT_TRUE(f.SetBuffers(4096, 4096, false));
        ASSERT_TRUE(f.Open(path.c_str(), FileObj::kWrite));
        EXPECT_EQ(FileObj::kWrite, f.GetMode());
        EXPECT_EQ(-1, f.GetBlockPosition());
        EXPECT_TRUE(f.Close());
        EXPECT_EQ(0, f.GetMode());
        EXPECT_FALSE(f.Close());
    }
    EXPECT_EQ(0u, ReadAll(path.str()).size());

    DesignFile f;
    ASSERT_TRUE(f.SetBuffers(4096, 4096, false));
    EXPECT_FALSE(f.Open("/nonexistent/zentor.dsn", FileObj::kRead));
    EXPECT_EQ(0, f.GetMode());
    test::AssertRecorder rec;
    EXPECT_FALSE(f.Open(path.c_str(), 4));
    EXPECT_FALSE(f.Open(nullptr, FileObj::kRead));
    EXPECT_TRUE(rec.Raised("cmn/DsgnFile"));
    rec.Clear();
    ASSERT_TRUE(f.Open(path.c_str(), FileObj::kRead));
    EXPECT_FALSE(f.Open(path.c_str(), FileObj::kRead));
    EXPECT_TRUE(rec.Raised("cmn/DsgnFile"));
    EXPECT_FALSE(f.ReadBlock());  // empty file: end of the medium
}

TEST(DsgnFileTest, A4096BlockFileReadWith32767BlocksFailsOnTheFirstBlock) {
    TempPath path;
    FileHeader header;
    test::FillHeader(&header, DesignFileLayout::kPlain4096);
    ASSERT_TRUE(test::WriteDesignFile(path.str(), DesignFileLayout::kPlain4096, header));
    DesignFile f;
    ASSERT_TRUE(f.SetBuffers(32767, 32767, false));
    ASSERT_TRUE(f.Open(path.c_str(), FileObj::kRead));
    EXPECT_FALSE(f.CheckBlockSignature('I', 'I', 2, 4));
}

}  // namespace
