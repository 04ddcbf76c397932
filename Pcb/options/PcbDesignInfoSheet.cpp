// The board's design information sheet.
#include "Pcb/options/PcbDesignInfoSheet.h"

#include <memory>

#include "Pcb/options/DesignStatistics.h"
#include "cmn/shell/WinUtil.h"

bool PcbDesignInfoSheet::OnInitControls() {
    fieldsMode_ = 1;
    if (!DesignInfoSheet::OnInitControls()) {
        return false;
    }
    // Added after the sheet chose its page: a remembered statistics tab gives the first page.
    AddTabText(LoadResString(kStatisticsTab));
    AddPage(DesignStatistics::kTemplateId, std::make_unique<DesignStatistics>(this));
    return true;
}
