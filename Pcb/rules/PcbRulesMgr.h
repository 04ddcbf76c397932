// The board rules manager: the value of a rule for a net, a class, a layer or a pair of
// objects, found by walking the levels that hold rules in a fixed order, with a one-line
// explanation of where it came from; the largest clearance of the design; and the router's
// cache of pair clearances.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cmn/rules/RulesMgr.h"

class AttrMgr;
class DrawObj;
class Pattern;
class Room;

class PcbRulesMgr : public RulesMgr {
public:
    // Clearance rule ids.
    static constexpr int32_t kDefaultClearance = 14550;
    static constexpr int32_t kPadToPad = 14554;
    static constexpr int32_t kPadToLine = 14555;
    static constexpr int32_t kLineToLine = 14556;
    static constexpr int32_t kPadToVia = 14557;
    static constexpr int32_t kViaToLine = 14558;
    static constexpr int32_t kViaToVia = 14559;
    static constexpr int32_t kBoardEdge = 14708;
    // Value types: 0 to 4 a length in that unit, 5 in the display unit, 6 a layer name,
    // 7 a via style name.
    static constexpr int32_t kTypeDisplayUnit = 5;
    static constexpr int32_t kTypeLayer = 6;
    static constexpr int32_t kTypeViaStyle = 7;
    // A whole number as written (counts).
    static constexpr int32_t kTypeInteger = 8;
    // The text of the rule value the last lookup found, as written (the checks quote it).
    static const std::string& LastValueText();

    // 1 pad, 2 via, 4 line and other copper, 8 keepout, 0 other.
    static int32_t ClearanceClassOf(int32_t kind);
    // The pair rule of two clearance classes; 0 with a keepout.
    static int32_t PairRule(int32_t classA, int32_t classB);

    bool GetDesignRule(int32_t id, int32_t& value, int32_t type, std::string* why = nullptr);
    bool GetLayerRule(int32_t id, int32_t layer, int32_t& value, int32_t type,
                      std::string* why = nullptr);
    bool GetNetLayerRule(int32_t id, int32_t net, int32_t layer, int32_t& value, int32_t type,
                         std::string* why = nullptr);
    bool GetClassLayerRule(int32_t id, int32_t netClass, int32_t layer, int32_t& value,
                           int32_t type, std::string* why = nullptr);
    // The component's own attribute, then the layer (when not 0), then the design.
    bool GetComponentRule(int32_t id, const Pattern* component, int32_t layer, int32_t& value,
                          int32_t type, std::string* why = nullptr);
    // The room's own attribute as a length, then the layer (when not 0), then the design.
    bool GetRoomRule(int32_t id, const Room* room, int32_t layer, int32_t& value, int32_t type);
    // The clearance between two objects on the layer (0 or more).
    int32_t GetClearance(const DrawObj* a, const DrawObj* b, int32_t layer,
                         std::string* why = nullptr);
    int32_t GetMaxClearance();
    void RecomputeMaxClearance() override;
    // The recompute the route front end makes before each route: the nets' share is read
    // again only when an attribute list or a set has changed since it was last read, or the
    // nets come from elsewhere.
    void RefreshMaxClearance();
    void OnRuleAdded(const Attr* attr) override;
    void OnRuleRemoved(const Attr* attr) override;
    std::string GetLayerName(int32_t layer) const;

    // The router's cache: switching it either way empties it.
    void SetCacheEnabled(bool on);
    bool IsCacheEnabled() const { return cacheEnabled_; }

private:
    using Key = std::tuple<int32_t, int32_t, int32_t, int32_t>;

    // One side: the net, its class, the layer's own value, the design's default.
    int32_t SideClearance(int32_t rule, int32_t net, int32_t layer, std::string* why);
    bool GetNetClearance(int32_t rule, int32_t net, int32_t& value, std::string* why);
    bool GetClassClearance(int32_t rule, int32_t netClass, int32_t& value, std::string* why);
    bool GetClassToClassClearance(int32_t rule, int32_t classA, int32_t classB, int32_t& value,
                                  std::string* why);
    bool GetLayerClearance(int32_t rule, int32_t layer, int32_t& value, std::string* why);

    // The largest clearance of the nets' own rules, and what it was read under.
    struct NetsClearance {
        const void* hooks = nullptr;
        const void* design = nullptr;
        const void* nets = nullptr;
        uint64_t changes = 0;
        int32_t largest = -1;
    };

    int32_t NetsLargestClearance();
    // The classes', the class pairs', the signal layers' and the design's rules.
    static int32_t OtherLargestClearance();

    std::map<Key, int32_t> clearanceCache_;
    bool cacheEnabled_ = false;
    int32_t maxClearance_ = -1;
    // The nets of the last recompute: the route front end asks for one on every route, and
    // its room is kept rather than allocated each time.
    std::vector<int32_t> netScratch_;
    NetsClearance netsClearance_;
};
