// Technology templates: which files are templates, the kinds behind the class ids, the names
// that element names cannot hold, and a tree of group, section and item that reads back.
#include "cmn/techtemplates/TechnologyTemplate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/techtemplates/TechnologyItemStream.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

namespace fs = std::filesystem;

class TechnologyTemplateTest : public ::testing::Test {
protected:
    TechnologyTemplateTest()
        : folder(fs::temp_directory_path() / ("techtemplate_" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
    }
    ~TechnologyTemplateTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string MakeCompoundFile(const char* name, int32_t kind) {
        const std::string path = (folder / name).string();
        std::shared_ptr<plat::Storage> root;
        EXPECT_FALSE(plat::StorageFailed(plat::CreateCompoundFile(
            path, plat::kStorageReadWrite | plat::kStorageShareExclusive | plat::kStorageCreate,
            &root)));
        EXPECT_FALSE(plat::StorageFailed(root->SetClassId(TechnologyTemplate::ClassIdOfKind(kind))));
        return path;
    }

    // A template with one group and one section of kind 2, open for writing.
    std::unique_ptr<TechnologyTemplateEntry> MakeSection(TechnologyTemplate& tt,
                                                         const std::string& path) {
        EXPECT_TRUE(tt.Open(path, 1));
        auto root = tt.GetRoot();
        EXPECT_TRUE(root->AddGroup("G"));
        auto group = root->FindChild("G");
        EXPECT_TRUE(group->AddSection(2));
        return group->FindChild(TechnologyTemplate::SectionTitle(2));
    }
    // The item stream of that section, open for reading.
    std::shared_ptr<plat::Stream> ItemStream(const std::string& path, const std::string& item) {
        const uint32_t mode = plat::kStorageRead | plat::kStorageShareDenyWrite;
        std::shared_ptr<plat::Storage> root, group, section;
        std::shared_ptr<plat::Stream> stream;
        EXPECT_FALSE(plat::StorageFailed(plat::OpenCompoundFile(path, mode, &root)));
        EXPECT_FALSE(plat::StorageFailed(root->OpenStorage("G", mode, &group)));
        EXPECT_FALSE(plat::StorageFailed(
            group->OpenStorage(TechnologyTemplate::SectionTitle(2), mode, &section)));
        EXPECT_FALSE(plat::StorageFailed(
            section->OpenStream(TechnologyTemplate::EncodeName(item), mode, &stream)));
        return stream;
    }
    // The bytes of the item stream of that section.
    std::vector<uint8_t> ItemBytes(const std::string& path, const std::string& item) {
        const std::shared_ptr<plat::Stream> stream = ItemStream(path, item);
        std::vector<uint8_t> bytes(stream->GetSize());
        uint32_t done = 0;
        stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &done);
        return bytes;
    }
    fs::path folder;
    test::ScopedBuiltResourceModule strings{"Brasca"};
};

TEST_F(TechnologyTemplateTest, OnlyACompoundFileWithTheTemplateRootIsATemplate) {
    const std::string plain = (folder / "plain.tt").string();
    std::ofstream(plain) << "not a compound file";
    const std::string other = MakeCompoundFile("other.tt", 1);
    const std::string good = MakeCompoundFile("good.tt", 0);
    TechnologyTemplate tt;
    EXPECT_FALSE(tt.IsTemplateFile(plain));
    EXPECT_FALSE(tt.IsTemplateFile(other));
    EXPECT_FALSE(tt.IsTemplateFile((folder / "missing.tt").string()));
    EXPECT_TRUE(tt.IsTemplateFile(good));
    // The root's id as stored: the first groups little-endian.
    const plat::ClassId root = TechnologyTemplate::ClassIdOfKind(0);
    EXPECT_EQ(root[0], 0x0F);
    EXPECT_EQ(root[3], 0x17);
    EXPECT_EQ(root[15], 0x30);
}

