// Running macro files: the runner, the built-in commands, the named functions and the writer.
#define ZASSERT_SOURCE "cmn/Macro"

#include "cmn/macros/Macro.h"

#include <strings.h>

#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/events/EventScreen.h"
#include "cmn/macros/MacroLex.h"
#include "cmn/macros/MacroRun.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {
// Runs macro files and carries out their built-in commands and named functions, and writes
// commands out as macro text. RunMacroFile opens a file on the scanner and lets mmparse read it;
// MacroExecute acts on single commands, and MacroRunFunction looks names up in the installed
// table. All of it shares macroState, which tells running from writing and gates the writer. The
// writer needs SetMacroWriteStream first, then MacroWriteCommand and MacroEndLine in turn for each
// line.
constexpr uint32_t kCannotOpen = 5008;
constexpr uint32_t kParseError = 5015;

int32_t macroState = kMacroIdle;
// Borrowed, not copied: the table must outlive its use here and end with an entry whose nameId is
// 0.
const MacroFunctionEntry* functionTable = nullptr;
// Borrowed as well; nothing here closes it, so whoever set it must do so.
std::FILE* writeStream = nullptr;
bool lineBegun = false;
size_t lineLength = 0;

void ShowMacroState(int32_t state) {
    if (CurrentStatusLine != nullptr) {
        CurrentStatusLine->SetRecorderState(state);
    }
}

bool Is(const std::string& command, const char* name) {
    return ::strcasecmp(command.c_str(), name) == 0;
}

void WarnCannotOpen(const std::string& name) {
    WarningBox(kButtonsOk, kCannotOpen, GetEventMainWindow(), name.c_str());
}
}  // namespace

int32_t GetMacroState() {
    return macroState;
}

void ResetMacroState() {
    // An empty file name is the sign that the scanner has no file left, so popping goes on until
    // then.
    while (!MacroFileName().empty()) {
        MacroPopFile();
    }
    macroState = kMacroIdle;
    functionTable = nullptr;
    writeStream = nullptr;
    lineBegun = false;
    lineLength = 0;
}

void RunMacroFile(const std::string& fileName) {
    // A run in progress owns the scanner's files; a second one would read them.
    if ((CurrentDesign != nullptr && CurrentDesign->IsCurrentToolActive()) ||
        !MacroFileName().empty()) {
        ErrorBeep();
        return;
    }
    if (!MacroPushFile(fileName)) {
        WarnCannotOpen(fileName);
    } else {
        // Only an idle state turns to running. When commands are being written, the state stays as
        // it is, so that the writer keeps working during and after the run.
        if (macroState == kMacroIdle) {
            macroState = kMacroRunning;
            ShowMacroState(kMacroRunning);
        }
        mmparse();
        // An aborted parse leaves its files open.
        while (!MacroFileName().empty()) {
            MacroPopFile();
        }
        // The state is read again because the run itself may have changed it; only a state still
        // at running goes back to idle.
        if (macroState == kMacroRunning) {
            macroState = kMacroIdle;
            ShowMacroState(kMacroIdle);
        } else if (macroState != kMacroWriting && macroState != 3) {
            ZASSERT_FAILED();
        }
    }
    if (macroState == kMacroWriting) {
        MacroWriteCommand("Call");
        MacroWriteArgument(kMacroArgText, fileName);
        MacroEndLine();
    }
}

void mmerror(const char* message) {
    ErrorBox(kButtonsOk, kParseError, GetEventMainWindow(), MacroFileName().c_str(), message,
             MacroLineNumber());
}

// The comparison is exact, and a text that matches none of the three comes back as the same
// pointer, so it lives only as long as the caller's own.
const char* MacroParserMessage(const char* message) {
    if (std::strcmp(message, "syntax error") == 0) {
        return "Syntax error";
    }
    if (std::strcmp(message, "memory exhausted") == 0) {
        return "Parser stack overflow";
    }
    if (std::strcmp(message, "too many arguments") == 0) {
        return "Too many arguments";
    }
    return message;
}

