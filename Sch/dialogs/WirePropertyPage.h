// The wire page of the wire sheet (page template 644): the net's name, the label's state and
// text style, the two ends and the width, chosen from 15 mil, 10 mil or typed. The viewer
// shows every value read-only; leaving the page still checks a typed width.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Wire;

class WirePropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 644;
    static constexpr uint32_t kNetName = 4405;
    static constexpr uint32_t kLabelStyle = 4406;
    static constexpr uint32_t kStyleButton = 4204;
    static constexpr uint32_t kFirstX = 4407;
    static constexpr uint32_t kFirstY = 4409;
    static constexpr uint32_t kSecondX = 4408;
    static constexpr uint32_t kSecondY = 4410;
    static constexpr uint32_t kLabelShown = 4486;
    static constexpr uint32_t kWide = 4566;
    static constexpr uint32_t kNarrow = 4567;
    static constexpr uint32_t kUserWidth = 4568;
    static constexpr uint32_t kWidth = 4573;
    // 15 mil and 10 mil; a typed width lies above 0 and at most 100 mil.
    static constexpr int32_t kWideWidth = 38100;
    static constexpr int32_t kNarrowWidth = 25400;
    static constexpr int32_t kMaxWidth = 254000;
    static constexpr uint32_t kInvalidWidth = 5820;

    WirePropertyPage(MorvelPropertySheet* sheet, Wire* prototype, bool multi);
    ~WirePropertyPage() override;
    // The sheet's net page, once both exist.
    void SetNetPage(MorvelPropertyPage* page) { netPage_ = page; }

    bool OnInitPage() override;
    // Takes the label state and a typed width into the template; false (message 5820) for a
    // width the template cannot take.
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowWidth(int32_t width);
    void ShowNetName();
    void ShowLabelStyle();
    void RunTextStyleDialog();

    Wire* prototype_;
    bool multi_;
    MorvelPropertyPage* netPage_ = nullptr;
};
