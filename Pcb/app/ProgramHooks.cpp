// The program's seams.
#include "Pcb/app/ProgramHooks.h"

#include <string>

#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/document/BoardDesignHooks.h"
#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/cam/BoardApertureKeyHooks.h"
#include "Pcb/document/DesignPanelSeam.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/nets/BoardDisplayHooks.h"
#include "Pcb/objects/OpenComponentLibraries.h"
#include "Pcb/pours/PourBoardHooks.h"
#include "Pcb/rules/PcbPourRuleChecker.h"
#include "Pcb/select/BoardRulesDialogHooks.h"
#include "Pcb/select/SelectToolObjectHooks.h"
#include "cmn/database/Design.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/AView.h"
#include "cmn/nets/DesignEcoHooks.h"
#include "cmn/nets/DesignStyleMgrHooks.h"
#include "cmn/optiondialogs/SolidColorDlg.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/print/PrinterSetupDlg.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/ProgramSeams.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "cmn/view/DisplayPictureColourHooks.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/PortHooks.h"
#include "etc/LibraryFiles.h"
#include "platform/framework/DockPanel.h"
#include "platform/graphics/PdfDc.h"
#include "platform/graphics/PrinterSetup.h"

namespace {

// The board's ports print on the printer another program chose, or the stored one.
class BoardPortHooks : public EnvironmentPortHooks {
public:
    // A printer another program chose by its name prints through the spooler, on the paper
    // of the stored setup.
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        PcbMainFrame* frame = ThePcbMainFrame();
        if (frame == nullptr || !frame->GetSelectedPrinter()) {
            return nullptr;
        }
        plat::PrinterSetup setup = plat::LoadDefaultPrinterSetup();
        setup.kind = plat::PrinterSetup::Kind::System;
        setup.printerName = *frame->GetSelectedPrinter();
        return Made(plat::CreatePrinterDc(setup, {}, reason_));
    }

private:
    std::unique_ptr<plat::Dc> Made(std::unique_ptr<plat::Dc> dc) {
        if (dc == nullptr) {
            plat::SetPrinterError(reason_);
        }
        return dc;
    }

    std::string reason_;
};

// What a design asks of the program: the main window, message boxes and the macro recorder,
// all as the shell has them; the net-class managers as every board makes them. The other
// managers and the selection stay with the design's defaults.
class ProgramDesignHooks : public ShellDesignHooks<BoardDesignHooks> {
public:
    // A new or loaded board lists its objects in its design manager, in the main frame's bar.
    void RefreshDesignPanels(Design* design) override {
        auto* board = dynamic_cast<PcbDesign*>(design);
        PcbMainFrame* frame = ThePcbMainFrame();
        plat::DockPanel* bar = frame != nullptr ? frame->GetDesignManagerBar() : nullptr;
        if (DesignManagerView* view = DesignPanels::Refresh(board, bar); view != nullptr && bar != nullptr) {
            bar->SetContent(view);
        }
    }
    // A board's observers come from here, so that the board's panel, found by them, goes
    // with the board and before them.
    ObserverMgr* CreateObserverMgr(Design* design) override { return new ObserverMgr(); }
    void DeleteObserverMgr(ObserverMgr* mgr) override {
        DesignPanels::DropByObservers(mgr);
        delete mgr;
    }
    // The current board's undo and redo steps go (objects they hold may be gone).
    void ClearUndoHistory() override {
        NetMgr* nets = CurrentDesign != nullptr ? CurrentDesign->netMgr : nullptr;
        if (nets != nullptr && !nets->GetUndoMgr().IsGroupOpen()) {
            nets->GetUndoMgr().Clear();
        }
    }
    // Every view of the current board paints again.
    void RedrawAllViews() override {
        if (CurrentDesign == nullptr) {
            return;
        }
        for (plat::View* view : CurrentDesign->Views()) {
            if (auto* shown = dynamic_cast<AView*>(view)) {
                shown->InvalidateArea(nullptr, false);
            }
        }
    }
};

// Room names are judged by the current board's room manager.
int32_t ClassifyRoomName(const char* name) {
    RoomMgr* rooms = CurrentDesign != nullptr ? CurrentDesign->roomMgr : nullptr;
    return rooms != nullptr && name != nullptr ? rooms->ClassifyName(name) : RoomMgr::kNameEmpty;
}

// The current board's panel fills the main frame's design manager bar; the others hide.
void ShowBoardPanel(PcbDesign* design, bool show) {
    DesignManagerView* view = DesignPanels::Find(design);
    PcbMainFrame* frame = ThePcbMainFrame();
    plat::DockPanel* bar = frame != nullptr ? frame->GetDesignManagerBar() : nullptr;
    if (view == nullptr || bar == nullptr) {
        return;
    }
    if (show) {
        bar->SetContent(view);
        view->Show(plat::kShow);
    } else if (bar->Content() == view) {
        view->Show(plat::kShowHide);
    }
}

// The selection's nets take the colour the colour dialog gives; the one it started with is no
// choice.
bool PickNetColour(plat::Colour& colour) {
    const plat::Colour chosen = PickSolidColor(colour, -1, -1, TheMainFrame);
    if (chosen == colour) {
        return false;
    }
    colour = chosen;
    return true;
}

// The selection's objects join the net the add-to-net dialog names.
bool ChooseNetInDialog(std::string& netName) {
    constexpr uint32_t kSelectionTitle = 25145;
    AddToNetDialog dialog(kSelectionTitle, TheMainFrame);
    if (!ADialog::IsConfirmed(dialog.RunModal()) || dialog.GetChosenName().empty()) {
        return false;
    }
    netName = dialog.GetChosenName();
    return true;
}

}  // namespace

ProgramHooks::ProgramHooks()
    : appHooks_(std::make_unique<PrintSetupAppHooks>()),
      portHooks_(std::make_unique<BoardPortHooks>()),
      pourHooks_(std::make_unique<PourBoardHooks>()),
      pourRules_(std::make_unique<PcbPourRuleChecker>()),
      displayHooks_(std::make_unique<BoardDisplayHooks>()),
      colourPicker_(std::make_unique<SolidColorDlgPicker>()),
      designHooks_(std::make_unique<ProgramDesignHooks>()),
      designPath_(shellseams::DesignPath),
      panelEmphasis_(DesignPanels::InstallEmphasis, DesignPanels::RemoveEmphasis),
      panelShower_(ShowBoardPanel),
      libraryFiles_(
          [] {
              InstallLibraryFiles();
              RegisterPatternLibraryKind();
          },
          [] {
              LibraryTable::CloseAll();
              RemoveLibraryFiles();
          }),
      libraries_(std::make_unique<OpenComponentLibraries>()),
      textActions_(&ThePcbTextActions()),
      textImportHooks_(&ThePcbTextImportHooks()),
      apertureKeys_(std::make_unique<BoardApertureKeyHooks>()),
      rulesDialogs_(std::make_unique<BoardRulesDialogHooks>()),
      pictureColours_(std::make_unique<DisplayPictureColourHooks>()),
      objectHooks_(std::make_unique<SelectToolObjectHooks>()),
      ecoHooks_(std::make_unique<DesignEcoHooks>()),
      styleHooks_(std::make_unique<DesignStyleMgrHooks>()),
      netColours_(PickNetColour),
      netToAdd_(ChooseNetInDialog),
      roomNames_(ClassifyRoomName) {}

ProgramHooks::~ProgramHooks() = default;
