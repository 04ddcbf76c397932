// A count, for the whole process, of the changes that answers read off many objects of a
// design depend on: texts (an attribute's name and value among them), attribute lists and the
// members of sets. Such an answer can be kept while the count stays the same.
#pragma once

#include <cstdint>

class DataChangeCount {
public:
    static uint64_t Value() { return value_; }
    static void Note() { ++value_; }

private:
    static inline uint64_t value_ = 0;
};
