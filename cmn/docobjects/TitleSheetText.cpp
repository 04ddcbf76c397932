// The text design form of a title sheet.
#include <cstdio>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/shell/ContextMgr.h"

namespace {

bool WriteZones(ReportWriter* writer, const char* opener, const TitleSheet::Zones& zones) {
    return WriteTextKeyword(writer, opener) &&
           writer->WriteText((std::to_string(zones.count) + " ").c_str()) &&
           WriteTextWordClause(writer, "(NUMDIRECTION",
                               zones.order == 1 ? "ASCENDING" : "DESCENDING") &&
           WriteTextWordClause(
               writer, "(NUMTYPE",
               zones.labelKind == TitleSheet::kLetters ? "ALPHABETIC" : "NUMERIC") &&
           writer->WriteText(") ");
}

std::string ZoneStyleName(int16_t index) {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        return std::string();
    }
    SetObj* style = design->GetTextStyles().GetByIndex(static_cast<uint16_t>(index));
    return style != nullptr ? style->GetNameString() : std::string();
}

}  // namespace

bool TitleSheet::WriteAscii(ReportWriter* writer) const {
    if (writer == nullptr) {
        return false;
    }
    char scale[40];
    std::snprintf(scale, sizeof scale, "%.17g", scaleValue);
    if (!BeginTextBlock(writer, "(TITLESHEET", TextQuoted(name) + " " + scale) ||
        !WriteTextClause(writer, "(OFFSET",
                         TextMeasure(titleBlockOffsetX) + " " + TextMeasure(titleBlockOffsetY)) ||
        !writer->WriteText("\n") || !WriteTextKeyword(writer, "(BORDER") ||
        !WriteTextBoolClause(writer, "(ISVISIBLE", showBorder != 0) ||
        !WriteTextMeasureClause(writer, "(HEIGHT", frameHeight) ||
        !WriteTextMeasureClause(writer, "(WIDTH", frameWidth) ||
        !WriteTextClause(writer, "(OFFSET", TextMeasure(origin.x) + " " + TextMeasure(origin.y)) ||
        !writer->WriteText(")\n") || !WriteTextKeyword(writer, "(ZONES") ||
        !WriteTextBoolClause(writer, "(ISVISIBLE", showZones != 0) ||
        !WriteTextStringClause(writer, "(TEXTSTYLEREF", ZoneStyleName(zoneTextStyleIndex)) ||
        !WriteZones(writer, "(HORIZONTALZONES", horizontalZones) ||
        !WriteZones(writer, "(VERTICALZONES", verticalZones) || !writer->WriteText(")\n")) {
        return false;
    }
    if (titleBlock != nullptr && !titleBlock->WriteAscii(writer, nullptr)) {
        return false;
    }
    return EndTextBlock(writer);
}
