// Child frames and the main frame.
#include "platform/framework/Frame.h"

#include <algorithm>
#include <filesystem>

#include "platform/framework/AcceleratorTable.h"
#include "platform/framework/Application.h"
#include "platform/framework/ChildArrangement.h"
#include "platform/framework/CommandText.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/DragDrop.h"
#include "platform/framework/Menu.h"
#include "platform/framework/ModalLoop.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/StatusBar.h"
#include "platform/framework/View.h"
#include "platform/resources/ResourceModule.h"

namespace plat {

// Runs a main frame that owns child frames, which in turn own views on documents. Commands travel
// from the active view outwards to its child frame, the main frame and finally the application,
// while the focus travels the other way. A child's destroy message comes back through
// ChildDestroyed, which picks the next active child and leaves the deletion to the message queue.
// Menu state, bar contents and titles are refreshed together in an idle pass, which runs when the
// queue's change count or the frame's mark has moved. Bars are held as window ids and docked in
// order, and what they leave free is childArea_.
ChildFrame::~ChildFrame() {
    DestroyUnmapped();
}

// Found through the parent on each call; null when the frame has no parent or sits in another kind
// of window, so callers test for that.
MainFrame* ChildFrame::GetMainFrame() const {
    return dynamic_cast<MainFrame*>(Parent());
}

// The view is owned by views_ and attached to its document before its window is made, so both
// links stand while Create runs. A failure undoes them in reverse order, deletes the view and
// returns null. The first view added becomes the active one, but gets neither the focus nor an
// activation call here.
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

// The focus moves only when this frame is the main frame's active child, so switching views in a
// background frame does not pull the keyboard away from the one in use. Null just clears the
// active view.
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
    // Showing comes first, so the show command has been carried out when SetActiveChild sends the
    // activation and moves the focus.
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
            // Both ways of closing can end in ChildDestroyed, which queues this very frame for
            // deletion, so the hold spans the rest of the handler.
            MessageQueue::DeferScope hold(TheMessageQueue());
            Document* document = GetActiveDocument();
            if (document == nullptr) {
                Destroy();
                return 0;
            }
            // With a second view of the document in another frame this is false, and only this
            // frame goes while the document stays open there.
            const bool allViewsHere =
                std::all_of(document->Views().begin(), document->Views().end(),
                            [this](View* v) { return v->GetFrame() == this; });
            // Asked even when the document stays open in another frame; a refusal keeps this frame
            // too.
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
        case kMsgSetFocus:
            // The keyboard goes on to the view the frame shows.
            if (activeView_ != nullptr && activeView_->Exists()) {
                plat::SetFocus(activeView_);
            }
            return 0;
        case kMsgDestroy:
            // Cleared before the main frame hears of it, so from here on the frame reports no
            // active view and no document.
            activeView_ = nullptr;
            if (MainFrame* main = GetMainFrame()) {
                main->ChildDestroyed(this);
            }
            return 0;
        default:
            return Window::DefaultMessage(message);
    }
}

void ChildFrame::UpdateFrameTitle() {
    const Document* document = GetActiveDocument();
    if (document == nullptr) {
        return;
    }
    // The frames that show the document, in their order in the main frame.
    std::vector<const ChildFrame*> frames;
    if (const MainFrame* main = GetMainFrame()) {
        for (const auto& child : main->ChildFrames()) {
            if (child->Exists() && child->GetActiveDocument() == document) {
                frames.push_back(child.get());
            }
        }
    }
    std::string title = document->GetTitle();
    // The number is the frame's place among those found, counted from 1. Two frames on Report read
    // Report:1 and Report:2; when the first closes, the next pass finds a single frame and the
    // other goes back to Report.
    if (frames.size() > 1) {
        const auto at = std::find(frames.begin(), frames.end(), this);
        title += ":" + std::to_string(at - frames.begin() + 1);
    }
    if (Text() != title) {
        SetText(title);
    }
}

