// The seams the board viewer installs at start-up, each seen through the code that asks it
// while the program runs, and gone again after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/select/PcbSelTl.h"
#include "Pcb/select/SelectToolObjectHooks.h"
#include "Pcb/nets/PcbNet.h"
#include "cmn/dialogs/APopupMenu.h"
#include "cmn/reports/CustomReports.h"
#include "platform/framework/ListBox.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "platform/framework/Control.h"
#include "tests/support/CurrentSeam.h"
#include "tests/support/ScriptedDialogs.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/rulesdialogs/FindErrorsDlg.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/MetaPort.h"
#include "tests/cmn/fixtures/PictureFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "Pcb/app/ProgramHooks.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/text/TextHooks.h"

namespace test {
namespace {

std::filesystem::path Example(const char* name) {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" / name;
}

using ProgramSeams = PcbAppTest;

// A recorded step that changes nothing.
class UnchangingStep : public UndoMgr::UndoEvent {
public:
    void Undo(UndoMgr&) override {}
    void Redo(UndoMgr&) override {}
};

// Every seam the program fills (the selection's among them) is its own while the program's
// hooks live and what it was before once they go; the selection's design hooks pass on to the
// program's, so these must go back in the reverse order.
TEST_F(ProgramSeams, EverySeamIsBackAsItWasOnceTheProgramsHooksGo) {
    const SeamProbe seams[] = {
        {"app", CurrentSeam<SetAppHooks>},
        {"port", CurrentSeam<SetPortHooks>},
        {"board pours", CurrentSeam<SetBoardPourHooks>},
        {"pour rules", CurrentSeam<SetPourRuleChecker>},
        {"display", CurrentSeam<SetDisplayMgrHooks>},
        {"draw collections", CurrentSeam<SetDrawCollectionHooks>},
        {"colour picker", CurrentSeam<SetSolidColorPicker>},
        {"design", CurrentSeam<SetDesignHooks>},
        {"main frame", CurrentSeam<SetMainFrameHooks>},
        {"drawing objects", CurrentSeam<SetDrawObjShellHooks>},
        {"texts", CurrentSeam<SetTextHooks>},
        {"shell", CurrentSeam<SetShellHooks>},
        {"design panels", CurrentSeam<SetDesignPanelShower>},
        {"component libraries", CurrentSeam<SetComponentLibraries>},
        {"text actions", CurrentSeam<SetTextDesignActions>},
        {"text import", CurrentSeam<SetTextImportHooks>},
        {"grid", CurrentSeam<SetGridSource>},
        {"aperture keys", CurrentSeam<SetApertureKeyHooks>},
        {"rules dialogs", CurrentSeam<SetRulesDialogHooks>},
        {"picture colours", CurrentSeam<SetPictureColourHooks>},
        {"board objects", CurrentSeam<SetBoardObjectHooks>},
        {"change log", CurrentSeam<SetEcoHooks>},
        {"styles", CurrentSeam<SetStyleMgrHooks>},
        {"net colour", CurrentSeam<SetNetColorChooser>},
        {"net to add", CurrentSeam<SetNetToAddChooser>},
    };
    // The board's text reader may be in already (the board code's own reading installs it):
    // these start from none, so that the program's filling them shows.
    const ScopedSeam<SetTextDesignActions> noTextActions(nullptr);
    const ScopedSeam<SetTextImportHooks> noTextImport(nullptr);
    ExpectSeamsFilledForTheirLife<ProgramHooks>(seams);
}

// The octilinear helpers, the push engine and the grid-aligned outlines take the current
// board's grid, with its mode: a relative grid puts its origin in.
TEST_F(ProgramSeams, TheCurrentGridIsTheCurrentBoardsGridWithItsMode) {
    ASSERT_EQ(CurrentGrid(), nullptr);
    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({Example("routing.pcb").string()}), 1);
        InstallUnexpectedAssertionHandler();
        PcbDesign* design = CurrentPcbDesign();
        ASSERT_NE(design, nullptr);
        GridMngr& grid = *design->gridMngr;
        ASSERT_EQ(CurrentGrid(), &grid);
        grid.SetAbsoluteMode(false);
        grid.SetOrigin(AppPoint(1000, 2000));
        EXPECT_FALSE(CurrentGrid()->IsAbsolute());
        EXPECT_EQ(CurrentGrid()->GetOrigin(), AppPoint(1000, 2000));
        grid.SetAbsoluteMode(true);
        EXPECT_EQ(CurrentGrid()->GetOrigin(), AppPoint());
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
    EXPECT_EQ(CurrentGrid(), nullptr);
}

// The older text example's patterns bring their pads and graphics into the aperture keys: 73,
// of which the board's own objects and its text styles make 25. Four widths only its patterns'
// graphics have.
TEST_F(ProgramSeams, TheApertureKeysTakeInThePartsOfPatterns) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("older-text.brd").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    GerberMgr* gerber = design->GetGerberMgr();
    ASSERT_NE(gerber, nullptr);
    ASSERT_TRUE(gerber->CollectApertureKeys(TheMainFrame));
    EXPECT_EQ(gerber->GetKeyList().size(), 73u);
    for (const int32_t mils : {7, 12, 14, 15}) {
        char key[GerberMgr::kTextLimit];
        ASSERT_GT(GerberMgr::MakeWidthKey(mils * 2540, key, sizeof key), 0);
        EXPECT_TRUE(gerber->HasKey(key)) << mils;
    }
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Reports, Custom Reports: the aperture report ticked alone and generated lists every key the
// board needs, its patterns' parts included, in its assignments section.
TEST_F(ProgramSeams, TheApertureReportOfTheCustomReportsCommandListsThePatternsKeys) {
    const std::filesystem::path board = folders_.Folder("board") / "older-text.brd";
    std::filesystem::copy_file(Example("older-text.brd"), board);
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({board.string()}), 1);
    InstallUnexpectedAssertionHandler();
    // Opening the board warns of its plane layer's net, which it makes.
    const size_t opened = boxes_.Count();
    ScriptedDialogs dialogs;
    std::vector<std::string> listed;
    dialogs.On(CustomReportsDlg::kTemplateId, [&](plat::Dialog& d) {
        auto* list = d.GetControlAs<plat::CheckListBox>(CustomReportsDlg::kReportList);
        ASSERT_NE(list, nullptr);
        for (int32_t i = 0; i < list->Count(); ++i) {
            listed.push_back(list->ItemText(i));
            if ((list->GetCheck(i) == 1) != (list->ItemText(i).rfind("Apertures", 0) == 0)) {
                list->ToggleCheck(i);
            }
        }
        d.Click(CustomReportsDlg::kFileOnly);
        d.Click(CustomReportsDlg::kGenerate);
        d.Click(plat::kIdCancel);
    });
    app.GetPcbMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(32946));
    app.CloseAllDocuments();
    app.ExitInstance(0);
    ASSERT_EQ(dialogs.Count(), 1u);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Apertures   (apr)"), listed.end());
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(board.parent_path())) {
        if (entry.path() != board) {
            written.push_back(entry.path());
        }
    }
    ASSERT_EQ(written.size(), 1u);
    std::ifstream report(written.front());
    // After the section's title, its rule, the column titles and their rule, each row starts
    // with its shape at the line's start; a wrapped cell goes on indented.
    std::string line;
    int32_t assignments = -1;
    int32_t headerLines = 0;
    while (std::getline(report, line)) {
        if (line.find("Aperture Assignments") != std::string::npos) {
            assignments = 0;
        } else if (assignments >= 0 && headerLines < 3) {
            ++headerLines;
        } else if (assignments >= 0 && !line.empty() && line[0] != ' ') {
            ++assignments;
        }
    }
    EXPECT_EQ(assignments, 73) << written.front();
    EXPECT_EQ(boxes_.Count(), opened);
}

