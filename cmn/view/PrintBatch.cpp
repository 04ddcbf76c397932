// One output for the print jobs of a command.
#include "cmn/view/PrintBatch.h"

#include "platform/graphics/PdfDc.h"

namespace {

// Gathers PDF print jobs into one shared context, found through this pointer. The first batch
// holds the pointer until it is destroyed, and one constructed meanwhile leaves it alone.
PrintBatch* openBatch = nullptr;

}  // namespace

PrintBatch::PrintBatch() {
    if (openBatch == nullptr) {
        openBatch = this;
    }
}

PrintBatch::~PrintBatch() {
    Finish();
    if (openBatch == this) {
        openBatch = nullptr;
    }
}

PrintBatch* PrintBatch::Current() {
    return openBatch;
}

plat::Dc* PrintBatch::SharedDc() const {
    return shared_.get();
}

bool PrintBatch::Adopt(std::unique_ptr<plat::Dc>& dc) {
    if (finished_ || shared_ != nullptr) {
        return false;
    }
    auto* pdf = dynamic_cast<plat::PdfDc*>(dc.get());
    if (pdf == nullptr || !pdf->CanShareDocuments()) {
        return false;
    }
    // Ownership moves only after both tests, so on false the caller's pointer still holds the
    // context.
    dc.release();
    shared_.reset(pdf);
    shared_->ShareDocuments();
    return true;
}

bool PrintBatch::Finish() {
    if (!finished_) {
        finished_ = true;
        // Evaluated before separateWritten_, so the shared file is finished even when a separate
        // job already succeeded.
        const bool fileWritten = shared_ != nullptr && shared_->FinishShared();
        written_ = fileWritten || separateWritten_;
        if (written_) {
            plat::ClearPrinterError();
        }
    }
    return written_;
}
