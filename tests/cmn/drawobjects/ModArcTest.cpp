// The arc properties dialog and the arc's properties operation: the geometry shown and derived,
// the merged prototype of a selection, the block filter's arc, and the view-only form.
#include "cmn/drawobjects/ModArc.h"

#include <gtest/gtest.h>

#include <memory>

#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/util/MorvelArray.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/UpDown.h"
#include "tests/cmn/fixtures/ObjectDialogFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

// One mil in the whole-number coordinates that the objects hold. The unit is a hundred-thousandth
// of a millimetre, so 2540 of them make 0.0254 mm. The dialog shows the value divided down again:
// a centre at 100 * kMil reads "100.0".
constexpr int32_t kMil = 2540;

// Centre (100, 200) mil, radius 100 mil, width 1 mil, from 0 to 90 degrees.
std::unique_ptr<MorvelArc> QuarterArc(int32_t width = kMil) {
    // Angles go in as tenths of a degree, so 900 is the "90.0°" the dialog shows, while lengths
    // are scaled by kMil. The factory returns a bare pointer, which is wrapped at once so that the
    // test owns the arc.
    return std::unique_ptr<MorvelArc>(
        MorvelArc::MorvelArcFromArc(100 * kMil, 200 * kMil, 100 * kMil, 0, 900, width));
}

// GoogleTest builds a new fixture object for each test, so the selection starts empty. Edit only
// appends to it: a second call within one test would run over the earlier arcs as well.
class ModArcTest : public objdlg::ObjectDialogTest {
protected:
    // Runs the properties operation over the arcs with the script on the dialog.
    MorvelArc* Edit(std::initializer_list<MorvelArc*> arcs,
                    std::function<void(ModifyArcDlg&)> script) {
        for (MorvelArc* arc : arcs) {
            selection.Append(arc);
        }
        // The script has to be in place before the operation is called, because the dialog opens
        // and closes inside that call. That is also why the scripts can capture the test's locals
        // by reference.
        OnRun<ModifyArcDlg>(ModifyArcDlg::kTemplateId, std::move(script));
        // The operation is called on the first arc, so the list must not be empty. The result is
        // null after a cancel; after an accepted run it is a new prototype that the caller has to
        // delete.
        return (*arcs.begin())->EditArcProperties(true, &selection, false);
    }

    MorvelArray selection{4};
};

TEST_F(ModArcTest, ShowsTheGeometryWithDerivedEndsAndDirectionsAndChangesNothing) {
    auto arc = QuarterArc();
    // Copied before the dialog runs, so the IsEqual at the end compares the arc with a state the
    // dialog could not have touched.
    const std::unique_ptr<DrawObj> before(arc->Clone());
    MorvelArc* edited = Edit({arc.get()}, [&](ModifyArcDlg& d) {
        EXPECT_EQ(d.Text(), "Arc Properties");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kCentreX), "100.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kCentreY), "200.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kRadius), "100.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kStartAngle), "0.0°");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kEndAngle), "90.0°");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kWidth), "1.0mil");
        // The first end a radius to the right, the second a radius above; travel turns from
        // up to left.
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstEndX), "200.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstEndY), "200.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kSecondEndX), "100.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kSecondEndY), "300.0");
        // The arc runs anticlockwise, so the direction at a point is the angle of its radius plus
        // 90 degrees: 0 + 90 at the first end and 90 + 90 at the second.
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstDirection), "90.0°");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kSecondDirection), "180.0°");
        for (const uint32_t id :
             {ModifyArcDlg::kCentreX, ModifyArcDlg::kCentreY, ModifyArcDlg::kRadius,
              ModifyArcDlg::kStartAngle, ModifyArcDlg::kEndAngle, ModifyArcDlg::kWidth}) {
            EXPECT_TRUE(IsReadOnly(d, id)) << id;
        }
        EXPECT_FALSE(IsShown(d, ModifyArcDlg::kFixed));
        // The spin exists here and is merely hidden. On an arc with a net the same lookup gives
        // null, so the two states need separate checks.
        EXPECT_NE(d.GetControlObject(ModifyArcDlg::kStartSpin), nullptr);
        EXPECT_FALSE(IsShown(d, ModifyArcDlg::kStartSpin));
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kNetName), "");
        EXPECT_FALSE(IsEnabled(d, ModifyArcDlg::kNetName));
        ExpectCloseOnly(d);
        d.Click(plat::kIdCancel);
    });
    EXPECT_EQ(edited, nullptr);
    // The count rises with each dialog run. Without this check a dialog that never opened would
    // pass too, since the result would also be null.
    EXPECT_EQ(scripts.Count(), 1u);
    EXPECT_TRUE(arc->IsEqual(before.get()));
}

