// A design's field sets: the set names, the field values and the two note tables, added and
// removed in step so that a set index means the same set in all four.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/attributes/FieldSet.h"
#include "cmn/attributes/FieldTable.h"
#include "cmn/attributes/NoteTable.h"

class FileObj;

class FieldMgr {
public:
    static constexpr uint8_t kSectionRecord = 0x71;

    // One set, named with string 2171.
    FieldMgr();

    int32_t AddSet();
    void RemoveSet(int32_t index);
    int32_t SetCount() const { return fieldSets_.Count(); }
    int32_t FindSet(const std::string& name) const { return fieldSets_.FindSet(name); }
    void SetSetName(int32_t index, const std::string& name) { fieldSets_.SetSetName(index, name); }
    bool FieldExists(const std::string& name, int32_t index) const;
    // The field set of that layer of the current design; 0 when there is none.
    int32_t GetLayerFieldSet(int32_t layerNumber) const;
    FieldTable::FieldMap BuildFieldMap(int32_t index, int32_t scope, bool includeComputed) const {
        return fieldTable_.BuildFieldMap(index, scope, includeComputed);
    }
    void SetFieldValue(const std::string& name, const std::string& value, int32_t index) {
        fieldTable_.SetValueByName(name, value, index);
    }
    // A user-defined field leaves every set.
    void RemoveField(const std::string& name) { fieldTable_.RemoveUserField(name); }

    // The field section after its record (type 0x71): set names, field table and both note
    // tables. A section whose parts do not hold the same sets is refused, and the manager is
    // left with its one first set.
    bool Read(FileObj* stream);

    const FieldSet& GetFieldSets() const { return fieldSets_; }
    FieldTable& GetFieldTable() { return fieldTable_; }
    const FieldTable& GetFieldTable() const { return fieldTable_; }
    // Note kind 0 or 1.
    NoteTable& GetNoteTable(int32_t noteKind) { return noteKind == 0 ? notes0_ : notes1_; }
    const NoteTable& GetNoteTable(int32_t noteKind) const {
        return noteKind == 0 ? notes0_ : notes1_;
    }

private:
    bool InStep() const;
    void Reset();
    bool ReadParts(FileObj* stream);

    FieldSet fieldSets_;
    FieldTable fieldTable_;
    NoteTable notes0_{0};
    NoteTable notes1_{1};
};
