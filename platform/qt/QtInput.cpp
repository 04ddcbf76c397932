// Key codes and key state from Qt's events.
#include "platform/qt/QtInput.h"

#include "platform/framework/Input.h"
#include "platform/qt/QtBackend.h"
#include "platform/resources/VirtualKeys.h"

namespace plat {
namespace {

// Turns Qt's key events into the framework's key codes, and modifier and button state into notes
// to the backend. VirtualKeyOf tries the keypad first, then the ranges whose codes can be
// computed, then the table of pairs, and gives 0 for a key found in none of them. The two Note
// functions pass on both pressed and released states at each call, so they need no memory of the
// last one.
struct KeyPair {
    int qt;
    int32_t key;
};

// Keys whose codes are not their character.
constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, kKeyBackspace},
    {Qt::Key_Tab, kKeyTab},
    {Qt::Key_Backtab, kKeyTab},
    {Qt::Key_Clear, kKeyClear},
    {Qt::Key_Return, kKeyEnter},
    {Qt::Key_Enter, kKeyEnter},
    {Qt::Key_Shift, kKeyShift},
    {Qt::Key_Control, kKeyControl},
    {Qt::Key_Alt, kKeyAlt},
    {Qt::Key_Escape, kKeyEscape},
    {Qt::Key_Space, kKeySpace},
    {Qt::Key_PageUp, kKeyPageUp},
    {Qt::Key_PageDown, kKeyPageDown},
    {Qt::Key_End, kKeyEnd},
    {Qt::Key_Home, kKeyHome},
    {Qt::Key_Left, kKeyLeft},
    {Qt::Key_Up, kKeyUp},
    {Qt::Key_Right, kKeyRight},
    {Qt::Key_Down, kKeyDown},
    {Qt::Key_Insert, kKeyInsert},
    {Qt::Key_Delete, kKeyDelete},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Menu, 0x5D},
    // The punctuation keys of a US keyboard, by the codes the shortcut tables use.
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// The keypad's keys, told apart by the keypad modifier.
int32_t KeypadKey(int qt) {
    // Qt gives keypad digits the codes of the main row, so the distance from Key_0 is the digit:
    // Key_7 gives kKeyNumpad0 + 7.
    if (qt >= Qt::Key_0 && qt <= Qt::Key_9) {
        return kKeyNumpad0 + (qt - Qt::Key_0);
    }
    switch (qt) {
        case Qt::Key_Asterisk:
            return kKeyMultiply;
        case Qt::Key_Plus:
            return kKeyAdd;
        case Qt::Key_Minus:
            return kKeySubtract;
        // Some keyboard layouts have a comma on the keypad's decimal key; both count as the same
        // key.
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return kKeyDecimal;
        case Qt::Key_Slash:
            return kKeyDivide;
        default:
            // Not a failure: the caller goes on with the general lookup, so the keypad's Enter
            // still becomes kKeyEnter.
            return 0;
    }
}

}  // namespace

int32_t VirtualKeyOf(const QKeyEvent& event) {
    const int qt = event.key();
    // Must come before the digit range below, or a 5 on the keypad would be taken for the 5 of the
    // main row.
    if ((event.modifiers() & Qt::KeypadModifier) != 0) {
        if (const int32_t key = KeypadKey(qt)) {
            return key;
        }
    }
    if ((qt >= Qt::Key_A && qt <= Qt::Key_Z) || (qt >= Qt::Key_0 && qt <= Qt::Key_9)) {
        return qt;  // Qt numbers letters and digits by their capital ASCII codes
    }
    if (qt >= Qt::Key_F1 && qt <= Qt::Key_F24) {
        // Relies on both sides numbering the function keys without gaps: F5 gives kKeyF1 + 4.
        return kKeyF1 + (qt - Qt::Key_F1);
    }
    // Qt reports the character typed, so the table lists a punctuation key's plain and shifted
    // character with one code: semicolon and colon both give 0xBA.
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.qt == qt) {
            return pair.key;
        }
    }
    return 0;
}

// Takes the state from the event's modifiers and not from key presses, so a Shift released while
// another program had the keyboard is noted as up at the next call.
void NoteModifiers(QtBackend& backend, Qt::KeyboardModifiers modifiers) {
    backend.NoteKey(kKeyShift, (modifiers & Qt::ShiftModifier) != 0);
    backend.NoteKey(kKeyControl, (modifiers & Qt::ControlModifier) != 0);
    backend.NoteKey(kKeyAlt, (modifiers & Qt::AltModifier) != 0);
}

void NoteButtons(QtBackend& backend, Qt::MouseButtons buttons) {
    backend.NoteKey(kKeyLeftButton, (buttons & Qt::LeftButton) != 0);
    backend.NoteKey(kKeyRightButton, (buttons & Qt::RightButton) != 0);
    backend.NoteKey(kKeyMiddleButton, (buttons & Qt::MiddleButton) != 0);
}

}  // namespace plat
