// Where a running fill computation shows its progress and hears a cancel: the cancel dialog
// over the main window, or the prompt and status line while objects are dragged. The board
// main frame installs the real one; the stand-in shows nothing and is never cancelled.
#pragma once

#include <cstdint>
#include <string>

class PourProgress {
public:
    virtual ~PourProgress() = default;
    // A cancel dialog with the message (useDialog), or the prompt with the message in the
    // mode; false when it cannot be shown.
    virtual bool Begin(bool useDialog, uint32_t messageId, int32_t promptMode) { return true; }
    // Shows the text; false when the user asked to cancel.
    virtual bool Show(const std::string& text) { return true; }
    virtual void End() {}
};

// Install (not owned); null goes back to the stand-in. Answers the previous one.
PourProgress* SetPourProgress(PourProgress* progress);
PourProgress& GetPourProgress();
