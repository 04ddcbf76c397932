// The connection sheet (template 405) that a from-to connection opens: the net page and the
// connection page (template 404) with the connection's ends and what each end lies on. It
// only shows: OK is hidden and Cancel closes it.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class DrawObj;
class PcbFromTo;
class PcbNetPropertyPage;

class ConnectionPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 404;
    static constexpr uint32_t kStartX = 2727;
    static constexpr uint32_t kStartY = 2729;
    static constexpr uint32_t kEndX = 2716;
    static constexpr uint32_t kEndY = 2718;
    static constexpr uint32_t kNetName = 2720;
    static constexpr uint32_t kStartKind = 2725;
    static constexpr uint32_t kStartNode = 2723;
    static constexpr uint32_t kEndKind = 2714;
    static constexpr uint32_t kEndNode = 2712;

    ConnectionPropertyPage(MorvelPropertySheet* sheet, PcbFromTo* fromTo, PcbFromTo* picked);
    void SetNetPage(PcbNetPropertyPage* page) { netPage = page; }
    bool OnInitPage() override;

private:
    void ShowEnd(DrawObj* match, uint32_t kindId, uint32_t nodeId);

    PcbFromTo* fromTo;
    PcbFromTo* picked;
    PcbNetPropertyPage* netPage = nullptr;
};

class ConnectionPropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 405;
    // Cancel's caption once OK is hidden.
    static constexpr uint32_t kCloseText = 25092;

    ConnectionPropertySheet(PcbFromTo* fromTo, PcbFromTo* picked, plat::Window* parent = nullptr);
    PcbNetPropertyPage* GetNetPage() const;

protected:
    bool OnInitControls() override;

private:
    PcbFromTo* fromTo;
    PcbFromTo* picked;
    std::string netName;
};
