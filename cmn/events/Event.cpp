// Keystroke and mouse events.
#include "cmn/events/Event.h"

#include <strings.h>

#include <vector>

#include "cmn/events/EventMessages.h"
#include "cmn/events/EventRecorderException.h"
#include "cmn/events/EventScreen.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/Input.h"
#include "platform/framework/Message.h"
#include "platform/resources/VirtualKeys.h"

namespace {
// Turns keystrokes and mouse actions into event objects, writes them as text, reads that text back
// and fills messages for playback. The constructors take a window message and ask the keyboard
// which modifiers are down at that moment, so they must run while the keys are still held. GetText
// and the parsing methods use the same string resources for modifier and space names, which lets
// written names be recognised again. Malformed text makes a parser return false or throw
// EventRecorderException, depending on what is wrong.
constexpr int32_t kKeyCapsLock = 0x14;

struct ActionEntry {
    uint32_t keyword;
    uint32_t message;
};
// The action value is the index, so the rows must stay in the order of the action constants. The
// first and last rows send the same message but have different keywords: the last is a left press
// with modifiers.
constexpr ActionEntry kActions[] = {
    {7453, plat::kMsgLeftDown},        {7452, plat::kMsgLeftUp},
    {7456, plat::kMsgRightDown},       {7455, plat::kMsgRightUp},
    {7454, plat::kMsgLeftDoubleClick}, {7498, plat::kMsgLeftDown},
};
// Indexed by the space value, so the order must follow the constants from kDesign to kWindow.
constexpr uint32_t kSpaceNames[] = {EventText::kDesignSpace, EventText::kFrameSpace,
                                    EventText::kWindowSpace};

// A resource that cannot be loaded matches nothing, not even an empty part such as the middle of
// "A++B".
bool SameName(const std::string& text, uint32_t id) {
    const std::string name = LoadResString(id);
    return !name.empty() && ::strcasecmp(text.c_str(), name.c_str()) == 0;
}

// The result holds at least one part: "A+B" gives two, an empty text gives one empty part, and a
// trailing '+' adds an empty part at the end. Callers may therefore use back() without a test.
std::vector<std::string> SplitAtPlus(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t plus = text.find('+', start);
        parts.push_back(text.substr(start, plus == std::string::npos ? plus : plus - start));
        if (plus == std::string::npos) {
            return parts;
        }
        start = plus + 1;
    }
}

// A missing format string yields an empty text instead of being passed to FormatMessage.
std::string Fill(uint32_t formatId, std::initializer_list<MessageArg> args) {
    const std::string format = LoadResString(formatId);
    if (format.empty()) {
        return format;
    }
    return FormatMessage(format.c_str(), std::span(args.begin(), args.size()));
}
}  // namespace

// --- KeyStrokeEvent ---

KeyStrokeEvent::KeyStrokeEvent(uint32_t message, int32_t paramL) : Event(kKeyStroke) {
    keyCode = paramL & 0xFF;
    if (keyCode == plat::kKeyShift || keyCode == plat::kKeyControl ||
        keyCode == plat::kKeyAlt || keyCode == kKeyCapsLock) {
        // A modifier pressed by itself is recorded as its own key, without asking for the modifier
        // state.
        return;
    }
    shift = plat::IsAsyncKeyDown(plat::kKeyShift) ? 1 : 0;
    ctrl = plat::IsAsyncKeyDown(plat::kKeyControl) ? 1 : 0;
    // A system key message counts as Alt even if the key has been released by the time its state
    // is asked.
    alt = plat::IsAsyncKeyDown(plat::kKeyAlt) || message == plat::kMsgSysKeyDown ? 1 : 0;
    capsLock = plat::IsAsyncKeyDown(kKeyCapsLock) ? 1 : 0;
}

void KeyStrokeEvent::Play(PlaybackMessage& message) {
    // Alt is the one modifier that shapes the message, by choosing the system variant; the others
    // stay in the event's fields.
    message.message = alt != 0 ? plat::kMsgSysKeyDown : plat::kMsgKeyDown;
    message.paramL = keyCode;
    message.paramH = 0;
}

