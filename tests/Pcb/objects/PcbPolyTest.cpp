// Board polygons: both record forms, templates over a selection, placing and handle edits of
// corners and fillets, transforms during an edit, the shape and the text form.
#include "Pcb/objects/PcbPoly.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/dialogs/PcbModPoly.h"
#include "Pcb/dialogs/PolyGeomPage.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using boardtest::Mil;
using boardtest::Points;
using boardtest::Poly;
using Corners = std::vector<AppPoint>;

// Counterclockwise with y pointing up, starting at the origin. Corner indexes in the tests count
// from 0 in this order, so corner 2 is (10000, 10000).
const AppPoly kPolySquare = Poly({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});

class PcbPolyTest : public boardtest::AreaTest {
protected:
    std::unique_ptr<PcbPoly> Square() {
        auto poly = std::make_unique<PcbPoly>();
        poly->SetPolygon(kPolySquare, false);
        poly->SetLayer(1);
        return poly;
    }
    // A square whose corner 2 is rounded.
    std::unique_ptr<PcbPoly> Filleted() {
        // The order matters: a radius belongs to an existing corner, so the corners go in first,
        // and the rebuild then works the arc into the outline.
        FilletPoly corners;
        corners.SetPolygon(kPolySquare);
        corners.SetCornerRadius(2, 2000);
        corners.Rebuild();
        auto poly = std::make_unique<PcbPoly>();
        poly->SetCornerPolygon(corners, false);
        poly->SetLayer(1);
        return poly;
    }
};

TEST_F(PcbPolyTest, AnOlderRecordWithoutPayloadTakesItsOutlineForCorners) {
    // The older group is an empty type record, the outline, then the common object part. The
    // qualified DrawObj::Write call writes that last part alone, bypassing the polygon's own
    // override.
    const auto bytes = boardtest::Records([](FileObj& s) {
        s.BeginRecord(VPolyObj::kRecordType);
        s.EndRecord();
        kPolySquare.Write(&s);
        PcbPoly base;
        base.DrawObj::Write(&s);
    });
    PcbPoly read;
    // Set beforehand so the test shows that reading clears a tie the record does not mention,
    // rather than leaving the old value in place.
    read.SetTie(1);
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    EXPECT_EQ(read.GetTie(), 0);
    EXPECT_EQ(read.GetTieName(), "");
    EXPECT_EQ(Points(read.GetCornerPolygon()), Points(kPolySquare));
    EXPECT_EQ(Points(read.GetPolygonRef()), Points(kPolySquare));

    // With payload the older form carries the tie; a tie name without its end fails.
    const auto tied = boardtest::Records([](FileObj& s) {
        s.BeginRecord(VPolyObj::kRecordType);
        // The payload is the tie byte followed by the tie name, in that order.
        s.PutByte(1);
        s.PutString("T1");
        s.EndRecord();
        kPolySquare.Write(&s);
        PcbPoly base;
        base.DrawObj::Write(&s);
    });
    PcbPoly tie;
    ASSERT_TRUE(boardtest::ReadBack(tied, tie));
    EXPECT_EQ(tie.GetTie(), 1);
    EXPECT_EQ(tie.GetTieName(), "T1");
    const auto cut = boardtest::Records([](FileObj& s) {
        s.BeginRecord(VPolyObj::kRecordType);
        s.PutByte(1);
        s.EndRecord();
    });
    // The record ends after the tie byte, so the name cannot be read and the whole read has to
    // fail.
    PcbPoly refused;
    EXPECT_FALSE(boardtest::ReadBack(cut, refused));
}

