// The print preview's window: the pages of a print job on the screen, one or two at a time,
// scaled to the paper's shape on a grey ground, with commands to page through them, to show
// one or two, to print and to close, from the preview's bar or from the keys (Esc closes;
// Page Up, Page Down, the arrows, Home and End page). What a page shows is the derived view's.
#pragma once

#include <cstdint>

#include "cmn/view/PortHooks.h"
#include "platform/framework/View.h"
#include "platform/framework/Window.h"

namespace plat {
class Dc;
}

class PreviewView : public plat::View, public PortWindow {
public:
    // Commands of the preview's bar.
    static constexpr uint32_t kCmdClose = 58112;
    static constexpr uint32_t kCmdPageCount = 58113;
    static constexpr uint32_t kCmdNext = 58114;
    static constexpr uint32_t kCmdPrevious = 58115;
    static constexpr uint32_t kCmdPrint = 58116;
    // The bar's template, and the texts of its page-count button.
    static constexpr uint32_t kBarTemplate = 30723;
    static constexpr uint32_t kStrOnePage = 1545;
    static constexpr uint32_t kStrTwoPages = 1546;
    // Space around and between the pages, in pixels.
    static constexpr int32_t kMargin = 8;

    // The paper's size in pixels gives the pages their shape.
    PreviewView(int32_t paperWidth, int32_t paperHeight);
    ~PreviewView() override;

    void SetMaxPage(int32_t count);
    int32_t GetMaxPage() const { return maxPage_; }
    // From 1.
    int32_t GetCurrentPage() const { return currentPage_; }
    void SetCurrentPage(int32_t page);
    // One or two pages side by side.
    int32_t GetPagesShown() const { return twoPages_ && currentPage_ < maxPage_ ? 2 : 1; }
    void SetTwoPages(bool two);
    // The shown page's rectangle on the screen (0 the current, 1 the next).
    plat::Rect PageRect(int32_t slot) const;
    // The preview's page texts: the derived view's status line.
    virtual void OnDisplayPageNumber(int32_t page, int32_t pagesShown) {}

    // Paints the pages into the device context (the window's paint, or a test's bitmap).
    void PaintPages(plat::Dc* dc, const plat::Rect& area);

    // --- the port's window ---
    plat::Dc* AcquireDc() override;
    bool ReleaseDc(plat::Dc* dc) override;

protected:
    // The paper of a page (from 1) in pixels: the preview's paper unless the page lies
    // otherwise.
    virtual void PaperOfPage(int32_t page, int32_t& width, int32_t& height) const;
    // The page frames are drawn; the derived view draws their content.
    virtual void OnDrawPages(plat::Dc* dc) = 0;
    virtual void OnClosePreview() {}
    virtual void OnPrintPreview() {}
    virtual bool IsCommandAllowed(uint32_t command) const { return true; }

private:
    void ShowPageNumber();
    // Through the preview's own command route, so that a derived view may refuse it.
    void RunCommand(uint32_t command);
    bool OnKey(int32_t key);

    int32_t paperWidth_;
    int32_t paperHeight_;
    int32_t maxPage_ = 1;
    int32_t currentPage_ = 1;
    bool twoPages_ = false;
    plat::Dc* paintDc_ = nullptr;
};