// A picture plays in the display manager's colours: its layer's, the highlight's, a dimmed one.
TEST_F(ProgramSeams, PicturesDrawInTheDisplayManagersColours) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({}), 1);
    InstallUnexpectedAssertionHandler();
    ASSERT_NE(TheDisplayMgr, nullptr);
    DrawMetaFile picture;
    const std::vector<uint8_t> bits = LinePicture(GenRect(0, 0, 10000, 10000));
    ASSERT_TRUE(picture.SetPictureBits(bits.data(), bits.size()));
    picture.SetRect(0, 0, 10000, 10000);
    picture.SetLayer(PcbLayerMgr::kTop);
    TheDisplayMgr->SetLayerColor(PcbLayerMgr::kTop, 0x123456, 2);

    RecordingWindow window;
    APort port(&window, APort::kKindWindow);
    MapHundredUnitsPerPixel(port);
    APort* const previousPort = CurrentPort;
    CurrentPort = &port;
    ASSERT_TRUE(port.BeginDraw());
    // The pen in force when the line is drawn.
    const auto lineColour = [&] {
        window.dc.Clear();
        picture.Draw(0, 0);
        const std::vector<std::string>& lines = window.dc.Lines();
        for (size_t i = 2; i < lines.size(); ++i) {
            if (lines[i].rfind("LineTo", 0) == 0) {
                return lines[i - 2];
            }
        }
        return std::string("no line");
    };
    EXPECT_EQ(lineColour(), "SetPen solid 0 0x123456");
    picture.StoreHighlight(3);
    char highlight[40];
    std::snprintf(highlight, sizeof highlight, "SetPen solid 0 0x%06x",
                  static_cast<unsigned>(TheDisplayMgr->PaletteColor(3)));
    EXPECT_EQ(lineColour(), highlight);
    port.EndDraw();
    CurrentPort = previousPort;
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// A board polygon without a net offers to join one in its menu while it is selected.
TEST_F(ProgramSeams, ASelectedBoardPolygonOffersToJoinANet) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("generated.pcb").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    auto* poly = new PcbPoly();
    AppPoly square;
    square.SetRectCorners(AppPoint(0, 0), AppPoint(254000, 254000));
    ASSERT_TRUE(poly->SetPolygon(square, false));
    poly->SetLayer(PcbLayerMgr::kTop);
    PcbNetMgr& nets = *design->GetPcbNetMgr();
    nets.BeginBatch();
    ASSERT_TRUE(nets.PlaceObject(poly, 1, 1));
    nets.EndBatch(false);
    const std::string joinText = LoadResString(SelectToolObjectHooks::kAddToNetEntry);
    const auto offersToJoin = [&] {
        std::unique_ptr<APopupMenu> menu(poly->GetPopupMenu());
        if (menu == nullptr) {
            return false;
        }
        for (size_t i = 0; i < menu->Count(); ++i) {
            if (menu->Item(i).text == joinText) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(offersToJoin());
    auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->Select(poly, nullptr));
    EXPECT_TRUE(offersToJoin());
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// The board's engineering-change log: an entry made in a batch goes with its undo, and a split
// names the nodes of the nets it made.
TEST_F(ProgramSeams, ChangeLogEntriesUndoWithTheBoardAndSplitsCopyTheNewNets) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("generated.pcb").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    EcoMgr& eco = *design->ecoMgr;
    eco.SetRecording(true);
    eco.SetLogging(true, false);
    UndoMgr& undo = design->netMgr->GetUndoMgr();
    DrawObj* component = design->netMgr->FindComponent("U1");
    ASSERT_NE(component, nullptr);
    ASSERT_TRUE(undo.BeginGroup());
    // The rename logs its was/is entry.
    ASSERT_TRUE(design->netMgr->RenameComponent(component, "U99"));
    ASSERT_TRUE(undo.EndGroup(false));
    ASSERT_FALSE(eco.GetEcos().empty());
    undo.Undo();
    EXPECT_TRUE(eco.GetEcos().empty());
    EXPECT_TRUE(eco.IsLogging());

    Net* net = design->netMgr->GetNet(1);
    ASSERT_NE(net, nullptr);
    NetSplitEvent split;
    ASSERT_TRUE(split.Init("OLD", {AString(net->GetNameText())}));
    ASSERT_EQ(split.GetNewNets().size(), 1u);
    const EcoNetCopy& copy = split.GetNewNets().front();
    EXPECT_EQ(copy.index, net->GetIndex());
    EXPECT_EQ(static_cast<int32_t>(copy.nodes.size()), net->GetNodeCount());
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Deleting a style clears the board's undo history, whose records may name it.
TEST_F(ProgramSeams, DeletingAStyleClearsTheUndoHistory) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("generated.pcb").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    StyleMgr& styles = design->GetTextStyles();
    ASSERT_TRUE(AddQualityTextStyle(styles, "SPARE", "spare", 50, 5));
    UndoMgr& undo = design->netMgr->GetUndoMgr();
    ASSERT_TRUE(undo.BeginGroup());
    ASSERT_TRUE(undo.RecordEvent(std::make_unique<UnchangingStep>()));
    ASSERT_TRUE(undo.EndGroup(false));
    ASSERT_TRUE(undo.CanUndo());
    ASSERT_TRUE(styles.DeleteStyle("SPARE"));
    EXPECT_FALSE(undo.CanUndo());
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// An error marker's properties open the main frame's find-errors browser at its number; going
// to the marker selects it with the idle selection tool.
TEST_F(ProgramSeams, AnErrorMarkerOpensTheFramesFindErrorsBrowser) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("generated.pcb").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    const AppRect& space = design->GetPcbLayerMgr()->GetWorkspace();
    auto* marker = new InfoPoint(AppPoint((space.left + space.right) / 2,
                                          (space.bottom + space.top) / 2),
                                 "short", 10, 1, 1, 0);
    marker->SetLayer(0);
    marker->UpdateBounds();
    PcbNetMgr& nets = *design->GetPcbNetMgr();
    nets.BeginBatch();
    const bool placed = nets.PlaceObject(marker, 1, 1);
    nets.EndBatch(false);
    if (!placed) {
        delete marker;
    }
    ASSERT_TRUE(placed);

    auto* browser = dynamic_cast<FindErrorsDlg*>(app.GetPcbMainFrame()->GetFindErrorsDialog());
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->Exists());
    EXPECT_TRUE(GetErrorBrowserHooks().OpenAt(1));
    ASSERT_TRUE(browser->Exists());
    EXPECT_TRUE(browser->Click(FindErrorsDlg::kGoToButton));
    EXPECT_TRUE(marker->IsSelected());
    SelectTool* tool = CurrentSelectTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetSelection().ToVector(), std::vector<DrawObj*>{marker});
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// The colour the program's picker gives.
class FixedColourPicker : public SolidColorPicker {
public:
    plat::Colour Pick(plat::Colour, int32_t, int32_t, plat::Window*) override { return 0x13579B; }
};

