// What the benches that print a board share: the printer that is a letter page at 300 pixels
// per inch of a PDF file, the print item of every layer with its pads, vias and holes fitted to
// one page, and one print of it.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/database/Layer.h"
#include "cmn/view/PortHooks.h"
#include "cmn/view/PrintPort.h"
#include "platform/graphics/PdfDc.h"

namespace bench {

class PdfPrinter : public PortHooks {
public:
    explicit PdfPrinter(std::string p) : path(std::move(p)) {}
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        return plat::PdfDc::Create(plat::PrintTarget{path, 2550, 3300, 300});
    }
    std::string path;
};

// Added to the board's print manager, which owns it.
inline PrintItem* AddEverythingItem(PcbDesign& design) {
    PcbPrintMgr& mgr = *design.GetPrintMgr();
    auto* item = new PrintItem();
    item->AllocateFlags();
    item->SetName("Everything");
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        if (layer != nullptr && layer->GetNumber() != PcbLayerMgr::kMultiLayer) {
            item->SetLayer(layer->GetNumber(), true);
        }
    }
    for (int32_t option : {PrintItem::kPads, PrintItem::kVias, PrintItem::kHoles}) {
        item->SetFlag(option, true);
    }
    item->fitToPage = 1;
    item->SetIndex(static_cast<int16_t>(mgr.FindFreeIndex()));
    mgr.Add(item);
    return item;
}

// The item's pages on the installed printer; false when printing does not start.
inline bool PrintItemOnce(PcbPrintMgr& mgr, PrintItem* item, const char* title) {
    if (!mgr.BeginPrinting(title)) {
        return false;
    }
    mgr.currentItem = item;
    mgr.PrintItemPages(nullptr, mgr.GetPrinterPort()->deviceRect, mgr.GetPrinterPort()->worldWindow);
    mgr.currentItem = nullptr;
    mgr.EndPrinting();
    return true;
}

inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace bench