TEST_F(PcbPolyTest, EveryRecordFormRoundTripsAndReadingTurnsFilletEditingOff) {
    std::unique_ptr<PcbPoly> poly = Filleted();
    poly->SetTie(1);
    poly->SetTieName("GND-AGND");
    poly->SetFilletEdit(1);
    poly->SetNetIndex(7);
    const std::vector<uint8_t> bytes = boardtest::RecordBytes(*poly);
    // Record 136, the corners (134, 5, 4 ...), one 135 per corner, then 11 with the outline.
    EXPECT_EQ(bytes[0], VPcbPolyObj::kRecordType);

    PcbPoly read;
    ASSERT_TRUE(boardtest::ReadBack(bytes, read));
    // Equality holds although the fillet editing flag was 1 when written and is 0 after the read,
    // so that flag takes no part in the comparison.
    EXPECT_TRUE(read.IsEqual(poly.get()));
    EXPECT_EQ(Points(read.GetCornerPolygon()), Points(kPolySquare));
    // The corners stay the four that were set, while the outline also holds the points of the arc.
    // Code that needs the user's corners must therefore not take them from the outline.
    EXPECT_GT(read.GetVertexCount(), 4);  // the fillet's arc points
    EXPECT_EQ(read.GetTie(), 1);
    EXPECT_EQ(read.GetTieName(), "GND-AGND");
    EXPECT_EQ(read.GetNetIndex(), 7);
    EXPECT_EQ(read.GetFilletEdit(), 0);
    EXPECT_FALSE(read.GetCornerPolygon().IsFilletEditing());

    // Written again and read, the same polygon.
    PcbPoly again;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(read), again));
    EXPECT_TRUE(again.IsEqual(poly.get()));
    EXPECT_EQ(again.GetTieName(), "GND-AGND");

    // No fillet grips after a read: a corner and an edge handle per corner.
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    // Makes the port and the design current for this scope; the handles made below land in this
    // design's editHandles list.
    test::ScopedCurrentContext on(nullptr, &port, &board.design);
    ASSERT_TRUE(read.CanEditHandles(true));
    EXPECT_EQ(board.design.editHandles->GetCount(), 8);
    // Turning the handles off again pairs with the call above, so none are left in the design for
    // later code.
    ASSERT_TRUE(read.CanEditHandles(false));
}

TEST_F(PcbPolyTest, MismatchedRecordsFailTheRead) {
    const std::vector<uint8_t> good = boardtest::RecordBytes(*Square());
    struct Case {
        const char* what;
        std::function<void(FileObj&)> write;
    };
    const Case cases[] = {
        {"another type", [](FileObj& s) { s.BeginRecord(12), s.EndRecord(); }},
        {"136 without its corners",
         [](FileObj& s) {
             s.BeginRecord(VPcbPolyObj::kRecordType), s.PutByte(0), s.PutString("");
             s.EndRecord();
             kPolySquare.Write(&s);
         }},
        {"136 without its tie name",
         [](FileObj& s) { s.BeginRecord(VPcbPolyObj::kRecordType), s.PutByte(0), s.EndRecord(); }},
        // Nothing is built of coordinates beyond the largest workspace.
        {"a vertex out of every workspace",
         [](FileObj& s) {
             // The empty record is valid in itself, as the first test shows. Only the x of
             // 2000000000 makes this case fail.
             s.BeginRecord(VPolyObj::kRecordType), s.EndRecord();
             Poly({{0, 0}, {2000000000, 0}, {0, 10000}}).Write(&s);
             PcbPoly base;
             base.DrawObj::Write(&s);
         }},
    };
    for (const Case& c : cases) {
        PcbPoly read;
        EXPECT_FALSE(boardtest::ReadBack(boardtest::Records(c.write), read)) << c.what;
    }
    // The whole group cut short anywhere fails too.
    for (size_t cutAt : {size_t{8}, good.size() / 2, good.size() - 12}) {
        // A fresh polygon for each cut, so nothing read by one attempt can help the next. The cuts
        // fall near the head, in the middle and 12 bytes before the end, so a missing tail is not
        // taken as optional.
        PcbPoly read;
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cutAt));
        EXPECT_FALSE(boardtest::ReadBack(cut, read)) << cutAt;
    }
}

