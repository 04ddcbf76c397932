// Prototypes kept by the environment.
#include "Sch/objects/Prototype.h"

#include "cmn/database/DrawObj.h"
#include "cmn/text/TextHooks.h"

// Asks the environment first, so make runs only when nothing is held; the result is null when make
// fails or the environment refuses the new object.
DrawObj* EnvironmentPrototype(int32_t kind, DrawObj* (*make)()) {
    TextHooks& environment = GetTextHooks();
    if (DrawObj* held = environment.GetCurrentObject(kind)) {
        return held;
    }
    DrawObj* fresh = make();
    if (fresh != nullptr && !environment.SetCurrentObject(fresh)) {
        delete fresh;
        return nullptr;
    }
    return fresh;
}
