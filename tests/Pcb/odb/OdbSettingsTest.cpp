// The ODB++ settings a board keeps: the layer record as a value, its stored record read field
// by field, the settings section of the binary board file and the text design format's block,
// which a save as text writes back.
#include <gtest/gtest.h>

#include "Pcb/ascii/TextDesignWriter.h"
#include "bench/generators/BoardWriter.h"
#include "bench/generators/GeneratedOdbSettings.h"
#include "tests/Pcb/odb/OdbFixture.h"
#include "tests/support/DesignFileWriter.h"

namespace odbtest {
namespace {

TEST(ODBLayerTest, TheTypeDecidesTheContext) {
    ODBLayer record;
    // The first entry spells out std::pair so that the type of the list can be deduced; the others
    // follow it.
    for (const auto& [type, context] : {std::pair{ODBLayer::kDocument, ODBLayer::kContextMisc},
                                        {ODBLayer::kComponent, ODBLayer::kContextMisc},
                                        {ODBLayer::kSignal, ODBLayer::kContextBoard},
                                        {ODBLayer::kDrill, ODBLayer::kContextBoard}}) {
        // The record first gets the other context, so the check passes only if SetLayerType really
        // changes it. The subtraction relies on the two contexts being 0 and 1.
        record.SetContext(1 - context);
        record.SetLayerType(type);
        EXPECT_EQ(context, record.GetContext()) << type;
    }
}

TEST(ODBLayerTest, IncludedLayersMoveToTheEndAndACopyIsEqual) {
    ODBLayer record = Record("Top");
    record.AddIncludedLayer("Top");
    record.AddIncludedLayer("Bottom");
    // Names are compared without regard to case, and a repeated one moves to the end in its new
    // spelling: Top, Bottom becomes Bottom, TOP. A record may also include a layer of its own
    // name.
    record.AddIncludedLayer("TOP");
    EXPECT_EQ((std::vector<std::string>{"Bottom", "TOP"}), record.GetIncludedLayers());
    record.RemoveIncludedLayer("bottom");
    // Removing a name that isn't in the list changes nothing.
    record.RemoveIncludedLayer("Inner");
    EXPECT_EQ(std::vector<std::string>{"TOP"}, record.GetIncludedLayers());

    record.SetPolarity(ODBLayer::kNegative);
    record.SetStartLayer("Top");
    record.SetEndLayer("Bottom");
    record.mirror = record.title = record.nonPlatedHoles = true;
    const ODBLayer copy(record);
    EXPECT_TRUE(copy == record);
    ODBLayer assigned;
    assigned = record;
    EXPECT_TRUE(assigned == record);
    // One differing flag is enough to make two records unequal, which the round trips below depend
    // on.
    assigned.valueText = true;
    EXPECT_FALSE(assigned == record);
}

// Settings records as a file stores them: the folder with the view-log flag, then layer
// records written field by field with the given flag bytes and polarity.
class StoredSettings : public OdbBoard {
protected:
    // The fields a test varies. The polarity and the selected flag are raw numbers, so that values
    // a record would not write itself, such as 2, can be stored.
    struct Stored {
        std::string name;
        int16_t polarity = 0;
        uint8_t selected = 1;
        std::vector<std::string> included;
    };

    // Writes the settings record and the layer records to memory, goes back to the start and reads
    // them as a board file would. Without the flag the settings record ends after the folder.
    bool ReadStored(const std::vector<Stored>& layers, bool withFlag) {
        test::MemoryRecordStream stream;
        EXPECT_TRUE(stream.OpenWrite());
        EXPECT_TRUE(stream.BeginRecord(ODBMgr::kSettingsRecord) &&
                    stream.PutString("C:\\jobs\\board") && (!withFlag || stream.PutInt16(1)) &&
                    stream.EndRecord());
        for (const Stored& layer : layers) {
            // The order of the fields is the format: name, context, type, polarity, start layer,
            // end layer, selected, then the other flags.
            bool ok = stream.BeginRecord(ODBLayer::kRecordType) &&
                      stream.PutString(layer.name.c_str()) && stream.PutInt16(0) &&
                      stream.PutInt16(ODBLayer::kSignal) && stream.PutInt16(layer.polarity) &&
                      stream.PutString("") && stream.PutString("") &&
                      stream.PutByte(layer.selected);
            // Ten more flags follow the selected one, all set, which is why the tests can expect
            // pads and nonPlatedHoles to be true.
            for (int32_t flag = 1; flag < 11; ++flag) {
                ok = ok && stream.PutByte(1);
            }
            // No count is stored for the included layers; they are simply the last strings of the
            // record, up to its end.
            for (const std::string& name : layer.included) {
                ok = ok && stream.PutString(name.c_str());
            }
            EXPECT_TRUE(ok && stream.EndRecord());
        }
        EXPECT_TRUE(stream.WriteEndRecord() && stream.Rewind());
        // ReadSettings starts with the settings record already current and goes on to the layer
        // records by itself, so this read has to come first.
        EXPECT_TRUE(stream.ReadRecord(ODBMgr::kSettingsRecord));
        return Odb().ReadSettings(&stream);
    }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& layer : Odb().GetLayers()) {
            names.push_back(layer->GetName());
        }
        return names;
    }
};

