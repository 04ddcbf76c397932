// Generated schematics through their text twins: the binary file, written as text by the
// viewer's writer and read back by its reader, gives back what the binary holds; the twin read
// back and written again gives the same bytes, also with a net class that names nets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/ascii/SchTextWriter.h"
#include "Sch/document/SchDesign.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "Sch/nets/SchNtMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/files/TextDesignStream.h"
#include "tests/Sch/fixtures/ScopedSchEnvironment.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A text design file read into a fresh schematic as the viewer reads one, from memory (a
// file's read needs a main window for its progress dialog).
class TextOpened {
public:
    explicit TextOpened(const std::string& text)
        : previous_(CurrentDesign), design_(std::make_unique<SchDesign>()) {
        CurrentDesign = design_.get();
        result = design_->OnNewDocument()
                     ? ImportSchTextFromMemory(*design_, text.data(), text.size(),
                                               std::make_unique<TextDesignStream>(), &errors,
                                               &warnings)
                     : -1;
    }
    ~TextOpened() {
        CurrentDesign = design_.get();
        design_.reset();
        CurrentDesign = previous_;
    }
    SchDesign& GetDesign() { return *design_; }
    int32_t result = -1;
    int32_t errors = 0;
    int32_t warnings = 0;

private:
    Design* previous_;
    std::unique_ptr<SchDesign> design_;
};

class SchematicTextTwinTest : public testing::Test {
protected:
    // A generated schematic's binary file and its twin beside it.
    void MakeTwin(int32_t objects, bool everyKind, uint32_t seed = 11, int32_t sheets = 0) {
        MorvelObj::ResetSerialCounter();
        schgen::Options options;
        options.objects = objects;
        options.seed = seed;
        options.sheets = sheets;
        options.everyKind = everyKind;
        std::string error;
        auto made = schgen::GeneratedSchematic::Make(options, &error);
        ASSERT_NE(made, nullptr) << error;
        ASSERT_TRUE(made->Write(binary.str()));
        ASSERT_TRUE(schgen::WriteSchematicTextTwin(binary.str(), twin, &error)) << error;
    }
    std::string LastMessage() const { return boxes.Count() > 0 ? boxes.Last().caption : ""; }

    test::ScopedBuiltResourceModule resources{"Selvane"};
    boardgen::BoardEnvironment environment{(test::BuiltResourceFolder() / "fonts").string()};
    // Buses are filed with the schematic program's environment.
    test::ScopedSchEnvironment schematicEnvironment;
    test::ScopedSettingsFile settings{"[Selvane]\n"};
    test::ScriptedMessageBoxes boxes;
    SchTextReaderSeams reader;
    test::TempPath binary{".sch"};
    std::string twin = schgen::SchematicTextTwinPath(binary.str());
};

// What the reader already gives back whole: every component, the title sheet, and each
// sheet's placed symbols, read without an error.
TEST_F(SchematicTextTwinTest, TheTwinReadsBackWithoutErrorsKeepingComponentsAndSymbols) {
    for (int32_t objects : {10, 100, 1000}) {
        SCOPED_TRACE(objects);
        MakeTwin(objects, false);
        schgen::OpenedSchematic fromBinary(binary.str());
        ASSERT_TRUE(fromBinary.Loaded()) << LastMessage();
        TextOpened fromText(Read(twin));
        ASSERT_EQ(fromText.result, 0) << LastMessage();
        EXPECT_EQ(fromText.errors, 0);
        const schgen::SchematicDigestParts expected =
            schgen::DigestSchematicParts(fromBinary.GetDesign());
        const schgen::SchematicDigestParts read = schgen::DigestSchematicParts(fromText.GetDesign());
        EXPECT_EQ(read.components, expected.components);
        EXPECT_EQ(read.titleSheet, expected.titleSheet);
        const schgen::SchematicCensus binaryCensus =
            schgen::TakeSchematicCensus(fromBinary.GetDesign());
        const schgen::SchematicCensus textCensus = schgen::TakeSchematicCensus(fromText.GetDesign());
        EXPECT_EQ(textCensus.components, binaryCensus.components);
        for (const auto& [where, count] : binaryCensus.objects) {
            if (where.second == ObjKind::kSymbol) {
                EXPECT_EQ(textCensus.objects.count(where) != 0 ? textCensus.objects.at(where) : 0,
                          count)
                    << "sheet " << where.first << " kind " << where.second;
            }
        }
        fs::remove(twin);
    }
}

