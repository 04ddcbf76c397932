// The select scene for the editing operations: components placed through the board's net
// manager, a board selection tool whose board can refuse objects, the message boxes the
// operations show, and the texts of their resource ids.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/eco/PcbEcMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/select/Clipbrd.h"
#include "platform/framework/Clipboard.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/select/SelectScene.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace selecttest {

// A board selection tool whose board can be told to refuse objects.
class CopyingTool : public PcbSelectTool {
public:
    bool PutIntoBoard(DrawObj* object) override {
        ++puts;
        if (refuseEvery > 0 && puts % refuseEvery == 0) {
            return false;
        }
        return PcbSelectTool::PutIntoBoard(object);
    }
    // A press on the frame at the point that became a drag of the selection.
    void Drag(const AppPoint& at) {
        pickPoint_ = at;
        dragOrigin_ = at;
        state = kDragging;
        BeginDrag(at, true);
    }
    int32_t puts = 0;
    int32_t refuseEvery = 0;
};

class EditScene : public SelectScene {
public:
    EditScene() : previousClipboard_(SetTheClipboard(&clipboard)) {
        plat::CurrentResourceModule()->SetString(2049, "dx %s dy %s");
        plat::TheLocalClipboard().Reset();
        EXPECT_TRUE(clipboard.Init(Clipboard::kBoardFormatName));
        if (board.design.ecoMgr == nullptr) {
            eco_ = std::make_unique<PcbEcoMgr>(&board.design);
            EXPECT_TRUE(eco_->InitKeywords());
            board.design.ecoMgr = eco_.get();
        }
    }
    ~EditScene() {
        if (board.design.ecoMgr == eco_.get()) {
            board.design.ecoMgr = nullptr;
        }
        SetTheClipboard(previousClipboard_);
        plat::TheLocalClipboard().Reset();
    }

    // The fixture's pattern, its first pad at the point, filed through the net manager.
    Pattern* AddComponent(const char* refDes, double xMil, double yMil, bool bottom = false,
                          int16_t rotation = 0) {
        std::unique_ptr<Pattern> pattern = board.MakePattern(1, refDes);
        EXPECT_TRUE(pattern->Translate(AppPoint(Mil(xMil), Mil(yMil)), 0));
        if (bottom) {
            pattern->Flip(nullptr, 0);
        }
        if (rotation != 0) {
            pattern->SetRotation(rotation);
        }
        pattern->UpdateBounds();
        EXPECT_TRUE(Nets().AddObject(pattern.get()));
        return pattern.release();
    }

    // The patterns the board holds, by name.
    Pattern* Component(const char* refDes) {
        return dynamic_cast<Pattern*>(Nets().FindComponent(refDes));
    }

    // How many boxes showed the resource string.
    size_t Shown(uint32_t messageId) const {
        const std::string text = LoadResString(messageId);
        size_t count = 0;
        for (const plat::MessageBoxRequest& box : boxes.Shown()) {
            count += box.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Selects the objects into the tool as a click with the add key would.
    static void SelectInto(PcbSelectTool& tool, const std::vector<DrawObj*>& objects) {
        for (DrawObj* object : objects) {
            EXPECT_TRUE(tool.AddToSelection(object, false, nullptr));
        }
        tool.UpdateSelectionFrame();
    }

    test::ScriptedMessageBoxes boxes;
    Clipboard clipboard;

private:
    Clipboard* previousClipboard_;
    std::unique_ptr<PcbEcoMgr> eco_;
};

}  // namespace selecttest
