// A page of the design manager: three lists stacked master over detail, the heights of their
// rows from the board display settings. Dragging the bar between two lists moves the height
// from one to the other. The components page holds rooms, components and
// component pads; the nets page net classes, nets and net nodes.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/Window.h"

class DMVBoardList;
class DMVListControl;
class DrawObj;
class PcbDesign;

class DMVListPage : public plat::Window {
public:
    static constexpr uint32_t kWindowId = 669;
    // The height of the bar between two lists.
    static constexpr int32_t kBarHeight = 4;

    DMVListPage(PcbDesign* design, std::unique_ptr<DMVBoardList> master,
                std::unique_ptr<DMVBoardList> middle, std::unique_ptr<DMVBoardList> detail);
    ~DMVListPage() override;

    // Creates the page and its lists, and attaches them in order.
    bool CreatePage(plat::Window* parent, const plat::Rect& rect);
    void Refresh();
    void FocusList();
    DMVListControl* GetFocusList() const { return focusList_; }
    DMVBoardList* GetList(int32_t row) const;
    // The objects of the most specific list that has a selection.
    virtual void GetSelectedObjects(std::vector<DrawObj*>& objects) = 0;

protected:
    PcbDesign* design_;
    std::unique_ptr<DMVBoardList> lists_[3];
    DMVListControl* focusList_ = nullptr;

private:
    void Layout();
    // The bar (0 between the first two lists, 1 between the last two) at a client height; -1
    // when none is there.
    int32_t BarAt(int32_t y) const;
    // Puts the top of the bar at the height.
    void MoveBar(int32_t bar, int32_t y);

    // The bar being dragged, -1 while none is.
    int32_t draggedBar_ = -1;
    int32_t grabOffset_ = 0;
};

class DMVComponentsListView : public DMVListPage {
public:
    explicit DMVComponentsListView(PcbDesign* design);
    void GetSelectedObjects(std::vector<DrawObj*>& objects) override;
};

class DMVNetsListView : public DMVListPage {
public:
    explicit DMVNetsListView(PcbDesign* design);
    void GetSelectedObjects(std::vector<DrawObj*>& objects) override;
};
