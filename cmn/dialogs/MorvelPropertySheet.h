// Tabbed sheets of up to 12 pages: the page of the selected tab shows in the page area, the
// sheet remembers for the run of the program which tab each sheet template showed last, the
// current page checks its input before OK, and every page takes part in OK and Cancel. A
// cancelled sheet ends with 0.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "cmn/dialogs/MorvelDynamicDlg.h"
#include "cmn/dialogs/MorvelPropertyPage.h"

namespace plat {
class TabControl;
}

class MorvelPropertySheet : public MorvelDynamicDlg {
public:
    static constexpr int32_t kMaxPages = 12;
    // The controls every sheet template has.
    static constexpr uint32_t kTabControlId = 998;
    static constexpr uint32_t kPageAreaId = 999;

    MorvelPropertySheet(uint32_t templateId, plat::Window* parent);
    ~MorvelPropertySheet() override;

    // While the sheet opens, before its pages are added; both ids positive.
    bool InitPageArea(uint32_t tabControlId, uint32_t pageAreaId);
    // The sheet takes the page; false (an internal error) without a page area or beyond 12.
    bool AddPage(uint32_t pageTemplateId, std::unique_ptr<MorvelPropertyPage> page);
    void AddTabText(std::string title);
    // A page's caption on its tab; false for an index without a tab.
    bool SetTabTitle(int32_t index, std::string title);
    int32_t GetPageCount() const { return pageCount_; }
    // The selected tab; -1 (an internal error) without a tab control.
    int32_t GetCurrentIndex() const;
    bool SelectTab(int32_t index);
    // The page of the selected tab; null (an internal error) when none is.
    MorvelPropertyPage* GetCurrentPage() const;
    MorvelPropertyPage* GetPage(int32_t index) const;
    // Remembers the selected tab for the sheet template and shows its page.
    void ShowCurrentPage();
    void EnableTab(int32_t index);
    // A disabled tab is forgotten as the sheet's last one.
    void DisableTab(int32_t index);
    bool IsTabEnabled(int32_t index) const;
    bool IsTabDisabled(int32_t index) const { return !IsTabEnabled(index); }

    // Key presses that reach the sheet go to its current page.
    virtual void OnKeyDown(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags);

    // The tab each sheet template showed last (program-wide); -1 for none. Forget is for tests.
    static int32_t RememberedPage(uint32_t sheetId);
    static void ForgetRememberedPages();

    void OnViewerFit(uint32_t viewerId) override;
    void OnViewerDraw(uint32_t viewerId) override;
    void OnViewerMouseMove(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) override;
    void OnViewerLButtonDblClk(uint32_t viewerId, uint32_t keyFlags,
                               const AppPoint& point) override;
    void OnViewerLButtonDown(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) override;
    void OnViewerLButtonUp(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) override;
    void OnViewerRButtonDblClk(uint32_t viewerId, uint32_t keyFlags,
                               const AppPoint& point) override;
    void OnViewerRButtonDown(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) override;
    void OnViewerRButtonUp(uint32_t viewerId, uint32_t keyFlags, const AppPoint& point) override;

protected:
    // Opens on the remembered tab (the first when it is gone); derived sheets add their pages
    // first and call this last.
    bool OnInitControls() override;
    // Keys and characters on their way to a control are offered to the current page first.
    bool PreTranslateMessage(const plat::Message& message) override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnListViewEndEdit(uint32_t id, int32_t item, int32_t subItem,
                           const std::optional<std::string>& text) override;
    bool OnDialogPaint() override;
    bool OnDialogVScroll(int32_t code, int32_t position, plat::Window* scrollBar) override;
    bool OnDialogHScroll(int32_t code, int32_t position, plat::Window* scrollBar) override;

private:
    bool IsPageIndex(int32_t index) const { return index >= 0 && index < pageCount_; }
    plat::TabControl* Tabs() const;
    // The current page, without a word when there is none.
    MorvelPropertyPage* CurrentPageOrNull() const;
    template <class... Args, class... Given>
    void ToCurrentPage(void (ViewerHooks::*hook)(Args...), Given&&... args);
    bool OnOk(int32_t code, int64_t extra);
    bool OnCancelSheet(int32_t code, int64_t extra);

    uint32_t pageAreaId_ = 0;
    uint32_t tabControlId_ = 0;
    int32_t pageCount_ = 0;
    std::array<int32_t, kMaxPages> pageNumbers_{};
    uint32_t sheetId_;
    std::array<std::unique_ptr<MorvelPropertyPage>, kMaxPages> pages_;
};
