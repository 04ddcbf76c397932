// A board with a board net manager: nets made by name, pads, vias, traces and planes entered
// through the manager as a reader enters them, and an observer that counts nets-changed events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/objects/Plane.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/database/Observer.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "tests/Pcb/fixtures/BoardFixture.h"

namespace nettest {

using boardtest::Mil;

// Sets up a board design whose net manager and observer manager are real, and gives tests helpers
// that fill its nets. The hooks have to be installed before the design is constructed, so they sit
// in a base class listed ahead of the board. Each helper makes an object on the heap, completes
// its style, layer or bounds, and only then hands it to the manager. Traces, planes and vias carry
// their net index into that call, while pads join their net afterwards as nodes. Results are read
// back from the net's member list or from the observer's events.
class NetsObserver : public Observer {
public:
    void OnNetsChanged(const std::vector<AString>& nets) override { events.push_back(nets); }
    std::vector<std::vector<AString>> events;
};

// The design made with an observer manager.
class ObserverHooks : public DesignHooks {
public:
    // SetDesignHooks hands back the hooks that were in force; they are kept so that the destructor
    // can reinstate them.
    ObserverHooks() : previous_(SetDesignHooks(this)) {}
    ~ObserverHooks() override { SetDesignHooks(previous_); }
    ObserverMgr* CreateObserverMgr(Design*) override { return new ObserverMgr; }
    void DeleteObserverMgr(ObserverMgr* mgr) override { delete mgr; }
    void FlushObservers(ObserverMgr* mgr) override { mgr->Flush(); }

private:
    DesignHooks* previous_;
};

// A base rather than a member of the fixture: bases are constructed in the order listed and
// destroyed in reverse, so the hooks are in place before the board's design exists and still there
// when it goes.
struct WithObserverHooks {
    ObserverHooks observerHooks;
};

class NetBoard : public ::testing::Test, public WithObserverHooks, public boardtest::Board {
public:
    NetBoard() {
        design.CreateNetMgr();
        design.GetObserverMgr()->AddObserver(&observer);
        padStyle = AddStyle(ObjKind::kPadStyle, "P60", Mil(30));
        padStyle->SetClassShape(LayerClass::kPlane, PadShape::kThermal4, Mil(80), Mil(60),
                                Mil(10), false, nullptr);
        viaStyle = AddStyle(ObjKind::kViaStyle, "V30", Mil(15));
    }
    // The observer is a member and dies before the board base does, so it has to be unregistered
    // here while the design is still alive.
    ~NetBoard() { design.GetObserverMgr()->RemoveObserver(&observer); }

    // The cast is unchecked: it holds only while the design's manager is the board net manager
    // made in the constructor.
    PcbNetMgr& Mgr() { return *static_cast<PcbNetMgr*>(design.netMgr); }

    PcbNet& AddNet(const char* name) {
        PcbNet* net = static_cast<PcbNet*>(Mgr().NewNet(static_cast<int16_t>(Mgr().FindFreeIndex())));
        EXPECT_TRUE(net->SetName(name));
        EXPECT_TRUE(Mgr().Add(net));
        return *net;
    }

    // Origin of the coordinates the tests give.
    static AppPoint At(int32_t x, int32_t y = 0) { return {Mil(1000) + x, Mil(1000) + y}; }

    // Any kind other than kPad takes the via style.
    PadVia* AddPad(PcbNet& net, AppPoint at, int32_t kind = ObjKind::kPad) {
        const PadViaStyle* style = kind == ObjKind::kPad ? padStyle : viaStyle;
        auto* pad = new PadVia(kind, static_cast<uint16_t>(style->GetIndex()), at, 1);
        // A via is tied to its net by index before it is filed; a pad is filed without a net and
        // then added as a node.
        if (kind == ObjKind::kVia) {
            pad->SetNetIndex(net.GetIndex());
        }
        EXPECT_TRUE(Mgr().AddObject(pad));
        if (kind == ObjKind::kPad) {
            EXPECT_TRUE(net.AddNode(pad));
        }
        return pad;
    }

    Line* AddTrace(PcbNet& net, AppPoint from, AppPoint to, int16_t layer = 1) {
        Line* line = Line::LineFromPoints(from, to, Mil(10), Line::kPenContinuous);
        line->SetLayer(layer);
        line->SetNetIndex(net.GetIndex());
        line->UpdateBounds();
        EXPECT_TRUE(Mgr().AddObject(line));
        return line;
    }

    Plane* AddPlane(PcbNet& net, AppPoint lo, AppPoint hi) {
        auto* plane = new Plane(1);
        AppPoly square;
        square.SetRectCorners(lo, hi);
        plane->SetPolygon(square, false);
        plane->SetLayer(static_cast<int16_t>(kPlane));
        plane->SetNetIndex(net.GetIndex());
        plane->UpdateBounds();
        EXPECT_TRUE(Mgr().AddObject(plane));
        return plane;
    }

    // The lines are copied out of the member list, so a caller can remove them while looping over
    // the result.
    static std::vector<PcbFromTo*> ConnectionLines(PcbNet& net) {
        std::vector<PcbFromTo*> out;
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == ObjKind::kFromTo) {
                out.push_back(static_cast<PcbFromTo*>(m));
            }
        }
        return out;
    }

    // Each connection line as its two ends, relative to At(0).
    static std::vector<std::string> Describe(PcbNet& net) {
        std::vector<std::string> out;
        for (PcbFromTo* line : ConnectionLines(net)) {
            const AppPoint s = line->StartPoint();
            const AppPoint e = line->EndPoint();
            // The smaller x comes first, so the drawing direction does not matter. Only x is told:
            // lines that differ in y alone read the same.
            const int32_t a = std::min(s.x, e.x) - At(0).x;
            const int32_t b = std::max(s.x, e.x) - At(0).x;
            out.push_back(std::to_string(a) + "-" + std::to_string(b));
        }
        // The order is that of text, not of numbers: "10-30" comes before "5-7", and expected
        // lists must follow it.
        std::sort(out.begin(), out.end());
        return out;
    }

    NetsObserver observer;
    PadViaStyle* padStyle = nullptr;
    PadViaStyle* viaStyle = nullptr;
};

}  // namespace nettest