TEST_F(ModArcTest, ArcOnANetKeepsItsGeometryAndShowsItsEndsInTheirOrder) {
    auto arc = QuarterArc();
    arc->SetNetIndex(7);
    // Swaps which end is shown as the first: the point at 90 degrees, (100, 300) mil, takes the
    // place of the one at 0 degrees, (200, 200) mil.
    arc->SetEndOrder(1);
    Edit({arc.get()}, [&](ModifyArcDlg& d) {
        for (const uint32_t id :
             {ModifyArcDlg::kCentreX, ModifyArcDlg::kCentreY, ModifyArcDlg::kRadius,
              ModifyArcDlg::kStartAngle, ModifyArcDlg::kEndAngle}) {
            EXPECT_FALSE(IsEnabled(d, id)) << id;
        }
        // With a net the geometry may not be edited, and the spins are absent altogether, so code
        // that looks them up has to allow for null.
        EXPECT_EQ(d.GetControlObject(ModifyArcDlg::kStartSpin), nullptr);
        EXPECT_EQ(d.GetControlObject(ModifyArcDlg::kEndSpin), nullptr);
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kNetName), "GND");
        // The arc's end comes first; the directions stay those of the geometry.
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstEndX), "100.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstEndY), "300.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstDirection), "90.0°");
        // OK closes the dialog too, with 0.
        d.Click(plat::kIdCancel);
    });
}

TEST_F(ModArcTest, MergedArcsLeaveWhatTheyDoNotShareEmptyAndOkGivesTheirPrototype) {
    auto thin = QuarterArc(kMil);
    auto wide = QuarterArc(3 * kMil);
    // Net, fixed state and width are what the two arcs differ in; centre, radius and angles are
    // the same, so those stay filled in the merged prototype.
    wide->SetNetIndex(7);
    wide->SetFixed(1);
    MorvelArc* edited = Edit({thin.get(), wide.get()}, [&](ModifyArcDlg& d) {
        // Without a width no derived end can be computed: the ends shown are the first arc's.
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kWidth), "");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstDirection), "");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kSecondDirection), "");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstEndX), "200.0");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kSecondEndY), "300.0");
        // Ends the run with 1 directly, because OK in this form gives 0. A result of 1 makes the
        // operation return the prototype instead of null.
        d.EndDialog(1);
    });
    ASSERT_NE(edited, nullptr);
    const std::unique_ptr<MorvelArc> prototype(edited);
    // The mask marks the geometry fields on which the arcs disagree, here just the width. Net and
    // fixed state are not in it: they carry their own marks for a difference, -1 and kFixedMixed.
    EXPECT_EQ(prototype->GetPrototypeMask(), MorvelArc::kMaskWidth);
    EXPECT_EQ(prototype->GetNetIndex(), -1);
    EXPECT_EQ(prototype->GetFixed(), DrawObj::kFixedMixed);
    // Applied to each selected arc, it keeps what they do not share.
    for (MorvelArc* arc : {thin.get(), wide.get()}) {
        EXPECT_TRUE(arc->ApplyPrototype(prototype.get()));
    }
    // The widths stay 2540 and 7620: a field marked in the mask is passed over when the prototype
    // is applied, so neither arc takes the other's width.
    EXPECT_EQ(thin->GetWidth(), kMil);
    EXPECT_EQ(wide->GetWidth(), 3 * kMil);
    EXPECT_TRUE(wide->IsFixed());
    EXPECT_FALSE(thin->IsFixed());
}

