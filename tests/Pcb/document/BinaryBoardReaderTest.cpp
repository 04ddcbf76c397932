// The binary board reader on small board files written by the objects' own writers: the
// file's identity, the record-type table, the optional sections by their codes, nets that a
// pad names, empty style sections, and damaged copies of the bundled example board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardOutlineObj.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/util/MorvelArray.h"
#include "platform/framework/FailedResults.h"
#include "tests/Pcb/fixtures/BoardFileFixture.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::BoardFileOptions;
using boardtest::Mil;

void WriteVia(FileObj& s, int32_t net) {
    PadVia via(ObjKind::kVia, 0, AppPoint(Mil(1000), Mil(1000)), 0);
    via.SetNetIndex(net);
    via.Write(&s);
}

void WritePad(FileObj& s, int32_t net) {
    PadVia pad(ObjKind::kPad, 0, AppPoint(Mil(2000), Mil(1000)), 1);
    pad.SetNetIndex(net);
    pad.Write(&s);
}

void WriteLine(FileObj& s) {
    Line line(Mil(10), Line::kPenContinuous);
    line.SetPoints(AppPoint(Mil(100), Mil(100)), AppPoint(Mil(900), Mil(100)), Mil(10));
    line.SetLayer(1);
    line.Write(&s);
}

void WriteRaw(FileObj& s, uint8_t type) {
    s.BeginRecord(type);
    s.PutInt32(0);
    s.EndRecord();
}

int32_t CountObjects(PcbDesign& board, int32_t layer) {
    Layer* l = board.GetPcbLayerMgr()->GetLayer(layer);
    return l != nullptr && l->GetLocator() != nullptr ? l->GetLocator()->GetObjectCount() : -1;
}

class BinaryBoardReaderTest : public testing::Test {
protected:
    BinaryBoardReaderTest() {
        fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        test::AssertRecorder noNetClassMaker;
        source.design.CreateDefaultStyles();
    }

    // The source board written with the options, read into a fresh board.
    int32_t Read(const BoardFileOptions& options) {
        EXPECT_TRUE(boardtest::WriteBoardFile(source.design, path.str(), options));
        return ReadFile();
    }
    // The board stays current until the next read or the end of the test, and goes while it
    // is current.
    int32_t ReadFile() {
        NewTarget();
        return target->ReadBinaryDesign(path.c_str());
    }
    void NewTarget() {
        target.reset();
        targetContext.reset();
        target = std::make_unique<PcbDesign>();
        targetContext = std::make_unique<test::ScopedCurrentContext>(nullptr, nullptr, target.get());
        EXPECT_TRUE(target->CreateManagers());
    }

    test::FontScope fonts;
    boardtest::Board source;
    boardtest::ScopedRuleNames names;
    test::TempPath path{".pcb"};
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<test::ScopedCurrentContext> targetContext;
    std::unique_ptr<PcbDesign> target;
};

TEST_F(BinaryBoardReaderTest, AWholeBoardReadsBackWithItsLayersStylesAndObjects) {
    BoardFileOptions options;
    options.objects = [](FileObj& s) {
        WriteVia(s, 0);
        WriteLine(s);
    };
    options.attrSection = true;
    options.netClass = "POWER";
    ASSERT_EQ(Read(options), PcbDesign::kReadLoaded);
    EXPECT_EQ(CountObjects(*target, 0), 1);
    EXPECT_EQ(CountObjects(*target, 1), 1);
    EXPECT_NE(target->GetPcbLayerMgr()->GetPcbLayer(boardtest::Board::kInner), nullptr);
    EXPECT_EQ(target->GetPadStyles().CountMembers(), source.design.GetPadStyles().CountMembers());
    EXPECT_EQ(target->designUnits, 2);
    EXPECT_EQ(target->planeSwell, 25400);
    // Section 1700 right after 1500 is read.
    ASSERT_NE(target->netClassMgr, nullptr);
    EXPECT_NE(target->netClassMgr->FindClass("POWER"), nullptr);
    EXPECT_NE(target->GetAttrMgr()->FindByName("BOARD_NOTE"), nullptr);
    EXPECT_EQ(target->idMap, nullptr);  // the reference table lives only while reading
    EXPECT_EQ(boxes.Count(), 0U);
}

