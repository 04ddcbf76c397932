// The part that the title-tip list boxes share over their framework list class: the tips of
// clipped items under the mouse, hidden on keys, mouse buttons, lost focus and destruction.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ListTitleTips.h"
#include "platform/framework/Message.h"

template <class List>
class TitleTipList : public List {
public:
    TitleTipList(uint32_t id, uint64_t style, ListTitleTips::Margins margins)
        : List(id, style), tips_(*this, margins, [this] { return TextInset(); }) {
        this->MapMessage(plat::kMsgMouseMove, [this](const plat::Message& m) -> int64_t {
            const plat::Point point{plat::PointX(m.second), plat::PointY(m.second)};
            return tips_.OnMouseMove(point) ? this->DefaultMessage(m) : 0;
        });
        this->MapMessage(plat::kMsgKeyDown, [this](const plat::Message& m) {
            tips_.Hide();
            return this->DefaultMessage(m);
        });
        this->MapMessage(plat::kMsgKillFocus, [this](const plat::Message& m) {
            const int64_t result = this->DefaultMessage(m);
            tips_.OnFocusLost(static_cast<plat::WindowId>(m.first));
            return result;
        });
        this->MapMessage(plat::kMsgDestroy, [this](const plat::Message& m) {
            tips_.OnDestroy();
            return this->DefaultMessage(m);
        });
    }
    ~TitleTipList() override { this->DestroyUnmapped(); }

    // The tip for the item, or none for -1.
    void ShowTip(int32_t index) { tips_.ShowTip(index); }
    const TitleTip& Tip() const { return tips_.Tip(); }

protected:
    // The width at the left of each item that is not its text.
    virtual int32_t TextInset() { return 0; }
    bool PreTranslateMessage(const plat::Message& message) override {
        tips_.PreTranslate(message);
        return List::PreTranslateMessage(message);
    }

private:
    ListTitleTips tips_;
};
