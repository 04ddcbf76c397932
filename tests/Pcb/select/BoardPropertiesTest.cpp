// The properties windows of keepouts, cutouts and board polygons, opened through the selection
// tool's Properties command (and in filter mode through the kinds' properties operation): what
// their layer and tie controls show, that they only show, and what their closing answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Pcb/dialogs/ModKeep.h"
#include "Pcb/dialogs/PcbModCt.h"
#include "Pcb/dialogs/PcbModPoly.h"
#include "Pcb/dialogs/PolyGeomPage.h"
#include "Pcb/objects/LineKeep.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using selecttest::Mil;
using selecttest::SelectScene;
using Layers = KeepoutLayerControls;

// Layer numbers as the objects store them. Besides these the tests use 0 for a keepout with no
// layer of its own, and expect -1 from a filter object whose layer is mixed.
constexpr int16_t kTop = 1;
constexpr int16_t kBottom = 2;
constexpr int16_t kInner = boardtest::Board::kInner;
constexpr int16_t kPlane = boardtest::Board::kPlane;

// What a layer choice shows: the radio buttons, the combo box's rows and chosen row.
struct LayerView {
    // The start values are ones that the tests' checks do not accept: a button reads 0 or 1, and
    // the combo box is expected to be disabled. A script that never filled the view therefore
    // fails the test instead of passing on defaults.
    int32_t onLayer = -1;
    int32_t noLayer = -1;
    std::vector<std::string> rows;
    std::string chosen;
    bool comboEnabled = true;
};

// Copies what the controls show into plain values while the window is open, so a test can compare
// them after the window has closed. It takes the base that dialogs and sheet pages share, so one
// reader serves both. With radios false the two button fields stay at -1.
LayerView ReadLayerView(DialogItemHelpers& window, uint32_t combo, bool radios) {
    LayerView view;
    if (radios) {
        view.onLayer = window.IsButtonChecked(Layers::kOnLayer);
        view.noLayer = window.IsButtonChecked(Layers::kNoLayer);
        // The check that the buttons are disabled is part of the reading, so each caller that asks
        // for the radio buttons also proves that they only show.
        EXPECT_FALSE(window.IsItemEnabled(Layers::kOnLayer));
        EXPECT_FALSE(window.IsItemEnabled(Layers::kNoLayer));
    }
    for (int32_t i = 0; i < window.ComboGetCount(combo); ++i) {
        // The buffer is zeroed for each row, so text from the row before cannot be taken for this
        // one's.
        char text[64] = {};
        window.ComboGetItemText(combo, i, text, sizeof text, nullptr);
        view.rows.push_back(text);
    }
    view.chosen = window.ComboGetCurSelText(combo);
    view.comboEnabled = window.IsItemEnabled(combo);
    return view;
}

// The viewer's windows show Close in place of OK and Cancel.
void ExpectCloseOnly(plat::Dialog& d) {
    // OK is hidden and the Cancel button carries the closing caption, which is why the scripts end
    // with a click on kIdCancel.
    EXPECT_FALSE(d.GetControl(plat::kIdOk)->IsShown());
    EXPECT_EQ(d.ItemText(plat::kIdCancel), LoadResString(25092));
}

// A test first registers a script for the window's template and then calls Properties, which
// selects the objects and opens the window. The script runs inside that call and stores what it
// sees in the test's local variables through reference captures, so these can be checked as soon
// as Properties returns.
class BoardProperties : public testing::Test {
protected:
    // The remembered pages outlive a single window, so they are cleared before each test.
    // Otherwise a tab chosen by one test could decide which page a later one opens on.
    BoardProperties() { MorvelPropertySheet::ForgetRememberedPages(); }

