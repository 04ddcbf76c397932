// What the design, the main frame, the ports and the shell ask of the selection tool, answered
// by the design's selection tool. The program installs them at start-up.
#pragma once

#include <memory>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/text/TextHooks.h"

class SelectTool;

// The design's selection tool, when it is one; null otherwise.
SelectTool* SelectToolOf(Design* design);
// The current design's.
SelectTool* CurrentSelectTool();

// The selection of the design's tool, its changes and the delivery of the design's events;
// every other question goes on to the hooks installed before these (or to the defaults).
class SelectionDesignHooks : public DesignHooks {
public:
    void SetNext(DesignHooks* next) { next_ = next; }

    void FlushObservers(ObserverMgr* mgr) override;
    void ResumeSelectTool(Tool* tool) override;
    void SuspendSelectTool(Tool* tool) override;
    void GetSelection(Tool* selectTool, std::vector<DrawObj*>& out) override;
    void ClearSelection(Tool* selectTool) override;
    // An object whose flag the caller set joins as it is; any other is added without the mask.
    bool Select(Tool* selectTool, DrawObj* obj) override;
    bool Deselect(Tool* selectTool, DrawObj* obj) override;
    void UpdateSelectionFrame(Tool* selectTool) override;

    ObserverMgr* CreateObserverMgr(Design* design) override;
    void DeleteObserverMgr(ObserverMgr* mgr) override;
    NetClassMgr* CreateNetClassMgr(Design* design, uint32_t buckets) override;
    int32_t GetFirstFreeNetClassIndex(NetClassMgr* mgr) override;
    void DeleteNetClassMgr(NetClassMgr* mgr) override;
    FieldMgr* CreateFieldMgr(Design* design) override;
    void DeleteFieldMgr(FieldMgr* mgr) override;
    void SetFieldValue(FieldMgr* mgr, uint32_t fieldId, const char* value) override;
    bool ReadFieldTable(FieldMgr* mgr, FileObj* stream) override;
    GridMngr* CreateGridMngr(Design* design) override;
    void DeleteGridMngr(GridMngr* mgr) override;
    bool IsToolActive(Tool* tool) override;
    int32_t GetToolMode(Tool* tool) override;
    int32_t GetMacroState() override;
    void MacroWriteCommand(const char* text) override;
    bool MacroEndLine() override;
    void ErrorBox(uint32_t messageId) override;
    void ErrorBoxName(uint32_t messageId, const char* name) override;
    int32_t WarningBox(uint32_t messageId) override;
    bool HasMainWindow() override;
    void RebuildTable(DrawObj* table) override;
    void RegenerateDiagram(DrawObj* diagram) override;
    void RefreshTitleSheet(Layer* layer) override;
    bool AddObjectToDesign(NetMgr* mgr, DrawObj* obj) override;
    bool RemoveObjectFromDesign(NetMgr* mgr, DrawObj* obj) override;
    void ClearUndoHistory() override;
    void RedrawAllViews() override;
    void RefreshDesignPanels(Design* design) override;
    void DropDesignPanels(Design* design) override;

private:
    DesignHooks& Next() { return next_ != nullptr ? *next_ : defaults_; }

    DesignHooks* next_ = nullptr;
    DesignHooks defaults_;
};

// The main frame's questions: the design's undo history, nets and components, whether a
// gesture is under way, and the popup items.
class SelectionFrameHooks : public MainFrameHooks {
public:
    bool CanUndo(Design* design) override;
    bool CanRedo(Design* design) override;
    int32_t CountNets(Design* design) override;
    int32_t CountComponents(Design* design) override;
    bool IsSelectToolBusy(Tool* selectTool) override;
    bool RunSelectPopupCommand(Tool* selectTool, uint32_t itemId) override;
    // A text tool that is replaced places the text its dialog still holds.
    void CommitPendingText(Tool* textTool) override;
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

// The text properties dialog: modeless beside the view over the selected texts, modal over
// the prototype of new texts. Every other question goes on to the hooks installed before.
class SelectionTextHooks : public TextHooks {
public:
    void SetNext(TextHooks* next) { next_ = next; }

    DrawObj* GetCurrentObject(int32_t kind) override { return Next().GetCurrentObject(kind); }
    bool SetCurrentObject(DrawObj* object) override { return Next().SetCurrentObject(object); }
    // The prototype's dialog; a modal run over a selection is not one this dialog has.
    int32_t RunTextDialog(MorvelText* prototype, bool selectionMode) override;
    void ShowTextDialogModeless(std::unique_ptr<MorvelText> prototype,
                                std::vector<std::unique_ptr<MorvelText>> clones) override;
    int32_t RunAttrDialog(Attr* prototype, bool defaultsMode) override {
        return Next().RunAttrDialog(prototype, defaultsMode);
    }
    int32_t RunFieldDialog(Field* prototype) override { return Next().RunFieldDialog(prototype); }
    bool RunTextStyleDialog(TextStyle* style, plat::Window* parent) override {
        return Next().RunTextStyleDialog(style, parent);
    }
    int32_t RunCurrentTextStyleDialog() override { return Next().RunCurrentTextStyleDialog(); }

private:
    TextHooks& Next() { return next_ != nullptr ? *next_ : defaults_; }

    TextHooks* next_ = nullptr;
    TextHooks defaults_;
};

// Installs the design's, the main frame's, the drawing objects', the texts' and the shell's
// hooks above (the environment made later passes its texts' dialogs on to them);
// the destructor puts back what was there. The design's hooks pass on to those installed
// before them, so a program installs its own design hooks first. The shell's hooks go in first so that a main frame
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
    SelectionTextHooks texts_;
    DesignHooks* previousDesign_ = nullptr;
    TextHooks* previousTexts_ = nullptr;
    MainFrameHooks* previousFrame_ = nullptr;
    DrawObjShellHooks* previousObjects_ = nullptr;
    ShellHooks* previousShell_ = nullptr;
};

// The port's questions, for the program's port hooks to pass on: the bounds of the current
// design's selection, and taking the drawn cursor away before an area is painted over.
bool GetCurrentSelectionBounds(GenRect& bounds);
void HideCurrentCursorFeedback();
