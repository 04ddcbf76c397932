// A board with its net manager and selection tool shown in a 400 by 400 pixel board view of a
// headless main frame at 10 mil a pixel, the selection seams the program installs, an
// environment with its masks, and input sent to the view as the window system sends it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/select/PcbSelTl.h"
#include "Pcb/view/Brasca.h"
#include "Pcb/view/BrascaMgr.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "platform/framework/Input.h"
#include "platform/framework/Pointer.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/cmn/fixtures/ViewFixtures.h"

namespace selecttest {

using boardtest::Mil;

// The program's design seams with an observer manager for each design.
class TestDesignHooks : public SelectionDesignHooks {
public:
    TestDesignHooks() : previous_(SetDesignHooks(this)) {}
    ~TestDesignHooks() override { SetDesignHooks(previous_); }
    TestDesignHooks(const TestDesignHooks&) = delete;
    TestDesignHooks& operator=(const TestDesignHooks&) = delete;
    ObserverMgr* CreateObserverMgr(Design*) override { return new ObserverMgr; }
    void DeleteObserverMgr(ObserverMgr* mgr) override { delete mgr; }

private:
    DesignHooks* previous_;
};

// The program's object seams.
class TestObjectHooks : public SelectionObjectHooks {
public:
    TestObjectHooks() : previous_(SetDrawObjShellHooks(this)) {}
    ~TestObjectHooks() override { SetDrawObjShellHooks(previous_); }
    TestObjectHooks(const TestObjectHooks&) = delete;
    TestObjectHooks& operator=(const TestObjectHooks&) = delete;

private:
    DrawObjShellHooks* previous_;
};

// The selection events the design's observers hear, in order: the object, or "all".
class SelectionEvents : public Observer {
public:
    void OnObjectSelectionChanged(MorvelObj* object) override { objects.push_back(object); }
    void OnAllObjectSelectionChanged(bool) override { ++all; }
    void Clear() {
        objects.clear();
        all = 0;
    }
    std::vector<MorvelObj*> objects;
    int32_t all = 0;
};

// The board view with its invalidations counted.
class CountingView : public Brasca {
public:
    void InvalidateArea(const plat::Rect* rect, bool updateNow) override {
        ++invalidations;
        Brasca::InvalidateArea(rect, updateNow);
    }
    int32_t invalidations = 0;
};

class SelectScene {
public:
    static constexpr int32_t kSize = 400;

    explicit SelectScene(bool raster = false) : surfaces(raster) {
        plat::ResetHeadlessInput();
        plat::ResetPointerClip();
        board.design.CreateNetMgr();
        viaStyle = board.AddStyle(ObjKind::kViaStyle, "V30", Mil(15));
        viaStyle->SetSimpleShapes(0, PadShape::kEllipse, 0, false, Mil(30), Mil(30),
                                  PadShape::kDirect);
        board.design.GetObserverMgr()->AddObserver(&events);
        board.design.gridMngr->Init(true);
        previousDisplay_ = TheDisplayMgr;
        previousView_ = TheViewMgr;
        previousConfig_ = GetConfigMgr();
        previousEnvironment_ = TheEnvironment;
        TheEnvironment = &environment;
        display.showScrollBars = 0;
        TheDisplayMgr = &display;
        TheViewMgr = &viewMgr;
        SetConfigMgr(&config);
        frame.Create(nullptr, plat::Rect{0, 0, 800, 600}, true);
        child = frame.AddChildFrame(std::make_unique<plat::ChildFrame>(),
                                    plat::Rect{10, 10, 10 + kSize, 10 + kSize});
        child->ActivateFrame();
        view = static_cast<CountingView*>(
            child->AddView(std::make_unique<CountingView>(), &board.design));
        view->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(kSize, kSize));
        view->OnInitialUpdate();
        viewMgr.FirstFit();
        // 10 mil a pixel over (0, 0) to (4000, 4000) mil.
        viewMgr.ZoomToRect(GenRect(0, 0, Mil(4000), Mil(4000)));
        plat::TheMessageQueue().Pump();
        Tool().SetStatusText("");
        shell.prompts.clear();
        shell.statusTexts.clear();
        events.Clear();
    }
    ~SelectScene() {
        board.design.GetObserverMgr()->RemoveObserver(&events);
        frame.Destroy();
        plat::TheMessageQueue().Reset();
        CurrentView = nullptr;
        CurrentPort = nullptr;
        CurrentDesign = &board.design;
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousView_;
        TheEnvironment = previousEnvironment_;
        SetConfigMgr(previousConfig_);
        plat::ResetHeadlessInput();
        plat::ResetPointerClip();
    }
    SelectScene(const SelectScene&) = delete;
    SelectScene& operator=(const SelectScene&) = delete;

