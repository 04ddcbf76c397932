// A new schematic design ready to print headless: a main frame for the cancel dialog, the
// screen's and the printer's display settings, a screen port, and a printer the test holds
// that notes each document, each ended page's world window and each abort.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sch/objects/SchObjectHooks.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "Sch/print/SchPrMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/PortHooks.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageQueue.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/Sch/fixtures/SchDesignFixture.h"

namespace schprint {

// Sets up a headless print environment and captures what the print jobs send to the printer.
// PrintTest swaps the global display managers, the drawing hooks and CurrentPort for its own
// members, and puts back what it saved or clears the pointers when it ends. HeldPrinter installs
// itself as the port hooks, so a job that asks for a printer device gets a LoggingPrinter. These
// devices write into the fixture's one PrintLog, which the tests read after the job and which
// keeps growing over several jobs until a test resets it.
constexpr int32_t kMil = 2540;
constexpr int32_t kInch = 2540000;
// 250 mil of 2540 units each, a quarter of an inch.
constexpr int32_t kOverlap = 635000;

// What the held printer saw.
struct PrintLog {
    std::vector<std::string> documents;
    std::vector<GenRect> pages;
    int32_t ended = 0;
    int32_t aborted = 0;
    // Counts drawing calls, not segments: a polyline of ten points adds one.
    int32_t lines = 0;
    // Runs as each page ends, before it is counted.
    std::function<void(int32_t page)> onEndPage;
};

// An 11 by 8.5 inch page at 300 pixels per inch.
class LoggingPrinter : public plat::RecordingDc {
public:
    explicit LoggingPrinter(PrintLog& log)
        : plat::RecordingDc({3300, 2550, 300, 300}, plat::DeviceKind::Printer), log_(log) {}
    bool StartDoc(std::string_view name) override {
        log_.documents.emplace_back(name);
        return true;
    }
    bool StartPage() override { return true; }
    // The hook gets the page's number counted from 1, so on the third page it is given 3 while
    // log_.pages still holds two. The window is read from CurrentPort, so the job's port must
    // still be current here; with no port an empty rectangle is noted.
    bool EndPage() override {
        if (log_.onEndPage) {
            log_.onEndPage(static_cast<int32_t>(log_.pages.size()) + 1);
        }
        log_.pages.push_back(CurrentPort != nullptr ? CurrentPort->worldWindow : GenRect());
        return true;
    }
    // Fails when the log holds no ended page. The log spans jobs, so after an earlier job with
    // pages even an empty document succeeds unless the log was reset.
    bool EndDoc() override {
        ++log_.ended;
        return !log_.pages.empty();
    }
    bool AbortDoc() override {
        ++log_.aborted;
        return true;
    }
    void Polyline(const plat::DevPoint* points, int32_t count) override { ++log_.lines; }
    void LineTo(int32_t x, int32_t y) override { ++log_.lines; }
    void Polygon(const plat::DevPoint* points, int32_t count) override { ++log_.lines; }

private:
    PrintLog& log_;
};

// The screen's window, whose port the jobs put aside.
class ScreenWindow : public PortWindow {
public:
    plat::Dc* AcquireDc() override { return &dc; }
    // True only for the window's own device, so handing back a different one shows up as a
    // failure.
    bool ReleaseDc(plat::Dc* given) override { return given == &dc; }
    plat::RecordingDc dc;
};

// Takes over the port hooks for its lifetime and then reinstates the previous ones. The log is
// held by reference and must outlive both this object and the devices it hands out.
class HeldPrinter : public PortHooks {
public:
    explicit HeldPrinter(PrintLog& log) : log_(log) { previous_ = SetPortHooks(this); }
    ~HeldPrinter() override { SetPortHooks(previous_); }
    std::unique_ptr<plat::Dc> CreatePrinterDc() override {
        return std::make_unique<LoggingPrinter>(log_);
    }

private:
    PrintLog& log_;
    PortHooks* previous_ = nullptr;
};

class PrintTest : public testing::Test {
protected:
    PrintTest() {
        plat::TheMessageQueue().Reset();
        plat::SetScreenSize(1280, 1024);
        main.Create(nullptr, {0, 0, 800, 600}, true);
        app.SetMainFrame(&main);
        previousDisplay_ = TheDisplayMgr;
        previousPrintDisplay_ = ThePrintDisplayMgr;
        TheDisplayMgr = &screenDisplay;
        ThePrintDisplayMgr = &printDisplay;
        screenPort.isMapped = true;
        screenPort.SetDeviceWindow(0, 0, 800, 600);
        // 8000 by 6000 mil on 800 by 600 pixels, so one pixel covers 10 mil.
        screenPort.SetWorldWindow(0, 0, 8000 * kMil, 6000 * kMil, false);
        CurrentPort = &screenPort;
        previousDrawing_ = SetDisplayMgrHooks(&GetSchDisplayHooks());
        s.design->DeleteTitleSheet();
    }
    // The globals point at members of this fixture, so they are cleared or put back here, before
    // those members are destroyed.
    ~PrintTest() override {
        SetDisplayMgrHooks(previousDrawing_);
        CurrentPort = nullptr;
        TheDisplayMgr = previousDisplay_;
        ThePrintDisplayMgr = previousPrintDisplay_;
        main.Destroy();
        app.SetMainFrame(nullptr);
        plat::TheMessageQueue().Reset();
    }

    SchPrintMgr& Mgr() { return *s.design->printMgr; }
    Sheet& SheetOne() { return *s.Sheets().GetSheet(1); }
    // A failed insert is reported with EXPECT, since the ASSERT macros need a function that
    // returns void.
    Sheet& AddSheet(int number, const char* name) {
        Sheet* sheet = test::NewSheet(number, name, *s.design);
        EXPECT_TRUE(s.Sheets().AddSheet(sheet));
        return *sheet;
    }
    // A line between two points given in mil, filed in the sheet.
    void AddLine(Sheet& sheet, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        auto* line = new Line(254, 0);
        line->SetEnds(x1 * kMil, y1 * kMil, x2 * kMil, y2 * kMil, 254);
        line->SetLayer(static_cast<int16_t>(sheet.GetNumber()));
        // The ends are final by now, so the line goes into the locator with bounds that match
        // them.
        line->UpdateBounds();
        ASSERT_TRUE(sheet.GetLocator()->Insert(line));
    }

    plat::HeadlessBackend backend;
    plat::Application app;
    plat::MainFrame main;
    test::NewSchematic s;
    SchDisplayMgr screenDisplay;
    SchPrintDisplayMgr printDisplay;
    ScreenWindow screenWindow;
    APort screenPort{&screenWindow, APort::kKindWindow};
    // Declared ahead of the printer that refers to it, so it is built first and destroyed last.
    PrintLog log;
    HeldPrinter printer{log};

private:
    DisplayMgrHooks* previousDrawing_ = nullptr;
    DisplayMgr* previousDisplay_ = nullptr;
    DisplayMgr* previousPrintDisplay_ = nullptr;
};

}  // namespace schprint
