// The line properties dialog and the line's properties operation: the merged lines of a
// selection with their summed length, the block filter's line, the macro line of the settings
// and the view-only form in which OK does nothing.
#include "cmn/drawobjects/ModLine.h"

#include <gtest/gtest.h>

#include <memory>

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/util/MorvelArray.h"
#include "tests/cmn/fixtures/ObjectDialogFixtures.h"

namespace {

constexpr int32_t kModMil = 2540;

std::unique_ptr<Line> MakeModLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                                  int32_t pen = Line::kPenContinuous) {
    // Ends and width are given in whole mils and scaled here. Expectations on the dialog's text
    // therefore use the plain numbers, while those on the objects multiply by kModMil.
    return std::unique_ptr<Line>(Line::LineFromCoords(x1 * kModMil, y1 * kModMil, x2 * kModMil,
                                                      y2 * kModMil, width * kModMil, pen));
}

class ModLineTest : public objdlg::ObjectDialogTest {
protected:
    Line* Edit(std::initializer_list<Line*> lines, std::function<void(ModifyLineDlg&)> script) {
        for (Line* line : lines) {
            selection.Append(line);
        }
        // Registered first, as the dialog runs to its end within the properties operation.
        OnRun<ModifyLineDlg>(ModifyLineDlg::kTemplateId, std::move(script));
        // Through the drawing object's properties operation, as the selection tool calls it.
        DrawObj* first = *lines.begin();
        // The general operation returns the base type. Called on a line it gives back a line or
        // null, so the cast needs no check of its own.
        return static_cast<Line*>(first->EditProperties(true, &selection, 0));
    }

    MorvelArray selection{4};
};

TEST_F(ModLineTest, OneLineIsShownWithItsLengthAndOkLeavesTheDialogOpen) {
    auto line = MakeModLine(0, 0, 300, 400, 10);
    line->SetNetIndex(7);
    Line* edited = Edit({line.get()}, [&](ModifyLineDlg& d) {
        EXPECT_EQ(d.Text(), "Line Properties");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kWidth), "10.0mil");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kStartX), "0.0");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kEndX), "300.0");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kEndY), "400.0");
        // The length is derived from the ends: 300 across and 400 up give the square root of 90000
        // + 160000, which is 500.
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kTotalLength), "500.0mil");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kNetName), "GND");
        // The ends of a line on a net stay where its connections are.
        EXPECT_FALSE(IsEnabled(d, ModifyLineDlg::kStartX));
        for (const uint32_t id :
             {ModifyLineDlg::kWidth, ModifyLineDlg::kStartX, ModifyLineDlg::kStartY,
              ModifyLineDlg::kEndX, ModifyLineDlg::kEndY}) {
            EXPECT_TRUE(IsReadOnly(d, id)) << id;
        }
        EXPECT_FALSE(IsShown(d, ModifyLineDlg::kFixed));
        ExpectCloseOnly(d);
        d.PressDefaultButton();
        // OK does not end this form, whereas the arc and polygon forms close with 0. The run goes
        // on until Cancel is clicked, so a script that stops at OK leaves the dialog open.
        EXPECT_TRUE(d.IsRunningModal());
        d.Click(plat::kIdCancel);
        EXPECT_FALSE(d.IsRunningModal());
    });
    EXPECT_EQ(edited, nullptr);
    EXPECT_EQ(hooks.macroLines, 0);
}

