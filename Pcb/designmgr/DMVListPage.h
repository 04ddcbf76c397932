// A page of the design manager: three lists stacked master over detail, the heights of their
// rows from the board display settings. The components page holds rooms, components and
// component pads; the nets page net classes, nets and net nodes.
#pragma once

#include <memory>
#include <vector>

#include "cmn/designmgr/DMVListSplitter.h"

class DMVBoardList;
class DMVListControl;
class DrawObj;
class PcbDesign;

class DMVListPage : public DMVListSplitter {
public:
    static constexpr uint32_t kWindowId = 669;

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
