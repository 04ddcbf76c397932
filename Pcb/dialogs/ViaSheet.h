// The via sheet (template 562): the via page (template 561) and the net page over a template
// via, a merged copy of the selected vias or the prototype for new ones. It only shows: OK is
// hidden and Cancel closes it.
#pragma once

#include <cstdint>
#include <memory>

#include "Pcb/dialogs/PadViaSheet.h"
#include "cmn/dialogs/MorvelPropertyPage.h"

class PadVia;
class PcbNetPropertyPage;

class ViaPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 561;
    static constexpr uint32_t kStyle = 2073;
    static constexpr uint32_t kX = 2248;
    static constexpr uint32_t kY = 2249;
    static constexpr uint32_t kRotation = 2887;
    static constexpr uint32_t kDrillTool = 2889;
    static constexpr uint32_t kNetName = 2885;
    static constexpr uint32_t kFlipped = 3126;
    static constexpr uint32_t kFixed = 3529;
    static constexpr uint32_t kStyleButton = 2546;
    // Captions of the page: vias of a selection, the prototype of new vias.
    static constexpr uint32_t kCaption = 2744;
    static constexpr uint32_t kPrototypeCaption = 2745;

    ViaPropertyPage(MorvelPropertySheet* sheet, PadVia* via, bool selection);
    void SetNetPage(PcbNetPropertyPage* page) { netPage = page; }

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void LoadValues();

    PadVia* via;
    bool selection;
    PcbNetPropertyPage* netPage = nullptr;
};

class ViaPropertySheet : public PadViaPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 562;

    ViaPropertySheet(PadVia* via, bool selection, plat::Window* parent = nullptr);
    ViaPropertyPage* GetViaPage() const;

protected:
    std::unique_ptr<MorvelPropertyPage> MakeObjectPage(PcbNetPropertyPage* netPage) override;
    uint32_t ObjectPageTemplate() const override { return ViaPropertyPage::kTemplateId; }
};