MainFrame::MainFrame() {
    // Another window on the active child's document; with no document there is nothing to open.
    MapCommandRange(kCommandWindowNew, kCommandWindowNew, [this](uint32_t) {
        // A missing child, document or template ends in false instead of a call through null.
        Document* document = activeChild_ != nullptr ? activeChild_->GetActiveDocument() : nullptr;
        DocTemplate* owner = document != nullptr ? document->GetTemplate() : nullptr;
        return owner != nullptr && owner->OpenNewFrame(document) != nullptr;
    });
    MapCommand(kCommandWindowArrange, [this] { ArrangeMinimisedChildFrames(*this); });
    MapCommand(kCommandWindowCascade, [this] { CascadeChildFrames(*this); });
    MapCommand(kCommandWindowTile, [this] { TileChildFrames(*this); });
}

MainFrame::~MainFrame() {
    // The registration was given a raw pointer to fileTarget_, which is freed with the members
    // after this body, so it is withdrawn first.
    if (fileTarget_ != nullptr) {
        RevokeDropTarget(*this);
    }
    // Runs here because the members are still alive and this class's overrides still answer; in
    // the base destructor neither would hold.
    DestroyUnmapped();
}

void MainFrame::SetMenuBar(std::unique_ptr<Menu> menu) {
    menuBar_ = std::move(menu);
    // The new menu counts as already shown, since the notification below announces it. The next
    // idle pass notifies again only if the revision has moved on by then.
    shownMenuRevision_ = menuBar_ != nullptr ? menuBar_->Revision() : 0;
    NotifyChanged();
}

void MainFrame::SetAccelerators(std::unique_ptr<AcceleratorTable> table) {
    accelerators_ = std::move(table);
}

bool MainFrame::LoadFrameResources(uint32_t resourceId) {
    std::unique_ptr<Menu> menu = LoadMenu(resourceId);
    std::unique_ptr<AcceleratorTable> table = LoadAccelerators(resourceId);
    // A part that is not found leaves the present one in place: with only a shortcut table loaded,
    // the shortcuts change, the old menu stays and the result is true.
    const bool any = menu != nullptr || table != nullptr;
    if (menu != nullptr) {
        SetMenuBar(std::move(menu));
    }
    if (table != nullptr) {
        SetAccelerators(std::move(table));
    }
    return any;
}

bool MainFrame::PreTranslateMessage(const Message& message) {
    return accelerators_ != nullptr && accelerators_->Translate(message, *this);
}

void MainFrame::AddControlBar(ControlBar& bar) {
    // The place in bars_ is the docking order, so a bar added again keeps its first place; the
    // layout still runs.
    if (std::find(bars_.begin(), bars_.end(), bar.Id()) == bars_.end()) {
        bars_.push_back(bar.Id());
    }
    RecalcLayout();
}

std::vector<ControlBar*> MainFrame::ControlBars() const {
    std::vector<ControlBar*> bars;
    for (WindowId id : bars_) {
        // A bar destroyed since it was added no longer resolves from its id and drops out here,
        // where a stored pointer would dangle.
        if (auto* bar = dynamic_cast<ControlBar*>(Window::FromId(id))) {
            bars.push_back(bar);
        }
    }
    return bars;
}

// Each docked bar takes its strip from what the earlier ones left, so the order decides who gets
// the corners. In a client area of 800 by 600, a top bar of 30 spans the full width, a left bar of
// 100 after it runs from 30 down to 600, and the children get 700 by 570. Hidden and floating
// bars, and those with another parent, take no room.
void MainFrame::RecalcLayout() {
    std::erase_if(bars_, [](WindowId id) { return Window::FromId(id) == nullptr; });
    Rect area = ClientRect();
    for (ControlBar* bar : ControlBars()) {
        if (!bar->IsVisible() || bar->IsFloating() || bar->Parent() != this) {
            continue;
        }
        const int32_t t = bar->Thickness();
        Rect strip = area;
        switch (bar->Side()) {
            case DockSide::Top:
                // The strip stops at the far edge: with 20 left, a bar of 50 gets 20 and the
                // remaining area is empty, not inverted.
                strip.bottom = std::min(area.bottom, area.top + t);
                area.top = strip.bottom;
                break;
            case DockSide::Bottom:
                strip.top = std::max(area.top, area.bottom - t);
                area.bottom = strip.top;
                break;
            case DockSide::Left:
                strip.right = std::min(area.right, area.left + t);
                area.left = strip.right;
                break;
            case DockSide::Right:
                strip.left = std::max(area.left, area.right - t);
                area.right = strip.left;
                break;
            case DockSide::Floating:
                break;
        }
        // An unchanged strip is skipped, so repeating the layout does not disturb the bars.
        if (bar->GetRect() != strip) {
            bar->SetRect(strip);
        }
    }
    childArea_ = area;
}

