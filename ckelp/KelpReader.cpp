// Lexer, header check, token sink and grammar of the text form.

#include "ckelp/KelpReader.h"

#include "ckelp/CKelp.h"
#include "ckelp/KelpCursor.h"

namespace {

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A quoted token is never a keyword, so "{" or "=" in quotes can serve as a name, parameter or
// value.
bool Is(const std::string& token, bool quoted, const char* keyword) {
    return !quoted && token == keyword;
}

}  // namespace

void KelpReader::Begin(KelpCursor* target, EndCallback cb, const char* filterText) {
    cursor = target;
    callback = cb;
    reserved = false;
    if (filterText && (*filterText == '@' || *filterText == '#' || *filterText == '$')) {
        // Reserved for the tokenizer: such a read delivers nothing and fails.
        reserved = true;
        tokenizerMode = true;
        tokenComplete = false;
        token.clear();
        lexState = 1;
        previous = 0;
        return;
    }
    // The star only chooses the mode and is cut off: "*abc" searches for "abc". An empty filter
    // text still counts as a filter.
    if (filterText && *filterText == '*') {
        substringMode = true;
        filter = filterText + 1;
        haveFilter = true;
    } else if (filterText) {
        substringMode = false;
        filter = filterText;
        haveFilter = true;
    } else {
        // A read without a filter keeps everything, whatever an earlier read chose.
        substringMode = false;
        filter.clear();
        haveFilter = false;
    }
    token.clear();
    tokenizerMode = false;
    tokenComplete = false;
    tokenCount = 0;
    notAFile = false;
    tooDeep = false;
    stop = false;
    endSeen = false;
    grammarState = 1;
    depth = 0;
    cursorDepth = 0;
    nodeCount = 0;
    lexState = 1;
    previous = 0;
    inside = false;
    substringMismatch = false;
    storing = true;
    firstParmPending = false;
    haveHeld = false;
    held.clear();
}

// Only blanks split unquoted text. Braces, parentheses and "=" therefore need blanks around them:
// "{ A" gives two tokens, "{A" gives one.
void KelpReader::Ordinary(unsigned char c) {
    if (IsBlank(c)) {
        if (!token.empty()) {
            EndToken(false);
        }
    } else {
        token.push_back(static_cast<char>(c));
    }
}

// Runs the lexer one character at a time, so all state between characters lives in lexState,
// previous and token. State 1 is plain text, 2 and 3 follow a slash, 4 and 5 are inside a block
// comment, 7 is a line comment, 8 and 9 are inside quotes, and 6 and 10 follow a closed comment or
// quote. A filtered read that has stopped still returns true here; its remaining tokens are
// dropped later.
bool KelpReader::FeedChar(unsigned char c) {
    switch (lexState) {
        case 1:
            if (c == '"') {
                lexState = 8;
            } else if (c == '/') {
                // Two slashes open a line comment only after a blank, so a token such as a//b
                // keeps both slashes. A block comment may open in either case.
                lexState = IsBlank(previous) ? 3 : 2;
            } else {
                Ordinary(c);
            }
            break;
        case 2:
        case 3:
            if (c == '*') {
                lexState = 5;
            } else if (c == '/' && lexState == 3) {
                lexState = 7;
            } else {
                // The slash was held back until the next character showed that no comment starts,
                // so it must be stored before that character.
                token.push_back('/');
                lexState = 1;
                Ordinary(c);
            }
            break;
        case 4:
            lexState = c == '/' ? 6 : 5;
            break;
        case 5:
            if (c == '*') {
                lexState = 4;
            }
            break;
        case 6:
        case 10:
            lexState = 1;
            Ordinary(c);
            break;
        case 7:
            if (c == '\n') {
                lexState = 1;
                // The newline is passed on as a blank, so it can still end a token.
                Ordinary(c);
            }
            break;
        case 8:
            if (c == '"') {
                lexState = 10;
                EndToken(true);
            } else if (c == '^') {
                // The caret takes the next character literally: ^" stores a quote without closing
                // the text, and ^^ stores one caret.
                lexState = 9;
            } else {
                token.push_back(static_cast<char>(c));
            }
            break;
        case 9:
            token.push_back(static_cast<char>(c));
            lexState = 8;
            break;
    }
    previous = c;
    if (notAFile || tooDeep) {
        return false;
    }
    return !(tokenizerMode && tokenComplete);
}

void KelpReader::EndToken(bool quoted) {
    ++tokenCount;
    tokenComplete = true;
    if (tokenizerMode) {
        // The token stays in place for NthToken to return; clearing it here would lose the result.
        return;
    }
    CheckHeader(quoted);
    token.clear();
}

void KelpReader::CheckHeader(bool quoted) {
    if (notAFile || tooDeep || endSeen || stop) {
        return;
    }
    // The header words are checked by position and then passed on like other tokens. The grammar
    // skips them, because in state 0 it waits for "{" or "=".
    if ((tokenCount == 1 && token != "KELP") || (tokenCount == 2 && token != "Version")) {
        notAFile = true;
        CKelp::vDisplayError("Not a KELP file.");
        return;
    }
    if (tokenCount == 3 && token != "1.00") {
        CKelp::vDisplayError("Not proper KELP version.");
        return;
    }
    TokenSink(token, quoted);
}

