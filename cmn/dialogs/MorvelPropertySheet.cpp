// Property sheets: pages by tab, the remembered tab, and OK and Cancel through every page.
#include "cmn/dialogs/MorvelPropertySheet.h"

#include <unordered_map>
#include <utility>

#include "gen/Assert.h"
#include "platform/framework/Control.h"
#include "platform/framework/TabControl.h"

namespace {

// The notification codes of the tab control and of the page area.
constexpr int32_t kTabChanged = 2;
constexpr int32_t kTabChanging = 3;
constexpr int32_t kPageShown = 1;

std::unordered_map<uint32_t, int32_t>& RememberedPages() {
    static std::unordered_map<uint32_t, int32_t> pages;
    return pages;
}

}  // namespace

MorvelPropertySheet::MorvelPropertySheet(uint32_t templateId, plat::Window* parent)
    : MorvelDynamicDlg(templateId, parent), sheetId_(templateId) {
    MapMessage(plat::kMsgKeyDown, [this](const plat::Message& m) -> int64_t {
        OnKeyDown(static_cast<uint32_t>(m.first), 1, 0);
        return 0;
    });
}

MorvelPropertySheet::~MorvelPropertySheet() {
    // The window goes before the pages that its hooks reach.
    DestroyUnmapped();
}

int32_t MorvelPropertySheet::RememberedPage(uint32_t sheetId) {
    const auto found = RememberedPages().find(sheetId);
    return found != RememberedPages().end() ? found->second : -1;
}

void MorvelPropertySheet::ForgetRememberedPages() {
    RememberedPages().clear();
}

plat::TabControl* MorvelPropertySheet::Tabs() const {
    return tabControlId_ != 0 && Exists() ? GetControlAs<plat::TabControl>(tabControlId_) : nullptr;
}

bool MorvelPropertySheet::InitPageArea(uint32_t tabControlId, uint32_t pageAreaId) {
    if (tabControlId == 0 || pageAreaId == 0 || tabControlId > INT32_MAX ||
        pageAreaId > INT32_MAX) {
        ZASSERT_FAILED();
        return false;
    }
    pageNumbers_.fill(0);
    for (auto& page : pages_) {
        page.reset();
    }
    pageCount_ = 0;
    tabControlId_ = tabControlId;
    pageAreaId_ = pageAreaId;
    return AddPageHost(pageAreaId, pageAreaId);
}

bool MorvelPropertySheet::AddPage(uint32_t pageTemplateId,
                                  std::unique_ptr<MorvelPropertyPage> page) {
    if (pageTemplateId == 0 || page == nullptr || pageAreaId_ == 0 || pageCount_ >= kMaxPages) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t number = MorvelDynamicDlg::AddPage(pageAreaId_, pageTemplateId);
    if (number <= 0) {
        ZASSERT_FAILED();
        return false;
    }
    pageNumbers_[static_cast<size_t>(pageCount_)] = number;
    pages_[static_cast<size_t>(pageCount_)] = std::move(page);
    ++pageCount_;
    return true;
}

void MorvelPropertySheet::AddTabText(std::string title) {
    ZASSERT(tabControlId_ != 0);
    if (plat::TabControl* tabs = Tabs()) {
        tabs->AddTab(std::move(title));
    }
}

bool MorvelPropertySheet::SetTabTitle(int32_t index, std::string title) {
    plat::TabControl* tabs = Tabs();
    return tabs != nullptr && tabs->SetTitle(index, std::move(title));
}

int32_t MorvelPropertySheet::GetCurrentIndex() const {
    if (tabControlId_ == 0) {
        ZASSERT_FAILED();
        return -1;
    }
    const plat::TabControl* tabs = Tabs();
    return tabs != nullptr ? tabs->Selected() : -1;
}

bool MorvelPropertySheet::SelectTab(int32_t index) {
    if (!IsPageIndex(index)) {
        ZASSERT_FAILED();
        return false;
    }
    plat::TabControl* tabs = Tabs();
    return tabs != nullptr && tabs->Select(index);
}

MorvelPropertyPage* MorvelPropertySheet::GetPage(int32_t index) const {
    return IsPageIndex(index) ? pages_[static_cast<size_t>(index)].get() : nullptr;
}

