// Engineering changes carried out on a generated schematic survive the file: written by the
// bench's writer and opened again, the design holds what it held in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/eco/SchEcMgr.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/generators/SchematicWriter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/LibraryTable.h"
#include "etc/CmpPin.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

// RDUAL: two parts of two pins each (1, 2 and 3, 4), drawn by RSYM.
bool WriteLibrary(const std::string& path) {
    // On a failed open the function answers false before it builds anything. Otherwise the
    // unique_ptr owns the library until the last step hands it to LibraryTable.
    std::unique_ptr<LibFile> lib = OpenLibraryFile(path);
    if (lib == nullptr) {
        return false;
    }
    Cmponent dual;
    dual.SetName("RDUAL");
    dual.alphanumeric = true;
    dual.ResizePartTexts(2, true, false, false);
    for (int32_t p = 1; p <= 2; ++p) {
        dual.SetPartText("RSYM", p, 0);
        for (int32_t n = 1; n <= 2; ++n) {
            auto* pin = new CmpPin();
            // Designators run on across the parts: p = 2, n = 1 gives (2 - 1) * 2 + 1 = 3. The
            // first test connects pin 3 of R99, so changing the numbering here changes which part
            // that step reaches.
            pin->SetDesignator(std::to_string((p - 1) * 2 + n).c_str());
            pin->SetPartNumber(p);
            // The symbol's pin numbers start again at 1 for each part, because both parts are
            // drawn by the same two-pin RSYM. Designators 3 and 4 thus map to symbol pins 1 and 2.
            pin->SetSymbolPinNumber(n);
            pin->gateEquivalence = 1;
            dual.AddPin(pin);
        }
    }
    Symbol symbol;
    symbol.SetSymbolName("RSYM");
    for (int32_t n = 1; n <= 2; ++n) {
        symbol.AddPin(new Pin(Pin::kDefaultLength, AppPoint(0, n * 254000), 1800, n, 0, 0, 0, 0,
                              1, 1, nullptr, nullptr));
    }
    // The && chain fixes the order: each record is ended before the next is begun, and the library
    // is moved into the table only after both are written. If a step fails, the rest are skipped
    // and the unique_ptr frees the library on return.
    return lib->WriteRecord(LibFile::kComponent, "RDUAL", &dual) && lib->EndWrite() &&
           lib->WriteRecord(LibFile::kSymbol, "RSYM", &symbol) && lib->EndWrite() &&
           LibraryTable::Add(path, std::move(lib));
}

// A pin of the net: (reference, designator) of its first pin member.
std::vector<std::string> FirstPinOf(SchNet& net) {
    // Walks the net's chain of members and stops at the first pin that has a component. Other
    // kinds of object and pins without a component are passed over. A net with no such pin gives
    // an empty vector, so callers check for a size of 2 before using the result.
    for (DrawObj* obj = net.FirstNode(); obj != nullptr; obj = obj->GetNextInNet()) {
        if (obj->GetKind() == ObjKind::kPin) {
            auto* pin = static_cast<Pin*>(obj);
            if (const CmpInst* component = pin->GetComponent()) {
                return {component->GetNameString(), pin->GetDesignatorString()};
            }
        }
    }
    return {};
}

// Members are built in the order declared, before SetUp runs, and destroyed in reverse after
// TearDown, so the resources are there for the environment as long as it lives. The generated
// schematic goes to path, the one with the changes to changed, and folder_ holds the library.
class SchEcoRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        ResetSchEcoPlacement();
        LibraryTable::CloseAll();
        // The process id keeps test processes running side by side apart. Tests within one process
        // get the same folder name, which is why the folder is emptied before it is created.
        folder_ = fs::temp_directory_path() / ("schecoround-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Written while a design is current: the symbol's pin texts take its styles.
    void OpenLibrary() { ASSERT_TRUE(WriteLibrary((folder_ / "eco.lib").string())); }
    void TearDown() override {
        // The table may hold the library opened from this folder, so it is closed before the
        // folder is deleted.
        LibraryTable::CloseAll();
        fs::remove_all(folder_);
    }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
    test::ScopedSettingsFile settings{"[Selvane]\n"};
    test::ScriptedMessageBoxes boxes;
    test::TempPath path{".sch"};
    test::TempPath changed{".sch"};

private:
    fs::path folder_;
};

