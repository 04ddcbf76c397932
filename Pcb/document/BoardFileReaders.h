// The readers a board document hands a file to once its first line has named the format. The
// binary board reader installs itself here; until it does, a binary file fails to read as if
// damaged.
#pragma once

#include <cstdint>

class PcbDesign;

class BoardFileReaders {
public:
    // Binary reader results.
    static constexpr int32_t kLoaded = 0;
    static constexpr int32_t kCancelled = 1;
    static constexpr int32_t kFailed = 2;

    virtual ~BoardFileReaders() = default;
    // Reads the binary board file into the design. On kFailed, diskError tells a medium that
    // could not be read (the file checks explain it) from content that is not a sound board.
    virtual int32_t ReadBinary(PcbDesign& design, const char* path, bool* diskError) {
        *diskError = false;
        return kFailed;
    }
    // The steps every load shares: every net's connectivity rebuilt in one batch, then the
    // net manager's undo history cleared. Nothing while the board nets do not exist.
    virtual void RebuildNetsAfterLoad(PcbDesign& design) {}
};

// Install (not owned); null goes back to the stand-in. Answers the previous readers.
BoardFileReaders* SetBoardFileReaders(BoardFileReaders* readers);
BoardFileReaders& GetBoardFileReaders();
// Whether a real reader is installed.
bool HasBoardFileReaders();
