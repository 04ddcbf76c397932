// The net rule checks of the board: the via rules of each net (the style its vias must have and
// how many it may have) and the width rules of its lines and arcs (exact, minimum and maximum
// width by net and layer). DrcMgr::CheckNetVias and DrcMgr::CheckTraceWidths run them.
#pragma once

#include <cstdint>

class DrawObj;
class DrcMgr;
class Line;
class PcbDesign;
class PcbNet;

class DrcNetRules {
public:
    // Rule ids.
    static constexpr int32_t kMaxViaCount = 14625;
    static constexpr int32_t kViaStyle = 14650;
    static constexpr int32_t kExactWidth = 14652;
    static constexpr int32_t kMaxWidth = 14653;
    static constexpr int32_t kMinWidth = 14654;

    DrcNetRules(DrcMgr& mgr, PcbDesign& design) : mgr_(mgr), design_(design) {}

    void CheckNetVias();
    void CheckNetVias(PcbNet& net);
    // Clears the width-rules-present flag first.
    void CheckTraceWidths();
    // Judges one line or arc of the net; sets the flag when the object has a width rule.
    void CheckTraceWidth(PcbNet& net, DrawObj& object);
    // Some pad or via of the line's net holds both its end points on its layer.
    bool IsLineInsidePad(const Line& line, PcbNet& net) const;

    bool WidthRulesPresent() const { return widthRulesPresent_; }

private:
    DrcMgr& mgr_;
    PcbDesign& design_;
    bool widthRulesPresent_ = false;
};
