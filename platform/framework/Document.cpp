// Documents.
#include "platform/framework/Document.h"

#include <algorithm>

#include "platform/framework/DocTemplate.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/View.h"

namespace plat {

// Keeps a document and its views pointing at each other and runs the close sequence. AddView and
// RemoveView change both sides of the link, then call OnChangedViewList, whose base closes a
// document that belongs to a template once its last view is gone. Closing destroys the frames,
// which takes their views out in turn, so closing_ keeps that path from starting a second close.
// Commands the document does not handle go on to its template.
Document::Document() {
    MapCommand(kCommandFileClose, [this] {
        if (SaveModified()) {
            OnCloseDocument();
        }
    });
}

Document::~Document() {
    for (View* view : views_) {
        view->document_ = nullptr;
    }
}

// "/a/b.txt" gives the title "b.txt"; a path that ends in a slash gives an empty title. Replaces a
// title set earlier with SetTitle.
void Document::SetPathName(std::string path) {
    pathName_ = std::move(path);
    const size_t slash = pathName_.find_last_of("/\\");
    title_ = slash == std::string::npos ? pathName_ : pathName_.substr(slash + 1);
}

void Document::AddView(View* view) {
    if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) {
        return;
    }
    // A view belongs to one document at a time. Taking the last view from its old document can
    // close that document through OnChangedViewList.
    if (view->document_ != nullptr) {
        view->document_->RemoveView(view);
    }
    views_.push_back(view);
    view->document_ = this;
    OnChangedViewList();
}

void Document::RemoveView(View* view) {
    auto found = std::find(views_.begin(), views_.end(), view);
    if (found == views_.end()) {
        return;
    }
    views_.erase(found);
    view->document_ = nullptr;
    OnChangedViewList();
}

void Document::UpdateAllViews(View* sender, int64_t hint) {
    // A copy, so that an OnUpdate that adds or removes views does not break the loop.
    const std::vector<View*> views = views_;
    for (View* view : views) {
        if (view != sender) {
            view->OnUpdate(sender, hint);
        }
    }
}

bool Document::OnNewDocument() {
    // Contents go before the flag, so a DeleteContents that marks the document modified still
    // leaves it unmodified.
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const std::string& path) {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool Document::OnSaveDocument(const std::string& path) {
    SetModifiedFlag(false);
    return true;
}

void Document::OnCloseDocument() {
    if (closing_) {
        return;
    }
    // Set before the frames go: the views they take out would otherwise bring OnChangedViewList
    // back here.
    closing_ = true;
    MessageQueue::DeferScope hold(TheMessageQueue());
    // Frames first: their views leave the document as their windows go.
    std::vector<ChildFrame*> frames;
    for (View* view : views_) {
        ChildFrame* frame = view->GetFrame();
        if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end()) {
            frames.push_back(frame);
        }
    }
    for (ChildFrame* frame : frames) {
        frame->Destroy();
    }
    DeleteContents();
    if (template_ != nullptr) {
        template_->RemoveDocument(this);
    }
}

void Document::OnChangedViewList() {
    if (views_.empty() && !closing_ && template_ != nullptr) {
        OnCloseDocument();
    }
}

bool Document::RouteCommand(uint32_t commandId, Route route, CommandUi* ui) {
    if (HandleOwn(commandId, route, ui)) {
        return true;
    }
    return template_ != nullptr && template_->RouteCommand(commandId, route, ui);
}

}  // namespace plat
