// The bundled older text board and damaged copies of it: the example opens to its model's
// census; every copy cut, flipped, with lines doubled or dropped, huge numbers or long words
// opens or fails with a box of the reader's, and a failed one is freed whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/generators/Morvel2Census.h"
#include "bench/generators/Morvel2Generator.h"
#include "tests/Pcb/morvel2/Morvel2Fixture.h"

namespace {

std::string Example() {
    const std::filesystem::path path =
        std::filesystem::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples" / "older-text.brd";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A small generator of the test's own, the same on every run.
class Damage {
public:
    explicit Damage(uint64_t seed)
        : state_(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    size_t Below(size_t n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return n == 0 ? 0 : static_cast<size_t>((state_ >> 33) % n);
    }
    // One of the damages, somewhere in the text.
    void Apply(std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        if (lines.empty()) {
            return;
        }
        const size_t at = Below(lines.size());
        switch (Below(7)) {
            case 0:
                text.resize(Below(text.size()));
                return;
            case 1:
                if (!text.empty()) {
                    text[Below(text.size())] ^= static_cast<char>(1 << Below(8));
                }
                return;
            case 2:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
                break;
            case 3: {
                std::string& line = lines[at];
                const size_t digit = line.find_first_of("0123456789", Below(line.size()));
                if (digit != std::string::npos) {
                    line.insert(digit, "99999999999999999999");
                }
                break;
            }
            case 4:
                lines[at].insert(Below(lines[at].size()),
                                 " " + std::string(60 + Below(80), 'W') + " ");
                break;
            case 5:
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                std::swap(lines[at], lines[Below(lines.size())]);
                break;
        }
        text.clear();
        for (const std::string& line : lines) {
            text += line + "\n";
        }
    }

private:
    uint64_t state_;
};

class ExampleTest : public morvel2test::Morvel2Test {
protected:
    // Opens or fails with the reader's box (or, when its first line went, the dispatcher's).
    void ExpectOpensOrSaysWhy(const std::string& text, int copy) {
        if (Open(text)) {
            return;
        }
        static const std::set<std::string> kFailures = {"5015", "5100", "5588",
                                                        "5592", "5593", "5604"};
        bool said = false;
        for (const plat::MessageBoxRequest& shown : boxes.Shown()) {
            for (const std::string& id : kFailures) {
                said |= shown.caption.find(id) != std::string::npos;
            }
        }
        EXPECT_TRUE(said) << "copy " << copy << " failed without a word:\n" << text.substr(0, 600);
        // What the failed import made goes with the document.
        context_.reset();
        design.reset();
    }
};

TEST_F(ExampleTest, TheExampleOpensToItsModelsCensus) {
    const std::string text = Example();
    const morvel2gen::GeneratedOlderBoard board =
        morvel2gen::MakeOlderBoard(morvel2gen::kExampleStatements, morvel2gen::kExampleSeed);
    EXPECT_EQ(text, board.text);
    ASSERT_TRUE(Open(text));
    EXPECT_EQ(morvel2gen::TakeMorvel2Census(*design), board.census);
}

// Three hundred copies in four runs, so that the shards share them.
class DamagedCopiesTest : public ExampleTest, public testing::WithParamInterface<int> {};

TEST_P(DamagedCopiesTest, EachOpensOrFailsWithTheReadersBox) {
    const std::string example = Example();
    ASSERT_FALSE(example.empty());
    for (int copy = GetParam() * 75; copy < (GetParam() + 1) * 75; ++copy) {
        Damage damage(static_cast<uint64_t>(copy) + 1);
        std::string text = example;
        for (size_t times = 1 + damage.Below(3); times > 0; --times) {
            damage.Apply(text);
        }
        ExpectOpensOrSaysWhy(text, copy);
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedCopiesTest, testing::Range(0, 4));

}  // namespace
