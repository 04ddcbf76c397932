// The schematic viewer's side of a text design import: the state its builders share (the
// design being read, the symbol definitions by name, the title sheet waiting for its sheet),
// the three hooks the shared import driver calls, and the reader the open dispatcher runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "etc/ascii/AsciiLists.h"

class CancelDlg;
class ReportWriter;
class SchDesign;
class Symbol;
class TitleSheet;

// What a schematic import holds beside the shared import state (counts, log, progress, the
// component definition, source-name and component value tables). Made by the prepare hook,
// emptied by the clean-up hook.
struct SchTextImportState {
    // The schematic being read; the design is also the current one while the read runs.
    SchDesign* design = nullptr;
    // "(SYMBOLDEF" by name, owning the definitions; the first of a name is the one found.
    std::unique_ptr<TextNameTable<Symbol>> symbolDefinitions;
    // A "(TITLESHEET" read inside a "(SHEET", until the sheet takes it.
    std::unique_ptr<TitleSheet> pendingTitleSheet;
    // How long the last finishing took, by the clock (kept past the clean-up).
    double finishMillis = 0.0;

    SchTextImportState();
    ~SchTextImportState();
    // Frees everything the last import left.
    void Clear();
};

// One import runs at a time.
SchTextImportState& TheSchTextImport();

// The hooks of the shared driver. Prepare: the progress dialog over the file's size, the log
// "<base>.ERR" beside the file (next to the program when that folder refuses it), zeroed
// counts, the in-library flag, the keyword table; false for a base name that is empty or holds
// '*' or '?'. Finish (after a clean parse): the netlist manager's passes, every net's bits,
// its full validation, then the design's continuity check, whose findings count as warnings;
// last the tables fill again from the whole design.
// Clean-up: frees the dialog, the log, the keyword table and every table with its entries.
bool PrepareSchTextImport(const char* path, bool withLog);
void FinishSchTextImport();
void CleanupSchTextImport();

// Installs the schematic's actions and hooks into the shared reader; the destructor puts back
// what was there. The schematic program holds one for its lifetime.
class SchTextReaderSeams {
public:
    SchTextReaderSeams();
    ~SchTextReaderSeams();
    SchTextReaderSeams(const SchTextReaderSeams&) = delete;
    SchTextReaderSeams& operator=(const SchTextReaderSeams&) = delete;

private:
    struct Installed;
    std::unique_ptr<Installed> installed_;
};

// Reads the file into the design (current while it runs) through the shared driver, with the
// schematic's hooks, and its actions unless schematic actions are installed: 0 read, 1
// stopped or cancelled (what was built stays), 2 not started.
int32_t ImportSchTextDesign(SchDesign& design, const char* path);

// The same over bytes in memory with the given log and no dialog, finishing a clean read;
// the counts come back through the pointers when given.
int32_t ImportSchTextFromMemory(SchDesign& design, const char* data, size_t size,
                                std::unique_ptr<ReportWriter> log, int32_t* errors = nullptr,
                                int32_t* warnings = nullptr);

// Every table of every sheet filled again from the design as it now stands and filed again
// with its new extent, as the viewer's window does for the tables of a design it opens.
void RefillSheetTables(SchDesign& design);
