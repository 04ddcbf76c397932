// What the design manager panel tells the board view manager: the objects it emphasises while
// the dim mode is on, those whose screen rectangles need repainting, and the selection of its
// lists. The default answers as a panel with nothing selected.
#pragma once

#include <set>
#include <vector>

class DrawObj;

class EmphasisHooks {
public:
    virtual ~EmphasisHooks() = default;
    // Brings the emphasised set up to date with the panel's selection.
    virtual void RebuildEmphasisedSet() {}
    virtual const std::set<const DrawObj*>& EmphasisedSet() { return empty_; }
    virtual std::vector<DrawObj*> RepaintList() { return {}; }
    virtual std::vector<DrawObj*> ListSelection() { return {}; }

private:
    std::set<const DrawObj*> empty_;
};

// Installed by the design manager panel (not owned); null puts the default back. Returns the
// previous one.
EmphasisHooks* SetEmphasisHooks(EmphasisHooks* hooks);
EmphasisHooks& GetEmphasisHooks();
