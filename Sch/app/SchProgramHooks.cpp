// The schematic program's seams.
#include "Sch/app/SchProgramHooks.h"

#include <string>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "Sch/document/SchDesign.h"
#include "Sch/document/SchDesignHooks.h"
#include "Sch/eco/SchEcoChangeHooks.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/library/SchLibraryPageMakers.h"
#include "Sch/nets/SchNetMgrHooks.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "Sch/options/SchDisplayMgrHooks.h"
#include "Sch/select/SchSelectToolHooks.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/DesignEcoHooks.h"
#include "cmn/nets/DesignStyleMgrHooks.h"
#include "cmn/optiondialogs/SolidColorDlg.h"
#include "cmn/rulesdialogs/ToolRulesDialogHooks.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/ProgramSeams.h"
#include "cmn/view/DisplayDrawCollectionHooks.h"
#include "cmn/view/DisplayPictureColourHooks.h"
#include "cmn/view/GridMngr.h"
#include "etc/LibraryFiles.h"
#include "platform/framework/DockPanel.h"
#include "platform/graphics/Dc.h"

namespace {

// The schematic's ports print on the printer chosen for this run (another program's through
// the frame's message, or the print setup's), else on the stored one, a PDF beside the design
// by default.
class SchPortHooks : public EnvironmentPortHooks {
public:
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        const AApp* app = TheAApp();
        const PrinterSettings* chosen = app != nullptr ? app->GetChosenPrinter() : nullptr;
        return chosen != nullptr ? CreateDcFromNames(chosen->driver, chosen->device, chosen->port)
                                 : nullptr;
    }
};

// What a design asks of the program: the shell's main window, message boxes and macro
// recorder; a refreshed documentation object, a copy that keeps its net, is filed in place of
// the old one by the netlist manager.
class SchProgramDesignHooks : public ShellDesignHooks<SchDesignHooks> {
public:
    bool AddObjectToDesign(NetMgr* mgr, DrawObj* obj) override {
        auto* nets = dynamic_cast<SchNetMgr*>(mgr);
        return nets != nullptr && obj != nullptr && nets->InsertObject(obj);
    }
    bool RemoveObjectFromDesign(NetMgr* mgr, DrawObj* obj) override {
        auto* nets = dynamic_cast<SchNetMgr*>(mgr);
        return nets != nullptr && obj != nullptr && nets->ExtractObject(obj, 0, 1, 0);
    }
    // A new or loaded schematic lists its objects in its design manager panel, in the main
    // frame's design manager bar.
    void RefreshDesignPanels(Design* design) override {
        auto* schematic = dynamic_cast<SchDesign*>(design);
        SchMainFrame* frame = TheSchMainFrame();
        plat::DockPanel* bar = frame != nullptr ? frame->GetDesignManagerBar() : nullptr;
        SchDesignPanels::Refresh(schematic, bar);
        SchDesignPanels::Show(schematic);
    }
    // The panel goes first when its design goes.
    void DropDesignPanels(Design* design) override {
        if (auto* schematic = dynamic_cast<SchDesign*>(design)) {
            SchDesignPanels::Drop(schematic);
        }
    }
};

}  // namespace

SchProgramHooks::SchProgramHooks()
    : fileReaders_(std::make_unique<OldTextSchFileReaders>()),
      appHooks_(std::make_unique<PrintSetupAppHooks>()),
      portHooks_(std::make_unique<SchPortHooks>()),
      sheetHooks_(std::make_unique<SchDesignSheetHooks>()),
      netlistHooks_(std::make_unique<SchNetMgrHooks>()),
      toolHooks_(std::make_unique<SchSelectToolHooks>()),
      changeHooks_(std::make_unique<SchEcoChangeHooks>()),
      displayHooks_(std::make_unique<SchDisplayMgrHooks>()),
      schDisplaySeam_(displayHooks_.get()),
      displaySeam_(displayHooks_.get()),
      colourPicker_(std::make_unique<SolidColorDlgPicker>()),
      pageMakers_(std::make_unique<SchLibraryPageMakers>()),
      ecoHooks_(std::make_unique<DesignEcoHooks>()),
      styleHooks_(std::make_unique<DesignStyleMgrHooks>()),
      pictureColours_(std::make_unique<DisplayPictureColourHooks>()),
      rulesDialogs_(std::make_unique<ToolRulesDialogHooks>()),
      designHooks_(std::make_unique<SchProgramDesignHooks>()),
      designPath_(shellseams::DesignPath),
      libraryFiles_(InstallLibraryFiles,
                    [] {
                        LibraryTable::CloseAll();
                        RemoveLibraryFiles();
                    }),
      panelViewHooks_(SchDesignPanels::InstallViewHooks, SchDesignPanels::RemoveViewHooks) {}

SchProgramHooks::~SchProgramHooks() = default;
