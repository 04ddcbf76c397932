// The design manager's lists on a small board: natural order with the all-rooms and all-nets
// rows on top, the master-to-detail hand-off, the cells of components and nets, renaming
// nets, the column layout as stored (checked as it is read) and customised, the options of
// the button bar and the drag payload.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pcb/designmgr/DMVButtonsDialog.h"
#include "Pcb/designmgr/DMVComponentDrag.h"
#include "Pcb/designmgr/DMVComponentPadsList.h"
#include "Pcb/designmgr/DMVComponentsList.h"
#include "Pcb/designmgr/DMVNetClassesList.h"
#include "Pcb/designmgr/DMVNetsList.h"
#include "Pcb/designmgr/DMVRoomsList.h"
#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/designmgr/DMVCustomizeDialog.h"
#include "platform/framework/ListBox.h"
#include "cmn/designmgr/DimPercent.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/ListView.h"
#include "platform/framework/MessageQueue.h"
#include "tests/Pcb/designmgr/DesignManagerFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPopupMenus.h"

namespace dmvtest {
namespace {

using Names = std::vector<std::string>;

class DesignManagerLists : public DesignManagerBoard {};

TEST_F(DesignManagerLists, RowsSortInNaturalOrderWithTheAllRowsOnTop) {
    DesignManagerView& view = View();
    DMVRoomsList& rooms = *view.GetRoomsList();
    DMVComponentsList& components = *view.GetComponentsList();
    const std::string all = std::string(AString::LoadResString(dmv::kAllRoomsKey));
    // The all-rooms row starts selected and lists every component, by reference designator.
    EXPECT_EQ(rooms.GetSelectedKeys(), Names{all});
    EXPECT_EQ(Keys(components), (Names{"C10", "R1", "R2", "R10"}));
    components.ClickColumn(0);
    EXPECT_EQ(Keys(components), (Names{"R10", "R2", "R1", "C10"}));
    components.ClickColumn(0);
    // Sorted by value (1U before 10K), ties come in key order in the sort's direction.
    components.ClickColumn(2);
    EXPECT_EQ(Keys(components), (Names{"C10", "R1", "R2", "R10"}));
    components.ClickColumn(2);
    EXPECT_EQ(Keys(components), (Names{"R10", "R2", "R1", "C10"}));

    AddRoom("A1", {});
    AddRoom("Z9", {});
    rooms.Refresh();
    for (int i = 0; i < 2; ++i) {
        rooms.ClickColumn(0);
        EXPECT_EQ(Keys(rooms).front(), all);
    }
    EXPECT_EQ(rooms.GetSelectedKeys(), Names{all});

    // The all-nets row the same on the nets page.
    DMVNetClassesList& classes = *view.GetNetClassesList();
    const std::string allNets = std::string(AString::LoadResString(dmv::kAllNetsKey));
    EXPECT_EQ(Keys(classes).front(), allNets);
    EXPECT_EQ(Keys(*view.GetNetsList()), (Names{"GND", "SIG", "VCC"}));
}

TEST_F(DesignManagerLists, ARoomListsItsMembersOnceAndSkipsMembersThatAreNotOnTheBoard) {
    DesignManagerView& view = View();
    DMVRoomsList& rooms = *view.GetRoomsList();
    test::AssertRecorder asserts;
    rooms.ClickRow(Row(rooms, "POWER"));
    EXPECT_EQ(Keys(*view.GetComponentsList()), (Names{"R1", "R2"}));
    EXPECT_EQ(rooms.GetComponentsOfSelectedRooms().size(), 2u);
    EXPECT_EQ(asserts.Count(), 0u);
    // Selecting a component hands it to the pads list; nothing selected empties it.
    DMVComponentsList& components = *view.GetComponentsList();
    components.ClickRow(Row(components, "R1"));
    EXPECT_EQ(components.GetSelectedComponents(), std::vector<Pattern*>{parts[2]});
}

TEST_F(DesignManagerLists, ComponentCellsShowRotationAndTheNetCellsTheConnectionState) {
    EXPECT_EQ(FormatRotation(900), "90.0");
    EXPECT_EQ(FormatRotation(0), "0.0");
    EXPECT_EQ(FormatRotation(-450), "-45.0");

    DMVNetsList& nets = *View().GetNetsList();
    const auto stateOf = [&](PcbNet* net) {
        return nets.GetRows()[static_cast<size_t>(Row(nets, net->GetNameString()))][2];
    };
    nets.ClickRow(Row(nets, "VCC"));
    ASSERT_TRUE(nets.RunCommand(34018));
    EXPECT_EQ(stateOf(vcc), std::string(AString::LoadResString(dmv::kConnectionsHidden)));
    ASSERT_TRUE(nets.RunCommand(34019));
    EXPECT_EQ(stateOf(vcc), std::string(AString::LoadResString(dmv::kConnectionsMarked)));
    ASSERT_TRUE(nets.RunCommand(34020));
    EXPECT_EQ(stateOf(vcc), std::string(AString::LoadResString(dmv::kConnectionsShown)));
    EXPECT_EQ(stateOf(gnd), std::string(AString::LoadResString(dmv::kConnectionsShown)));
}

TEST_F(DesignManagerLists, AManhattanLengthIsTheSumOfTheLegs) {
    auto* line = new PcbFromTo();
    line->SetEnds(boardtest::Mil(0), boardtest::Mil(0), boardtest::Mil(300), boardtest::Mil(400),
                  0);
    line->SetLayer(1);
    line->SetNetIndex(sig->GetIndex());
    line->UpdateBounds();
    ASSERT_TRUE(Mgr().AddObject(line));
    DMVNetsList& nets = *View().GetNetsList();
    nets.SetColumnDefs(
        {{"Name", 60}, {"Manhattan Connection Length", 60}, {"Connection Length", 60}});
    nets.RebuildColumns();
    nets.Refresh();
    const DMVRow& row = nets.GetRows()[static_cast<size_t>(Row(nets, "SIG"))];
    EXPECT_EQ(row[1].substr(0, 3), "700");
    EXPECT_EQ(row[2].substr(0, 3), "500");
}

TEST_F(DesignManagerLists, ARenamedNetIsUpperCasedAndABadOrTakenNameIsRefused) {
    DMVNetsList& nets = *View().GetNetsList();
    const std::string refusal = std::string(AString::LoadResString(dmv::kBadNameMessage));
    EXPECT_TRUE(nets.RenameRow(Row(nets, "SIG"), "clk"));
    EXPECT_EQ(sig->GetNameString(), "CLK");
    EXPECT_GE(Row(nets, "CLK"), 0);
    for (const char* bad : {"GND", "gnd", "A B", "", "TAB\tX"}) {
        boxes.Clear();
        EXPECT_FALSE(nets.RenameRow(Row(nets, "CLK"), bad)) << bad;
        ASSERT_EQ(boxes.Count(), 1u) << bad;
        EXPECT_EQ(boxes.Last().text, refusal);
    }
    EXPECT_EQ(sig->GetNameString(), "CLK");
}

// A key is found in the row it stands in now, whatever changed the rows since the last search:
// a renamed key, a sort, a removed or an added row, or the program's case rule. Of two rows
// with one key the first is found.
TEST_F(DesignManagerLists, AKeyIsFoundWhereItStandsAfterTheRowsChange) {
    DMVNetsList& nets = *View().GetNetsList();
    const auto keyAt = [&](const std::string& key) {
        const int32_t row = Row(nets, key);
        return row < 0 ? std::string("-") : nets.KeyOf(row);
    };
    ASSERT_EQ(keyAt("SIG"), "SIG");
    DMVRow renamed = nets.GetRows()[static_cast<size_t>(Row(nets, "SIG"))];
    renamed[static_cast<size_t>(nets.KeyColumn())] = "CLK";
    nets.ReplaceRow(Row(nets, "SIG"), renamed);
    EXPECT_EQ(keyAt("SIG"), "-");
    EXPECT_EQ(keyAt("CLK"), "CLK");

    // Descending by the key, then ascending again: each key follows its row.
    nets.ClickColumn(nets.KeyColumn());
    for (const char* key : {"CLK", "GND", "VCC"}) {
        EXPECT_EQ(keyAt(key), key);
    }
    nets.ClickColumn(nets.KeyColumn());
    nets.DeleteRow(Row(nets, "CLK"));
    EXPECT_EQ(keyAt("CLK"), "-");
    EXPECT_EQ(keyAt("VCC"), "VCC");

    DMVRow added = nets.GetRows()[static_cast<size_t>(Row(nets, "GND"))];
    added[static_cast<size_t>(nets.KeyColumn())] = "gnd";
    nets.AddRow(added);
    {
        const AStringSwitchScope cases(false, false);
        EXPECT_EQ(keyAt("Gnd"), "GND");
    }
    {
        const AStringSwitchScope cases(true, false);
        EXPECT_EQ(keyAt("gnd"), "gnd");
        EXPECT_EQ(keyAt("Gnd"), "-");
    }
}

// A right click opens the list's menu with the items greyed for the selection; a chosen
// command comes back to the list. Rename edits the row in place: a typed name renames the
// net, a cancelled edit changes nothing, and the edit never runs past 30 characters.
TEST_F(DesignManagerLists, TheContextMenuRunsTheListsCommandsAndRenamesInPlace) {
    DMVNetsList& nets = *View().GetNetsList();
    plat::ListView& window = *nets.GetListWindow();
    test::ScriptedPopupMenus menus({0, 34057});
    const auto enabled = [&](const std::string& text) {
        const test::ScriptedPopupMenus::Shown& shown = menus.ShownMenus().back();
        for (size_t i = 0; i < shown.texts.size(); ++i) {
            if (shown.texts[i] == text) {
                return static_cast<bool>(shown.enabled[i]);
            }
        }
        ADD_FAILURE() << "no item " << text;
        return false;
    };
    nets.ClickRow(Row(nets, "VCC"));
    nets.CtrlClickRow(Row(nets, "GND"));
    window.RightClick(Row(nets, "GND"), {5, 40});
    ASSERT_EQ(menus.ShownMenus().size(), 1u);
    EXPECT_EQ(menus.ShownMenus()[0].at, window.ClientToScreen({5, 40}));
    EXPECT_TRUE(enabled("&Highlight"));
    EXPECT_FALSE(enabled("&Rename"));
    EXPECT_FALSE(enabled("Net &Information..."));
    EXPECT_EQ(window.EditingItem(), -1);

    // A right click on a row not selected makes it the selection first.
    window.RightClick(Row(nets, "SIG"), {5, 60});
    EXPECT_TRUE(enabled("&Rename"));
    ASSERT_EQ(window.EditingItem(), Row(nets, "SIG"));
    EXPECT_TRUE(window.HasStyle(plat::style::kEditLabels));
    window.EndLabelEdit("clk");
    EXPECT_EQ(sig->GetNameString(), "CLK");
    EXPECT_FALSE(window.HasStyle(plat::style::kEditLabels));

    ASSERT_TRUE(nets.RunCommand(34057));
    window.EndLabelEdit(std::nullopt);
    EXPECT_EQ(sig->GetNameString(), "CLK");
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(window.HasStyle(plat::style::kEditLabels));

    ASSERT_TRUE(nets.RunCommand(34057));
    window.EndLabelEdit(std::string(40, 'Q'));
    ASSERT_TRUE(window.EditedLabel().has_value());
    EXPECT_EQ(window.EditedLabel()->size(), 30u);
}

TEST_F(DesignManagerLists, AStoredLayoutIsCheckedAsItIsRead) {
    // Titles of another language and a key column far out of range, as a settings file may
    // hold them: rows keep one cell per column, unknown titles empty, the key clamped.
    display.SetColumnList(DMVBoardList::kComponents, {{"Bezeichner", 60}, {"Value", 60}});
    display.SetPanelSize(DMVBoardList::kComponents, 99);
    test::AssertRecorder asserts;
    DMVComponentsList& components = *View().GetComponentsList();
    EXPECT_EQ(components.KeyColumn(), 1);
    ASSERT_EQ(components.GetRowCount(), 4);
    for (const DMVRow& row : components.GetRows()) {
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(row[0], "");
    }
    display.SetPanelSize(DMVBoardList::kComponents, -7);
    EXPECT_EQ(components.KeyColumn(), 0);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(DesignManagerLists, CustomizingKeepsTheKeyShownAndGivesANewColumn60Pixels) {
    DMVComponentsList& components = *View().GetComponentsList();
    components.ClickColumn(2);
    test::ScriptedDialogs dialogs;
    dialogs.On(DMVCustomizeDialog::kTemplateId, [](plat::Dialog& d) {
        auto* list = d.GetControlAs<plat::CheckListBox>(DMVCustomizeDialog::kCheckList);
        for (int32_t i = 0; i < list->Count(); ++i) {
            if ((list->GetCheck(i) == 1) != (i == list->Count() - 1)) {
                list->ToggleCheck(i);
            }
        }
        d.Click(plat::kIdOk);
    });
    components.RunCommand(DMVListControl::kCustomizeId);
    EXPECT_EQ(dialogs.Count(), 1u);
    const DMVListControl::ColumnDefs defs = components.GetColumnDefs();
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].first, "RefDes");
    EXPECT_EQ(defs[1].second, 60);
    // The sort column went, so the list sorts by the key, ascending.
    EXPECT_EQ(components.GetSortColumn(), 0);
    EXPECT_TRUE(components.IsAscending());
    EXPECT_EQ(Keys(components), (Names{"C10", "R1", "R2", "R10"}));
}

TEST_F(DesignManagerLists, ThePercentageIsTakenAsTypedOrRefused) {
    DesignManagerView& view = View();
    DMVButtonsDialog& bar = *view.GetButtonsDialog();
    EXPECT_EQ(ParseDimPercent("050"), 50);
    EXPECT_EQ(ParseDimPercent("  7 "), 7);
    EXPECT_EQ(ParseDimPercent(""), 0);
    bar.GetPercentEdit()->SetText("050");
    EXPECT_TRUE(bar.TakeOverPercent());
    EXPECT_EQ(display.GetDimmingPercent(), 50);
    EXPECT_EQ(bar.GetPercentEdit()->Text(), "050");
    const std::string refusal = std::string(AString::LoadResString(dmv::kBadPercentMessage));
    for (const char* bad : {"101", "-5", "5%"}) {
        boxes.Clear();
        bar.GetPercentEdit()->SetText(bad);
        EXPECT_FALSE(bar.TakeOverPercent()) << bad;
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, refusal);
        EXPECT_EQ(display.GetDimmingPercent(), 50);
        EXPECT_EQ(bar.GetPercentEdit()->Text(), "50");
    }
}