TEST_F(StoredSettings, RecordsReadFieldByFieldAndOnlyAByteOfOneSetsAFlag) {
    // The second record has polarity 1, which is negative, and a selected byte of 2, which must
    // read as not selected although it isn't zero.
    ASSERT_TRUE(ReadStored({{"Top", 0, 1, {"Bottom", "Inner"}}, {"Bottom", 1, 2, {}}}, true));
    // The backslashes stay as they were stored, and a forward slash is added at the end.
    EXPECT_EQ("C:\\jobs\\board/", Odb().GetOutputFolder());
    EXPECT_TRUE(Odb().viewLog);
    ASSERT_EQ((std::vector<std::string>{"Top", "Bottom"}), Names());
    const ODBLayer& top = *Odb().GetLayers()[0];
    // After a read the first record is the current one.
    EXPECT_EQ(&top, Odb().GetCurrentLayer());
    EXPECT_TRUE(top.selected && top.pads && top.nonPlatedHoles);
    EXPECT_EQ((std::vector<std::string>{"Bottom", "Inner"}), top.GetIncludedLayers());
    const ODBLayer& bottom = *Odb().GetLayers()[1];
    EXPECT_FALSE(bottom.selected);
    EXPECT_EQ(ODBLayer::kNegative, bottom.GetPolarity());
}

TEST_F(StoredSettings, ABadRecordEndsTheListAndTheReadFails) {
    // Polarity 2 fails the record; a name another record has would write into its folder.
    EXPECT_FALSE(ReadStored({{"Top", 0, 1, {}}, {"Inner", 2, 1, {}}, {"Bottom", 0, 1, {}}}, false));
    // The records before the bad one stay, and the good "Bottom" after it is not read.
    EXPECT_EQ(std::vector<std::string>{"Top"}, Names());
    // The settings record was stored without its flag, so the view-log choice is off.
    EXPECT_FALSE(Odb().viewLog);
    // Drops the record of the first read, so that the names checked below come from the second one
    // alone.
    Odb().ClearLayers();
    // "TOP" counts as the same name as "Top", so the list ends there although the record itself is
    // well formed.
    EXPECT_FALSE(ReadStored({{"Top", 0, 1, {}}, {"TOP", 0, 1, {}}, {"Bottom", 0, 1, {}}}, true));
    EXPECT_EQ(std::vector<std::string>{"Top"}, Names());
}

