// Layers: the spatial index and title sheet each layer owns.
#define ZASSERT_SOURCE "cmn/Layer"
#include "cmn/database/Layer.h"

#include <new>

#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "gen/Assert.h"

// Layers own two things here, a spatial index made once from the workspace and a title sheet that
// can be replaced; the destructor deletes both.
Layer::Layer(int32_t number, uint8_t flag) : number(number), flag(flag) {
    SetKind(ObjKind::kLayer);
}

Layer::~Layer() {
    if (index != nullptr) {
        index->RecomputeExtent();
        delete index;
    }
    delete titleSheet;
}

bool Layer::Read(FileObj*) {
    return false;
}

bool Layer::Write(FileObj*) {
    return false;
}

bool Layer::CreateIndex(const AppRect& workspace) {
    if (hasIndex || index != nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    hasIndex = true;
    index = new (std::nothrow) Locator(workspace, true, Locator::kCellSize, Locator::kCellSize,
                                       Locator::kFactor, Locator::kFactor);
    return true;
}

void Layer::SetTitleSheet(TitleSheet* sheet) {
    // Setting the sheet already held must do nothing, or the layer would keep a pointer it had
    // just deleted. Null only drops the old sheet.
    if (sheet != titleSheet) {
        delete titleSheet;
        titleSheet = sheet;
    }
}