TEST_F(PcbPolyTest, MixedTieValuesOfATemplateLeaveThePolygonsAlone) {
    std::unique_ptr<PcbPoly> a = Square();
    a->SetTie(1);
    a->SetTieName("T1");
    std::unique_ptr<PcbPoly> b = Square();
    b->SetTieName("T2");
    b->SetArcTolerance(5000);
    // The move gives b other corner positions but the same area, which is why geometryDiffers
    // becomes 1 below and areaDiffers stays 0.
    b->Translate(AppPoint(20000, 0), 0);
    boardtest::Selection selection{a.get(), b.get()};
    // The template starts as a copy of the first polygon. Merging then replaces each value the
    // selection disagrees on with a neutral one: kLeaveAlone for the tie, an empty tie name, and
    // -1 for the arc tolerance.
    std::unique_ptr<PcbPoly> prototype(static_cast<PcbPoly*>(a->Clone()));
    PolyCommonInfo info;
    // Gives the area comparison its starting value; b has the same area, so no difference is
    // reported.
    info.area = a->Area();
    a->MergeCommonProperties(*prototype, selection.list, info);
    EXPECT_EQ(prototype->GetTie(), VPcbPolyObj::kLeaveAlone);
    EXPECT_EQ(prototype->GetTieName(), "");
    EXPECT_EQ(prototype->GetArcTolerance(), -1);
    EXPECT_EQ(info.geometryDiffers, 1);
    EXPECT_EQ(info.areaDiffers, 0);
    EXPECT_EQ(info.multiple, 1);
    // One polygon alone is not several (its sheet then shows what only one object can).
    PolyCommonInfo alone;
    boardtest::Selection one{a.get()};
    std::unique_ptr<PcbPoly> single(static_cast<PcbPoly*>(a->Clone()));
    a->MergeCommonProperties(*single, one.list, alone);
    EXPECT_EQ(alone.multiple, 0);

    // Applying the merged template keeps each polygon's own tie.
    ASSERT_TRUE(a->ApplyPrototype(prototype.get()));
    ASSERT_TRUE(b->ApplyPrototype(prototype.get()));
    EXPECT_EQ(a->GetTie(), 1);
    EXPECT_EQ(a->GetTieName(), "T1");
    EXPECT_EQ(b->GetTie(), 0);
    EXPECT_EQ(b->GetTieName(), "T2");
    EXPECT_EQ(b->GetArcTolerance(), 5000);

    // Defined values are taken; the same template selects every polygon.
    prototype->SetTie(0);
    prototype->SetTieName("T3");
    prototype->SetFilletEdit(1);
    prototype->SetArcTolerance(700);
    ASSERT_TRUE(a->ApplyPrototype(prototype.get()));
    EXPECT_EQ(a->GetTie(), 0);
    EXPECT_EQ(a->GetTieName(), "T3");
    // Applying the template also passes the flag on to the corner polygon, which keeps its own
    // editing state.
    EXPECT_TRUE(a->GetCornerPolygon().IsFilletEditing());
    EXPECT_EQ(a->GetArcTolerance(), 700);

    PcbPoly anyPolygon;
    // Sets the fields so that they match any polygon. Each value set afterwards narrows the match.
    VPcbPolyObj::InitPrototype(&anyPolygon);
    // Selection is cleared before each try; otherwise a result left from the previous try would
    // hide a failed match.
    b->SetSelected(false);
    b->SelectIfMatching(&anyPolygon);
    EXPECT_TRUE(b->IsSelected());
    anyPolygon.SetTieName("t2");  // names compare without case
    b->SetSelected(false);
    b->SelectIfMatching(&anyPolygon);
    EXPECT_TRUE(b->IsSelected());
    // All set fields must agree: the name still matches b, but its tie is 0, so it is not
    // selected.
    anyPolygon.SetTie(1);
    b->SetSelected(false);
    b->SelectIfMatching(&anyPolygon);
    EXPECT_FALSE(b->IsSelected());
}

