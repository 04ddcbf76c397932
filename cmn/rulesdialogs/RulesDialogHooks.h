// What the rules, room and net class dialogs ask of the tools that stand above them: the
// highlight tool (which tells the cross-probing partner), the selection tool's net selection
// and properties command, and the select-by-attribute, layer-name and modify-net dialogs. The
// viewer installs the real ones; the defaults highlight and select nothing, answer the choosing
// dialogs as cancelled, and open the properties of the first object of a selection themselves.
#pragma once

#include <string>
#include <vector>

namespace plat {
class Window;
}

class AttrMgr;
class DrawObj;
class Net;

class RulesDialogHooks {
public:
    // One owner offered to the select-by-attribute dialog: its list text and its rules.
    struct AttrOffer {
        std::string name;
        const AttrMgr* rules = nullptr;
    };

    virtual ~RulesDialogHooks() = default;

    // With the current highlight colour (on) or none.
    virtual void HighlightObject(DrawObj* obj, bool on) {}
    virtual void HighlightNet(Net* net, bool on) {}
    // The members of the nets become the selection tool's selection.
    virtual void SelectNets(const std::vector<Net*>& nets) {}
    // The selection tool's properties command on the objects, which are its selection now.
    virtual void RunSelectionProperties(const std::vector<DrawObj*>& selection);
    // True when the user chose owners: their names, and whether they replace the selection.
    virtual bool SelectByAttr(plat::Window* parent, const std::vector<AttrOffer>& offers,
                              std::vector<std::string>& chosen, bool& replace) {
        return false;
    }
    virtual bool SelectLayerName(plat::Window* parent, const std::vector<std::string>& names,
                                 std::string& chosen) {
        return false;
    }
    // The modify-net dialog with its apply step and the selection tool's refresh.
    virtual void RunModifyNet(plat::Window* parent) {}
};

// Install (not owned); null goes back to the defaults. Answers the previous hooks.
RulesDialogHooks* SetRulesDialogHooks(RulesDialogHooks* hooks);
RulesDialogHooks& GetRulesDialogHooks();