TEST_F(SchEcoRoundTrip, ChangesWrittenAndOpenedAgainGiveTheDigestOfTheDesignInMemory) {
    // The steps below name parts and nets the generator made, so they depend on these options and
    // this seed. After a change to either, the assertions on U2, U3 and the N nets show whether
    // the names still fit.
    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    options.objects = 600;
    options.seed = 5;
    std::string error;
    auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    ASSERT_NE(schematic, nullptr) << error;
    ASSERT_TRUE(schematic->Write(path.str()));

    // Declared outside the block because the first design closes at the block's end. Only its
    // digest and the changed file go on to the comparison.
    schgen::SchematicDigestParts inMemory;
    {
        schgen::OpenedSchematic opened(path.str());
        ASSERT_TRUE(opened.Loaded());
        SchDesign& design = opened.GetDesign();
        auto* eco = dynamic_cast<SchEcMgr*>(design.ecoMgr);
        ASSERT_NE(eco, nullptr);
        SchNetMgr& nets = *design.GetSchNetMgr();
        OpenLibrary();
        // The generator leaves U3 free: U2 takes its name first.
        ASSERT_EQ(nets.FindComponentByName("U3"), nullptr);
        ASSERT_NE(nets.FindComponentByName("U2"), nullptr);
        for (const char* name : {"N3", "N5", "N6", "N7"}) {
            ASSERT_NE(nets.FindNet(name), nullptr) << name;
        }
        // Read before any change is made, while N7 is whole. The split further down uses the
        // reference as it is now, so the pin must not belong to U2, which is renamed in between.
        const std::vector<std::string> moved = FirstPinOf(*static_cast<SchNet*>(nets.FindNet("N7")));
        ASSERT_EQ(moved.size(), 2u);

        ASSERT_TRUE(eco->SetLogging(true, false));
        // The two renames form a chain: U2 becomes U3, then U3 becomes U30. The second works only
        // if the first really took effect, and at the end U3 is free again.
        EXPECT_TRUE(eco->ApplyWasIs("U2", "U3"));
        EXPECT_TRUE(eco->ApplyWasIs("U3", "U30"));
        EXPECT_TRUE(eco->ApplyCompAdd("RDUAL", "R99", "1k"));
        EXPECT_TRUE(eco->ApplyNetNodeAdd("N3", "R99", "3")) << "a pin of part 2";
        EXPECT_TRUE(eco->ApplyNetMerge("N5", "N6"));
        EXPECT_TRUE(eco->ApplyNetSplit("N7", "N7B", moved));
        // R98 is added only to be deleted, so the pair should leave no part behind. Delete it
        // before connecting any of its pins, since the step relies on them being free.
        EXPECT_TRUE(eco->ApplyCompAdd("RDUAL", "R98", ""));
        EXPECT_TRUE(eco->ApplyCompDelete("R98")) << "none of its pins is connected";

        EXPECT_EQ(nets.FindComponentByName("U3"), nullptr);
        // RDUAL has two parts, so B is the second one, the part that carries pin 3.
        EXPECT_NE(nets.FindSymbol("R99:B"), nullptr);
        EXPECT_EQ(nets.FindNet("N5"), nullptr);
        EXPECT_NE(nets.FindNet("N7B"), nullptr);
        // Checked before the file is written, so that a missing sheet after reopening points to
        // the file and not to the changes.
        ASSERT_NE(design.GetSheetMgr()->FindSheetByName("ECO"), nullptr);
        inMemory = schgen::DigestSchematicParts(design);
        ASSERT_TRUE(schgen::WriteSchematicDesignFile(design, changed.str()));
    }
    schgen::OpenedSchematic again(changed.str());
    ASSERT_TRUE(again.Loaded());
    const schgen::SchematicDigestParts read = schgen::DigestSchematicParts(again.GetDesign());
    // The digest is compared part by part, so a failure tells which area of the design did not
    // survive.
    EXPECT_EQ(read.components, inMemory.components);
    EXPECT_EQ(read.sheets, inMemory.sheets);
    EXPECT_EQ(read.nets, inMemory.nets);
    EXPECT_EQ(read.busNets, inMemory.busNets);
    EXPECT_EQ(read.styles, inMemory.styles);
    EXPECT_NE(again.GetDesign().GetSheetMgr()->FindSheetByName("ECO"), nullptr);
    EXPECT_TRUE(again.GetDesign().ecoMgr->IsLogging()) << "section 900 keeps the switch";
}