// Holds each token back by one, so that the grammar meets "=" before the property name. For "a b =
// c" it receives a, "=", b, and c once another ordinary token arrives. The grammar can then tell a
// new name from one more value of the previous property.
void KelpReader::TokenSink(const std::string& tok, bool quoted) {
    if (Is(tok, quoted, "END_KELP")) {
        // The token still held, normally the last "}", is dropped, as closing a node changes
        // nothing in the tree.
        haveHeld = false;
        endSeen = true;
        ParseToken(tok, quoted);
    } else if (Is(tok, quoted, "=")) {
        ParseToken(tok, quoted);
        if (haveHeld) {
            haveHeld = false;
            std::string name;
            name.swap(held);
            ParseToken(name, heldQuoted);
        }
    } else {
        if (haveHeld) {
            std::string previousToken;
            previousToken.swap(held);
            haveHeld = false;
            ParseToken(previousToken, heldQuoted);
        }
        // The grammar may have ended the read (too deep) on the token it just took.
        if (!tooDeep) {
            held = tok;
            heldQuoted = quoted;
            haveHeld = true;
        }
    }
}

void KelpReader::ParseToken(const std::string& tok, bool quoted) {
    if (tooDeep || stop) {
        return;
    }
    if (Is(tok, quoted, "END_KELP")) {
        if (callback) {
            callback();
        }
        return;
    }
    bool open = Is(tok, quoted, "{");
    bool close = Is(tok, quoted, "}");
    bool equals = Is(tok, quoted, "=");
    switch (grammarState) {
        case 0:
            if (open) {
                grammarState = 2;
            } else if (equals) {
                grammarState = 6;
            }
            break;
        case 1:
            // The level is left on the token after "}", not on "}" itself. In "} } {" the second
            // "}" and the "{" each lower depth by one. The test keeps depth at 0 at the start of a
            // read, which also begins in this state.
            if (depth > 0) {
                --depth;
            }
            grammarState = close ? 1 : open ? 2 : equals ? 6 : 0;
            break;
        case 2:
            NodeStart(tok);
            break;
        case 3:
            if (Is(tok, quoted, "(")) {
                // Marks the next parameter as the one the filter is compared with.
                firstParmPending = true;
                grammarState = 4;
            } else if (Is(tok, quoted, "()")) {
                grammarState = 5;
            }
            break;
        case 4:
            if (Is(tok, quoted, ")")) {
                grammarState = 5;
            } else {
                Parameter(tok);
            }
            break;
        case 5:
            grammarState = close ? 1 : open ? 2 : 6;
            break;
        case 6:
            if (storing) {
                cursor->AddProp(tok.c_str());
            }
            grammarState = 7;
            break;
        case 7:
            if (equals) {
                grammarState = 6;
            } else if (close) {
                grammarState = 1;
            } else if (open) {
                grammarState = 2;
            } else if (storing) {
                cursor->AddPropVal(tok.c_str());
            }
            break;
    }
}

// Places a new node by comparing depth, the level of nodes in the text, with cursorDepth, the
// level of the node under the cursor. They differ because the cursor does not move when a node
// closes.
void KelpReader::NodeStart(const std::string& name) {
    int32_t d = depth;
    ++nodeCount;
    // The wanted top-level node is complete once another one starts. In substring mode, a first
    // parameter seen without the filter text also ends the read at the next node.
    if (haveFilter && inside && (d == 0 || (substringMode && substringMismatch))) {
        inside = false;
        stop = true;
        grammarState = 0;
        return;
    }
    if (d >= kMaxDepth) {
        tooDeep = true;
        CKelp::vDisplayError("KELP nodes nested too deep.");
        return;
    }
    // With a filter, top-level nodes before the match are kept, but their descendants are not.
    storing = !haveFilter || inside || d == 0;
    // A new node means the previous one has all its content, so the callback runs before the tree
    // changes. The last node is reported at END_KELP.
    if (storing && callback && nodeCount > 1) {
        callback();
    }
    depth = d + 1;
    // With the cursor at level 3 and a new node at level 2, one step up leads to the sibling to
    // add after. A new node at level 4 skips the loop and becomes a child.
    while (cursorDepth > depth) {
        KelpNode* node = cursor->Current();
        cursor->SeekInTree(node ? node->parent : nullptr);
        --cursorDepth;
    }
    if (cursorDepth == depth) {
        if (storing) {
            cursor->AddNode(false, name.c_str());
        }
    } else if (storing) {
        cursor->AddNode(true, name.c_str());
        cursorDepth = depth;
    }
    grammarState = 3;
}

void KelpReader::Parameter(const std::string& tok) {
    if (haveFilter && firstParmPending) {
        // The match is made on the first parameter of a top-level node, ignoring case; the
        // substring test below respects case.
        if (depth == 1 && KelpEqualNoCase(tok.c_str(), filter.c_str())) {
            inside = true;
        }
        if (substringMode && tok.find(filter) == std::string::npos) {
            substringMismatch = true;
        }
    }
    firstParmPending = false;
    if (storing) {
        cursor->AddParm(tok.c_str());
    }
}

// Uses the same lexer as a read, so quotes and comments count: token 2 of a "b c" d is b c. It
// overwrites the lexer state and leaves tokenizer mode on, so it must not be called during a read.
// The result points into the reader's token buffer and lasts until the reader is next used.
const char* KelpReader::NthToken(const char* text, int32_t n) {
    if (!text) {
        return nullptr;
    }
    if (n < 1) {
        return "";
    }
    tokenizerMode = true;
    token.clear();
    tokenComplete = false;
    lexState = 1;
    previous = 0;
    // Flags left by a failed read would make FeedChar return false after each character.
    notAFile = false;
    tooDeep = false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (int32_t i = 1; i <= n; ++i) {
        if (i > 1) {
            token.clear();
            tokenComplete = false;
        }
        if (!*p) {
            return nullptr;
        }
        while (*p && FeedChar(*p++)) {
        }
    }
    // The text may end without a blank after its last token, which is then completed here. An
    // empty quoted token is already complete, so it gives "" and not null.
    if (!tokenComplete) {
        if (token.empty()) {
            return nullptr;
        }
        EndToken(false);
    }
    return token.c_str();
}
