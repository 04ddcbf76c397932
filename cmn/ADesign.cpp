// The document base: the untitled document replaced, the last document never left alone.
#include "cmn/ADesign.h"

#include "cmn/AMainFrame.h"
#include "cmn/ContextMgr.h"
#include "cmn/Design.h"
#include "gen/Assert.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/View.h"

// Lets a newly opened document take the place of an unused untitled one, and tells the main frame
// when the last document is closing. OnOpenDocument checks the conditions, and
// ReplaceUntitledDocument has the frame do the close while m_bReplacing is set.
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
    // The other document must be unmodified, without a path, and the only one besides this.
    // Whatever the outcome, the open itself succeeded, so the result is true.
    if (other == nullptr || other == this || other->IsModified() || !other->GetPathName().empty() ||
        TheMainFrame->CountOpenDocuments() != 2) {
        return true;
    }
    ReplaceUntitledDocument();
    return true;
}

// Relies on the caller having checked the main frame, its active child and that child's document;
// none is tested again here.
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
    }
    m_bReplacing = 1;
    TheMainFrame->CloseReplacedDocument();
    m_bReplacing = 0;
}

void ADesign::OnCloseDocument() {
    if (IsClosing()) {
        return;
    }
    // The count is read before the base class closes the document, so 1 means that this is the
    // last one.
    if (TheMainFrame != nullptr && !TheMainFrame->IsClosing() && m_bReplacing == 0 &&
        GetTemplate() != nullptr && GetTemplate()->DocumentCount() == 1) {
        TheMainFrame->OnLastDocumentClosed();
    }
    plat::Document::OnCloseDocument();
}

bool ADesign::SaveModified() {
    return true;
}
