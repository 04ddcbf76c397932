// Who wants to know how far a binary board read has come: a progress display, or a benchmark
// that times the read apart from placing the objects on the board.
#pragma once

class BoardReadSteps {
public:
    virtual ~BoardReadSteps() = default;
    // Every object of the board's objects section is read; none is on the board yet.
    virtual void ObjectsRead() {}
};

// Install (not owned); null goes back to the stand-in, which hears nothing. Answers the
// previous one.
BoardReadSteps* SetBoardReadSteps(BoardReadSteps* steps);
BoardReadSteps& GetBoardReadSteps();
