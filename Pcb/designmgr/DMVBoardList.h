// What the six lists of the board's design manager share: their column layout, key column and
// height kept per list kind in the board display settings (checked as they are read: a stored
// layout may come from an older run or another language), the page they sit on, the
// "&Customize" button applied to the list of the kind in every open board, and the enabling
// of their commands while the selection tool is idle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmn/designmgr/DMVListControl.h"

class AttrMgr;
class Net;
class PcbDesign;
class PcbDisplayMgr;

class DMVBoardList : public DMVListControl {
public:
    // The list kinds, by their index among the display settings' column lists.
    enum Kind : int32_t { kRooms = 0, kComponents, kPads, kNetClasses, kNets, kNetNodes };
    // The fixed width of a default column.
    static constexpr int32_t kDefaultWidth = 60;

    explicit DMVBoardList(Kind kind);

    Kind GetKind() const { return kind_; }
    // The page's focus list follows the list clicked last.
    void SetFocusTarget(DMVListControl** focus) { focus_ = focus; }

    ColumnDefs GetColumnDefs() override;
    void SetColumnDefs(const ColumnDefs& defs) override;
    int32_t GetKeyColumn() override;
    void SetKeyColumn(int32_t index) override;
    void OnColumnClick(int32_t column) override;
    void OnClick() override;
    void OnRightClick(plat::Point client) override;
    bool RunCommand(uint32_t command) override;
    void RedrawBoardIfNeeded() override;
    void ApplySelectionToBoard() override;

    // The default columns of the kind, each 60 pixels wide.
    virtual ColumnDefs GetDefaultColumnDefs() const = 0;
    // The title of a column by its resource string.
    static std::string Title(uint32_t id);

    PcbDesign* GetPcbDesign() const;
    // The board display settings, null without them.
    static PcbDisplayMgr* Display();
    // The main frame's rule for the panel commands: the selection tool current and idle.
    static bool Enabled(uint32_t command);

    // The list of this kind of every open board, for Customize.
    std::vector<DMVListControl*> ListsOfKindInOpenDesigns();

protected:
    // Names and keys compare as the board compares names, without regard to case.
    static bool Same(const std::string& a, const std::string& b);
    static bool SameKeys(const std::vector<std::string>& a, const std::vector<std::string>& b);
    // The net's objects, then its nodes.
    static void AddNetMembers(Net* net, std::vector<DrawObj*>& members);
    // The names of the attributes not yet among the titles after the first `fixed` ones.
    static void AddAttrTitles(AttrMgr& attrs, size_t fixed, std::vector<std::string>& titles);
    // The selection tool's properties of the list's chosen objects, asked for once the board
    // selection is cleared; the rest of the board selection is selected again afterwards.
    void ShowPropertiesOfChosen(const std::function<std::vector<DrawObj*>()>& chosenObjects);
    // An added object's row; when the key has a row already it is replaced and the detail list
    // shows its rows again.
    void AddOrReplaceRow(const std::string& key, DMVRow row);
    // The row of a deleted object; the first row is never deleted.
    void DeleteRowOf(const std::string& key);

    std::unique_ptr<HighlightTool> CreateHighlightTool() override;
    void OnSized(int32_t height) override;
    void MakeFocusList();

private:
    Kind kind_;
    DMVListControl** focus_ = nullptr;
};