TEST_F(PcbPolyTest, DroppingACornerOntoItsNeighbour) {
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext on(nullptr, &port, &board.design);
    // Grab the corner's handle, let go at the point.
    auto drop = [&](PcbPoly& poly, const AppPoint& from, const AppPoint& to) {
        // One whole edit: show the handles, grab the one at the start point, move, let go.
        // BeginMove keeps a backup of the polygon, and EndMove either keeps the new corners or
        // goes back to it. Both ways end with no backup, no edit index and no drag. The result
        // tells whether the change was kept.
        EXPECT_TRUE(poly.CanEditHandles(true));
        EXPECT_TRUE(poly.BeginMove(from, {}, nullptr));
        EXPECT_TRUE(VPcbPolyObj::HasEditBackup());
        // The handles come down while the move is running; the edit itself goes on, because MoveBy
        // and EndMove still act on the grabbed corner.
        EXPECT_TRUE(poly.CanEditHandles(false));
        poly.MoveBy(to, {}, nullptr);
        const bool kept = poly.EndMove(to, {}, nullptr);
        EXPECT_FALSE(VPcbPolyObj::HasEditBackup());
        EXPECT_EQ(VPcbPolyObj::GetEditIndex(), -1);
        EXPECT_FALSE(poly.IsDragging());
        return kept;
    };
    std::unique_ptr<PcbPoly> square = Square();
    // Corner 2 lands exactly on corner 1. The two equal points become one, so four corners turn
    // into three.
    ASSERT_TRUE(drop(*square, {10000, 10000}, {10000, 0}));
    EXPECT_EQ(Points(square->GetCornerPolygon()), (Corners{{0, 0}, {10000, 0}, {0, 10000}}));
    EXPECT_EQ(square->GetVertexCount(), 3);
    // A triangle keeps its corners.
    EXPECT_FALSE(drop(*square, {0, 10000}, {0, 0}));
    EXPECT_EQ(Points(square->GetCornerPolygon()), (Corners{{0, 0}, {10000, 0}, {0, 10000}}));
    // A corner moved so that the outline crosses itself goes back.
    std::unique_ptr<PcbPoly> bowTie = Square();
    // The edge from (10000, 0) to (-5000, 5000) would cut the left side x = 0 at about y = 3333,
    // so the outline would cross itself.
    EXPECT_FALSE(drop(*bowTie, {10000, 10000}, {-5000, 5000}));
    EXPECT_EQ(Points(bowTie->GetCornerPolygon()), Points(kPolySquare));
    // An edge middle grows a corner where it is let go.
    std::unique_ptr<PcbPoly> grown = Square();
    // (5000, 0) is the middle of the edge between corners 0 and 1, so the new corner goes in as
    // index 1 and the later ones move up by one.
    ASSERT_TRUE(drop(*grown, {5000, 0}, {5000, -3000}));
    EXPECT_EQ(Points(grown->GetCornerPolygon()),
              (Corners{{0, 0}, {5000, -3000}, {10000, 0}, {10000, 10000}, {0, 10000}}));

    // The first corner dropped onto corners 1 and n-1 standing together: both go.
    auto folded = std::make_unique<PcbPoly>();
    folded->SetPolygon(
        Poly({{0, 0}, {20000, 0}, {20000, 20000}, {10000, 30000}, {0, 20000}, {20000, 0}}), false);
    // Corners 5, 0 and 1 now all stand at (20000, 0). Only the last of the list survives, so six
    // corners become four and the list starts at (20000, 20000).
    ASSERT_TRUE(drop(*folded, {0, 0}, {20000, 0}));
    EXPECT_EQ(Points(folded->GetCornerPolygon()),
              (Corners{{20000, 20000}, {10000, 30000}, {0, 20000}, {20000, 0}}));
}