    // Selects the objects and asks for their properties; the window's script runs once.
    void Properties(const std::vector<DrawObj*>& objects) {
        for (DrawObj* object : objects) {
            ASSERT_TRUE(scene.Tool().AddToSelection(object, false, nullptr));
        }
        scene.Tool().UpdateSelectionFrame();
        // The count is compared before and after, so the helper works for several windows in one
        // test and fails both when no window opens and when more than one does.
        const size_t before = dialogs.Count();
        scene.Tool().Properties();
        EXPECT_EQ(dialogs.Count(), before + 1);
        // Leaves an empty selection behind, so a second call in the same test shows just the
        // objects it was given and not those of the first call as well.
        scene.Tool().DeselectAll(false, true, nullptr);
    }

    // Sets the layer and brings the bounds up to date before the object goes to the board. The
    // typed pointer is returned so that a test can select the object and look at it again after
    // the window has closed.
    template <class T>
    T* Add(T* object, int16_t layer) {
        object->SetLayer(layer);
        object->UpdateBounds();
        EXPECT_TRUE(scene.Nets().AddObject(object));
        return object;
    }
    LineKeepout* AddLineKeepout(int16_t layer) {
        return Add(new LineKeepout(AppPoint(Mil(500), Mil(500)), AppPoint(Mil(900), Mil(500))),
                   layer);
    }
    // Makes a square with one corner fixed at (1000, 1000) mil: the default 200 ends at (1200,
    // 1200), 300 at (1300, 1300). Areas made with the same size lie on top of each other, which
    // does no harm here because the tests select by pointer and not by position.
    template <class T>
    T* AddArea(int16_t layer, double sizeMil = 200) {
        auto* area = new T();
        area->SetRectangle(AppPoint(Mil(1000), Mil(1000)),
                           AppPoint(Mil(1000 + sizeMil), Mil(1000 + sizeMil)));
        return Add(area, layer);
    }
    // Expected names are asked from the board, so the tests do not depend on how its layers are
    // called.
    std::string LayerName(int16_t number) { return scene.board.Layer(number).GetNameString(); }

    // Members are built in this order and destroyed in reverse, so the scene exists before the
    // scripted dialogs and message boxes and outlives them.
    SelectScene scene;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
};

// Each case puts its own keepouts on the board and opens one window for them. The keepouts of
// earlier cases stay on the board but are no longer selected, so they do not influence the next
// window.
TEST_F(BoardProperties, TheLineKeepoutDialogShowsTheLayerChoiceOfTheSelectedKeepouts) {
    struct Case {
        std::vector<int16_t> layers;
        int32_t onLayer;
        int32_t noLayer;
        bool filled;
    };
    // Layer 0 (no layer of its own), one layer, two different layers (mixed: neither).
    const Case cases[] = {{{0}, 0, 1, false}, {{kBottom}, 1, 0, true}, {{kTop, kBottom}, 0, 0, false}};
    for (const Case& c : cases) {
        std::vector<DrawObj*> keepouts;
        for (const int16_t layer : c.layers) {
            keepouts.push_back(AddLineKeepout(layer));
        }
        LayerView view;
        // The script is registered again in each round because it writes to that round's view by
        // reference; the one from the round before refers to a variable that no longer exists.
        dialogs.On(ModifyLineKeepoutDlg::kTemplateId, [&](plat::Dialog& d) {
            // A cast to a reference throws if another kind of window has opened, so the script
            // cannot read the wrong dialog by mistake.
            auto& dialog = dynamic_cast<ModifyLineKeepoutDlg&>(d);
            view = ReadLayerView(dialog, Layers::kLayer, true);
            ExpectCloseOnly(d);
            d.Click(plat::kIdCancel);
        });
        Properties(keepouts);
        EXPECT_EQ(view.onLayer, c.onLayer) << c.layers.size();
        EXPECT_EQ(view.noLayer, c.noLayer);
        EXPECT_FALSE(view.comboEnabled);
        EXPECT_EQ(view.chosen, c.filled ? LayerName(kBottom) : "");
        // The combo box is filled just in the one-layer case. For no layer and for mixed layers it
        // has no rows at all, not merely no chosen one.
        EXPECT_EQ(view.rows.empty(), !c.filled);
        // Nothing was applied: the keepouts are the board's still, on their layers.
        for (size_t i = 0; i < keepouts.size(); ++i) {
            EXPECT_EQ(keepouts[i]->GetLayer(), c.layers[i]);
        }
    }
}

