// The view-part dialog: the list of placed parts and what it does with the chosen ones.
#define ZASSERT_SOURCE "Sch/ViewPart"

#include "Sch/dialogs/ViewPart.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Sch/document/SchDesign.h"
#include "Sch/highlight/SchHighlightTool.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/macros/Macro.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionList.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"

namespace {

// References are read with their part label, at most 30 characters.
constexpr int32_t kRefLength = 30;

// Gives the text under which a part is known throughout the dialog: FillList uses it for the list
// and as the key of listed_, and MarkSelected searches with it, so all of them have to go through
// this function to match. A part named "u12a" becomes "U12A".
std::string UpperRefOf(const Symbol& symbol) {
    char buffer[kRefLength + 1] = {};
    symbol.GetName(buffer, sizeof buffer, 0);
    std::string ref = buffer;
    for (char& c : ref) {
        // The inner cast matters for characters above 127: where char is signed they are negative,
        // and toupper is undefined for negative values other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return ref;
}

// Null without a design, and also when the design's tool is not a SelectTool; callers test for it
// before they touch the selection.
SelectTool* DesignSelectTool() {
    return CurrentDesign != nullptr ? dynamic_cast<SelectTool*>(CurrentDesign->selectTool)
                                    : nullptr;
}

SheetMgr* DesignSheets() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

// The number that a symbol's GetLayer is compared with. The hook answers when there is no sheet
// manager or it has no current sheet.
int32_t CurrentSheetNumber() {
    SheetMgr* sheets = DesignSheets();
    const Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    return sheet != nullptr ? sheet->GetNumber() : GetSchSheetHooks().CurrentSheet();
}

// Marks the symbol itself and enters it in the tool. The frame and status are left alone, so a
// caller adds its symbols in a loop and calls RefreshSelection once at the end.
void AddToSelection(SelectTool& tool, Symbol& symbol) {
    symbol.SetSelected(true);
    tool.Select(&symbol, nullptr);
}

void RefreshSelection(SelectTool& tool) {
    tool.UpdateSelectionFrame();
    tool.ShowSelectionStatus();
}

}  // namespace

ViewPart::ViewPart(plat::Window* parent) : ADialog(kTemplateId, parent) {}

void ViewPart::AfterRun() {
    if (!jumpRequested_ || TheViewMgr == nullptr) {
        return;
    }
    TheViewMgr->CenterOn(jumpPoint_, ViewMgr::kPickMove);
    WarpCursorTo(jumpPoint_);
}

// The order counts: marking looks items up by their text and needs the filled list, and the
// buttons depend on how many items were marked.
bool ViewPart::OnInitControls() {
    MakeListNaturalSorted(kPartList);
    FillList();
    MarkSelected();
    EnableButtons(ListGetSelCount(kPartList));
    return true;
}

// Rebuilds the list and listed_ together, which drops the marks in the box. Symbols whose texts
// coincide, such as "u1" and "U1", each get a line, but emplace keeps the first one under the
// shared key.
void ViewPart::FillList() {
    ListReset(kPartList);
    listed_.clear();
    std::vector<std::string> refs;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (Symbol* symbol = nets.FirstSymbol(); symbol != nullptr; symbol = nets.NextSymbol()) {
        std::string ref = UpperRefOf(*symbol);
        // The copy has to be taken before the next line moves the string into the map.
        refs.push_back(ref);
        listed_.emplace(std::move(ref), symbol);
    }
    // Given in the box's own order, each text goes to the end: the box then fills in n log n
    // rather than shifting its items at every text.
    std::stable_sort(refs.begin(), refs.end(), [](const std::string& a, const std::string& b) {
        // Digits count as numbers, so R2 comes before R10.
        return StrCompareNumericNoCase(a.c_str(), b.c_str()) < 0;
    });
    for (const std::string& ref : refs) {
        ListAddString(kPartList, ref.c_str(), nullptr);
    }
}

// Takes a text as the list shows it. The design is asked first; listed_ holds plain pointers from
// the last FillList and serves as the fallback.
Symbol* ViewPart::FindListed(const std::string& ref) const {
    if (Symbol* symbol = GetSchNetlistHooks().FindSymbolByRef(ref.c_str())) {
        return symbol;
    }
    // The list shows references in upper case; one written in lower case in the design is
    // found under the text it was listed with.
    const auto found = listed_.find(ref);
    return found != listed_.end() ? found->second : nullptr;
}

// Carries the design's selection over to the list. It adds marks and removes none, so it expects a
// freshly filled box. Selected objects that are not symbols are passed over.
void ViewPart::MarkSelected() {
    std::vector<DrawObj*> selection;
    if (SelectTool* tool = DesignSelectTool()) {
        selection = tool->GetSelection().ToVector();
    }
    for (DrawObj* obj : selection) {
        const auto* symbol = dynamic_cast<const Symbol*>(obj);
        if (symbol == nullptr) {
            continue;
        }
        const std::string ref = UpperRefOf(*symbol);
        ZASSERT(!ref.empty());
        int32_t index = -1;
        if (ListFindExact(kPartList, -1, ref.c_str(), &index) && index >= 0) {
            ListSetSel(kPartList, true, index);
        }
    }
}

// With 0 chosen all six buttons are off, with 1 all are on, and with 3 the jump is off while the
// other five stay on.
void ViewPart::EnableButtons(int32_t chosen) {
    EnableItem(kJump, chosen == 1);
    for (uint32_t id : {kHighlightParts, kUnhighlightParts, kHighlightNets, kUnhighlightNets,
                        kSelectChosen}) {
        EnableItem(id, chosen > 0);
    }
}

// An empty choice is a success with empty refs, so a caller that needs a part has to test refs as
// well. After a reported failure refs still holds the texts read before the bad item.
bool ViewPart::ReadChosen(std::vector<std::string>& refs, bool report) {
    refs.clear();
    const int32_t count = ListGetSelCount(kPartList);
    if (count <= 0) {
        return true;
    }
    std::vector<int32_t> indexes(static_cast<size_t>(count));
    const int32_t got = ListGetSelItems(kPartList, count, indexes.data());
    // Cuts the buffer to what was really delivered: if 2 of 3 indexes arrive, the third would
    // still be 0 and wrongly name the first item. A negative result leaves nothing to read.
    indexes.resize(static_cast<size_t>(got > 0 ? got : 0));
    for (int32_t index : indexes) {
        std::string text;
        if (!ListGetTextString(kPartList, index, text) || text.empty()) {
            if (!report) {
                continue;
            }
            ErrorBox(kButtonsOk, kUnreadableItem, this);
            FocusItem(kPartList);
            return false;
        }
        refs.push_back(std::move(text));
    }
    return true;
}

// All texts are read before the first step runs, so an unreadable item leaves the highlights and
// the flag untouched. A reference without a symbol ends the loop later: parts already handled keep
// their change, and the flag is set for them.
template <class Apply>
void ViewPart::HighlightChosen(Apply apply) {
    std::vector<std::string> refs;
    if (!ReadChosen(refs, true) || refs.empty()) {
        return;
    }
    SchHighlightTool tool;
    for (const std::string& ref : refs) {
        Symbol* symbol = FindListed(ref);
        if (symbol == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        apply(tool, *symbol);
    }
    highlightChanged_ = true;
}

void ViewPart::HighlightParts(bool on) {
    HighlightChosen([on](SchHighlightTool& tool, Symbol& symbol) {
        if (on) {
            tool.HighlightObjectCurrent(&symbol, GetHighlightTopic());
        } else {
            tool.UnhighlightObject(&symbol, GetHighlightTopic());
        }
    });
}

// Works through the pins of each chosen part. Net index 0 means that a pin has no net and is
// skipped; an index whose net is not found asserts and the remaining pins go on. Pins sharing a
// net repeat the call for that net.
void ViewPart::HighlightNets(bool on) {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    HighlightChosen([on, &nets](SchHighlightTool& tool, Symbol& symbol) {
        for (Pin* pin : symbol.Pins()) {
            if (pin == nullptr || pin->GetNetIndex() == 0) {
                continue;
            }
            Net* net = nets.FindNet(pin->GetNetIndex());
            if (net == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            if (on) {
                tool.HighlightNetCurrent(net, GetHighlightTopic());
            } else {
                tool.UnhighlightNet(net, GetHighlightTopic());
            }
        }
    });
}

// Works on the item at the list's caret. The macro command is written after JumpToPart has
// succeeded, so a failed jump is not recorded.
bool ViewPart::Jump() {
    int32_t caret = -1;
    std::string ref;
    if (!ListGetCaret(kPartList, &caret) || caret < 0 ||
        !ListGetTextString(kPartList, caret, ref) || ref.empty()) {
        ErrorBox(kButtonsOk, kUnreadableItem, this);
        FocusItem(kPartList);
        return false;
    }
    if (!JumpToPart(ref)) {
        return false;
    }
    // The macro parameter writer writes nothing in the viewers: the command alone is recorded.
    if (MacroWriteCommand(LoadResString(kMacroJump))) {
        MacroEndLine();
    }
    return true;
}

// Switches the sheet at once but merely stores the point; AfterRun moves the view after the modal
// run. The early switch matters to SelectListed, which runs next: for a part on sheet 3 with sheet
// 1 current, it then compares against sheet 3 and can select the part.
bool ViewPart::JumpToPart(const std::string& ref) {
    Symbol* symbol = FindListed(ref);
    if (symbol == nullptr) {
        return false;
    }
    if (symbol->GetLayer() != CurrentSheetNumber()) {
        if (SheetMgr* sheets = DesignSheets()) {
            sheets->SetCurrentSheet(symbol->GetLayer(), true);
        }
    }
    ZASSERT(TheViewMgr != nullptr);
    jumpPoint_ = symbol->GetOrigin();
    jumpRequested_ = true;
    return true;
}

// Applies the choice while the dialog stays open, taking parts from any sheet, unlike
// SelectListed. The texts must be read before FillList, which clears the marks; MarkSelected then
// restores them from the new selection.
void ViewPart::SelectChosen() {
    SelectTool* tool = DesignSelectTool();
    if (tool == nullptr) {
        return;
    }
    tool->DeselectAll(false, true, nullptr);
    std::vector<std::string> refs;
    // The result is not tested: after the message, the parts read before the bad item are still
    // selected.
    ReadChosen(refs, true);
    for (const std::string& ref : refs) {
        Symbol* symbol = FindListed(ref);
        if (symbol == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        AddToSelection(*tool, *symbol);
    }
    RefreshSelection(*tool);
    FillList();
    MarkSelected();
    EnableButtons(ListGetSelCount(kPartList));
}

// Runs whenever the dialog closes through its commands. With nothing chosen the design's selection
// stays as it was; otherwise it is replaced, and it ends up empty if the chosen parts all lie on
// other sheets.
void ViewPart::SelectListed() {
    if (ListGetSelCount(kPartList) <= 0) {
        return;
    }
    SelectTool* tool = DesignSelectTool();
    if (tool == nullptr) {
        return;
    }
    // Closing asks nothing more: an item without a text selects nothing.
    std::vector<std::string> refs;
    ReadChosen(refs, false);
    tool->DeselectAll(false, true, nullptr);
    const int32_t sheet = CurrentSheetNumber();
    for (const std::string& ref : refs) {
        Symbol* symbol = FindListed(ref);
        if (symbol == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        if (symbol->GetLayer() == sheet) {
            AddToSelection(*tool, *symbol);
        }
    }
    RefreshSelection(*tool);
}

// Commands handled here return true, including list notifications that change nothing. The modal
// result is 1 for OK and for a successful jump, 0 for cancel.
bool ViewPart::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kPartList:
            if (code == plat::kNotifyListSelChange) {
                EnableButtons(ListGetSelCount(kPartList));
            }
            return true;
        case kSelectNone:
            // An empty list would give the range 0 to -1, hence the test.
            if (ListGetCount(kPartList) > 0) {
                ListSelectRange(kPartList, false, 0, ListGetCount(kPartList) - 1);
            }
            EnableButtons(0);
            return true;
        case kSelectAll:
            if (ListGetCount(kPartList) > 0) {
                ListSelectRange(kPartList, true, 0, ListGetCount(kPartList) - 1);
            }
            EnableButtons(ListGetCount(kPartList));
            return true;
        case kHighlightParts: HighlightParts(true); return true;
        case kUnhighlightParts: HighlightParts(false); return true;
        case kHighlightNets: HighlightNets(true); return true;
        case kUnhighlightNets: HighlightNets(false); return true;
        case kJump:
            // Jump has to come before SelectListed because it may change the current sheet, which
            // decides what gets selected. If it fails, the dialog stays open.
            if (Jump()) {
                SelectListed();
                EndModal(1);
            }
            return true;
        case kSelectChosen: SelectChosen(); return true;
        case plat::kIdOk:
            SelectListed();
            EndModal(1);
            return true;
        case plat::kIdCancel:
            // Cancel selects the chosen parts too; it differs from OK in the modal result alone.
            SelectListed();
            EndModal(0);
            return true;
        default: return false;
    }
}
