// The board frame's print command, the print option another program sets with message 2346 and
// the open-and-print request another instance of the program sends.
#include <algorithm>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PcbPrintRegionTool.h"
#include "Pcb/print/PrintFileDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/NullTool.h"
#include "cmn/view/Tool.h"
#include "platform/framework/Application.h"
#include "platform/framework/CopyData.h"
#include "platform/framework/Document.h"
#include "platform/framework/Message.h"

void PcbMainFrame::OnPrint() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    Design* design = CurrentDesign;
    if (mgr == nullptr || design == nullptr) {
        return;
    }
    Tool* tool = design->GetCurrentTool();
    bool setupOnOpen = false;
    if (tool != nullptr && tool->GetKind() == PcbPrintRegionTool::kKind) {
        // Back from a region pick: the tool the pick replaced comes back and the print setup
        // opens again at once.
        if (design->selectTool != nullptr) {
            // Routed directly: while the pick is current the rule disables that command.
            ExecuteCommand(static_cast<uint32_t>(mgr->savedToolId));
        } else {
            ReplaceToolWithoutSelectTool(new NullTool(), mgr->savedToolId);
        }
        setupOnOpen = true;
    }
    mgr->regionPickRequested = 0;
    PrintFileDlg dialog(setupOnOpen, this);
    dialog.RunModal();
    if (mgr->regionPickRequested != 0 && CurrentDesign == design) {
        mgr->savedToolId = GetCurrentToolCommand();
        auto* pick = new PcbPrintRegionTool();
        pick->StartFromWorkItem();
        const auto command = static_cast<int32_t>(PcbPrintRegionTool::kCmdPrint);
        if (design->selectTool != nullptr) {
            SetTool(pick, command);
        } else {
            ReplaceToolWithoutSelectTool(pick, command);
        }
    }
}

void PcbMainFrame::ReplaceToolWithoutSelectTool(Tool* tool, int32_t commandId) {
    // A viewer without a select tool cannot take SetTool's way back to it: the tool goes in
    // directly and the one it replaces ends.
    Design* design = CurrentDesign;
    if (commandId <= 0) {
        commandId = static_cast<int32_t>(PcbPrintRegionTool::kCmdPrint);
    }
    Tool* previous = design->SetCurrentTool(tool, commandId);
    if (previous != nullptr) {
        previous->Exit();
        delete previous;
    }
    SetCurrentToolCommand(commandId);
    tool->ShowPrompt();
}

int64_t PcbMainFrame::OnPrintOption(int64_t value) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr) {
        return 0;
    }
    const int64_t before = mgr->fitAllToPage != 0 ? 1 : 2;
    if (value == 1) {
        mgr->fitAllToPage = 1;
    } else if (value == 2) {
        mgr->fitAllToPage = 0;
    } else {
        return 0;
    }
    return before;
}

int64_t PcbMainFrame::OnAppToAppMessage(const plat::Message& message) {
    // The block holds the design path, then a zero, then the print items.
    const std::vector<std::string> texts = plat::TextsOfBlock(message, 2);
    if (texts.empty() || texts[0].empty() || texts[0].size() > 255) {
        return 0;
    }
    if (plat::TheApplication()->OpenDocumentFile(texts[0]) == nullptr) {
        return 0;
    }
    if (texts.size() > 1 && !texts[1].empty()) {
        PrintFileDlg dialog(false, this);
        dialog.PrintFromCommandLine(texts[1]);
    }
    return 0;
}
