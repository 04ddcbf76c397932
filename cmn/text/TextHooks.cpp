// The installed text hooks, or the defaults.
#include "cmn/text/TextHooks.h"

#include "cmn/attributes/AttrProp.h"
#include "cmn/attributes/FieldDlg.h"
#include "cmn/text/CurText.h"
#include "cmn/text/TextStyleDlg.h"

namespace {
// Keeps one global pointer to the installed hooks and falls back to a default object while it is
// null; the default dialog methods each run a modal dialog on the stack and turn its result into
// the caller's answer.
TextHooks gDefaultTextHooks;
TextHooks* gTextHooks = nullptr;
}  // namespace

TextHooks* SetTextHooks(TextHooks* hooks) {
    TextHooks* previous = gTextHooks;
    gTextHooks = hooks;
    // Null when the defaults were in use, so handing the answer back to SetTextHooks() restores
    // the former state either way.
    return previous;
}

TextHooks& GetTextHooks() {
    return gTextHooks != nullptr ? *gTextHooks : gDefaultTextHooks;
}

int32_t TextHooks::RunAttrDialog(Attr* prototype, bool defaultsMode) {
    AttrPropertyDlg dialog(
        prototype, defaultsMode ? AttrPropertyDlg::kModeDefault : AttrPropertyDlg::kModeEdit);
    const int32_t result = dialog.RunModal();
    // A result that does not confirm becomes 0, so callers can test for non-zero.
    return ADialog::IsConfirmed(result) ? result : 0;
}

int32_t TextHooks::RunFieldDialog(Field* prototype) {
    FieldPropertiesDlg dialog(prototype, FieldPropertiesDlg::kModeEdit);
    const int32_t result = dialog.RunModal();
    return ADialog::IsConfirmed(result) ? result : 0;
}

bool TextHooks::RunTextStyleDialog(TextStyle* style, plat::Window* parent) {
    TextStyleDlg dialog(style, parent);
    // Closing the dialog in whatever way counts as success; only -1 answers false.
    return dialog.RunModal() != -1;
}

int32_t TextHooks::RunCurrentTextStyleDialog() {
    CurTextDlg dialog;
    const int32_t result = dialog.RunModal();
    return ADialog::IsConfirmed(result) ? result : 0;
}
