// The clipboard's private design format, as the clipboard of the selection tools offers it to
// the board: a record stream opened for reading. Until that clipboard is installed, the
// clipboard holds no design.
#pragma once

#include <memory>

class FileObj;

class FragmentClipboard {
public:
    virtual ~FragmentClipboard() = default;
    // The fragment's records, opened for reading; null when the clipboard holds none. Closing
    // the stream closes the clipboard.
    virtual std::unique_ptr<FileObj> OpenForReading() { return nullptr; }
};

// Install (not owned); null goes back to the stand-in. Answers the previous clipboard.
FragmentClipboard* SetFragmentClipboard(FragmentClipboard* clipboard);
FragmentClipboard& GetFragmentClipboard();
