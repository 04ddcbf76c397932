// The print jobs of one command gathered into one output: while a batch is open, every job on
// a PDF printer adds its pages to the same file, after the pages of the jobs before it, and
// the file is written when the batch finishes; a cancelled job leaves nothing in it. Jobs on a
// system printer go to the spooler one by one as before.
#pragma once

#include <memory>

namespace plat {
class Dc;
class PdfDc;
}  // namespace plat

class PrintBatch {
public:
    // Opens the batch the print ports use; batches do not nest (the inner one stays unused).
    PrintBatch();
    // Finishes the batch when Finish was not called.
    ~PrintBatch();
    PrintBatch(const PrintBatch&) = delete;
    PrintBatch& operator=(const PrintBatch&) = delete;

    // Writes the shared file. True when a job of the batch reached its printer: the file was
    // written with at least one page, or the spooler took a job. The printer error tells why
    // not.
    bool Finish();

    // The batch the print ports gather into, or null.
    static PrintBatch* Current();

    // --- for the print port ---
    // The shared context, or null until a job gave it one.
    plat::Dc* SharedDc() const;
    // Takes the job's context when it can hold several documents; false (the context left
    // with the caller) when it cannot.
    bool Adopt(std::unique_ptr<plat::Dc>& dc);
    // A job that printed on its own context ended.
    void NoteSeparateJob(bool written) { separateWritten_ = separateWritten_ || written; }

private:
    std::unique_ptr<plat::PdfDc> shared_;
    bool separateWritten_ = false;
    bool finished_ = false;
    bool written_ = false;
};
