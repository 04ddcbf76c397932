// The state colour of documentation point symbols.
#include "cmn/docobjects/PointColour.h"

#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

plat::Colour DocPointColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                            plat::Colour defaultColour, bool& xorSet) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    xorSet = false;
    if (!drawing) {
        ZASSERT(!obj.IsDragging());
        return display->BackgroundColor();
    }
    if (obj.IsDragging()) {
        CurrentPort->SetRop(APort::kRopXor);
        xorSet = true;
        return 0xFFFFFF;
    }
    if (useGiven) {
        return given;
    }
    if (obj.IsSelected()) {
        return display->SelectionColor();
    }
    if (obj.GetHighlight() != 0) {
        return display->PaletteColor(obj.GetHighlight());
    }
    return display->IsDimming() ? display->DimColor(defaultColour) : defaultColour;
}
