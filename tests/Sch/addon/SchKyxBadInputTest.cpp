// Every add-on name of the schematic viewer given nothing, and given every parameter id the
// functions read at sizes no record or number has: each answers one of the interface's codes.
// The names that would change a schematic answer 32121 whatever they are given.
#include <set>

#include "cmn/addon/KyxFunctionRegistry.h"
#include "tests/Sch/addon/SchKyxFixture.h"
#include "tests/support/AssertRecorder.h"

namespace test {
namespace {

// The codes the interface gives its functions.
const std::set<int32_t> kCodes = {
    0,     32004, 32005, 32006, 32007, 32012, 32102, 32103, 32106, 32121, 32122, 32124,
    32141, 32142, 32144, 32145, 32161, 32162, 32163, 32164, 32165, 32166, 32167, 32171,
    32172, 32174, 32176, 32178, 32181, 32185, 32197, 32199, 32216, 32217, 32221, 32224,
    32225, 32236, 32237, 32238, 32258,
};

// Every parameter id a function of either viewer reads.
const int32_t kParameterIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  11, 12, 14, 15, 16, 17, 18,
                                 19, 20, 21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                 36, 37, 40, 41, 43, 45, 47, 48, 49, 50, 51, 54, 55, 57, 58,
                                 59, 60, 61, 72, 73, 74, 77, 78, 79, 80, 81, 82};

// The schematic names that would change a design.
const char* const kChanges[] = {
    "SaveDesign",      "ModifyDesignInfo",    "AddNetNode",        "DeleteNetNode",
    "ModifySymbolAttribute", "AddCompAttribute", "ModifyCompAttribute", "DeleteCompAttribute",
    "PlaceBus",        "PlaceField",          "PlacePin",          "PlacePort",
    "PlaceSymbol",     "PlaceWire",           "ModifyBus",         "ModifyField",
    "ModifyPin",       "ModifyPort",          "ModifySymbol",      "ModifyWire",
    "DeleteBus",       "DeleteField",         "DeletePin",         "DeletePort",
    "DeleteSymbol",    "DeleteWire",          "FlipBus",           "FlipPin",
    "FlipPort",        "FlipSymbol",          "FlipWire",          "RotateBus",
    "RotatePin",       "RotatePort",          "RotateSymbol",      "RotateWire",
    "MoveBus",         "MovePin",             "MovePort",          "MoveSymbol",
    "MoveWire",        "AddSheet",
};

// The sizes of the run's parameters: none at all, then every id at sizes no record or number
// has.
const int32_t kSizes[] = {0, 1, 3, 5000};

void FillBadArguments(int32_t size, KyxArgs& arguments) {
    if (size == 0) {
        return;
    }
    const std::vector<uint8_t> bytes(static_cast<size_t>(size), 0xA5);
    for (const int32_t id : kParameterIds) {
        arguments.Bytes(id, bytes);
    }
}

class SchKyxBadInput : public SchKyxTest {};

TEST_F(SchKyxBadInput, EveryNameAnswersAnInterfaceCodeToMissingAndMisSizedParameters) {
    Start();
    const std::vector<std::string> names = KyxFunctionRegistry::Names();
    ASSERT_EQ(names.size(), 208u);
    ASSERT_EQ(names.size(), KyxFunctionRegistry::Count());
    // A close without a session is the one internal check these calls may raise.
    AssertRecorder internalErrors;
    for (const int32_t size : kSizes) {
        KyxArgs arguments;
        FillBadArguments(size, arguments);
        for (const std::string& name : names) {
            const int32_t code = Call(name.substr(5), arguments);
            EXPECT_TRUE(kCodes.count(code) != 0) << name << " given " << size << ": " << code;
        }
    }
    for (const AssertionReport& report : internalErrors.Reports()) {
        EXPECT_EQ(report.source, "Sch/SchKyx") << report.line;
    }
}

TEST_F(SchKyxBadInput, TheChangesAnswerNotSupportedWhateverTheyAreGiven) {
    Start();
    ASSERT_EQ(std::size(kChanges), 42u);
    for (const int32_t size : kSizes) {
        KyxArgs arguments;
        FillBadArguments(size, arguments);
        for (const char* name : kChanges) {
            EXPECT_EQ(Call(name, arguments), Kyx::kNotSupported) << name << " given " << size;
        }
    }
    ASSERT_EQ(Open(), Kyx::kDone);
    for (const char* name : kChanges) {
        EXPECT_EQ(Call(name), Kyx::kNotSupported) << name << " in a session";
    }
}

}  // namespace
}  // namespace test