// The selection's objects join the net the add-to-net dialog names (a name of no net changes
// nothing), and its nets take the colour the colour dialog gives.
TEST_F(ProgramSeams, TheSelectionsNetAndNetColourAreChosenInTheirDialogs) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("generated.pcb").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
    ASSERT_NE(tool, nullptr);
    Net* net = design->netMgr->GetNet(1);
    ASSERT_NE(net, nullptr);
    const std::string netName = net->GetNameText();
    const AppRect& space = design->GetPcbLayerMgr()->GetWorkspace();
    const AppPoint middle((space.left + space.right) / 2, (space.bottom + space.top) / 2);
    Line* line = Line::LineFromPoints(middle, AppPoint(middle.x + 254000, middle.y), 25400,
                                      Line::kPenContinuous);
    line->SetLayer(PcbLayerMgr::kTop);
    PcbNetMgr& nets = *design->GetPcbNetMgr();
    nets.BeginBatch();
    const bool placed = nets.PlaceObject(line, 1, 1);
    nets.EndBatch(false);
    if (!placed) {
        delete line;
    }
    ASSERT_TRUE(placed);

    ScriptedDialogs dialogs;
    std::string typed = "NO SUCH NET";
    dialogs.On(AddToNetDialog::kTemplateId, [&](plat::Dialog& d) {
        d.GetControl(AddToNetDialog::kNetBox)->SetText(typed);
        d.Click(plat::kIdOk);
    });
    ASSERT_TRUE(tool->Select(line, nullptr));
    EXPECT_TRUE(tool->OnPopupCommand(SelectToolObjectHooks::kAddToNetEntry));
    EXPECT_EQ(line->GetNetIndex(), 0);
    typed = netName;
    EXPECT_TRUE(tool->OnPopupCommand(SelectToolObjectHooks::kAddToNetEntry));
    EXPECT_EQ(dialogs.Count(), 2u);
    // The line was replaced by a clone on the net, which is the selection now.
    ASSERT_EQ(tool->GetSelectedCount(), 1);
    EXPECT_EQ(tool->GetSelection().First()->GetNetIndex(), net->GetIndex());

    FixedColourPicker picker;
    SolidColorPicker* previous = SetSolidColorPicker(&picker);
    EXPECT_TRUE(tool->OnPopupCommand(2198));
    SetSolidColorPicker(previous);
    auto* pcbNet = dynamic_cast<PcbNet*>(net);
    ASSERT_NE(pcbNet, nullptr);
    ASSERT_TRUE(pcbNet->HasNetColor());
    EXPECT_EQ(pcbNet->GetNetColor(), 0x13579Bu);
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Refreshed tables and design views take the place of the old ones: the board's undo history,
// which may hold the old ones, goes. Room names are judged by the board's rooms.
TEST_F(ProgramSeams, RefreshedDocumentationClearsTheUndoHistoryAndRoomNamesAreTheBoards) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("generated.pcb").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(design->HasViewObjects());
    UndoMgr& undo = design->netMgr->GetUndoMgr();
    ASSERT_TRUE(undo.BeginGroup());
    ASSERT_TRUE(undo.RecordEvent(std::make_unique<UnchangingStep>()));
    ASSERT_TRUE(undo.EndGroup(false));
    ASSERT_TRUE(undo.CanUndo());
    ASSERT_TRUE(design->RefreshDocumentationObjects(false, false));
    EXPECT_FALSE(undo.CanUndo());

    EXPECT_TRUE(IsValidName(kNameRoom, "NEWROOM"));
    EXPECT_FALSE(IsValidName(kNameRoom, "TWO WORDS"));
    EXPECT_FALSE(IsValidName(kNameRoom, ""));
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

// Lines, pads and pours draw in their net's own colour while the display shows net colours,
// and pours show their fill pattern as the display says.
TEST_F(ProgramSeams, ObjectsTakeTheirNetsColourAndThePourFillFromTheBoardDisplay) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("generated.pcb").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    auto* net = dynamic_cast<PcbNet*>(design->netMgr->GetNet(1));
    ASSERT_NE(net, nullptr);
    net->SetNetColor(0x112233);
    auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr);
    ASSERT_NE(display, nullptr);
    DisplayMgrHooks* hooks = GetDisplayMgrHooks();
    ASSERT_NE(hooks, nullptr);
    plat::Colour colour = 0;
    ASSERT_TRUE(hooks->GetNetColor(1, colour));
    EXPECT_EQ(colour, 0x112233u);
    display->switchJ = 0;
    EXPECT_FALSE(hooks->GetNetColor(1, colour));
    display->switchJ = 1;
    net->ClearNetColor();
    EXPECT_FALSE(hooks->GetNetColor(1, colour));
    for (const uint8_t fill : {0, 1}) {
        display->switchB = fill;
        EXPECT_EQ(hooks->ShowsPourFill(), fill != 0);
    }
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

}  // namespace
}  // namespace test
