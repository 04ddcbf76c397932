// A reader of router design files for the tests: the text as one tree of parenthesised
// keywords (with the quote character the parser section declares), and the checks every
// exported file must pass: a single balanced tree, its sections in order, every padstack and
// image that is used also defined.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace dsntest {

struct DsnNode {
    std::string keyword;
    // The plain words after the keyword, in order (quoted ones without their quotes).
    std::vector<std::string> words;
    std::vector<DsnNode> children;

    // The first child of the keyword; null when none.
    const DsnNode* Find(const std::string& name) const {
        for (const DsnNode& child : children) {
            if (child.keyword == name) {
                return &child;
            }
        }
        return nullptr;
    }
    // Every node of the keyword below this one, at any depth.
    void Collect(const std::string& name, std::vector<const DsnNode*>& out) const {
        for (const DsnNode& child : children) {
            if (child.keyword == name) {
                out.push_back(&child);
            }
            child.Collect(name, out);
        }
    }
};

class DsnReader {
public:
    // False, with the reason, when the text is not one balanced tree.
    bool Parse(const std::string& text, DsnNode& root, std::string& error) {
        text_ = &text;
        at_ = 0;
        // The file's quote character, which its parser section declares after the first line
        // has already used it for the design's path.
        quote_ = '\'';
        SkipBlanks();
        if (at_ >= text.size() || text[at_] != '(') {
            error = "the file does not start with a block";
            return false;
        }
        if (!ParseNode(root, error)) {
            return false;
        }
        SkipBlanks();
        if (at_ != text.size()) {
            error = "text after the closing parenthesis at offset " + std::to_string(at_);
            return false;
        }
        return true;
    }

    // Empty when the file passes every check; else what failed.
    std::string Check(const std::string& text) {
        DsnNode root;
        std::string error;
        if (!Parse(text, root, error)) {
            return error;
        }
        if (root.keyword != "PCB") {
            return "the tree is not a PCB";
        }
        const std::vector<std::string> order = {"parser",    "resolution", "structure", "placement",
                                                "library",   "network",    "wiring"};
        std::vector<std::string> sections;
        for (const DsnNode& child : root.children) {
            sections.push_back(child.keyword);
        }
        if (sections != order) {
            std::string found;
            for (const std::string& s : sections) {
                found += s + " ";
            }
            return "sections out of order: " + found;
        }
        std::set<std::string> padstacks;
        std::set<std::string> images;
        const DsnNode* library = root.Find("library");
        for (const DsnNode& child : library->children) {
            if (child.words.empty()) {
                return "a " + child.keyword + " without a name";
            }
            (child.keyword == "padstack" ? padstacks : images).insert(child.words[0]);
        }
        std::vector<const DsnNode*> used;
        library->Collect("pin", used);
        root.Find("wiring")->Collect("via", used);
        for (const DsnNode* node : used) {
            if (node->words.empty() || padstacks.count(node->words[0]) == 0) {
                return "padstack used but not defined: " +
                       (node->words.empty() ? std::string() : node->words[0]);
            }
        }
        for (const std::string& word : root.Find("structure")->Find("via")->words) {
            if (padstacks.count(word) == 0) {
                return "via padstack not defined: " + word;
            }
        }
        for (const DsnNode& component : root.Find("placement")->children) {
            if (component.words.empty() || images.count(component.words[0]) == 0) {
                return "image used but not defined";
            }
        }
        return {};
    }

private:
    void SkipBlanks() {
        while (at_ < text_->size() && std::isspace(static_cast<unsigned char>((*text_)[at_]))) {
            ++at_;
        }
    }

    bool ReadWord(std::string& word, std::string& error) {
        const std::string& text = *text_;
        word.clear();
        if (quote_ != '\0' && text[at_] == quote_) {
            const size_t end = text.find(quote_, at_ + 1);
            if (end == std::string::npos) {
                error = "an unclosed quote at offset " + std::to_string(at_);
                return false;
            }
            word = text.substr(at_ + 1, end - at_ - 1);
            at_ = end + 1;
            return true;
        }
        while (at_ < text.size() && !std::isspace(static_cast<unsigned char>(text[at_])) &&
               text[at_] != '(' && text[at_] != ')') {
            word += text[at_++];
        }
        return true;
    }

    bool ParseNode(DsnNode& node, std::string& error) {
        const std::string& text = *text_;
        ++at_;  // the opening parenthesis
        SkipBlanks();
        if (!ReadWord(node.keyword, error)) {
            return false;
        }
        if (node.keyword.empty()) {
            error = "a block without a keyword at offset " + std::to_string(at_);
            return false;
        }
        if (node.keyword == "string_quote") {
            // Its word is the quote character itself.
            SkipBlanks();
            if (at_ < text.size() && text[at_] != ')') {
                quote_ = text[at_];
                node.words.push_back(std::string(1, quote_));
                ++at_;
            }
        }
        while (true) {
            SkipBlanks();
            if (at_ >= text.size()) {
                error = "the block " + node.keyword + " is not closed";
                return false;
            }
            if (text[at_] == ')') {
                ++at_;
                return true;
            }
            if (text[at_] == '(') {
                node.children.emplace_back();
                if (!ParseNode(node.children.back(), error)) {
                    return false;
                }
                continue;
            }
            std::string word;
            if (!ReadWord(word, error)) {
                return false;
            }
            node.words.push_back(word);
        }
    }

    const std::string* text_ = nullptr;
    size_t at_ = 0;
    char quote_ = '\'';
};

}  // namespace dsntest
