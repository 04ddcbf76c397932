// Iterator over a MorvelArray with a cursor of its own; holes come back as null items.
#pragma once

#include <cstdint>

#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelIter.h"

class MorvelIterArray : public MorvelIter {
public:
    // The array is not owned and may be null.
    explicit MorvelIterArray(const MorvelArray* array) : array(array) {}
    ~MorvelIterArray() override { array = nullptr; }

    bool First(void** out) override;
    bool Next(void** out) override;
    bool Prev(void** out) override;
    bool Last(void** out) override;
    bool Current(void** out) override;

    int32_t GetCursor() const { return cursor; }

private:
    const MorvelArray* array;
    int32_t cursor = 0;
};