TEST_F(ModArcTest, SelectionWithAnotherKindOpensNothing) {
    auto arc = QuarterArc();
    Line line(kMil, 0);
    selection.Append(arc.get());
    // The line stands second, behind an arc on which the operation is called, so it is noticed
    // only if the whole selection is looked through.
    selection.Append(&line);
    EXPECT_EQ(arc->EditArcProperties(true, &selection, false), nullptr);
    EXPECT_EQ(scripts.Count(), 0u);
}

TEST_F(ModArcTest, BlockFilterArcIsMadeOnceAndOnlyItsWidthIsUsable) {
    auto arc = QuarterArc();
    // One registered script serves both calls further down, so its expectations must hold for the
    // filter when it is newly made and again when it is reused.
    OnRun<ModifyArcDlg>(ModifyArcDlg::kTemplateId, [&](ModifyArcDlg& d) {
        EXPECT_EQ(d.Text(), "Arc Selection Filter");
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kWidth), "");
        EXPECT_TRUE(IsEnabled(d, ModifyArcDlg::kWidth));
        for (const uint32_t id :
             {ModifyArcDlg::kCentreX, ModifyArcDlg::kRadius, ModifyArcDlg::kStartAngle,
              ModifyArcDlg::kFirstEndX, ModifyArcDlg::kSecondDirection, ModifyArcDlg::kNetName,
              ModifyArcDlg::kNetLabel}) {
            EXPECT_FALSE(IsEnabled(d, id)) << id;
        }
        EXPECT_EQ(d.GetControlObject(ModifyArcDlg::kStartSpin), nullptr);
        ExpectCloseOnly(d);
        d.Click(plat::kIdCancel);
    });
    // The filter comes back although the dialog was cancelled, unlike a cancelled edit of a
    // selection, which gives null. No selection is needed for it.
    MorvelArc* filter = arc->EditArcProperties(false, nullptr, true);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetWidth(), -1);
    // The environment keeps the filter as its current arc, so the pointer is not wrapped or
    // deleted here, in contrast to a merged prototype.
    EXPECT_EQ(environment.GetCurrentObject(ObjKind::kArc), filter);
    EXPECT_EQ(arc->EditArcProperties(false, nullptr, true), filter);
    EXPECT_EQ(scripts.Count(), 2u);
}

TEST_F(ModArcTest, DerivedEndsNeedEveryFieldWithinItsLimits) {
    // Unit 2 is millimetres. It is set before the dialog opens, since the fields are filled in and
    // read in the display unit.
    config.m_nDisplayUnits = 2;
    auto arc = QuarterArc();
    struct Case {
        uint32_t id;
        const char* text;
        bool shown;
    };
    // The width limit of 1000 mm is itself allowed, and zero is refused for width and radius. The
    // smallest radius, 0.00001 mm, is exactly one coordinate unit. An angle may be finer than the
    // tenth that is displayed, and a centre may be negative, but text that is no number is
    // refused.
    const Case cases[] = {
        {ModifyArcDlg::kWidth, "1000mm", true},   {ModifyArcDlg::kWidth, "1000.001mm", false},
        {ModifyArcDlg::kWidth, "0", false},       {ModifyArcDlg::kRadius, "0.00001mm", true},
        {ModifyArcDlg::kRadius, "0", false},      {ModifyArcDlg::kStartAngle, "360.1", false},
        {ModifyArcDlg::kEndAngle, "45.25", true}, {ModifyArcDlg::kCentreX, "x", false},
        {ModifyArcDlg::kCentreY, "-12.5", true},
    };
    Edit({arc.get()}, [&](ModifyArcDlg& d) {
        for (const Case& c : cases) {
            // The old text is put back after each case, so that just one field is off at a time
            // and a refusal can be put down to it.
            const std::string kept = d.ItemText(c.id);
            d.SetItemText(c.id, c.text);
            d.UpdateEndPoints();
            // One coordinate is read from each end, one X and one Y. A refused field empties the
            // derived ends rather than leaving the values of the previous case standing.
            EXPECT_EQ(!d.ItemText(ModifyArcDlg::kFirstEndX).empty(), c.shown) << c.text;
            EXPECT_EQ(!d.ItemText(ModifyArcDlg::kSecondEndY).empty(), c.shown) << c.text;
            d.SetItemText(c.id, kept.c_str());
        }
        d.Click(plat::kIdCancel);
    });
}

