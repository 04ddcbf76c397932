// Every add-on name of the board viewer given nothing, and given every parameter id the
// functions read at sizes no record or number has: each answers one of the interface's codes,
// and the board is as it was but for what an add-on may change.
#include <gtest/gtest.h>

#include <set>

#include "bench/generators/BoardDigest.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "tests/Pcb/addon/KyxBoardFixture.h"
#include "tests/Pcb/print/PrintFixture.h"
#include "tests/support/AssertRecorder.h"

namespace test {
namespace {

// The codes the Parts give their functions.
const std::set<int32_t> kCodes = {
    0,     32004, 32005, 32006, 32007, 32012, 32102, 32103, 32106, 32121, 32122, 32124,
    32141, 32142, 32144, 32145, 32161, 32162, 32163, 32164, 32165, 32166, 32167, 32171,
    32172, 32174, 32176, 32178, 32181, 32185, 32197, 32199, 32216, 32217, 32221, 32224,
    32225, 32236, 32237, 32238, 32258,
};

// Every parameter id a function of the board viewer reads.
const int32_t kParameterIds[] = {1,  2,  5,  6,  7,  8,  11, 12, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 41,
                                 43, 47, 48, 49, 50, 51, 54, 57, 58, 59, 60, 72, 73, 74, 77,
                                 78, 79, 80, 81, 82};

// What an add-on may change: styles, print jobs' flags (and the highlights, which no part
// holds).
const std::set<std::string> kChangeable = {"pad styles", "via styles", "text styles",
                                           "print items", "program state"};

std::map<std::string, uint64_t> Unchangeable(PcbDesign& design) {
    std::map<std::string, uint64_t> parts = boardgen::DesignDigestParts(design);
    for (const std::string& name : kChangeable) {
        parts.erase(name);
    }
    return parts;
}

class KyxBadInput : public KyxBoardTest {};

TEST_F(KyxBadInput, EveryNameAnswersItsCodesToMissingAndMisSizedParametersAndKeepsTheBoard) {
    printtest::RecordedPages pages{plat::DeviceCaps{85, 110, 10, 10}};
    Start();
    printtest::HeldPrinter printer([&] { return pages.Make(); });
    const std::vector<std::string> names = KyxFunctionRegistry::Names();
    ASSERT_EQ(names.size(), 259u);
    const auto before = Unchangeable(Board());
    AssertRecorder internalErrors;
    for (const int32_t size : {0, 1, 3, 5000}) {
        KyxArgs arguments;
        if (size > 0) {
            const std::vector<uint8_t> bytes(static_cast<size_t>(size), 0xA5);
            for (const int32_t id : kParameterIds) {
                arguments.Bytes(id, bytes);
            }
        }
        for (const std::string& name : names) {
            // The session's own functions are the session test's.
            if (name == "KYX_TCloseDesign" || name == "KYX_TOpenDesign") {
                continue;
            }
            const int32_t code = Call(name.substr(5), arguments);
            EXPECT_TRUE(kCodes.count(code) != 0) << name << " given " << size << ": " << code;
        }
    }
    EXPECT_EQ(Unchangeable(Board()), before);
}

}  // namespace
}  // namespace test
