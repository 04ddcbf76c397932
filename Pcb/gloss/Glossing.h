// The glossing engine: tidies the copper of a new route (or of a push) right after it was
// laid, by running the switched-on glossing phases in their fixed order over every chain of
// connected octilinear segments the route's lines belong to. A program-wide singleton whose
// clients set its options and level before each run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Pcb/gloss/GlossingChain.h"

class DrawObj;
class GlossingPhase;
class Line;
class PcbConfigMgr;
class PcbDesign;
class ViolationDetector;

// Raised inside a run to abandon it; the engine turns it into a false result.
enum class GlossException { kAbandoned };

class GlossInterface {
public:
    virtual ~GlossInterface() = default;
    virtual void SetLevel(int32_t level) = 0;
    virtual int32_t GetLevel() const = 0;
    virtual void EnableAll() = 0;
    virtual void DisableAll() = 0;
    virtual void SetOption(int32_t code, bool on) = 0;
    virtual int32_t GetNet() const = 0;
    virtual int32_t GetMaxClearance() const = 0;
    virtual ViolationDetector* GetDetector() const = 0;
    virtual bool Run(const std::vector<DrawObj*>& routeObjects, int32_t net,
                     ViolationDetector* detector, int32_t maxClearance, PcbConfigMgr* config,
                     PcbDesign* design) = 0;
    virtual int32_t MinSegmentLength(const Line& a, const Line& b) const = 0;
    virtual int32_t GetStartStamp() const = 0;
};

class GlossEngine : public GlossInterface {
public:
    // Option codes; 4 names no phase.
    static constexpr int32_t kLoop = 0;
    static constexpr int32_t kCollinear = 1;
    static constexpr int32_t kTopHat = 2;
    static constexpr int32_t kAcute = 3;
    static constexpr int32_t kOrthoCorner = 5;
    static constexpr int32_t kShortTrace = 6;
    static constexpr int32_t kOptionCount = 7;
    // 25 mil.
    static constexpr int32_t kMinimumLength = 63500;
    // The tool kind of the manual route tool.
    static constexpr int32_t kRouteToolKind = 50;

    static GlossEngine* Instance();

    GlossEngine();
    GlossEngine(const GlossEngine&) = delete;
    GlossEngine& operator=(const GlossEngine&) = delete;
    ~GlossEngine() override = default;

    // 0 switches glossing off; 2 makes the sweeps repeat three times instead of two.
    void SetLevel(int32_t value) override { level = value; }
    int32_t GetLevel() const override { return level; }
    void EnableAll() override;
    void DisableAll() override;
    // Codes outside 0..3, 5 and 6 are reported and change nothing.
    void SetOption(int32_t code, bool on) override;
    bool GetOption(int32_t code) const;
    int32_t GetNet() const override { return net; }
    int32_t GetMaxClearance() const override { return maxClearance; }
    ViolationDetector* GetDetector() const override { return detector; }
    // Glosses the octilinear netted lines among the route objects; false only when the run
    // was abandoned (its open batches rolled back first), true otherwise, also when nothing
    // changed.
    bool Run(const std::vector<DrawObj*>& routeObjects, int32_t net, ViolationDetector* detector,
             int32_t maxClearance, PcbConfigMgr* config, PcbDesign* design) override;
    // The largest of twice either width and 25 mil.
    int32_t MinSegmentLength(const Line& a, const Line& b) const override;
    // The net manager's batch counter at the start of the current run.
    int32_t GetStartStamp() const override { return startStamp; }

    // The phase list of the last run, in running order.
    const std::vector<GlossingPhase*>& GetPhases() const { return phases; }
    // The phase instance of an option code; the phases' own Instance()s unless replaced (a
    // null phase restores the instance).
    GlossingPhase* GetPhase(int32_t code) const;
    void SetPhase(int32_t code, GlossingPhase* phase);

    // Runs the phases over one chain; true when any of them changed it.
    bool GlossChain(GlossingChain& chain);
    // The route's octilinear lines with a net, newest creation stamp first.
    void CollectLines(const std::vector<DrawObj*>& routeObjects, std::vector<Line*>& lines) const;

private:
    void BuildPhaseList();
    bool OrthoCornerApplies() const;
    // Runs the phase and, after a change, the Collinear phase once unless it was that one.
    bool RunPhase(GlossingPhase* phase, GlossingChain& chain);
    void Sweep(GlossingChainList& chains, int32_t passes);

    std::array<uint8_t, kOptionCount> options{};
    std::array<GlossingPhase*, kOptionCount> replacedPhases{};
    int32_t level = 1;
    PcbDesign* design = nullptr;
    PcbConfigMgr* config = nullptr;
    ViolationDetector* detector = nullptr;
    int32_t net = 0;
    int32_t maxClearance = 0;
    int32_t startStamp = 0;
    int32_t minimumLength = kMinimumLength;
    std::vector<GlossingPhase*> phases;
};