TEST_F(ModLineTest, MergedLinesShowTheirSumAndLeaveWhatTheyDoNotShareEmpty) {
    auto first = MakeModLine(0, 0, 100, 0, 10);
    // Shares both X coordinates with the first line but differs in Y, width and pen, and below
    // also in net and fixed state, so the merge has something to keep and something to leave
    // empty.
    auto second = MakeModLine(0, 50, 100, 50, 20, Line::kPenDashed);
    second->SetNetIndex(7);
    second->SetFixed(1);
    // Has to be on before the operation runs, because the macro line is written when the dialog
    // has been accepted.
    hooks.recording = true;
    Line* edited = Edit({first.get(), second.get()}, [&](ModifyLineDlg& d) {
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kWidth), "");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kStartX), "0.0");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kStartY), "");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kEndX), "100.0");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kEndY), "");
        // Lengths are added up, not compared, so the total stays filled where other fields go
        // empty: 100 + 100 = 200.
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kTotalLength), "200.0mil");
        // Lines of different nets: the prototype is on none that can be named.
        EXPECT_FALSE(IsEnabled(d, ModifyLineDlg::kNetName));
        // One line on a net is enough to lock the ends for the whole selection, even though the
        // first line is on none.
        EXPECT_FALSE(IsEnabled(d, ModifyLineDlg::kStartX));
        d.EndDialog(1);
    });
    ASSERT_NE(edited, nullptr);
    // An accepted edit hands over a new line, which the test has to delete.
    const std::unique_ptr<Line> prototype(edited);
    EXPECT_EQ(prototype->GetWidth(), -1);
    EXPECT_EQ(prototype->GetPenStyle(), Line::kPenMixed);
    // Each coordinate is merged by itself: X is 0 in both lines and is kept, while Y is 0 in one
    // and 50 mil in the other and becomes -1. That -1 is a mark in raw units, not a position.
    EXPECT_EQ(prototype->StartPoint(), AppPoint(0, -1));
    EXPECT_EQ(prototype->EndPoint(), AppPoint(100 * kModMil, -1));
    EXPECT_EQ(prototype->GetNetIndex(), -1);
    EXPECT_EQ(prototype->GetFixed(), DrawObj::kFixedMixed);
    // The settings went to the macro recording as one line.
    EXPECT_EQ(hooks.macroCommands, std::vector<std::string>{"ModifyLine"});
    // Two lines were selected, but the count is one per accepted dialog, not one per object.
    EXPECT_EQ(hooks.macroLines, 1);
    for (Line* line : {first.get(), second.get()}) {
        EXPECT_TRUE(line->ApplyPrototype(prototype.get()));
    }
    EXPECT_EQ(first->GetWidth(), 10 * kModMil);
    EXPECT_EQ(second->GetPenStyle(), Line::kPenDashed);
    // The -1 in Y is passed over when the prototype is applied, so the second line keeps its own
    // 50 * 2540 = 127000 instead of moving to -1.
    EXPECT_EQ(second->StartPoint(), AppPoint(0, 50 * kModMil));
}

TEST_F(ModLineTest, CancelledMergeRecordsNothing) {
    auto first = MakeModLine(0, 0, 100, 0, 10);
    hooks.recording = true;
    EXPECT_EQ(Edit({first.get()}, [](ModifyLineDlg& d) { d.Click(plat::kIdCancel); }), nullptr);
    // Recording was switched on, so the empty list is due to the cancel and not to the recorder
    // being off.
    EXPECT_TRUE(hooks.macroCommands.empty());
}

TEST_F(ModLineTest, DialogLeftOpenByItsRunCountsAsCancelled) {
    // A batch run presses the default button, then cancels what is still open.
    auto first = MakeModLine(0, 0, 100, 0, 10);
    hooks.recording = true;
    // The script neither clicks nor ends anything, so it returns with the dialog still running.
    // The result is null, just as after a click on Cancel.
    EXPECT_EQ(Edit({first.get()}, [](ModifyLineDlg&) {}), nullptr);
    EXPECT_TRUE(hooks.macroCommands.empty());
}

TEST_F(ModLineTest, BlockFilterLineIsMadeMixedAndShowsOnlyItsWidth) {
    auto line = MakeModLine(0, 0, 100, 0, 10);
    // Registered once but run twice, as the filter is opened again at the end. The second run must
    // therefore still find the width empty.
    OnRun<ModifyLineDlg>(ModifyLineDlg::kTemplateId, [&](ModifyLineDlg& d) {
        EXPECT_EQ(d.Text(), "Line Selection Filter");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kWidth), "");
        EXPECT_EQ(d.ItemText(ModifyLineDlg::kTotalLength), "");
        for (const uint32_t id : {ModifyLineDlg::kStartX, ModifyLineDlg::kEndY,
                                  ModifyLineDlg::kTotalLength, ModifyLineDlg::kNetName}) {
            EXPECT_FALSE(IsEnabled(d, id)) << id;
        }
        ExpectCloseOnly(d);
        d.Click(plat::kIdCancel);
    });
    Line* filter = line->EditLineProperties(false, nullptr, true);
    // Cancelling does not discard the filter: it is returned and stays the environment's current
    // line, which is why it is not deleted here.
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(environment.GetCurrentObject(ObjKind::kLine), filter);
    EXPECT_EQ(filter->GetWidth(), -1);
    EXPECT_EQ(filter->GetPenStyle(), Line::kPenMixed);
    // All four coordinates carry the mark for "no single value", so the filter names no position;
    // width and pen are marked in the same way.
    EXPECT_EQ(filter->StartPoint(), AppPoint(-1, -1));
    EXPECT_EQ(line->EditLineProperties(false, nullptr, true), filter);
}

TEST_F(ModLineTest, SelectionWithAnotherKindOpensNothing) {
    auto line = MakeModLine(0, 0, 100, 0, 10);
    MorvelArc other(kModMil);
    selection.Append(line.get());
    selection.Append(&other);
    EXPECT_EQ(line->EditLineProperties(true, &selection, false), nullptr);
    // The general operation has to refuse the mixed selection just as the line's own one does,
    // since the selection tool comes in this way.
    EXPECT_EQ(line->EditProperties(true, &selection, 0), nullptr);
    EXPECT_EQ(scripts.Count(), 0u);
}

}  // namespace
