// Generated record trees of every kind, written as interchange text and read back: every
// record and field comes back equal. The settings the option records carry come back too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/generators/WrafGenerator.h"
#include "bench/generators/WrafWriter.h"
#include "cmn/shell/WinUtil.h"
#include "tests/cmn/interchange/WrafTextFixture.h"

namespace {

using test::WrafTextTest;

// Generates record trees from fixed seeds, writes them as text, reads that text back and compares
// the two sides with Equals. Settings carry from record to record, so both sides must begin alike:
// TextOf makes a new writer and FreshReader resets WrafState() just before the read. The same mode
// has to go to generator, writer and reader, because it changes how a pin is read. The last test
// sends the settings alone through the same path.
class WrafRoundTrip : public WrafTextTest {
protected:
    // A reader's start: fresh settings in the mode, the layer map installed.
    void FreshReader(int32_t mode) {
        // The reset comes first because the mode and the layer map are part of the state it
        // clears.
        ResetWrafState();
        WrafState().mode = mode;
        WrafState().layerMap = &layers;
    }

    // The text of the records, written by a fresh writer.
    std::string TextOf(std::vector<std::unique_ptr<Wraf_Obj>>& records, int32_t mode) {
        // One writer takes the records in order, as one reader state will run through them when
        // the text is read.
        WrafWriter writer(&layers, mode);
        for (auto& record : records) {
            writer.Write(*record);
        }
        return writer.TakeText();
    }

    // Writes the records, reads them back and compares them record by record.
    void ExpectRoundTrip(std::vector<std::unique_ptr<Wraf_Obj>>& records, int32_t mode,
                         const std::string& what) {
        const std::string text = TextOf(records, mode);
        FreshReader(mode);
        std::vector<std::unique_ptr<Wraf_Obj>> back;
        // A failed assertion leaves this helper but not the calling test, so the trees after it
        // are still tried. The size of back tells how many records were read before the failure.
        ASSERT_TRUE(ReadWrafText(text, back)) << what << " at record " << back.size() << "\n"
                                              << text.substr(0, 2000);
        ASSERT_EQ(back.size(), records.size()) << what;
        for (size_t i = 0; i < records.size(); ++i) {
            if (!records[i]->Equals(*back[i])) {
                // Both written again from the same start show where they part.
                std::vector<std::unique_ptr<Wraf_Obj>> one;
                // Takes the record out of the caller's list and leaves a null pointer there, so
                // the list is no longer whole after a mismatch is reported.
                one.push_back(std::move(records[i]));
                const std::string written = TextOf(one, mode);
                one[0] = std::move(back[i]);
                const std::string read = TextOf(one, mode);
                size_t at = 0;
                while (at < written.size() && at < read.size() && written[at] == read[at]) {
                    ++at;
                }
                // Starts 300 characters before the difference: at 1000 the 600 shown run from 700.
                // The test keeps the unsigned subtraction from wrapping when the difference comes
                // earlier. As at never passes the end of either text, substr gets a valid start.
                const size_t from = at > 300 ? at - 300 : 0;
                ADD_FAILURE() << what << ": record " << i << " differs from character " << at
                              << "\nwritten:\n" << written.substr(from, 600)
                              << "\nread back:\n" << read.substr(from, 600);
                return;
            }
        }
    }
};

TEST_F(WrafRoundTrip, TreesOfEveryKindAndSizeReadBackEqual) {
    uint32_t seed = 1;
    for (const int32_t mode : {kWrafBoardMode, kWrafSchematicMode}) {
        for (const int32_t size : {1, 10, 100, 1000}) {
            for (const int32_t kind : WrafTreeGenerator::TopKinds()) {
                // The seed rises with each tree, so a failure repeats on the next run. Adding a
                // mode, size or kind shifts the seeds of the trees after it.
                WrafTreeGenerator generator(seed++, mode);
                std::vector<std::unique_ptr<Wraf_Obj>> records;
                records.push_back(generator.Generate(kind, size));
                ExpectRoundTrip(records, mode,
                                "kind " + std::to_string(kind) + " of " + std::to_string(size) +
                                    " records, mode " + std::to_string(mode));
            }
        }
    }
}

TEST_F(WrafRoundTrip, TenThousandRecordsInOneTreeAndInManyReadBackEqual) {
    for (const int32_t kind : {WrafKeyword::PIC, WrafKeyword::COMP_DEF, WrafKeyword::ATR}) {
        WrafTreeGenerator generator(100 + static_cast<uint32_t>(kind), kWrafBoardMode);
        std::vector<std::unique_ptr<Wraf_Obj>> records;
        records.push_back(generator.Generate(kind, 10000));
        ExpectRoundTrip(records, kWrafBoardMode, "one tree of kind " + std::to_string(kind));
    }
    WrafTreeGenerator generator(7, kWrafSchematicMode);
    std::vector<std::unique_ptr<Wraf_Obj>> records = generator.GenerateMany(10000);
    // The trees hold every kind of record the text can give.
    const std::string text = TextOf(records, kWrafSchematicMode);
    for (const uint32_t* id = WrafKeyword::kAll; *id != 0; ++id) {
        const std::unique_ptr<Wraf_Obj> kind = WrafMakeRecord(static_cast<int32_t>(*id));
        // Keywords without a record give null. Options are written in brackets, so the search for
        // a brace would miss them, and COMPONENT skips its block without keeping it.
        if (kind != nullptr && !WrafKeyword::IsOption(kind->keywordId) &&
            kind->keywordId != WrafKeyword::COMPONENT) {
            // The brace before and the space after make the match a whole keyword: "{P " is not
            // found in "{Pad ".
            EXPECT_NE(text.find("{" + LoadResString(*id) + " "), std::string::npos) << *id;
        }
    }
    ExpectRoundTrip(records, kWrafSchematicMode, "many trees");
}

TEST_F(WrafRoundTrip, TheOptionRecordsCarryEverySetting) {
    WrafTreeGenerator generator(3, kWrafBoardMode);
    WrafReaderState settings = generator.RandomSettings();
    WrafWriter writer(&layers, kWrafBoardMode);
    writer.WriteSettings(settings);
    FreshReader(kWrafBoardMode);
    std::vector<std::unique_ptr<Wraf_Obj>> none;
    ASSERT_TRUE(ReadWrafText(writer.Text(), none)) << writer.Text();
    EXPECT_TRUE(none.empty());
    // The text does not carry the mode and the layer map, so they are copied from the reader and
    // the comparison is left to the settings the options do carry.
    settings.mode = WrafState().mode;
    settings.layerMap = WrafState().layerMap;
    EXPECT_TRUE(WrafState() == settings) << writer.Text();
}

}  // namespace