// The settings travel with the board: through the binary file's section and through the text
// design file that a save as text writes, and back.
TEST_F(GeneratedOdbBoard, SettingsSurviveTheBinaryFileAndASaveAsText) {
    // A copy, not a reference, because ClearLayers below drops the board's own records. The
    // changes give it values that have to survive both formats.
    ODBLayer top = *Odb().GetLayers().front();
    top.AddIncludedLayer("Bottom");
    top.AddIncludedLayer("Top Silk");
    top.SetPolarity(ODBLayer::kNegative);
    top.selected = false;
    std::vector<ODBLayer> records;
    records.push_back(top);
    for (size_t i = 1; i < Odb().GetLayers().size(); ++i) {
        records.push_back(*Odb().GetLayers()[i]);
    }
    // Comes after all the records have been copied; they are then added again in the same order,
    // with the changed one in front.
    Odb().ClearLayers();
    for (const ODBLayer& record : records) {
        AddRecord(record);
    }
    Odb().viewLog = true;
    // Keeps the comparison from passing on a board with few records or none.
    ASSERT_GE(records.size(), 12u);

    // Compares folder, view-log flag and records in order. The size is asserted first because the
    // loop indexes the other list; a failed ASSERT leaves just this lambda.
    auto expectSame = [&](PcbDesign& other, const char* how) {
        const ODBMgr& odb = other.GetOdbMgr();
        EXPECT_EQ(Odb().GetOutputFolder(), odb.GetOutputFolder()) << how;
        EXPECT_TRUE(odb.viewLog) << how;
        ASSERT_EQ(records.size(), odb.GetLayers().size()) << how;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_TRUE(records[i] == *odb.GetLayers()[i]) << how << " " << records[i].GetName();
        }
    };
    const std::string binary = (Folder() / "board.pcb").string();
    ASSERT_TRUE(boardgen::WriteBoardFile(Design(), binary));
    PcbDesign fromBinary;
    {
        // The design being opened is the current one while the file is read, and the block ends
        // that before the comparison.
        test::ScopedCurrentContext current(nullptr, nullptr, &fromBinary);
        ASSERT_TRUE(fromBinary.OnOpenDocument(binary));
    }
    expectSame(fromBinary, "binary");
    const std::string text = (Folder() / "board.txt").string();
    {
        // The text is saved from the design read out of the binary file, not from the original, so
        // a value has to pass through both formats in turn to match at the end.
        test::ScopedCurrentContext current(nullptr, nullptr, &fromBinary);
        ASSERT_TRUE(SaveTextDesign(fromBinary, text));
    }
    PcbDesign fromText;
    {
        test::ScopedCurrentContext current(nullptr, nullptr, &fromText);
        ASSERT_TRUE(fromText.OnOpenDocument(text));
    }
    expectSame(fromText, "text");
}

TEST_F(GeneratedOdbBoard, TheTextBlockSkipsEmptyIncludedLayersAndDefaultsTheViewLogOff) {
    // Cleared together with the folder, so that the layer found after reading can come only from
    // the block put in below.
    Odb().ClearLayers();
    Odb().SetOutputFolder("");
    const std::string path = (Folder() / "settings.txt").string();
    ASSERT_TRUE(SaveTextDesign(Design(), path));
    std::string text = dsntest::ReadText(path);
    // Finds the last closing bracket of a section that is followed by the bracket closing the
    // whole design.
    const size_t end = text.rfind(")\n)");
    ASSERT_NE(std::string::npos, end);
    // One past the match is just behind the section's bracket, so the block lands as the last
    // section inside the design and the final bracket still closes it.
    text.insert(end + 1,
                "\n(ODBSETTINGS (OUTPUTPATH \"jobs\")"
                " (ODBLAYERDEF (ODBLAYERNAME \"Top\") (ODBLAYERCONTEXT ODBBOARD)"
                " (ODBLAYERLAYERTYPE ODBPOWERGROUND) (ODBLAYERPOLARITY ODBPOSITIVE)"
                " (ODBLAYERSTARTLAYER \"\") (ODBLAYERENDLAYER \"\") (ODBLAYERISSELECTED TRUE)"
                " (ODBLAYERMIRROR FALSE) (ODBLAYERPADS TRUE) (ODBLAYERVIAS FALSE)"
                " (ODBLAYERREFDES FALSE) (ODBLAYERTYPE FALSE) (ODBLAYERVALUE TRUE)"
                " (ODBLAYERTITLE FALSE) (ODBLAYERNOMTHOLECU FALSE) (ODBLAYERPLATEDHOLES FALSE)"
                " (ODBLAYERNONPLATEDHOLES FALSE) (ODBLAYERINCLUDEDLAYER \"\")"
                " (ODBLAYERINCLUDEDLAYER \"Bottom\")))");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the design is opened.
    std::ofstream(path, std::ios::binary) << text;
    PcbDesign read;
    {
        test::ScopedCurrentContext current(nullptr, nullptr, &read);
        ASSERT_TRUE(read.OnOpenDocument(path));
    }
    const ODBMgr& odb = read.GetOdbMgr();
    // The folder gets its closing separator on reading from text too.
    EXPECT_EQ("jobs/", odb.GetOutputFolder());
    // The block has no entry for the view log, and the flag must then be off.
    EXPECT_FALSE(odb.viewLog);
    ASSERT_EQ(1u, odb.GetLayers().size());
    const ODBLayer& top = *odb.GetLayers()[0];
    EXPECT_EQ(ODBLayer::kPowerGround, top.GetLayerType());
    EXPECT_TRUE(top.selected && top.pads && top.valueText);
    EXPECT_FALSE(top.vias || top.refDes);
    // Of the two included layers in the block, the one with the empty name is dropped.
    EXPECT_EQ(std::vector<std::string>{"Bottom"}, top.GetIncludedLayers());
}

}  // namespace
}  // namespace odbtest
