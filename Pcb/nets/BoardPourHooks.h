// What the board's net manager asks of the copper pours it holds while objects come and go:
// which objects are pours, each pour's edit of its fill image during a batch, its refill or
// repour at the batch's end, and what its fill touches. The copper pours install the real
// answers; the stand-in answers as a board whose pours keep their fill unchanged and have none.
#pragma once

#include <cstdint>

class DrawObj;

class BoardPourHooks {
public:
    // Refresh states of a pour at a batch's end.
    static constexpr int32_t kRepourPending = 3;
    static constexpr int32_t kChangesPending = 5;

    virtual ~BoardPourHooks() = default;
    virtual bool IsPour(const DrawObj* obj) { return false; }
    // A pour joins the board; on a non-signal layer its backoff no longer comes from the rules.
    virtual void ResetForNonSignalLayer(DrawObj* pour) {}
    virtual bool BeginImageEdit(DrawObj* pour) { return true; }
    virtual bool ObstacleAdded(DrawObj* pour, DrawObj* obj) { return true; }
    virtual bool ObstacleRemoved(DrawObj* pour, DrawObj* obj) { return true; }
    virtual int32_t GetRefreshState(const DrawObj* pour) { return 0; }
    // Refills what the batch changed; false when the fill failed.
    virtual bool CommitImageEdit(DrawObj* pour) { return true; }
    virtual void AbandonImageEdit(DrawObj* pour) {}
    virtual bool Repour(DrawObj* pour) { return true; }
    // The area of the pour's outline (largest pours are poured first when the board says so).
    virtual double OutlineArea(const DrawObj* pour) { return 0.0; }
    // The contact tests of the net: a pour touches what one of its fill's islands touches (a
    // pour without a fill touches nothing); an island of a fill, what its copper reaches.
    virtual bool PourTouches(const DrawObj* pour, const DrawObj* other) { return false; }
    virtual bool IslandTouches(const DrawObj* island, const DrawObj* other) { return false; }
};

// Install (not owned); null goes back to the stand-in. Answers the previous one.
BoardPourHooks* SetBoardPourHooks(BoardPourHooks* hooks);
BoardPourHooks& GetBoardPourHooks();
