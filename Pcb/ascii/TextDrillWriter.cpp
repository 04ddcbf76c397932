// The drill symbol and NC drill settings of a text design file.
#include "Pcb/ascii/TextDrillWriter.h"

#include <cstdio>
#include <string>

#include "Pcb/ascii/TextCamQueueWriter.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/cam/NcdTool.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrillSymConfig.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"

namespace {

// The format's word of a symbol code 0 to 23, or its letter (in quotes) from 24 on.
std::string SymbolText(int32_t code) {
    // The code is the index, so the order of the words is part of the format: code 6 gives
    // BOX_LINE. The letters X, Y and T are words here, codes 1 to 3, which is why the letter
    // ranges below skip them.
    static const char* const kShapes[24] = {
        "CROSS",        "X",         "Y",           "T",
        "HOUR",         "SIDE_HOUR", "BOX_LINE",    "DIAMOND_LINE",
        "BOX_V",        "DIAMOND_V", "BOX_X",       "DIAMOND_CROSS",
        "BOX_CROSS",    "DIAMOND_X", "BOX_Y",       "DIAMOND_Y",
        "BOX_T",        "DIAMOND_T", "CIRCLE_LINE", "CIRCLE_V",
        "CIRCLE_CROSS", "CIRCLE_X",  "CIRCLE_Y",    "CIRCLE_T"};
    if (code >= 0 && code < 24) {
        return kShapes[code];
    }
    // The letters run in pieces because of the skipped ones: 24 to 42 give A to S, 43 to 45 U to
    // W, 46 Z, 47 to 69 a to w, then y and z. Code 30 gives 'A' + 6, which is G, and code 50 gives
    // 'a' + 3, which is d. The reader's DrillSymbolFromLetter uses the same ranges, so both must
    // change together.
    char letter = 0;
    if (code <= 42) {
        letter = static_cast<char>('A' + (code - 24));
    } else if (code <= 45) {
        letter = static_cast<char>('U' + (code - 43));
    } else if (code == 46) {
        letter = 'Z';
    } else if (code <= 69) {
        letter = static_cast<char>('a' + (code - 47));
    } else {
        letter = code == 70 ? 'y' : 'z';
    }
    return TextQuoted(std::string(1, letter));
}

// Calls the function on the members in index order and stops at the first failed write. The walk
// starts at 1 for a set that does not allow index zero, and an index without a member is skipped
// rather than counted as a failure.
bool EachMember(SetMgr& set, bool (*write)(SetObj&, ReportWriter*), ReportWriter* writer) {
    for (int32_t i = set.AllowsIndexZero() ? 0 : 1; i < set.GetCount(); ++i) {
        SetObj* member = set.GetByIndex(static_cast<uint16_t>(i));
        if (member != nullptr && !write(*member, writer)) {
            return false;
        }
    }
    return true;
}

// The cast is unchecked, so this may only be passed with the drill manager's tool set. The tool
// code written is the member's index in that set, which means that moving a tool to another index
// changes its code in the file.
bool WriteTool(SetObj& member, ReportWriter* writer) {
    auto& tool = static_cast<ToolDfn&>(member);
    return WriteTextKeyword(writer, "(TOOLDEF") &&
           WriteTextClause(writer, "(TOOLCODE", static_cast<int32_t>(tool.GetIndex())) &&
           WriteTextMeasureClause(writer, "(TOOLDIAM", tool.diameter) && writer->WriteText(")\n");
}

// Names its tool by number inside a nested "(TOOLREF", so the final text closes two levels, the
// reference and the assignment. The cast is unchecked here too: only the tool assignment set fits.
bool WriteToolAssignment(SetObj& member, ReportWriter* writer) {
    auto& assignment = static_cast<ToolAssn&>(member);
    return WriteTextKeyword(writer, "(TOOLASSN") &&
           WriteTextMeasureClause(writer, "(HOLEDIAM", assignment.holeDiameter) &&
           WriteTextBoolClause(writer, "(ISHOLEPLATED", assignment.plated != 0) &&
           WriteTextKeyword(writer, "(TOOLREF") &&
           WriteTextClause(writer, "(TOOLCODE", static_cast<int32_t>(assignment.toolNumber)) &&
           writer->WriteText(") )\n");
}

// The two flags of a filter: "both" sets both.
bool FilterIncludesFirst(int32_t filter) {
    // Filter 0 gives the first flag only, 1 the second only, and any other value both. The first
    // stands for plated or pads, the second for non-plated or vias, depending on which filter the
    // caller passes.
    return filter != 1;
}
bool FilterIncludesSecond(int32_t filter) {
    return filter != 0;
}

bool WriteConfig(const DrillSymbolDisplayConfig& config, ReportWriter* writer) {
    // The colour goes out as bare hexadecimal digits without a prefix. A 32-bit value takes at
    // most eight digits and the terminator, so the buffer has room to spare.
    char colour[16];
    std::snprintf(colour, sizeof colour, "%x", static_cast<unsigned>(config.GetColour()));
    const int32_t plating = config.GetPlatingFilter();
    const int32_t objects = config.GetObjectFilter();
    // The chain stops at the first clause that fails, and its order is the order of the clauses in
    // the file.
    return BeginTextBlock(writer, "(DRILLSYMDISPLAYCONFIGDEF", TextQuoted(config.GetName())) &&
           WriteTextMeasureClause(writer, "(DRILLSYMSIZE", config.GetSize()) &&
           WriteTextBoolClause(writer, "(OUTPUTDRILLSYMPLATED", FilterIncludesFirst(plating)) &&
           WriteTextBoolClause(writer, "(OUTPUTDRILLSYMNONPLATED", FilterIncludesSecond(plating)) &&
           WriteTextStringClause(writer, "(DRILLSYMCOLOR", colour) &&
           WriteTextBoolClause(writer, "(OUTPUTPADS", FilterIncludesFirst(objects)) &&
           WriteTextBoolClause(writer, "(OUTPUTVIAS", FilterIncludesSecond(objects)) &&
           WriteTextClause(writer, "(STARTRANGE", static_cast<int32_t>(config.GetStartLayer())) &&
           WriteTextClause(writer, "(ENDRANGE", static_cast<int32_t>(config.GetEndLayer())) &&
           writer->WriteText("\n") && EndTextBlock(writer);
}

}  // namespace

