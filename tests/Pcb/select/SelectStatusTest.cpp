// The status line of a board selection: a component or an object on a net names itself, a
// shared layer is named, and counts say whether the kinds are mixed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/drawobjects/MorvelArc.h"
#include "tests/Pcb/select/SelectScene.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;

// Each call starts from an empty selection, so cases run in a row on one scene do not affect each
// other. The shell's status texts pile up over the scene's life, so only the last one is the
// answer.
std::string StatusOf(SelectScene& scene, const std::vector<DrawObj*>& objects) {
    scene.Tool().DeselectAll(false, true, nullptr);
    for (DrawObj* object : objects) {
        EXPECT_TRUE(scene.Tool().AddToSelection(object, false, nullptr));
    }
    scene.Tool().ShowSelectionStatus();
    return scene.shell.statusTexts.empty() ? std::string() : scene.shell.statusTexts.back();
}

TEST(SelectStatus, EachSelectionHasItsFormat) {
    SelectScene scene;
    PcbNet& gnd = scene.AddNet("GND");
    Pattern* top = scene.AddPattern("U1", 1000, 1000);
    Pattern* bottom = scene.AddPattern("U2", 2000, 1000, true);
    PadVia* netVia = scene.AddVia(3000, 3000, &gnd);
    PadVia* freeVia = scene.AddVia(3200, 3000);
    Line* line = scene.AddTrace(1, 100, 100, 200, 100);
    Line* other = scene.AddTrace(1, 100, 300, 200, 300);
    Line* bottomLine = scene.AddTrace(2, 100, 500, 200, 500);
    auto* arc = new MorvelArc(Mil(5));
    arc->SetAppArc(AppArc(AppPoint(Mil(500), Mil(500)), Mil(20), 0, 1800));
    arc->SetLayer(1);
    ASSERT_TRUE(scene.Nets().AddObject(arc));

    struct Case {
        const char* what;
        std::vector<DrawObj*> objects;
        std::string status;
    };
    // The layer is named only when the whole selection shares it. Line, arc and U1 are all on Top
    // and give "3 mixed objects selected on Top"; with the layer 2 line in place of the first, the
    // count and "mixed" stay but the layer goes.
    const Case cases[] = {
        {"a top component", {top}, "Component U1 on Top"},
        {"a bottom component", {bottom}, "Component U2 on Bottom"},
        {"a via on a net", {netVia}, "Net GND"},
        {"a line without net", {line}, "1 object selected on Top"},
        {"a via without net", {freeVia}, "1 object selected"},
        {"two lines on Top", {line, other}, "2 objects selected on Top"},
        {"mixed kinds on Top", {line, arc, top}, "3 mixed objects selected on Top"},
        {"mixed kinds apart", {bottomLine, arc, top}, "3 mixed objects selected"},
        {"nothing", {}, ""},
    };
    // "nothing" runs last, when earlier cases have already left texts behind, so its empty result
    // has to be an empty text written to the status line.
    for (const Case& c : cases) {
        EXPECT_EQ(StatusOf(scene, c.objects), c.status) << c.what;
    }
}

// Here the status must come from the mouse click alone, as the test never calls
// ShowSelectionStatus itself.
TEST(SelectStatus, AClickOnAComponentShowsItsNameAndSide) {
    SelectScene scene;
    scene.AddPattern("U7", 1000, 1000, true);
    scene.Click(1100, 1000);
    ASSERT_EQ(scene.Tool().GetSelectedCount(), 1);
    EXPECT_EQ(scene.shell.statusTexts.back(), "Component U7 on Bottom");
}

}  // namespace
