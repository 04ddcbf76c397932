// The event recorder's dialog hold as dialogs and long operations see it: while a recording
// plays back, a dialog that comes up holds the playback until it waits for the user. The
// recorder installs itself here; without one nothing is ever held.
#pragma once

class DialogHoldRecorder {
public:
    virtual ~DialogHoldRecorder() = default;
    virtual bool IsPlayingBack() const = 0;
    // Brings the recorder's timed wait up to date; true while a wait runs.
    virtual bool TickDelay() = 0;
    virtual bool IsDialogHoldSet() const = 0;
    virtual void SetDialogHold(bool hold) = 0;
};

// The program's recorder (not owned); null while there is none. Returns the previous one.
DialogHoldRecorder* SetDialogHoldRecorder(DialogHoldRecorder* recorder);
DialogHoldRecorder* GetDialogHoldRecorder();

// A dialog or long operation begins: while a playback runs and no wait runs, the hold is set.
void TakeDialogHold();
// It ends, or waits for the user: a set hold is cleared unless a wait runs.
void ReleaseDialogHold();
