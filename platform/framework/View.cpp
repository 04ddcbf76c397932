// Views.
#include "platform/framework/View.h"

#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"

namespace plat {

// Ties a view to its document: RemoveView is called when the view's window is destroyed, and the
// destructor covers a view still attached after that, such as one whose window was never created.
// Commands the view does not take go on to the document.
View::~View() {
    DestroyUnmapped();
    if (document_ != nullptr) {
        document_->RemoveView(this);
    }
}

ChildFrame* View::GetFrame() const {
    return dynamic_cast<ChildFrame*>(Parent());
}

bool View::RouteCommand(uint32_t commandId, Route route, CommandUi* ui) {
    if (HandleOwn(commandId, route, ui)) {
        return true;
    }
    return document_ != nullptr && document_->RouteCommand(commandId, route, ui);
}

int64_t View::DefaultMessage(const Message& message) {
    if (message.id == kMsgDestroy && document_ != nullptr) {
        document_->RemoveView(this);
        return 0;
    }
    return Window::DefaultMessage(message);
}

}  // namespace plat
