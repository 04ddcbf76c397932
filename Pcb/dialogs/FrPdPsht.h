// The free pad sheet (template 490): the pad page (template 489) and the net page over a
// template pad, a merged copy of the selected pads or the prototype for new ones. It only
// shows: OK is hidden and Cancel closes it.
#pragma once

#include <cstdint>
#include <memory>

#include "Pcb/dialogs/PadViaSheet.h"
#include "cmn/dialogs/MorvelPropertyPage.h"

class PadVia;
class PcbNetPropertyPage;

class FreePadPropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 489;
    static constexpr uint32_t kStyle = 2014;
    static constexpr uint32_t kNumber = 2133;
    static constexpr uint32_t kName = 3474;
    static constexpr uint32_t kX = 2134;
    static constexpr uint32_t kY = 2135;
    static constexpr uint32_t kRotation = 2752;
    static constexpr uint32_t kDrillTool = 2754;
    static constexpr uint32_t kNetName = 2749;
    static constexpr uint32_t kFlipped = 2982;
    static constexpr uint32_t kFixed = 3528;
    static constexpr uint32_t kStyleButton = 2378;
    static constexpr int32_t kMaxNumber = 10000;
    // Messages: a pad name, a pad number that is no number, one above 10000.
    static constexpr uint32_t kBadName = 5060;
    static constexpr uint32_t kBadNumber = 5025;
    static constexpr uint32_t kNumberTooLarge = 5674;
    // The name shown for pads whose names differ.
    static constexpr uint32_t kMixedName = 55784;
    // Captions of the page: pads of a selection, the prototype of new pads.
    static constexpr uint32_t kCaption = 2742;
    static constexpr uint32_t kPrototypeCaption = 2743;

    FreePadPropertyPage(MorvelPropertySheet* sheet, PadVia* pad, bool selection, int32_t mode);
    void SetNetPage(PcbNetPropertyPage* page) { netPage = page; }

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void LoadValues();
    bool ApplyName();
    bool ApplyNumber();

    PadVia* pad;
    bool selection;
    int32_t mode;
    PcbNetPropertyPage* netPage = nullptr;
};

class FreePadPropertySheet : public PadViaPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 490;

    FreePadPropertySheet(PadVia* pad, bool selection, plat::Window* parent = nullptr,
                         int32_t mode = 0, bool netPageDisabled = false);
    FreePadPropertyPage* GetPadPage() const;

protected:
    std::unique_ptr<MorvelPropertyPage> MakeObjectPage(PcbNetPropertyPage* netPage) override;
    uint32_t ObjectPageTemplate() const override { return FreePadPropertyPage::kTemplateId; }

private:
    int32_t mode;
};
