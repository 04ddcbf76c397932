// A view: the child window that shows a document inside a child frame.
#pragma once

#include <cstdint>

#include "platform/framework/DragDrop.h"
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
    // The drag operations that a drop target registered for the view hands on; the base
    // takes nothing.
    virtual uint32_t OnDragEnter(const DataObject& data, uint64_t keyState, Point point) {
        return kDropEffectNone;
    }
    virtual uint32_t OnDragOver(const DataObject& data, uint64_t keyState, Point point) {
        return kDropEffectNone;
    }
    virtual void OnDragLeave() {}
    virtual bool OnDrop(const DataObject& data, uint32_t effect, Point point) { return false; }

    // The view itself, then its document.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

protected:
    int64_t DefaultMessage(const Message& message) override;

private:
    friend class Document;
    Document* document_ = nullptr;
};

}  // namespace plat
