// The polygon properties dialog and the polygon's properties operation: vertices and area in
// the display unit, what a selection of differing polygons leaves empty, and the net.
#include "cmn/drawobjects/ModPoly.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/util/MorvelArray.h"
#include "platform/framework/ListBox.h"
#include "tests/cmn/fixtures/ObjectDialogFixtures.h"
#include "tests/cmn/fixtures/PolyFixtures.h"

namespace {

using test::MakePoly;

// A square of 1 mm at the corner.
std::unique_ptr<MorvelPoly> Square(int32_t x, int32_t y, int32_t side = 100000) {
    // The corners go round from (x, y) and the first is not repeated at the end, so the dialog
    // lists four rows in this order. The default side of 100000 units is 1 mm.
    return MakePoly({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

std::vector<std::string> Rows(const ModifyPolygon& d) {
    std::vector<std::string> rows;
    const auto* list = d.GetControlAs<plat::ListBox>(ModifyPolygon::kVertices);
    // The null test stands first in the condition because the lookup may find no list. In that
    // case the result is empty, the same as for a list without rows.
    for (int32_t i = 0; list != nullptr && i < list->Count(); ++i) {
        rows.push_back(list->ItemText(i));
    }
    return rows;
}

class ModPolyTest : public objdlg::ObjectDialogTest {
protected:
    MorvelPoly* Edit(std::initializer_list<MorvelPoly*> polygons,
                     std::function<void(ModifyPolygon&)> script) {
        // A new array for each call, because some tests call Edit in a loop; with a shared one,
        // the polygons of earlier cases would still be in the selection.
        selection = std::make_unique<MorvelArray>(4);
        for (MorvelPoly* polygon : polygons) {
            selection->Append(polygon);
        }
        OnRun<ModifyPolygon>(ModifyPolygon::kTemplateId, std::move(script));
        return (*polygons.begin())->EditPolyProperties(true, selection.get(), false);
    }

    std::unique_ptr<MorvelArray> selection;
};

TEST_F(ModPolyTest, ShowsTheVerticesAndTheAreaInTheDisplayUnit) {
    config.m_nDisplayUnits = 2;
    auto square = Square(0, 0);
    square->SetNetIndex(7);
    EXPECT_EQ(Edit({square.get()},
                   [&](ModifyPolygon& d) {
                       EXPECT_EQ(Rows(d),
                                 (std::vector<std::string>{"0.000, 0.000", "1.000, 0.000",
                                                           "1.000, 1.000", "0.000, 1.000"}));
                       EXPECT_EQ(d.ItemText(ModifyPolygon::kArea), "1.00 sq mm");
                       EXPECT_EQ(d.ItemText(ModifyPolygon::kNetName), "GND");
                       // Nothing to edit: OK and Cancel stay, and OK ends with 0.
                       EXPECT_TRUE(IsShown(d, plat::kIdOk));
                       d.Click(plat::kIdOk);
                   }),
              nullptr);
}

TEST_F(ModPolyTest, AreaIsInSquareUnitsOfEachDisplayUnit) {
    struct Case {
        int32_t unit;
        const char* area;
    };
    // A square of 1 inch.
    const Case cases[] = {{0, "1000000.00 sq mil"},
                          {1, "1.00 sq in"},
                          {2, "645.16 sq mm"},
                          {3, "6.45 sq cm"},
                          {4, "6451600000000.00"}};
    // The side is 2540000 units, or 1000 mil, hence 1000 * 1000 sq mil and 25.4 * 25.4 = 645.16 sq
    // mm. Unit 4 shows the raw square, 6451600000000, without a unit name; that is far beyond 32
    // bits, so the area needs a wider type than the coordinates.
    auto square = Square(0, 0, 2540000);
    for (const Case& c : cases) {
        // Set before Edit, since the dialog formats the area while it is running inside that call.
        config.m_nDisplayUnits = c.unit;
        Edit({square.get()}, [&](ModifyPolygon& d) {
            EXPECT_EQ(d.ItemText(ModifyPolygon::kArea), c.area) << c.unit;
            d.Click(plat::kIdCancel);
        });
    }
}

TEST_F(ModPolyTest, DifferingOutlinesAndAreasLeaveTheirFieldsEmpty) {
    auto square = Square(0, 0);
    // Shifted but of the same size, so the outlines differ while the areas agree. This shows that
    // the two fields are merged independently.
    auto moved = Square(500000, 0);
    auto larger = Square(0, 0, 200000);
    larger->SetNetIndex(7);
    struct Case {
        MorvelPoly* second;
        bool vertices;
        bool area;
    };
    // The first case selects the same polygon twice, so nothing can differ and both fields stay
    // filled. The larger square has four times the area and another net, so it empties both.
    const Case cases[] = {
        {square.get(), true, true}, {moved.get(), false, true}, {larger.get(), false, false}};
    for (const Case& c : cases) {
        MorvelPoly* edited = Edit({square.get(), c.second}, [&](ModifyPolygon& d) {
            EXPECT_EQ(Rows(d).empty(), !c.vertices);
            EXPECT_EQ(d.ItemText(ModifyPolygon::kArea).empty(), !c.area);
            d.EndDialog(1);
        });
        ASSERT_NE(edited, nullptr);
        const std::unique_ptr<MorvelPoly> prototype(edited);
        // Squares that never had a net set agree on 0, which is kept. Against the larger one's 7
        // there is no common net, and the prototype carries -1.
        EXPECT_EQ(prototype->GetNetIndex(), c.second == larger.get() ? -1 : 0);
        EXPECT_TRUE(c.second->ApplyPrototype(prototype.get()));
    }
}

TEST_F(ModPolyTest, PolygonsHaveNoBlockFilter) {
    auto square = Square(0, 0);
    EXPECT_EQ(square->EditPolyProperties(false, nullptr, true), nullptr);
    EXPECT_EQ(square->EditProperties(false, nullptr, 1), nullptr);
    // No script was registered and none ran: the null results come from the request being turned
    // down before a dialog opens, not from a cancelled one.
    EXPECT_EQ(scripts.Count(), 0u);
}

}  // namespace
