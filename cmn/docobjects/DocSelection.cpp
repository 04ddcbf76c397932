// The selection a properties operation works on.
#include "cmn/docobjects/DocSelection.h"

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelCollection.h"

std::vector<DrawObj*> SelectedObjects(MorvelCollection* selection) {
    std::vector<DrawObj*> objects;
    if (selection != nullptr) {
        void* item = nullptr;
        for (bool more = selection->First(&item); more; more = selection->Next(&item)) {
            if (item != nullptr) {
                objects.push_back(static_cast<DrawObj*>(item));
            }
        }
        return objects;
    }
    if (Design* design = CurrentDesign) {
        GetDesignHooks().GetSelection(design->selectTool, objects);
    }
    return objects;
}
