// The viewers' answers to the rules, room and net class dialogs.
#include "cmn/rulesdialogs/ToolRulesDialogHooks.h"

#include "cmn/dialogs/ADialog.h"
#include "cmn/optiondialogs/SelectLayerNameDlg.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectByAttrDlg.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/view/HighlightTool.h"

// Answers the dialogs by passing each request on to a short-lived highlight tool, to the viewer's
// current selection tool or to a modal dialog run on the spot. The class keeps nothing between
// calls: the tool and the highlight topic are looked up anew, so a call acts on whatever is
// current at that moment.
void ToolRulesDialogHooks::HighlightObject(DrawObj* obj, bool on) {
    HighlightTool highlight;
    on ? highlight.HighlightObjectCurrent(obj, GetHighlightTopic())
       : highlight.UnhighlightObject(obj, GetHighlightTopic());
}

void ToolRulesDialogHooks::HighlightNet(Net* net, bool on) {
    HighlightTool highlight;
    on ? highlight.HighlightNetCurrent(net, GetHighlightTopic())
       : highlight.UnhighlightNet(net, GetHighlightTopic());
}

void ToolRulesDialogHooks::SelectNets(const std::vector<Net*>& nets) {
    if (SelectTool* tool = CurrentSelectTool()) {
        tool->SelectNets(nets);
    }
}

// The caller made the objects the selection.
void ToolRulesDialogHooks::RunSelectionProperties(const std::vector<DrawObj*>& selection) {
    SelectTool* tool = CurrentSelectTool();
    if (tool == nullptr) {
        // With no selection tool the request falls to the base class; with a tool but an empty
        // selection nothing happens.
        RulesDialogHooks::RunSelectionProperties(selection);
        return;
    }
    if (!selection.empty()) {
        tool->Properties();
    }
}

bool ToolRulesDialogHooks::SelectByAttr(plat::Window* parent, const std::vector<AttrOffer>& offers,
                                        std::vector<std::string>& chosen, bool& replace) {
    // Emptied before the dialog is built, so names from an earlier call cannot pass for this
    // one's.
    chosen.clear();
    SelectByAttrDlg dialog(chosen, replace, parent);
    for (const AttrOffer& offer : offers) {
        // The dialog only reads the rules it is offered.
        if (!dialog.AddItem(offer.name, const_cast<AttrMgr*>(offer.rules))) {
            return false;
        }
    }
    return ADialog::IsConfirmed(dialog.RunModal());
}

bool ToolRulesDialogHooks::SelectLayerName(plat::Window* parent,
                                           const std::vector<std::string>& names,
                                           std::string& chosen) {
    SelectLayerNameDlg dialog(names, parent);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return false;
    }
    chosen = dialog.GetChosenName();
    // OK without a name counts as a refusal, though chosen has by then been overwritten; a cancel
    // leaves it untouched.
    return !chosen.empty();
}
