// Drag and drop.
#include "platform/framework/DragDrop.h"

#include <unordered_map>

#include "platform/framework/Backend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/resources/VirtualKeys.h"

namespace plat {
namespace {

// Carries data from a drag source to the window under the pointer, and hands out the ids that
// label data formats. DoDragDrop wraps one drag in a DragSession and offers it to the backend,
// falling back to RunDragOnQueue. Within a session, Track picks the target window and keeps its
// effect and point, Query asks the source whether to go on, and Drop, Cancel or DroppedOutside
// settles the outcome. Format names and registered targets sit in one registry that the whole
// program shares.
constexpr uint32_t kFirstRegisteredFormat = 0xC000;
constexpr uint32_t kLastRegisteredFormat = 0xFFFF;
constexpr uint64_t kHeldFlags =
    kMouseFlagLeft | kMouseFlagRight | kMouseFlagMiddle | kMouseFlagShift | kMouseFlagControl;

struct Registry {
    // Entries are only appended: removing or reordering one would change the ids already handed
    // out.
    std::vector<std::string> formats;  // index + kFirstRegisteredFormat is the id
    std::unordered_map<WindowId, DropTarget*> targets;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Takes in every id between the two, so it relies on the pointer messages being numbered without
// others among them.
bool IsPointerMessage(uint32_t id) {
    return id >= kMsgMouseMove && id <= kMsgMouseWheel;
}

bool IsDragKeyMessage(uint32_t id) {
    return id >= kMsgKeyDown && id <= kMsgSysKeyDown;
}

}  // namespace

uint32_t RegisterClipboardFormat(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    std::vector<std::string>& formats = TheRegistry().formats;
    for (size_t i = 0; i < formats.size(); ++i) {
        if (formats[i] == name) {
            return kFirstRegisteredFormat + static_cast<uint32_t>(i);
        }
    }
    // The range holds 0xFFFF - 0xC000 + 1 = 0x4000 names. With that many registered a new name
    // gets 0, while known names were already answered above.
    if (formats.size() > kLastRegisteredFormat - kFirstRegisteredFormat) {
        return 0;
    }
    formats.push_back(name);
    return kFirstRegisteredFormat + static_cast<uint32_t>(formats.size() - 1);
}

std::string ClipboardFormatName(uint32_t format) {
    const std::vector<std::string>& formats = TheRegistry().formats;
    if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= formats.size()) {
        return {};
    }
    return formats[format - kFirstRegisteredFormat];
}

std::vector<uint32_t> RegisteredClipboardFormats() {
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < TheRegistry().formats.size(); ++i) {
        ids.push_back(kFirstRegisteredFormat + static_cast<uint32_t>(i));
    }
    return ids;
}

void DataObject::SetData(uint32_t format, std::vector<uint8_t> bytes) {
    data_[format] = std::move(bytes);
}

// The pointer leads into the object's map. It stays good while other formats are added, but
// SetData on the same format changes the bytes behind it.
const std::vector<uint8_t>* DataObject::GetData(uint32_t format) const {
    const auto it = data_.find(format);
    return it != data_.end() ? &it->second : nullptr;
}

std::vector<uint32_t> DataObject::Formats() const {
    std::vector<uint32_t> formats;
    for (const auto& [format, bytes] : data_) {
        formats.push_back(format);
    }
    return formats;
}

uint32_t FileNamesFormat() {
    return RegisterClipboardFormat("FileNames");
}