// Runs the dialog directly on a keepout that is not on the board. On the disabled inner layer the
// on-layer button is still checked, because the keepout does have a layer, while the combo box has
// no row to choose for it.
TEST_F(BoardProperties, AnEnabledLayerIsListedAndChosenADisabledOneIsNeither) {
    scene.board.Layer(kInner).SetEnabled(false);
    LineKeepout probe;
    for (const int16_t layer : {kBottom, kInner}) {
        probe.SetLayer(layer);
        LayerView view;
        dialogs.On(ModifyLineKeepoutDlg::kTemplateId, [&](plat::Dialog& d) {
            view = ReadLayerView(dynamic_cast<ModifyLineKeepoutDlg&>(d), Layers::kLayer, true);
            d.Click(plat::kIdCancel);
        });
        ModifyLineKeepoutDlg dialog(&probe, true);
        // Closing through Cancel makes RunModal answer 0, so a caller can tell that there is
        // nothing to take over.
        EXPECT_EQ(dialog.RunModal(), 0);
        EXPECT_EQ(view.onLayer, 1);
        EXPECT_EQ(view.chosen, layer == kBottom ? LayerName(kBottom) : "");
        // The disabled layer is missing in both rounds, also when the keepout lies on the other
        // layer. The top layer is listed once although no keepout here uses it, so the rows come
        // from the board's layers and not from the object.
        EXPECT_EQ(std::count(view.rows.begin(), view.rows.end(), LayerName(kInner)), 0);
        EXPECT_EQ(std::count(view.rows.begin(), view.rows.end(), LayerName(kTop)), 1);
    }
}

TEST_F(BoardProperties, ThePolygonKeepoutSheetShowsItsLayerPageAndTheGeometryAndCloses) {
    PolyKeepout* all = AddArea<PolyKeepout>(0);
    // The larger side gives this keepout another area than the first one, which the empty area
    // field further down depends on.
    PolyKeepout* onTop = AddArea<PolyKeepout>(kTop, 300);
    struct Seen {
        std::string caption;
        int32_t pages = 0;
        LayerView view;
        std::string area;
    } seen;
    // One script serves both openings and overwrites the same record. It reads the layer page
    // first, then selects and shows the second page before it reads the area there.
    const auto script = [&](plat::Dialog& d) {
        auto& sheet = dynamic_cast<ModifyPolyKeepoutDlg&>(d);
        seen.caption = d.Text();
        seen.pages = sheet.GetPageCount();
        seen.view = ReadLayerView(*sheet.GetPage(0), Layers::kLayer, true);
        ASSERT_TRUE(sheet.SelectTab(1));
        sheet.ShowCurrentPage();
        seen.area = sheet.GetPage(1)->GetItemText(PolygonGeomPage::kArea);
        ExpectCloseOnly(d);
        d.Click(plat::kIdCancel);
    };
    // Registered once for two windows: the script stays in place after the first has closed.
    dialogs.On(ModifyPolyKeepoutDlg::kTemplateId, script);
    Properties({all});
    EXPECT_EQ(seen.caption, "Keepout Properties");
    EXPECT_EQ(seen.pages, 2);
    EXPECT_EQ(seen.view.noLayer, 1);
    EXPECT_EQ(seen.view.onLayer, 0);
    EXPECT_FALSE(seen.area.empty());
    // Two keepouts on different layers and of different areas: neither button, no area.
    Properties({all, onTop});
    EXPECT_EQ(seen.view.noLayer, 0);
    EXPECT_EQ(seen.view.onLayer, 0);
    EXPECT_EQ(seen.area, "");
    EXPECT_EQ(all->GetLayer(), 0);
    EXPECT_EQ(onTop->GetLayer(), kTop);
}

