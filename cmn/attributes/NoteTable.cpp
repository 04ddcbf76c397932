// Note lists and their record.
#include "cmn/attributes/NoteTable.h"

#include <algorithm>
#include <string>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

// Keeps one vector of notes per list, with lists counted from 0 and notes from 1. Lists are added
// only at the end, and removing one moves the later ones down, which lets an owner keep list
// indexes equal to its set indexes. Read replaces the contents, building them up through AddList,
// AppendNote and SetNote.
int32_t NoteTable::NoteCount(int32_t list) const {
    if (!IsList(list)) {
        ZASSERT_FAILED();
        return 0;
    }
    return static_cast<int32_t>(lists_[static_cast<size_t>(list)].size());
}

void NoteTable::AddList(int32_t list) {
    // The caller passes the index it expects, so a mismatch shows up here: with two lists, only 2
    // is accepted.
    if (list != ListCount()) {
        ZASSERT_FAILED();
        return;
    }
    lists_.emplace_back();
}

void NoteTable::RemoveList(int32_t list) {
    if (!IsList(list)) {
        ZASSERT_FAILED();
        return;
    }
    lists_.erase(lists_.begin() + list);
}

NoteObj NoteTable::GetNote(int32_t number, int32_t list) const {
    if (!IsList(list)) {
        ZASSERT_FAILED();
        return {};
    }
    const auto& notes = lists_[static_cast<size_t>(list)];
    if (number < 1 || number > static_cast<int32_t>(notes.size())) {
        ZASSERT_FAILED();
        return {};
    }
    return notes[static_cast<size_t>(number - 1)];
}

void NoteTable::SetNote(int32_t number, const char* text, int32_t shape, int32_t list) {
    if (!IsList(list)) {
        ZASSERT_FAILED();
        return;
    }
    auto& notes = lists_[static_cast<size_t>(list)];
    if (number < 1 || number > static_cast<int32_t>(notes.size())) {
        ZASSERT_FAILED();
        return;
    }
    NoteObj& note = notes[static_cast<size_t>(number - 1)];
    // A null text is stored as an empty one, as std::string must not be assigned a null pointer.
    note.text = text != nullptr ? text : "";
    note.shape = shape;
}

int32_t NoteTable::AppendNote(int32_t list) {
    if (!IsList(list)) {
        ZASSERT_FAILED();
        return 0;
    }
    auto& notes = lists_[static_cast<size_t>(list)];
    notes.emplace_back();
    // The new size is also the new note's number, ready to pass to SetNote.
    return static_cast<int32_t>(notes.size());
}

bool NoteTable::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType) {
        ZASSERT_FAILED();
        return false;
    }
    // Cleared only after the type check, so a record of another type leaves the lists as they
    // were.
    lists_.clear();
    int32_t listCount = 0;
    if (!stream->GetInt32(&listCount)) {
        return false;
    }
    // Every list and note needs bytes of the record, so a count beyond them ends at a failed get.
    for (int32_t i = 0; i < listCount; ++i) {
        int32_t noteCount = 0;
        if (!stream->GetInt32(&noteCount)) {
            return false;
        }
        AddList(i);
        for (int32_t j = 1; j <= noteCount; ++j) {
            int32_t length = 0;
            if (!stream->GetInt32(&length) || length < 0) {
                return false;
            }
            const int32_t stored = stream->NextStringLength();
            if (stored < 0) {
                return false;
            }
            // The smaller of the two lengths sizes the buffer, plus one for the terminator: a
            // length of 40 with 12 stored gives 13 bytes.
            std::string text(static_cast<size_t>(std::min(length, stored)) + 1, '\0');
            const int32_t copied =
                stream->GetString(text.data(), static_cast<int32_t>(text.size()));
            if (copied < 0) {
                return false;
            }
            text.resize(static_cast<size_t>(copied));
            uint32_t shape = 0;
            if (!stream->GetUInt16AsInt(&shape)) {
                return false;
            }
            // AddList started this list empty, so the numbers answered run from 1 in step with j.
            if (AppendNote(i) != j) {
                ZASSERT_FAILED();
                return false;
            }
            SetNote(j, text.c_str(), static_cast<int32_t>(shape), i);
        }
    }
    return true;
}
