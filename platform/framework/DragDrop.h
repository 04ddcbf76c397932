// Drag and drop between windows: registered data formats by name, a data object holding bytes
// per format, the source that decides whether a running drag goes on, and the targets that
// windows register. A drag runs modally: the backend runs it on the system's drag machinery
// when it has one; otherwise the framework runs it on its own input, taking the pointer and key
// messages out of the queue while everything else is handled as usual.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/framework/Window.h"

namespace plat {

// Drop effects: what a target would do with the data; the source allows some of them.
inline constexpr uint32_t kDropEffectNone = 0;
inline constexpr uint32_t kDropEffectCopy = 1;
inline constexpr uint32_t kDropEffectMove = 2;
inline constexpr uint32_t kDropEffectLink = 4;

// Registered formats count from 0xC000, one id per name for the program's run; the same name
// gives the same id again. 0 for an empty name.
uint32_t RegisterClipboardFormat(const std::string& name);
// The name of a registered format; empty for an id that is none.
std::string ClipboardFormatName(uint32_t format);
// Every registered format, by id.
std::vector<uint32_t> RegisteredClipboardFormats();

class DataObject {
public:
    void SetData(uint32_t format, std::vector<uint8_t> bytes);
    bool HasFormat(uint32_t format) const { return data_.count(format) != 0; }
    // Null when the object holds nothing in the format.
    const std::vector<uint8_t>* GetData(uint32_t format) const;
    std::vector<uint32_t> Formats() const;
    bool IsEmpty() const { return data_.empty(); }

private:
    std::map<uint32_t, std::vector<uint8_t>> data_;
};

// Files dragged from a file manager travel under the format "FileNames": their paths, as the
// file system names them, each ended by a zero byte.
uint32_t FileNamesFormat();
void SetFileNames(DataObject& data, const std::vector<std::string>& paths);
// The paths the bytes or the data carry, in order; empty ones are skipped, and a last path
// without its zero byte counts.
std::vector<std::string> FileNamesOf(const std::vector<uint8_t>& bytes);
std::vector<std::string> FileNamesOf(const DataObject& data);

enum class DragAnswer { Continue, Drop, Cancel };

class DropSource {
public:
    virtual ~DropSource() = default;
    // Asked after each input of the drag, with the mouse flags held (kMouseFlag*): Esc cancels,
    // the left button released drops, anything else goes on.
    virtual DragAnswer QueryContinueDrag(bool escapePressed, uint64_t keyState);
};

// Points are in the client coordinates of the window the target was registered with.
class DropTarget {
public:
    virtual ~DropTarget() = default;
    // Whether the target hears of a drag of this data at all; one that does not leaves it to
    // the next window up that has a target.
    virtual bool Wants(const DataObject& data) const { return true; }
    // The effect the drop would have here; none refuses it.
    virtual uint32_t OnDragEnter(Window& window, const DataObject& data, uint64_t keyState,
                                 Point point) {
        return kDropEffectNone;
    }
    virtual uint32_t OnDragOver(Window& window, const DataObject& data, uint64_t keyState,
                                Point point) {
        return kDropEffectNone;
    }
    virtual void OnDragLeave(Window& window) {}
    // True when the data was taken.
    virtual bool OnDrop(Window& window, const DataObject& data, uint32_t effect, Point point) {
        return false;
    }
};

// A window takes drops through its target (not owned) until it is revoked or destroyed; a
// second registration replaces the first. False for a window that does not exist.
bool RegisterDropTarget(Window& window, DropTarget* target);
void RevokeDropTarget(const Window& window);
// The target registered with the window itself; null for none.
DropTarget* RegisteredDropTarget(WindowId window);
// The window whose target takes drops at the window: itself or the nearest parent with one
// (that wants the data, for the second form).
Window* DropTargetWindowOf(Window* window);
Window* DropTargetWindowOf(Window* window, const DataObject& data);
std::vector<WindowId> DropTargetWindows();

// The target of a window that accepts dropped files: it takes data that carries file names and
// posts them to its window as kMsgDropFiles, so that they are opened once the drag is over.
class FileDropTarget : public DropTarget {
public:
    bool Wants(const DataObject& data) const override;
    uint32_t OnDragEnter(Window& window, const DataObject& data, uint64_t keyState,
                         Point point) override;
    uint32_t OnDragOver(Window& window, const DataObject& data, uint64_t keyState,
                        Point point) override;
    bool OnDrop(Window& window, const DataObject& data, uint32_t effect, Point point) override;
};

enum class DragResult { Dropped, Cancelled };

struct DragOutcome {
    DragResult result = DragResult::Cancelled;
    // The effect of a drop, none when nothing took it.
    uint32_t effect = kDropEffectNone;
};

// One running drag: the target under the pointer hears enter, over and leave as the pointer
// moves, and the drop or the cancel ends the drag. Backends drive it from their drag events;
// drags from other programs run one without a source.
class DragSession {
public:
    DragSession(const DataObject& data, uint32_t allowedEffects, DropSource* source);
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;

    const DataObject& Data() const { return data_; }
    uint32_t AllowedEffects() const { return allowed_; }
    DropSource* Source() const { return source_; }

    // The pointer is over the window (null: over none) at a point of its client area; the
    // target that takes drops there hears of it. Answers the effect a drop would have.
    uint32_t Track(Window* window, Point client, uint64_t keyState);
    // The same at a screen point, the window found as the backend tells.
    uint32_t TrackScreen(Point screen, uint64_t keyState);
    // The source's answer, acted on: a drop or a cancel ends the drag.
    DragAnswer Query(bool escapePressed, uint64_t keyState);
    // Drops on the target under the pointer; ends the drag.
    void Drop();
    // The target under the pointer hears the drag leave; ends the drag.
    void Cancel();
    // The data went to another program with the effect; ends the drag.
    void DroppedOutside(uint32_t effect);

    bool Ended() const { return ended_; }
    const DragOutcome& Outcome() const { return outcome_; }
    // The window whose target hears the drag now; 0 for none.
    WindowId CurrentWindow() const { return current_; }
    uint32_t CurrentEffect() const { return effect_; }

private:
    void Leave();

    const DataObject& data_;
    uint32_t allowed_;
    DropSource* source_;
    WindowId current_ = 0;
    Point point_;
    uint32_t effect_ = kDropEffectNone;
    bool ended_ = false;
    DragOutcome outcome_;
};

// Runs a drag of the data until it is dropped or cancelled.
DragOutcome DoDragDrop(const DataObject& data, uint32_t allowedEffects, DropSource& source);
// The framework's own drag loop: the queued pointer and key messages drive the session. An
// empty queue cancels the drag, since nothing more can come.
void RunDragOnQueue(DragSession& session);

// No targets (tests); registered formats stay, as they do for the program's run.
void ResetDragDrop();

}  // namespace plat
