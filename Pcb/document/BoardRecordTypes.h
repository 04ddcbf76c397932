// The record types a board file's object lists hold and the classes that read them.
#pragma once

class RecordFactory;

// Built once, on first use.
const RecordFactory& BoardRecordFactory();
