// What the views, tools and grids ask of the parts of the shell around them: the main frame,
// the prompt bar and status line, the event recorder, the keyboard shortcut table, the macro
// writer and the rubber-band rectangle. The owners install the real ones; until then (and in
// tests) the defaults answer as a program without them would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/geometry/AppPoint.h"
#include "cmn/view/KeyInfo.h"
#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"

// A rubber-band rectangle anchored at a world point; deleting it takes it off the view.
class DragFrame {
public:
    virtual ~DragFrame() = default;
    // Moves the free corner, erasing and drawing the frame again.
    virtual void MoveCorner(const AppPoint& corner) = 0;
    // Normalised: left, bottom, right, top.
    virtual GenRect GetRect() const = 0;
};

class ShellHooks {
public:
    virtual ~ShellHooks() = default;

    // Main frame.
    virtual bool HasMainFrame() { return false; }
    // The command that started the current tool, for the frame's tool buttons.
    virtual void SetFrameToolCommand(int32_t commandId) {}
    // Floating bars over a view are hidden while its pixels are copied.
    virtual void HideFloatingBars() {}
    virtual void ShowFloatingBars() {}

    // Prompt bar and status line: by default the ones the main frame published, when it did.
    virtual bool HasPromptBar();
    virtual void ShowPrompt(const std::string& text);
    virtual void ClearPrompt();
    virtual bool HasStatusLine();
    virtual void ShowStatusText(const std::string& text);

    // Event recorder: whether it took a left click as the origin of a playback.
    virtual bool RecorderPicksPoint(const AppPoint& point) { return false; }

    // Keyboard shortcut table: what it did with a key that no tool took (0 nothing).
    virtual int64_t TranslateKey(const KeyInfo& key) { return 0; }

    // Macro writer: a line is a command, its parameters and the line end.
    virtual bool IsMacroRecording() { return false; }
    virtual void MacroWriteCommand(const std::string& text) {}
    virtual void MacroWriteParam(const std::string& separator, const std::string& value) {}
    virtual void MacroEndLine() {}

    // Opens a document or address with the desktop's own program for it; false when it could
    // not be started. The default starts "xdg-open" with the target as its one argument, and
    // refuses what IsRefusedOpenTarget refuses.
    virtual bool OpenWithShell(const std::string& target);

    // A rubber-band rectangle in the current view; the default keeps the geometry only.
    virtual std::unique_ptr<DragFrame> CreateDragRect(const AppPoint& anchor, plat::Colour colour,
                                                      int32_t style);
};

// Installs the hooks (not owned); null goes back to the defaults. Returns the previous ones.
ShellHooks* SetShellHooks(ShellHooks* hooks);
// The installed hooks, or the defaults.
ShellHooks& GetShellHooks();
