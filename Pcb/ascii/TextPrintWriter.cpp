// The print settings of a text design file.
#include "Pcb/ascii/TextPrintWriter.h"

#include <cstdio>
#include <string>

#include "Pcb/cam/OputItem.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"

namespace {

// A real that reads back to the same double.
std::string ExactReal(double value) {
    char text[40];
    // Seventeen significant digits identify any double: 0.1 is written as 0.10000000000000001. The
    // longest results, such as -1.7976931348623157e+308, take 24 characters, well inside the
    // buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Each write runs only if those before it succeeded; a failure returns at once and leaves the
// entry's block open in the output.
bool WriteEntry(PrintItem& item, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(PRINTQUEUEENTRY", TextQuoted(item.GetNameString())) ||
        !WriteTextKeyword(writer, "(ORDEREDLAYERLIST")) {
        return false;
    }
    // Layers go out in stored order, because the order is part of the setting. An item without
    // layers still gets an empty list.
    for (const int32_t layer : item.RawLayers()) {
        if (!WriteTextClause(writer, "(LAYERNUMREF", layer)) {
            return false;
        }
    }
    // The first parenthesis closes the ordered layer list opened above the loop.
    if (!writer->WriteText(")\n") || !WriteTextBoolClause(writer, "(ISROTATED", item.rotate != 0) ||
        !WriteTextBoolClause(writer, "(ISDRAFT", item.outlineDisplay != 0) ||
        !WriteTextBoolClause(writer, "(ISTHINSTROKETEXT", item.textDisplay != 0) ||
        !WriteTextClause(writer, "(SCALING", "USER " + ExactReal(item.scale)) ||
        !writer->WriteText("\n") || !WriteTextOutputOptions(item, writer) ||
        !WriteTextBoolClause(writer, "(OUTPUTCUTOUT", item.printCutouts != 0) ||
        !WriteTextBoolClause(writer, "(OUTPUTGLUEDOT", item.printGluePoints != 0) ||
        !WriteTextBoolClause(writer, "(OUTPUTPICKPLACE", item.printPickPoints != 0) ||
        !WriteTextBoolClause(writer, "(SCALETOFITPAGE", item.fitToPage != 0) ||
        !WriteTextBoolClause(writer, "(ENTIREDESIGN", item.wholeExtents != 0) ||
        !writer->WriteText("\n")) {
        return false;
    }
    const AppRect& r = item.region;
    // Four zero edges stand for no region, and the clause is left out. One edge off zero is enough
    // to write it: 0, 0, 500, 300 becomes the points (0, 0) and (500, 300), which AddTextPrintItem
    // takes as opposite corners.
    if ((r.left != 0 || r.bottom != 0 || r.right != 0 || r.top != 0) &&
        (!WriteTextKeyword(writer, "(PRINTREGION") || !WriteTextPoint(writer, r.left, r.bottom) ||
         !WriteTextPoint(writer, r.right, r.top) || !writer->WriteText(")\n"))) {
        return false;
    }
    return EndTextBlock(writer);
}

}  // namespace

bool WriteTextOutputOptions(const OutputItem& item, ReportWriter* writer) {
    // The position in this table is the flag number less one: the mirror keyword goes with flag 1
    // and the test point keyword with flag 13. Moving a row would write a flag under another
    // option's keyword.
    static const char* const kBits[13] = {
        "(OUTPUTMIRROR",   "(OUTPUTPADS",    "(OUTPUTVIAS",           "(OUTPUTHOLES",
        "(OUTPUTREFDES",   "(OUTPUTTYPE",    "(OUTPUTVALUE",          "(OUTPUTDRILLSYM",
        "(OUTPUTKEEPOUT",  "(OUTPUTCONNECT", "(OUTPUTNOMOUNTINGHOLE", "(OUTPUTTITLE",
        "(OUTPUTTESTPOINT"};
    // Flag 0 is the selection mark and stands apart from the table. The offset is left out only
    // when both coordinates are zero; otherwise both are written in one clause.
    if (!WriteTextBoolClause(writer, "(ISSELECTED", item.GetFlag(0)) ||
        ((item.offset.x != 0 || item.offset.y != 0) &&
         !WriteTextClause(writer, "(OFFSET",
                          TextMeasure(item.offset.x) + " " + TextMeasure(item.offset.y))) ||
        !WriteTextMeasureClause(writer, "(DRILLSYMSIZE", item.length) ||
        !WriteTextBoolClause(writer, "(OUTPUTDRILLSYMPLATED", item.choiceA != 0) ||
        !WriteTextBoolClause(writer, "(OUTPUTDRILLSYMNONPLATED", item.choiceB != 0) ||
        !writer->WriteText("\n")) {
        return false;
    }
    for (int32_t i = 0; i < 13; ++i) {
        if (!WriteTextBoolClause(writer, kBits[i], item.GetFlag(i + 1))) {
            return false;
        }
    }
    // An empty title gives no clause at all rather than an empty string.
    if (!item.GetTitle().empty() &&
        !WriteTextStringClause(writer, "(VARIANTNAME", item.GetTitle())) {
        return false;
    }
    return writer->WriteText("\n");
}

bool WriteTextPrintSettings(PcbDesign& design, ReportWriter* writer) {
    PcbPrintMgr* prints = design.GetPrintMgr();
    // A design without a print manager writes no block and still counts as success, so the rest of
    // the file can follow.
    if (prints == nullptr) {
        return true;
    }
    if (!BeginTextBlock(writer, "(PCBPRINTSETTINGS", "")) {
        return false;
    }
    // Slot 0 is visited only when the manager allows that index. WriteEntry puts no index in the
    // file, so the order of the entries is all that survives, and SetTextPrintSettings numbers
    // them afresh.
    for (int32_t i = prints->AllowsIndexZero() ? 0 : 1; i < prints->GetCount(); ++i) {
        PrintItem* item = prints->GetItem(static_cast<uint16_t>(i));
        // An empty slot is skipped, not treated as a failure.
        if (item != nullptr && !WriteEntry(*item, writer)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}
