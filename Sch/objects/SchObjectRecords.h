// The record types of the schematic objects and the classes that read them, for the
// schematic document's record-type table; and the reader of a component instance.
#pragma once

#include <memory>

class CmpInst;
class FileObj;
class RecordFactory;

// Registers the 23 types of a schematic's object lists: 8, 28, 44, 47, 64, 66, 67, 69, 75 and
// the tables 105 to 109 of the schematic, and the drawing and documentation objects schematics
// share with boards: 10, 11, 14, 15, 16, 25, 60, 98 and 100.
void RegisterSchObjectRecords(RecordFactory& factory);
// A table of those types alone, built once.
const RecordFactory& SchObjectRecordFactory();
// One component instance whose first record (65, or an older file's 12) is the current one;
// null when it does not read.
std::unique_ptr<CmpInst> ReadComponentInstance(FileObj* stream);
