// The view component dialog (template 565): the placed components of the board by reference
// designator, shown in capitals. Its selection starts as the design's selection of components
// and is written back when it closes; on the selected entries it highlights the components or
// their nets, opens their properties, and takes the view to one of them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cmn/dialogs/ADialog.h"
#include "cmn/geometry/AppPoint.h"

class DrawObj;
class TitleTipListBox;

class ViewCompDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 565;
    static constexpr uint32_t kList = 2325;
    static constexpr uint32_t kSelectNone = 2548;
    static constexpr uint32_t kHighlight = 2549;
    static constexpr uint32_t kHighlightNets = 2550;
    static constexpr uint32_t kGoTo = 2551;
    static constexpr uint32_t kProperties = 2552;
    static constexpr uint32_t kSelectAll = 2553;
    static constexpr uint32_t kUnhighlight = 2554;
    static constexpr uint32_t kUnhighlightNets = 2555;

    explicit ViewCompDlg(plat::Window* parent);

    void FillList();
    void SelectFromDesign();
    void ApplySelection();
    bool HighlightComponent(bool on, const std::string& entry);
    bool HighlightComponentNets(bool on, const std::string& entry);
    bool PrepareZoom(const std::string& entry);
    static void RecordMacro(const std::string& refDes);
    // After the dialog closed: centres the view on the chosen component.
    void ZoomToComponent();
    bool IsZoomPending() const { return zoomPending_; }
    const AppPoint& GetZoomPoint() const { return zoomPoint_; }
    // The component of a list entry: the entry stands for the designator as the board has it.
    DrawObj* FindComponent(const std::string& entry) const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void UpdateButtons();
    void ForEachSelected(uint32_t command);
    void SelectChosenInDesign(bool openProperties);

    bool zoomPending_ = false;
    AppPoint zoomPoint_;
    TitleTipListBox* list_ = nullptr;
    // The designator of every entry as the board stores it, by the entry's text.
    std::map<std::string, std::string> storedNames_;
};