bool MacroExecute(const std::string& command, int32_t count, const int32_t* kinds,
                  const std::string* arguments) {
    // On a wrong count the command is skipped after the assertion. Each branch must call this
    // before it reads arguments[0], since arguments is null for a command without any.
    const auto needs = [count](int32_t n) {
        if (count != n) {
            ZASSERT_FAILED();
            return false;
        }
        return true;
    };
    if (Is(command, "Message")) {
        if (needs(1)) {
            // The text goes in as an argument of "%s", so percent signs within it are shown and
            // not taken as formats.
            InfoBoxFmt(kButtonsOk, "%s", GetEventMainWindow(), arguments[0].c_str());
        }
    } else if (Is(command, "Print")) {
        if (needs(1) && CurrentPromptBar != nullptr) {
            CurrentPromptBar->ShowText(arguments[0], 0);
        }
    } else if (Is(command, "Call")) {
        // The file is only opened on the scanner; no second mmparse is started for it.
        if (needs(1) && !MacroPushFile(arguments[0])) {
            WarnCannotOpen(arguments[0]);
        }
    } else if (Is(command, "BatchOn")) {
        if (needs(1)) {
            BeginMessageRedirect(arguments[0].c_str());
        }
    } else if (Is(command, "BatchOff")) {
        if (needs(0)) {
            EndMessageRedirect();
        }
    } else if (Is(command, "Beep") || Is(command, "Ok") || Is(command, "Cancel")) {
        needs(0);
    } else {
        ZASSERT_FAILED();
    }
    return true;
}

// The single value serves as an array of one, which is why the count passed must stay 1.
void MacroRunText(const char* command, const std::string& value) {
    const int32_t kinds[] = {kMacroArgText};
    MacroExecute(command, 1, kinds, &value);
}

void MacroRunPlain(const char* command) {
    MacroExecute(command, 0, nullptr, nullptr);
}

void SetMacroFunctionTable(const MacroFunctionEntry* table) {
    functionTable = table;
}

MacroFunction FindMacroFunction(const std::string& name) {
    for (const MacroFunctionEntry* entry = functionTable; entry != nullptr && entry->nameId != 0;
         ++entry) {
        const std::string text = LoadResString(entry->nameId);
        // Entries whose resource text is missing are passed over, so an empty name cannot match
        // one of them. Where two entries bear the same name, the earlier wins.
        if (!text.empty() && ::strcasecmp(text.c_str(), name.c_str()) == 0) {
            return entry->function;
        }
    }
    return nullptr;
}

void MacroRunFunction(const std::string& name, const std::vector<MacroArg>* args) {
    // Stands in for a null list, so a function can use its argument list without testing for null.
    // A name not in the table is ignored without a message.
    static const std::vector<MacroArg> none;
    const std::vector<MacroArg>& list = args != nullptr ? *args : none;
    if (MacroFunction function = FindMacroFunction(name)) {
        function(name, static_cast<int32_t>(list.size()), list);
    }
}

void SetMacroWriteStream(std::FILE* stream) {
    writeStream = stream;
    // State and stream change together, since the writer requires both; a null stream ends the
    // writing.
    macroState = stream != nullptr ? kMacroWriting : kMacroIdle;
    lineBegun = false;
    lineLength = 0;
}

bool MacroWriteCommand(const std::string& text) {
    if (macroState != kMacroWriting || writeStream == nullptr) {
        return false;
    }
    // The line before must have been closed by MacroEndLine, or two commands would run together in
    // the output.
    ZASSERT(!lineBegun);
    std::fputs(text.c_str(), writeStream);
    lineBegun = true;
    lineLength = text.size();
    return true;
}

bool MacroWriteArgument(int32_t kind, const std::string& value) {
    return true;
}

void MacroEndLine() {
    if (macroState != kMacroWriting || writeStream == nullptr) {
        return;
    }
    // Ends the statement and the line at once: writing "Cancel" and then calling this leaves
    // "Cancel;" on its own line. Clearing lineBegun then admits the next command.
    std::fputs(";\n", writeStream);
    lineBegun = false;
}
