// A page of the schematic design manager: three lists stacked in a splitter, each upper list
// driving what the one below it shows. Requests sent to the page go to the bottom list first
// and travel upward until a list handles them. The parts page and the nets page derive from it
// and only say which lists they hold.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cmn/designmgr/DMVRequestHandler.h"
#include "platform/framework/Window.h"

class DMVListControl;
class DMVListSplitter;
class DesignManagerView;
class SchDesign;

class DMVPageView : public plat::Window, public DMVRequestHandler {
public:
    static constexpr uint32_t kWindowId = 666;
    static constexpr int32_t kRowCount = 3;
    // The width each list is made with before the splitter lays the rows out.
    static constexpr int32_t kInitialListWidth = 100;

    DMVPageView(DesignManagerView* panel, SchDesign* design);
    // The lists first, then the splitter.
    ~DMVPageView() override;

    // Makes the page under the parent: the splitter, the three lists in its rows (each as high
    // as its stored height entry), linked to the design and to the list below, and the chain
    // of requests from the bottom list up. False when the splitter or a list cannot be made.
    bool CreatePage(plat::Window* parent, const plat::Rect& rect);

    DesignManagerView* GetPanel() const { return panel_; }
    SchDesign* GetDesign() const { return design_; }
    // Row 0 top to 2 bottom; null outside.
    DMVListControl* GetList(int32_t row) const;
    DMVListSplitter* GetSplitter() const { return splitter_.get(); }

    // The list that takes the focus when the page gets it: the top list at first, then the
    // list that had the focus last.
    DMVListControl* GetFocusChild() const { return focusChild_; }
    void SetFocusChild(DMVListControl* list) { focusChild_ = list; }
    void FocusChild();

    // Every list's rows rebuilt from the design, top first (the filters follow).
    void RefreshLists();

protected:
    // The derived page hands over its lists in its constructor: the list, the request handler
    // it embeds and the SchDisplayMgr list-setting entry of its height.
    void SetRow(int32_t row, std::unique_ptr<DMVListControl> list, DMVRequestHandler* handler,
                int32_t heightEntry);

private:
    struct Row {
        std::unique_ptr<DMVListControl> list;
        DMVRequestHandler* handler = nullptr;
        int32_t heightEntry = 0;
    };

    int32_t RowHeight(int32_t row) const;

    DesignManagerView* panel_;
    SchDesign* design_;
    std::array<Row, kRowCount> rows_;
    std::unique_ptr<DMVListSplitter> splitter_;
    DMVListControl* focusChild_ = nullptr;
};
