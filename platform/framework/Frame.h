// Frames of the multi-document window: the main frame holding child frames, each child frame
// holding views of one document.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Window.h"

namespace plat {

class View;
class Document;
class MainFrame;
class Menu;
class AcceleratorTable;
class ControlBar;
class FileDropTarget;

class ChildFrame : public Window {
public:
    ~ChildFrame() override;

    MainFrame* GetMainFrame() const;
    // Takes the view and creates its window filling the frame.
    View* AddView(std::unique_ptr<View> view, Document* document);
    const std::vector<std::unique_ptr<View>>& Views() const { return views_; }
    View* GetActiveView() const { return activeView_; }
    void SetActiveView(View* view);
    Document* GetActiveDocument() const;

    // Shows the frame (a command of -1 shows it normal) and makes it the active child.
    virtual void ActivateFrame(int32_t showCommand = -1);
    // The frame's text becomes its active document's title (at idle), followed by ":n" while
    // several frames show the document.
    virtual void UpdateFrameTitle();

    // The active view (and its document), then the frame itself.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

protected:
    // kMsgClose closes the document when this frame holds all its views, else only the frame.
    // The focus given to the frame goes on to its active view.
    int64_t DefaultMessage(const Message& message) override;

private:
    std::vector<std::unique_ptr<View>> views_;
    View* activeView_ = nullptr;
};

class MainFrame : public Window {
public:
    // Takes the window commands that cascade and tile the children (ChildArrangement.h).
    MainFrame();
    ~MainFrame() override;

    // The text the message bar shows while nothing else is to be said.
    static constexpr const char* kIdleMessage = "Ready";

    // The menu bar; null for none.
    void SetMenuBar(std::unique_ptr<Menu> menu);
    Menu* MenuBar() const { return menuBar_.get(); }
    // Shortcut keys, translated before a key posted to a window of the frame reaches it.
    void SetAccelerators(std::unique_ptr<AcceleratorTable> table);
    const AcceleratorTable* Accelerators() const { return accelerators_.get(); }
    // The menu and the shortcut table with the id from the current resource module; false
    // when the module has neither.
    bool LoadFrameResources(uint32_t resourceId);

    // Bars register themselves when they are created (ControlBar::CreateBar).
    void AddControlBar(ControlBar& bar);
    std::vector<ControlBar*> ControlBars() const;
    // Docks the shown bars along the edges in their order; what is left holds the children.
    void RecalcLayout();
    Rect ChildAreaRect() const { return childArea_; }
    // The bar whose first pane shows messages; the first status bar when none was set.
    void SetMessageBar(Window* bar);
    Window* MessageBar() const;
    void SetMessageText(const std::string& text);

    // The program's name: the frame's text is it, followed by " - " and the active child
    // frame's title while there is one (set at idle). Without a name the text is left alone.
    void SetAppTitle(std::string title) { appTitle_ = std::move(title); }

    // The window class the frame's window is made with (WindowClass.h): the window shows the
    // class's icon. Empty for none.
    void SetWindowClassName(std::string name) { className_ = std::move(name); }
    const std::string& WindowClassName() const { return className_; }

    // The idle update: the application's recent files into the menu bar, the menu bar's items,
    // every bar's contents through the route, and the child frames' and the frame's titles.
    virtual void UpdateCommandUi();
    // Idle's call: the update only when something the update handlers read may have changed
    // since the last one (a message was handled, the queue noted a change, or the frame's own
    // mark moved).
    void UpdateCommandUiIfChanged();

    // Files dropped anywhere on the frame (where no window's own target wants them) arrive
    // as kMsgDropFiles and go to OnDropFiles.
    void DragAcceptFiles(bool accept = true);
    bool AcceptsFiles() const { return fileTarget_ != nullptr; }
    // The default opens each file through the application, in order.
    virtual void OnDropFiles(const std::vector<std::string>& paths);

    // Takes the frame and creates its window inside the main frame (hidden until activated).
    ChildFrame* AddChildFrame(std::unique_ptr<ChildFrame> frame, const Rect& rect);
    const std::vector<std::unique_ptr<ChildFrame>>& ChildFrames() const { return children_; }
    ChildFrame* GetActiveChild() const { return activeChild_; }
    void SetActiveChild(ChildFrame* frame);
    // Activates the child after the active one in creation order (wrapping round).
    void ActivateNextChild();

    // The active child frame (its view and document first), the main frame, the application.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

    // Lays the bars out again after every size change, whoever handled it.
    int64_t HandleMessage(const Message& message) override;

protected:
    // kMsgClose: every document is asked (SaveModified) and closed, then the frame is
    // destroyed and quit is posted; a document that refuses keeps everything open.
    // kMsgMenuSelect and kMsgSetMessageString show the command's prompt, kMsgExitMenuLoop and
    // kMsgPopMessageString the idle message; kMsgDropFiles opens the files. The focus given to
    // the frame goes on to the active child frame.
    int64_t DefaultMessage(const Message& message) override;
    bool PreTranslateMessage(const Message& message) override;
    Rect ChildArea() const override { return childArea_; }
    // Moves with changes the update handlers read that come without a message (a design that
    // another program's request changed); the base has none.
    virtual uint64_t CommandUiMark() const { return 0; }

private:
    friend class ChildFrame;
    void ChildDestroyed(ChildFrame* frame);

    void UpdateFrameTitle();

    std::vector<std::unique_ptr<ChildFrame>> children_;
    ChildFrame* activeChild_ = nullptr;
    std::string appTitle_;
    std::string className_;
    std::unique_ptr<Menu> menuBar_;
    uint64_t shownMenuRevision_ = 0;
    // The queue's changes and the frame's mark when the update last ran.
    std::optional<std::pair<uint64_t, uint64_t>> updatedAt_;
    std::unique_ptr<AcceleratorTable> accelerators_;
    std::vector<WindowId> bars_;
    WindowId messageBar_ = 0;
    Rect childArea_;
    std::unique_ptr<FileDropTarget> fileTarget_;
};

}  // namespace plat
