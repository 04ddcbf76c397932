// Reading key files: the key file parser's tokens from the macro scanner, its messages and
// the binding of each statement.
#define ZASSERT_SOURCE "cmn/KeybdMgr"

#include "cmn/macros/KeyFile.h"

#include "MacroKeyParseTokens.h"
#include "MacroParseTokens.h"
#include "cmn/events/EventScreen.h"
#include "cmn/macros/KeyFileRun.h"
#include "cmn/macros/Macro.h"
#include "cmn/macros/MacroLex.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/KeybdMgr.h"

namespace {
constexpr uint32_t kKeyFileError = 5015;
constexpr uint32_t kUnknownKeyName = 5138;

// The file of the run and the line of its latest token. The scanner lets go of the file as it
// reaches the end, where the last statement may still be reduced or an error found.
struct RunPlace {
    std::string file;
    int32_t line = 1;
};
RunPlace* place = nullptr;
}  // namespace

int32_t KeyFileLine() {
    return place != nullptr ? place->line : MacroLineNumber();
}

int mklex(MacroValue* value) {
    const int token = mmlex(value);
    if (token != 0 && place != nullptr) {
        place->line = MacroLineNumber();
    }
    switch (token) {
        case 0:
            return MKEOF;
        case K_KEY:
            return KF_KEY;
        case K_MACRO:
            return KF_MACRO;
        case K_MENU:
            return KF_MENU;
        case K_SHORTCUT:
            return KF_SHORTCUT;
        case T_STRING:
            return KF_STRING;
        case ',':
        case ';':
            return token;
        case T_IDENT:
        case T_DOTTED:
        case T_INTEGER:
        case T_WORD:
            delete value->text;
            value->text = nullptr;
            return KF_OTHER;
        default:
            return KF_OTHER;
    }
}

void mkerror(KeybdMgr& /*keys*/, const char* message) {
    const std::string file = place != nullptr ? place->file : MacroFileName();
    ErrorBox(kButtonsOk, kKeyFileError, GetEventMainWindow(), file.c_str(), message, KeyFileLine());
}

void KeyFileBind(KeybdMgr& keys, int kind, const std::string& keyText, const std::string& target,
                 int32_t line) {
    int32_t key = 0;
    int32_t state = 0;
    if (!KeybdMgr::ParseKeyNameText(keyText, key, state)) {
        const std::string file = place != nullptr ? place->file : MacroFileName();
        ErrorBox(kButtonsOk, kUnknownKeyName, GetEventMainWindow(), file.c_str(), line,
                 keyText.c_str());
        return;
    }
    // A target that no command bears binds nothing, and is not reported.
    keys.BindByName(key, state, kind, target);
}

bool ReadKeyFile(KeybdMgr& keys, const std::string& path) {
    // A macro being run keeps its files and its line: the key-definition file is read alone.
    MacroSuspendInput();
    const bool opened = MacroPushFile(path);
    if (opened) {
        RunPlace run{path, 1};
        RunPlace* outer = place;
        place = &run;
        mkparse(keys);
        place = outer;
    }
    MacroResumeInput();
    return opened;
}
