// What the properties operations of drawing objects share: the selected objects when all are
// of one kind, the environment's block filter object of a kind, and the answer of the
// operation's numeric form.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"

// In the collection's order; empty when it is empty or holds an object of another kind.
template <class T>
std::vector<T*> SelectionOfKind(MorvelCollection& selection, int32_t kind) {
    std::vector<T*> objects;
    void* item = nullptr;
    for (bool more = selection.First(&item); more; more = selection.Next(&item)) {
        auto* object = static_cast<DrawObj*>(item);
        if (object == nullptr || object->GetKind() != kind) {
            return {};
        }
        objects.push_back(static_cast<T*>(object));
    }
    return objects;
}

// The environment's filter object of the kind; when it has none, the one make() gives is
// handed to it. Null when none can be made or kept.
template <class T, class Make>
T* FilterObjectOfKind(int32_t kind, Make make) {
    TextHooks& hooks = GetTextHooks();
    if (auto* held = dynamic_cast<T*>(hooks.GetCurrentObject(kind))) {
        return held;
    }
    T* made = make();
    if (made != nullptr && !hooks.SetCurrentObject(made)) {
        delete made;
        return nullptr;
    }
    return made;
}
