#pragma once
// The reader of the text form: a character lexer, the header check, the token sink that lets a
// property name stand before its "=", and the grammar that builds the tree through a cursor.

#include <cstdint>
#include <string>

class KelpCursor;

class KelpReader {
public:
    using EndCallback = void (*)();

    // Deepest nesting of nodes a read accepts; deeper input ends the read with an error.
    static constexpr int32_t kMaxDepth = 10000;

    // Starts a read into the tree of target, which stands on its new root.
    void Begin(KelpCursor* target, EndCallback callback, const char* filter);
    // One input character; false once the read cannot go on.
    bool FeedChar(unsigned char c);
    bool Failed() const { return notAFile || tooDeep || reserved; }
    int32_t NodeCount() const { return nodeCount; }

    // The n-th token (from 1) of a text; null when there are fewer.
    const char* NthToken(const char* text, int32_t n);

private:
    void Ordinary(unsigned char c);
    void EndToken(bool quoted);
    void CheckHeader(bool quoted);
    void TokenSink(const std::string& token, bool quoted);
    void ParseToken(const std::string& token, bool quoted);
    void NodeStart(const std::string& name);
    void Parameter(const std::string& token);

    KelpCursor* cursor = nullptr;
    EndCallback callback = nullptr;
    int lexState = 1;
    unsigned char previous = 0;

    std::string filter;
    bool haveFilter = false;
    bool substringMode = false;
    bool inside = false;
    bool storing = true;
    bool firstParmPending = false;
    bool substringMismatch = false;

    bool tokenizerMode = false;
    bool tokenComplete = false;

    std::string token;
    std::string held;
    bool haveHeld = false;
    bool heldQuoted = false;

    int32_t tokenCount = 0;
    bool notAFile = false;
    bool tooDeep = false;
    bool reserved = false;
    bool stop = false;
    bool endSeen = false;

    int grammarState = 1;
    int32_t depth = 0;
    int32_t cursorDepth = 0;
    int32_t nodeCount = 0;
};
