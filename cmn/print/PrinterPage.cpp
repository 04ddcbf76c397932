// The printer port mapped to its whole page.
#include "cmn/print/PrinterPage.h"

#include "cmn/print/PrintTiles.h"
#include "cmn/view/PrintPort.h"

// Starts the document first, because the page size and pixel density are asked of the open port,
// and then maps the page's pixel rectangle to a world rectangle. A failure after the start aborts
// the document and ends drawing before null is returned.
std::unique_ptr<PrintPort> OpenPrinterPage(const char* documentName) {
    auto port = std::make_unique<PrintPort>();
    if (!port->StartDoc(documentName)) {
        return nullptr;
    }
    int32_t width = 0;
    int32_t height = 0;
    port->GetPageSize(width, height);
    port->SetDeviceWindow(0, 0, width, height);
    int32_t ppiX = 0;
    int32_t ppiY = 0;
    if (!port->GetPixelsPerInchX(ppiX) || !port->GetPixelsPerInchY(ppiY) || ppiX <= 0 ||
        ppiY <= 0 ||
        !port->SetWorldWindow(0, 0, PrintTiles::PageWorldSize(width, ppiX),
                              PrintTiles::PageWorldSize(height, ppiY), false)) {
        if (plat::Dc* dc = port->GetDc()) {
            dc->AbortDoc();
        }
        port->EndDraw();
        return nullptr;
    }
    return port;
}
