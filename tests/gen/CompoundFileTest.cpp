// The compound file wrapper: opening and closing, children as storages or streams, class ids
// of both, paths, and elements that outlive their parents.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "gen/CompoundFile.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Used wherever a test changes the file; nobody else may have it open meanwhile.
constexpr uint32_t kRw = plat::kStorageReadWrite | plat::kStorageShareExclusive;
// Used for checking: reading only, while other writers are kept out.
constexpr uint32_t kRo = plat::kStorageRead | plat::kStorageShareDenyWrite;
// Passed where an element is to be created or left without a class id.
const CompoundClassId kNoId{};
const CompoundClassId kItemId = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80,
                                 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x01};

// Each test gets its own temporary folder holding one new, empty compound file. Build then fills
// it, and the tests open it again to see what was stored.
class CompoundFileTest : public testing::Test {
protected:
    CompoundFileTest() {
        char pattern[] = "/tmp/zentor-cf-XXXXXX";
        // mkdtemp writes the chosen letters over the X's, so the pattern must be an array that can
        // be changed and not a pointer to a literal.
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/tech.stg";
        std::shared_ptr<plat::Storage> root;
        // The root handle goes away with the constructor, which releases the exclusive hold before
        // a test opens the file itself.
        EXPECT_EQ(plat::CreateCompoundFile(path_, kRw, &root), plat::kStorageOk);
    }
    ~CompoundFileTest() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // Root / Items (class id) / { Plain, Tagged (class id at its start) }.
    void Build() {
        CompoundFile file;
        ASSERT_TRUE(file.Open(path_, kRw));
        std::unique_ptr<CompoundStorage> root = file.GetRoot();
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->CreateStorage("Items", kItemId));
        std::unique_ptr<CompoundElement> items = root->OpenChild("Items");
        ASSERT_NE(items, nullptr);
        ASSERT_FALSE(items->IsStream());
        // OpenChild returns the common base type, and the cast is right only because IsStream was
        // checked first.
        auto* storage = static_cast<CompoundStorage*>(items.get());
        ASSERT_TRUE(storage->CreateStream("Plain", kNoId));
        ASSERT_TRUE(storage->CreateStream("Tagged", kItemId));
        std::unique_ptr<CompoundElement> plain = storage->OpenChild("Plain");
        ASSERT_NE(plain, nullptr);
        // The count leads and the closing zero is not written, so the stream holds exactly 5 bytes
        // of data.
        ASSERT_TRUE(static_cast<CompoundStream*>(plain.get())->Write(5, "hello"));
        EXPECT_TRUE(file.Close());
    }

    std::string dir_;
    std::string path_;
};

TEST_F(CompoundFileTest, ChildrenOpenAsStoragesOrStreamsWithTheirClassIds) {
    Build();
    CompoundFile file;
    ASSERT_TRUE(file.Open(path_, kRo));
    // An object that already has a file open refuses another, and the refusal must leave the first
    // one open.
    EXPECT_FALSE(file.Open(path_, kRo));
    EXPECT_TRUE(file.IsOpen());
    std::unique_ptr<CompoundStorage> root = file.GetRoot();
    std::unique_ptr<CompoundElement> items = root->OpenChild("Items");
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(items->IsStream());
    EXPECT_EQ(items->GetClassId(), kItemId);
    auto* storage = static_cast<CompoundStorage*>(items.get());
    EXPECT_EQ(storage->OpenChild("Absent"), nullptr);
    // There is no child to ask for the reason, so the result is kept by the storage that was
    // searched.
    EXPECT_EQ(storage->GetLastResult(), plat::kStorageFileNotFound);

    std::unique_ptr<CompoundElement> plain = storage->OpenChild("Plain");
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(plain->IsStream());
    auto* stream = static_cast<CompoundStream*>(plain.get());
    // Without a class id the stream starts with its data.
    char data[6] = {};
    // Reads 5 of the 6 bytes; the last stays zero from the initialiser and ends the text.
    ASSERT_TRUE(stream->Read(5, data));
    EXPECT_EQ(std::string(data), "hello");
    // A read past the end is a failure, not a partly filled buffer.
    EXPECT_FALSE(stream->Read(1, data));
    // The path is a slash, the file's path as it was given to Open, and then the names from the
    // root down.
    EXPECT_EQ(plain->GetPath(), "/" + path_ + "/Items/Plain");

    std::unique_ptr<CompoundElement> tagged = storage->OpenChild("Tagged");
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->GetClassId(), kItemId);
    // Opened read-only, nothing can be written.
    EXPECT_FALSE(tagged->SetClassId(kNoId));
    // This failure is kept by the element itself, since the call was made on it and not on its
    // parent.
    EXPECT_EQ(tagged->GetLastResult(), plat::kStorageAccessDenied);
    EXPECT_FALSE(storage->CreateStream("More", kNoId));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
    // The root can be had only while the file is open; afterwards the answer is null and not a
    // dead object.
    EXPECT_EQ(file.GetRoot(), nullptr);
}