bool WriteTextDrillSymbols(PcbDesign& design, ReportWriter* writer) {
    DrillSymMgr* symbols = design.GetDrillSymMgr();
    // A design without a drill symbol manager simply has no block; that counts as success, so the
    // caller can go on with the rest of the file.
    if (symbols == nullptr) {
        return true;
    }
    if (!BeginTextBlock(writer, "(DRILLSYMSETTINGS", "")) {
        return false;
    }
    // The loop index is itself the symbol code that SymbolText turns into a word or letter.
    // Symbols that mark no hole size are passed over, so a design without assignments still gets
    // the block, with only its configurations in it.
    for (int32_t code = 0; code < DrillSymbol::kSymbolCount; ++code) {
        DrillSymbol* symbol = symbols->GetSymbol(code);
        if (symbol == nullptr || !symbol->IsAssigned()) {
            continue;
        }
        if (!WriteTextKeyword(writer, "(DRILLSYM") ||
            !writer->WriteText((SymbolText(code) + " ").c_str()) ||
            !WriteTextMeasureClause(writer, "(HOLEDIAM", symbol->holeSize) ||
            !WriteTextBoolClause(writer, "(ISHOLEPLATED", symbol->plated != 0) ||
            !writer->WriteText(")\n")) {
            return false;
        }
    }
    // The configurations come after the symbols, and an entry holding no configuration is skipped.
    for (const auto& [name, config] : symbols->GetConfigs()) {
        if (config != nullptr && !WriteConfig(*config, writer)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

bool WriteTextNcDrillSettings(PcbDesign& design, ReportWriter* writer) {
    NcDrillMgr* drill = design.GetNcDrillMgr();
    // As with the drill symbols, no manager means no block and no error.
    if (drill == nullptr) {
        return true;
    }
    // Number format 0 is inch; the metric formats 3 and 2 have their digit pairs, 1 is the
    // metric default that a file without the pair gives.
    const bool metric = drill->numberFormat != 0;
    // These pairs must mirror TextMetricDrillFormat, which turns 3 2 back into 3 and 3 3 back into
    // 2. Any other metric value has no pair, so a stored 5 is written as plain MM and comes back
    // as the default 1.
    const char* pair = drill->numberFormat == 3   ? "3 2"
                       : drill->numberFormat == 2 ? "3 3"
                                                  : nullptr;
    static const char* const kCodes[3] = {"EIAODD", "ASCIIEVEN", "ASCIINONE"};
    static const char* const kZeros[3] = {"LEADING", "TRAILING", "NONE"};
    // Both values index the word tables, so one out of range is replaced first: a code format of 7
    // becomes 1 (ASCIIEVEN), and a zero format of 7 becomes 0 (LEADING).
    const int32_t code = drill->codeFormat >= 0 && drill->codeFormat <= 2 ? drill->codeFormat : 1;
    const int32_t zero = drill->zeroFormat >= 0 && drill->zeroFormat <= 2 ? drill->zeroFormat : 0;
    // Each term is a failed write, so the first failure ends the chain. The digit pair is written
    // only for metric output with a known pair. Tools come before the assignments that refer to
    // them by code.
    if (!BeginTextBlock(writer, "(NCDRILLSETTINGS", "") ||
        !WriteTextWordClause(writer, "(UNITS", metric ? "MM" : "IN") ||
        (metric && pair != nullptr &&
         !WriteTextClause(writer, "(NCDRILLMMFORMAT", std::string(pair))) ||
        !WriteTextWordClause(writer, "(CODEFORMAT", kCodes[code]) ||
        !WriteTextWordClause(writer, "(ZEROFORMAT", kZeros[zero]) ||
        !WriteTextStringClause(writer, "(OUTPUTPATH", drill->GetOutputPath()) ||
        !WriteTextBoolClause(writer, "(VIEWLOG", drill->viewLog != 0) ||
        !WriteTextBoolClause(writer, "(AUTOCLEAR", drill->autoClear != 0) ||
        !writer->WriteText("\n") || !EachMember(drill->GetTools(), WriteTool, writer) ||
        !EachMember(drill->GetToolAssignments(), WriteToolAssignment, writer) ||
        !WriteTextCamQueue(drill->GetCamQueue(), writer)) {
        return false;
    }
    return EndTextBlock(writer);
}
