// The pick point's text design form.
#include "Pcb/objects/PickPoint.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"

// Writes the marker as one parenthesised clause, with the point made relative to the origin if one
// is given. Optional clauses are skipped at default values, and the first failed write ends the
// chain with false.
bool PickPoint::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        return false;
    }
    AppPoint at = point;
    if (origin != nullptr) {
        at.Difference(*origin, at);
    }
    return WriteTextKeyword(writer, "(PICKPOINT") && WriteTextPoint(writer, at.x, at.y) &&
           (flipped == 0 || WriteTextBoolClause(writer, "(ISFLIPPED", true)) &&
           (visibility != kHidden || WriteTextBoolClause(writer, "(ISVISIBLE", false)) &&
           writer->WriteText(")\n");
}