TEST_F(CompoundFileTest, ElementsOutliveTheFileAndTheirParents) {
    Build();
    // Declared outside the inner scope, so the stream is still held when the file, its root and
    // the "Items" storage have all been destroyed.
    std::unique_ptr<CompoundElement> plain;
    {
        CompoundFile file;
        ASSERT_TRUE(file.Open(path_, kRw));
        std::unique_ptr<CompoundStorage> root = file.GetRoot();
        std::unique_ptr<CompoundElement> items = root->OpenChild("Items");
        ASSERT_NE(items, nullptr);
        plain = static_cast<CompoundStorage*>(items.get())->OpenChild("Plain");
        ASSERT_NE(plain, nullptr);
    }
    auto* stream = static_cast<CompoundStream*>(plain.get());
    EXPECT_EQ(plain->GetName(), "Plain");
    EXPECT_EQ(plain->GetPath(), "/" + path_ + "/Items/Plain");
    // The order matters: the old "hello" is dropped first, then the class id goes in at the start,
    // and the data follows it. Reading back gives the id and then "abc".
    ASSERT_TRUE(stream->Truncate());
    ASSERT_TRUE(stream->SetClassId(kItemId));
    ASSERT_TRUE(stream->Write(3, "abc"));
    // The stream was opened through an exclusive read-write file, so it is released before the
    // file is opened again.
    plain.reset();

    CompoundFile file;
    ASSERT_TRUE(file.Open(path_, kRo));
    std::unique_ptr<CompoundElement> items = file.GetRoot()->OpenChild("Items");
    ASSERT_NE(items, nullptr);
    std::unique_ptr<CompoundElement> reopened =
        static_cast<CompoundStorage*>(items.get())->OpenChild("Plain");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetClassId(), kItemId);
    char data[4] = {};
    ASSERT_TRUE(static_cast<CompoundStream*>(reopened.get())->Read(3, data));
    EXPECT_EQ(std::string(data), "abc");
    // The child has a mode of its own: it is exclusive although the file was opened with kRo,
    // which only denies writers.
    EXPECT_EQ(reopened->GetMode(), plat::kStorageShareExclusive);
}

TEST_F(CompoundFileTest, OpenRefusesWhatIsNoCompoundFile) {
    const std::string text = dir_ + "/plain.txt";
    std::ofstream(text) << "II not a compound file, but long enough to be read as one......";
    CompoundFile file;
    EXPECT_FALSE(file.Open(text, kRo));
    // A file that is there but has the wrong header is told apart from one that is missing. After
    // both failures the object stays closed and has no root.
    EXPECT_EQ(file.GetLastResult(), plat::kStorageInvalidHeader);
    EXPECT_FALSE(file.Open(dir_ + "/absent.stg", kRo));
    EXPECT_EQ(file.GetLastResult(), plat::kStorageFileNotFound);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetRoot(), nullptr);

    // The quick check gives a plain yes or no: text files, an empty path and missing files are all
    // simply no.
    EXPECT_TRUE(CompoundFile::IsStorageFile(path_));
    EXPECT_FALSE(CompoundFile::IsStorageFile(text));
    EXPECT_FALSE(CompoundFile::IsStorageFile(""));
    EXPECT_FALSE(CompoundFile::IsStorageFile(dir_ + "/absent.stg"));
}

TEST_F(CompoundFileTest, MissingBuffersAreReported) {
    Build();
    CompoundFile file;
    ASSERT_TRUE(file.Open(path_, kRw));
    std::unique_ptr<CompoundElement> items = file.GetRoot()->OpenChild("Items");
    std::unique_ptr<CompoundElement> plain =
        static_cast<CompoundStorage*>(items.get())->OpenChild("Plain");
    ASSERT_NE(plain, nullptr);
    // Created after the set-up, so the count covers just the two calls below. A null buffer is
    // refused and reported even though one byte could have been read.
    test::AssertRecorder rec;
    EXPECT_FALSE(static_cast<CompoundStream*>(plain.get())->Read(1, nullptr));
    EXPECT_FALSE(static_cast<CompoundStream*>(plain.get())->Write(1, nullptr));
    EXPECT_EQ(rec.Count(), 2u);
    EXPECT_TRUE(rec.Raised("gen/CompoundFile"));
}

}  // namespace