TEST_F(DesignManagerLists, PagesAndOptions) {
    DesignManagerView& view = View();
    view.ShowPage(0);
    EXPECT_EQ(view.CurrentPage(), 0);
    EXPECT_TRUE(view.RunFrameCommand(33083));
    EXPECT_EQ(view.CurrentPage(), 0);
    EXPECT_TRUE(view.RunFrameCommand(33084));
    EXPECT_EQ(view.CurrentPage(), 1);
    EXPECT_TRUE(view.GetButtonsDialog()->IsChecked(DMVButtonsDialog::kNetsPage));
    // With nothing emphasised, dimming off: the set is empty.
    EXPECT_FALSE(view.UpdateEmphasis());
    view.SetDimUnselected(true);
    view.GetNetsList()->ClickRow(Row(*view.GetNetsList(), "VCC"));
    std::vector<DrawObj*> objects;
    view.GetSelectedObjects(objects);
    std::vector<DrawObj*> again;
    EXPECT_FALSE(view.GetSelectedObjects(again));
}

// The drag runs on the framework's input: pressed, moved and released over a window that
// takes "RZP Components".
TEST_F(DesignManagerLists, DraggingTwoComponentsCarriesTheirDesignatorsInRowOrder) {
    struct Receiver : plat::DropTarget {
        std::vector<uint8_t> bytes;
        Names names;
        uint32_t OnDragEnter(plat::Window&, const plat::DataObject&, uint64_t,
                             plat::Point) override {
            return plat::kDropEffectCopy;
        }
        uint32_t OnDragOver(plat::Window&, const plat::DataObject&, uint64_t,
                            plat::Point) override {
            return plat::kDropEffectCopy;
        }
        bool OnDrop(plat::Window&, const plat::DataObject& data, uint32_t, plat::Point) override {
            bytes = *data.GetData(ComponentsDragFormat());
            return ReadComponentDragData(data, names);
        }
    } receiver;
    plat::Window window;
    ASSERT_TRUE(window.Create(nullptr, {2000, 0, 2100, 100}, true));
    ASSERT_TRUE(plat::RegisterDropTarget(window, &receiver));
    const auto queueDragOntoWindow = [this] {
        backend.MouseDown(plat::MouseButton::Left, {2050, 50});
        backend.MouseMove({2060, 50});
        backend.MouseUp(plat::MouseButton::Left, {2060, 50});
    };
    View().ShowPage(0);
    DMVComponentsList& components = *View().GetComponentsList();
    queueDragOntoWindow();
    components.OnBeginDrag();  // nothing selected: no drag
    EXPECT_TRUE(receiver.bytes.empty());
    plat::TheMessageQueue().Pump();
    // Sorted descending: R10, R2, R1, C10.
    components.ClickColumn(0);
    components.ClickRow(Row(components, "R1"));
    components.CtrlClickRow(Row(components, "C10"));
    components.GetDropSource()->cancelDrag = true;  // left from an earlier drag
    queueDragOntoWindow();
    components.GetListWindow()->BeginDrag(Row(components, "C10"));
    EXPECT_EQ(receiver.bytes,
              (std::vector<uint8_t>{0x02, 0x00, 0x02, 0x52, 0x31, 0x03, 0x43, 0x31, 0x30}));
    EXPECT_EQ(receiver.names, (Names{"R1", "C10"}));
    EXPECT_FALSE(components.GetDropSource()->cancelDrag);
    components.GetDropSource()->cancelDrag = true;
    EXPECT_EQ(components.GetDropSource()->QueryContinueDrag(false, plat::kMouseFlagLeft),
              plat::DragAnswer::Cancel);
    plat::ResetDragDrop();
}

