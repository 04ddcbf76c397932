// One pass over the bytes of an ASCII DXF file, filling a reader: the sections
// (DxfParser.cpp) and the groups of each entity kind (DxfParserEntities.cpp). Only the reader
// uses it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cmn/dxf/DxfEntity.h"
#include "cmn/dxf/DxfTextCoder.h"
#include "cmn/files/ReportWriter.h"

class DxfReader;

class DxfParser {
public:
    DxfParser(DxfReader& reader, std::string_view bytes);

    // False, with the reader's message, when the file is not read to its end marker.
    bool Run();

private:
    struct Group {
        int32_t code = 0;
        std::string_view value;
    };

    // --- lines and groups ---
    bool NextLine(std::string_view& line);
    // The next group, or the one pushed back; false at the end of the file or on a bad line.
    bool Next(Group& group);
    void PushBack(const Group& group) {
        pending_ = group;
        hasPending_ = true;
    }
    // The next group of the current entity; false at the next group 0 (pushed back), at the
    // end of the file or on a bad line.
    bool NextField(Group& group);
    bool Fail(uint32_t id, std::initializer_list<ReportArg> args);
    bool FailValue(int32_t code);
    std::string Text(std::string_view raw) { return coder_.Decode(raw); }

    // --- values (false, with the message, on a value that is not a number) ---
    bool Double(const Group& group, double& out);
    bool Int(const Group& group, int32_t& out);
    // A handle that fits 31 bits replaces the running number.
    void Handle(std::string_view value, int32_t& id);
    // Hundredths of a millimetre in drawing units; 0 for the special values and for
    // drawings whose unit is not a length.
    double LineweightToWidth(int32_t lineweight) const;

    // --- sections ---
    bool ReadSection(std::string_view name);
    bool ReadHeader();
    // The items of a section (TABLE or BLOCK entries) up to its end.
    bool ReadItems(std::string_view item, bool (DxfParser::*read)());
    bool ReadTable();
    bool ReadBlock();
    // Entities up to the group 0 whose value is the terminator (ENDSEC or ENDBLK).
    bool ReadEntities(DxfEntityList& list, std::string_view terminator);
    bool SkipToNextEntity();
    bool CountRecord();

    // One group a record takes: its code and where its value goes, a number, an integer or a
    // text (joined with the earlier pieces when they come in several).
    struct Field {
        int32_t code = -1;
        double* number = nullptr;
        int32_t* integer = nullptr;
        std::string* text = nullptr;
        bool append = false;
    };
    static Field NumberField(int32_t code, double& v) { return {code, &v}; }
    static Field IntegerField(int32_t code, int32_t& v) { return {code, nullptr, &v}; }
    static Field TextField(int32_t code, std::string& v, bool append = false) {
        return {code, nullptr, nullptr, &v, append};
    }
    // The groups of the current entity into the fields; the lineweight (370) into its width
    // when one is given, the groups every entity shares into it when there is one. After the
    // stop code the groups are passed over.
    bool ReadFields(DxfEntity* entity, std::string_view& layer, std::span<const Field> fields,
                    double* lineweightWidth = nullptr, int32_t stopCode = -1);

    // --- entities (null for a kind that is not read; the groups are passed over) ---
    std::unique_ptr<DxfEntity> ReadEntity(std::string_view name, int32_t number);
    // The groups every entity shares: handle, layer, extrusion.
    bool CommonField(const Group& group, DxfEntity& entity, std::string_view& layer);
    bool ReadArc(DxfArc& arc, std::string_view& layer);
    bool ReadCircle(DxfCircle& circle, std::string_view& layer);
    bool ReadLine(DxfLine& line, std::string_view& layer);
    bool ReadEllipse(DxfEllipse& ellipse, std::string_view& layer);
    bool ReadInsert(DxfInsert& insert, std::string_view& layer);
    bool ReadLwPolyline(DxfPolyline& polyline, std::string_view& layer);
    bool ReadPolyline(DxfPolyline& polyline, std::string_view& layer);
    bool ReadVertex(DxfPolyline& polyline);
    bool ReadSolid(DxfSolid& solid, std::string_view& layer);
    bool ReadText(DxfText& text, std::string_view& layer);
    bool ReadMText(DxfMText& text, std::string_view& layer);
    // The bulges move onto the vertex where their segment ends.
    static void FinishPolyline(DxfPolyline* polyline);

    DxfReader& reader_;
    const char* p_;
    const char* end_;
    Group pending_;
    bool hasPending_ = false;
    bool failed_ = false;
    int32_t entityNumber_ = 0;
    int64_t records_ = 0;
    DxfTextCoder coder_;
};
