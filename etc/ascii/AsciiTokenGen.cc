// Build tool: writes the grammar of the text design format with one token declaration per
// keyword in front of it, numbered as the scanner numbers them, and fails when a keyword is
// missing from the grammar's rules.
//     ascii_token_gen GRAMMAR.y OUTPUT.y
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "etc/ascii/AsciiTokens.h"

namespace {

std::string Identifier(const char* keyword) {
    return keyword[0] == '(' ? std::string("OPEN_") + (keyword + 1) : std::string("WORD_") + keyword;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ascii_token_gen GRAMMAR.y OUTPUT.y\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream grammar;
    grammar << in.rdbuf();
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string text = grammar.str();
    const size_t rulesStart = text.find("\n%%\n");
    const size_t rulesEnd = text.find("\n%%\n", rulesStart + 1);
    if (rulesStart == std::string::npos || rulesEnd == std::string::npos) {
        std::cerr << argv[1] << ": no rules section\n";
        return 1;
    }
    const std::string rules = text.substr(rulesStart, rulesEnd - rulesStart);

    std::ostringstream tokens;
    int missing = 0;
    auto declare = [&](const char* keyword, int32_t number) {
        tokens << "%token " << Identifier(keyword) << ' ' << number << " \"" << keyword << "\"\n";
        if (rules.find('"' + std::string(keyword) + '"') == std::string::npos) {
            std::cerr << argv[1] << ": the keyword " << keyword << " is used by no rule\n";
            ++missing;
        }
    };
    for (int32_t i = 0; i < kTextOpenerCount; ++i) {
        declare(TextOpeners[i], OpenerToken(i));
    }
    for (int32_t i = 0; i < kTextBareWordCount; ++i) {
        declare(TextBareWords[i], BareWordToken(i));
    }
    if (missing != 0) {
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "/* The keyword tokens, written by ascii_token_gen from the keyword table. */\n"
        << tokens.str() << text;
    return out ? 0 : 1;
}
