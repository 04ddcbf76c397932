// A board shown in a board view of a headless main frame, drawn through the board view manager
// on a recording or raster surface, and boxes that tell which pass drew them by their colour.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/view/Brasca.h"
#include "Pcb/view/BrascaMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/ViewFixtures.h"

namespace boardview {

// A filled box of its own colour that counts its draws.
class TracedBox : public test::IndexedBox {
public:
    TracedBox(int32_t kind, const AppRect& box, plat::Colour colour)
        : IndexedBox(kind, box), colour(colour) {}
    void Draw(int32_t, int32_t) override {
        ++Draws();
        if (CurrentPort != nullptr && CurrentPort->GetDc() != nullptr) {
            CurrentPort->SelectBrush(colour, false);
            CurrentPort->SelectPen(APort::kPenSolid, 0, colour);
            CurrentPort->FillRect(bounds);
        }
    }
    static int64_t& Draws() {
        static int64_t count = 0;
        return count;
    }
    plat::Colour colour;
};

// The board view manager with its abort poll counted, and an abort on request.
class CountingMgr : public BrascaMgr {
public:
    bool PollAbort() override {
        polledAt.push_back(TracedBox::Draws());
        return abortAtPoll > 0 && static_cast<int32_t>(polledAt.size()) >= abortAtPoll;
    }
    std::vector<int64_t> polledAt;
    int32_t abortAtPoll = 0;
};

// Everything a board view needs; the view is 200 by 100 pixels over the fixture's board.
class Scene {
public:
    static constexpr int32_t kWidth = 200;
    static constexpr int32_t kHeight = 100;

    explicit Scene(bool raster) : surfaces(raster) {
        plat::ResetHeadlessInput();
        plat::ResetCursorState();
        plat::ResetPointerClip();
        ResetCursorModule();
        ResetPollUserAbort();
        TracedBox::Draws() = 0;
        uint32_t cursorId = 201;
        for (const char* name :
             {"morvelcross", "largecross", "zoom", "morepts", "largediagcross", "nil"}) {
            plat::ImageResource image;
            image.name = name;
            image.hotSpotX = 15;
            image.hotSpotY = 15;
            board.resources.Module().SetCursor(cursorId++, image);
        }
        board.design.gridMngr->Init(true);
        TheContextMgr.Reset();
        previousDisplay_ = TheDisplayMgr;
        previousView_ = TheViewMgr;
        previousConfig_ = GetConfigMgr();
        display.showScrollBars = 0;
        display.SetColorEntry(DisplayMgr::kBackgroundEntry, 0x000000);
        TheDisplayMgr = &display;
        TheViewMgr = &viewMgr;
        SetConfigMgr(&config);
        frame.Create(nullptr, plat::Rect{0, 0, 640, 480}, true);
        child = frame.AddChildFrame(std::make_unique<plat::ChildFrame>(),
                                    plat::Rect{10, 10, 10 + kWidth, 10 + kHeight});
        child->ActivateFrame();
        view = static_cast<Brasca*>(child->AddView(std::make_unique<Brasca>(), &board.design));
        view->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(kWidth, kHeight));
    }
    ~Scene() {
        frame.Destroy();
        plat::TheMessageQueue().Reset();
        CurrentView = nullptr;
        CurrentPort = nullptr;
        CurrentDesign = &board.design;
        TheContextMgr.Reset();
        TheDisplayMgr = previousDisplay_;
        TheViewMgr = previousView_;
        SetConfigMgr(previousConfig_);
        plat::ResetHeadlessInput();
        plat::ResetCursorState();
        plat::ResetPointerClip();
        ResetCursorModule();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void Open() {
        view->OnInitialUpdate();
        viewMgr.FirstFit();
        plat::TheMessageQueue().Pump();
    }

    // A box filed on the layer's index, which owns it.
    TracedBox* AddBox(int32_t layer, int32_t kind, const AppRect& box, plat::Colour colour) {
        auto* obj = new TracedBox(kind, box, colour);
        obj->SetLayer(static_cast<int16_t>(layer));
        EXPECT_TRUE(board.Layers().GetLayer(layer)->GetLocator()->Insert(obj));
        return obj;
    }

    plat::Dc* Dc() { return surfaces.Of(*view); }
    plat::RecordingDc& Recording() { return *static_cast<plat::RecordingDc*>(Dc()); }
    plat::RasterDc& Raster() { return *static_cast<plat::RasterDc*>(Dc()); }
    APort& Port() { return *view->GetPort(); }

    plat::HeadlessBackend backend;
    boardtest::Board board;
    test::TestSurfaces surfaces;
    test::TestShell shell;
    PcbDisplayMgr display;
    CountingMgr viewMgr;
    ConfigMgr config;
    plat::MainFrame frame;
    plat::ChildFrame* child = nullptr;
    Brasca* view = nullptr;

private:
    DisplayMgr* previousDisplay_;
    ViewMgr* previousView_;
    ConfigMgr* previousConfig_;
};

// The colours of the brushes selected in a repaint, in order, wherever they went.
inline std::vector<std::string> BrushColours(const plat::RecordingDc& dc) {
    std::vector<std::string> colours;
    for (std::string line : dc.Lines()) {
        if (line.rfind("[bitmap] ", 0) == 0) {
            line = line.substr(9);
        }
        const std::string head = "SetBrush solid ";
        if (line.rfind(head, 0) == 0) {
            colours.push_back(line.substr(head.size()));
        }
    }
    return colours;
}

}  // namespace boardview
