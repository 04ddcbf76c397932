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
}  // namespace

int mklex(MacroValue* value) {
    const int token = mmlex(value);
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
    ErrorBox(kButtonsOk, kKeyFileError, GetEventMainWindow(), MacroFileName().c_str(), message,
             MacroLineNumber());
}

void KeyFileBind(KeybdMgr& keys, int group, const std::string& keyName, const std::string& name) {
    int32_t key = 0;
    int32_t state = 0;
    if (!KeybdMgr::ParseKeyNameText(keyName, key, state)) {
        ErrorBox(kButtonsOk, kUnknownKeyName, GetEventMainWindow(), MacroFileName().c_str(),
                 MacroLineNumber(), keyName.c_str());
        return;
    }
    // A name that no command has binds nothing, and is not reported.
    keys.AssignByName(key, state, group, name);
}

bool ReadKeyFile(KeybdMgr& keys, const std::string& path) {
    // The scanner reads one stack of files: a key file is not read into a running macro.
    if (!MacroFileName().empty() || !MacroPushFile(path)) {
        return false;
    }
    mkparse(keys);
    // A parse that ended early leaves its file open.
    while (!MacroFileName().empty()) {
        MacroPopFile();
    }
    return true;
}
