// Qt's keys and buttons as the framework knows them: virtual key codes and the key state that
// IsAsyncKeyDown answers from.
#pragma once

#include <QKeyEvent>
#include <cstdint>

namespace plat {

class QtBackend;

// The virtual key of a key event; 0 for a key the framework has no code for.
int32_t VirtualKeyOf(const QKeyEvent& event);
// Takes Shift, Ctrl and Alt into the key state as Qt reports them with an event (through
// QtBackend::NoteKey, in step with the messages).
void NoteModifiers(QtBackend& backend, Qt::KeyboardModifiers modifiers);
// The key state of the mouse buttons as Qt reports them.
void NoteButtons(QtBackend& backend, Qt::MouseButtons buttons);

}  // namespace plat
