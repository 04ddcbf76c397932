// The find-errors dialog: markers by number (numbers from a file included), stepping with
// wrap-round, the status texts, the filters, the control states, the category lists of both
// viewers, the stored place and the jump refused outside the work area.
#include "cmn/rulesdialogs/FindErrorsDlg.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/ComboBox.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// Drives the find-errors dialog without a user. Markers are inserted into the spatial index of a
// layer, the current context leads the dialog to the design and its layers, and Refresh makes the
// dialog collect them by number. Markers inserted after a Refresh need another one before the
// tests step, filter or jump. The placement tests at the end need no markers: they follow the
// window's place from text to record and back, onto the screen and through the settings file.
const AppRect kWorkspace(AppRect::kCorners, 0, 0, 1000000, 1000000);

// Layers 0 and 1 over the workspace, each with its index.
class MarkerLayers : public LayerMgr {
public:
    MarkerLayers() {
        for (const int32_t number : {0, 1}) {
            auto* layer = new Layer(number, 0);
            // Marker inserts through the layer's locator, so each layer needs its index before the
            // first marker arrives.
            EXPECT_TRUE(layer->CreateIndex(kWorkspace));
            layers.push_back(layer);
        }
        workspace = kWorkspace;
        layersReady = true;
    }
};

class FindErrorsDlgTest : public dlgtest::DialogTest {
protected:
    FindErrorsDlgTest() : dlgtest::DialogTest(dlgtest::ShippedResources("Brasca")) {
        design.layerMgr = &layers;
        design.infoPointSize = 400;
    }
    // The layer manager is a member of this fixture and is destroyed before the design, which is
    // declared ahead of it. Clearing the pointer first keeps the design from reaching a manager
    // that is gone.
    ~FindErrorsDlgTest() override { design.layerMgr = nullptr; }

    // Makes a marker whose text carries its number, so a message shows which one was picked. A
    // kind other than 0 makes the dialog treat it as ignored.
    InfoPoint* Marker(int32_t number, int32_t category = 10, int32_t kind = 0,
                      AppPoint at = AppPoint(1000, 1000), int32_t layer = 0) {
        auto* marker = new InfoPoint(at, ("marker " + std::to_string(number)).c_str(), category, 57,
                                     number, kind);
        marker->SetLayer(static_cast<int16_t>(layer));
        // The index files a marker by its bounds, so they are brought up to date before Insert.
        marker->UpdateBounds();
        EXPECT_TRUE(layers.GetLayer(layer)->GetLocator()->Insert(marker));
        return marker;
    }
    static std::string Text(uint32_t id) { return LoadResString(id); }

    Design design;
    MarkerLayers layers;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    // Declared last because the dialog must be built after the context that points to the design,
    // and destroyed before it.
    FindErrorsDlg dialog{true, nullptr};
};

TEST_F(FindErrorsDlgTest, NoMarkersShowsTheEmptyTextWithNavigationOff) {
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(dialog.GetStatus(0), FindErrorsDlg::kNoMarkers);
    EXPECT_EQ(dialog.ItemText(FindErrorsDlg::kMessageText),
              "There are no DRC errors in the design.");
    for (const uint32_t id :
         {FindErrorsDlg::kNumberField, FindErrorsDlg::kShowButton, FindErrorsDlg::kGoToButton}) {
        EXPECT_FALSE(dialog.IsItemEnabled(id)) << id;
    }
    EXPECT_FALSE(dialog.GetControl(FindErrorsDlg::kIgnoredToggle)->IsVisible());
}

TEST_F(FindErrorsDlgTest, MarkersThreeAndSevenStepRoundAndSkipTheEmptyNumbers) {
    Marker(7);
    Marker(3);
    dialog.Refresh(true);
    // Refresh starts at the lowest number, 3, although 7 was inserted first.
    EXPECT_EQ(dialog.GetCurrentIndex(), 3);
    EXPECT_EQ(dialog.GetMessageText(), "\r\nViolation 3: marker 3");
    std::vector<int32_t> steps;
    for (int i = 0; i < 3; ++i) {
        dialog.ShowNext();
        steps.push_back(dialog.GetCurrentIndex());
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{7, 3, 7}));
    dialog.ShowPrevious();
    EXPECT_EQ(dialog.GetCurrentIndex(), 3);
    dialog.ShowPrevious();  // from the first back round to the last
    EXPECT_EQ(dialog.GetCurrentIndex(), 7);

    // 5 lies between the markers 3 and 7 but has none of its own, which is a different status from
    // 9, past the last marker.
    dialog.ShowMarker(5);
    EXPECT_EQ(dialog.GetStatus(5), FindErrorsDlg::kEmptySlot);
    EXPECT_EQ(dialog.GetMessageText(), "There is no DRC error 5.");
    dialog.ShowMarker(9);
    EXPECT_EQ(dialog.GetStatus(9), FindErrorsDlg::kOutOfRange);
    EXPECT_EQ(dialog.GetMessageText(), "DRC error 9 lies beyond the last one shown (7).");
    EXPECT_EQ(dialog.GetStatus(-1), FindErrorsDlg::kOutOfRange);
}

