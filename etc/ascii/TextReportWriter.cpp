// The report settings of a text design file.
#include "etc/ascii/TextReportWriter.h"

#include "etc/ascii/TextReportDefinitionWriter.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/reports/ReportMgr.h"

// Writes the report manager's style, destination and origin as one keyword block, with the report
// definitions nested inside it. Both codes are range-checked before they index their word tables,
// and one without a word falls back to the table's first entry. The writes form one chain that
// stops at the first failure, so false can leave a partly written block behind.
bool WriteTextReportSettings(const ReportMgr* reports, ReportWriter* writer) {
    if (reports == nullptr) {
        return true;
    }
    static const char* const kStyles[5] = {"REPORTSTYLECOMMA", "REPORTSTYLEOMBRIX",
                                           "REPORTSTYLEWORD", nullptr, "REPORTSTYLEEXCEL"};
    static const char* const kDestinations[3] = {"DESTINATIONSCREEN", "DESTINATIONFILE",
                                                 "DESTINATIONPRINTER"};
    // A style or destination without a word is left at the format's first.
    const char* style =
        reports->format >= 0 && reports->format <= 4 ? kStyles[reports->format] : nullptr;
    const char* destination = reports->destination >= 0 && reports->destination <= 2
                                  ? kDestinations[reports->destination]
                                  : kDestinations[0];
    return BeginTextBlock(writer, "(REPORTSETTINGS", "") &&
           WriteTextWordClause(writer, "(REPORTSTYLE", style != nullptr ? style : kStyles[0]) &&
           WriteTextWordClause(writer, "(REPORTDESTINATION", destination) &&
           WriteTextPoint(writer, reports->origin.x, reports->origin.y) &&
           writer->WriteText("\n") && WriteTextReportDefinitions(*reports, writer) &&
           EndTextBlock(writer);
}
