// Text design files read in memory or from a folder of their own: the Brasca resource texts, a
// board design made current, the log kept as text, and the scanner's tokens one by one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "etc/ascii/AsciiKeywordMap.h"
#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/AsciiTokens.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/pours/PourBoardHooks.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"

namespace asciitest {

// Appends what is written to a text of the test's.
class StringLog : public ReportWriter {
public:
    explicit StringLog(std::string* out) : out_(out) {}
    bool WriteText(const char* text) override {
        *out_ += text;
        return true;
    }

private:
    std::string* out_;
};

struct Token {
    int32_t token = 0;
    std::string text;  // of a quoted string
    double real = 0.0;  // of a number
    uint32_t word = 0;  // of a hex number
    int32_t line = 0;
};

// The file header every accepted file starts with, in mil.
inline const char* const kHeader =
    "OMBRIX_ASCII \"t\"\n(ASCIIHEADER (ASCIIVERSION 3 5) (FILEUNITS MIL))\n";

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path DataPath(const std::string& name) {
    return std::filesystem::path(ZENTOR_TEST_DATA) / "ascii" / name;
}

// A new board as the import builds into it: its managers and default text styles.
inline void PrepareImportTarget(PcbDesign& design) {
    design.CreateDefaultTextStyles();
    design.CreateManagers();
}

// A new board as the import builds into it, current while it lives.
struct ImportBoard {
    ImportBoard() { PrepareImportTarget(design); }
    // The objects of the kind on the layer, in the layer index's order.
    template <class T = DrawObj>
    std::vector<T*> On(int32_t layer, int32_t kind) {
        std::vector<T*> found;
        Layer* l = design.GetPcbLayerMgr()->GetLayer(layer);
        if (l == nullptr || l->GetLocator() == nullptr) {
            return found;
        }
        const int32_t kinds[] = {kind, 0};
        LocIter iter(l->GetLocator());
        for (DrawObj* obj = iter.StartAll(kinds); obj != nullptr; obj = iter.Next()) {
            found.push_back(static_cast<T*>(obj));
        }
        return found;
    }
    // The placed patterns, in the net manager's order.
    std::vector<Pattern*> Patterns() {
        std::vector<Pattern*> found;
        PcbNetMgr& nets = *design.GetPcbNetMgr();
        for (DrawObj* obj = nets.FirstComponent(); obj != nullptr; obj = nets.NextComponent()) {
            if (auto* p = dynamic_cast<Pattern*>(obj)) {
                found.push_back(p);
            }
        }
        return found;
    }
    PcbDesign design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
};

// The design clearance that layers without their own clearances write.
inline void AddDesignClearance(PcbDesign& design) {
    auto clearance = std::make_unique<Attr>(MorvelText::kNoStyle);
    clearance->SetName(LoadResString(PcbLayer::kDefaultClearanceId).c_str());
    clearance->SetValue("12.0mil");
    design.GetAttrMgr()->Add(clearance.release());
}

// The pours answer the board's net manager as they do in the program.
struct ScopedPourHooks {
    ScopedPourHooks() : previous(SetBoardPourHooks(&hooks)) {}
    ~ScopedPourHooks() { SetBoardPourHooks(previous); }
    PourBoardHooks hooks;
    BoardPourHooks* previous;
};

class AsciiTest : public testing::Test {
protected:
    // The design has the managers and default text styles the import builds into.
    AsciiTest() : resources_("Brasca"), context_(nullptr, nullptr, &design) {
        fonts_.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        PrepareImportTarget(design);
    }
    ~AsciiTest() override { CleanupTextImport(); }

    // The text as a whole file: its result, counts and log.
    int32_t Parse(std::string_view text) {
        log.clear();
        return ParseTextDesignFromMemory(text.data(), text.size(),
                                         std::make_unique<StringLog>(&log), &errors, &warnings);
    }
    // A file of the standard header followed by the text.
    int32_t ParseBody(std::string_view body) { return Parse(std::string(kHeader) + std::string(body)); }

    std::vector<Token> Scan(std::string_view text) {
        log.clear();
        TextImportState& state = TheTextImport();
        state.Reset();
        state.log = std::make_unique<StringLog>(&log);
        BuildTextKeywordTable();
        OpenTextInputFromMemory(text.data(), text.size());
        std::vector<Token> tokens;
        for (;;) {
            TextValue value{};
            Token t;
            t.token = LexTextToken(&value);
            t.line = CurrentTextLine();
            if (t.token == kTokenString) {
                t.text = *value.text;
                delete value.text;
            } else if (t.token == kTokenReal || t.token == kTokenInteger) {
                t.real = value.real;
            } else if (t.token == kTokenHex) {
                t.word = value.word;
            }
            tokens.push_back(t);
            if (t.token <= kTokenCancel) {
                break;
            }
        }
        errors = state.errorCount;
        warnings = state.warningCount;
        CleanupTextImport();
        return tokens;
    }

    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Before the design: its layer manager names the built-in layer sets from the strings.
    test::ScopedBuiltResourceModule resources_;
    // The stroke fonts the text styles select.
    test::FontScope fonts_;
    boardtest::ScopedRuleNames ruleNames_;
    ScopedPourHooks pourHooks_;
    PcbDesign design;
    std::string log;
    int32_t errors = 0;
    int32_t warnings = 0;

private:
    test::ScopedCurrentContext context_;
};

// The token number of a keyword, as the scanner gives it.
inline int32_t Keyword(const char* text) {
    for (int32_t i = 0; i < kTextOpenerCount; ++i) {
        if (std::string_view(TextOpeners[i]) == text) {
            return OpenerToken(i);
        }
    }
    for (int32_t i = 0; i < kTextBareWordCount; ++i) {
        if (std::string_view(TextBareWords[i]) == text) {
            return BareWordToken(i);
        }
    }
    ADD_FAILURE() << text << " is no keyword";
    return -1;
}

}  // namespace asciitest
