// Seams installed for an object's life: what is current while it lives, what comes back when
// it goes, and when an owned object is deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmn/util/ScopedSeam.h"

namespace test {
namespace {

struct Hooks {
    virtual ~Hooks() = default;
    virtual std::string Name() const { return "default"; }
};

Hooks* installed = nullptr;
Hooks* SetHooks(Hooks* hooks) {
    Hooks* previous = installed;
    installed = hooks;
    return previous;
}

std::vector<std::string> events;

// Records its own deletion and whether it was still installed then.
struct NamedHooks : Hooks {
    explicit NamedHooks(std::string name) : name(std::move(name)) {}
    ~NamedHooks() override {
        events.push_back(name + (installed == this ? " deleted while installed" : " deleted"));
    }
    std::string Name() const override { return name; }
    std::string name;
};

// Two seams of one owner, as a program holds them.
struct TwoSeams {
    ScopedSeam<SetHooks> first{std::make_unique<NamedHooks>("first")};
    ScopedSeam<SetHooks> second{std::make_unique<NamedHooks>("second")};
};

class ScopedSeamTest : public testing::Test {
protected:
    void SetUp() override {
        installed = nullptr;
        events.clear();
    }
};

TEST_F(ScopedSeamTest, MembersInstallInOrderAndPutBackInReverseAfterDeletingTheirOwn) {
    Hooks outer;
    SetHooks(&outer);
    {
        TwoSeams seams;
        ASSERT_NE(installed, nullptr);
        EXPECT_EQ(installed->Name(), "second");
    }
    EXPECT_EQ(installed, &outer);
    EXPECT_EQ(events, (std::vector<std::string>{"second deleted", "first deleted"}));
}

TEST_F(ScopedSeamTest, ABorrowedValueIsPutBackButNotDeleted) {
    NamedHooks kept("kept");
    {
        ScopedSeam<SetHooks> seam(&kept);
        EXPECT_EQ(installed, &kept);
    }
    EXPECT_EQ(installed, nullptr);
    EXPECT_TRUE(events.empty());
}

using Classifier = int (*)(const char*);
Classifier classifier = nullptr;
void SetClassifier(Classifier value) { classifier = value; }
int Three(const char*) { return 3; }

TEST_F(ScopedSeamTest, ASeamWhoseSetterAnswersNothingGoesBackToNone) {
    {
        ScopedSeam<SetClassifier> seam(Three);
        ASSERT_NE(classifier, nullptr);
        EXPECT_EQ(classifier("name"), 3);
    }
    EXPECT_EQ(classifier, nullptr);
}

TEST_F(ScopedSeamTest, StepsUndoInReverseOrder) {
    struct Steps {
        ScopedStep a{[] { events.push_back("run a"); }, [] { events.push_back("undo a"); }};
        ScopedStep b{[] { events.push_back("run b"); }, [] { events.push_back("undo b"); }};
    };
    { Steps steps; }
    EXPECT_EQ(events, (std::vector<std::string>{"run a", "run b", "undo b", "undo a"}));
}

}  // namespace
}  // namespace test
