// The add-on topic base.
#define ZASSERT_SOURCE "cmn/KyxTobj"
#include "cmn/addon/KyxTopicObj.h"

#include "cmn/addon/KyxCancelDlg.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "gen/Assert.h"


// Takes one add-on call from argument bytes to answer bytes: parse, dispatch through the registry,
// append the result code, serialize. A call that finds the cancelled flag set uses it up and never
// reaches the registry. That flag, the dialog and the design count also decide how a departing
// client's session is wound down.
KyxTopicObj::KyxTopicObj() = default;

KyxTopicObj::~KyxTopicObj() {
    openDesignCount_ = 0;
    CloseCancelDialog();
}

bool KyxTopicObj::Call(const char* function, const uint8_t* arguments, int32_t argumentSize,
                       uint8_t* output, int32_t capacity, int32_t* outputSize) {
    if (output == nullptr || outputSize == nullptr || capacity < 1) {
        ZASSERT_FAILED();
        return false;
    }
    // MmfMgr passes arguments and output in one view, so the answer gathers in its own block and
    // is written only after the handler has returned.
    ParameterBlock argumentBlock;
    ParameterBlock answerBlock;
    if (!argumentBlock.Parse(arguments, argumentSize)) {
        return false;
    }
    if (cancelled_) {
        cancelled_ = false;
        const int32_t code = Kyx::kCancelled;
        answerBlock.Add(Kyx::kResult, &code, sizeof code);
    } else {
        const int32_t code = KyxFunctionRegistry::Dispatch(function != nullptr ? function : "",
                                                           *this, argumentBlock, answerBlock);
        // The result is the registry's to add, always last.
        ZASSERT(!answerBlock.Has(Kyx::kResult));
        if (!answerBlock.Has(Kyx::kResult)) {
            answerBlock.Add(Kyx::kResult, &code, sizeof code);
        }
    }
    const int64_t size = answerBlock.SerializedSize();
    // With capacity 100, a 101-byte answer returns false and leaves outputSize untouched, though
    // the handler has already run.
    if (size > capacity) {
        return false;
    }
    *outputSize = static_cast<int32_t>(size);
    return answerBlock.Serialize(output, capacity);
}

void KyxTopicObj::OnClientGone() {
    if (cancelDialog_ == nullptr && openDesignCount_ == 0) {
        return;
    }
    Cancel();
    // The next client starts without the refusal meant for the one that went.
    cancelled_ = false;
    CloseCancelDialog();
}

void KyxTopicObj::SetCancelDialog(std::unique_ptr<KyxCancelDlg> dialog) {
    // Assigning over the old dialog would delete it without its Close.
    CloseCancelDialog();
    cancelDialog_ = std::move(dialog);
}

void KyxTopicObj::CloseCancelDialog() {
    if (cancelDialog_ != nullptr) {
        cancelDialog_->Close();
        cancelDialog_.reset();
    }
}