TEST_F(BinaryBoardReaderTest, OpeningABinaryBoardLeavesItUnmodified) {
    BoardFileOptions options;
    options.objects = [](FileObj& s) { WriteLine(s); };
    ASSERT_TRUE(boardtest::WriteBoardFile(source.design, path.str(), options));
    NewTarget();
    ASSERT_TRUE(target->LoadDesignFile(path.c_str()));
    EXPECT_FALSE(target->IsModified());
    EXPECT_EQ(CountObjects(*target, 1), 1);
}

TEST_F(BinaryBoardReaderTest, TheImportFlagGoesToTheBoardsConfiguration) {
    PcbConfigMgr config;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    for (const uint8_t flag : {uint8_t{1}, uint8_t{0}}) {
        BoardFileOptions options;
        options.importFlag = flag;
        ASSERT_EQ(Read(options), PcbDesign::kReadLoaded);
        EXPECT_EQ(config.importFlag7837, flag);
    }
    SetConfigMgr(previous);
}

TEST_F(BinaryBoardReaderTest, CurrentStylesBeyondSixteenBitsAreLeftAsRead) {
    source.AddStyle(ObjKind::kPadStyle, "P2", Mil(30));
    for (const int32_t pad : {1, 0x10001}) {
        SCOPED_TRACE(pad);
        BoardFileOptions options;
        options.currentStyles[1] = pad;
        ASSERT_EQ(Read(options), PcbDesign::kReadLoaded);
        // 0x10001 would be 1 in 16 bits: the first style read stays current.
        EXPECT_EQ(target->GetPadStyles().GetCurrentIndex(), pad == 1 ? 1 : 0);
    }
}

TEST_F(BinaryBoardReaderTest, APlaneLayerOnANetTheFileLacksLosesItsNet) {
    source.Layer(boardtest::Board::kPlane).SetPlaneNet(9);
    ASSERT_EQ(Read({}), PcbDesign::kReadLoaded);
    EXPECT_EQ(target->GetPcbLayerMgr()->GetPcbLayer(boardtest::Board::kPlane)->GetPlaneNet(), 0);
}

TEST_F(BinaryBoardReaderTest, TheHeaderMustNameABoardOfAKnownFormat) {
    BoardFileOptions wrongType;
    wrongType.fileType = 1;
    EXPECT_EQ(Read(wrongType), PcbDesign::kReadFailed);
    BoardFileOptions newerFormat;
    newerFormat.formatVersion = 7;
    EXPECT_EQ(Read(newerFormat), PcbDesign::kReadFailed);
}

TEST_F(BinaryBoardReaderTest, TheRecordTableDecidesWhichObjectsAFileMakes) {
    BoardFileOptions outline;
    outline.objects = [](FileObj& s) {
        BoardOutlineObj board;
        board.Write(&s);
        WriteVia(s, 0);
    };
    ASSERT_EQ(Read(outline), PcbDesign::kReadLoaded);
    EXPECT_EQ(CountObjects(*target, PcbLayerMgr::kBoard), 0);  // read and dropped
    EXPECT_EQ(CountObjects(*target, 0), 1);
    for (const uint8_t type : {uint8_t{5}, uint8_t{128}}) {
        SCOPED_TRACE(int(type));
        BoardFileOptions unknown;
        unknown.objects = [type](FileObj& s) { WriteRaw(s, type); };
        test::AssertRecorder unregistered;
        EXPECT_EQ(Read(unknown), PcbDesign::kReadFailed);
    }
}

TEST_F(BinaryBoardReaderTest, APadOnANetTheFileLacksFailsTheRead) {
    // A net past the file's, or a negative index, which names none.
    for (const int32_t net : {7, -3}) {
        SCOPED_TRACE(net);
        BoardFileOptions pad;
        pad.objects = [net](FileObj& s) { WritePad(s, net); };
        EXPECT_EQ(Read(pad), PcbDesign::kReadFailed);
        // A via keeps to the board, on no net.
        BoardFileOptions via;
        via.objects = [net](FileObj& s) { WriteVia(s, net); };
        ASSERT_EQ(Read(via), PcbDesign::kReadLoaded);
        EXPECT_EQ(CountObjects(*target, 0), 1);
    }
}

TEST_F(BinaryBoardReaderTest, AnEmptyPadStyleSectionFailsCleanly) {
    BoardFileOptions options;
    options.padStyles = false;
    EXPECT_EQ(Read(options), PcbDesign::kReadFailed);
}

