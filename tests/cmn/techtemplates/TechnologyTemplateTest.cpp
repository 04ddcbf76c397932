// Technology templates: which files are templates, the kinds behind the class ids, the names
// that element names cannot hold, and a tree of group, section and item that reads back.
#include "cmn/techtemplates/TechnologyTemplate.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
