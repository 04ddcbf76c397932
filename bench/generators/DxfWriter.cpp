// Writing generated DXF drawings, group by group.
#include "bench/generators/DxfWriter.h"

#include <charconv>
#include <cstdio>

namespace dxfgen {

// Builds the text of a DXF file in memory as pairs of a group code and a value, appended strictly
// in call order and never revisited. The caller drives the order: the header and tables, then the
// blocks, then the entities, then the end, because each step closes the section that the previous
// one left open. The block record handles made with the tables are kept, so that a block opened
// later can name its record as the owner of what it holds. That current owner, the handle counter
// and the entity count are the state the entity methods share. The version decides whether
// handles, owners and subclass markers are written.
DxfWriter::DxfWriter(DxfVersion version) : version_(version) {}

// The code is padded to three columns, so 0 becomes "  0" and 100 stays "100". The value goes out
// unescaped on one line: a line break inside it would shift every later pair of code and value.
void DxfWriter::Group(int32_t code, const std::string& value) {
    char number[16];
    const int length = std::snprintf(number, sizeof number, "%3d\n", code);
    out_.append(number, static_cast<size_t>(length));
    out_ += value;
    out_ += '\n';
}

void DxfWriter::Number(int32_t code, double value) {
    // The shortest text that reads back as the same double.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string s(text, result.ptr);
    // A whole number gets a decimal point, so 7 becomes "7.0", while 0.1 and a form with an
    // exponent such as "1e+30" stay as they are.
    if (s.find_first_of(".eE") == std::string::npos) {
        s += ".0";
    }
    Group(code, s);
}

void DxfWriter::Integer(int32_t code, int64_t value) {
    Group(code, std::to_string(value));
}

// Counts up from 0x100 in upper-case hex: "100", "101", and later "10A". Starting there keeps the
// counter clear of the fixed handles "C", "1E" and "1F" used elsewhere in the file.
std::string DxfWriter::NextHandle() {
    char text[16];
    std::snprintf(text, sizeof text, "%X", nextHandle_++);
    return text;
}

void DxfWriter::Handle() {
    if (IsR2000()) {
        Group(5, NextHandle());
    }
}

void DxfWriter::Subclass(const char* marker) {
    if (IsR2000()) {
        Group(100, marker);
    }
}

// Common start of each entity. Whatever belongs to the entity's general part, such as a
// lineweight, has to follow this call directly, before the next subclass marker.
void DxfWriter::EntityHead(const char* name, const std::string& layer) {
    Group(0, name);
    if (IsR2000()) {
        Group(5, NextHandle());
        Group(330, owner_);
        Group(100, "AcDbEntity");
    }
    Group(8, layer);
    // Entities inside blocks count too, since this does not look at the open section. VERTEX and
    // SEQEND take their count back after the call.
    ++entities_;
}

// Must come first and once. It leaves the BLOCKS section open, and every block written later has
// to be in the block names, or its contents find no owner record.
void DxfWriter::Begin(int32_t insUnits, const std::vector<std::string>& layers,
                      const std::vector<std::pair<std::string, std::string>>& styles,
                      const std::vector<std::string>& blockNames) {
    Group(0, "SECTION");
    Group(2, "HEADER");
    Group(9, "$ACADVER");
    Group(1, IsR2000() ? "AC1015" : "AC1009");
    Group(9, "$DWGCODEPAGE");
    // Strings are written byte for byte, so text beyond ASCII must already be in this code page
    // when it is passed in.
    Group(3, "ANSI_1252");
    if (IsR2000()) {
        Group(9, "$INSUNITS");
        Integer(70, insUnits);
        Group(9, "$HANDSEED");
        // The seed has to stay above every handle in the file, which holds while the counter is
        // below 0xFFFFFF.
        Group(5, "FFFFFF");
    }
    Group(0, "ENDSEC");

    Group(0, "SECTION");
    Group(2, "TABLES");
    Group(0, "TABLE");
    Group(2, "LTYPE");
    Handle();
    Subclass("AcDbSymbolTable");
    Integer(70, 1);
    // This record must exist because every layer below refers to the linetype by name.
    Group(0, "LTYPE");
    Handle();
    Subclass("AcDbSymbolTableRecord");
    Subclass("AcDbLinetypeTableRecord");
    Group(2, "CONTINUOUS");
    Integer(70, 0);
    Group(3, "Solid line");
    Integer(72, 65);
    Integer(73, 0);
    Number(40, 0.0);
    Group(0, "ENDTAB");

    Group(0, "TABLE");
    Group(2, "LAYER");
    Handle();
    Subclass("AcDbSymbolTable");
    Integer(70, static_cast<int64_t>(layers.size()));
    for (const std::string& layer : layers) {
        Group(0, "LAYER");
        Handle();
        Subclass("AcDbSymbolTableRecord");
        Subclass("AcDbLayerTableRecord");
        Group(2, layer);
        Integer(70, 0);
        Integer(62, 7);
        Group(6, "CONTINUOUS");
    }
    Group(0, "ENDTAB");

    Group(0, "TABLE");
    Group(2, "STYLE");
    Handle();
    Subclass("AcDbSymbolTable");
    Integer(70, static_cast<int64_t>(styles.size()));
    for (const auto& [name, font] : styles) {
        Group(0, "STYLE");
        Handle();
        Subclass("AcDbSymbolTableRecord");
        Subclass("AcDbTextStyleTableRecord");
        Group(2, name);
        Integer(70, 0);
        // A fixed height of 0 leaves the height to each text entity.
        Number(40, 0.0);
        Number(41, 1.0);
        Number(50, 0.0);
        Integer(71, 0);
        Number(42, 0.1);
        Group(3, font);
        Group(4, "");
    }
    Group(0, "ENDTAB");

    if (IsR2000()) {
        // "1F" is also the default owner, so that entities outside any block belong to the model
        // space record.
        blockRecords_ = {{"*Model_Space", "1F"}, {"*Paper_Space", "1E"}};
        for (const std::string& name : blockNames) {
            // Handles are drawn before the table is written and kept, since BeginBlock needs the
            // same ones again. Three block names give five records with the two spaces.
            blockRecords_.emplace_back(name, NextHandle());
        }
        Group(0, "TABLE");
        Group(2, "BLOCK_RECORD");
        Handle();
        Subclass("AcDbSymbolTable");
        Integer(70, static_cast<int64_t>(blockRecords_.size()));
        for (const auto& [name, handle] : blockRecords_) {
            Group(0, "BLOCK_RECORD");
            Group(5, handle);
            Subclass("AcDbSymbolTableRecord");
            Subclass("AcDbBlockTableRecord");
            Group(2, name);
        }
        Group(0, "ENDTAB");
    }
    Group(0, "ENDSEC");

    Group(0, "SECTION");
    Group(2, "BLOCKS");
    if (IsR2000()) {
        // Both spaces get an empty block to match their records; the model space's entities go to
        // the ENTITIES section.
        for (const char* space : {"*Model_Space", "*Paper_Space"}) {
            BeginBlock(space);
            EndBlock();
        }
    }
}

void DxfWriter::BeginBlock(const std::string& name) {
    // For R12 the list is empty and the owner goes unused. A name without a record leaves the
    // owner as it was.
    for (const auto& [record, handle] : blockRecords_) {
        if (record == name) {
            owner_ = handle;
        }
    }
    Group(0, "BLOCK");
    if (IsR2000()) {
        Group(5, NextHandle());
        Group(330, owner_);
        Group(100, "AcDbEntity");
    }
    Group(8, "0");
    Subclass("AcDbBlockBegin");
    Group(2, name);
    Integer(70, 0);
    Number(10, 0.0);
    Number(20, 0.0);
    Number(30, 0.0);
    Group(3, name);
    Group(1, "");
}

void DxfWriter::EndBlock() {
    Group(0, "ENDBLK");
    if (IsR2000()) {
        Group(5, NextHandle());
        Group(330, owner_);
        Group(100, "AcDbEntity");
    }
    Group(8, "0");
    Subclass("AcDbBlockEnd");
    // Reset only now, because ENDBLK above still names the block's own record as its owner.
    owner_ = "1F";
}

void DxfWriter::BeginEntities() {
    Group(0, "ENDSEC");
    Group(0, "SECTION");
    Group(2, "ENTITIES");
    owner_ = "1F";
}

void DxfWriter::End() {
    Group(0, "ENDSEC");
    if (IsR2000()) {
        Group(0, "SECTION");
        Group(2, "OBJECTS");
        Group(0, "DICTIONARY");
        Group(5, "C");
        Group(330, "0");
        Group(100, "AcDbDictionary");
        Integer(281, 1);
        Group(0, "ENDSEC");
    }
    Group(0, "EOF");
}

void DxfWriter::Line(const std::string& layer, double x1, double y1, double x2, double y2,
                     int32_t lineweight) {
    EntityHead("LINE", layer);
    // A lineweight of 0 is a real value and is written; R12 output drops it whatever it is.
    if (lineweight >= 0 && IsR2000()) {
        Integer(370, lineweight);
    }
    Subclass("AcDbLine");
    Number(10, x1);
    Number(20, y1);
    Number(30, 0.0);
    Number(11, x2);
    Number(21, y2);
    Number(31, 0.0);
}

void DxfWriter::Arc(const std::string& layer, double cx, double cy, double radius, double start,
                    double end, double extrusionZ, int32_t lineweight) {
    EntityHead("ARC", layer);
    if (lineweight >= 0 && IsR2000()) {
        Integer(370, lineweight);
    }
    Subclass("AcDbCircle");
    Number(10, cx);
    Number(20, cy);
    Number(30, 0.0);
    Number(40, radius);
    // The centre and angles are written as passed, in the arc's own plane. With an extrusion of -1
    // a reader mirrors x, so a centre of (2, 3) lands at (-2, 3) in the drawing.
    if (extrusionZ != 1.0) {
        Number(210, 0.0);
        Number(220, 0.0);
        Number(230, extrusionZ);
    }
    Subclass("AcDbArc");
    Number(50, start);
    Number(51, end);
}

void DxfWriter::Circle(const std::string& layer, double cx, double cy, double radius) {
    EntityHead("CIRCLE", layer);
    Subclass("AcDbCircle");
    Number(10, cx);
    Number(20, cy);
    Number(30, 0.0);
    Number(40, radius);
}

void DxfWriter::LwPolyline(const std::string& layer, bool closed, double width,
                           const std::vector<FileVertex>& vertices) {
    EntityHead("LWPOLYLINE", layer);
    Subclass("AcDbPolyline");
    Integer(90, static_cast<int64_t>(vertices.size()));
    Integer(70, closed ? 1 : 0);
    Number(43, width);
    for (const FileVertex& v : vertices) {
        // Group 10 starts a new vertex, so the widths and bulge must follow their own point.
        Number(10, v.x);
        Number(20, v.y);
        // Either width being set writes both, so a taper to zero keeps its explicit 0 end.
        if (v.startWidth != 0.0 || v.endWidth != 0.0) {
            Number(40, v.startWidth);
            Number(41, v.endWidth);
        }
        if (v.bulge != 0.0) {
            Number(42, v.bulge);
        }
    }
}

void DxfWriter::Polyline(const std::string& layer, bool closed, double startWidth,
                         const std::vector<FileVertex>& vertices) {
    EntityHead("POLYLINE", layer);
    Subclass("AcDb2dPolyline");
    Integer(66, 1);
    Number(10, 0.0);
    Number(20, 0.0);
    Number(30, 0.0);
    Integer(70, closed ? 1 : 0);
    if (startWidth != 0.0) {
        Number(40, startWidth);
    }
    for (const FileVertex& v : vertices) {
        EntityHead("VERTEX", layer);
        // A polyline counts as one entity: a triangle makes three VERTEX heads and a SEQEND, and
        // all four are taken back.
        --entities_;
        Subclass("AcDbVertex");
        Subclass("AcDb2dVertex");
        Number(10, v.x);
        Number(20, v.y);
        Number(30, 0.0);
        if (v.startWidth != 0.0 || v.endWidth != 0.0) {
            Number(40, v.startWidth);
            Number(41, v.endWidth);
        }
        if (v.bulge != 0.0) {
            Number(42, v.bulge);
        }
    }
    SeqEnd(layer);
}

// Polyline calls this itself. After an Insert with attributes the caller does, once the last
// Attrib is written.
void DxfWriter::SeqEnd(const std::string& layer) {
    EntityHead("SEQEND", layer);
    --entities_;
}

void DxfWriter::Solid(const std::string& layer, const double (&corners)[4][2]) {
    EntityHead("SOLID", layer);
    Subclass("AcDbTrace");
    for (int32_t i = 0; i < 4; ++i) {
        // The corner index shifts the codes: corner 0 uses 10, 20 and 30, corner 3 uses 13, 23 and
        // 33.
        Number(10 + i, corners[i][0]);
        Number(20 + i, corners[i][1]);
        Number(30 + i, 0.0);
    }
}

void DxfWriter::Ellipse(const std::string& layer, double cx, double cy, double axisX,
                        double axisY, double ratio) {
    EntityHead("ELLIPSE", layer);
    Subclass("AcDbEllipse");
    Number(10, cx);
    Number(20, cy);
    Number(30, 0.0);
    // The major axis end is relative to the centre: an axis of (2, 0) with ratio 0.5 gives
    // half-axes of 2 and 1. Parameters from 0 to two pi make it a full ellipse.
    Number(11, axisX);
    Number(21, axisY);
    Number(31, 0.0);
    Number(40, ratio);
    Number(41, 0.0);
    Number(42, 6.283185307179586);
}

void DxfWriter::TextEntity(const char* name, const TextFields& text) {
    EntityHead(name, text.layer);
    Subclass("AcDbText");
    Number(10, text.x);
    Number(20, text.y);
    Number(30, 0.0);
    Number(40, text.height);
    Group(1, text.text);
    if (text.rotation != 0.0) {
        Number(50, text.rotation);
    }
    Group(7, text.style);
    if (text.generation != 0) {
        Integer(71, text.generation);
    }
    if (text.horizontal != 0) {
        Integer(72, text.horizontal);
    }
    // A justified text gives its alignment point too.
    if (text.horizontal != 0 || text.vertical != 0) {
        // Both points are the same, so x and y mean the anchor point whatever the justification.
        Number(11, text.x);
        Number(21, text.y);
        Number(31, 0.0);
    }
    const std::string kind = name;
    if (kind == "TEXT") {
        // TEXT repeats its marker, and the vertical justification belongs after this second one.
        Subclass("AcDbText");
        if (text.vertical != 0) {
            Integer(73, text.vertical);
        }
        return;
    }
    // Attributes and their definitions keep the vertical justification in 74.
    if (kind == "ATTDEF") {
        Subclass("AcDbAttributeDefinition");
        Group(3, text.tag);
    } else {
        Subclass("AcDbAttribute");
    }
    Group(2, text.tag);
    Integer(70, 0);
    if (text.vertical != 0) {
        Integer(74, text.vertical);
    }
}

void DxfWriter::Text(const TextFields& text) {
    TextEntity("TEXT", text);
}

void DxfWriter::Attdef(const TextFields& text) {
    TextEntity("ATTDEF", text);
}

void DxfWriter::Attrib(const TextFields& text) {
    TextEntity("ATTRIB", text);
}

void DxfWriter::MText(const std::string& layer, double x, double y, double height,
                      const std::string& text, const std::string& style, int32_t attachment,
                      double directionX, double directionY) {
    EntityHead("MTEXT", layer);
    Subclass("AcDbMText");
    Number(10, x);
    Number(20, y);
    Number(30, 0.0);
    Number(40, height);
    Integer(71, attachment);
    // Long texts come in chunks of 250 characters before their last piece.
    size_t at = 0;
    // The strict comparison keeps the last piece non-empty for any non-empty text: 250 characters
    // give one group 1, 500 give one group 3 and a group 1 of 250, and 600 give two group 3 and a
    // group 1 of 100. The cut ignores formatting codes, so a reader must join the pieces before
    // parsing them.
    while (text.size() - at > 250) {
        Group(3, text.substr(at, 250));
        at += 250;
    }
    Group(1, text.substr(at));
    Group(7, style);
    // The direction vector carries the rotation: (0, 1) makes the text run upwards.
    Number(11, directionX);
    Number(21, directionY);
    Number(31, 0.0);
}

void DxfWriter::Insert(const std::string& layer, const std::string& block, double x, double y,
                       double xScale, double yScale, double rotation, bool attributesFollow) {
    EntityHead("INSERT", layer);
    Subclass("AcDbBlockReference");
    if (attributesFollow) {
        // Promises that ATTRIB entities and a SEQEND come next, which the caller must write
        // straight after this insert.
        Integer(66, 1);
    }
    Group(2, block);
    Number(10, x);
    Number(20, y);
    Number(30, 0.0);
    if (xScale != 1.0) {
        Number(41, xScale);
    }
    if (yScale != 1.0) {
        Number(42, yScale);
    }
    if (rotation != 0.0) {
        Number(50, rotation);
    }
}

}  // namespace dxfgen
