// The board's print preview: the pages printing the selected print items would make, a page
// for every tile (also one on which nothing would be drawn), drawn on the screen with the
// print display manager, each page's item and number in the status line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/print/DesignPreviewView.h"
#include "gen/GenRect.h"

class APort;
class DisplayMgr;
class PcbPrintMgr;
class PrintItem;

class PcbPreviewView : public DesignPreviewView {
public:
    static constexpr uint32_t kCmdExit = 32790;
    static constexpr uint32_t kCmdPrint = 32774;
    static constexpr int32_t kPageInset = 10;
    static constexpr size_t kMaxName = 40;

    struct Page {
        GenRect tile;
        std::string name;
        PrintItem* item = nullptr;
    };

    // Over the current view; the paper of the printer setup gives the pages their size.
    PcbPreviewView();
    ~PcbPreviewView() override;

    // Opens the preview in place of the current view; false when it cannot.
    static bool Open();
    // The preview now open, or null.
    static PcbPreviewView* Current();

    void BuildPages();
    const std::vector<Page>& Pages() const { return pages_; }
    // The status text of the pages shown.
    const std::string& GetPageText() const { return pageText_; }

    void OnDisplayPageNumber(int32_t page, int32_t pagesShown) override;
    // Draws one page's content into the preview port.
    void DrawPage(const GenRect& tile, const GenRect* clip, PrintItem& item, bool nested);

protected:
    void OnDrawPages(plat::Dc* dc) override;
    void OnClosePreview() override;
    void OnPrintPreview() override;
    void OnRestore() override;

private:
    void DrawOnePage(int32_t slot, const Page& page);

    std::vector<Page> pages_;
    std::string pageText_;
    // The print manager of the design shown, until the preview is put back.
    PcbPrintMgr* printMgr_ = nullptr;
    double paperWidthMm_ = 0;
    double paperHeightMm_ = 0;
};
