// The abstract iterator over object pointers. Each step answers false, leaving the output
// unchanged, when there is no such item.
#pragma once

class MorvelIter {
public:
    virtual ~MorvelIter() = default;
    virtual bool First(void** out) = 0;
    virtual bool Next(void** out) = 0;
    virtual bool Prev(void** out) = 0;
    virtual bool Last(void** out) = 0;
    virtual bool Current(void** out) = 0;
    virtual void Reset() {}
};
