// The schematic viewer's view manager: a redraw shows the current sheet of the current design
// (its title sheet, or the design's, then its objects as its spatial index gives them with the
// junction dots over the other plain objects, then the highlighted and the selected objects it
// deferred) and draws the objects selected in the design manager panel over the dimmed rest.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/view/ViewMgr.h"
#include "gen/GenRect.h"

class DrawObj;
class SchDesign;
class SchDisplayMgr;
class Sheet;

class SelvaneMgr : public ViewMgr {
public:
    // The deferred lists are drawn with an abort poll after this many objects.
    static constexpr int32_t kDeferredPollInterval = 5;

    // The current sheet of the current schematic; the emphasis switch is back as it was on
    // return.
    void DrawDesign(const GenRect* update, const GenRect& clip) override;
    // The object pass over the sheet's index: plain objects drawn at once, junction dots after
    // them, selected and highlighted objects put on the deferred lists. False when the user
    // aborted it; the deferred lists are then empty.
    bool DrawSheetObjects(Sheet& sheet, const GenRect* update, const GenRect& clip);
    // Zooms the current view to the union of the objects' bounds; an empty list zooms to the
    // extent of the design.
    void ZoomToObjects(const std::vector<DrawObj*>& objects);

protected:
    // The abort test (Esc and the zoom keys); true stops the redraw.
    virtual bool PollAbort();

private:
    // The drawing after the emphasis set is known; the emphasis switch may be off for it.
    void DrawSheet(const SchDesign& design, Sheet& sheet, const GenRect* update,
                   const GenRect& clip);
    void DrawTitleSheet(const SchDesign& design, const Sheet& sheet);
    // Takes each object off the list and draws it; false, with both lists emptied, on an abort.
    bool DrawDeferredObjects(MorvelSList& list);
    // The panel's selection on the sheet: what the drawing emphasises.
    std::vector<DrawObj*> CollectEmphasisSet(const SchDesign& design, const Sheet& sheet);
    void DrawEmphasised(const SchDesign& design, SchDisplayMgr* display);

    std::vector<DrawObj*> emphasisSet_;
    // The junction dots of the object pass, kept (with their room) from one redraw to the next.
    std::vector<DrawObj*> junctions_;
};

// The program's view manager as the schematic's; null when it is another kind or absent.
SelvaneMgr* TheSelvaneMgr();
