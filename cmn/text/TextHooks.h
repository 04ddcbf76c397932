// What texts, attributes, fields and text styles ask of the application shell: the
// environment's prototype objects that new objects copy, and the dialogs that show them. The
// shell installs the real environment; until then there is no prototype. The attribute, field,
// text style and current-text-style dialogs are the real ones by default; the text dialogs
// answer "cancelled" until their owners install them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class Window;
}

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
    // cancelled (and when the dialog cannot be made).
    virtual int32_t RunAttrDialog(Attr* prototype, bool defaultsMode);
    virtual int32_t RunFieldDialog(Field* prototype);
    // The text style dialog, which only shows the style; false when it cannot be made.
    virtual bool RunTextStyleDialog(TextStyle* style, plat::Window* parent);
    // The current-text-style dialog on the current design; non-zero when the user confirmed a
    // style, which is then the design's current one.
    virtual int32_t RunCurrentTextStyleDialog();
};

// Install (not owned); null goes back to the defaults. Answers the previous hooks.
TextHooks* SetTextHooks(TextHooks* hooks);
TextHooks& GetTextHooks();
