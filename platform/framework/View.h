// A view: the child window that shows a document inside a child frame.
#pragma once

#include <cstdint>

#include "platform/framework/Window.h"

namespace plat {

class Document;
class ChildFrame;

class View : public Window {
public:
    ~View() override;

    Document* GetDocument() const { return document_; }
    ChildFrame* GetFrame() const;

    // Called once the frame and the document are ready, before the frame is first shown.
    virtual void OnInitialUpdate() {}
    // Called by the document's UpdateAllViews for every view but the sender.
    virtual void OnUpdate(View* sender, int64_t hint) {}
    // The frame holding the view became the active child, or stopped being it.
    virtual void OnActivateView(bool active) {}

    // The view itself, then its document.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

protected:
    int64_t DefaultMessage(const Message& message) override;

private:
    friend class Document;
    Document* document_ = nullptr;
};

}  // namespace plat
