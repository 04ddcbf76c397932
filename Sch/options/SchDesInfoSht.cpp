// The schematic's design information sheet and the pages of its design rules sheet.
#define ZASSERT_SOURCE "Sch/SchDesInfoSht"
#include "Sch/options/SchDesInfoSht.h"

#include <memory>

#include "Sch/netdialogs/SchNetRulesPage.h"
#include "Sch/options/DsgnStat.h"
#include "Sch/options/SchDesignRulesSheet.h"
#include "cmn/rulesdialogs/ClassPg.h"
#include "cmn/rulesdialogs/ClsClsPg.h"
#include "cmn/rulesdialogs/DefaultRulesPage.h"
#include "cmn/shell/WinUtil.h"

bool SchDesignInfoSheet::OnInitControls() {
    if (!DesignInfoSheet::OnInitControls()) {
        return false;
    }
    // Added after the sheet chose its page: the start on the fourth tab finds it not yet there.
    auto page = std::make_unique<DesignStatisticsPage>(this);
    AddTabText(LoadResString(kStatisticsTab));
    AddPage(DesignStatisticsPage::kPageId, std::move(page));
    return true;
}

bool SchDesignRulesSheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    AddPage(kDefaultRulesPageId, std::make_unique<DefaultRulesPage>(this, DesignRules()));
    AddPage(kNetClassPageId, std::make_unique<NetClassRulesPage>(this));
    AddPage(kNetPageId, std::make_unique<SchNetRulesPage>(this));
    AddPage(kClassPairPageId, std::make_unique<ClassToClassRulesPage>(this));
    return MorvelPropertySheet::OnInitControls();
}