TEST_F(ModArcTest, AngleSpinsStepATenthAndWrapRound) {
    auto arc = QuarterArc();
    Edit({arc.get()}, [&](ModifyArcDlg& d) {
        auto* startSpin = dynamic_cast<plat::UpDown*>(d.GetControlObject(ModifyArcDlg::kStartSpin));
        ASSERT_NE(startSpin, nullptr);
        // Up steps the angle back.
        startSpin->Notify(plat::kNotifyUpDownDeltaPos, 1);
        // A step is a tenth of a degree, and 0.0 - 0.1 wraps to 359.9 instead of going negative.
        // The direction is wrapped as well: 359.9 + 90 = 449.9, less 360 is 89.9.
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kStartAngle), "359.9°");
        // The derived end follows: a tenth below the x axis, travelling almost straight up.
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstDirection), "89.9°");
        // The opposite step adds a tenth: 359.9 + 0.1 is a full turn and is written as 0.0, not
        // 360.0.
        startSpin->Notify(plat::kNotifyUpDownDeltaPos, -1);
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kStartAngle), "0.0°");
        d.SetItemText(ModifyArcDlg::kEndAngle, "none");
        d.GetControlObject(ModifyArcDlg::kEndSpin)->Notify(plat::kNotifyUpDownDeltaPos, -1);
        // The field held no angle, so there was nothing to step from: the result is 0.0 and not
        // 0.1.
        EXPECT_EQ(d.ItemText(ModifyArcDlg::kEndAngle), "0.0°");
        d.Click(plat::kIdCancel);
        // Cancel takes effect inside the script, and the spin can no longer be looked up
        // afterwards. Controls have to be used before the click that closes the dialog.
        EXPECT_EQ(d.GetControlObject(ModifyArcDlg::kStartSpin), nullptr);
    });
}

TEST_F(ModArcTest, DirectionIsTheTravelAtThePoint) {
    auto arc = QuarterArc();
    Edit({arc.get()}, [&](ModifyArcDlg& d) {
        const AppPoint centre(0, 0);
        struct Case {
            AppPoint point;
            const char* shown;
        };
        // Each value is the angle of the radius plus 90, less a full turn where needed: (0, -100)
        // lies at 270, giving 360 and so 0.0, and (-100, -100) lies at 225, giving 315.
        const Case cases[] = {{{0, -100}, "0.0°"},
                              {{100, 0}, "90.0°"},
                              {{0, 100}, "180.0°"},
                              {{-100, 0}, "270.0°"},
                              {{-100, -100}, "315.0°"}};
        for (const Case& c : cases) {
            // The centre and point are passed in, so the result does not depend on the arc the
            // dialog was opened for; the last argument names the field that receives the text.
            d.ShowDirection(centre, c.point, ModifyArcDlg::kFirstDirection);
            EXPECT_EQ(d.ItemText(ModifyArcDlg::kFirstDirection), c.shown);
        }
        d.Click(plat::kIdCancel);
    });
}

}  // namespace