TEST_F(TechnologyTemplateTest, EveryKindMapsBackAndUnknownIdsAreKind30) {
    for (int32_t kind = 0; kind < TechnologyTemplate::kUnknownKind; ++kind) {
        EXPECT_EQ(TechnologyTemplate::KindOfClassId(TechnologyTemplate::ClassIdOfKind(kind)), kind);
    }
    EXPECT_EQ(TechnologyTemplate::KindOfClassId(plat::ClassId{}), 30);
    test::AssertRecorder unknown;
    EXPECT_EQ(TechnologyTemplate::ClassIdOfKind(31), TechnologyTemplate::ClassIdOfKind(0));
    EXPECT_EQ(unknown.Count(), 1u);
}

TEST_F(TechnologyTemplateTest, NamesAreStoredWithoutTheCharactersElementsCannotHold) {
    const std::string shown = "a/b:c!d\\e";
    const std::string stored = TechnologyTemplate::EncodeName(shown);
    EXPECT_EQ(stored, std::string("a\x81" "b\x7F" "c\x80" "d\x82" "e"));
    EXPECT_EQ(TechnologyTemplate::DecodeName(stored), shown);
    EXPECT_EQ(TechnologyTemplate::EncodeName("x\xFFy"), "x/y");
    EXPECT_EQ(TechnologyTemplate::DecodeName("x/y"), "x\xFFy");
}

TEST_F(TechnologyTemplateTest, AGroupSectionAndItemReadBackWithTheirKinds) {
    const std::string path = MakeCompoundFile("tree.tt", 0);
    {
        TechnologyTemplate tt;
        ASSERT_TRUE(tt.Open(path, 1));
        auto root = tt.GetRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetKind(), 0);
        ASSERT_TRUE(root->AddGroup("Std: 4/6"));
        auto group = root->FindChild("Std: 4/6");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetKind(), 1);
        EXPECT_EQ(group->GetName(), "Std: 4/6");
        EXPECT_FALSE(group->AddItem("x", 17));
        ASSERT_TRUE(group->AddSection(2));
        auto section = group->FindChild(TechnologyTemplate::SectionTitle(2));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->GetKind(), 2);
        ASSERT_TRUE(section->AddItem("Rules!", 17));
    }
    TechnologyTemplate tt;
    EXPECT_TRUE(tt.IsTemplateFile(path));
    ASSERT_TRUE(tt.Open(path, 0));
    auto group = tt.GetRoot()->FindChild("Std: 4/6");
    ASSERT_NE(group, nullptr);
    auto section = group->FindChild(TechnologyTemplate::SectionTitle(2));
    ASSERT_NE(section, nullptr);
    auto item = section->FindChild("Rules!");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsItem());
    EXPECT_EQ(item->GetKind(), 17);
    EXPECT_EQ(item->GetName(), "Rules!");
    EXPECT_EQ(section->FindChild("none"), nullptr);
}

// Record types of a stream that fits one block, from offset 16; checks the single end byte.
std::vector<int> RecordTypes(const std::vector<uint8_t>& bytes) {
    std::vector<int> types;
    size_t at = 16;
    while (at < bytes.size() && bytes[at] != 0xFF) {
        if (at + 3 > bytes.size()) {
            ADD_FAILURE() << "record header cut at " << at;
            return types;
        }
        types.push_back(bytes[at]);
        at += 3 + static_cast<size_t>(bytes[at + 1] | (bytes[at + 2] << 8));
    }
    EXPECT_EQ(at + 1, bytes.size()) << "one end byte closes the last block";
    return types;
}