// The whole round trip: the binary's digest from its twin, and the twin's own bytes when the
// schematic read from it is written again. Both sides' tables are those the viewer's window
// shows once it has opened them (a table's cells are not in the text form).
TEST_F(SchematicTextTwinTest, TheTwinReadsBackToTheBinarysDigestAndWritesTheSameBytes) {
    for (int32_t objects : {100, 1000}) {
        SCOPED_TRACE(objects);
        MakeTwin(objects, false);
        schgen::OpenedSchematic fromBinary(binary.str());
        ASSERT_TRUE(fromBinary.Loaded()) << LastMessage();
        RefillSheetTables(fromBinary.GetDesign());
        const schgen::SchematicDigestParts expected =
            schgen::DigestSchematicParts(fromBinary.GetDesign());
        const std::string text = Read(twin);
        TextOpened fromText(text);
        ASSERT_EQ(fromText.result, 0) << LastMessage();
        EXPECT_EQ(fromText.errors, 0);
        EXPECT_EQ(fromText.warnings, 0);
        const schgen::SchematicDigestParts read = schgen::DigestSchematicParts(fromText.GetDesign());
        EXPECT_EQ(read.styles, expected.styles);
        EXPECT_EQ(read.components, expected.components);
        EXPECT_EQ(read.sheets, expected.sheets);
        EXPECT_EQ(read.nets, expected.nets);
        EXPECT_EQ(read.busNets, expected.busNets);
        EXPECT_EQ(read.titleSheet, expected.titleSheet);
        TextDesignStream again;
        ASSERT_TRUE(WriteSchTextDesign(fromText.GetDesign(), &again, fs::path(twin).filename()));
        EXPECT_TRUE(again.Text() == text) << "the twin written again differs";
        fs::remove(twin);
    }
}

// A text file with bus entries, junctions and a net class that names nets: read, written and
// read again, it gives the same objects and nets, the class the same nets, and the same bytes.
TEST_F(SchematicTextTwinTest, ATextFileWithBusEntriesJunctionsAndANamingNetClassReadsBackWhole) {
    MakeTwin(300, false);
    std::string first;
    {
        TextOpened opened(Read(twin));
        ASSERT_EQ(opened.result, 0) << LastMessage();
        SchDesign& design = opened.GetDesign();
        const schgen::SchematicCensus census = schgen::TakeSchematicCensus(design);
        int64_t entries = 0;
        int64_t junctions = 0;
        for (const auto& [where, count] : census.objects) {
            entries += where.second == ObjKind::kBusEntry ? count : 0;
            junctions += where.second == ObjKind::kJunction ? count : 0;
        }
        ASSERT_GT(entries, 0);
        ASSERT_GT(junctions, 0);
        std::vector<Net*> nets;
        for (int32_t i = 1; i < design.GetSchNetMgr()->GetCount() && nets.size() < 3; ++i) {
            if (Net* net = design.GetSchNetMgr()->GetNet(i)) {
                nets.push_back(net);
            }
        }
        ASSERT_EQ(nets.size(), 3u);
        auto fast = std::make_unique<NetClass>(int16_t{1});
        ASSERT_TRUE(fast->SetName("FAST"));
        for (Net* net : nets) {
            ASSERT_TRUE(fast->AddNet(net->GetIndex()));
        }
        ASSERT_TRUE(design.netClassMgr->Add(fast.get()));
        fast.release();
        TextDesignStream out;
        ASSERT_TRUE(WriteSchTextDesign(design, &out, fs::path(twin).filename()));
        first = out.Text();
    }
    ASSERT_NE(first.find("(NETCLASS \"FAST\""), std::string::npos);
    TextOpened once(first);
    ASSERT_EQ(once.result, 0) << LastMessage();
    EXPECT_EQ(once.errors, 0);
    TextDesignStream out;
    ASSERT_TRUE(WriteSchTextDesign(once.GetDesign(), &out, fs::path(twin).filename()));
    EXPECT_TRUE(out.Text() == first) << "the file written again differs";
    TextOpened twice(out.Text());
    ASSERT_EQ(twice.result, 0) << LastMessage();
    EXPECT_EQ(schgen::DigestSchematicParts(twice.GetDesign()).Total(),
              schgen::DigestSchematicParts(once.GetDesign()).Total());
    const auto classNets = [](SchDesign& design) {
        std::vector<std::string> names;
        const NetClass* fast = design.netClassMgr->FindClass("FAST");
        for (int32_t i = 1; fast != nullptr && i < design.GetSchNetMgr()->GetCount(); ++i) {
            if (Net* net = design.GetSchNetMgr()->GetNet(i); net != nullptr &&
                                                             fast->HasNet(net->GetNameString().c_str())) {
                names.push_back(net->GetNameString());
            }
        }
        return names;
    };
    EXPECT_EQ(classNets(once.GetDesign()).size(), 3u);
    EXPECT_EQ(classNets(twice.GetDesign()), classNets(once.GetDesign()));
    fs::remove(twin);
}

// A net index table lists a sheet's connector zones in the order the net holds their pins:
// the smallest generated schematic found whose table shows two zones of one sheet out of their
// names' order.
TEST_F(SchematicTextTwinTest, TheTwinsNetIndexTableListsASheetsZonesAsTheBinarysDoes) {
    MakeTwin(4800, false, 12, 2);
    schgen::OpenedSchematic fromBinary(binary.str());
    ASSERT_TRUE(fromBinary.Loaded()) << LastMessage();
    RefillSheetTables(fromBinary.GetDesign());
    TextOpened fromText(Read(twin));
    ASSERT_EQ(fromText.result, 0) << LastMessage();
    EXPECT_EQ(schgen::DigestSchematicParts(fromText.GetDesign()).sheets,
              schgen::DigestSchematicParts(fromBinary.GetDesign()).sheets);
    fs::remove(twin);
}

}  // namespace
