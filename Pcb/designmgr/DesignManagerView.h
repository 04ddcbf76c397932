// One board's design manager: the button bar over the components page and the nets page. It
// is the board's one point of contact with the panel: page switching, the panel options, the
// hand-off of the panel's selection to the board, and the set of objects the board view draws
// at full colour while unselected objects are dimmed.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/framework/Window.h"

class DMVButtonsDialog;
class DMVComponentPadsList;
class DMVComponentsList;
class DMVComponentsListView;
class DMVListControl;
class DMVListPage;
class DMVNetClassesList;
class DMVNetNodesList;
class DMVNetsList;
class DMVNetsListView;
class DMVRoomsList;
class DrawObj;
class PcbDesign;

class DesignManagerView : public plat::Window {
public:
    static constexpr uint32_t kWindowId = 669;
    static constexpr int32_t kButtonsHeight = 40;

    // Creates the view under the parent with its pages and bar, and shows the stored page.
    DesignManagerView(plat::Window* parent, PcbDesign* design);
    ~DesignManagerView() override;

    bool IsCreated() const { return created_; }
    PcbDesign* GetDesign() const { return design; }

    void ShowPage(int32_t page);
    // 1 for the nets page, and before any page was shown.
    int32_t CurrentPage() const;
    void RefreshLists();
    void FocusCurrentPage();
    void Activate();
    bool GetSelectedObjects(std::vector<DrawObj*>& objects);
    bool UpdateEmphasis();
    bool IsCrossSelectActive();
    void SetCrossSelect(bool on);
    void SetDimUnselected(bool on);
    void SetZoomToSelection(bool on);
    void ApplySelectionToBoard();
    // The main frame's commands 33083 to 33087 and 32971; true when handled.
    bool RunFrameCommand(uint32_t command);

    DMVRoomsList* GetRoomsList() const;
    DMVComponentsList* GetComponentsList() const;
    DMVComponentPadsList* GetPadsList() const;
    DMVNetClassesList* GetNetClassesList() const;
    DMVNetsList* GetNetsList() const;
    DMVNetNodesList* GetNetNodesList() const;
    // By the display settings' list index (rooms 0 to net nodes 5).
    DMVListControl* GetListOfKind(int32_t kind) const;
    DMVButtonsDialog* GetButtonsDialog() const { return buttonsDialog.get(); }

    const std::set<const DrawObj*>& GetEmphasisSet() const { return emphasisSet; }
    const std::vector<DrawObj*>& GetPreviousEmphasis() const { return previousEmphasis; }

private:
    void Layout();
    void RedrawIfOptionsNeed();

    std::unique_ptr<DMVButtonsDialog> buttonsDialog;
    std::unique_ptr<DMVComponentsListView> componentsPage;
    std::unique_ptr<DMVNetsListView> netsPage;
    PcbDesign* design;
    DMVListPage* currentPage = nullptr;
    std::vector<DrawObj*> lastSelectedObjects;
    std::set<const DrawObj*> emphasisSet;
    std::vector<DrawObj*> previousEmphasis;
    bool created_ = false;
};