TEST_F(FindErrorsDlgTest, NumbersFromAFileUpToTheLargestAreKeptWithoutASlotEach) {
    // A table with a slot for each number would need over two billion entries for this one marker.
    Marker(INT32_MAX);
    Marker(2);
    Marker(-5);  // no number to step to
    dialog.Refresh(true);
    // Three markers were inserted; the negative one is left out of the count.
    EXPECT_EQ(dialog.GetMarkerCount(), 2u);
    dialog.ShowNext();
    EXPECT_EQ(dialog.GetCurrentIndex(), INT32_MAX);
    // The step on from the largest 32-bit value must wrap to 2 without adding 1 to it, which would
    // overflow.
    dialog.ShowNext();
    EXPECT_EQ(dialog.GetCurrentIndex(), 2);
}

TEST_F(FindErrorsDlgTest, FiltersPassACategoryTheIgnoredOnesOrTheSelection) {
    Marker(1, 10);
    // Kind 3 makes this the ignored marker, so it stays hidden unless ignored ones are asked for,
    // and then it is shown alone.
    Marker(2, 11, 3);
    InfoPoint* selected = Marker(3, 11);
    selected->SetSelected(true);
    dialog.Refresh(true);
    struct Case {
        const char* name;
        int32_t categoryIndex;
        int32_t code;
        bool ignored;
        bool selectedOnly;
        std::vector<int32_t> visible;
    };
    // Index 0 passes all categories. With index 1 the code decides: it comes with 11 in one case
    // and 10 in another. The last case is empty because the selected marker 3 belongs to category
    // 11.
    const std::vector<Case> cases = {
        {"all", 0, 0, false, false, {1, 3}},
        {"category 11", 1, 11, false, false, {3}},
        {"ignored only", 0, 0, true, false, {2}},
        {"selected only", 0, 0, false, true, {3}},
        {"category 10 selected", 1, 10, false, true, {}},
    };
    for (const Case& c : cases) {
        // Filters add up and stay set, so all three are set again for each case.
        dialog.SetCategoryFilter(c.categoryIndex, c.code);
        dialog.SetShowIgnored(c.ignored);
        dialog.SetSelectedOnly(c.selectedOnly);
        std::vector<int32_t> visible;
        for (int32_t n = 0; n <= 3; ++n) {
            if (dialog.GetStatus(n) == FindErrorsDlg::kVisible) {
                visible.push_back(n);
            }
        }
        EXPECT_EQ(visible, c.visible) << c.name;
    }
    int32_t found = 0;
    // The last case's filters still hold and hide all markers, so there is nothing to step to, and
    // asking for marker 1 gives the filter's own text.
    EXPECT_EQ(dialog.NextVisible(0, found), FindErrorsDlg::kFilteredOut);
    dialog.ShowMarker(1);
    EXPECT_EQ(dialog.GetMessageText(), Text(55504));
}

TEST_F(FindErrorsDlgTest, CategoryListsOfTheBoardAndTheSchematic) {
    ASSERT_TRUE(dialog.Open());
    auto* board = dialog.GetControlAs<plat::ComboBox>(FindErrorsDlg::kCategoryList);
    ASSERT_NE(board, nullptr);
    // One entry for all categories comes first, then the 13 board categories; the schematic's 10
    // are likewise that entry and its 9. Entry 1 therefore carries the first real category's code.
    EXPECT_EQ(board->Count(), 14);
    EXPECT_EQ(board->ItemData(1), 10);
    FindErrorsDlg schematic(false, nullptr);
    ASSERT_TRUE(schematic.Open());
    auto* other = schematic.GetControlAs<plat::ComboBox>(FindErrorsDlg::kCategoryList);
    EXPECT_EQ(other->Count(), 10);
    EXPECT_EQ(other->ItemData(1), 7);
    schematic.DestroyModeless();
}