// Three nets where two share attribute A: the common list offers what all selected nets have,
// a differing value as the marker; applying keeps marked values, adds new names to every net
// and deletes marked ones. Layer rules the same way, layer by layer.
TEST_F(DesignManagerLists, SeveralNetsShareTheirCommonAttributesAndLayerRules) {
    DMVNetsList& nets = *View().GetNetsList();
    const std::string differ = std::string(AString::LoadResString(dmv::kDifferingMarker));
    const std::string deleted = std::string(AString::LoadResString(dmv::kDeletedMarker));
    const auto value = [](AttrMgr& list, const char* name) {
        const Attr* a = list.FindByName(name);
        return a != nullptr ? a->GetValue() : std::string("-");
    };
    vcc->GetAttrs().Add(test::MakeAttr("A", "1").release());
    vcc->GetAttrs().Add(test::MakeAttr("B", "x").release());
    gnd->GetAttrs().Add(test::MakeAttr("A", "1").release());
    gnd->GetAttrs().Add(test::MakeAttr("B", "Y").release());
    sig->GetAttrs().Add(test::MakeAttr("B", "z").release());

    nets.SelectRowsByKey({"VCC", "GND", "SIG"});
    {
        std::unique_ptr<AttrMgr> common(nets.GetCommonAttributes());
        EXPECT_EQ(value(*common, "A"), "-");
        EXPECT_EQ(value(*common, "B"), differ);
    }
    nets.SelectRowsByKey({"VCC", "GND"});
    std::unique_ptr<AttrMgr> common(nets.GetCommonAttributes());
    EXPECT_EQ(value(*common, "A"), "1");
    EXPECT_EQ(value(*common, "B"), differ);
    common->FindByName("A")->SetValue("2");
    common->Add(test::MakeAttr("C", "new").release());
    // Each net's change is recorded, net by net in row order: the design's observers hear of it.
    struct Changes : Observer {
        std::vector<std::string> seen;
        void OnNetAttrAdd(const AString& net, const Attr* a) override {
            seen.push_back("add " + std::string(net) + " " + a->GetName());
        }
        void OnNetAttrModify(const AString& net, const Attr* a) override {
            seen.push_back("modify " + std::string(net) + " " + a->GetName());
        }
        void OnNetAttrDelete(const AString& net, const AString& name) override {
            seen.push_back("delete " + std::string(net) + " " + std::string(name));
        }
    } changes;
    design.GetObserverMgr()->AddObserver(&changes);
    design.ecoMgr->SetRecording(true);
    nets.ApplyCommonAttributes(*common);
    design.GetObserverMgr()->Flush();
    EXPECT_EQ(changes.seen, (Names{"modify GND A", "add GND C", "modify VCC A", "add VCC C"}));
    EXPECT_EQ(value(vcc->GetAttrs(), "A"), "2");
    EXPECT_EQ(value(gnd->GetAttrs(), "A"), "2");
    EXPECT_EQ(value(vcc->GetAttrs(), "B"), "x");
    EXPECT_EQ(value(gnd->GetAttrs(), "B"), "Y");
    EXPECT_EQ(value(gnd->GetAttrs(), "C"), "new");
    EXPECT_EQ(value(sig->GetAttrs(), "C"), "-");
    common->FindByName("A")->SetValue(deleted.c_str());
    changes.seen.clear();
    nets.ApplyCommonAttributes(*common);
    design.GetObserverMgr()->Flush();
    design.GetObserverMgr()->RemoveObserver(&changes);
    design.ecoMgr->SetRecording(false);
    EXPECT_EQ(changes.seen, (Names{"delete GND A", "delete VCC A"}));
    EXPECT_EQ(value(vcc->GetAttrs(), "A"), "-");
    EXPECT_EQ(value(gnd->GetAttrs(), "A"), "-");

    // Layer rules: only layers every net has rules for, and only rules all have there.
    vcc->GetLayerRules().SetRule("Top", test::MakeAttr("WIDTH", "8").release());
    vcc->GetLayerRules().SetRule("Top", test::MakeAttr("GAP", "5").release());
    vcc->GetLayerRules().SetRule("Bottom", test::MakeAttr("WIDTH", "8").release());
    gnd->GetLayerRules().SetRule("Top", test::MakeAttr("WIDTH", "10").release());
    gnd->GetLayerRules().SetRule("Top", test::MakeAttr("GAP", "5").release());
    gnd->GetLayerRules().SetRule("Top", test::MakeAttr("HOLE", "5").release());
    std::unique_ptr<LayerRulesMgr> rules(nets.GetCommonLayerRules());
    std::vector<std::string> layers;
    rules->GetLayerNames(layers);
    EXPECT_EQ(layers, Names{"TOP"});
    ASSERT_NE(rules->FindLayer("Top"), nullptr);
    EXPECT_EQ(value(*rules->FindLayer("Top"), "WIDTH"), differ);
    EXPECT_EQ(value(*rules->FindLayer("Top"), "GAP"), "5");
    EXPECT_EQ(value(*rules->FindLayer("Top"), "HOLE"), "-");
    // A net without layer rules leaves nothing in common.
    nets.SelectRowsByKey({"VCC", "GND", "SIG"});
    rules.reset(nets.GetCommonLayerRules());
    rules->GetLayerNames(layers);
    EXPECT_TRUE(layers.empty());

    nets.SelectRowsByKey({"VCC", "GND"});
    AttrMgr edited;
    edited.Add(test::MakeAttr("WIDTH", differ.c_str()).release());
    edited.Add(test::MakeAttr("GAP", deleted.c_str()).release());
    edited.Add(test::MakeAttr("CLEAR", "3").release());
    nets.ApplyLayerRules({"Top", "Inner1"}, edited);
    EXPECT_EQ(value(*vcc->GetLayerRules().FindLayer("Top"), "WIDTH"), "8");
    EXPECT_EQ(value(*gnd->GetLayerRules().FindLayer("Top"), "WIDTH"), "10");
    EXPECT_EQ(value(*gnd->GetLayerRules().FindLayer("Top"), "GAP"), "-");
    EXPECT_EQ(value(*vcc->GetLayerRules().FindLayer("Inner1"), "CLEAR"), "3");
    EXPECT_EQ(value(*vcc->GetLayerRules().FindLayer("Bottom"), "WIDTH"), "8");
    // A layer left without rules goes.
    AttrMgr removal;
    removal.Add(test::MakeAttr("WIDTH", deleted.c_str()).release());
    nets.SelectRowsByKey({"VCC"});
    nets.ApplyLayerRules({"Bottom"}, removal);
    EXPECT_EQ(vcc->GetLayerRules().FindLayer("Bottom"), nullptr);
    EXPECT_NE(vcc->GetLayerRules().FindLayer("Top"), nullptr);
}

}  // namespace
}  // namespace dmvtest