void MainFrame::SetMessageBar(Window* bar) {
    // Kept as an id, so once the chosen bar is destroyed MessageBar falls back to the first status
    // bar, just as it does for 0.
    messageBar_ = bar != nullptr ? bar->Id() : 0;
}

Window* MainFrame::MessageBar() const {
    if (Window* chosen = Window::FromId(messageBar_)) {
        return chosen;
    }
    for (ControlBar* bar : ControlBars()) {
        if (dynamic_cast<StatusBar*>(bar) != nullptr) {
            return bar;
        }
    }
    return nullptr;
}

void MainFrame::SetMessageText(const std::string& text) {
    if (Window* bar = MessageBar()) {
        SendText(*bar, kMsgSetText, text);
    }
}

void MainFrame::UpdateCommandUiIfChanged() {
    const std::pair<uint64_t, uint64_t> now{TheMessageQueue().Changes(), CommandUiMark()};
    // updatedAt_ holds nothing before the first pass, which compares as different, so the first
    // call updates.
    if (updatedAt_ != now) {
        UpdateCommandUi();
    }
}

void MainFrame::UpdateCommandUi() {
    Application* app = TheApplication();
    // The recent files go in before UpdateState, so that items they add get their state in the
    // same pass.
    if (menuBar_ != nullptr && app != nullptr && app->GetRecentFileList() != nullptr) {
        std::error_code error;
        // With the error argument a failure, such as a deleted working folder, does not throw; the
        // list then gets an empty path.
        const std::filesystem::path working = std::filesystem::current_path(error);
        app->GetRecentFileList()->UpdateMenu(*menuBar_, error ? std::string() : working.string());
    }
    if (menuBar_ != nullptr) {
        menuBar_->UpdateState(*this);
        // The revision covers changes from both steps above, so one notification serves for them
        // and a pass that changes nothing sends none.
        if (menuBar_->Revision() != shownMenuRevision_) {
            shownMenuRevision_ = menuBar_->Revision();
            NotifyChanged();
        }
    }
    for (ControlBar* bar : ControlBars()) {
        if (bar->IsVisible()) {
            bar->UpdateCommandUi();
        }
    }
    for (const auto& child : children_) {
        if (child->Exists()) {
            child->UpdateFrameTitle();
        }
    }
    // Comes after the children, because it reads the active child's text, which the loop may just
    // have set.
    UpdateFrameTitle();
    // After the pass: the messages that the pass itself sent change nothing it reads.
    updatedAt_ = std::pair<uint64_t, uint64_t>{TheMessageQueue().Changes(), CommandUiMark()};
}

void MainFrame::UpdateFrameTitle() {
    if (appTitle_.empty()) {
        return;
    }
    std::string title = appTitle_;
    // With the program name Editor and a child reading Report:2 the result is Editor - Report:2; a
    // child without text adds no dash.
    if (activeChild_ != nullptr && activeChild_->Exists() && !activeChild_->Text().empty()) {
        title += " - " + activeChild_->Text();
    }
    if (Text() != title) {
        SetText(title);
    }
}

int64_t MainFrame::HandleMessage(const Message& message) {
    if (message.id == kMsgCreate) {
        // Set before the message goes on, so that a create handler adding children finds an area
        // to put them in; RecalcLayout later takes the bars off it.
        childArea_ = ClientRect();
    }
    if (message.id == kMsgClose && ModalLoopDepth() > 0) {
        // A dialog waits for the user: closing under it would leave it running over a frame
        // and documents that are gone. The dialogs end as cancelled first; the close comes
        // back once the outermost has returned.
        CloseAfterModalLoops(Id());
        return 0;
    }
    const int64_t result = Window::HandleMessage(message);
    // Existence is asked after the handler has run, since that may have destroyed the frame.
    if (message.id == kMsgSize && Exists()) {
        RecalcLayout();
    }
    return result;
}

