// What the design, the main frame, the ports and the shell ask of the selection tool, answered
// by the design's selection tool. The program installs them at start-up.
#pragma once

#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ShellHooks.h"

class SelectTool;

// The design's selection tool, when it is one; null otherwise.
SelectTool* SelectToolOf(Design* design);
// The current design's.
SelectTool* CurrentSelectTool();

// The selection of the design's tool, its changes and the delivery of the design's events.
class SelectionDesignHooks : public DesignHooks {
public:
    void FlushObservers(ObserverMgr* mgr) override;
    void ResumeSelectTool(Tool* tool) override;
    void SuspendSelectTool(Tool* tool) override;
    void GetSelection(Tool* selectTool, std::vector<DrawObj*>& out) override;
    void ClearSelection(Tool* selectTool) override;
    // An object whose flag the caller set joins as it is; any other is added without the mask.
    bool Select(Tool* selectTool, DrawObj* obj) override;
    bool Deselect(Tool* selectTool, DrawObj* obj) override;
    void UpdateSelectionFrame(Tool* selectTool) override;
};

// The main frame's questions: whether a gesture is under way, and the popup items.
class SelectionFrameHooks : public MainFrameHooks {
public:
    bool IsSelectToolBusy(Tool* selectTool) override;
    bool RunSelectPopupCommand(Tool* selectTool, uint32_t itemId) override;
};

// The rubber-band rectangle of the shell: the selection tool's drawn rectangle.
class SelectionShellHooks : public ShellHooks {
public:
    std::unique_ptr<DragFrame> CreateDragRect(const AppPoint& anchor, plat::Colour colour,
                                              int32_t style) override;
};

// What drawing objects ask of the views: repaints, the selection's popup menus and the drawn
// cursor around exclusive-or drawing.
class SelectionObjectHooks : public DrawObjShellHooks {
public:
    void InvalidateViewRect(AView* view, const plat::DevRect& rect, bool erase) override;
    APopupMenu* CreateObjectMenu(const uint32_t* stringIds) override;
    bool ShowViewCursor(AView* view, bool show) override;
};

// Installs the design's, the main frame's, the drawing objects' and the shell's hooks above;
// the destructor puts back what was there. The shell's hooks go in first so that a main frame
// made later passes its rubber bands on to them.
class SelectionSeams {
public:
    SelectionSeams();
    ~SelectionSeams();
    SelectionSeams(const SelectionSeams&) = delete;
    SelectionSeams& operator=(const SelectionSeams&) = delete;

private:
    SelectionDesignHooks design_;
    SelectionFrameHooks frame_;
    SelectionObjectHooks objects_;
    SelectionShellHooks shell_;
    DesignHooks* previousDesign_ = nullptr;
    MainFrameHooks* previousFrame_ = nullptr;
    DrawObjShellHooks* previousObjects_ = nullptr;
    ShellHooks* previousShell_ = nullptr;
};

// The port's questions, for the program's port hooks to pass on: the bounds of the current
// design's selection, and taking the drawn cursor away before an area is painted over.
bool GetCurrentSelectionBounds(GenRect& bounds);
void HideCurrentCursorFeedback();
