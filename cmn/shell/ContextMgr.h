// The current view, drawing port and design that every drawing, tool and command routine
// reads, and the context manager, the only code that switches them: activating a view, a
// single-level push and pop around one operation, and a lock that keeps views from being
// switched while a design loads.
#pragma once

#include <cstdint>
#include <optional>

#include "gen/Assert.h"

class AView;
class APort;
class Design;

extern AView* CurrentView;
extern APort* CurrentPort;
extern Design* CurrentDesign;

// What the manager asks of views, designs and the main frame. The base view installs the real
// ones; until then (and in tests) whoever owns the objects supplies them.
class ContextHooks {
public:
    virtual ~ContextHooks() = default;
    virtual APort* GetViewPort(AView* view) = 0;
    virtual Design* GetViewDocument(AView* view) = 0;
    virtual bool HasLayerMgr(Design* design) = 0;
    virtual void SaveCurrentLayer(AView* view) = 0;
    virtual void RestoreCurrentLayer(AView* view) = 0;
    virtual void ShowDesignPanel(Design* design, bool show) = 0;
    // Passes the design's current tool command to the main frame, when there is one.
    virtual void SetFrameToolCommand(Design* design) = 0;
    // Lets the design's current tool, when it has one, show its prompt again.
    virtual void ShowToolPrompt(Design* design) = 0;
};

// Installs the hooks (not owned); null removes them. Returns the previous ones.
ContextHooks* SetContextHooks(ContextHooks* hooks);

struct ContextRecord {
    AView* view = nullptr;
    APort* port = nullptr;
    Design* design = nullptr;
};

class ContextMgr {
public:
    // Makes the view, its port and its document current. False, nothing changed, while a push
    // is outstanding or a lock is held.
    bool ActivateView(AView* view);
    // Makes the view's triple current until the matching pop; pushes do not nest.
    void PushContext(AView* view);
    // Restores exactly the triple saved by the push.
    void PopContext();

    bool IsIdle() const { return !pushed_ && !saved_ && lockCount_ <= 0; }
    // Between a push and its pop.
    bool IsPushed() const { return pushed_.has_value() || saved_.has_value(); }
    int32_t GetLockCount() const { return lockCount_; }
    void RaiseLock() { ++lockCount_; }
    // The count left after lowering it.
    int32_t LowerLock() { return --lockCount_; }

    // Back to idle with no lock (tests).
    void Reset();

private:
    std::optional<ContextRecord> pushed_;
    std::optional<ContextRecord> saved_;
    int32_t lockCount_ = 0;
};

extern ContextMgr TheContextMgr;

// Keeps views from being activated for its lifetime; push and pop still work.
class ContextLock {
public:
    ContextLock() { TheContextMgr.RaiseLock(); }
    ~ContextLock() {
        if (TheContextMgr.LowerLock() < 0) {
            ZASSERT_FAILED();
        }
    }
    ContextLock(const ContextLock&) = delete;
    ContextLock& operator=(const ContextLock&) = delete;
};