TEST_F(TechnologyTemplateTest, ItemsAreWrittenAsClassIdHeaderAndTheirKindsContents) {
    struct Case {
        int32_t kind;
        std::vector<int> types;  // after the item and file headers
    };
    const Case cases[] = {
        {17, {0x1F, 0x00}},  // an empty rules list and no layer table
        {18, {0x61}},
        {20, {0x5F}},
        {27, {0x16}},
    };
    test::FontScope fonts;  // the text item's style strokes with "QUALITY"
    test::WriteFile(fonts.fonts / "QUALITY.chr", test::MakeTestChr());
    const std::string path = MakeCompoundFile("items.tt", 0);
    {
        TechnologyTemplate tt;
        auto section = MakeSection(tt, path);
        ASSERT_NE(section, nullptr);
        for (const Case& c : cases) {
            ASSERT_TRUE(section->AddItem("Item " + std::to_string(c.kind), c.kind)) << c.kind;
        }
        ASSERT_TRUE(section->AddItem("Plain", 16));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<uint8_t> bytes = ItemBytes(path, "Item " + std::to_string(c.kind));
        ASSERT_GT(bytes.size(), 16u);
        const plat::ClassId id = TechnologyTemplate::ClassIdOfKind(c.kind);
        EXPECT_TRUE(std::equal(id.begin(), id.end(), bytes.begin()));
        std::vector<int> types = RecordTypes(bytes);
        ASSERT_GE(types.size(), 2u + c.types.size());
        EXPECT_EQ(types[0], 0x5E);
        EXPECT_EQ(types[1], 0x20);
        EXPECT_TRUE(std::equal(c.types.begin(), c.types.end(), types.begin() + 2));
    }
    // Six 12-mil distances.
    const std::vector<uint8_t> layer = ItemBytes(path, "Item 18");
    const size_t end = layer.size() - 1;
    ASSERT_EQ(layer[end - 24 - 3], 0x61);
    const int32_t twelve = MilsToUnits(12);
    for (size_t i = 0; i < 6; ++i) {
        int32_t v = 0;
        std::memcpy(&v, &layer[end - 24 + 4 * i], 4);
        EXPECT_EQ(v, twelve);
    }
    // An item of no contents keeps only its class id.
    EXPECT_EQ(ItemBytes(path, "Plain").size(), 16u);
}

TEST_F(TechnologyTemplateTest, ASavedItemsHeaderLoadsBack) {
    const std::string path = MakeCompoundFile("roundtrip.tt", 0);
    {
        TechnologyTemplate tt;
        auto section = MakeSection(tt, path);
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(section->AddItem("Std/4:6", 18));
    }
    TechnologyTemplate tt;
    ASSERT_TRUE(tt.Open(path, 0));
    auto section = tt.GetRoot()->FindChild("G")->FindChild(TechnologyTemplate::SectionTitle(2));
    ASSERT_NE(section, nullptr);
    auto item = section->FindChild("Std/4:6", true);
    ASSERT_NE(item, nullptr);
    const TechnologyItemHeader& header = item->GetHeader();
    EXPECT_EQ(header.blockSize, 4096);
    EXPECT_EQ(header.stampUser, TechnologyItemStream::CurrentUserName());
    EXPECT_EQ(header.writer, TechnologyItemStream::CurrentUserName());
    EXPECT_GE(header.writeTime.tm_year + 1900, 2000);
    EXPECT_GE(header.stampTime.tm_mon, 0);
    EXPECT_LE(header.stampTime.tm_mon, 11);
    EXPECT_EQ(header.GetFileType(), TechnologyTemplateEntry::kProgramCode);
    EXPECT_EQ(header.GetFormatVersion(), 1);
}

