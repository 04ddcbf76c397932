// Generated drawings of every entity kind convert to the board objects their model expects.
#include <gtest/gtest.h>

#include <algorithm>

#include "bench/generators/DxfModel.h"
#include "tests/Pcb/dxf/DxfFixture.h"

namespace dxftest {
namespace {

// Converts generated drawings and compares the descriptions of the resulting board objects with
// those the generator predicts. ExpectModel sets up the manager from the drawing, converts it and
// compares sorted lists, so the order of the objects does not matter.
class GeneratedDxfTest : public DxfBoardTest {
protected:
    // The conversion's descriptions beside the model's, both sorted.
    void ExpectModel(const dxfgen::GeneratedDrawing& drawing) {
        // The fixture's own layer mapping has to go first, as the generated drawing brings its own
        // layers and block names.
        mgr.LayerMap().clear();
        dxfgen::MapLayersByName(mgr, drawing.layers, board.Layers());
        mgr.PadBlockNames() = drawing.padBlocks;
        mgr.PatternBlockNames() = drawing.patternBlocks;
        ASSERT_TRUE(Convert(drawing.bytes)) << (log.lines.empty() ? "" : log.lines.front());
        std::vector<std::string> made = dxfgen::Describe(out);
        std::vector<std::string> expected = drawing.expected;
        std::sort(made.begin(), made.end());
        std::sort(expected.begin(), expected.end());
        // With both ends given, mismatch stops at the end of the shorter list, so the lists are
        // equal only when both iterators reach their ends. Otherwise they point at the first
        // difference, which the message prints.
        const auto [a, b] = std::mismatch(made.begin(), made.end(), expected.begin(), expected.end());
        EXPECT_TRUE(a == made.end() && b == expected.end())
            << "made: " << (a != made.end() ? *a : "(end)") << "\nexpected: " << (b != expected.end() ? *b : "(end)");
        EXPECT_EQ(dxfgen::DigestOf(made), drawing.Digest());
    }
};

TEST_F(GeneratedDxfTest, DrawingsOfBothVersionsConvertToTheirModelsObjects) {
    for (dxfgen::DxfVersion version : {dxfgen::DxfVersion::kR12, dxfgen::DxfVersion::kR2000}) {
        for (int64_t entities : {10, 2000}) {
            SCOPED_TRACE(std::to_string(entities) + (version == dxfgen::DxfVersion::kR12 ? " R12" : " R2000"));
            // Objects of the previous round would otherwise still be in the list.
            DeleteDxfObjects(out);
            ExpectModel(dxfgen::MakeDrawing({entities, 7, version}));
        }
    }
}

}  // namespace
}  // namespace dxftest
