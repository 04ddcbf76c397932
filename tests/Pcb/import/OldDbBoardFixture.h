// Older binary design databases written by a test and imported into a board as the viewer
// opens them: the Brasca resources, stroke fonts and a settings file of its own, a board made
// current, the boxes and dialogs the import shows (the dialogs take their default buttons),
// databases laid out by the writer of the generators, the import's log, and the board's
// objects by kind and layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "bench/generators/OldDbWriter.h"
#include "cmn/database/Locator.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"
#include "cmn/shell/ConfigMgr.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/Pcb/fixtures/BoardQueries.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedSettingsFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace olddbtest {

using Section = OldDbWriter::Section;

// A database value of mils (the file's unit is the mil, its integers hundredths of one).
inline int32_t Db(double mils) {
    return static_cast<int32_t>(mils * 100.0);
}
inline MdPair Point(double x, double y) {
    return {Db(x), Db(y)};
}
// The header word of a section drawn with the width in mils, solid.
inline int32_t LineWord(double widthMils) {
    return (Db(widthMils) << 16) | 1;
}

// A board database: the default layer rows (the first `inUse` of them named as given), the
// design's graphics chains by layer row, and nets.
class Database {
public:
    explicit Database(const std::vector<std::string>& names = {}) {
        md_set_flavour(kMdFlavourBoard);
        std::copy(md_layer_rows(), md_layer_rows() + kMdLayerRows, writer.layers);
        for (size_t i = 0; i < names.size(); ++i) {
            std::memset(writer.layers[i].name, 0, sizeof writer.layers[i].name);
            std::strncpy(writer.layers[i].name, names[i].c_str(), sizeof writer.layers[i].name - 1);
        }
        md_set_header_word(writer.header, MdHeaderAt::LayersInUse, 47);
    }
    void Graphics(int32_t layerRow, const std::vector<Section>& sections) {
        writer.AddHolder(MdOwner::InstanceItems, layerRow, 0, writer.Instance(0).firstItemHolder,
                         sections);
    }
    // A net without pins, kept by its graphics.
    int32_t Net(const std::string& name, int32_t layerRow, const std::vector<Section>& sections) {
        const int32_t net = writer.AddNet();
        std::strncpy(writer.Net(net).name, name.c_str(), sizeof writer.Net(net).name - 1);
        writer.AddHolder(MdOwner::NetGraphics, layerRow, net, writer.Net(net).graphicsHolder,
                         sections);
        return net;
    }
    OldDbWriter writer{kMdFlavourBoard};
};

// The row index of a default layer row by name.
inline int32_t RowOf(const char* name) {
    md_set_flavour(kMdFlavourBoard);
    for (int32_t i = 0; i < kMdLayerRows; ++i) {
        if (std::strcmp(md_layer_rows()[i].name, name) == 0) {
            return i;
        }
    }
    ADD_FAILURE() << name;
    return 0;
}

class OldDbBoardTest : public testing::Test {
protected:
    OldDbBoardTest() : resources_("Brasca") {
        fonts_.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        folder_ = std::filesystem::temp_directory_path() /
                  ("olddb-board-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(folder_);
        // Viewing the log starts a program that does nothing.
        viewer_.SetText(ConfigMgr::kViewerPath, "/bin/true");
        SetConfigMgr(&viewer_);
        Reset();
    }
    ~OldDbBoardTest() override {
        context_.reset();
        design.reset();
        md_shutdown();
        ResetWrafState();
        SetConfigMgr(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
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

    std::string Write(Database& database, const std::string& name = "design.db") {
        md_shutdown();
        const std::string path = PathOf(name);
        EXPECT_TRUE(database.writer.Write(path));
        return path;
    }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // The import into the current board: 0, 1 cancelled or 2 failed.
    int32_t Import(Database& database) {
        path_ = Write(database);
        return ImportOldBinaryDesign(path_.c_str());
    }
    // The document's open of the file, on a new board.
    bool Open(const std::string& path) {
        Reset();
        path_ = path;
        return design->OnOpenDocument(path);
    }

    // The log the last import wrote beside its database.
    std::string Log() const {
        std::filesystem::path log = path_;
        log.replace_extension(".ERR");
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

    // The boxes shown of the message, in order (their texts).
    std::vector<std::string> Boxes(uint32_t id) const { return boardtest::BoxTexts(boxes, id); }

    // The objects of the kind on the layer.
    template <class T = DrawObj>
    std::vector<T*> On(int32_t layer, int32_t kind) {
        return boardtest::ObjectsOn<T>(*design, layer, kind);
    }
    std::vector<Pattern*> Patterns() {
        std::vector<Pattern*> found;
        PcbNetMgr& nets = *design->GetPcbNetMgr();
        for (DrawObj* obj = nets.FirstComponent(); obj != nullptr; obj = nets.NextComponent()) {
            found.push_back(static_cast<Pattern*>(obj));
        }
        return found;
    }

    test::ScopedBuiltResourceModule resources_;
    ConfigMgr viewer_;
    test::FontScope fonts_;
    boardtest::ScopedRuleNames ruleNames_;
    test::ScopedSettingsFile settings_;
    std::unique_ptr<test::ScopedCurrentContext> context_;
    std::unique_ptr<PcbDesign> design;
    test::ScriptedMessageBoxes boxes;
    test::ScriptedDialogs dialogs;

private:
    static inline int counter_ = 0;
    std::filesystem::path folder_;
    std::string path_;
};

// An importer over the current board with the default layer rows mapped and its log open,
// for the conversions that tests feed records by hand.
class ImporterScene {
public:
    explicit ImporterScene(const std::string& logPath) {
        importer.environment.dbUnit = std::make_unique<Wraf_DBunit>();
        auto names = std::make_unique<Wraf_Lyrstr>();
        md_set_flavour(kMdFlavourBoard);
        for (int32_t i = 0; i < 47; ++i) {
            names->entries.push_back({md_layer_rows()[i].name, i});
        }
        importer.environment.layerNames = std::move(names);
        importer.layerMap.InitFromLayers(importer.environment.layerNames.get(), nullptr, nullptr);
        WrafState().layerMap = &importer.layerMap;
        importer.log.SetLineWidth(400);
        importer.log.Open(logPath.c_str(), PagedReportWriter::kModeCreate, nullptr, true);
        // The run's work area, 60 inches either way.
        const int32_t half = PcbMdImporter::kWorkspaceHalf;
        CurrentPcbLayerMgr()->SetWorkspace(AppRect(AppRect::kCorners, -half, -half, half, half));
    }
    // The old layer number of a default row.
    int32_t Layer(const char* name) const { return importer.layerMap.NumberOfName(name); }

    PcbMdImporter importer;
};

}  // namespace olddbtest