TEST_F(PcbPolyTest, TransformsWaitForARunningEditAndDragAFillet) {
    test::ScopedMilConfig mil;
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    test::ScopedCurrentContext on(nullptr, &port, &board.design);
    std::unique_ptr<PcbPoly> poly = Square();
    // Fillet editing has to be on before the handles are made, or there is no fillet grip to find.
    poly->SetFilletEdit(1);
    poly->SetArcTolerance(500);  // sharp corners of a plain polygon have none
    ASSERT_TRUE(poly->CanEditHandles(true));
    // The fillet grip of the sharp corner (0, 0) sits on its bisector, inside the square.
    FilletPoly::FilletHandle* grip = nullptr;
    for (int32_t i = 0; i < board.design.editHandles->GetCount(); ++i) {
        auto* h = dynamic_cast<FilletPoly::FilletHandle*>(HandleNo(board.design.editHandles, i));
        // Each corner has handles of several kinds, so both the kind and the corner index are
        // needed to pick the right grip.
        if (h->GetKind() == FilletPoly::FilletHandle::kFillet && h->GetCornerIndex() == 0) {
            grip = h;
        }
    }
    ASSERT_NE(grip, nullptr);
    const AppPoint at = grip->GetPoint();
    ASSERT_TRUE(poly->BeginMove(at, {}, nullptr));
    ASSERT_TRUE(poly->CanEditHandles(false));
    // The edit index names the corner being worked on; outside an edit it is -1.
    EXPECT_EQ(VPcbPolyObj::GetEditIndex(), 0);
    const AppPoly before = poly->GetPolygonRef();
    const AppPoint centre(5000, 5000);
    // During an edit a free rotation of 45 degrees is refused outright, while the quarter turn and
    // the flip report success but change nothing. A caller cannot take true as proof that the
    // outline turned.
    EXPECT_FALSE(poly->Rotate(450, &centre, 0));
    EXPECT_TRUE(poly->Rotate90(&centre, 0));
    EXPECT_TRUE(poly->Flip(&centre, 0));
    EXPECT_EQ(Points(poly->GetPolygonRef()), Points(before));

    // Pulling the grip along the corner's bisector, further into the square, gives the sharp
    // corner a radius.
    poly->MoveBy({2000, 2000}, {}, nullptr);
    char status[64] = {};
    ASSERT_TRUE(poly->GetPickText(status, sizeof status, 0));
    // Finding the label at position 0 is a prefix test, so the radius value after it is left open.
    EXPECT_EQ(std::string(status).rfind("Fillet radius: ", 0), 0u) << status;
    ASSERT_TRUE(poly->EndMove({2000, 2000}, {}, nullptr));
    EXPECT_GT(poly->GetCornerPolygon().GetDescriptors()[0].radius, 0);
    EXPECT_GT(poly->GetVertexCount(), 4);
    // The status text exists only while the edit runs; once it has ended there is none, and the
    // call returns false.
    EXPECT_FALSE(poly->GetPickText(status, sizeof status, 0));
    // The corners' box, not the outline's.
    EXPECT_EQ(poly->GetBounds(), AppRect(AppRect::kCorners, 0, 0, 10000, 10000));
}

