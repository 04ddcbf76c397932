// The board import's repair of repeated entry names.
#include <gtest/gtest.h>

#include "Pcb/import/WrafEntryRepair.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

TEST(WrafEntryRepairTest, RepeatedNameTakesTheFirstFreeSuffix) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    WrafEntryRepair reader;
    for (const char* name : {"R1", "R1", "R1_1"}) {
        reader.AddEntry(name);
    }
    reader.RenameDuplicates(42);
    EXPECT_EQ(reader.EntryName(1), "R1_2");
    EXPECT_EQ(reader.EntryName(2), "R1_1");
    ASSERT_EQ(reader.Log().size(), 1u);
    EXPECT_EQ(reader.Log()[0], "The name R1 appears twice: it is renamed R1_2 (entry 1, 42).");
    // The same repair again writes no second line.
    reader.AddEntry("R1");
    reader.Message(WrafEntryRepair::kDuplicateRenamed, {"R1", "R1_2", "1", "42"});
    EXPECT_EQ(reader.Log().size(), 1u);
}

}  // namespace
