// The program state of a text design file.
#include "Pcb/ascii/TextProgramStateWriter.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextDesignParts.h"
#include "cmn/files/TextFormWriter.h"

namespace {

// Wraps the layer number in its own clause inside the opener's. It ends with a space and no
// newline, so callers finish the line themselves.
bool WriteLayerRef(ReportWriter* writer, const char* opener, int32_t number) {
    return WriteTextKeyword(writer, opener) && WriteTextClause(writer, "(LAYERNUMREF", number) &&
           writer->WriteText(") ");
}

bool WriteLayerState(PcbLayerMgr& layers, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(LAYERSTATE", "") ||
        !WriteLayerRef(writer, "(CURRENTLAYER", layers.GetCurrentLayerNumber()) ||
        !writer->WriteText("\n")) {
        return false;
    }
    // Only disabled layers are listed; a layer absent from the block is an enabled one or one this
    // test passes over.
    for (Layer* layer : layers.GetLayers()) {
        auto* board = dynamic_cast<PcbLayer*>(layer);
        // Entries that are not board layers, and those numbered 0 or below, are skipped without
        // failing the block.
        if (board != nullptr && board->GetNumber() > 0 && !board->IsEnabled() &&
            (!WriteLayerRef(writer, "(LAYERDISABLED", board->GetNumber()) ||
             !writer->WriteText("\n"))) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

bool WriteOnlineChecks(const PcbDesign& design, ReportWriter* writer) {
    // Row i names onlineDrc.settings[i], the slot SetTextOnlineChecks fills from the i-th flag of
    // the file. The rows must keep this order, or a file would read back with its checks
    // exchanged.
    static const char* const kFlags[9] = {"(ONLINEDRCENABLED",
                                          "(ONLINEDRCREPORT",
                                          "(ONLINEDRCCLEARANCEENABLED",
                                          "(ONLINEDRCTEXTENABLED",
                                          "(ONLINEDRCSAMECOMPPADSENABLED",
                                          "(ONLINEDRCCOMPONENTENABLED",
                                          "(ONLINEDRCSILKENABLED",
                                          "(ONLINEDRCNETLISTENABLED",
                                          "(ONLINEDRCWIDTHENABLED"};
    if (!WriteTextKeyword(writer, "(ONLINEDRCSTATE")) {
        return false;
    }
    for (int32_t i = 0; i < 9; ++i) {
        if (!WriteTextBoolClause(writer, kFlags[i], design.onlineDrc.settings[i] != 0)) {
            return false;
        }
    }
    return writer->WriteText(")\n");
}

// The design rule checks' region, when it has one.
bool WriteRuleCheckState(const PcbDesign& design, ReportWriter* writer) {
    // Without a rule check manager there is no region to record, which is success and not an
    // error.
    if (design.drcMgr == nullptr) {
        return true;
    }
    const AppRect& r = design.drcMgr->GetCheckRegion();
    // A rectangle of four zeros means that no region is set. A region that merely starts at the
    // origin, such as 0, 0, 1000, 800, is still written.
    if (r.left == 0 && r.bottom == 0 && r.right == 0 && r.top == 0) {
        return true;
    }
    // The literal parenthesis closes the region clause, and EndTextBlock closes the state block
    // around it.
    return BeginTextBlock(writer, "(DRCSTATE", "") && WriteTextKeyword(writer, "(DRCREGION") &&
           WriteTextPoint(writer, r.left, r.bottom) && WriteTextPoint(writer, r.right, r.top) &&
           writer->WriteText(")\n") && EndTextBlock(writer);
}

}  // namespace

bool WriteTextProgramState(PcbDesign& design, ReportWriter* writer) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    // Tested before the first write, so a design without a layer manager fails with nothing of
    // this block in the output.
    if (layers == nullptr) {
        return false;
    }
    // A missing change manager is written as logging off.
    const bool logging = design.ecoMgr != nullptr && design.ecoMgr->IsLogging();
    // The chain fixes the order of the clauses and stops at the first failed write, leaving the
    // block unclosed; the caller must treat false as an incomplete file.
    return BeginTextBlock(writer, "(PROGRAMSTATE", "") && WriteLayerState(*layers, writer) &&
           WriteTextGridState(design.gridMngr, writer) && WriteTextKeyword(writer, "(ECOSTATE") &&
           WriteTextBoolClause(writer, "(ECORECORDING", logging) && writer->WriteText(")\n") &&
           WriteOnlineChecks(design, writer) && WriteRuleCheckState(design, writer) &&
           WriteTextCurrentStyle(design.GetTextStyles(), "(CURRENTTEXTSTYLE", writer) &&
           WriteTextCurrentStyle(design.GetPadStyles(), "(CURRENTPADSTYLE", writer) &&
           WriteTextCurrentStyle(design.GetViaStyles(), "(CURRENTVIASTYLE", writer) &&
           EndTextBlock(writer);
}
