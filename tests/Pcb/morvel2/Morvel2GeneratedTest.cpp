// Generated older text boards open, as the viewer opens files, to the board their model says:
// the census of the opened board is the model's, line for line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/generators/Morvel2Census.h"
#include "bench/generators/Morvel2Generator.h"
#include "tests/Pcb/morvel2/Morvel2Fixture.h"

namespace {

class GeneratedTest : public morvel2test::Morvel2Test {
protected:
    // Every line one side has and the other lacks.
    static std::string Difference(const std::vector<std::string>& expected,
                                  const std::vector<std::string>& actual) {
        std::string out;
        std::vector<std::string> missing;
        std::vector<std::string> extra;
        std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                            std::back_inserter(missing));
        std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                            std::back_inserter(extra));
        for (const std::string& line : missing) {
            out += "  expected: " + line + "\n";
        }
        for (const std::string& line : extra) {
            out += "  opened:   " + line + "\n";
        }
        return out;
    }
};

TEST_F(GeneratedTest, GeneratedBoardsOpenToTheirModelsCensus) {
    struct Case {
        int64_t statements;
        uint32_t seed;
    };
    for (const Case& c :
         std::vector<Case>{{10, 1}, {10, 2}, {80, 11}, {400, 3}, {400, 4}, {3000, 5}}) {
        const morvel2gen::GeneratedOlderBoard board =
            morvel2gen::MakeOlderBoard(c.statements, c.seed);
        EXPECT_EQ(board.statements, c.statements);
        ASSERT_TRUE(Open(board.text)) << c.statements << " statements, seed " << c.seed;
        const std::vector<std::string> census = morvel2gen::TakeMorvel2Census(*design);
        EXPECT_EQ(census, board.census) << c.statements << " statements, seed " << c.seed << "\n"
                                        << Difference(board.census, census);
    }
}

}  // namespace
