// What texts, attributes, fields and text styles ask of the application shell: the
// environment's prototype objects that new objects copy, and the dialogs that show them. The
// shell installs the real ones; until then the defaults answer as a program without an
// environment or dialogs would (no prototype, every dialog cancelled).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Attr;
class DrawObj;
class Field;
class MorvelText;
class TextStyle;

class TextHooks {
public:
    virtual ~TextHooks() = default;

    // The environment's prototype of the object kind; null when there is none.
    virtual DrawObj* GetCurrentObject(int32_t kind) { return nullptr; }
    // Makes the object the prototype of its kind and deletes the previous one; false, the
    // object not taken, without an environment.
    virtual bool SetCurrentObject(DrawObj* object) { return false; }

    // The text properties dialog, modal on a prototype; 1 after OK, 0 otherwise.
    virtual int32_t RunTextDialog(MorvelText* prototype, bool selectionMode) { return 0; }
    // The modeless text properties dialog over a selection, which takes the prototype and the
    // clones; when the selection tool already shows one, that one is activated instead.
    virtual void ShowTextDialogModeless(std::unique_ptr<MorvelText> prototype,
                                        std::vector<std::unique_ptr<MorvelText>> clones) {}
    // The attribute dialog in its edit mode or its defaults mode, and the field dialog; 0 when
    // cancelled.
    virtual int32_t RunAttrDialog(Attr* prototype, bool defaultsMode) { return 0; }
    virtual int32_t RunFieldDialog(Field* prototype) { return 0; }
    // The text style dialog, which only shows the style; false when it cannot be made.
    virtual bool RunTextStyleDialog(TextStyle* style, void* parentDialog) { return false; }
};

// Install (not owned); null goes back to the defaults. Answers the previous hooks.
TextHooks* SetTextHooks(TextHooks* hooks);
TextHooks& GetTextHooks();
