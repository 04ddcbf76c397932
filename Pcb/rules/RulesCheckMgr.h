// The rules check manager of the board: the severity of every rule kind, the error numbers in
// use among the design's violation markers, the summary lines of a rules-check report, and
// markers kept inside the workspace. The severity table and the error-number set are the
// shared rules-check core's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/rules/RulesCheckCore.h"

class AppRect;
class DrawObj;
class InfoPoint;
class LayerMgr;

class RulesCheckMgr : public RulesCheckCore {
public:
    // The severity table is one per program.
    static void RegisterRuleKind(int32_t category, int32_t kind, int32_t defaultSeverity,
                                 int32_t severity);
    // Every board kind 57 to 111 with its category and default severity.
    static void RegisterBoardRuleKinds();
    // A kind never registered is an internal error and counts as an error.
    static int32_t GetSeverity(int32_t kind);
    static int32_t GetCategory(int32_t kind);

    // Moves the number up to the smallest error number at or above it that is not in use.
    void NextFreeErrorNumber(int32_t& number);
    // 1 to the size of the set (an internal error otherwise).
    void MarkErrorNumberUsed(int32_t number);
    bool IsErrorNumberUsed(int32_t number) const;
    // The numbers of the violation markers on every layer; numbers below 1 or above the
    // limit are left out.
    void RebuildErrorNumbers(LayerMgr& layers);
    // Moves the marker so that it lies inside the workspace.
    static void KeepMarkerInWorkspace(DrawObj& marker, const AppRect& workspace);

    void AddSummaryLine(int32_t category, int32_t errors, int32_t warnings, int32_t ignored);
    void ClearSummary() { summary_.clear(); }
    const std::vector<std::string>& GetSummary() const { return summary_; }
    // Null clears the text.
    bool SetText(const char* text);
    const std::string* GetText() const { return text_.get(); }

    // The design's markers that a report matched (not owned), asked once per finding: a flat
    // table by address, which a large report's tens of thousands of questions find at hand.
    void ClearMatchedMarkers();
    void AddMatchedMarker(const InfoPoint* marker);
    bool IsMatchedMarker(const InfoPoint* marker) const;
    size_t MatchedMarkerCount() const { return matchedCount_; }

private:
    size_t MatchedSlot(const InfoPoint* marker) const;

    std::vector<std::string> summary_;
    std::unique_ptr<std::string> text_;
    // A power of two of slots, at most half of them taken; null for a free slot.
    std::vector<const InfoPoint*> matched_;
    size_t matchedCount_ = 0;
};
