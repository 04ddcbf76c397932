// Document templates.
#include "platform/framework/DocTemplate.h"

#include <algorithm>

#include "platform/framework/Application.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"

namespace plat {

DocTemplate::DocTemplate(uint32_t resourceId, DocumentFactory document, FrameFactory frame,
                         ViewFactory view)
    : resourceId_(resourceId),
      makeDocument_(std::move(document)),
      makeFrame_(std::move(frame)),
      makeView_(std::move(view)) {}

DocTemplate::~DocTemplate() {
    for (auto& document : documents_) {
        document->template_ = nullptr;
    }
}

ChildFrame* DocTemplate::CreateFrame(Document* document) {
    Application* app = TheApplication();
    MainFrame* main = app != nullptr ? app->GetMainFrame() : nullptr;
    if (main == nullptr || !main->Exists() || !makeFrame_ || !makeView_) {
        return nullptr;
    }
    std::unique_ptr<ChildFrame> made = makeFrame_();
    std::unique_ptr<View> view = makeView_();
    if (made == nullptr || view == nullptr) {
        return nullptr;
    }
    // New children cascade inside the main frame.
    const Rect client = main->ChildAreaRect();
    const int32_t step = 24 * static_cast<int32_t>(main->ChildFrames().size() % 8);
    const Rect rect{client.left + step, client.top + step,
                    client.left + step + std::max(client.Width() * 3 / 4, 1),
                    client.top + step + std::max(client.Height() * 3 / 4, 1)};
    ChildFrame* frame = main->AddChildFrame(std::move(made), rect);
    if (frame == nullptr) {
        return nullptr;
    }
    if (frame->AddView(std::move(view), document) == nullptr) {
        frame->Destroy();
        return nullptr;
    }
    return frame;
}

Document* DocTemplate::OpenDocumentFile(const std::string& path, bool makeVisible) {
    if (!makeDocument_) {
        return nullptr;
    }
    std::unique_ptr<Document> made = makeDocument_();
    if (made == nullptr) {
        return nullptr;
    }
    MessageQueue::DeferScope hold(TheMessageQueue());
    Document* document = made.get();
    document->template_ = this;
    documents_.push_back(std::move(made));

    ChildFrame* frame = CreateFrame(document);
    if (frame == nullptr) {
        RemoveDocument(document);
        return nullptr;
    }
    bool opened;
    if (path.empty()) {
        document->SetTitle(untitledTitle_);
        opened = document->OnNewDocument();
    } else {
        opened = document->OnOpenDocument(path);
    }
    if (!opened) {
        // The document goes with its frame; a failed open never leaves a window behind.
        document->OnCloseDocument();
        return nullptr;
    }
    if (!path.empty()) {
        document->SetPathName(path);
        if (Application* app = TheApplication()) {
            app->AddToRecentFileList(path);
        }
    }
    for (const auto& view : frame->Views()) {
        view->OnInitialUpdate();
    }
    if (makeVisible) {
        frame->ActivateFrame(-1);
    }
    return document;
}

ChildFrame* DocTemplate::OpenNewFrame(Document* document) {
    if (document == nullptr || document->GetTemplate() != this || document->IsClosing()) {
        return nullptr;
    }
    MessageQueue::DeferScope hold(TheMessageQueue());
    ChildFrame* frame = CreateFrame(document);
    if (frame == nullptr) {
        return nullptr;
    }
    for (const auto& view : frame->Views()) {
        view->OnInitialUpdate();
    }
    frame->ActivateFrame(-1);
    return frame;
}

bool DocTemplate::SaveAllModified() {
    for (const auto& document : documents_) {
        if (!document->SaveModified()) {
            return false;
        }
    }
    return true;
}

void DocTemplate::CloseAllDocuments() {
    std::vector<Document*> documents;
    for (const auto& document : documents_) {
        documents.push_back(document.get());
    }
    for (Document* document : documents) {
        // Closing one may have closed others.
        const bool present = std::any_of(documents_.begin(), documents_.end(),
                                         [document](const auto& d) { return d.get() == document; });
        if (present && !document->IsClosing()) {
            document->OnCloseDocument();
        }
    }
}

void DocTemplate::RemoveDocument(Document* document) {
    auto found = std::find_if(documents_.begin(), documents_.end(),
                              [document](const auto& d) { return d.get() == document; });
    if (found == documents_.end()) {
        return;
    }
    std::shared_ptr<Document> going(std::move(*found));
    documents_.erase(found);
    TheMessageQueue().DeleteLater([going]() mutable { going.reset(); });
}

}  // namespace plat
