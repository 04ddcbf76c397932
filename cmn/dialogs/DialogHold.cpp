// The dialog hold of the event recorder.
#include "cmn/dialogs/DialogHold.h"

namespace {
DialogHoldRecorder* recorder = nullptr;
}  // namespace

DialogHoldRecorder* SetDialogHoldRecorder(DialogHoldRecorder* next) {
    DialogHoldRecorder* previous = recorder;
    recorder = next;
    return previous;
}

DialogHoldRecorder* GetDialogHoldRecorder() {
    return recorder;
}

void TakeDialogHold() {
    if (recorder != nullptr && recorder->IsPlayingBack() && !recorder->TickDelay()) {
        recorder->SetDialogHold(true);
    }
}

void ReleaseDialogHold() {
    if (recorder != nullptr && recorder->IsDialogHoldSet() && !recorder->TickDelay()) {
        recorder->SetDialogHold(false);
    }
}
