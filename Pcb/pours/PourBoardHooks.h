// The copper pours' answers to the board net manager's pour seam: the batch protocol of each
// pour's fill image. The board viewer program installs them at start-up.
#pragma once

#include "Pcb/nets/BoardPourHooks.h"

class PourBoardHooks : public BoardPourHooks {
public:
    bool IsPour(const DrawObj* obj) override;
    void ResetForNonSignalLayer(DrawObj* pour) override;
    bool BeginImageEdit(DrawObj* pour) override;
    bool ObstacleAdded(DrawObj* pour, DrawObj* obj) override;
    bool ObstacleRemoved(DrawObj* pour, DrawObj* obj) override;
    int32_t GetRefreshState(const DrawObj* pour) override;
    bool CommitImageEdit(DrawObj* pour) override;
    void AbandonImageEdit(DrawObj* pour) override;
    bool Repour(DrawObj* pour) override;
    double OutlineArea(const DrawObj* pour) override;
    bool PourTouches(const DrawObj* pour, const DrawObj* other) override;
    bool IslandTouches(const DrawObj* island, const DrawObj* other) override;
};
