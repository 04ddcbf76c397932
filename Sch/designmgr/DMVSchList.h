// What the six lists of the schematic's design manager share: their column set, key column and
// height kept per list in the schematic display settings (checked as they are read), the request
// kind that identifies each, the schematic's ids and order, the commands of their context menus
// enabled as the main frame says, and a selection change handed to the companion and to the
// panel's select, zoom and highlight modes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVRequestKinds.h"
#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVRequestHandler.h"

class Pin;
class SchDesign;
class SchDisplayMgr;
class SchNetMgr;
class SheetMgr;

class DMVSchList : public DMVListControl, public DMVRequestHandler {
public:
    // Where a list keeps its settings and the request kind that answers with it.
    struct Slots {
        int32_t columnSet;
        int32_t keyEntry;
        int32_t heightEntry;
        int32_t identifyKind;
    };
    static constexpr Slots kPartsSlots{0, 1, 6, dmvkind::kPartsList};
    static constexpr Slots kPinsSlots{1, 2, 7, dmvkind::kPinsList};
    static constexpr Slots kNetClassesSlots{2, 3, 8, dmvkind::kNetClassesList};
    static constexpr Slots kNetsSlots{3, 4, 9, dmvkind::kNetsList};
    static constexpr Slots kNetNodesSlots{4, 5, 10, dmvkind::kNetNodesList};
    static constexpr Slots kSheetsSlots{5, 0, 11, dmvkind::kSheetsList};

    // The width of a default column.
    static constexpr int32_t kDefaultWidth = 60;
    // The schematic lists' context commands.
    static constexpr uint32_t kFirstSchCommand = 33045;
    static constexpr uint32_t kLastSchCommand = 33080;
    static constexpr uint32_t kRefreshCommand = 33079;

    explicit DMVSchList(const Slots& slots);
    ~DMVSchList() override;

    const Slots& GetSlots() const { return slots_; }

    // --- settings ---
    ColumnDefs GetColumnDefs() override;
    void SetColumnDefs(const ColumnDefs& defs) override;
    int32_t GetKeyColumn() override;
    void SetKeyColumn(int32_t position) override;
    // The column set when the settings hold none.
    virtual ColumnDefs GetDefaultColumnDefs() const = 0;
    // Lists of fixed headings drop the headings they do not know from a stored set.
    virtual bool DropsUnknownHeadings() const { return false; }

    // --- the user's actions ---
    // Every selection change the user makes: the companion's filter, then the panel's modes.
    void OnClick() override;
    // Select All hands its selection on through the base; the panel's modes follow here.
    void RedrawBoardIfNeeded() override;
    // Customize (4694) and refresh (33079); the lists add their own.
    bool RunCommand(uint32_t command) override;
    // Greyed unless the main frame reports the command available.
    bool IsCommandGreyed(uint32_t command) override;
    static bool IsAvailable(uint32_t command);

    // Answers the identify kind with this list and runs Refresh on kind 15 when the list asks
    // for it; passes on the rest.
    void HandleRequest(DMVRequest& request) override;
    virtual bool RefreshesOnRequest() const { return false; }

    // The list of this kind of every open design, for Customize.
    std::vector<DMVListControl*> ListsOfKindInOpenDesigns();

    // --- helpers the lists share ---
    SchDesign* GetSchDesign() const;
    SchNetMgr* GetNetMgr() const;
    SheetMgr* GetSheetMgr() const;
    static SchDisplayMgr* Display();
    // A resource string; empty once the strings are gone (a list let go of at shut-down).
    static std::string Text(uint32_t id);
    // Names compare as the application's strings compare them.
    static bool Same(const std::string& a, const std::string& b);
    static bool SameKeys(const std::vector<std::string>& a, const std::vector<std::string>& b);
    // The position of the heading among the shown columns; -1 for an empty or absent one.
    int32_t FindColumn(const std::string& heading);
    // Appends the objects to a collecting request; true when any were appended, so that the
    // request stops at this list.
    static bool AnswerCollect(DMVRequest& request, const std::vector<DrawObj*>& objects);
    // The pins the selected rows' keys name; keys that find no pin are skipped.
    std::vector<Pin*> PinsOfSelectedKeys();
    // The name of a sheet by number, at most 31 characters; empty when there is none.
    std::string SheetName(int32_t number) const;

protected:
    void OnSized(int32_t height) override;
    std::unique_ptr<HighlightTool> CreateHighlightTool() override;

private:
    Slots slots_;
};
