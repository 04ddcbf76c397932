// The context manager and the three current-context globals.
#include "cmn/shell/ContextMgr.h"

#include "gen/Assert.h"

AView* CurrentView = nullptr;
APort* CurrentPort = nullptr;
Design* CurrentDesign = nullptr;

ContextMgr TheContextMgr;

namespace {

ContextHooks* hooks = nullptr;

// Null when no hooks are installed or there is no view, so callers need not test for either.
APort* PortOf(AView* view) {
    return hooks != nullptr && view != nullptr ? hooks->GetViewPort(view) : nullptr;
}

Design* DocumentOf(AView* view) {
    return hooks != nullptr && view != nullptr ? hooks->GetViewDocument(view) : nullptr;
}

bool HasLayers(Design* design) {
    return hooks != nullptr && design != nullptr && hooks->HasLayerMgr(design);
}

void SaveLayer(AView* view, Design* design) {
    // A design without a layer manager has no current layer to save, so its view is not asked.
    if (view != nullptr && HasLayers(design)) {
        hooks->SaveCurrentLayer(view);
    }
}

void RestoreLayer(AView* view, Design* design) {
    if (view != nullptr && HasLayers(design)) {
        hooks->RestoreCurrentLayer(view);
    }
}

}  // namespace

// The previous hooks are returned so that a caller can put them back after a temporary
// replacement.
ContextHooks* SetContextHooks(ContextHooks* newHooks) {
    ContextHooks* previous = hooks;
    hooks = newHooks;
    return previous;
}

bool ContextMgr::ActivateView(AView* view) {
    if (view == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Switching during a push would make the pop restore over the new view, and a held lock
    // forbids it outright.
    if (!IsIdle()) {
        return false;
    }
    Design* document = DocumentOf(view);
    ZASSERT(document != nullptr);
    // Both hooks run before any global changes, so they still see the previous context.
    SaveLayer(CurrentView, CurrentDesign);
    RestoreLayer(view, document);
    CurrentView = view;
    // Moving between two views of one design leaves its panel alone. For a new design the old
    // panel is hidden before the new one is shown.
    if (document != CurrentDesign) {
        if (CurrentDesign != nullptr && hooks != nullptr) {
            hooks->ShowDesignPanel(CurrentDesign, false);
        }
        CurrentDesign = document;
        if (CurrentDesign != nullptr && hooks != nullptr) {
            hooks->ShowDesignPanel(CurrentDesign, true);
        }
    }
    CurrentPort = PortOf(view);
    // Done even when the design stays the same, so the frame and the prompt are refreshed on each
    // activation.
    if (CurrentDesign != nullptr && hooks != nullptr) {
        hooks->SetFrameToolCommand(CurrentDesign);
        hooks->ShowToolPrompt(CurrentDesign);
    }
    return true;
}

void ContextMgr::PushContext(AView* view) {
    if (view == nullptr || pushed_ || saved_) {
        ZASSERT_FAILED();
        return;
    }
    // The triple must be recorded before the globals change, as PopContext has no other source for
    // it.
    saved_ = ContextRecord{CurrentView, CurrentPort, CurrentDesign};
    SaveLayer(CurrentView, CurrentDesign);
    pushed_ = ContextRecord{view, PortOf(view), DocumentOf(view)};
    CurrentView = pushed_->view;
    CurrentPort = pushed_->port;
    CurrentDesign = pushed_->design;
    // Runs after the globals are switched, unlike in ActivateView, so the hook sees the pushed
    // context. Panels, frame and prompt are not touched by a push.
    RestoreLayer(CurrentView, CurrentDesign);
}

void ContextMgr::PopContext() {
    if (!pushed_ || !saved_) {
        ZASSERT_FAILED();
        return;
    }
    // Code between push and pop must leave the three globals as the push set them.
    ZASSERT(CurrentView == pushed_->view);
    ZASSERT(CurrentPort == pushed_->port);
    ZASSERT(CurrentDesign == pushed_->design);
    SaveLayer(CurrentView, CurrentDesign);
    CurrentView = saved_->view;
    CurrentPort = saved_->port;
    CurrentDesign = saved_->design;
    RestoreLayer(CurrentView, CurrentDesign);
    // Cleared last, so views cannot be activated until the old context is back.
    pushed_.reset();
    saved_.reset();
}

// Forgets pushes and locks but leaves the three current globals as they are.
void ContextMgr::Reset() {
    pushed_.reset();
    saved_.reset();
    lockCount_ = 0;
}
