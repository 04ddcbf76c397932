// The settings blocks of a text design file's PCBDESIGN block.
#include "Pcb/ascii/TextSettingsWriter.h"

#include "Pcb/ascii/TextDrillWriter.h"
#include "Pcb/ascii/TextGerberWriter.h"
#include "Pcb/ascii/TextOdbWriter.h"
#include "Pcb/ascii/TextPrintWriter.h"
#include "Pcb/ascii/TextProgramStateWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "etc/ascii/TextReportWriter.h"

// Runs the block writers one after another, joined by && so that the first to return false stops
// the rest and makes the whole result false. The operands' order is the order of the blocks in the
// file.
bool WriteTextBoardSettings(PcbDesign& design, ReportWriter* writer) {
    return WriteTextPrintSettings(design, writer) && WriteTextDrillSymbols(design, writer) &&
           WriteTextGerberSettings(design, writer) && WriteTextNcDrillSettings(design, writer) &&
           WriteTextProgramState(design, writer) && WriteTextReportSettings(design.reportMgr, writer) &&
           WriteTextOdbSettings(design, writer);
}