ChildFrame* MainFrame::AddChildFrame(std::unique_ptr<ChildFrame> frame, const Rect& rect) {
    if (frame == nullptr || !Exists()) {
        return nullptr;
    }
    ChildFrame* added = frame.get();
    children_.push_back(std::move(frame));
    if (!added->Create(this, rect, false)) {
        // Searched for by pointer, since handlers run during Create may have changed the list: the
        // new frame need not be last, or may already have been taken out by ChildDestroyed.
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
    // Activating the active child again only brings the focus back to its view; no activation
    // messages go out.
    if (frame == activeChild_) {
        if (frame != nullptr && frame->GetActiveView() != nullptr) {
            SetFocus(frame->GetActiveView());
        }
        return;
    }
    ChildFrame* old = activeChild_;
    // Changed before anyone is told, so handlers asking for the active child get the new one, and
    // a nested call for the same frame takes the short way above. The old frame then hears of it
    // before the new one.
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
    // With children A, B and C and B active, start is 2 and the tries go C, A, B. Without an
    // active child it is 0. Children whose window is gone are passed over.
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
    // This runs inside the child's own destroy message, so deleting it here would take the object
    // away under its handler. It leaves the list now and is deleted by the queue; the shared
    // pointer makes the lambda copyable, which a unique one would not.
    std::shared_ptr<ChildFrame> going(std::move(*found));
    children_.erase(found);
    if (activeChild_ == frame) {
        // Cleared first, so that SetActiveChild sees no old frame and sends no deactivation to the
        // one going away.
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

void MainFrame::DragAcceptFiles(bool accept) {
    if (!accept) {
        if (fileTarget_ != nullptr) {
            RevokeDropTarget(*this);
            fileTarget_.reset();
        }
        return;
    }
    // A second call keeps the existing target. Before the window exists the request is dropped,
    // not remembered, so it has to come after creation.
    if (fileTarget_ == nullptr && Exists()) {
        fileTarget_ = std::make_unique<FileDropTarget>();
        RegisterDropTarget(*this, fileTarget_.get());
    }
}

void MainFrame::OnDropFiles(const std::vector<std::string>& paths) {
    Application* app = TheApplication();
    if (app == nullptr) {
        return;
    }
    if (GetShowState() == ShowState::Minimized) {
        Show(kShowRestore);
    }
    for (const std::string& path : paths) {
        app->OpenDocumentFile(path);
    }
}

int64_t MainFrame::DefaultMessage(const Message& message) {
    if (message.id == kMsgMenuSelect || message.id == kMsgSetMessageString) {
        SetMessageText(CommandPrompt(CommandIdOf(message.first)));
        return 0;
    }
    if (message.id == kMsgExitMenuLoop || message.id == kMsgPopMessageString) {
        SetMessageText(kIdleMessage);
        return 0;
    }
    if (message.id == kMsgSetFocus) {
        // The keyboard goes on to the active child frame, and so to its view.
        if (activeChild_ != nullptr && activeChild_->Exists() && activeChild_->IsVisible()) {
            plat::SetFocus(activeChild_);
        }
        return 0;
    }
    if (message.id == kMsgDropFiles) {
        // A drop that arrives after accepting was turned off, or without data, is consumed and
        // opens nothing.
        if (message.data != nullptr && fileTarget_ != nullptr) {
            OnDropFiles(FileNamesOf(*message.data));
        }
        return 0;
    }
    if (message.id != kMsgClose) {
        return Window::DefaultMessage(message);
    }
    MessageQueue::DeferScope hold(TheMessageQueue());
    Application* app = TheApplication();
    if (app != nullptr) {
        // All documents are asked before the first is closed, so a refusal leaves every one of
        // them open.
        if (!app->SaveAllModified()) {
            return 0;
        }
        app->CloseAllDocuments();
    }
    Destroy();
    // Cleared only while it still names this frame; another main frame set in the meantime stays.
    if (app != nullptr && app->GetMainFrame() == this) {
        app->SetMainFrame(nullptr);
    }
    TheMessageQueue().PostQuit(0);
    return 0;
}

}  // namespace plat
