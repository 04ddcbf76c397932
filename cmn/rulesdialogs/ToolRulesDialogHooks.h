// What the rules, room and net class dialogs reach in a viewer: the highlight tool with the
// cross-probing topic, the current selection tool's net selection and properties command,
// and the select-by-attribute and layer-name dialogs. Each viewer installs these or its own
// on top of them.
#pragma once

#include "cmn/rulesdialogs/RulesDialogHooks.h"

class ToolRulesDialogHooks : public RulesDialogHooks {
public:
    void HighlightObject(DrawObj* obj, bool on) override;
    void HighlightNet(Net* net, bool on) override;
    void SelectNets(const std::vector<Net*>& nets) override;
    void RunSelectionProperties(const std::vector<DrawObj*>& selection) override;
    bool SelectByAttr(plat::Window* parent, const std::vector<AttrOffer>& offers,
                      std::vector<std::string>& chosen, bool& replace) override;
    bool SelectLayerName(plat::Window* parent, const std::vector<std::string>& names,
                         std::string& chosen) override;
};
