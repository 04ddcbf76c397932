#pragma once
// The writer of the text form and of the XML-like export form, to a file or to the
// library's output buffer.

#include <cstdint>
#include <cstdio>
#include <string>

class KelpNode;

class KelpWriter {
public:
    // The buffer holds at most this many characters; longer text is a failure, not cut.
    static constexpr size_t kBufferLimit = 99999;

    // Writes the tree of root (current: the node for the branch and ancestor modes).
    // Null when the file cannot be written or the text does not fit the buffer.
    static const char* Write(KelpNode* root, KelpNode* current, const char* extra, uint32_t flags,
                             bool copyMode, bool* copiedIndex, const char* fileName);
    // The quoting rule of names, parameters and values, into the output buffer.
    static const char* Tokenize(const char* text);
    static void AppendQuoted(std::string& out, const char* text);

private:
    void Out(const char* text);
    void Out(const std::string& text) { Out(text.c_str()); }
    void Indent();
    void Quoted(const char* text);
    void InQuotes(const char* text);
    std::string ElementName(const char* type) const;
    bool Header(KelpNode* node);
    void Properties(KelpNode* node);
    void DataParameters(KelpNode* node);
    void Closing(KelpNode* node);
    void Subtree(KelpNode* node);
    void Children(KelpNode* node, bool passDown);
    void Section(KelpNode* root, const char* type);
    void WrappedBranch(KelpNode* current);
    void AncestorPath(KelpNode* current, bool withBranch);

    FILE* file = nullptr;
    bool overflow = false;
    bool failed = false;
    int32_t level = 0;
    bool copyMode = false;
    bool copiedIndex = false;
    uint32_t flags = 0;
    bool xml = false;
    KelpNode* root = nullptr;
};
