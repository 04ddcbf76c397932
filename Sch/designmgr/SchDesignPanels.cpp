// The design manager panels of the open schematics.
#include "Sch/designmgr/SchDesignPanels.h"

#include <memory>
#include <utility>

#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/document/SchDesign.h"
#include "Sch/view/DesignPanelHooks.h"
#include "cmn/designmgr/DMVRequest.h"
#include "platform/framework/DockPanel.h"

namespace {

struct Entry {
    SchDesign* design;
    std::unique_ptr<SchDesignManagerView> view;
};

std::vector<Entry>& Panels() {
    static std::vector<Entry> panels;
    return panels;
}

// What the view manager asks of a design's panel.
class PanelViewHooks : public DesignPanelHooks {
public:
    bool HasPanel(const SchDesign& design) override {
        return SchDesignPanels::Find(&design) != nullptr;
    }
    // On every sheet: the view manager keeps those of the sheet it draws.
    void CollectSelection(const SchDesign& design, std::vector<DrawObj*>& out) override {
        if (SchDesignManagerView* panel = SchDesignPanels::Find(&design)) {
            panel->DesignManagerView::CollectObjects(DMVRequest::kShowObjects, out);
        }
    }
    void ClearEmphasised(const SchDesign& design) override {
        if (SchDesignManagerView* panel = SchDesignPanels::Find(&design)) {
            panel->HighlightedObjects().clear();
        }
    }
    void AddEmphasised(const SchDesign& design, DrawObj* obj) override {
        if (SchDesignManagerView* panel = SchDesignPanels::Find(&design)) {
            panel->HighlightedObjects().push_back(obj);
        }
    }
    void OnViewActivated(const SchDesign& design) override { SchDesignPanels::Show(&design); }
};

PanelViewHooks gViewHooks;
DesignPanelHooks* gPreviousHooks = nullptr;
bool gInstalled = false;

}  // namespace

namespace SchDesignPanels {

SchDesignManagerView* Refresh(SchDesign* design, plat::Window* parent) {
    if (design == nullptr) {
        return nullptr;
    }
    SchDesignManagerView* panel = Find(design);
    if (panel == nullptr) {
        auto made = std::make_unique<SchDesignManagerView>(parent, design);
        panel = made.get();
        design->designManagerView = panel;
        Panels().push_back(Entry{design, std::move(made)});
        // The lists fill from the rows chosen at attach (the all-nets row, the all-sheets
        // row), so that a new panel shows them before the user clicks.
        panel->RefreshLists();
        return panel;
    }
    panel->RefreshLists();
    return panel;
}

SchDesignManagerView* Find(const SchDesign* design) {
    if (design == nullptr) {
        return nullptr;
    }
    for (Entry& entry : Panels()) {
        if (entry.design == design) {
            return entry.view.get();
        }
    }
    return nullptr;
}

void Drop(const SchDesign* design) {
    auto& panels = Panels();
    for (auto it = panels.begin(); it != panels.end(); ++it) {
        if (it->design == design) {
            // Out of the registry first: the lists let go of the design while it still exists.
            std::unique_ptr<SchDesignManagerView> gone = std::move(it->view);
            it->design->designManagerView = nullptr;
            panels.erase(it);
            return;
        }
    }
}

void Show(const SchDesign* design) {
    SchDesignManagerView* panel = Find(design);
    auto* bar = panel != nullptr ? dynamic_cast<plat::DockPanel*>(panel->Parent()) : nullptr;
    if (bar == nullptr || bar->Content() == panel) {
        return;
    }
    for (SchDesignManagerView* other : All()) {
        if (other != panel && other->Parent() == bar) {
            other->Show(plat::kShowHide);
        }
    }
    bar->SetContent(panel);
    panel->Show(plat::kShow);
}

std::vector<SchDesignManagerView*> All() {
    std::vector<SchDesignManagerView*> all;
    for (Entry& entry : Panels()) {
        all.push_back(entry.view.get());
    }
    return all;
}

void InstallViewHooks() {
    if (!gInstalled) {
        gPreviousHooks = SetDesignPanelHooks(&gViewHooks);
        gInstalled = true;
    }
}

void RemoveViewHooks() {
    if (gInstalled) {
        SetDesignPanelHooks(gPreviousHooks);
        gInstalled = false;
    }
}

}  // namespace SchDesignPanels
