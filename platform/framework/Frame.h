// Frames of the multi-document window: the main frame holding child frames, each child frame
// holding views of one document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/Window.h"

namespace plat {

class View;
class Document;
class MainFrame;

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

    // The active view (and its document), then the frame itself.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

protected:
    // kMsgClose closes the document when this frame holds all its views, else only the frame.
    int64_t DefaultMessage(const Message& message) override;

private:
    std::vector<std::unique_ptr<View>> views_;
    View* activeView_ = nullptr;
};

class MainFrame : public Window {
public:
    ~MainFrame() override;

    // Takes the frame and creates its window inside the main frame (hidden until activated).
    ChildFrame* AddChildFrame(std::unique_ptr<ChildFrame> frame, const Rect& rect);
    const std::vector<std::unique_ptr<ChildFrame>>& ChildFrames() const { return children_; }
    ChildFrame* GetActiveChild() const { return activeChild_; }
    void SetActiveChild(ChildFrame* frame);
    // Activates the child after the active one in creation order (wrapping round).
    void ActivateNextChild();

    // The active child frame (its view and document first), the main frame, the application.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

protected:
    // kMsgClose: every document is asked (SaveModified) and closed, then the frame is
    // destroyed and quit is posted; a document that refuses keeps everything open.
    int64_t DefaultMessage(const Message& message) override;

private:
    friend class ChildFrame;
    void ChildDestroyed(ChildFrame* frame);

    std::vector<std::unique_ptr<ChildFrame>> children_;
    ChildFrame* activeChild_ = nullptr;
};

}  // namespace plat
