// What the pour tests share: a board with the pour's layers, boundary records of nested
// squares, a rule checker and a progress recorder that tests can steer.
#pragma once

#include <string>
#include <vector>

#include "Pcb/pours/BoundaryRecord.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/PourProgress.h"
#include "Pcb/pours/PourRuleChecker.h"
#include "cmn/drawobjects/Line.h"
#include "tests/Pcb/fixtures/BoardFixture.h"

namespace pourtest {

using boardtest::Mil;

// The contour of a square, counter-clockwise from its lower left corner, its start at the
// depth.
inline void AddSquare(std::vector<BoundaryRecord>& records, int32_t x0, int32_t y0, int32_t side,
                      int8_t depth) {
    const AppPoint corners[] = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side},
                                {x0, y0 + side}, {x0, y0}};
    for (int32_t i = 0; i < 5; ++i) {
        BoundaryRecord r;
        r.x = corners[i].x;
        r.y = corners[i].y;
        if (i == 0) {
            r.contourStart = 1;
            r.direction = depth;
        }
        records.push_back(r);
    }
}

inline AppPoly MilRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return AppPoly({{Mil(x0), Mil(y0)}, {Mil(x1), Mil(y0)}, {Mil(x1), Mil(y1)}, {Mil(x0), Mil(y1)}});
}

// Clearances of 10 mil; spokes whose end lies right of the pad (x > padX) break a rule with
// an object of net 9.
class TestRules : public PourRuleChecker {
public:
    TestRules() : previous(SetPourRuleChecker(this)) {}
    ~TestRules() override { SetPourRuleChecker(previous); }
    TestRules(const TestRules&) = delete;
    TestRules& operator=(const TestRules&) = delete;
    int32_t GetLayerClearance(int32_t) override { return layerClearance; }
    int32_t GetClearance(const CopperPour&, const DrawObj&, int32_t) override { return clearance; }
    int32_t GetLargestClearance(const CopperPour&) override { return clearance; }
    void CheckSpoke(const Line& spoke, int32_t, int32_t, std::vector<int32_t>& nets) override {
        ++checks;
        if (violateRightOf != nullptr && spoke.EndPoint().x > violateRightOf->x) {
            nets.push_back(9);
        }
    }
    int32_t layerClearance = 0;
    int32_t clearance = Mil(10);
    const AppPoint* violateRightOf = nullptr;
    int32_t checks = 0;

private:
    PourRuleChecker* previous;
};

class RecordedProgress : public PourProgress {
public:
    RecordedProgress() : previous(SetPourProgress(this)) {}
    ~RecordedProgress() override { SetPourProgress(previous); }
    RecordedProgress(const RecordedProgress&) = delete;
    RecordedProgress& operator=(const RecordedProgress&) = delete;
    bool Begin(bool, uint32_t, int32_t) override {
        ++begun;
        return true;
    }
    bool Show(const std::string& text) override {
        shown.push_back(text);
        return cancelAt < 0 || static_cast<int32_t>(shown.size()) < cancelAt;
    }
    void End() override { ++ended; }
    std::vector<std::string> shown;
    int32_t cancelAt = -1;
    int32_t begun = 0;
    int32_t ended = 0;

private:
    PourProgress* previous;
};

}  // namespace pourtest
