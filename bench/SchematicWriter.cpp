// The binary schematic file writer: sheets (100), text styles (200), components (300),
// design settings (400), print settings (500), nets (600), bus nets (650), design information
// (700), objects (800), changes (900) and grids (1000).
#include "bench/SchematicWriter.h"

#include "Sch/objects/CmpInst.h"
#include "bench/SchematicModel.h"
#include "bench/SectionWriters.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/SetObj.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/nets/Net.h"
#include "cmn/view/GridMngr.h"

namespace schgen {
namespace {

// Turns a schematic model into a stream of records, each opened by BeginRecord and closed by
// EndRecord. WriteSchematicFile opens the file and puts the signature and header first, then hands
// the stream to WriteSchematicSections, which alternates section markers with the small writers
// above it. Success travels as a bool through && chains, so the first failed write stops all later
// ones. Sheets, text styles, components, nets, bus nets and objects come from the model, while
// print settings, design information and grids don't depend on it.
constexpr int16_t kSchematicFileType = 400;
constexpr int16_t kFormatVersion = 5;
// The largest value an int16_t holds, so a bigger block needs a wider type.
constexpr int16_t kBlockSize = 32767;
constexpr uint8_t kSheetMgrRecord = 45;
constexpr uint8_t kSheetRecord = 46;
constexpr uint8_t kDisplayOrderRecord = 83;
constexpr uint8_t kDesignSettingsRecord = 92;
constexpr uint8_t kPrintSettingsRecord = 70;
constexpr uint8_t kBusNetRecord = 68;
constexpr uint8_t kChangeLoggingRecord = 61;
constexpr int32_t kPrintFlags = 100;

// Record 45, the workspace, the display order and one record 46 per sheet.
bool WriteSheets(SchematicModel& m, FileObj& s) {
    bool ok = s.BeginRecord(kSheetMgrRecord) && s.PutByte(1) && s.PutInt16(1) && s.EndRecord() &&
              m.DrawingArea().Write(&s) && s.BeginRecord(kDisplayOrderRecord);
    // Pairs a position counted from 0 with the sheet's own number: sheets numbered 3 and 1, in
    // that order, give (0, 3) and (1, 1).
    int16_t order = 0;
    for (const auto& sheet : m.Sheets()) {
        ok = ok && s.PutInt16(order++) && s.PutInt16(sheet.number);
    }
    ok = ok && s.EndRecord();
    for (const auto& sheet : m.Sheets()) {
        // The number repeats the one in the display order record, which ties the two together.
        // Apart from number and name, the fields are the same for every sheet.
        ok = ok && s.BeginRecord(kSheetRecord) && s.PutInt16(sheet.number) && s.PutByte(1) &&
             s.PutString(sheet.name.c_str()) && s.PutByte(1) && s.PutByte(1) && s.PutByte(0) &&
             s.PutInt16(0) && s.PutInt32(0) && s.PutInt32(0) && s.PutInt32(0) && s.PutInt32(0) &&
             s.PutInt32(0) && s.PutInt32(0) && s.PutDouble(1.0) && s.PutInt32(0) && s.EndRecord();
    }
    return ok && s.WriteEndRecord();
}

bool WriteComponents(SchematicModel& m, FileObj& s) {
    for (const auto& [id, component] : m.Components()) {
        if (!component->Write(&s)) {
            return false;
        }
    }
    // Reached only when every component was written; with no components the section is this end
    // record alone.
    return s.WriteEndRecord();
}

// Record 70: two option bytes, the print mode, the scale and the flags of sheets 0 to 99.
bool WritePrintSettings(FileObj& s) {
    bool ok = s.BeginRecord(kPrintSettingsRecord) && s.PutByte(0) && s.PutByte(1) &&
              s.PutInt16(0) && s.PutDouble(1.0);
    // One byte per flag, so the loop count fixes the record's length whatever number of sheets the
    // model has.
    for (int32_t i = 0; i < kPrintFlags; ++i) {
        ok = ok && s.PutByte(1);
    }
    return ok && s.EndRecord();
}

bool WriteNets(SchematicModel& m, FileObj& s) {
    for (const auto& [id, net] : m.Nets()) {
        if (!net->Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

// Each bus net: an empty record 68 and its set member record.
bool WriteBusNets(SchematicModel& m, FileObj& s) {
    for (const auto& bus : m.BusNets()) {
        // A temporary set member that lends the bus net's index and name to SetObj's own record
        // layout. It must follow the empty record directly.
        SetObj member(bus.index);
        if (!member.SetName(bus.name.c_str()) || !s.BeginRecord(kBusNetRecord) ||
            !s.EndRecord() || !member.Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

// The five strings are written even though empty, since each holds a place ahead of the two bytes.
bool WriteDesignInfo(FileObj& s) {
    bool ok = s.BeginRecord(Design::kDesignInfoRecord);
    for (int32_t i = 0; i < 5; ++i) {
        ok = ok && s.PutString("");
    }
    return ok && s.PutByte(1) && s.PutByte(0) && s.EndRecord();
}

// Sheet by sheet, each index in its own order.
bool WriteObjects(SchematicModel& m, FileObj& s) {
    bool ok = true;
    for (const auto& sheet : m.Sheets()) {
        const Locator* index = sheet.layer->GetLocator();
        // The tree walk has no early exit here, so after a failure the remaining objects are still
        // visited but ok keeps them from being written.
        auto write = [&](DrawObj* obj) { ok = ok && obj->Write(&s); };
        index->GetTree().ForEachObject(write);
        // The side list is walked apart from the tree, and leaving it out would drop its objects
        // from the file.
        for (DrawObj* obj : index->GetSideList()) {
            write(obj);
        }
    }
    return ok && s.WriteEndRecord();
}

bool WriteGrids(FileObj& s) {
    GridMngr grids;
    return grids.Init(true) && grids.Write(&s);
}

}  // namespace

bool WriteSchematicSections(SchematicModel& m, FileObj& s) {
    // Operands run left to right, so their order is the file's order; moving one moves its
    // section. Section 400 holds the current text style's index, which refers to the set written
    // in section 200.
    return bench::WriteSectionMarker(s, 100) && WriteSheets(m, s) && bench::WriteSectionMarker(s, 200) && bench::WriteSetMembers(s, m.GetTextStyles()) &&
           bench::WriteSectionMarker(s, 300) && WriteComponents(m, s) && bench::WriteSectionMarker(s, 400) &&
           s.BeginRecord(kDesignSettingsRecord) &&
           s.PutInt32(m.GetTextStyles().GetCurrentIndex()) && s.EndRecord() &&
           s.WriteEndRecord() && bench::WriteSectionMarker(s, 500) && WritePrintSettings(s) && bench::WriteSectionMarker(s, 600) &&
           WriteNets(m, s) && bench::WriteSectionMarker(s, 650) && WriteBusNets(m, s) && bench::WriteSectionMarker(s, 700) &&
           WriteDesignInfo(s) && bench::WriteSectionMarker(s, 800) && WriteObjects(m, s) && bench::WriteSectionMarker(s, 900) &&
           s.BeginRecord(kChangeLoggingRecord) && s.PutByte(0) && s.EndRecord() &&
           bench::WriteSectionMarker(s, 1000) && WriteGrids(s);
}

bool WriteSchematicFile(SchematicModel& m, const std::string& path, bool compressed) {
    FileHeader header;
    header.SetFields(kSchematicFileType, "Selvane", "15.0", kFormatVersion, "12/17/26");
    header.SetGuid(m.GetGuidString().c_str());
    DesignFile file;
    if (!file.SetBuffers(kBlockSize, kBlockSize, compressed) ||
        !file.Open(path.c_str(), FileObj::kWrite) || !file.PutBlockSignature('I', 'I', 2, 4)) {
        return false;
    }
    const bool ok = header.Write(&file) && WriteSchematicSections(m, file);
    // Close comes first so that it runs even when a section failed; with the operands swapped, a
    // failure would skip it. A failed Close also makes the result false.
    return file.Close() && ok;
}

}  // namespace schgen
