// The objects of a selection (a collection of drawing objects) when all are of one kind, as
// the properties operations that merge a selection into one prototype need them.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/DrawObj.h"
#include "cmn/MorvelCollection.h"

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