std::string KeyStrokeEvent::GetText() {
    std::string name;
    if (!KeybdMgr::FormatKeyNameText(keyCode, 0, name) || name.empty()) {
        ShowPlainEventMessage(LoadResString(EventText::kNoKeyName));
        return std::string();
    }
    std::string prefix;
    if (shift != 0 || ctrl != 0 || alt != 0 || capsLock != 0) {
        const bool letter = keyCode >= 'A' && keyCode <= 'Z';
        // Caps Lock has no name of its own in the text. With a letter it is written as Shift, with
        // a digit or another key it is dropped.
        const bool withShift = shift != 0 || (capsLock != 0 && letter);
        if (alt != 0) {
            prefix += LoadResString(EventText::kAltName) + "+";
        }
        if (ctrl != 0) {
            prefix += LoadResString(EventText::kCtrlName) + "+";
        }
        if (withShift) {
            prefix += LoadResString(EventText::kShiftName) + "+";
        }
    }
    return Fill(EventText::kKeyGroupFormat, {MessageArg(prefix), MessageArg(name)});
}

// Reads the first "{...}" group, such as "{Ctrl+A}" where the resource for Ctrl is "Ctrl". Missing
// braces or a trailing '+' return false; an empty group or an unknown name throws. The modifier
// flags are reset before the names are checked, so a throw can leave them changed while keyCode
// keeps its old value.
bool KeyStrokeEvent::Parse(const std::string& text) {
    const size_t open = text.find('{');
    // With no opening brace, close takes the same npos, so the one test below covers both braces.
    const size_t close = open == std::string::npos ? open : text.find('}', open + 1);
    if (close == std::string::npos) {
        return false;
    }
    const std::string group = text.substr(open + 1, close - open - 1);
    if (group.empty()) {
        throw EventRecorderException(EventText::kEmptyKeyGroup);
    }
    // A group that ends in '+' names no key: malformed, not an internal fault.
    if (group.back() == '+') {
        return false;
    }
    const std::vector<std::string> parts = SplitAtPlus(group);
    shift = ctrl = alt = capsLock = 0;
    // The last part is the key itself and is left for the lookup after the loop; a group without
    // '+' skips the loop.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        if (SameName(parts[i], EventText::kAltName)) {
            alt = 1;
        } else if (SameName(parts[i], EventText::kCtrlName)) {
            ctrl = 1;
        } else if (SameName(parts[i], EventText::kShiftName)) {
            shift = 1;
        } else {
            throw EventRecorderException(EventText::kUnknownKey, parts[i]);
        }
    }
    int32_t key = 0;
    int32_t modifiers = 0;
    // The code must fit 1 to 255, the same single byte the constructor keeps.
    if (!KeybdMgr::ParseKeyNameText(parts.back(), key, modifiers) || key <= 0 || key > 255) {
        throw EventRecorderException(EventText::kUnknownKey, parts.back());
    }
    keyCode = key;
    return true;
}

// --- MouseEvent ---

MouseEvent::MouseEvent(uint32_t message, int32_t paramL, int32_t paramH)
    : Event(kMouse), x(paramL), y(paramH), action(kLeftDown) {
    switch (message) {
        case plat::kMsgLeftDown: {
            const bool a = plat::IsAsyncKeyDown(plat::kKeyAlt);
            const bool c = plat::IsAsyncKeyDown(plat::kKeyControl);
            const bool s = plat::IsAsyncKeyDown(plat::kKeyShift);
            // Modifiers are looked at for a left press alone. Any held key changes the action to
            // kLeftDownWith, which is what makes GetText write them out.
            if (a || c || s) {
                action = kLeftDownWith;
                alt = a ? 1 : 0;
                ctrl = c ? 1 : 0;
                shift = s ? 1 : 0;
            }
            break;
        }
        case plat::kMsgLeftUp:
            action = kLeftUp;
            break;
        case plat::kMsgLeftDoubleClick:
            action = kLeftDouble;
            break;
        case plat::kMsgRightDown:
            action = kRightDown;
            break;
        case plat::kMsgRightUp:
            action = kRightUp;
            break;
        default:
            // An unexpected message asserts, and the action stays kLeftDown from the initialiser
            // list.
            ZASSERT_FAILED();
            break;
    }
}