TEST_F(FindErrorsDlgTest, GoingToAMarkerOutsideTheWorkAreaIsRefused) {
    test::ScriptedMessageBoxes boxes;
    Marker(4, 10, 0, AppPoint(1000, 1000), 1);
    InfoPoint* outside = Marker(5, 10, 0, AppPoint(1000, 1000));
    // The marker enters the index at a point inside the workspace and only then moves to x = -10,
    // left of the edge at 0.
    outside->SetPoint(AppPoint(-10, 1000));
    dialog.Refresh(true);
    dialog.SetCurrentIndex(4);
    dialog.GoToMarker();
    // Going to marker 4 also makes its layer the current one.
    EXPECT_EQ(layers.GetCurrentLayerNumber(), 1);
    EXPECT_EQ(boxes.Count(), 0u);
    dialog.SetCurrentIndex(5);
    dialog.GoToMarker();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, Text(5027));
}

TEST(FindErrorsPlacement, UnsetPlaceIsStoredParsedAndNotApplied) {
    const std::string unset = FindErrorsDlg::FormatPlacement(FindErrorsDlg::UnsetPlacement());
    // Ten numbers: the first two are unsigned, so all bits set prints as 4294967295, while the
    // eight coordinates are signed and print as -1.
    EXPECT_EQ(unset, "4294967295,4294967295,-1,-1,-1,-1,-1,-1,-1,-1");
    plat::WindowPlacement read;
    ASSERT_TRUE(FindErrorsDlg::ParsePlacement(unset, read));
    // Parsing succeeds on the unset record too, so a caller has to ask IsPlacementSet before using
    // the result.
    EXPECT_FALSE(FindErrorsDlg::IsPlacementSet(read));
    // Among these are too few numbers, one too many, a letter in place of a number and a value too
    // large for 32 bits.
    for (const char* bad : {"", "1,2,3", "0,1,2,3,4,5,6,7,8,9,10", "0,1,2,3,4,5,6,7,8,x",
                            "0,1,2,3,4,5,6,7,8,99999999999"}) {
        plat::WindowPlacement kept = FindErrorsDlg::UnsetPlacement();
        EXPECT_FALSE(FindErrorsDlg::ParsePlacement(bad, kept)) << bad;
    }
    // The -1 values in the middle do not make the place unset. The last four numbers are the
    // normal rectangle, so its right edge is 310.
    ASSERT_TRUE(FindErrorsDlg::ParsePlacement("0,1,-1,-1,-1,-1,10,20,310,220", read));
    EXPECT_TRUE(FindErrorsDlg::IsPlacementSet(read));
    EXPECT_EQ(read.normalRect.right, 310);
}

TEST(FindErrorsPlacement, StoredPlaceIsClampedOntoTheScreen) {
    const plat::Rect screen{0, 0, 1280, 1024};
    struct Case {
        plat::Rect stored;
        plat::Rect placed;
    };
    // The size is kept where it fits and the rectangle is shifted: 300 by 200 at 5000 lands at
    // 1280 - 300 = 980 and 1024 - 200 = 824. A width of 4000 is cut to 1280. In the last case the
    // width is 4294967295, more than a signed 32-bit difference can hold.
    const std::vector<Case> cases = {
        {{10, 20, 310, 220}, {10, 20, 310, 220}},
        {{5000, 5000, 5300, 5200}, {980, 824, 1280, 1024}},
        {{-2000000000, -400, -1999999700, -200}, {0, 0, 300, 200}},
        {{0, 0, 4000, 100}, {0, 0, 1280, 100}},
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 1280, 1024}},
    };
    for (const Case& c : cases) {
        const plat::Rect placed = FindErrorsDlg::ClampOntoScreen(c.stored, screen);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
}

TEST_F(FindErrorsDlgTest, PlaceGoesToTheSettingsFileUnderItsKey) {
    test::ScopedSettingsFile settings;
    // The dialog reads its stored place when it is constructed, so each step builds a new one
    // after the settings change; the fixture's dialog was built before this settings file was in
    // place.
    FindErrorsDlg fresh(true, nullptr);
    fresh.SavePlacement();
    EXPECT_NE(settings.Text().find(Text(FindErrorsDlg::kPlacementKey) +
                                   "=4294967295,4294967295,-1,-1,-1,-1,-1,-1,-1,-1"),
              std::string::npos);
    settings.File().WriteTextById(FindErrorsDlg::kPlacementKey, "0,1,-1,-1,-1,-1,40,50,340,250");
    const FindErrorsDlg stored(true, nullptr);
    EXPECT_EQ(stored.GetPlacementRecord().normalRect.left, 40);
    EXPECT_EQ(stored.GetPlacementRecord().normalRect.bottom, 250);
    // A malformed entry leaves the new dialog with an unset place, as if nothing had been stored.
    settings.File().WriteTextById(FindErrorsDlg::kPlacementKey, "1,2,3");
    const FindErrorsDlg broken(true, nullptr);
    EXPECT_FALSE(FindErrorsDlg::IsPlacementSet(broken.GetPlacementRecord()));
}

}  // namespace