TEST_F(TechnologyTemplateTest, DamagedItemHeadersDoNotLoad) {
    const std::string path = MakeCompoundFile("damaged.tt", 0);
    {
        TechnologyTemplate tt;
        auto section = MakeSection(tt, path);
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(section->AddItem("Good", 20));
    }
    const std::vector<uint8_t> good = ItemBytes(path, "Good");
    const plat::ClassId id = TechnologyTemplate::ClassIdOfKind(20);
    std::vector<uint8_t> other(id.begin(), id.end());
    for (uint8_t b : {0x20, 0x00, 0x00, 0xFF}) {  // a file header where the item header belongs
        other.push_back(b);
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"Cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"Only the class id", std::vector<uint8_t>(good.begin(), good.begin() + 16)},
        {"Too short for a class id", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
        {"Another record first", other},
    };
    {
        TechnologyTemplate tt;
        ASSERT_TRUE(tt.Open(path, 1));
        auto section =
            tt.GetRoot()->FindChild("G")->FindChild(TechnologyTemplate::SectionTitle(2));
        ASSERT_NE(section, nullptr);
        for (const Case& c : cases) {
            ASSERT_TRUE(section->AddItem(c.name, 16));
        }
    }
    // Overwrite the streams with the damaged bytes.
    {
        const uint32_t mode = plat::kStorageReadWrite | plat::kStorageShareExclusive;
        std::shared_ptr<plat::Storage> root, group, section;
        ASSERT_FALSE(plat::StorageFailed(plat::OpenCompoundFile(path, mode, &root)));
        ASSERT_FALSE(plat::StorageFailed(root->OpenStorage("G", mode, &group)));
        ASSERT_FALSE(plat::StorageFailed(
            group->OpenStorage(TechnologyTemplate::SectionTitle(2), mode, &section)));
        for (const Case& c : cases) {
            std::shared_ptr<plat::Stream> stream;
            ASSERT_FALSE(plat::StorageFailed(section->OpenStream(c.name, mode, &stream)));
            stream->SetSize(0);
            uint32_t done = 0;
            stream->Write(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &done);
        }
    }
    TechnologyTemplate tt;
    ASSERT_TRUE(tt.Open(path, 0));
    auto section = tt.GetRoot()->FindChild("G")->FindChild(TechnologyTemplate::SectionTitle(2));
    ASSERT_NE(section, nullptr);
    EXPECT_NE(section->FindChild("Good", true), nullptr);
    for (const Case& c : cases) {
        EXPECT_EQ(section->FindChild(c.name, true), nullptr) << c.name;
        EXPECT_NE(section->FindChild(c.name, false), nullptr) << c.name;
    }
}

TEST_F(TechnologyTemplateTest, AGridItemSavesTheCurrentDesignsGridsAndTheyReadBack) {
    Design design;
    GridMngr& designGrids = *design.gridMngr;
    ASSERT_TRUE(designGrids.Init(true));
    int32_t fine = 0, uneven = 0;
    ASSERT_TRUE(designGrids.FindOrAddGrid({MilsToUnits(25)}, &fine, nullptr));
    ASSERT_TRUE(designGrids.FindOrAddGrid({MilsToUnits(10), MilsToUnits(15)}, &uneven, nullptr));
    ASSERT_TRUE(designGrids.FindGrid({MilsToUnits(25)}, fine));  // the second add may move it
    designGrids.SetRelativeGrid(uneven);
    designGrids.SetViaGrid(fine);
    designGrids.SetOrigin(AppPoint(-12700, 25400));
    designGrids.SetAbsoluteMode(false);
    designGrids.SetDotted(false);

    const std::string path = MakeCompoundFile("grids.tt", 0);
    {
        TechnologyTemplate tt;
        auto section = MakeSection(tt, path);
        ASSERT_NE(section, nullptr);
        {
            // No design, no grids: the save fails rather than write an empty item.
            test::AssertRecorder noDesign;
            CurrentDesign = nullptr;
            EXPECT_FALSE(section->AddItem("Orphan", TechnologyTemplateEntry::kGridKind));
            EXPECT_EQ(noDesign.Count(), 1u);
        }
        CurrentDesign = &design;
        EXPECT_TRUE(section->AddItem("Grids: 25/10", TechnologyTemplateEntry::kGridKind));
        CurrentDesign = nullptr;
    }
    std::vector<int> types = RecordTypes(ItemBytes(path, "Grids: 25/10"));
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types[2], GridMngr::kRecordType);

    TechnologyItemStream in(ItemStream(path, "Grids: 25/10"), TechnologyItemStream::kRecordBufferSize);
    TechnologyItemHeader header;
    ASSERT_TRUE(in.ReadItem(TechnologyTemplateEntry::kGridKind, header));
    GridMngr read;
    ASSERT_TRUE(read.Read(&in, GridMngr::kViaGridVersion));
    ASSERT_EQ(read.GetGridCount(), designGrids.GetGridCount());
    for (int32_t i = 0; i < read.GetGridCount(); ++i) {
        EXPECT_EQ(*read.GetGrid(i), *designGrids.GetGrid(i)) << i;
    }
    EXPECT_EQ(read.GetAbsoluteGrid(), designGrids.GetAbsoluteGrid());
    EXPECT_EQ(read.GetRelativeGrid(), uneven);
    EXPECT_EQ(read.GetViaGrid(), fine);
    EXPECT_EQ(read.GetRelativeOrigin(), AppPoint(-12700, 25400));
    EXPECT_FALSE(read.IsAbsoluteMode());
    EXPECT_FALSE(read.IsDotted());
    EXPECT_TRUE(read.IsInitialised());
}

}  // namespace