TEST_F(BoardProperties, TheFilterSheetsTakeTheirCaptionAndOkKeepsAMixedLayer) {
    // The filter objects are made with a mixed layer; the sheet's OK path writes back what the
    // disabled controls show, which leaves them mixed.
    std::vector<std::string> captions;
    // One script answers the three sheets, so the captions are collected in the order of opening:
    // keepout, cutout, polygon. The comparison at the end relies on that order.
    dialogs.OnAny([&](plat::Dialog& d) {
        captions.push_back(d.Text());
        // The OK command is sent as a message, which reaches the sheet's OK path without going
        // through a button.
        d.Send(plat::kMsgCommand, plat::PackCommand(plat::kIdOk));
    });
    PolyKeepout keepout;
    PolyCutout cutout;
    PcbPoly polygon;
    // In filter mode the operation returns an object that carries the filter's values. The three
    // objects it is called on are plain locals that were never added to a board.
    DrawObj* keepoutFilter = keepout.EditProperties(false, nullptr, 1);
    DrawObj* cutoutFilter = cutout.EditProperties(false, nullptr, 1);
    DrawObj* polygonFilter = polygon.EditProperties(false, nullptr, 1);
    ASSERT_NE(keepoutFilter, nullptr);
    ASSERT_NE(cutoutFilter, nullptr);
    ASSERT_NE(polygonFilter, nullptr);
    // -1 is the mixed layer. Had OK written back 0 or a real layer from the disabled controls, the
    // filter would have become narrower without any choice by the user.
    EXPECT_EQ(keepoutFilter->GetLayer(), -1);
    EXPECT_EQ(cutoutFilter->GetLayer(), -1);
    EXPECT_EQ(captions, (std::vector<std::string>{LoadResString(14476), LoadResString(14475),
                                                  LoadResString(8246)}));
}

TEST_F(BoardProperties, TheCutoutPageListsTheEnabledLayersWithTheCutoutsChosen) {
    PolyCutout* onBottom = AddArea<PolyCutout>(kBottom);
    PolyCutout* onInner = AddArea<PolyCutout>(kInner);
    // The layer is disabled after the cutout was placed on it, and the cutout keeps its layer
    // number, as the last check of the test confirms.
    scene.board.Layer(kInner).SetEnabled(false);
    LayerView view;
    std::string caption;
    dialogs.On(PcbModifyPolyCutoutDlg::kTemplateId, [&](plat::Dialog& d) {
        auto& sheet = dynamic_cast<PcbModifyPolyCutoutDlg&>(d);
        caption = d.Text();
        // The cutout page is read without radio buttons, so the view's two button fields keep
        // their -1 and are not checked.
        view = ReadLayerView(*sheet.GetPage(0), CutoutPage::kLayer, false);
        ExpectCloseOnly(d);
        d.Click(plat::kIdCancel);
    });
    Properties({onBottom});
    EXPECT_EQ(caption, "Cutout Properties");
    EXPECT_EQ(view.chosen, LayerName(kBottom));
    EXPECT_FALSE(view.comboEnabled);
    // A cutout on a layer that is not enabled: the list has no row for it.
    Properties({onInner});
    EXPECT_EQ(view.chosen, "");
    // The list does have rows, so the empty choice means that the cutout's layer is not among them
    // and not that the list was left unfilled.
    EXPECT_FALSE(view.rows.empty());
    EXPECT_EQ(onInner->GetLayer(), kInner);
}

