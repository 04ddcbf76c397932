// The macro scanner: keywords in any case, punctuation, identifiers, dotted names, integers,
// words, strings and comments, over a stack of at most eight open files.
#define ZASSERT_SOURCE "cmn/MacroLex"

#include "cmn/macros/MacroLex.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "MacroParseTokens.h"
#include "cmn/macros/Macro.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"

namespace {
// Turns the characters of the innermost open macro file into tokens for the parser. mmlex runs
// ScanToken, which draws on Get and gives lookahead back through Unget; both work on the top of
// the inputs stack and keep lineNumber in step. When a file runs out, mmwrap pops it and scanning
// goes on in the file below, until the outermost has ended and the parser gets 0.
// MacroSuspendInput and MacroResumeInput swap the whole stack, so they have to be called in pairs.
constexpr uint32_t kBadCharacter = 5016;

struct InputFile {
    std::FILE* file = nullptr;
    // Line to go back to in the file below once this one is popped.
    int32_t lineBelow = 1;
    std::string name;
    // Characters read ahead and given back, the next one last.
    std::string pushback;
};

std::vector<InputFile> inputs;
// Line of the innermost file only; the lines of the outer ones wait in lineBelow.
int32_t lineNumber = 1;

// The files of runs set aside while another file is read alone, the latest last.
struct SuspendedInput {
    std::vector<InputFile> files;
    int32_t lineNumber = 1;
};
std::vector<SuspendedInput> suspended;

struct Keyword {
    const char* text;
    int token;
};
constexpr Keyword kMacroKeywords[] = {
    {"BatchOff", K_BATCHOFF}, {"BatchOn", K_BATCHON}, {"Beep", K_BEEP},   {"Call", K_CALL},
    {"Cancel", K_CANCEL},     {"End", K_END},         {"Key", K_KEY},     {"Macro", K_MACRO},
    {"Menu", K_MENU},         {"Message", K_MESSAGE}, {"Ok", K_OK},       {"Print", K_PRINT},
    {"Shortcut", K_SHORTCUT},
};

int Get() {
    if (inputs.empty()) {
        return EOF;
    }
    InputFile& input = inputs.back();
    int c = EOF;
    if (!input.pushback.empty()) {
        // The cast keeps a byte such as 0xFF at 255; as a negative char it could pass for EOF.
        c = static_cast<unsigned char>(input.pushback.back());
        input.pushback.pop_back();
    } else if (input.file != nullptr) {
        c = std::getc(input.file);
    }
    if (c == '\n') {
        ++lineNumber;
    }
    return c;
}

void Unget(int c) {
    if (c == EOF || inputs.empty()) {
        return;
    }
    if (c == '\n') {
        // Undoes the count made by Get, so a newline that is read, given back and read again
        // counts once.
        --lineNumber;
    }
    inputs.back().pushback.push_back(static_cast<char>(c));
}

int Peek() {
    const int c = Get();
    Unget(c);
    return c;
}

bool IsLetter(int c) {
    return c != EOF && std::isalpha(c) != 0;
}
bool IsDigit(int c) {
    return c != EOF && std::isdigit(c) != 0;
}
bool IsNameChar(int c) {
    return IsLetter(c) || IsDigit(c) || c == '_';
}

void ReportCharacter(int c) {
    ErrorBox(kButtonsOk, kBadCharacter, nullptr, static_cast<char>(c), c);
}

// Takes the rest of a name-like token; an overlong one is read to its end and refused.
int Finish(std::string& text, bool (*more)(int), int token, MacroValue* value) {
    // The character that ends the token goes back to the input, since it may begin the next one.
    // With a limit of 100, a text of 99 characters passes and one of 100 gives T_TOO_LONG, with
    // value->text still null.
    int c = Get();
    while (more(c)) {
        text += static_cast<char>(c);
        c = Get();
    }
    Unget(c);
    if (text.size() >= kMacroTokenBuffer) {
        return T_TOO_LONG;
    }
    value->text = new std::string(std::move(text));
    return token;
}

bool IsLetterOrDigit(int c) {
    return IsLetter(c) || IsDigit(c);
}

// Reads a string after its opening quote. The text is gathered raw, protecting backslashes
// included, so that an unclosed string can be given back exactly as it stood. Answers -1 in that
// case, which tells ScanToken to carry on.
int ScanString(MacroValue* value) {
    std::string raw;
    int c = Get();
    while (c != EOF && c != '\n' && c != '"') {
        if (c == '\\') {
            const int next = Get();
            if (next == '"') {
                raw += '\\';
                raw += '"';
                c = Get();
                continue;
            }
            // A backslash before anything but a quote is an ordinary character, so the one after
            // it is read again in its own right.
            Unget(next);
        }
        raw += static_cast<char>(c);
        c = Get();
    }
    if (c != '"') {
        // No closing quote on the line: the quote is refused and the rest read as tokens.
        Unget(c);
        // Pushback hands out its last character first, so the text goes back from its end: for ab,
        // b is pushed and then a, and a is read next.
        for (auto it = raw.rbegin(); it != raw.rend(); ++it) {
            Unget(static_cast<unsigned char>(*it));
        }
        ReportCharacter('"');
        return -1;
    }
    // The two quotes and the protecting backslashes count towards the limit: 98 raw characters
    // pass, 99 do not.
    if (raw.size() + 2 > kMacroTokenBuffer) {
        return T_TOO_LONG;
    }
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '"') {
            continue;  // the protecting backslash goes
        }
        text += raw[i];
    }
    value->text = new std::string(std::move(text));
    return T_STRING;
}

