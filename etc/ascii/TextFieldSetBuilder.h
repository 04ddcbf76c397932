// The design information of a text design header: its field sets, with their fields and
// notes, and the design strings that go into the first set.
#pragma once

#include <cstdint>
#include <string>

// "(DESIGNINFO" begins: the design's first field set goes, so that the file's sets take the
// first places.
void BeginTextDesignInfo();
// "(FIELDSET": a new set of the name, which the following fields and notes fill.
void BeginTextFieldSet(std::string* name);
// A field of the set: one of that name has its value replaced. Takes both strings.
void AddTextFieldDef(std::string* name, std::string* value);
// A note (kind 0) or revision note (kind 1) of the set, after its others. Takes the text.
void AddTextFieldNote(int32_t kind, std::string* text);
// "(NOTEANNOTATION" of the note the set took last: 0 none, 1 box, 2 circle, 3 triangle.
void SetTextFieldNoteAnnotation(int32_t code);
// "(DESIGNINFO" ends: without any set a "(Default)" one is made; each given design string
// becomes its field in the first set. Takes every string.
void EndTextDesignInfo(std::string* title, std::string* author, std::string* date,
                       std::string* time, std::string* revision);
