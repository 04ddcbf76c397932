// The schematic print preview: the pages printing the chosen sheets would make (one for every
// tile, also one on which nothing would be drawn, or one page holding every sheet in its cell),
// drawn with the print display settings, which stay current while the preview is open. It
// prints from there, and closing it opens the print output dialog again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/print/DesignPreviewView.h"
#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"
#include "platform/graphics/PdfDc.h"

class SchPrintMgr;
class Sheet;

// A page of the preview as the printer prints it: the sheet, its name, the design rectangle
// drawn, the device rectangle it is drawn into (printer pixels on the paper) and whether the
// paper lies landscape. With several sheets on one page each sheet is a record of its cell.
struct SchPreviewPage {
    static constexpr size_t kMaxName = 40;
    Sheet* sheet = nullptr;
    std::string name;
    GenRect rect;
    plat::DevRect device;
    bool landscape = false;
};

// The pages of the sheets in order on the paper, mapped by the print job's own steps: fitted
// sheets (fitAll, page size code 10, settings without a scale, or all sheets when
// severalPerPage) a page each, tiled sheets a page per tile. In current-view mode the extent
// is viewRect. False, the pages built so far kept, when a sheet needs more tiles than any job
// prints.
bool BuildSchPreviewPages(SchPrintMgr& mgr, const std::vector<Sheet*>& sheets,
                          const plat::PrintTarget& paper, bool severalPerPage,
                          const GenRect& viewRect, std::vector<SchPreviewPage>& pages);

// "Page: 1 of 5", or "Page: 1 and 2 of 5" when two pages are shown.
std::string SchPreviewPageText(int32_t page, int32_t pagesShown, int32_t lastPage);

class SchPreviewView : public DesignPreviewView {
public:
    static constexpr uint32_t kCmdExit = 32782;
    static constexpr uint32_t kCmdPrint = 32773;
    static constexpr uint32_t kMsgCannotPreview = 61705;

    // Over the current view, for the sheets; the paper of the printer setup gives the pages
    // their size.
    explicit SchPreviewView(const std::vector<Sheet*>& sheets);
    ~SchPreviewView() override;

    // Opens the preview in place of the current view; false when it cannot.
    static bool Open(const std::vector<Sheet*>& sheets);
    // The preview now open, or null.
    static SchPreviewView* Current();

    void BuildPages();
    const std::vector<SchPreviewPage>& Pages() const { return pages_; }
    const std::vector<Sheet*>& Sheets() const { return sheets_; }
    const std::string& GetPageText() const { return pageText_; }

    void OnDisplayPageNumber(int32_t page, int32_t pagesShown) override;

protected:
    void PaperOfPage(int32_t page, int32_t& width, int32_t& height) const override;
    void OnDrawPages(plat::Dc* dc) override;
    void OnClosePreview() override;
    void OnPrintPreview() override;
    void OnRestore() override;

private:
    // One page record onto the page's paper on the screen.
    void DrawRecord(const SchPreviewPage& page, const plat::Rect& paper);

    std::vector<Sheet*> sheets_;
    std::vector<SchPreviewPage> pages_;
    bool severalPerPage_ = false;
    bool savedPartSuffix_ = true;
    std::string pageText_;
    plat::PrintTarget paper_;
};
