// A page of the schematic design manager: three lists stacked master over detail with their
// row heights from the schematic display settings, each list linked to the one below it, and
// a request chain that offers a request to the bottom list first and upward from there.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "cmn/designmgr/DMVListSplitter.h"
#include "cmn/designmgr/DMVRequestHandler.h"

class DMVSchList;
class SchDesign;

class DMVSchListPage : public DMVListSplitter, public DMVRequestHandler {
public:
    // The child id of a page inside the panel.
    static constexpr uint32_t kWindowId = 666;

    // The three lists top first.
    DMVSchListPage(SchDesign* design, std::unique_ptr<DMVSchList> top,
                   std::unique_ptr<DMVSchList> middle, std::unique_ptr<DMVSchList> bottom);
    ~DMVSchListPage() override;

    // Creates the page and its lists, attaches them top first, chains their handlers.
    bool CreatePage(plat::Window* parent, const plat::Rect& rect);
    DMVSchList* GetList(int32_t row) const;
    // The list that gets the focus back: the one used last, the top one at first.
    DMVSchList* GetFocusList() const { return focusList_; }
    void SetFocusList(DMVSchList* list) { focusList_ = list; }
    void FocusList();
    void Refresh();
    SchDesign* GetDesign() const { return design_; }

private:
    SchDesign* design_;
    std::array<std::unique_ptr<DMVSchList>, 3> lists_;
    DMVSchList* focusList_ = nullptr;
};