TEST_F(BinaryBoardReaderTest, OptionalSectionsAreReadByTheirCodesWhicheverArePresent) {
    // No change-logging section: the attributes after it are still read, with 5366 shown.
    BoardFileOptions noEco;
    noEco.ecoSection = false;
    noEco.attrSection = true;
    noEco.ignoredSection = true;
    noEco.netClass = "GND";
    ASSERT_EQ(Read(noEco), PcbDesign::kReadLoaded);
    EXPECT_NE(target->GetAttrMgr()->FindByName("BOARD_NOTE"), nullptr);
    EXPECT_NE(target->netClassMgr->FindClass("GND"), nullptr);
    ASSERT_EQ(boxes.Count(), 1U);
    EXPECT_NE(boxes.Last().caption.find("5366"), std::string::npos);

    // A file that ends after the board objects loads.
    boxes.Clear();
    BoardFileOptions bare;
    bare.ecoSection = false;
    EXPECT_EQ(Read(bare), PcbDesign::kReadLoaded);
    EXPECT_EQ(boxes.Count(), 0U);
}

TEST_F(BinaryBoardReaderTest, DamagedCopiesOfTheExampleOpenOrAreRefusedWithTheirMessage) {
    const std::filesystem::path example =
        std::filesystem::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples" / "generated.pcb";
    std::ifstream in(example, std::ios::binary);
    const std::vector<char> whole((std::istreambuf_iterator<char>(in)), {});
    const std::vector<size_t> blocks = test::CompressedBlockStarts(whole);
    ASSERT_GT(blocks.size(), 1U) << example;
    auto damaged = [&](int variant) { return test::DamagedCopy(whole, blocks, variant); };
    test::AssertRecorder inconsistencies;
    int32_t opened = 0;
    for (int variant = 0; variant < 300; ++variant) {
        SCOPED_TRACE(variant);
        const std::vector<char> bytes = damaged(variant);
        std::ofstream(path.str(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        NewTarget();
        boxes.Clear();
        if (target->LoadDesignFile(path.c_str())) {
            // A file that lost its change-logging section, or the objects after the damage,
            // says so and opens.
            ++opened;
            for (const plat::MessageBoxRequest& shown : boxes.Shown()) {
                const bool said = shown.caption.find("5366") != std::string::npos ||
                                  shown.caption.find("5526") != std::string::npos ||
                                  shown.caption.find("55270") != std::string::npos;
                EXPECT_TRUE(said) << shown.caption;
            }
        } else {
            ASSERT_GT(boxes.Count(), 0U);
            EXPECT_NE(boxes.Last().caption.find("5100"), std::string::npos) << boxes.Last().caption;
        }
    }
    // Damage in the blocks' padding or in values a reader takes as they come leaves a board.
    EXPECT_GT(opened, 0);
    EXPECT_LT(opened, 300);
}

// Single bytes of the bundled board changed where the reader once raised internal errors on
// its way to the refusal: a pad name that its record does not end, a net's list peeked at
// while the record before it was not read whole, a net of an index the set does not take, and
// a record of another kind among a pattern's graphics. Then a byte that once opened the board
// as a success with two pads of U15 taken off their net: their base records unpack with a
// negative net index, which names no net.
TEST_F(BinaryBoardReaderTest, DamageThatReachedTheRecordStreamsChecksIsTheFilesDamage) {
    struct Case {
        const char* file;
        size_t at;
        char value;
        bool refused;
    };
    const Case cases[] = {{"generated.pcb", 12967, '\xFF', false},
                          {"generated.pcb", 2834, '\0', false},
                          {"generated.pcb", 2737, '\x9C', false},
                          {"generated.pcb", 11807, '\x80', false},
                          {"generated.pcb", 11951, '\xE4', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " byte " + std::to_string(c.at));
        std::ifstream in(std::filesystem::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples" / c.file,
                         std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GT(bytes.size(), c.at);
        bytes[c.at] = c.value;
        std::ofstream(path.str(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        NewTarget();
        boxes.Clear();
        const bool opened = target->LoadDesignFile(path.c_str());
        EXPECT_FALSE(opened && c.refused);
        if (!opened) {
            ASSERT_GT(boxes.Count(), 0U);
            EXPECT_NE(boxes.Last().caption.find("5100"), std::string::npos) << boxes.Last().caption;
        }
    }
}

// The objects filed on every layer of the board.
int32_t CountBoardObjects(PcbDesign& board) {
    int32_t count = 0;
    for (int32_t layer = 0; layer < LayerMgr::kMaxLayers; ++layer) {
        count += std::max(CountObjects(board, layer), 0);
    }
    return count;
}

// Bits flipped, the file cut short and runs of bytes zeroed at seeded places: a copy that opens
// as a success holds every object of the file; one that opens with fewer says what it lacks,
// which makes the run a failure.
TEST_F(BinaryBoardReaderTest, ADamagedBoardThatOpensWithoutAllItsObjectsSaysSo) {
    const std::filesystem::path example =
        std::filesystem::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples" / "generated.pcb";
    std::ifstream in(example, std::ios::binary);
    const std::vector<char> whole((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(whole.size(), 1000U) << example;
    const auto open = [&](const std::vector<char>& bytes) {
        std::ofstream(path.str(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        NewTarget();
        boxes.Clear();
        plat::ResetFailedResults();
        return target->LoadDesignFile(path.c_str());
    };
    ASSERT_TRUE(open(whole));
    const int32_t held = CountBoardObjects(*target);
    ASSERT_GT(held, 100);
    test::AssertRecorder inconsistencies;
    std::mt19937 random(20261228);
    int32_t told = 0;
    for (int variant = 0; variant < 150; ++variant) {
        SCOPED_TRACE(variant);
        std::vector<char> bytes = whole;
        const size_t at = std::uniform_int_distribution<size_t>(8, bytes.size() - 1)(random);
        if (variant % 3 == 0) {
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << (variant % 8)));
        } else if (variant % 3 == 1) {
            bytes.resize(at);
        } else {
            const size_t run = std::uniform_int_distribution<size_t>(1, 64)(random);
            std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + run)),
                      0);
        }
        if (!open(bytes)) {
            continue;
        }
        if (plat::FailedResultCount() > 0) {
            ++told;
            ASSERT_GT(boxes.Count(), 0U);
            continue;
        }
        EXPECT_EQ(CountBoardObjects(*target), held);
    }
    EXPECT_GT(told, 0);
}

// An end record amid the board objects ends their list early: the objects after it are not
// read as objects, and the board that opens says it lacks them.
TEST_F(BinaryBoardReaderTest, AnObjectListEndedEarlySaysTheRestWasNotRead) {
    BoardFileOptions early;
    early.objects = [](FileObj& s) {
        WriteVia(s, 0);
        s.WriteEndRecord();
        WriteLine(s);
        WriteVia(s, 0);
    };
    plat::ResetFailedResults();
    ASSERT_EQ(Read(early), PcbDesign::kReadLoaded);
    EXPECT_EQ(CountObjects(*target, 0), 1);
    EXPECT_EQ(plat::FailedResultCount(), 1);
    ASSERT_EQ(boxes.Count(), 2U);
    EXPECT_NE(boxes.Last().caption.find("55264"), std::string::npos) << boxes.Last().caption;
    plat::ResetFailedResults();
}

TEST_F(BinaryBoardReaderTest, AnotherBoardGivesItsDrawingObjectsOnly) {
    BoardFileOptions options;
    options.objects = [](FileObj& s) {
        WriteVia(s, 0);
        WriteLine(s);
    };
    ASSERT_TRUE(boardtest::WriteBoardFile(source.design, path.str(), options));
    MorvelArray objects;
    ASSERT_EQ(source.design.ReadObjectsFromFile(path.c_str(), &objects, nullptr),
              PcbDesign::kReadLoaded);
    ASSERT_EQ(objects.GetCount(), 1);
    void* item = nullptr;
    ASSERT_TRUE(objects.First(&item));
    EXPECT_EQ(static_cast<DrawObj*>(item)->GetKind(), ObjKind::kLine);
    delete static_cast<DrawObj*>(item);

    test::TempPath text(".pcb");
    std::ofstream(text.str()) << "xx text\n";
    MorvelArray none;
    EXPECT_EQ(source.design.ReadObjectsFromFile(text.c_str(), &none, nullptr),
              PcbDesign::kReadFailed);
    ASSERT_EQ(boxes.Count(), 1U);
    EXPECT_NE(boxes.Last().caption.find("5102"), std::string::npos);
}

}  // namespace
