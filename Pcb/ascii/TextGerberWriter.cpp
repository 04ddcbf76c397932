// The Gerber settings of a text design file.
#include "Pcb/ascii/TextGerberWriter.h"

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"

bool WriteTextGerberSettings(PcbDesign& design, ReportWriter* writer) {
    const GerberMgr* gerber = design.GetGerberMgr();
    if (gerber == nullptr) {
        return true;
    }
    static const char* const kFormats[3] = {"GBR53", "GBR44", "FLOAT"};
    const int32_t format =
        gerber->numberFormat >= 0 && gerber->numberFormat <= 2 ? gerber->numberFormat : 0;
    return BeginTextBlock(writer, "(GERBERSETTINGS", "") &&
           WriteTextWordClause(writer, "(UNITS", gerber->units != 0 ? "MM" : "IN") &&
           WriteTextWordClause(writer, "(NUMFORMAT", kFormats[format]) &&
           WriteTextMeasureClause(writer, "(AUTODRAWAPERTURESIZE", gerber->autoDrawApertureSize) &&
           WriteTextStringClause(writer, "(OUTPUTPATH", gerber->GetOutputPath()) &&
           writer->WriteText("\n") &&
           WriteTextBoolClause(writer, "(VIEWLOG", gerber->viewLog != 0) &&
           WriteTextBoolClause(writer, "(AUTOCLEAR", gerber->autoClear != 0) &&
           WriteTextBoolClause(writer, "(G54OPTION", gerber->g54Option != 0) &&
           WriteTextBoolClause(writer, "(USEARCS", gerber->useArcs != 0) &&
           WriteTextBoolClause(writer, "(EMBEDAPERTURES", gerber->embedApertures != 0) &&
           WriteTextBoolClause(writer, "(USEAPERTUREHOLES", gerber->useApertureHoles != 0) &&
           WriteTextBoolClause(writer, "(DRAWROTATED", gerber->drawRotated != 0) &&
           WriteTextBoolClause(writer, "(DRAWPOLYGONS", gerber->drawPolygons != 0) &&
           writer->WriteText("\n") && EndTextBlock(writer);
}