// Adds four nets for the tie page: A and B share a tie whose name differs only in case, C belongs
// to another tie and D to none. AddTie makes the selected polygon, ShowTiePage opens its sheet and
// returns what the page showed.
class TiePageTest : public BoardProperties {
protected:
    TiePageTest() {
        // A comes before B so that "T1" is the first spelling met; the expected list of tie names
        // depends on this order.
        AddTiedNet("A", "T1");
        AddTiedNet("B", "t1");
        AddTiedNet("C", "T2");
        AddTiedNet("D", nullptr);
    }
    // A null tie leaves the net without the attribute, which is not the same as an attribute with
    // an empty value.
    PcbNet& AddTiedNet(const char* name, const char* tie) {
        PcbNet& net = scene.AddNet(name);
        if (tie != nullptr) {
            auto* attr = new Attr(MorvelText::kNoStyle);
            // The attribute gets its id through its name: setting the text of the resource with
            // that id makes GetId return it. The next check guards this, since a net with some
            // other attribute would not count as tied.
            EXPECT_TRUE(attr->SetName(LoadResString(PcbNet::kNetTieAttr).c_str()));
            EXPECT_EQ(attr->GetId(), PcbNet::kNetTieAttr);
            attr->SetValue(tie);
            net.GetAttrs().Add(attr);
        }
        return net;
    }
    // Net index 0 stands for no net; the page then shows an empty net name. The tie flag is set
    // whatever the layer, so a test can see where the page does not show it.
    PcbPoly* AddTie(int16_t layer, const char* tieName, int32_t netIndex = 0) {
        auto* polygon = AddArea<PcbPoly>(layer);
        polygon->SetTie(1);
        polygon->SetTieName(tieName);
        polygon->SetNetIndex(netIndex);
        return polygon;
    }
    struct Shown {
        std::vector<std::string> ties;
        std::string tieText;
        std::vector<std::string> members;
        std::vector<std::string> others;
        // As in the layer view, -1 and true are values the tests do not expect, so a page that was
        // never read is noticed.
        int32_t tie = -1;
        bool tieEnabled = true;
        std::string net;
    };
    static std::vector<std::string> Rows(TiePage& page, uint32_t list) {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < page.ListGetCount(list); ++i) {
            std::string text;
            page.ListGetTextString(list, i, text);
            rows.push_back(text);
        }
        return rows;
    }
    static Shown Read(TiePage& page) {
        Shown shown;
        for (int32_t i = 0; i < page.ComboGetCount(TiePage::kTieName); ++i) {
            char text[64] = {};
            page.ComboGetItemText(TiePage::kTieName, i, text, sizeof text, nullptr);
            shown.ties.push_back(text);
        }
        // The text of the combo box is read apart from its rows, because it may hold a typed name
        // that matches no row.
        shown.tieText = page.GetItemText(TiePage::kTieName);
        shown.members = Rows(page, TiePage::kMembers);
        shown.others = Rows(page, TiePage::kOthers);
        shown.tie = page.IsButtonChecked(TiePage::kTie);
        shown.tieEnabled = page.IsItemEnabled(TiePage::kTie);
        shown.net = page.GetItemText(TiePage::kNetName);
        return shown;
    }
    // Opens the tie page of the selected polygons; the extra script runs on it before Close.
    Shown ShowTiePage(const std::vector<DrawObj*>& polygons,
                      const std::function<void(PcbModifyPolygon&, TiePage&)>& more = nullptr) {
        Shown shown;
        dialogs.On(PcbModifyPolygon::kTemplateId, [&](plat::Dialog& d) {
            auto& sheet = dynamic_cast<PcbModifyPolygon&>(d);
            ASSERT_TRUE(sheet.SelectTab(1));
            sheet.ShowCurrentPage();
            // The tie page must be page 1 of the sheet: the static cast does not check the type,
            // so a change in the order of pages has to be followed here.
            auto& page = *static_cast<TiePage*>(sheet.GetPage(1));
            // Read before the extra script runs, so the returned value is the page as it opened,
            // whatever that script changes later.
            shown = Read(page);
            EXPECT_FALSE(page.IsItemEnabled(TiePage::kTieName));
            // Both lists stay enabled although the tie name is not, so their rows can still be
            // selected.
            EXPECT_TRUE(page.IsItemEnabled(TiePage::kMembers));
            EXPECT_TRUE(page.IsItemEnabled(TiePage::kOthers));
            EXPECT_FALSE(sheet.GetControl(TiePage::kAdd)->IsShown());
            EXPECT_FALSE(sheet.GetControl(TiePage::kRemove)->IsShown());
            ExpectCloseOnly(d);
            if (more) {
                more(sheet, page);
            }
            d.Click(plat::kIdCancel);
        });
        Properties(polygons);
        return shown;
    }
};