    PcbSelectTool& Tool() { return *static_cast<PcbSelectTool*>(board.design.selectTool); }
    PcbNetMgr& Nets() { return *static_cast<PcbNetMgr*>(board.design.netMgr); }
    APort& Port() { return *view->GetPort(); }
    std::vector<DrawObj*> Selected() { return Tool().GetSelection().ToVector(); }

    // The pixel of a board point (mil from the board origin) in the view's client area.
    plat::Point Pixel(double xMil, double yMil) {
        AppPoint p(Mil(xMil), Mil(yMil));
        EXPECT_TRUE(Port().WorldToDevice(p));
        return {p.x, p.y};
    }

    void Send(uint32_t message, plat::Point at, uint64_t flags) {
        view->Send(message, flags | plat::HeldMouseFlags(), plat::PackPoint(at.x, at.y));
    }
    void Press(plat::Point at) { Send(plat::kMsgLeftDown, at, plat::kMouseFlagLeft); }
    void Move(plat::Point at) { Send(plat::kMsgMouseMove, at, plat::kMouseFlagLeft); }
    void Release(plat::Point at) { Send(plat::kMsgLeftUp, at, 0); }
    void Click(plat::Point at) {
        Press(at);
        Release(at);
    }
    void Click(double xMil, double yMil) { Click(Pixel(xMil, yMil)); }
    // A press at one corner, moves to the other, a release there.
    void Band(plat::Point from, plat::Point to) {
        Press(from);
        Move({from.x + (to.x - from.x) / 2, from.y + (to.y - from.y) / 2});
        Move(to);
        Release(to);
    }
    void Hold(int32_t virtualKey, bool down) { plat::SetHeadlessKeyDown(virtualKey, down); }

    PcbNet& AddNet(const char* name) {
        auto* net =
            static_cast<PcbNet*>(Nets().NewNet(static_cast<int16_t>(Nets().FindFreeIndex())));
        EXPECT_TRUE(net->SetName(name));
        EXPECT_TRUE(Nets().Add(net));
        return *net;
    }
    // A via at the point (mil), on the net when one is given.
    PadVia* AddVia(double xMil, double yMil, PcbNet* net = nullptr) {
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()),
                               AppPoint(Mil(xMil), Mil(yMil)), 1);
        if (net != nullptr) {
            via->SetNetIndex(net->GetIndex());
        }
        EXPECT_TRUE(Nets().AddObject(via));
        return via;
    }
    // A free pad at the point, a node of the net when one is given.
    PadVia* AddPad(double xMil, double yMil, PcbNet* net = nullptr) {
        auto* pad = new PadVia(ObjKind::kPad, static_cast<uint16_t>(board.pad->GetIndex()),
                               AppPoint(Mil(xMil), Mil(yMil)), 1);
        EXPECT_TRUE(Nets().AddObject(pad));
        if (net != nullptr) {
            EXPECT_TRUE(net->AddNode(pad));
        }
        return pad;
    }
    // A 10 mil trace on the layer between the points.
    Line* AddTrace(int16_t layer, double x1, double y1, double x2, double y2,
                   PcbNet* net = nullptr) {
        Line* line = Line::LineFromPoints(AppPoint(Mil(x1), Mil(y1)), AppPoint(Mil(x2), Mil(y2)),
                                          Mil(10), Line::kPenContinuous);
        line->SetLayer(layer);
        if (net != nullptr) {
            line->SetNetIndex(net->GetIndex());
        }
        line->UpdateBounds();
        EXPECT_TRUE(Nets().AddObject(line));
        return line;
    }
    // The fixture's three-pad pattern with its first pad at the point, on the bottom side
    // when asked.
    Pattern* AddPattern(const char* refDes, double xMil, double yMil, bool bottom = false) {
        std::unique_ptr<Pattern> pattern = board.MakePattern(1, refDes);
        EXPECT_TRUE(pattern->Translate(AppPoint(Mil(xMil), Mil(yMil)), 0));
        if (bottom) {
            pattern->SetFlipped(1);
        }
        pattern->UpdateBounds();
        EXPECT_TRUE(board.Layer(0).GetLocator()->Insert(pattern.get()));
        return pattern.release();
    }

    TestDesignHooks designHooks;
    TestObjectHooks objectHooks;
    plat::HeadlessBackend backend;
    boardtest::PatternBoard board;
    test::TestSurfaces surfaces;
    test::TestShell shell;
    PcbDisplayMgr display;
    BrascaMgr viewMgr;
    PcbConfigMgr config;
    Environment environment;
    SelectionEvents events;
    PadViaStyle* viaStyle = nullptr;
    plat::MainFrame frame;
    plat::ChildFrame* child = nullptr;
    CountingView* view = nullptr;

private:
    DisplayMgr* previousDisplay_;
    ViewMgr* previousView_;
    ConfigMgr* previousConfig_;
    Environment* previousEnvironment_;
};

}  // namespace selecttest
