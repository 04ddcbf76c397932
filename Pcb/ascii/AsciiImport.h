// The import of a board design written in the text design format: progress and cancel dialog,
// error log "<base>.ERR", scanner and parser, the finishing of a clean design and the report
// of the counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ReportWriter;

// Results of ImportTextDesign.
inline constexpr int32_t kTextImportAccepted = 0;
inline constexpr int32_t kTextImportStopped = 1;
inline constexpr int32_t kTextImportNotStarted = 2;

// Reads the file into the current board design. 0 when the parser accepted it (errors that did
// not stop it included), 1 when the parse stopped (or was cancelled), 2 when the dialog or the
// log could not be made (box 5260) or the file not opened (box 5262).
int32_t ImportTextDesign(const char* path);

// The dialog, the log (with withLog), the counts and the keyword table; false when the dialog
// or the log cannot be made or the file's base name is empty or holds '*' or '?'.
bool PrepareTextImport(const char* path, bool withLog);
// Completes the design after a clean parse.
void FinishTextImport();
// Releases everything of the import; safe after any partial preparation.
void CleanupTextImport();

// The scanner and the parser over bytes in memory, with the log given and no dialog: the
// board is built into the current design (finished when no error was logged). The state is cleaned up afterwards; the counts are
// returned through the pointers when given.
int32_t ParseTextDesignFromMemory(const char* data, size_t size, std::unique_ptr<ReportWriter> log,
                                  int32_t* errors = nullptr, int32_t* warnings = nullptr);
// The same over a file; 2 when it cannot be opened.
int32_t ParseTextDesignFromFile(const char* path, std::unique_ptr<ReportWriter> log,
                                int32_t* errors = nullptr, int32_t* warnings = nullptr);
