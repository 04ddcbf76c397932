// The numbered notes of a design: one note list per field set, notes numbered from 1.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/attributes/NoteObj.h"

class FileObj;

class NoteTable {
public:
    static constexpr uint8_t kRecordType = 116;

    explicit NoteTable(int32_t noteKind = 0) : noteKind_(noteKind) {}

    int32_t GetNoteKind() const { return noteKind_; }
    int32_t ListCount() const { return static_cast<int32_t>(lists_.size()); }
    int32_t NoteCount(int32_t list) const;
    // The index must equal the list count.
    void AddList(int32_t list);
    void RemoveList(int32_t list);
    // A copy; an empty note for a bad number or list.
    NoteObj GetNote(int32_t number, int32_t list) const;
    void SetNote(int32_t number, const char* text, int32_t shape, int32_t list);
    // The new note count, which is the new note's number; 0 for a bad list.
    int32_t AppendNote(int32_t list);
    // Replaces the whole content from the current record (type 116); on a failed read the
    // lists read so far stay.
    bool Read(FileObj* stream);

private:
    bool IsList(int32_t list) const { return list >= 0 && list < ListCount(); }

    int32_t noteKind_;
    std::vector<std::vector<NoteObj>> lists_;
};
