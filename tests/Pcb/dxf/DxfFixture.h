// A board for the DXF conversion tests: the board fixture's layers, the built stroke fonts,
// a board import manager whose DXF layers "Silk", "Copper", "Inner" and "Plane" map to the
// board's Top Silk, Top, Inner and Plane and whose "Skip" is not imported, and a log that
// keeps its lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/dxf/PcbDxfInMgr.h"
#include "bench/benches/BoardTools.h"
#include "cmn/database/DrawObj.h"
#include "cmn/files/ReportWriter.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/DxfGroups.h"
#include "tests/cmn/fixtures/FontFixtures.h"

namespace dxftest {

using test::operator+;

// Keeps each written line.
class RecordingLog : public ReportWriter {
public:
    bool WriteText(const char* text) override {
        pending_ += text;
        for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            lines.push_back(pending_.substr(0, end));
            pending_.erase(0, end + 1);
        }
        return true;
    }
    // Whether a line holds the text.
    bool Has(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    std::string pending_;
};

class DxfBoardTest : public ::testing::Test {
protected:
    DxfBoardTest() {
        board.design.CreateDefaultTextStyles();
        board.design.CreateNetMgr();
        mgr.SetLog(&log);
        mgr.LayerMap()["Silk"] = "Top Silk";
        mgr.LayerMap()["Copper"] = "Top";
        mgr.LayerMap()["Inner"] = "Inner";
        mgr.LayerMap()["Plane"] = "Plane";
        mgr.LayerMap()["Skip"] = DxfInMgr::NotImportedName();
    }
    ~DxfBoardTest() override { DeleteDxfObjects(out); }

    // Reads the drawing and converts its entity list into out; the conversion's answer.
    bool Convert(const std::string& drawing) {
        EXPECT_TRUE(mgr.GetReader().ReadBytes(drawing)) << mgr.GetReader().GetError();
        mgr.TakeFontMap();
        return mgr.ConvertEntities(mgr.GetReader().Entities(), out, true, 1.0);
    }
    bool Convert(const test::DxfGroupList& entities, const std::vector<test::DxfBlockText>& blocks = {}) {
        return Convert(test::DxfDrawing(entities, blocks));
    }
    template <class T>
    T& Object(size_t i) {
        EXPECT_LT(i, out.size());
        return dynamic_cast<T&>(*out.at(i));
    }
    std::vector<int32_t> Kinds() const {
        std::vector<int32_t> kinds;
        for (const DrawObj* obj : out) {
            kinds.push_back(obj->GetKind());
        }
        return kinds;
    }

    test::ScopedBuiltResourceModule resources{"Brasca"};
    boardgen::BoardEnvironment environment{test::BuiltFontFolder().string()};
    boardtest::Board board;
    RecordingLog log;
    PcbDxfInMgr mgr;
    DxfObjectList out;
};

}  // namespace dxftest
