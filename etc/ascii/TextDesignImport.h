// The import of a design written in the text design format, shared by both viewers: progress
// and cancel dialog, error log "<base>.ERR" beside the file read, scanner and parser, the
// viewer's completion of a clean design and the report of the counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ReportWriter;

// Results of ImportTextDesign.
inline constexpr int32_t kTextImportAccepted = 0;
inline constexpr int32_t kTextImportStopped = 1;
inline constexpr int32_t kTextImportNotStarted = 2;

// Reads the file into the current design through the installed actions and hooks. 0 when the
// parser accepted it (errors that did not stop it included), 1 when the parse stopped (or was
// cancelled), 2 when the dialog or the log could not be made (box 5260) or the file not opened
// (box 5262).
int32_t ImportTextDesign(const char* path);

// The installed hooks' steps (TextImportHooks).
bool PrepareTextImport(const char* path, bool withLog);
void FinishTextImport();
void CleanupTextImport();

// What every viewer's preparation does: the dialog, the log (with withLog), the counts and the
// keyword table; false when the dialog or the log cannot be made or the file's base name is
// empty or holds '*' or '?'.
bool PrepareSharedTextImport(const char* path, bool withLog);
// Releases the dialog, the log, the name tables, the keyword table and the input.
void CleanupSharedTextImport();

// The scanner and the parser over bytes in memory, with the log given and no dialog: the
// design is built through the installed actions (and completed when no error was logged).
// The state is cleaned up afterwards; the counts are returned through the pointers when given.
int32_t ParseTextDesignFromMemory(const char* data, size_t size, std::unique_ptr<ReportWriter> log,
                                  int32_t* errors = nullptr, int32_t* warnings = nullptr);
// The same over a file; 2 when it cannot be opened.
int32_t ParseTextDesignFromFile(const char* path, std::unique_ptr<ReportWriter> log,
                                int32_t* errors = nullptr, int32_t* warnings = nullptr);