TEST_F(PcbPolyTest, PlacingCornerByCorner) {
    test::RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(port);
    // The view is only the address of another object cast to the type, so code reached from here
    // must not use it as a real view.
    test::ScopedCurrentContext on(reinterpret_cast<AView*>(&viewStandIn), &port, &board.design);
    // Dragging draws on the port, so the whole placement sits between BeginDraw and EndDraw. The
    // xor mode looked for at the end lets a second drawing of the same line erase the first.
    ASSERT_TRUE(port.BeginDraw());
    PcbPoly poly;
    poly.SetLayer(1);
    ASSERT_TRUE(poly.BeginDrag({0, 0}));
    EXPECT_TRUE(poly.IsDragging());
    for (const AppPoint& corner : {AppPoint(0, 10000), AppPoint(10000, 10000)}) {
        ASSERT_TRUE(poly.DragTo(corner));
        ASSERT_TRUE(poly.AddPlacementVertex(corner));
    }
    ASSERT_TRUE(poly.AddPlacementVertex({10000, 10000}));  // a repeated click adds nothing
    ASSERT_TRUE(poly.DragTo({10000, 0}));
    ASSERT_TRUE(poly.AddPlacementVertex({10000, 0}));
    // Four clicked corners plus the one that follows the pointer; the repeated click is not
    // counted.
    EXPECT_EQ(poly.GetCornerCount(), 5);
    // Takes back the latest click, so the same corner can be clicked again without being dropped
    // as a repeat.
    ASSERT_TRUE(poly.RemovePlacementVertex());
    ASSERT_TRUE(poly.AddPlacementVertex({10000, 0}));
    // The pointer ends on the last clicked corner, so the moving corner is dropped as a repeat and
    // four remain. The direction is put right only now.
    ASSERT_TRUE(poly.EndDrag({10000, 0}));
    port.EndDraw();
    EXPECT_FALSE(poly.IsDragging());
    // Clicked clockwise, kept counterclockwise.
    EXPECT_EQ(poly.GetCornerCount(), 4);
    EXPECT_FALSE(poly.GetCornerPolygon().IsClockwise());
    EXPECT_EQ(poly.GetBounds(), AppRect(AppRect::kCorners, 0, 0, 10000, 10000));
    EXPECT_NE(window.dc.Text().find("SetRop xor"), std::string::npos);

    // Importers append corners without repeats.
    PcbPoly imported;
    for (const AppPoint& p : {AppPoint(0, 0), AppPoint(0, 0), AppPoint(5, 0), AppPoint(5, 0),
                              AppPoint(5, 5), AppPoint(0, 0)}) {
        // A repeat is skipped but still reported as success. The last (0, 0) repeats the first
        // corner, which would only close the outline, so six calls leave three corners.
        ASSERT_TRUE(imported.AddVertex(p));
    }
    EXPECT_EQ(Points(imported.GetCornerPolygon()), (Corners{{0, 0}, {5, 0}, {5, 5}}));
}