// The polygon's tie T1 takes in A and also B, whose attribute reads "t1". C of the tie T2 and the
// untied D make up the other list.
TEST_F(TiePageTest, TheNetsOfTheTieAreItsMembersWhateverTheCaseAndTheTieNamesAreListedOnce) {
    const Shown shown = ShowTiePage({AddTie(kTop, "T1")});
    // "t1" is the same tie as "T1": the first spelling is listed.
    EXPECT_EQ(shown.ties, (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(shown.tieText, "T1");
    EXPECT_EQ(shown.members, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(shown.others, (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(shown.tie, 1);
    EXPECT_FALSE(shown.tieEnabled);
}

TEST_F(TiePageTest, OnANetOnANonSignalLayerOrSeveralSelectedTheTieIsNotOffered) {
    PcbNet& gnd = AddTiedNet("GND", nullptr);
    const Shown onNet = ShowTiePage({AddTie(kTop, "T1", gnd.GetIndex())});
    EXPECT_EQ(onNet.net, "GND");
    EXPECT_FALSE(onNet.tieEnabled);
    // A polygon on the plane layer keeps its flag off in the page.
    const Shown onPlane = ShowTiePage({AddTie(kPlane, "T1")});
    EXPECT_EQ(onPlane.tie, 0);
    EXPECT_EQ(onPlane.net, "");
    // Several polygons: no lists and no tie name; the net follows the merged index.
    const Shown several =
        ShowTiePage({AddTie(kTop, "T1", gnd.GetIndex()), AddTie(kTop, "T2", gnd.GetIndex())});
    EXPECT_TRUE(several.ties.empty());
    EXPECT_TRUE(several.members.empty());
    EXPECT_TRUE(several.others.empty());
    EXPECT_EQ(several.net, "GND");
}

// Follows C through the page. It starts as row 0 of the others and joins A and B through Add,
// which warns because its tie is T2. When the tie name becomes "t2", C is the one member and A, B
// and D are the others, so Add did not change the tie by which C is grouped.
TEST_F(TiePageTest, ANetOfAnotherTieIsAddedWithAWarningAndTheGroupsFollowTheTieName) {
    Shown afterAdd;
    Shown afterRegroup;
    ShowTiePage({AddTie(kTop, "T1")}, [&](PcbModifyPolygon& sheet, TiePage& page) {
        // The viewer hides the buttons; their commands still only regroup what is shown.
        page.ListSetSel(TiePage::kOthers, true, 0);
        sheet.Send(plat::kMsgCommand, plat::PackCommand(TiePage::kAdd));
        afterAdd = Read(page);
        // Another tie name typed: the groups follow it.
        page.SetItemText(TiePage::kTieName, " t2");
        sheet.Send(plat::kMsgCommand,
                   plat::PackCommand(TiePage::kTieName, plat::kNotifyComboEditChange));
        afterRegroup = Read(page);
    });
    // One box in all: the warning for C. Regrouping after the typed name asks nothing.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "The net C already belongs to the net tie T2.");
    EXPECT_EQ(afterAdd.members, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(afterAdd.others, (std::vector<std::string>{"D"}));
    EXPECT_EQ(afterRegroup.members, (std::vector<std::string>{"C"}));
    EXPECT_EQ(afterRegroup.others.size(), 3u);
}

}  // namespace
