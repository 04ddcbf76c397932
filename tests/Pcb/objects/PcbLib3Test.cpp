// Patterns from library components: the pad count check, the placeholder pattern, and the
// contact point and line split helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/objects/PcbLib3.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/fixtures/PatternFixture.h"

namespace {

using boardtest::Mil;

// One open library with component C4 (four pins, pattern P3) and C0 (no pattern).
class OneLibrary : public ComponentLibraries {
public:
    // Installs this object as the current library provider and keeps the one it replaced; the
    // destructor puts that one back, so no dangling pointer to a finished test's object stays
    // registered.
    explicit OneLibrary(boardtest::PatternBoard& b) : board(b), previous(SetComponentLibraries(this)) {}
    ~OneLibrary() override { SetComponentLibraries(previous); }
    std::string GetPath(int32_t slot) override { return slot == 0 ? "/libs/Parts.lib" : ""; }
    bool HasComponent(int32_t slot, const char* name) override {
        return slot == 0 && (std::string(name) == "C4" || std::string(name) == "C0");
    }
    // Both components get pins designated "1" to "4", but only C4 also gets a pattern, so C0
    // arrives with pins and nothing to place them on.
    bool ReadComponent(int32_t, const char* name, Cmponent& out) override {
        const int32_t pins = 4;
        for (int32_t i = 1; i <= pins; ++i) {
            auto* pin = new CmpPin();
            pin->SetDesignator(std::to_string(i).c_str());
            out.AddPin(pin);
        }
        if (std::string(name) == "C4") {
            out.AttachPattern("P3", pins);
        }
        return true;
    }
    bool HasPattern(int32_t slot, const char* name) override { return std::string(name) == "P3"; }
    // Hands out a copy of the board's own pattern, whatever name is asked for. It has fewer pads
    // than C4 has pins, which the first test needs.
    bool ReadPattern(int32_t, const char*, Pattern& out) override {
        return board.MakePattern(0)->CopyTo(out);
    }

    boardtest::PatternBoard& board;
    ComponentLibraries* previous;
};

class PcbLib3Test : public testing::Test {
protected:
    boardtest::PatternBoard board;
    // Must stay declared after board: it is built from a reference to it and is destroyed before
    // it.
    OneLibrary library{board};
};

TEST_F(PcbLib3Test, TooFewPadsFailsAndLeavesTheSetAsItWas) {
    // Something unrelated is in the set first, so the size check can tell a set left alone from
    // one that was emptied.
    board.components.Add("OTHER", 2);
    const size_t before = board.components.set.size();
    Cmponent* component = nullptr;
    Pattern* pattern = nullptr;
    EXPECT_FALSE(LoadLibComponent("C4", "", component, pattern, true));
    EXPECT_EQ(GetLibLoadErrorCode(), 5817);
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(pattern, nullptr);
    EXPECT_EQ(board.components.set.size(), before);
    EXPECT_EQ(board.components.FindLibComponent("C4"), nullptr);
}

TEST_F(PcbLib3Test, ComponentWithoutPatternGetsTheOctagonPlaceholder) {
    Cmponent* component = nullptr;
    Pattern* pattern = nullptr;
    // The path differs from the provider's "/libs/Parts.lib" in case only and still finds it. The
    // long name below keeps the provider's spelling, without the directory.
    ASSERT_TRUE(LoadLibComponent("C0", "/LIBS/parts.lib", component, pattern, true));
    // The loaded pattern is the caller's to delete; the component is not freed here.
    std::unique_ptr<Pattern> owned(pattern);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetLongNameString(), "Parts.lib");
    // The placeholder's name comes from a string resource and is cut to 30 characters.
    EXPECT_EQ(component->GetAttachedPatternNameString(), LoadResString(2814).substr(0, 30));
    ASSERT_EQ(pattern->GetPadCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        // Pad numbers count from 1 and pin indexes from 0, so pad 0 has number 1 and belongs to
        // pin 0.
        EXPECT_EQ(pattern->GetPadAt(i)->padNumber, i + 1);
        EXPECT_EQ(pattern->GetPadAt(i)->location, AppPoint(0, 0));
        EXPECT_EQ(component->GetPinOfPad(i), i);
    }
    int32_t lines = 0;
    int32_t thick = 0;
    for (const DrawObj* item : pattern->Items()) {
        if (item->GetKind() == ObjKind::kLine) {
            ++lines;
            EXPECT_EQ(item->GetLayer(), Pattern::kTopSilk);
            thick += static_cast<const Line*>(item)->GetWidth() == Mil(10) ? 1 : 0;
        }
    }
    // Eight lines are 10 mil wide, and the other four have another width.
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(thick, 8);
    EXPECT_NE(pattern->GetAttrById(Pattern::Attr14526), nullptr);
    EXPECT_NE(pattern->GetAttrById(Pattern::Attr14527), nullptr);
}

TEST_F(PcbLib3Test, SplitsAndContactPoints) {
    std::unique_ptr<Line> line(Line::LineFromCoords(0, 0, 1000, 0, 10, 0));
    std::unique_ptr<Line> first;
    std::unique_ptr<Line> second;
    // The line's own end point would leave a second piece of no length, so the split is refused
    // and the outputs stay null.
    EXPECT_FALSE(SplitLineAt(line.get(), AppPoint(1000, 0), first, second));
    EXPECT_EQ(first, nullptr);
    ASSERT_TRUE(SplitLineAt(line.get(), AppPoint(400, 0), first, second));
    EXPECT_EQ(first->EndPoint(), AppPoint(400, 0));
    EXPECT_EQ(second->StartPoint(), AppPoint(400, 0));

    // Collinear and overlapping: the first line's end point when it lies on the second.
    std::unique_ptr<Line> over(Line::LineFromCoords(500, 0, 2000, 0, 10, 0));
    AppPoint at;
    ASSERT_TRUE(ContactPoint(line.get(), over.get(), at));
    // The lines share x from 500 to 1000, and the first line's end closes that stretch.
    EXPECT_EQ(at, AppPoint(1000, 0));
    std::unique_ptr<Line> cross(Line::LineFromCoords(300, -100, 300, 100, 10, 0));
    ASSERT_TRUE(ContactPoint(line.get(), cross.get(), at));
    EXPECT_EQ(at, AppPoint(300, 0));

    board.design.orientationOffset = 1;
    // Angles are in tenths of a degree. With offset 1, true turns back by 900 and wraps (0 - 900 +
    // 3600 = 2700), while false turns forward (900 + 900 = 1800).
    EXPECT_EQ(NormalizeGraphicsAngle(0, true), 2700);
    EXPECT_EQ(NormalizeGraphicsAngle(900, false), 1800);
}

}  // namespace
