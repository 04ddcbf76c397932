// Pad and via styles: the text design form.
#define ZASSERT_SOURCE "Pcb/PadStyle"
#include <string>

#include "Pcb/objects/PadStyle.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "gen/Assert.h"

namespace {

// By shape code, which is the format's own numbering.
constexpr const char* kShapeWords[PadShape::kCount] = {
    "ELLIPSE", "OVAL",     "RECT",   "RNDRECT", "POLYGON",  "THRM2", "THRM2_90",
    "THRM4",   "THRM4_45", "DIRECT", "NOCONNECT", "TARGET", "MTHOLE"};
// Indexed by layer class, so the order of the words has to match the class codes. WriteShape
// checks for 0 to 2 before using it.
constexpr const char* kClassWords[] = {"SIGNAL", "PLANE", "NONSIGNAL"};

// Writes the vertices in stored order inside one clause. False means a vertex could not be read or
// the writer failed, and the clause is then left open.
bool WriteOutline(ReportWriter* writer, const AppPoly& outline) {
    if (!WriteTextKeyword(writer, "(SHAPEOUTLINE")) {
        return false;
    }
    // The grammar wants a point; a regular shape not built yet has none, and the reader builds
    // a regular shape from its descriptor alone.
    if (outline.GetCount() < 1) {
        return WriteTextPoint(writer, 0, 0) && writer->WriteText(") ");
    }
    for (int32_t i = 0; i < outline.GetCount(); ++i) {
        AppPoint p;
        if (!outline.GetVertex(i, p) || !WriteTextPoint(writer, p.x, p.y)) {
            return false;
        }
    }
    return writer->WriteText(") ");
}

// Writes one table entry as a single clause: first the layer, then the shape word, then the sizes
// and the optional parts. Each step runs only if the one before succeeded.
bool WriteShape(ReportWriter* writer, const LayerShape& entry, bool pad) {
    // Mounting holes and targets are pad shapes only.
    const int32_t last = pad ? PadShape::kMountingHole : PadShape::kNoConnect;
    // This check also guards the index into kShapeWords. A via with the code of TARGET is refused,
    // while a pad with it is written.
    if (entry.shape < 0 || entry.shape > last) {
        ZASSERT_FAILED();
        return false;
    }
    const char* shapeType = pad ? "(PADSHAPETYPE" : "(VIASHAPETYPE";
    if (!WriteTextKeyword(writer, pad ? "(PADSHAPE" : "(VIASHAPE")) {
        return false;
    }
    // An entry names either its layer or, when its number is 0, its class. A class outside 0 to 2
    // makes the entry fail.
    const bool layerOk =
        entry.layerNumber != 0
            ? WriteTextClause(writer, "(LAYERNUMREF", entry.layerNumber)
            : entry.layerClass >= 0 && entry.layerClass <= 2 &&
                  WriteTextWordClause(writer, "(LAYERTYPE", kClassWords[entry.layerClass]);
    if (!layerOk || !WriteTextWordClause(writer, shapeType, kShapeWords[entry.shape])) {
        return false;
    }
    bool ok = true;
    if (entry.shape == PadShape::kPolygon && entry.polygon != nullptr) {
        const PolyShape& polygon = *entry.polygon;
        // A regular polygon is described by sides, rotation and size, with the outline following;
        // any other polygon has only its outline.
        if (polygon.IsRegular()) {
            ok = WriteTextClause(writer, "(SIDES", polygon.sides) &&
                 WriteTextClause(writer, "(ROTATION", TextAngle(polygon.rotation)) &&
                 WriteTextMeasureClause(writer, "(OUTSIDEDIAM", polygon.size);
        }
        ok = ok && WriteOutline(writer, polygon.GetOutline());
    } else if (PadShape::IsThermal(entry.shape)) {
        // For thermal shapes the entry's width holds the outer diameter and its height the inner
        // one.
        ok = WriteTextMeasureClause(writer, "(OUTSIDEDIAM", entry.width) &&
             WriteTextMeasureClause(writer, "(INSIDEDIAM", entry.height);
    } else {
        // A polygon entry without polygon data also ends up here and is written with its plain
        // width and height.
        ok = WriteTextMeasureClause(writer, "(SHAPEWIDTH", entry.width) &&
             WriteTextMeasureClause(writer, "(SHAPEHEIGHT", entry.height);
    }
    if (ok && entry.spokeWidth != 0) {
        ok = WriteTextMeasureClause(writer, "(SPOKEWIDTH", entry.spokeWidth);
    }
    if (ok && entry.noCopperPourConnect != 0) {
        ok = WriteTextBoolClause(writer, "(NOCOPPERPOURCONNECT", true);
    }
    return ok && writer->WriteText(")\n");
}

}  // namespace

// Writes the hole values, swell and layer range first, then one clause per table entry in table
// order. It stops at the first failure, and text already handed to the writer is not taken back.
bool PadViaStyle::WriteAscii(ReportWriter* writer) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool pad = IsPadStyle();
    if (!BeginTextBlock(writer, pad ? "(PADSTYLEDEF" : "(VIASTYLEDEF", TextQuoted(GetNameString())) ||
        !WriteTextMeasureClause(writer, "(HOLEDIAM", holeDiameter) ||
        !WriteTextBoolClause(writer, "(ISHOLEPLATED", plated != 0)) {
        return false;
    }
    // The offset is left out only when both parts are 0; an offset of 0 and 20 is written with
    // both numbers.
    if ((holeOffsetX != 0 || holeOffsetY != 0) &&
        !WriteTextClause(writer, "(HOLEOFFSET", TextMeasure(holeOffsetX) + " " + TextMeasure(holeOffsetY))) {
        return false;
    }
    if (!WriteTextBoolClause(writer, "(USEGLOBALSWELL", useGlobalSwell != 0) ||
        !WriteTextMeasureClause(writer, "(LOCALSWELL", localSwell) ||
        !WriteTextClause(writer, "(STARTRANGE", startLayer) ||
        !WriteTextClause(writer, "(ENDRANGE", endLayer) || !writer->WriteText("\n")) {
        return false;
    }
    for (int32_t i = 0; i < GetEntryCount(); ++i) {
        const LayerShape* entry = GetEntry(i);
        if (entry == nullptr || !WriteShape(writer, *entry, pad)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}
