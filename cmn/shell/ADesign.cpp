// The document base: the untitled document replaced, the last document never left alone.
#include "cmn/shell/ADesign.h"

#include <algorithm>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/AView.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/View.h"

namespace {
std::vector<DesignCloseListener*> closeListeners;

// The tool of a design that closes ends with it. The design need not be the current one (one
// closed at exit behind the active one, one that a new design replaced): its own view is
// then current while the tool ends, so that the tool ends on its own port.
void EndOwnTool(Design& design) {
    Tool* tool = design.GetCurrentTool();
    if (tool == nullptr || tool == design.selectTool) {
        return;
    }
    auto* view = design.Views().empty() ? nullptr : dynamic_cast<AView*>(design.Views().front());
    const bool visit = &design != CurrentDesign && view != nullptr && !TheContextMgr.IsPushed();
    if (visit) {
        TheContextMgr.PushContext(view);
    }
    if (&design == CurrentDesign) {
        tool->Exit();
    }
    // Nothing replaces a tool that ends with its design.
    delete design.TakeCurrentTool();
    if (visit) {
        TheContextMgr.PopContext();
    }
}

}  // namespace

bool ADesign::OnNewDocument() {
    return plat::Document::OnNewDocument();
}

bool ADesign::OnOpenDocument(const std::string& path) {
    if (!plat::Document::OnOpenDocument(path)) {
        return false;
    }
    if (TheMainFrame == nullptr || TheMainFrame->GetActiveChild() == nullptr) {
        return true;
    }
    plat::Document* other = TheMainFrame->GetActiveChild()->GetActiveDocument();
    if (other == nullptr || other == this || other->IsModified() || !other->GetPathName().empty() ||
        TheMainFrame->CountOpenDocuments() != 2) {
        return true;
    }
    ReplaceUntitledDocument();
    return true;
}

void ADesign::ReplaceUntitledDocument() {
    plat::Document* other = TheMainFrame->GetActiveChild()->GetActiveDocument();
    plat::Window* otherFrame = other->Views().empty() ? nullptr : other->Views().front()->Parent();
    plat::WindowPlacement placement;
    if (otherFrame == nullptr || Views().empty()) {
        ZASSERT_FAILED();
    } else if (otherFrame->GetPlacement(placement)) {
        if (placement.showCommand == plat::kShowMinimized) {
            placement.showCommand = plat::kShowNormal;
        }
        // The view gives its frame the placement when it is first shown.
        if (auto* view = dynamic_cast<AView*>(Views().front())) {
            view->SetStoredPlacement(placement);
        }
    }
    m_bReplacing = 1;
    TheMainFrame->CloseReplacedDocument();
    m_bReplacing = 0;
}

void AddDesignCloseListener(DesignCloseListener* listener) {
    if (listener != nullptr &&
        std::find(closeListeners.begin(), closeListeners.end(), listener) == closeListeners.end()) {
        closeListeners.push_back(listener);
    }
}

void RemoveDesignCloseListener(DesignCloseListener* listener) {
    std::erase(closeListeners, listener);
}

void ADesign::OnCloseDocument() {
    if (IsClosing()) {
        return;
    }
    // A listener may leave while it hears of the close.
    for (DesignCloseListener* listener : std::vector<DesignCloseListener*>(closeListeners)) {
        if (std::find(closeListeners.begin(), closeListeners.end(), listener) !=
            closeListeners.end()) {
            listener->OnDesignClosing(this);
        }
    }
    if (auto* design = dynamic_cast<Design*>(this)) {
        EndOwnTool(*design);
    }
    if (TheMainFrame != nullptr && !TheMainFrame->IsClosing() && m_bReplacing == 0 &&
        GetTemplate() != nullptr && GetTemplate()->DocumentCount() == 1) {
        TheMainFrame->OnLastDocumentClosed();
    }
    plat::Document::OnCloseDocument();
    // The framework deletes the document later; it stops being the current design now.
    if (static_cast<ADesign*>(CurrentDesign) == this) {
        CurrentDesign = nullptr;
    }
}

bool ADesign::SaveModified() {
    if (!IsModified() || static_cast<ADesign*>(CurrentDesign) == this) {
        return true;
    }
    if (TheContextMgr.IsPushed()) {
        // Switching views now would break the temporary context.
        ZASSERT_FAILED();
        return false;
    }
    auto* view = Views().empty() ? nullptr : dynamic_cast<AView*>(Views().front());
    if (view == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    AView* previous = CurrentView;
    TheContextMgr.ActivateView(view);
    if (previous != nullptr) {
        TheContextMgr.ActivateView(previous);
    }
    return true;
}
