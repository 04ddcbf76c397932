// What the style managers ask of the viewer around the current design: its undo history goes
// when a style it may refer to is deleted, and a replacement draws inside one drawing bracket
// of the current port.
#pragma once

#include "cmn/database/StyleMgr.h"

class DesignStyleMgrHooks : public StyleMgrHooks {
public:
    bool ClearUndoHistory() override;
    void BeginDraw() override;
    void EndDraw() override;

private:
    // Whether the bracket opened: a port that lends no context (a headless window) opens none.
    bool drawing_ = false;
};