uint32_t MouseEvent::MessageOf(int32_t act) {
    // An action out of range plays as a left press, whereas KeywordOf answers 0 for it.
    return act >= 0 && act <= kLeftDownWith ? kActions[act].message : plat::kMsgLeftDown;
}

uint32_t MouseEvent::KeywordOf(int32_t act) {
    return act >= 0 && act <= kLeftDownWith ? kActions[act].keyword : 0;
}

// The outputs start as the stored point and are converted in place. The design conversion can
// report failure; the frame conversion, used for the other spaces, reports success in each case.
bool MouseEvent::ScreenPoint(int32_t& sx, int32_t& sy) const {
    sx = x;
    sy = y;
    if (space == kDesign) {
        return DesignToScreen(sx, sy);
    }
    FrameToScreen(sx, sy);
    return true;
}

bool MouseEvent::IsInView(int32_t sx, int32_t sy) {
    return IsInCurrentView(sx, sy);
}

bool MouseEvent::IsInFrame(int32_t sx, int32_t sy) {
    return IsInMainWindow(sx, sy);
}

void MouseEvent::Play(PlaybackMessage& message) {
    message.message = MessageOf(action);
    // A double click sets the time to 0; for other actions the caller's time is left alone.
    if (action == kLeftDouble) {
        message.time = 0;
    }
    int32_t sx = 0;
    int32_t sy = 0;
    ScreenPoint(sx, sy);
    message.paramL = sx;
    message.paramH = sy;
}

// Reads just the name of the coordinate space, without regard to case. Position and action are not
// touched, and modifiers go through ParseModifiers.
bool MouseEvent::Parse(const std::string& text) {
    for (int32_t s = kDesign; s <= kWindow; ++s) {
        if (SameName(text, kSpaceNames[s])) {
            space = s;
            return true;
        }
    }
    // An unknown name is the file's fault: the reader reports it with its line.
    return false;
}

// Unlike a key group, each part here must be a modifier. "Ctrl+" ends in an empty part, which
// matches no name and throws; a repeated name merely sets its flag again.
void MouseEvent::ParseModifiers(const std::string& text) {
    if (text.empty()) {
        throw EventRecorderException(EventText::kBadModifiers);
    }
    alt = ctrl = shift = 0;
    for (const std::string& part : SplitAtPlus(text)) {
        if (SameName(part, EventText::kAltName)) {
            alt = 1;
        } else if (SameName(part, EventText::kCtrlName)) {
            ctrl = 1;
        } else if (SameName(part, EventText::kShiftName)) {
            shift = 1;
        } else {
            throw EventRecorderException(EventText::kBadModifiers);
        }
    }
}

std::string MouseEvent::GetText() {
    const std::string actionName = LoadResString(KeywordOf(action));
    // A space value out of range is written with the first name, so the table is not read past its
    // ends.
    const std::string spaceName =
        LoadResString(space >= kDesign && space <= kWindow ? kSpaceNames[space] : kSpaceNames[0]);
    if (action != kLeftDownWith) {
        // The space name is passed twice, once after each coordinate.
        return Fill(EventText::kMouseFormat,
                    {MessageArg(actionName), MessageArg(x), MessageArg(spaceName), MessageArg(y),
                     MessageArg(spaceName)});
    }
    std::string modifiers;
    // Puts '+' between names but not at the ends, so Alt and Shift give "Alt+Shift", a form
    // ParseModifiers accepts.
    const auto add = [&modifiers](uint32_t id) {
        if (!modifiers.empty()) {
            modifiers += "+";
        }
        modifiers += LoadResString(id);
    };
    if (alt != 0) {
        add(EventText::kAltName);
    }
    if (ctrl != 0) {
        add(EventText::kCtrlName);
    }
    if (shift != 0) {
        add(EventText::kShiftName);
    }
    return Fill(EventText::kMouseModifierFormat,
                {MessageArg(actionName), MessageArg(x), MessageArg(spaceName), MessageArg(y),
                 MessageArg(spaceName), MessageArg(modifiers)});
}
