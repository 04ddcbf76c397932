// The default shell hooks.
#include "cmn/shell/ShellHooks.h"

#include "cmn/shell/Prompt.h"
#include "cmn/shell/ShellOpenTarget.h"
#include "cmn/shell/StatusLine.h"
#include "platform/system/Process.h"

namespace {

// Keeps the rectangle without drawing it.
class PlainDragFrame : public DragFrame {
public:
    // Supplies the behaviour used while no other hooks are installed: prompts and status texts go
    // to the published bars if there are any, and a drag rectangle is kept as two corners.
    // GetShellHooks picks the installed object or the default one on each call.
    explicit PlainDragFrame(const AppPoint& anchor) : anchor_(anchor), corner_(anchor) {}
    void MoveCorner(const AppPoint& corner) override { corner_ = corner; }
    GenRect GetRect() const override {
        GenRect r(anchor_.x, anchor_.y, corner_.x, corner_.y);
        // The free corner may lie on any side of the anchor: anchor (5, 5) with corner (1, 2)
        // gives 1, 2, 5, 5.
        r.Normalize();
        return r;
    }

private:
    AppPoint anchor_;
    AppPoint corner_;
};

ShellHooks defaultHooks;
ShellHooks* installedHooks = nullptr;

}  // namespace

bool ShellHooks::HasPromptBar() {
    return CurrentPromptBar != nullptr;
}

void ShellHooks::ShowPrompt(const std::string& text) {
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->ShowText(text, Prompt::kPlain);
    }
}

void ShellHooks::ClearPrompt() {
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->Clear();
    }
}

bool ShellHooks::HasStatusLine() {
    return CurrentStatusLine != nullptr;
}

void ShellHooks::ShowStatusText(const std::string& text) {
    if (CurrentStatusLine != nullptr) {
        CurrentStatusLine->SetText(text);
    }
}

// True means only that the opening program was started, not that it could show the target.
bool ShellHooks::OpenWithShell(const std::string& target) {
    // Never through a shell: the target stays one argument whatever it holds. An option or a
    // program that the design names is never handed on.
    return !IsRefusedOpenTarget(target) && plat::StartDetachedProgram({"xdg-open", target}).started;
}

// Colour and style go unused because this frame is never drawn.
std::unique_ptr<DragFrame> ShellHooks::CreateDragRect(const AppPoint& anchor, plat::Colour colour,
                                                      int32_t style) {
    return std::make_unique<PlainDragFrame>(anchor);
}

// The hooks must outlive their installation, so the owner takes them out before destroying them.
// Passing the returned pointer back restores the earlier state, null included.
ShellHooks* SetShellHooks(ShellHooks* hooks) {
    ShellHooks* previous = installedHooks;
    installedHooks = hooks;
    return previous;
}

ShellHooks& GetShellHooks() {
    return installedHooks != nullptr ? *installedHooks : defaultHooks;
}
