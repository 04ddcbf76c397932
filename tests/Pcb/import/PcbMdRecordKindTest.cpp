#include "Pcb/import/PcbMdRecordKind.h"

#include <gtest/gtest.h>

#include "cmn/interchange/WrafObj3.h"

namespace {

// The answer must be the cast chain's: a derived class counts as its first listed base, and
// asking again for a class already seen gives the same answer.
TEST(PcbMdRecordKind, AnswersAsTheChainOfCastsDoesForEveryClass) {
    PcbMdRecordKind<Wraf_Pl, Wraf_Iat, Wraf_Nat> kinds;
    using Kinds = decltype(kinds);
    const Wraf_Pl place;
    const Wraf_Iat setting;
    const Wraf_Nat derived;  // a Wraf_Iat as well: the earlier class in the list wins
    const Wraf_Sc other;
    const struct {
        const Wraf_Obj* record;
        int32_t kind;
    } cases[] = {{&place, 0}, {&derived, 1}, {&setting, 1}, {&other, Kinds::kNone}};
    for (int32_t round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            EXPECT_EQ(kinds.Of(*c.record), c.kind) << typeid(*c.record).name() << round;
        }
    }
    PcbMdRecordKind<Wraf_Nat, Wraf_Iat> derivedFirst;
    EXPECT_EQ(derivedFirst.Of(setting), 1);
    EXPECT_EQ(derivedFirst.Of(derived), 0);
}

}  // namespace
