// A schematic design's design manager panel: the parts page (sheets, parts, pins of a part)
// and the nets page (net classes, nets, nodes of a net) under the button bar. What the pages
// collect is narrowed to the sheet the view shows, switching to the one sheet the objects lie
// on when they all lie on another.
#pragma once

#include <cstdint>
#include <vector>

#include "Sch/designmgr/DesignManagerView.h"

class DMVListControl;
class DMVPartsListView;
class DMVSchNetsListView;

class SchDesignManagerView : public DesignManagerView {
public:
    static constexpr int32_t kPartsPage = 0;
    static constexpr int32_t kNetsPage = 1;

    // Makes the panel under the parent (titled "Design Manager View", child id 666, the size
    // of the parent's client area) with its two pages, and shows the stored page (0 when the
    // stored one is out of range).
    SchDesignManagerView(plat::Window* parent, SchDesign* design);
    ~SchDesignManagerView() override;

    bool IsCreated() const { return created_; }
    SchDesign* GetDesign() const override { return design_; }
    DMVPartsListView* GetPartsPage() const { return partsPage_; }
    DMVSchNetsListView* GetNetsPage() const { return netsPage_; }

    // The page's objects of the kind, narrowed to the sheet now shown (see above).
    void CollectObjects(int32_t kind, std::vector<DrawObj*>& objects) override;
    // Keeps the objects of the sheet the design shows, in their order; when they all lie on
    // one other sheet, that sheet is shown first.
    static void NarrowToShownSheet(SchDesign* design, std::vector<DrawObj*>& objects);
    // The list that answers the identify kind (2 to 7 of dmvkind); null when none does.
    DMVListControl* FindList(int32_t kind);
    // Every list rebuilt from the design.
    void RefreshLists();

private:
    SchDesign* design_;
    DMVPartsListView* partsPage_ = nullptr;
    DMVSchNetsListView* netsPage_ = nullptr;
    bool created_ = false;
};