// "a" and "bc" become the bytes a 0 b c 0. A path with a zero byte inside is left out, since it
// would read back as two. With no usable path the format is still set, with no bytes, and
// FileDropTarget then refuses the data.
void SetFileNames(DataObject& data, const std::vector<std::string>& paths) {
    std::vector<uint8_t> bytes;
    for (const std::string& path : paths) {
        if (path.empty() || path.find('\0') != std::string::npos) {
            continue;
        }
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    data.SetData(FileNamesFormat(), std::move(bytes));
}

std::vector<std::string> FileNamesOf(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> paths;
    std::string path;
    for (uint8_t byte : bytes) {
        if (byte != 0) {
            path += static_cast<char>(byte);
        } else if (!path.empty()) {
            // The moved-from string has no guaranteed content, hence the clear before the next
            // path is gathered. The bytes a 0 0 b give "a" and "b".
            paths.push_back(std::move(path));
            path.clear();
        }
    }
    if (!path.empty()) {
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<std::string> FileNamesOf(const DataObject& data) {
    const std::vector<uint8_t>* bytes = data.GetData(FileNamesFormat());
    return bytes != nullptr ? FileNamesOf(*bytes) : std::vector<std::string>();
}

bool FileDropTarget::Wants(const DataObject& data) const {
    return !FileNamesOf(data).empty();
}

uint32_t FileDropTarget::OnDragEnter(Window&, const DataObject& data, uint64_t, Point) {
    return Wants(data) ? kDropEffectCopy : kDropEffectNone;
}

uint32_t FileDropTarget::OnDragOver(Window&, const DataObject& data, uint64_t, Point) {
    return Wants(data) ? kDropEffectCopy : kDropEffectNone;
}

bool FileDropTarget::OnDrop(Window& window, const DataObject& data, uint32_t, Point) {
    const std::vector<uint8_t>* bytes = data.GetData(FileNamesFormat());
    if (bytes == nullptr || !Wants(data)) {
        return false;
    }
    // The message gets its own copy of the bytes, because it is handled later, when the data
    // object of the drag may be gone. The drop counts as taken only if the post succeeds.
    return TheMessageQueue().Post(window.Id(), kMsgDropFiles, 0, 0,
                                  std::make_shared<const std::vector<uint8_t>>(*bytes));
}

DragAnswer DropSource::QueryContinueDrag(bool escapePressed, uint64_t keyState) {
    if (escapePressed) {
        return DragAnswer::Cancel;
    }
    return (keyState & kMouseFlagLeft) != 0 ? DragAnswer::Continue : DragAnswer::Drop;
}

bool RegisterDropTarget(Window& window, DropTarget* target) {
    if (!window.Exists() || target == nullptr) {
        return false;
    }
    // The registry changes before the backend is told, so a backend that looks the window up from
    // WindowChanged finds the new target.
    TheRegistry().targets[window.Id()] = target;
    if (Backend* backend = CurrentBackend()) {
        backend->WindowChanged(window);
    }
    return true;
}

void RevokeDropTarget(const Window& window) {
    if (TheRegistry().targets.erase(window.Id()) != 0) {
        if (Backend* backend = CurrentBackend(); backend != nullptr && window.Exists()) {
            backend->WindowChanged(window);
        }
    }
}

DropTarget* RegisteredDropTarget(WindowId window) {
    const auto& targets = TheRegistry().targets;
    const auto it = targets.find(window);
    // An entry can outlast its window; checking the id here keeps the target of a destroyed window
    // from being called.
    return it != targets.end() && Window::FromId(window) != nullptr ? it->second : nullptr;
}

Window* DropTargetWindowOf(Window* window) {
    for (Window* w = window; w != nullptr; w = w->Parent()) {
        if (RegisteredDropTarget(w->Id()) != nullptr) {
            return w;
        }
    }
    return nullptr;
}

Window* DropTargetWindowOf(Window* window, const DataObject& data) {
    for (Window* w = window; w != nullptr; w = w->Parent()) {
        // A target that does not want the data is passed over, so a parent behind it can still
        // take the drop.
        if (const DropTarget* target = RegisteredDropTarget(w->Id());
            target != nullptr && target->Wants(data)) {
            return w;
        }
    }
    return nullptr;
}

std::vector<WindowId> DropTargetWindows() {
    std::vector<WindowId> ids;
    for (const auto& [id, target] : TheRegistry().targets) {
        if (Window::FromId(id) != nullptr) {
            ids.push_back(id);
        }
    }
    return ids;
}

// The session keeps a reference to the data and a plain pointer to the source, so both must
// outlive it. A null source is allowed; Query then applies the default rule.
DragSession::DragSession(const DataObject& data, uint32_t allowedEffects, DropSource* source)
    : data_(data), allowed_(allowedEffects), source_(source) {}

uint32_t DragSession::Track(Window* window, Point client, uint64_t keyState) {
    if (ended_) {
        return kDropEffectNone;
    }
    Window* over = DropTargetWindowOf(window, data_);
    Point point = client;
    if (over != nullptr && over != window) {
        // The target expects points in its own window. If the child's client area starts at (30,
        // 40) in the parent's, (5, 6) in the child becomes (35, 46) in the parent.
        point = over->ScreenToClient(window->ClientToScreen(client));
    }
    const WindowId overId = over != nullptr ? over->Id() : 0;
    if (overId != current_) {
        // The old target hears the leave before the new one hears the enter. Leave also clears
        // current_, so the new id is stored after it.
        Leave();
        current_ = overId;
        point_ = point;
        // The target's answer is cut to what the source allows: move (2) against an allowed copy
        // (1) gives 0, and a drop there is refused.
        effect_ = over != nullptr ? RegisteredDropTarget(overId)->OnDragEnter(*over, data_,
                                                                              keyState, point) &
                                        allowed_
                                  : kDropEffectNone;
        return effect_;
    }
    point_ = point;
    if (over != nullptr) {
        effect_ = RegisteredDropTarget(overId)->OnDragOver(*over, data_, keyState, point) & allowed_;
    }
    return effect_;
}

uint32_t DragSession::TrackScreen(Point screen, uint64_t keyState) {
    Backend* backend = CurrentBackend();
    Window* window = backend != nullptr ? backend->WindowAt(screen) : nullptr;
    // Without a backend or a window at the point, Track gets null and the current target hears the
    // drag leave.
    return Track(window, window != nullptr ? window->ScreenToClient(screen) : screen, keyState);
}

DragAnswer DragSession::Query(bool escapePressed, uint64_t keyState) {
    if (ended_) {
        return DragAnswer::Cancel;
    }
    // Stands in for a missing source with the base rule: Esc cancels, a released left button
    // drops.
    DropSource fallback;
    DropSource& source = source_ != nullptr ? *source_ : fallback;
    const DragAnswer answer = source.QueryContinueDrag(escapePressed, keyState);
    if (answer == DragAnswer::Drop) {
        Drop();
    } else if (answer == DragAnswer::Cancel) {
        Cancel();
    }
    return answer;
}

// Uses the effect and point of the last Track, so the position has to be reported before the drop.
// Where the effect is none the target hears a leave instead, and the outcome is still Dropped,
// with no effect.
void DragSession::Drop() {
    if (ended_) {
        return;
    }
    Window* window = Window::FromId(current_);
    DropTarget* target = RegisteredDropTarget(current_);
    bool taken = false;
    if (window != nullptr && target != nullptr && effect_ != kDropEffectNone) {
        taken = target->OnDrop(*window, data_, effect_, point_);
    } else {
        Leave();
    }
    current_ = 0;
    ended_ = true;
    outcome_ = {DragResult::Dropped, taken ? effect_ : kDropEffectNone};
}

void DragSession::Cancel() {
    if (ended_) {
        return;
    }
    Leave();
    ended_ = true;
    outcome_ = {DragResult::Cancelled, kDropEffectNone};
}

void DragSession::DroppedOutside(uint32_t effect) {
    if (ended_) {
        return;
    }
    Leave();
    ended_ = true;
    outcome_ = {DragResult::Dropped, effect & allowed_};
}

void DragSession::Leave() {
    if (current_ != 0) {
        Window* window = Window::FromId(current_);
        DropTarget* target = RegisteredDropTarget(current_);
        // Cleared before the call, so a target that ends the session from OnDragLeave is not told
        // twice.
        current_ = 0;
        if (window != nullptr && target != nullptr) {
            target->OnDragLeave(*window);
        }
    }
    effect_ = kDropEffectNone;
}

DragOutcome DoDragDrop(const DataObject& data, uint32_t allowedEffects, DropSource& source) {
    DragSession session(data, allowedEffects, &source);
    Backend* backend = CurrentBackend();
    if (backend == nullptr || !backend->RunDrag(session)) {
        RunDragOnQueue(session);
    }
    // Does nothing to a session that has ended, so the outcome of a drop stays.
    session.Cancel();  // a backend that let go of the drag without ending it
    return session.Outcome();
}

void RunDragOnQueue(DragSession& session) {
    MessageQueue& queue = TheMessageQueue();
    // A drag starts with the button held.
    uint64_t keyState = kMouseFlagLeft;
    while (!session.Ended()) {
        const std::optional<Message> message = queue.TakeNext();
        if (!message) {
            session.Cancel();
            return;
        }
        if (IsPointerMessage(message->id)) {
            // Kept across iterations because key messages carry a key code here and no mouse
            // flags.
            keyState = message->first & kHeldFlags;
            if (message->id != kMsgMouseWheel) {
                if (Window* window = Window::FromId(message->target)) {
                    // The message's point belongs to the window it was sent to, which need not be
                    // the one under the pointer. TrackScreen looks that window up again from the
                    // screen point.
                    session.TrackScreen(window->ClientToScreen({PointX(message->second),
                                                                PointY(message->second)}),
                                        keyState);
                }
            }
            // Comes after the tracking, so that releasing the button drops at the position of that
            // same message.
            session.Query(false, keyState);
        } else if (IsDragKeyMessage(message->id)) {
            // Other keys are taken out of the queue too and reach no window while the drag runs.
            const bool escape = message->id == kMsgKeyDown &&
                                static_cast<int32_t>(message->first) == kKeyEscape;
            session.Query(escape, keyState);
        } else {
            queue.DispatchTaken(*message);
        }
    }
}

void ResetDragDrop() {
    TheRegistry().targets.clear();
}

}  // namespace plat
