// What the schematic view manager asks of the design manager panel: whether the design has
// one, the objects selected in its lists, and its list of the objects drawn emphasised. The
// default answers as a design without a panel.
#pragma once

#include <vector>

class DrawObj;
class SchDesign;

class DesignPanelHooks {
public:
    virtual ~DesignPanelHooks() = default;
    virtual bool HasPanel(const SchDesign& design) { return false; }
    // The objects selected in the panel's lists, in list order; on every sheet.
    virtual void CollectSelection(const SchDesign& design, std::vector<DrawObj*>& out) {}
    // The panel's list of the objects the last drawing emphasised.
    virtual void ClearEmphasised(const SchDesign& design) {}
    virtual void AddEmphasised(const SchDesign& design, DrawObj* obj) {}
    // A view of the design became the active one.
    virtual void OnViewActivated(const SchDesign& design) {}
};

// Installed by the design manager panel (not owned); null puts the default back. Returns the
// previous one.
DesignPanelHooks* SetDesignPanelHooks(DesignPanelHooks* hooks);
DesignPanelHooks& GetDesignPanelHooks();
