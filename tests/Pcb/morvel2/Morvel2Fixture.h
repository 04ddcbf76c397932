// Older text board files written by a test and read into a board as the viewer opens them: the
// Brasca resources and stroke fonts, a board document made current, the boxes the import shows
// and the board's objects by kind and layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/morvel2/File2rdr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/Net.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/Pcb/fixtures/BoardQueries.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace morvel2test {

// The version and board lines that every file the import reads begins with.
inline const std::string kHead = "VERSION 1 3 A\nBOARD 0 0 32000 32000 0 0\n";

inline void WriteFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

class Morvel2Test : public testing::Test {
protected:
    Morvel2Test() : resources_("Brasca") {
        fonts_.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        Reset();
    }

    // A new board, current from now on, as the document's open makes it before reading.
    void Reset() {
        context_.reset();
        design = std::make_unique<PcbDesign>();
        context_ = std::make_unique<test::ScopedCurrentContext>(nullptr, nullptr, design.get());
        design->CreateDefaultTextStyles();
        design->CreateManagers();
        boxes.Clear();
    }

    // The file's import into the board: 0, 1 cancelled or 2 failed.
    int32_t Import(const std::string& text) {
        WriteFile(path_.str(), text);
        return ImportOlderTextDesign(path_.c_str());
    }
    // The same through the board document's open of a file, on a new board.
    bool Open(const std::string& text) {
        WriteFile(path_.str(), text);
        boxes.Clear();
        context_.reset();
        design = std::make_unique<PcbDesign>();
        context_ = std::make_unique<test::ScopedCurrentContext>(nullptr, nullptr, design.get());
        return design->OnOpenDocument(path_.str());
    }
    const std::string& Path() const { return path_.str(); }

    // The boxes shown of the message, in order (their texts).
    std::vector<std::string> Boxes(uint32_t id) const { return boardtest::BoxTexts(boxes, id); }

    // The objects of the kind on the layer: its index's, then its side list's.
    template <class T = DrawObj>
    std::vector<T*> On(int32_t layer, int32_t kind) {
        return boardtest::ObjectsOn<T>(*design, layer, kind);
    }
    // The placed patterns by reference designator.
    std::map<std::string, Pattern*> PatternsByName() {
        std::map<std::string, Pattern*> found;
        for (Pattern* p : Patterns()) {
            found[p->GetNameString()] = p;
        }
        return found;
    }
    std::vector<Pattern*> Patterns() {
        std::vector<Pattern*> found;
        PcbNetMgr& nets = *design->GetPcbNetMgr();
        for (DrawObj* obj = nets.FirstComponent(); obj != nullptr; obj = nets.NextComponent()) {
            found.push_back(static_cast<Pattern*>(obj));
        }
        return found;
    }
    // The name of the net at the index; empty for none.
    std::string NetName(int32_t index) {
        Net* net = design->GetPcbNetMgr()->GetNet(index);
        return net != nullptr ? net->GetNameString() : std::string();
    }
    PcbLayer* BoardLayer(int32_t number) { return design->GetPcbLayerMgr()->GetPcbLayer(number); }

    test::ScopedBuiltResourceModule resources_;
    test::FontScope fonts_;
    boardtest::ScopedRuleNames ruleNames_;
    std::unique_ptr<test::ScopedCurrentContext> context_;
    std::unique_ptr<PcbDesign> design;
    test::ScriptedMessageBoxes boxes;

private:
    test::TempPath path_{".brd"};
};

}  // namespace morvel2test
