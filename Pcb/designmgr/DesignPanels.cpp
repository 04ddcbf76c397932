// The open boards' design manager views.
#include "Pcb/designmgr/DesignPanels.h"

#include <memory>
#include <utility>

#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/view/EmphasisHooks.h"
#include "cmn/shell/ContextMgr.h"

namespace {

// Keeps the design manager views of the boards in one list that owns them, and lets the current
// board's view answer the emphasis hooks. Refresh adds an entry when Find has none for the design,
// and Drop takes it out and destroys the view. An entry also notes the observer manager's address
// when it is made, so DropByObservers can find it by comparing pointers, without asking the
// design. InstallEmphasis keeps the hooks it replaces for RemoveEmphasis to put back.
struct Entry {
    const Design* design;
    const ObserverMgr* observers;
    std::unique_ptr<DesignManagerView> view;
};

// The list is built on the first call, so it does not depend on the order in which static objects
// of the program are initialised.
std::vector<Entry>& Views() {
    static std::vector<Entry> views;
    return views;
}

// The current board's view answers for the panel.
class PanelEmphasis : public EmphasisHooks {
public:
    void RebuildEmphasisedSet() override {
        if (DesignManagerView* view = DesignPanels::Find(CurrentDesign)) {
            view->UpdateEmphasis();
        }
    }
    const std::set<const DrawObj*>& EmphasisedSet() override {
        DesignManagerView* view = DesignPanels::Find(CurrentDesign);
        // The result is a reference, so a board without a view needs a set that outlives the call;
        // empty_ serves for that.
        return view != nullptr ? view->GetEmphasisSet() : empty_;
    }
    std::vector<DrawObj*> RepaintList() override {
        DesignManagerView* view = DesignPanels::Find(CurrentDesign);
        return view != nullptr ? view->GetPreviousEmphasis() : std::vector<DrawObj*>();
    }
    std::vector<DrawObj*> ListSelection() override {
        std::vector<DrawObj*> objects;
        if (DesignManagerView* view = DesignPanels::Find(CurrentDesign)) {
            view->GetSelectedObjects(objects);
        }
        return objects;
    }

private:
    std::set<const DrawObj*> empty_;
};

PanelEmphasis gEmphasis;
EmphasisHooks* gPreviousEmphasis = nullptr;
bool gInstalled = false;

}  // namespace

namespace DesignPanels {

DesignManagerView* Refresh(PcbDesign* design, plat::Window* parent) {
    if (design == nullptr) {
        return nullptr;
    }
    DesignManagerView* view = Find(design);
    if (view == nullptr) {
        auto made = std::make_unique<DesignManagerView>(parent, design);
        view = made.get();
        // The entry holds the view by pointer, so the view stays at its address when the vector
        // grows, and pointers handed out remain good until Drop.
        Views().push_back(Entry{design, design->GetObserverMgr(), std::move(made)});
    }
    view->RefreshLists();
    return view;
}

DesignManagerView* Find(const Design* design) {
    for (Entry& entry : Views()) {
        if (entry.design == design) {
            return entry.view.get();
        }
    }
    return nullptr;
}

void Drop(const Design* design) {
    auto& views = Views();
    for (auto it = views.begin(); it != views.end(); ++it) {
        if (it->design == design) {
            // The view is moved out so that it is destroyed on return, after its entry is erased.
            // Anything that calls Find during the destruction no longer gets the dying view.
            std::unique_ptr<DesignManagerView> gone = std::move(it->view);
            views.erase(it);
            return;
        }
    }
}

void DropByObservers(const ObserverMgr* observers) {
    if (observers == nullptr) {
        return;
    }
    for (const Entry& entry : Views()) {
        if (entry.observers == observers) {
            Drop(entry.design);
            // Must leave at once: Drop erased an element of the vector this loop walks, so its
            // iterators are no longer valid.
            return;
        }
    }
}

std::vector<DesignManagerView*> All() {
    std::vector<DesignManagerView*> all;
    for (Entry& entry : Views()) {
        all.push_back(entry.view.get());
    }
    return all;
}

void InstallEmphasis() {
    // A second install would store gEmphasis as its own predecessor, and the earlier hooks would
    // be lost.
    if (!gInstalled) {
        gPreviousEmphasis = SetEmphasisHooks(&gEmphasis);
        gInstalled = true;
    }
}

void RemoveEmphasis() {
    if (gInstalled) {
        SetEmphasisHooks(gPreviousEmphasis);
        gInstalled = false;
    }
}

}  // namespace DesignPanels