// Names that name nothing, empty names and names of 200 characters answer false and leave the
// design's digest as it was.
TEST_F(SchEcoRoundTrip, BadNamesAnswerFalseAndLeaveTheDigest) {
    MorvelObj::ResetSerialCounter();
    schgen::Options options;
    options.objects = 300;
    options.seed = 5;
    std::string error;
    auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    ASSERT_NE(schematic, nullptr) << error;
    ASSERT_TRUE(schematic->Write(path.str()));
    schgen::OpenedSchematic opened(path.str());
    ASSERT_TRUE(opened.Loaded());
    SchDesign& design = opened.GetDesign();
    auto* eco = dynamic_cast<SchEcMgr*>(design.ecoMgr);
    ASSERT_NE(eco, nullptr);
    ASSERT_NE(design.GetSchNetMgr()->FindNet("N3"), nullptr);
    ASSERT_NE(design.GetSchNetMgr()->FindComponentByName("U2"), nullptr);
    // Taken once before the loop and compared once after it. A mismatch shows that some call
    // changed the design, but not which one.
    const uint64_t before = schgen::SchematicDigest(design);
    const std::string longName(200, 'Z');
    for (const std::string& bad : {std::string("NOSUCH"), std::string(), longName}) {
        const char* n = bad.c_str();
        // The trace shows the length instead of the name, which tells the rounds apart: 6 for
        // NOSUCH, 0 for the empty name and 200 for the long one.
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(eco->ApplyWasIs(n, "U99"));
        // NOSUCH would be a fit new name for U2, so that round tries the empty name instead. The
        // new names tried are therefore empty, empty and 200 characters long.
        EXPECT_FALSE(eco->ApplyWasIs("U2", bad == "NOSUCH" ? "" : n));
        EXPECT_FALSE(eco->ApplyGateSwap(n, "U2:A"));
        EXPECT_FALSE(eco->ApplyPinSwap(n, "1", "U2", n));
        EXPECT_FALSE(eco->ApplyNetRename(n, "SIG"));
        EXPECT_FALSE(eco->ApplyCompAdd(n, "R999", ""));
        EXPECT_FALSE(eco->ApplyCompDelete(n));
        EXPECT_FALSE(eco->ApplyCompReplace(n, "RDUAL", "RDUAL"));
        EXPECT_FALSE(eco->ApplyCompAttrModify(n, "X", "1", nullptr, nullptr, nullptr));
        EXPECT_FALSE(eco->ApplyCompAttrDelete("U2", n));
        EXPECT_FALSE(eco->ApplyPartAttrAdd(n, "X", "1"));
        EXPECT_FALSE(eco->ApplyPartAttrModify(n, "X", "1"));
        EXPECT_FALSE(eco->ApplyPartAttrDelete("U2:A", n));
        // Adding a net called NOSUCH would be a fair request, so that round asks for N3, which is
        // already there. The other two rounds pass the empty and the long name.
        EXPECT_FALSE(eco->ApplyNetAdd(bad == "NOSUCH" ? "N3" : n));
        EXPECT_FALSE(eco->ApplyNetDelete(n));
        EXPECT_FALSE(eco->ApplyNetNodeAdd("N3", "U2", n));
        EXPECT_FALSE(eco->ApplyNetNodeDelete(n, "U2", "1"));
        EXPECT_FALSE(eco->ApplyNetMerge(n, "N3"));
        EXPECT_FALSE(eco->ApplyNetSplit(n, "NEW", {"U2", "1"}));
        EXPECT_FALSE(eco->ApplyNetAttrModify(n, "X", "1", nullptr, nullptr, nullptr));
        EXPECT_FALSE(eco->ApplyNetAttrDelete("N3", n));
    }
    EXPECT_EQ(schgen::SchematicDigest(design), before);
}

}  // namespace
