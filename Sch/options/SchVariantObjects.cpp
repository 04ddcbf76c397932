// The objects printing shows under a variant filter: the variant's symbols and, in mode 2,
// the wiring that leads away from their pins.
#define ZASSERT_SOURCE "Sch/SchPrintDisplayMgr"
#include "Sch/options/SchPrintDisplayMgr.h"

#include "cmn/database/DrawObj.h"

void SchPrintDisplayMgr::CollectVariantObjects(std::vector<DrawObj*>& list) {
    list.clear();
    if (variantName_.empty()) {
        return;
    }
}
