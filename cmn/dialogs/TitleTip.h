// The title tip: a small popup laid over a clipped list item that shows its whole text, in the
// owner's font and the tip colours. It hides itself once the mouse has rested for 3 seconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/Window.h"

class TitleTip : public plat::Window {
public:
    static constexpr uint32_t kRestTimer = 1;
    static constexpr uint32_t kRestMs = 3000;

    TitleTip();
    ~TitleTip() override;

    // Hidden, owned by the window.
    bool Create(plat::Window& owner);
    // At the screen rectangle moved sideways onto the screen, without taking the focus; the
    // rest timer starts again.
    void Show(plat::Rect screen);
    using plat::Window::Show;
    void Hide();
    // The holder takes the mouse capture while the tip shows (noting the pointer there, unless
    // it held the capture already) and gives it up once the tip hides; answers whether it
    // holds it.
    bool FollowCapture(plat::Window& holder, bool capturing, plat::Point& lastMouse) const;

    // The text to show.
    std::string text;

private:
    void Paint();
    void OnRestTimer();

    plat::Point pointerAtShow_;
};
