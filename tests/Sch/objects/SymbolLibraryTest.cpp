// Symbols in component library files: stored under their name, read back and copied to another
// library under a new one once the schematic side has registered them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/SymbolLibraryKind.h"
#include "etc/LibFile.h"
#include "etc/LibObjectKinds.h"
#include "tests/Sch/fixtures/SchScene.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

// The library object kinds and the header text are set up before either file opens. One CopyRecord
// call is then made twice, before and after the symbol kind is registered, so registration alone
// explains the change in its result.
TEST(SymbolLibrary, ASymbolIsStoredReadBackAndCopiedUnderANewName) {
    schtest::Scene scene;
    test::ScopedResourceStrings strings{{LibFile::kHeaderTextId, "Symbols"}};
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("symlib-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ResetLibraryObjectKinds();
    {
        // Both libraries live in this inner scope, so they are destroyed before remove_all deletes
        // the folder that holds their files.
        LibFile source;
        LibFile destination;
        ASSERT_TRUE(source.Open((folder / "a.lib").c_str(), FileObj::kReadWrite));
        ASSERT_TRUE(destination.Open((folder / "b.lib").c_str(), FileObj::kReadWrite));
        Symbol symbol;
        ASSERT_TRUE(symbol.SetSymbolName("NAND"));
        ASSERT_TRUE(source.WriteRecord(LibFile::kSymbol, "NAND", &symbol) && source.EndWrite());
        Symbol read;
        ASSERT_TRUE(source.SeekRecord(LibFile::kSymbol, "NAND", &read));
        EXPECT_EQ(read.GetSymbolNameString(), "NAND");

        {
            // The recorder covers only the copy that must fail; the later calls run outside its
            // scope.
            test::AssertRecorder asserts;
            EXPECT_FALSE(source.CopyRecord(LibFile::kSymbol, "NAND", destination, "NAND2"));
            EXPECT_TRUE(asserts.Raised("etc/LibFile2")) << "nobody registered symbols yet";
        }
        RegisterSymbolLibraryKind();
        ASSERT_TRUE(source.CopyRecord(LibFile::kSymbol, "NAND", destination, "NAND2"));
        Symbol copy;
        ASSERT_TRUE(destination.SeekRecord(LibFile::kSymbol, "NAND2", &copy));
        // The new name must reach the symbol itself, not only the key its record is found under.
        EXPECT_EQ(copy.GetSymbolNameString(), "NAND2");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
