// The Gerber settings of a text design file.
#include "Pcb/ascii/TextGerberWriter.h"

#include <iterator>
#include <optional>
#include <string>

#include "Pcb/ascii/TextCamQueueWriter.h"
#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"

namespace {

// The word of a shape code, from 2500 on; 2511 and 2512 have none.
const char* ShapeWord(int32_t shape) {
    // The position is the shape code minus the first code, so the two null entries must stay to
    // keep the last word in place: 2504 gives index 4, POLYGON, and 2513 gives index 13, DRLSYM.
    static const char* const kShapes[] = {"ELLIPSE", "OVAL",     "RECT",  "RNDRECT",  "POLYGON",
                                          "THRM2",   "THRM2_90", "THRM4", "THRM4_45", "TARGET",
                                          "MTHOLE",  nullptr,    nullptr, "DRLSYM"};
    const int32_t i = shape - ApertureDfn::kEllipse;
    // Codes before or past the table give null just as the wordless ones do, and WriteAperture
    // treats them alike.
    return i >= 0 && i < static_cast<int32_t>(std::size(kShapes)) ? kShapes[i] : nullptr;
}

// The word of a usage code; a code the format has no word for is read back as a flash.
const char* UsageWord(int32_t usage) {
    switch (usage) {
        case ApertureDfn::kDraw:
            return "DRAW";
        case ApertureDfn::kFlashDraw:
            return "FLASHDRAW";
        default:
            return "FLASH";
    }
}

// Writes the optional descriptor, then the outline, in the form that MakeTextPadShape takes apart
// again: the descriptor rules for a regular polygon, the outline for a free one.
bool WritePolyShape(const PolyShape& polygon, ReportWriter* writer) {
    if (!WriteTextKeyword(writer, "(POLYSHAPE")) {
        return false;
    }
    // A free outline has no descriptor: the reader builds it from the outline alone.
    if (polygon.IsRegular() &&
        (!WriteTextKeyword(writer, "(POLYDESCRIPTOR") ||
         !WriteTextClause(writer, "(SIDES", polygon.sides) ||
         !WriteTextClause(writer, "(ROTATION", TextAngle(polygon.rotation)) ||
         !WriteTextMeasureClause(writer, "(OUTSIDEDIAM", polygon.size) ||
         !writer->WriteText(") "))) {
        return false;
    }
    if (!WriteTextKeyword(writer, "(SHAPEOUTLINE")) {
        return false;
    }
    // A regular shape not built yet has no points; the reader builds it from its descriptor.
    const AppPoly& outline = polygon.GetOutline();
    // The outline clause needs at least one point, so a single 0, 0 fills it. It has no effect on
    // a regular shape when read, as its outline is not used there.
    if (outline.GetCount() < 1 && !WriteTextPoint(writer, 0, 0)) {
        return false;
    }
    for (int32_t i = 0; i < outline.GetCount(); ++i) {
        AppPoint p;
        if (!outline.GetVertex(i, p) || !WriteTextPoint(writer, p.x, p.y)) {
            return false;
        }
    }
    // Closes both the outline and the shape; the descriptor was closed right after its own
    // clauses.
    return writer->WriteText(") ) ");
}

bool WriteAperture(const ApertureDfn& aperture, ReportWriter* writer) {
    // A shape without a word is left out of the file and reported as success, because a false here
    // would stop the whole block.
    const char* shape = ShapeWord(aperture.shape);
    if (shape == nullptr) {
        return true;
    }
    // A missing comment is written as an empty description, so the clause is present in every
    // aperture.
    const std::string comment = aperture.GetComment().value_or(std::string());
    if (!WriteTextKeyword(writer, "(APERTUREDEF") ||
        !WriteTextClause(writer, "(DCODE", static_cast<int32_t>(aperture.GetIndex())) ||
        !WriteTextWordClause(writer, "(APERTURESHAPE", shape) ||
        !WriteTextMeasureClause(writer, "(WIDTH", aperture.sizeX) ||
        !WriteTextMeasureClause(writer, "(HEIGHT", aperture.sizeY) ||
        !WriteTextMeasureClause(writer, "(HOLEDIAM", aperture.holeOrGap) ||
        !WriteTextStringClause(writer, "(DESC", comment) ||
        !WriteTextWordClause(writer, "(APERTURETYPE", UsageWord(aperture.usage)) ||
        !WriteTextClause(writer, "(ROTATION", TextAngle(aperture.rotation)) ||
        !WriteTextClause(writer, "(OFFSET",
                         TextMeasure(aperture.offsetX) + " " + TextMeasure(aperture.offsetY))) {
        return false;
    }
    // An outline holds one point at least; a free outline without points has nothing to write.
    const PolyShape* polygon = aperture.GetPolyShape();
    // A regular polygon can be written from its descriptor even without points, while a free one
    // needs at least one. WritePolyShape relies on this test, since its filler point would
    // otherwise stand in for a free outline.
    const bool drawable =
        polygon != nullptr && (polygon->IsRegular() || polygon->GetOutline().GetCount() > 0);
    if (aperture.shape == ApertureDfn::kPolygon && drawable && !WritePolyShape(*polygon, writer)) {
        return false;
    }
    return writer->WriteText(")\n");
}

// The key's lines, one string each; what follows a third line feed stays in the fourth.
bool WriteAssignment(const ApertureAssignment& assignment, ReportWriter* writer) {
    // The D code sits in a nested "(APERTUREREF", which is closed before the mnemonic opens. The
    // mnemonic and the assignment are closed together at the end, also when there is no key and
    // the mnemonic is empty.
    if (!WriteTextKeyword(writer, "(APERTUREASSN") || !WriteTextKeyword(writer, "(APERTUREREF") ||
        !WriteTextClause(writer, "(DCODE", static_cast<int32_t>(assignment.dCode)) ||
        !writer->WriteText(") ") || !WriteTextKeyword(writer, "(ITEMMNEMONIC")) {
        return false;
    }
    if (const std::optional<std::string>& key = assignment.GetKey()) {
        std::string rest = *key;
        // The reverse of JoinTextMnemonic. "A\nB" is written as two strings, "A" and "B", and
        // "A\n" as "A" and an empty string, so that joining them restores the line feed. For
        // "a\nb\nc\nd\ne" the fourth string is "d\ne".
        for (int32_t line = 0; line < 4; ++line) {
            // On the fourth pass the search is skipped and the end is set to npos, which makes
            // substr take all that remains and ends the loop.
            const size_t end = line < 3 ? rest.find('\n') : std::string::npos;
            if (!writer->WriteText((TextQuoted(rest.substr(0, end)) + " ").c_str())) {
                return false;
            }
            if (end == std::string::npos) {
                break;
            }
            // Drops the line just written together with its line feed; otherwise the next search
            // would find the same one again.
            rest.erase(0, end + 1);
        }
    }
    return writer->WriteText(") )\n");
}

// Walks the set in index order with a checked cast, so a member of another type is skipped just
// like an index without a member. Only a failed write ends the walk early.
template <class Member>
bool EachMember(SetMgr& set, bool (*write)(const Member&, ReportWriter*), ReportWriter* writer) {
    for (int32_t i = set.AllowsIndexZero() ? 0 : 1; i < set.GetCount(); ++i) {
        const auto* member = dynamic_cast<const Member*>(set.GetByIndex(static_cast<uint16_t>(i)));
        if (member != nullptr && !write(*member, writer)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteTextGerberSettings(PcbDesign& design, ReportWriter* writer) {
    GerberMgr* gerber = design.GetGerberMgr();
    // Without a Gerber manager there is no block to write, which is not a failure.
    if (gerber == nullptr) {
        return true;
    }
    static const char* const kFormats[3] = {"GBR53", "GBR44", "FLOAT"};
    // A number format outside the table falls back to 0, so a stored 5 is written as GBR53 instead
    // of reading past the words.
    const int32_t format =
        gerber->numberFormat >= 0 && gerber->numberFormat <= 2 ? gerber->numberFormat : 0;
    // One chain in file order, ended by the first failed write. The opener comes first and the
    // block is closed only if everything between succeeded. The apertures precede the assignments
    // that name them by D code, and the CAM queue comes last.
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
           writer->WriteText("\n") &&
           EachMember<ApertureDfn>(gerber->GetApertures(), WriteAperture, writer) &&
           EachMember<ApertureAssignment>(gerber->GetAssignments(), WriteAssignment, writer) &&
           WriteTextCamQueue(gerber->GetCamQueue(), writer) && EndTextBlock(writer);
}