TEST_F(PcbPolyTest, ShapesCopiesAndTheTextForm) {
    // A polygon on all layers has a shape on every layer; one on a layer only there.
    std::unique_ptr<PcbPoly> poly = Square();
    // Layer 0 means all layers here, so asking for layer 2 yields a shape; with layer 1 the same
    // request gives null.
    poly->SetLayer(0);
    std::unique_ptr<Shape> everywhere(poly->GetShape(2, 0, false));
    ASSERT_NE(everywhere, nullptr);
    poly->SetLayer(1);
    EXPECT_EQ(std::unique_ptr<Shape>(poly->GetShape(2, 0, false)), nullptr);
    // The shape is a new object owned by the caller. Here it is grown by a clearance of 1000 with
    // octilinear corners.
    std::unique_ptr<Shape> grown(poly->GetShape(1, 1000, true));
    ASSERT_NE(grown, nullptr);
    // Grown by the clearance (and the octilinear steps' rounding).
    const AppRect box = static_cast<AbstractPolygon*>(grown.get())->GetBounds();
    // The bounds may overshoot the clearance by less than 100 but never fall short of it: left
    // must reach -1000 and top 11000, since top is the larger y.
    EXPECT_LE(box.left, -1000);
    EXPECT_GT(box.left, -1100);
    EXPECT_GE(box.top, 11000);
    EXPECT_LT(box.top, 11100);

    poly->SetNetIndex(7);
    poly->SetTie(1);
    poly->SetTieName("N\"1");
    // A duplicate starts without net and tie, so a pasted polygon does not silently join the
    // source's net or short two nets.
    std::unique_ptr<DrawObj> copy(poly->Duplicate());
    auto* plain = static_cast<PcbPoly*>(copy.get());
    EXPECT_EQ(plain->GetNetIndex(), 0);
    EXPECT_EQ(plain->GetTie(), 0);
    EXPECT_EQ(plain->GetTieName(), "");
    // Polygons ignore the fixed flag, so IsFixed stays false after setting it.
    poly->SetFixed(1);
    EXPECT_FALSE(poly->IsFixed());

    test::ScopedMilConfig mil;
    poly->SetPolygon(Poly({{0, 0}, {Mil(10), 0}, {Mil(10), Mil(10)}}), false);
    test::TextCollector out;
    ASSERT_TRUE(poly->WriteAscii(&out, nullptr));
    // Net index 7 is written by its name, and the quote inside the tie name gets a backslash so
    // that it does not end the text early. Coordinates appear in mils because of the configuration
    // set above.
    EXPECT_EQ(out.out,
              "(PCBPOLY \n(PT 0.0mil 0.0mil) \n(PT 10.0mil 0.0mil) \n(PT 10.0mil 10.0mil) \n"
              "(NETNAMEREF \"GND\")\n(ISCOPPERTIE TRUE)\n(TIENETVALUE \"N\\\"1\")\n)\n")
        << out.out;
    // Fillets follow the outline.
    test::TextCollector filleted;
    ASSERT_TRUE(Filleted()->WriteAscii(&filleted, nullptr));
    EXPECT_NE(filleted.out.find("(FILLETS "), std::string::npos);
    test::TextCollector failing;
    // Writing starts well and then fails partway; WriteAscii has to pass that on instead of
    // reporting a cut text as complete.
    failing.failAfter = 3;
    EXPECT_FALSE(poly->WriteAscii(&failing, nullptr));
}

TEST_F(PcbPolyTest, ModifyDialogShowsTheMergedSelectionOrThePrototype) {
    test::ScriptedDialogs dialogs;
    boardtest::Prototypes environment;
    test::ScopedMilConfig mil;
    std::unique_ptr<PcbPoly> a = Square();
    std::unique_ptr<PcbPoly> b = Square();
    // The net differs while the geometry is equal, so the merge has something to leave open
    // besides the area it can show.
    b->SetNetIndex(3);
    boardtest::Selection both{a.get(), b.get()};
    // Clears the pages remembered between sheets, so that an earlier sheet cannot decide what this
    // one opens with.
    MorvelPropertySheet::ForgetRememberedPages();
    dialogs.On(PcbModifyPolygon::kTemplateId, [](plat::Dialog& d) {
        // The two squares share their area, so the geometry page shows it.
        EXPECT_NE(d.ItemText(PolygonGeomPage::kArea), "");
        // The handler has to close the sheet itself, since no user is there to end it.
        d.Click(plat::kIdCancel);
    });
    // The view-only sheet closes with 0: nothing to apply.
    EXPECT_EQ(a->EditProperties(true, &both.list, 0), nullptr);
    EXPECT_EQ(dialogs.Count(), 1u);
    // Without a selection the call yields the environment's own prototype, not a copy, so the
    // caller must not delete it.
    DrawObj* prototype = a->EditProperties(false, nullptr, 1);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(environment.GetCurrentObject(ObjKind::kPcbPoly), prototype);
    auto* p = static_cast<PcbPoly*>(prototype);
    // The prototype starts with neutral values, so applying it unedited leaves tie, fillet editing
    // and arc tolerance as they are.
    EXPECT_EQ(p->GetTie(), VPcbPolyObj::kLeaveAlone);
    EXPECT_EQ(p->GetFilletEdit(), VPcbPolyObj::kLeaveAlone);
    EXPECT_EQ(p->GetArcTolerance(), -1);
    EXPECT_EQ(a->EditProperties(false, nullptr, 1), prototype);  // kept by the environment
}

}  // namespace
