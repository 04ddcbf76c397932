// Child frames and the main frame.
#include "platform/framework/Frame.h"

#include <algorithm>

#include "platform/framework/Application.h"
#include "platform/framework/Document.h"
#include "platform/framework/View.h"

namespace plat {

ChildFrame::~ChildFrame() {
    DestroyUnmapped();
}

MainFrame* ChildFrame::GetMainFrame() const {
    return dynamic_cast<MainFrame*>(Parent());
}

View* ChildFrame::AddView(std::unique_ptr<View> view, Document* document) {
    if (view == nullptr || !Exists()) {
        return nullptr;
    }
    View* added = view.get();
    views_.push_back(std::move(view));
    if (document != nullptr) {
        document->AddView(added);
    }
    if (!added->Create(this, ClientRect(), true)) {
        if (document != nullptr) {
            document->RemoveView(added);
        }
        views_.pop_back();
        return nullptr;
    }
    if (activeView_ == nullptr) {
        activeView_ = added;
    }
    return added;
}

void ChildFrame::SetActiveView(View* view) {
    activeView_ = view;
    if (view != nullptr && GetMainFrame() != nullptr && GetMainFrame()->GetActiveChild() == this) {
        SetFocus(view);
    }
}

Document* ChildFrame::GetActiveDocument() const {
    return activeView_ != nullptr ? activeView_->GetDocument() : nullptr;
}

void ChildFrame::ActivateFrame(int32_t showCommand) {
    Show(showCommand == -1 ? kShowNormal : showCommand);
    if (MainFrame* main = GetMainFrame()) {
        main->SetActiveChild(this);
    }
}

bool ChildFrame::RouteCommand(uint32_t commandId, Route route, CommandUi* ui) {
    if (activeView_ != nullptr && activeView_->RouteCommand(commandId, route, ui)) {
        return true;
    }
    return HandleOwn(commandId, route, ui);
}

int64_t ChildFrame::DefaultMessage(const Message& message) {
    switch (message.id) {
        case kMsgClose: {
            MessageQueue::DeferScope hold(TheMessageQueue());
            Document* document = GetActiveDocument();
            if (document == nullptr) {
                Destroy();
                return 0;
            }
            const bool allViewsHere =
                std::all_of(document->Views().begin(), document->Views().end(),
                            [this](View* v) { return v->GetFrame() == this; });
            if (!document->SaveModified()) {
                return 0;
            }
            if (allViewsHere) {
                document->OnCloseDocument();
            } else {
                Destroy();
            }
            return 0;
        }
        case kMsgDestroy:
            activeView_ = nullptr;
            if (MainFrame* main = GetMainFrame()) {
                main->ChildDestroyed(this);
            }
            return 0;
        default:
            return Window::DefaultMessage(message);
    }
}

MainFrame::~MainFrame() {
    DestroyUnmapped();
}

ChildFrame* MainFrame::AddChildFrame(std::unique_ptr<ChildFrame> frame, const Rect& rect) {
    if (frame == nullptr || !Exists()) {
        return nullptr;
    }
    ChildFrame* added = frame.get();
    children_.push_back(std::move(frame));
    if (!added->Create(this, rect, false)) {
        auto found = std::find_if(children_.begin(), children_.end(),
                                  [added](const auto& c) { return c.get() == added; });
        if (found != children_.end()) {
            children_.erase(found);
        }
        return nullptr;
    }
    return added;
}

void MainFrame::SetActiveChild(ChildFrame* frame) {
    if (frame == activeChild_) {
        if (frame != nullptr && frame->GetActiveView() != nullptr) {
            SetFocus(frame->GetActiveView());
        }
        return;
    }
    ChildFrame* old = activeChild_;
    activeChild_ = frame;
    if (old != nullptr && old->Exists()) {
        old->Send(kMsgActivate, 0);
        if (View* view = old->GetActiveView()) {
            view->OnActivateView(false);
        }
    }
    if (frame != nullptr) {
        frame->Send(kMsgActivate, 1);
        if (View* view = frame->GetActiveView()) {
            view->OnActivateView(true);
            SetFocus(view);
        }
    }
}

void MainFrame::ActivateNextChild() {
    if (children_.empty()) {
        return;
    }
    auto found = std::find_if(children_.begin(), children_.end(),
                              [this](const auto& c) { return c.get() == activeChild_; });
    const size_t start = found == children_.end() ? 0 : (found - children_.begin()) + 1;
    for (size_t i = 0; i < children_.size(); ++i) {
        ChildFrame* candidate = children_[(start + i) % children_.size()].get();
        if (candidate->Exists()) {
            candidate->ActivateFrame(-1);
            return;
        }
    }
}

void MainFrame::ChildDestroyed(ChildFrame* frame) {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [frame](const auto& c) { return c.get() == frame; });
    if (found == children_.end()) {
        return;
    }
    std::shared_ptr<ChildFrame> going(std::move(*found));
    children_.erase(found);
    if (activeChild_ == frame) {
        activeChild_ = nullptr;
        // The most recently created child left takes over.
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            if ((*it)->Exists()) {
                SetActiveChild(it->get());
                break;
            }
        }
    }
    TheMessageQueue().DeleteLater([going]() mutable { going.reset(); });
}

bool MainFrame::RouteCommand(uint32_t commandId, Route route, CommandUi* ui) {
    if (activeChild_ != nullptr && activeChild_->RouteCommand(commandId, route, ui)) {
        return true;
    }
    if (HandleOwn(commandId, route, ui)) {
        return true;
    }
    Application* app = TheApplication();
    return app != nullptr && app->RouteCommand(commandId, route, ui);
}

int64_t MainFrame::DefaultMessage(const Message& message) {
    if (message.id != kMsgClose) {
        return Window::DefaultMessage(message);
    }
    MessageQueue::DeferScope hold(TheMessageQueue());
    Application* app = TheApplication();
    if (app != nullptr) {
        if (!app->SaveAllModified()) {
            return 0;
        }
        app->CloseAllDocuments();
    }
    Destroy();
    if (app != nullptr && app->GetMainFrame() == this) {
        app->SetMainFrame(nullptr);
    }
    TheMessageQueue().PostQuit(0);
    return 0;
}

}  // namespace plat
