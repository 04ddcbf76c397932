// The board viewer started in-process and headless over a board file, for print jobs: a board
// file written from a small source board with its print items, the printer swapped for a
// device the test holds (a recording or a raster page), and pages read back from PDF files by
// poppler's tools.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/app/PcbApp.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/PortHooks.h"
#include "platform/graphics/RasterDc.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/Pcb/fixtures/BoardFileFixture.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/RasterPrinter.h"

namespace printtest {

using test::HasPopplerTools;
using test::RasterPrinterDc;
using test::RunTool;

using test::HeldPrinter;

// A recording printer page; the lines stay with the test when the job drops the device.
class RecordedPages {
public:
    explicit RecordedPages(plat::DeviceCaps caps) : caps_(caps) {}
    std::unique_ptr<plat::Dc> Make() {
        auto dc = std::make_unique<Sink>(caps_, &lines);
        return dc;
    }
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const std::string& line : lines) {
            n += line.rfind(prefix, 0) == 0;
        }
        return n;
    }
    std::vector<std::string> lines;

private:
    class Sink : public plat::RecordingDc {
    public:
        Sink(plat::DeviceCaps caps, std::vector<std::string>* out)
            : plat::RecordingDc(caps, plat::DeviceKind::Printer), out_(out) {}
        ~Sink() override { *out_ = Lines(); }
        bool StartDoc(std::string_view name) override {
            plat::RecordingDc::StartDoc(name);
            return true;
        }

    private:
        std::vector<std::string>* out_;
    };
    plat::DeviceCaps caps_;
};

// An item with the layers and option bits, selected or not, added to the board's manager.
inline PrintItem* AddItem(PcbDesign& design, const char* name, std::vector<int32_t> layers,
                          std::vector<int32_t> options, bool selected = true) {
    auto* item = new PrintItem();
    EXPECT_TRUE(item->AllocateFlags());
    EXPECT_TRUE(item->SetName(name));
    for (int32_t layer : layers) {
        item->SetLayer(layer, true);
    }
    for (int32_t option : options) {
        item->SetFlag(option, true);
    }
    item->SetFlag(PrintItem::kSelected, selected);
    item->SetIndex(static_cast<int16_t>(design.GetPrintMgr()->FindFreeIndex()));
    EXPECT_TRUE(design.GetPrintMgr()->Add(item));
    return item;
}

// The board viewer over a board file of the test's.
class PrintAppTest : public test::PcbAppTest {
protected:
    void TearDown() override {
        held_.reset();
        if (app_ != nullptr) {
            app_->CloseAllDocuments();
            app_->ExitInstance(0);
            app_.reset();
        }
        test::PcbAppTest::TearDown();
    }

    // A board file written from a source board the function fills, with the objects the
    // options write.
    std::string WriteBoard(const std::string& name,
                           const std::function<void(boardtest::Board&)>& fill,
                           const boardtest::BoardFileOptions& options = {}) {
        const std::string path = (folders_.Root() / name).string();
        {
            test::FontScope fonts;
            fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
            boardtest::Board source;
            source.design.CreateDefaultStyles();
            fill(source);
            EXPECT_TRUE(boardtest::WriteBoardFile(source.design, path, options));
        }
        // The program finds its fonts beside it again.
        FontFinder::SetProgramFolderForTest((test::BuiltResourceFolder() / "fonts").c_str());
        return path;
    }

    // The program started over the file, printing on the test's device when it makes one;
    // the opened board, or null.
    PcbDesign* Open(const std::string& path) {
        app_ = std::make_unique<PcbApp>(SettingsFolder());
        EXPECT_EQ(app_->InitInstance({path}), 1);
        if (makePrinter) {
            held_ = std::make_unique<HeldPrinter>(makePrinter);
        }
        // From here on an assertion is a failure of the test.
        test::InstallUnexpectedAssertionHandler();
        PcbDesign* design = CurrentPcbDesign();
        if (design == nullptr || design->GetPathName() != path) {
            std::string said;
            for (const std::string& text : BoxTexts()) {
                said += "\n" + text;
            }
            ADD_FAILURE() << path << " did not open:" << said;
            return nullptr;
        }
        return design;
    }

    // The print jobs' parent.
    plat::Window* Main() const { return app_ != nullptr ? app_->GetMainFrame() : nullptr; }

    std::function<std::unique_ptr<plat::Dc>()> makePrinter;
    std::unique_ptr<PcbApp> app_;
    std::unique_ptr<HeldPrinter> held_;
};

}  // namespace printtest
