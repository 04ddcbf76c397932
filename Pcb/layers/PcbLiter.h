// The walk over the objects on one board layer within an area: first the layer's own spatial
// index, then the multi-layer's, where pads and vias count only with a shape on the layer and
// patterns are opened into their pads and graphic items.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/database/LocIter.h"
#include "cmn/geometry/AppRect.h"

class DrawObj;
class Locator;
class Pattern;

class PcbLiter {
public:
    // The layer's index (null for layer 0, whose objects the multi-layer pass yields); with
    // padsOnly a pattern yields its pads and nothing else.
    PcbLiter(Locator* layerIndex, int32_t layerNumber, bool padsOnly);
    ~PcbLiter();
    PcbLiter(const PcbLiter&) = delete;
    PcbLiter& operator=(const PcbLiter&) = delete;

    // Each answers the first object or null; kinds is a 0-terminated list or null for all.
    DrawObj* StartHitTest(const AppRect& rect, const int32_t* kinds = nullptr);
    DrawObj* StartTouching(const AppRect& rect, const int32_t* kinds = nullptr);
    DrawObj* StartAll(const int32_t* kinds = nullptr);
    // Null at the end and before a start.
    DrawObj* Next();
    void Reset();
    // Leaves the from-to connections out of every walk from now on.
    void LeaveOutConnections();

private:
    enum class PatternState { Closed, Pads, Pause, Graphics };

    DrawObj* Start(const AppRect& rect, const int32_t* kinds, int32_t mode);
    // From the current multi-layer object on, the next object that passes; null at the end.
    DrawObj* ScanMultiLayer(bool continuePattern);
    DrawObj* Step(DrawObj* fresh);
    void OpenPattern(Pattern* pattern);
    DrawObj* NextPatternCandidate();
    bool Accepts(DrawObj* candidate) const;
    bool PassesQuery(const AppRect& extent) const;
    bool HasListedKind(const DrawObj* obj) const;

    int32_t layer_;
    bool padsOnly_;
    std::unique_ptr<LocIter> own_;
    std::unique_ptr<LocIter> multi_;
    int32_t pass_ = 0;
    int32_t mode_ = LocIter::kIdle;
    AppRect query_;
    const int32_t* kinds_ = nullptr;
    DrawObj* currentMulti_ = nullptr;
    Pattern* pattern_ = nullptr;
    PatternState state_ = PatternState::Closed;
    size_t padCursor_ = 0;
    size_t itemCursor_ = 0;
};
