// The board's rules pages: nets marked "N", classes "N" and class pairs "C"; the per-layer
// rules list has tab stops; leaving a page that changed rules recomputes the board's largest
// clearance. The nets page's button runs the modify-net dialog, the classes page's the board's
// net class dialog.
#pragma once

#include "cmn/rulesdialogs/ClassPg.h"
#include "cmn/rulesdialogs/ClsClsPg.h"
#include "cmn/rulesdialogs/NetPg.h"

class PcbNetRulesPage : public NetRulesPage {
public:
    static constexpr uint32_t kBoardTemplateId = 347;
    explicit PcbNetRulesPage(MorvelPropertySheet* sheet) : NetRulesPage(sheet) {}

protected:
    std::string GetRulesMarker() const override { return "N"; }
    void InitLayerRulesList() override;
    void OnRulesChanged() override;
    bool RunItemEditor() override;
};

class PcbNetClassRulesPage : public NetClassRulesPage {
public:
    static constexpr uint32_t kBoardTemplateId = 348;
    explicit PcbNetClassRulesPage(MorvelPropertySheet* sheet) : NetClassRulesPage(sheet) {}

protected:
    std::string GetRulesMarker() const override { return "N"; }
    void InitLayerRulesList() override;
    void OnRulesChanged() override;
    bool RunItemEditor() override;
};

class PcbClassToClassRulesPage : public ClassToClassRulesPage {
public:
    static constexpr uint32_t kBoardTemplateId = 351;
    explicit PcbClassToClassRulesPage(MorvelPropertySheet* sheet) : ClassToClassRulesPage(sheet) {}

protected:
    std::string GetRulesMarker() const override { return "C"; }
    void InitLayerRulesList() override;
    void OnRulesChanged() override;
};