MorvelPropertyPage* MorvelPropertySheet::GetCurrentPage() const {
    MorvelPropertyPage* page = GetPage(GetCurrentIndex());
    ZASSERT(page != nullptr);
    return page;
}

MorvelPropertyPage* MorvelPropertySheet::CurrentPageOrNull() const {
    const plat::TabControl* tabs = Tabs();
    return tabs != nullptr ? GetPage(tabs->Selected()) : nullptr;
}

void MorvelPropertySheet::ShowCurrentPage() {
    if (pageAreaId_ == 0) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t index = GetCurrentIndex();
    if (!IsPageIndex(index)) {
        ZASSERT_FAILED();
        return;
    }
    RememberedPages()[sheetId_] = index;
    ShowPage(pageAreaId_, pageNumbers_[static_cast<size_t>(index)]);
}

void MorvelPropertySheet::EnableTab(int32_t index) {
    plat::TabControl* tabs = Tabs();
    if (!IsPageIndex(index) || tabs == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    tabs->EnableTab(index, true);
}

void MorvelPropertySheet::DisableTab(int32_t index) {
    plat::TabControl* tabs = Tabs();
    if (!IsPageIndex(index) || tabs == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    tabs->EnableTab(index, false);
    if (RememberedPage(sheetId_) == index) {
        RememberedPages()[sheetId_] = 0;
    }
}

bool MorvelPropertySheet::IsTabEnabled(int32_t index) const {
    const plat::TabControl* tabs = Tabs();
    if (!IsPageIndex(index) || tabs == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return tabs->IsTabEnabled(index);
}

void MorvelPropertySheet::OnKeyDown(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags) {
    if (MorvelPropertyPage* page = GetCurrentPage()) {
        page->OnKeyDown(KeyInfo{keyFlags, KeyInfo::ReadModifiers(), virtualKey, repeatCount});
    }
}

bool MorvelPropertySheet::OnInitControls() {
    const int32_t remembered = RememberedPage(sheetId_);
    const int32_t index = remembered >= 0 && remembered < pageCount_ ? remembered : 0;
    if (!SelectTab(index)) {
        ZASSERT_FAILED();
        return false;
    }
    ShowCurrentPage();
    return true;
}

bool MorvelPropertySheet::OnOk(int32_t code, int64_t extra) {
    MorvelPropertyPage* current = GetCurrentPage();
    if (current == nullptr || !current->OnLeavePage()) {
        return true;
    }
    for (int32_t i = 0; i < pageCount_; ++i) {
        if (!pages_[static_cast<size_t>(i)]->OnControlCommand(plat::kIdOk, code, extra)) {
            return true;
        }
    }
    EndModal(plat::kIdOk);
    return true;
}

bool MorvelPropertySheet::OnCancelSheet(int32_t code, int64_t extra) {
    MorvelPropertyPage* current = GetCurrentPage();
    if (current == nullptr) {
        return true;
    }
    current->OnControlCommand(0, 1, 0);
    for (int32_t i = 0; i < pageCount_; ++i) {
        if (!pages_[static_cast<size_t>(i)]->OnControlCommand(plat::kIdCancel, code, extra)) {
            return true;
        }
    }
    EndModal(0);
    return true;
}

bool MorvelPropertySheet::PreTranslateMessage(const plat::Message& message) {
    if (message.id == plat::kMsgKeyDown || message.id == plat::kMsgKeyUp ||
        message.id == plat::kMsgChar) {
        const auto* control = dynamic_cast<const plat::Control*>(plat::Window::FromId(message.target));
        MorvelPropertyPage* page = CurrentPageOrNull();
        if (control != nullptr && page != nullptr &&
            page->OnControlMessage(control->ControlId(), message)) {
            return true;
        }
    }
    return MorvelDynamicDlg::PreTranslateMessage(message);
}

bool MorvelPropertySheet::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk) {
        return OnOk(code, extra);
    }
    if (id == plat::kIdCancel) {
        return OnCancelSheet(code, extra);
    }
    if (id == kTabControlId) {
        if (code == kTabChanged) {
            ShowCurrentPage();
        } else if (code == kTabChanging) {
            if (MorvelPropertyPage* page = GetCurrentPage()) {
                page->OnLeavePage();
            }
        }
        return true;
    }
    if (id == kPageAreaId) {
        if (code == kPageShown) {
            if (MorvelPropertyPage* page = GetCurrentPage()) {
                page->OnInitPage();
            }
        }
        return true;
    }
    MorvelPropertyPage* page = GetCurrentPage();
    return page == nullptr || page->OnControlCommand(id, code, extra);
}

bool MorvelPropertySheet::OnListViewEndEdit(uint32_t id, int32_t item, int32_t subItem,
                                            const std::optional<std::string>& text) {
    MorvelPropertyPage* page = GetCurrentPage();
    return page != nullptr && page->OnListViewEndEdit(id, item, subItem, text);
}

bool MorvelPropertySheet::OnDialogPaint() {
    MorvelPropertyPage* page = GetCurrentPage();
    return page != nullptr && page->OnPaint();
}

bool MorvelPropertySheet::OnDialogVScroll(int32_t code, int32_t position, plat::Window* scrollBar) {
    MorvelPropertyPage* page = GetCurrentPage();
    return page != nullptr && page->OnVScroll(code, position, scrollBar);
}

bool MorvelPropertySheet::OnDialogHScroll(int32_t code, int32_t position, plat::Window* scrollBar) {
    MorvelPropertyPage* page = GetCurrentPage();
    return page != nullptr && page->OnHScroll(code, position, scrollBar);
}

template <class... Args, class... Given>
void MorvelPropertySheet::ToCurrentPage(void (ViewerHooks::*hook)(Args...), Given&&... args) {
    if (ViewerHooks* page = CurrentPageOrNull()) {
        (page->*hook)(std::forward<Given>(args)...);
    }
}

void MorvelPropertySheet::OnViewerFit(uint32_t viewerId) {
    ToCurrentPage(&ViewerHooks::OnViewerFit, viewerId);
}

void MorvelPropertySheet::OnViewerDraw(uint32_t viewerId) {
    ToCurrentPage(&ViewerHooks::OnViewerDraw, viewerId);
}

void MorvelPropertySheet::OnViewerMouseMove(uint32_t viewerId, uint32_t keyFlags,
                                            const AppPoint& point) {
    ToCurrentPage(&ViewerHooks::OnViewerMouseMove, viewerId, keyFlags, point);
}

void MorvelPropertySheet::OnViewerLButtonDblClk(uint32_t viewerId, uint32_t keyFlags,
                                                const AppPoint& point) {
    ToCurrentPage(&ViewerHooks::OnViewerLButtonDblClk, viewerId, keyFlags, point);
}

void MorvelPropertySheet::OnViewerLButtonDown(uint32_t viewerId, uint32_t keyFlags,
                                              const AppPoint& point) {
    ToCurrentPage(&ViewerHooks::OnViewerLButtonDown, viewerId, keyFlags, point);
}

void MorvelPropertySheet::OnViewerLButtonUp(uint32_t viewerId, uint32_t keyFlags,
                                            const AppPoint& point) {
    ToCurrentPage(&ViewerHooks::OnViewerLButtonUp, viewerId, keyFlags, point);
}

void MorvelPropertySheet::OnViewerRButtonDblClk(uint32_t viewerId, uint32_t keyFlags,
                                                const AppPoint& point) {
    ToCurrentPage(&ViewerHooks::OnViewerRButtonDblClk, viewerId, keyFlags, point);
}

void MorvelPropertySheet::OnViewerRButtonDown(uint32_t viewerId, uint32_t keyFlags,
                                              const AppPoint& point) {
    ToCurrentPage(&ViewerHooks::OnViewerRButtonDown, viewerId, keyFlags, point);
}

void MorvelPropertySheet::OnViewerRButtonUp(uint32_t viewerId, uint32_t keyFlags,
                                            const AppPoint& point) {
    ToCurrentPage(&ViewerHooks::OnViewerRButtonUp, viewerId, keyFlags, point);
}
