// The program state of a text design file.
#include "Pcb/ascii/TextProgramStateWriter.h"

#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/view/GridMngr.h"

namespace {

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
    for (Layer* layer : layers.GetLayers()) {
        auto* board = dynamic_cast<PcbLayer*>(layer);
        if (board != nullptr && board->GetNumber() > 0 && !board->IsEnabled() &&
            (!WriteLayerRef(writer, "(LAYERDISABLED", board->GetNumber()) ||
             !writer->WriteText("\n"))) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

bool WriteGridState(const GridMngr* grids, ReportWriter* writer) {
    std::string absolute;
    std::string relative;
    std::string via;
    const char* viaVisibility = nullptr;
    if (grids != nullptr) {
        grids->GetAbsoluteGridText(absolute);
        grids->GetRelativeGridText(relative);
        if (const GridMngr::Grid* grid = grids->GetGrid(grids->GetViaGrid())) {
            GridMngr::FormatGrid(*grid, via, false);
        }
        static const char* const kVisibility[3] = {"SHOW", "SHOW_AT_PLOWING", "HIDE"};
        const int32_t option = grids->GetGridOption();
        viaVisibility = option >= 0 && option < 3 ? kVisibility[option] : nullptr;
    }
    return WriteTextKeyword(writer, "(GRIDSTATE") &&
           WriteTextStringClause(writer, "(CURRENTABSGRID", absolute) &&
           WriteTextStringClause(writer, "(CURRENTRELGRID", relative) &&
           (via.empty() || WriteTextStringClause(writer, "(CURRENTVIAGRID", via)) &&
           WriteTextBoolClause(writer, "(ISABSOLUTEGRID",
                               grids != nullptr && grids->IsAbsoluteMode()) &&
           WriteTextBoolClause(writer, "(ISDOTTEDGRID", grids != nullptr && grids->IsDotted()) &&
           WriteTextBoolClause(writer, "(ISVISIBLEGRID", grids != nullptr && grids->IsVisible()) &&
           WriteTextBoolClause(writer, "(ISPROMPTFORREL",
                               grids != nullptr && grids->IsPromptForOrigin()) &&
           (viaVisibility == nullptr ||
            WriteTextWordClause(writer, "(VIAGRIDVISIBILITY", viaVisibility)) &&
           writer->WriteText(")\n");
}

bool WriteOnlineChecks(const PcbDesign& design, ReportWriter* writer) {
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
        if (!WriteTextBoolClause(writer, kFlags[i], design.onlineCheck[i] != 0)) {
            return false;
        }
    }
    return writer->WriteText(")\n");
}

// A style manager without a current style writes nothing.
bool WriteCurrentStyle(StyleMgr& styles, const char* opener, ReportWriter* writer) {
    StyleObj* current = styles.GetCurrentIndex() >= 0 ? styles.GetCurrent() : nullptr;
    if (current == nullptr) {
        return true;
    }
    return WriteTextStringClause(writer, opener, current->GetNameString()) &&
           writer->WriteText("\n");
}

}  // namespace

bool WriteTextProgramState(PcbDesign& design, ReportWriter* writer) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    const bool logging = design.ecoMgr != nullptr && design.ecoMgr->IsLogging();
    return BeginTextBlock(writer, "(PROGRAMSTATE", "") && WriteLayerState(*layers, writer) &&
           WriteGridState(design.gridMngr, writer) && WriteTextKeyword(writer, "(ECOSTATE") &&
           WriteTextBoolClause(writer, "(ECORECORDING", logging) && writer->WriteText(")\n") &&
           WriteOnlineChecks(design, writer) &&
           WriteCurrentStyle(design.GetTextStyles(), "(CURRENTTEXTSTYLE", writer) &&
           WriteCurrentStyle(design.GetPadStyles(), "(CURRENTPADSTYLE", writer) &&
           WriteCurrentStyle(design.GetViaStyles(), "(CURRENTVIASTYLE", writer) &&
           EndTextBlock(writer);
}
