// The board design's report manager: the board viewer's default report definitions and the
// component, net and room attributes that report fields can name.
#pragma once

#include <vector>

#include "cmn/reports/ReportMgr.h"

class Design;
class NetMgr;

class PcbReportMgr : public ReportMgr {
public:
    // The design whose board is asked; null means the current design. Starts with the
    // default definitions.
    explicit PcbReportMgr(Design* design = nullptr);
    ~PcbReportMgr() override;

    // Over the board's components of a normal library component, its nets and its rooms; the
    // first attribute of each name (ignoring case) stands for the name.
    std::vector<Attr*> GetComponentAttributes() override;
    std::vector<Attr*> GetNetAttributes() override;
    std::vector<Attr*> GetRoomAttributes() override;
    ReportDefinitionList CreateDefaultDefinitions() override;
    // Reports made without showing the dialog. Text reports go beside the design, named
    // after it with the definition's file name as the extension.
    void RunReport(const AString& name) override;
    void RunAllReports() override;
    void Run(const AString& name) override;

private:
    Design* GetDesign() const;
    // The design's net manager; null (an internal failure) when there is none.
    NetMgr* Nets() const;

    Design* design_;
};

// The board document's share in making its managers: its variants manager (registered with
// the design's observers) and its report manager, each made only when the design has none.
void CreateBoardReportManagers(Design* design);
