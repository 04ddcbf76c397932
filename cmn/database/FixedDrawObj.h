// A drawing object that no edit reaches: placeholders, obstacles and index entries. It refuses
// every drag, move and turn, and draws nothing unless a derived class says otherwise.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"

class FixedDrawObj : public DrawObj {
public:
    void Draw(int32_t, int32_t) override {}
    void Erase() override {}
    bool BeginDrag(const AppPoint&) override { return false; }
    bool DragTo(const AppPoint&) override { return false; }
    bool EndDrag(const AppPoint&) override { return false; }
    bool BeginMove(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool MoveBy(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool EndMove(const AppPoint&, const AppPoint&, const AppRect*) override { return false; }
    bool Translate(const AppPoint&, int32_t) override { return false; }
    bool Rotate(int32_t, const AppPoint*, int32_t) override { return false; }
    bool Rotate90(const AppPoint*, int32_t) override { return false; }
};
