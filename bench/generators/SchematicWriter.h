// Writes an in-memory schematic as a binary schematic file: "II", the header of file type 400,
// then sections 100 to 1600 in the order the schematic reader takes them, in compressed
// 32767-byte blocks. Components, nets, bus nets, objects, attributes, reports and variants
// write themselves; the sheets, print settings and change records by small writers of their
// layouts. Older layouts are written under their version texts with what those files held.
#pragma once

#include <cstdint>
#include <string>

class FileObj;
class SchDesign;

namespace schgen {

class SchematicModel;

struct SchematicLayout {
    // The header's version text. At 2.9 and below the port name style is left out and the
    // user styles (and the texts that use them) start at 4; below 13 the objects of sheet 0
    // begin with a title block symbol, as files of those versions kept their title sheet.
    std::string version = "13.0";
    bool compressed = true;
    // The last section written: 1000, 1300, 1400, 1500 or 1600; the point and junction sizes
    // (record 0x94) go after 1500.
    int16_t lastSection = 1600;
    // A file of a newer format than the reader takes (the header's format version).
    int16_t formatVersion = 5;
    int16_t fileType = 400;
    // Section 500 and the sheets' print settings. Plain keeps the bytes the generator has always
    // written: the short record with every sheet marked, the sheets at their defaults. The other
    // forms write that record (a short one, a short one with its point record, a long one) with
    // every third sheet unmarked, and give the sheets every page size code in turn, every
    // other one rotated, custom scales, offsets and regions, some with unordered corners.
    enum class PrintSettings { Plain, Short, ShortWithPoint, Long };
    PrintSettings print = PrintSettings::Plain;
};

// The print settings a sheet gets in the forms other than Plain.
struct GeneratedSheetPrint {
    uint8_t title = 1;
    uint8_t whole = 1;
    uint8_t rotated = 0;
    int16_t pageSize = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    double scale = 1.0;
    bool printed = true;
};
GeneratedSheetPrint GeneratedPrintOf(int16_t sheetNumber);

// The layouts of the versions the reader upgrades, oldest first.
inline constexpr const char* kOlderVersions[] = {"2.2", "2.9", "11.8", "11.82", "12.9"};

// The title block symbol of the older layouts: its attribute (string 2800) holds this name.
inline constexpr const char* kOlderTitleSheetName = "OLDTITLE.SCH";

bool WriteSchematicSections(SchematicModel& model, FileObj& stream,
                            const SchematicLayout& layout = {});
bool WriteSchematicFile(SchematicModel& model, const std::string& path,
                        const SchematicLayout& layout);
bool WriteSchematicFile(SchematicModel& model, const std::string& path, bool compressed = true);

// A schematic design (after changes made in memory) as a file of the current layout, ending
// with the grids: its sheets, styles, components, nets, bus nets and objects written by their
// own writers, its ECO logging switch in section 900.
bool WriteSchematicDesignSections(SchDesign& design, FileObj& stream);
bool WriteSchematicDesignFile(SchDesign& design, const std::string& path);

}  // namespace schgen
