// Generated databases of both flavours open and convert to exactly the records they were
// written from.
#include <gtest/gtest.h>

#include "tests/cmn/olddb/OldDbFixture.h"

namespace {

// Generates a database from a seed, opens the written file and converts it back, then compares the
// result with the tree the generator filled while writing. The comparison goes record by record in
// the order both trees list them, so a changed order fails just as a changed value does. Boards
// and schematics share one helper, which picks the reader mode from the flavour. A last test skips
// conversion and holds the bundled example file to the bytes the generator encodes today.
class OldDbRoundTrip : public test::OldDbTest {
protected:
    // The ASSERT macros in here leave this helper but not the test that called it, which is why
    // the callers look at HasFailure() before they go on to the next seed.
    void ExpectRoundTrip(uint32_t seed, int32_t objects, int32_t flavour) {
        OldDbTree expected;
        const std::string path = Generated(seed, objects, expected, flavour);
        WrafReader reader(flavour == kMdFlavourBoard ? kWrafBoardMode : kWrafSchematicMode, 1.0);
        ASSERT_EQ(Open(reader, path, flavour), 0);
        OldDbTree got;
        std::string step;
        ASSERT_EQ(OldDbConvertAll(reader, path.c_str(), got, step), 0) << step << ", seed " << seed;
        const std::vector<const Wraf_Obj*> want = expected.Records();
        const std::vector<const Wraf_Obj*> have = got.Records();
        // Equal counts are required before the loop, since it indexes both lists with one i. The
        // per-kind counts in the message show which kind of record was lost or added.
        ASSERT_EQ(have.size(), want.size())
            << "seed " << seed << ": graphics " << got.graphics.size() << " of "
            << expected.graphics.size() << ", nets " << got.nets.size() << " of "
            << expected.nets.size() << ", definitions " << got.definitions.size() << " of "
            << expected.definitions.size() << ", instances " << got.instances.size() << " of "
            << expected.instances.size();
        for (size_t i = 0; i < want.size(); ++i) {
            if (!want[i]->Equals(*have[i])) {
                ADD_FAILURE() << "seed " << seed << ", record " << i << "\nwritten:\n"
                              << TextOf(const_cast<Wraf_Obj&>(*want[i])).substr(0, 3000)
                              << "\nconverted:\n"
                              << TextOf(const_cast<Wraf_Obj&>(*have[i])).substr(0, 3000);
                // Stops at the first record that differs, because one shifted record would make
                // the following ones differ too and flood the log.
                return;
            }
        }
        reader.CloseOldDatabase();
    }
};

TEST_F(OldDbRoundTrip, GeneratedBoardsConvertToTheTreeTheyWereWrittenFrom) {
    uint32_t seed = 1;
    for (const int32_t objects : {10, 100, 1000, 10000}) {
        // Six seeds each for 10 and 100 objects, one each for 1000 and 10000: seeds 1 to 6, 7 to
        // 12, 13 and 14. The large sizes run once to bound the time.
        for (int32_t n = 0; n < (objects <= 100 ? 6 : 1); ++n) {
            ExpectRoundTrip(seed++, objects, kMdFlavourBoard);
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST_F(OldDbRoundTrip, GeneratedSchematicsConvertToTheTreeTheyWereWrittenFrom) {
    for (uint32_t seed = 50; seed < 56; ++seed) {
        ExpectRoundTrip(seed, 200, kMdFlavourSchematic);
        if (HasFailure()) {
            return;
        }
    }
}

TEST_F(OldDbRoundTrip, TheBundledDatabaseIsTheGeneratorsOfItsSeed) {
    OldDbWriter writer(kMdFlavourBoard);
    OldDbTree expected;
    OldDbGenerator(2024, kMdFlavourBoard).Generate(300, writer, expected);
    md_shutdown();
    const std::vector<unsigned char> made = writer.Encode();
    std::FILE* file = std::fopen(ZENTOR_TEST_DATA "/../../examples/older.db", "rb");
    ASSERT_NE(file, nullptr);
    // One byte more than expected is read on purpose. A longer file then yields made.size() + 1
    // bytes and a shorter one fewer, so the comparison below catches both.
    std::vector<unsigned char> bundled(made.size() + 1);
    bundled.resize(std::fread(bundled.data(), 1, bundled.size(), file));
    std::fclose(file);
    EXPECT_TRUE(bundled == made) << "examples/older.db is not make_olddb examples/older.db 300 2024";
}

}  // namespace