int ScanToken(MacroValue* value) {
    while (true) {
        const int c = Get();
        if (c == EOF) {
            // In a nested file mmwrap answers false and the loop goes on with the file that was
            // below it, so the parser sees one unbroken run of tokens.
            if (mmwrap()) {
                return 0;
            }
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
            continue;
        }
        if (c == '#') {
            int d = Get();
            while (d != EOF && d != '\n') {
                d = Get();
            }
            continue;
        }
        if (c == ',' || c == '=' || c == ';') {
            return c;
        }
        if (IsLetter(c)) {
            std::string text(1, static_cast<char>(c));
            const int token = Finish(text, IsNameChar, T_IDENT, value);
            if (token == T_IDENT) {
                // Keywords are told from identifiers only after the whole name is read, so Printer
                // stays an identifier although it starts with Print. A keyword token carries no
                // text, hence the string is freed here.
                for (const Keyword& keyword : kMacroKeywords) {
                    if (::strcasecmp(value->text->c_str(), keyword.text) == 0) {
                        delete value->text;
                        value->text = nullptr;
                        return keyword.token;
                    }
                }
            }
            return token;
        }
        if (c == '.' && IsLetter(Peek())) {
            std::string text(1, '.');
            return Finish(text, IsNameChar, T_DOTTED, value);
        }
        // A sign belongs to a number only before a digit from 1 to 9. So -5 is one integer, while
        // in -0 the sign is reported and 0 follows as a word.
        if ((c == '+' || c == '-') && IsDigit(Peek()) && Peek() != '0') {
            std::string text(1, static_cast<char>(c));
            return Finish(text, IsDigit, T_INTEGER, value);
        }
        if (IsDigit(c)) {
            // Digits alone from 1 to 9 make an integer; a leading zero or letters a word.
            std::string text(1, static_cast<char>(c));
            int d = Get();
            while (IsDigit(d)) {
                text += static_cast<char>(d);
                d = Get();
            }
            // 12 followed by a space is an integer; 12ab and 007 become words. The character read
            // ahead goes back first, so that Finish picks it up as part of the word.
            if (IsLetter(d) || c == '0') {
                Unget(d);
                return Finish(text, IsLetterOrDigit, T_WORD, value);
            }
            Unget(d);
            if (text.size() >= kMacroTokenBuffer) {
                return T_TOO_LONG;
            }
            value->text = new std::string(std::move(text));
            return T_INTEGER;
        }
        if (c == '"') {
            const int token = ScanString(value);
            if (token >= 0) {
                return token;
            }
            continue;
        }
        ReportCharacter(c);
    }
}
}  // namespace

int mmlex(MacroValue* value) {
    value->text = nullptr;
    return ScanToken(value);
}

bool mmwrap() {
    // Taken before the pop, which changes the size. An empty stack counts as outermost too, so
    // scanning stops instead of looping.
    const bool outermost = inputs.size() <= 1;
    MacroPopFile();
    return outermost;
}

bool MacroPushFile(const std::string& name) {
    if (inputs.size() >= static_cast<size_t>(kMaxMacroFiles) || name.empty() ||
        name.size() >= kMaxMacroFileName) {
        return false;
    }
    std::FILE* file = std::fopen(name.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    InputFile input;
    input.file = file;
    // The line of the file below is saved before counting restarts at 1. A refused push returns
    // earlier and leaves both the stack and the line as they were.
    input.lineBelow = lineNumber;
    input.name = name;
    inputs.push_back(std::move(input));
    lineNumber = 1;
    return true;
}

void MacroPopFile() {
    if (inputs.empty()) {
        lineNumber = 1;
        return;
    }
    InputFile& input = inputs.back();
    if (input.file != nullptr) {
        std::fclose(input.file);
    }
    // Must come before pop_back, which destroys the entry that input refers to.
    lineNumber = input.lineBelow;
    inputs.pop_back();
    if (inputs.empty()) {
        lineNumber = 1;
    }
}

void MacroSuspendInput() {
    suspended.push_back(SuspendedInput{std::move(inputs), lineNumber});
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    inputs.clear();
    lineNumber = 1;
}

void MacroResumeInput() {
    // Files the lone run left open are closed first. Popping also sets lineNumber, so the saved
    // line can be put back only afterwards.
    while (!inputs.empty()) {
        MacroPopFile();
    }
    if (suspended.empty()) {
        ZASSERT_FAILED();
        return;
    }
    inputs = std::move(suspended.back().files);
    lineNumber = suspended.back().lineNumber;
    suspended.pop_back();
}

int32_t MacroLineNumber() {
    return lineNumber;
}

std::string MacroFileName() {
    return inputs.empty() ? std::string() : inputs.back().name;
}
