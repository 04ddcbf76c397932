// The frame of a design manager panel.
#include "Sch/designmgr/DesignManagerView.h"

#include "Sch/designmgr/DMVButtonsDialog.h"
#include "Sch/designmgr/DMVPageView.h"
#include "cmn/designmgr/DMVRequest.h"

DesignManagerView::DesignManagerView() = default;

DesignManagerView::~DesignManagerView() {
    buttonsDialog_.reset();
    pages_.clear();
    DestroyUnmapped();
}

void DesignManagerView::ShowPage(int32_t) {}

DMVPageView* DesignManagerView::CurrentPageView() const {
    return GetPage(currentPage_);
}

DMVPageView* DesignManagerView::GetPage(int32_t index) const {
    return index >= 0 && index < PageCount() ? pages_[index].get() : nullptr;
}

DMVPageView* DesignManagerView::AddPage(std::unique_ptr<DMVPageView> page) {
    pages_.push_back(std::move(page));
    return pages_.back().get();
}

void DesignManagerView::CollectObjects(int32_t, std::vector<DrawObj*>&) {}
void DesignManagerView::ZoomToObjects() {}
void DesignManagerView::RefreshHighlight() {}
bool DesignManagerView::IsSelectModeActive() const {
    return false;
}
void DesignManagerView::SetSelectMode(bool) {}
void DesignManagerView::ApplySelectMode() {}
void DesignManagerView::SetHighlightMode(bool) {}
void DesignManagerView::SetZoomMode(bool) {}
void DesignManagerView::ApplyViewModes() {}
void DesignManagerView::OnListSelectionChanged() {}

void DesignManagerView::BroadcastRequest(DMVRequest& request) {
    for (const auto& page : pages_) {
        page->HandleRequest(request);
    }
}

bool DesignManagerView::RunFrameCommand(uint32_t) {
    return false;
}

SchDisplayMgr* DesignManagerView::Display() {
    return nullptr;
}

bool DesignManagerView::CreatePanel(plat::Window*, const plat::Rect&, const char*) {
    return false;
}

void DesignManagerView::Layout() {}
