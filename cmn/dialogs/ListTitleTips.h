// The title tips of a list box: the whole text of the item under the mouse in a tip laid over
// the item when the item is too narrow for it. While the tip shows the list holds the mouse
// capture, so that the move leaving the item reaches it.
#pragma once

#include <cstdint>
#include <functional>

#include "cmn/dialogs/TitleTip.h"
#include "platform/framework/ListBox.h"

class ListTitleTips {
public:
    // How much the tip is larger than the text on each side.
    struct Margins {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };
    // The width at the left of each item that is not text (a check box); 0 for none.
    using TextInset = std::function<int32_t()>;

    ListTitleTips(plat::ListBox& list, Margins margins, TextInset inset);
    ListTitleTips(const ListTitleTips&) = delete;
    ListTitleTips& operator=(const ListTitleTips&) = delete;

    // The mouse moved to the client point. False, nothing done, for the same point again or
    // while the program is not the active one; then the list's own handling does not run.
    bool OnMouseMove(plat::Point point);
    // The tip for the item, or none for -1.
    void ShowTip(int32_t index);
    void Hide();
    // Focus went to the window (its id): the tip hides unless the focus went to it.
    void OnFocusLost(plat::WindowId newFocus);
    void OnDestroy();
    // For messages on their way to the list: a mouse button hides the tip.
    void PreTranslate(const plat::Message& message);

    const TitleTip& Tip() const { return tip_; }
    bool IsCapturing() const { return capturing_; }

private:
    void FollowCapture();

    plat::ListBox& list_;
    Margins margins_;
    TextInset inset_;
    plat::Point lastMouse_{-1, -1};
    bool capturing_ = false;
    TitleTip tip_;
};
