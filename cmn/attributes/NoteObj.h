// One numbered note of a note list: its text and the symbol drawn around its number.
#pragma once

#include <cstdint>
#include <string>

struct NoteObj {
    std::string text;
    // 0 none, 1 square, 2 circle, 3 triangle; other values draw no symbol.
    int32_t shape = 0;
};
