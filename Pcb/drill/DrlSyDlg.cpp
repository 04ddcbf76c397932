// The drill symbol assignment dialog: the hole and symbol lists and the four commands.
#define ZASSERT_SOURCE "Pcb/DrlSyDlg"
#include "Pcb/drill/DrlSyDlg.h"

#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Dialog units.
constexpr int32_t kTabStops[] = {60, 92};

// Strict order of the hole list: at diameter 30 the entry with plated 0 precedes the one with
// plated 1, and both follow any entry of diameter 20. Equal entries come before each other in
// neither direction, which AddHole relies on to find duplicates.
bool Before(const AttachDrillSymDlg::HoleEntry& a, const AttachDrillSymDlg::HoleEntry& b) {
    return a.diameter != b.diameter ? a.diameter < b.diameter : a.plated < b.plated;
}

void MarkModified() {
    if (Design* design = CurrentDesign) {
        design->SetModified();
    }
}

}  // namespace

AttachDrillSymDlg::AttachDrillSymDlg(plat::Window* parent) : ADialog(kTemplate, parent) {}

AttachDrillSymDlg::~AttachDrillSymDlg() = default;

// Asserts but still returns null when there is no manager, so callers test the result.
DrillSymMgr* AttachDrillSymDlg::Symbols() const {
    DrillSymMgr* mgr = CurrentDrillSymMgr();
    ZASSERT(mgr != nullptr);
    return mgr;
}

// Inserts in sorted place and drops duplicates. Adding (30, 0) to (20, 0), (30, 1) passes the
// first entry, stops at the second and goes in between them. An equal entry does not stop the loop
// condition, so the test inside the loop meets it.
void AttachDrillSymDlg::AddHole(const HoleEntry& entry) {
    auto at = holes_.begin();
    while (at != holes_.end() && !Before(entry, *at)) {
        if (*at == entry) {
            return;
        }
        ++at;
    }
    holes_.insert(at, entry);
}

void AttachDrillSymDlg::CollectHoles() {
    holes_.clear();
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Pad and via styles share one list: a pad and a via with the same diameter and plating give
    // one entry. Styles without a hole or not in use give none.
    for (StyleMgr* set : {&design->GetPadStyles(), &design->GetViaStyles()}) {
        for (int32_t i = 0; i < set->GetCount(); ++i) {
            auto* style = dynamic_cast<PadViaStyle*>(set->GetByIndex(static_cast<uint16_t>(i)));
            if (style != nullptr && style->GetHoleDiameter() > 0 && style->IsInUse()) {
                // Plating is brought to 0 or 1, since entries and symbols are compared by that
                // value.
                AddHole({style->GetHoleDiameter(), static_cast<uint8_t>(style->IsPlated() ? 1 : 0)});
            }
        }
    }
}

std::string AttachDrillSymDlg::HoleLine(const HoleEntry& entry) {
    char text[64];
    std::string line =
        UnitsToText(entry.diameter, text, sizeof text, ConfiguredDisplayUnit(), true)
            ? std::string(text)
            // A size the display unit cannot show keeps its line, in database units.
            : std::to_string(entry.diameter);
    line += entry.plated != 0 ? "\tYes" : "\tNo";
    DrillSymMgr* symbols = Symbols();
    // The ordinal leaves out missing symbols just as FillSymbols does, so it serves as a line
    // number of the symbol list.
    const int32_t ordinal =
        symbols != nullptr ? symbols->OrdinalOfHole(entry.diameter, entry.plated) : -1;
    std::string symbolLine;
    // The text is copied from the symbol list and not from the symbol, so that list must be filled
    // first. It carries the "*" that marks an assigned symbol.
    if (ordinal >= 0 && ListGetTextString(kSymbols, ordinal, symbolLine)) {
        line += "\t" + symbolLine;
    }
    return line;
}

void AttachDrillSymDlg::FillSymbols() {
    ListReset(kSymbols);
    if (DrillSymMgr* symbols = Symbols()) {
        for (int32_t i = 0; i < symbols->GetCount(); ++i) {
            if (const DrillSymbol* symbol = symbols->GetSymbol(i)) {
                const std::string line =
                    symbol->GetNameString() + (symbol->IsAssigned() ? "*" : "");
                ListAddString(kSymbols, line.c_str(), nullptr);
            }
        }
    }
    // The reset has already dropped the symbol selection; dropping the hole selection as well
    // leaves no half of an old pair selected.
    ListSetCurSel(kHoles, -1);
}

void AttachDrillSymDlg::FillHoles() {
    ListReset(kHoles);
    for (const HoleEntry& entry : holes_) {
        ListAddString(kHoles, HoleLine(entry).c_str(), nullptr);
    }
}

void AttachDrillSymDlg::UpdateButtons() {
    const bool both = ListHasSelection(kHoles) && ListHasSelection(kSymbols);
    EnableItem(kAssign, both);
    EnableItem(kUnassign, both);
}

// For use after a change only, as it marks the design modified. The symbols come first because the
// hole lines take their symbol text from that list.
void AttachDrillSymDlg::Refill() {
    FillSymbols();
    FillHoles();
    MarkModified();
}

bool AttachDrillSymDlg::OnInitControls() {
    ListSetTabStops(kHoles, 2, kTabStops);
    // Filled here without Refill, since opening the dialog changes nothing in the design.
    FillSymbols();
    CollectHoles();
    FillHoles();
    UpdateButtons();
    return true;
}

// Gives the hole at the caret to the symbol at the caret. A hole keeps at most one symbol: its
// former one is released first. A symbol that holds another hole is refused with a message.
void AttachDrillSymDlg::Assign() {
    DrillSymMgr* symbols = Symbols();
    const int32_t line = ListGetCaretIndex(kHoles);
    const int32_t index = ListGetCaretIndex(kSymbols);
    if (symbols == nullptr || line < 0 || line >= static_cast<int32_t>(holes_.size())) {
        return;
    }
    const HoleEntry& entry = holes_[static_cast<size_t>(line)];
    // An index of -1, when the list has no caret line, gives null here.
    DrillSymbol* symbol = symbols->GetSymbol(index);
    if (symbol == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A symbol that already holds this same hole passes, and is simply assigned again.
    if (symbol->IsAssigned() && !symbol->Matches(entry.diameter, entry.plated)) {
        ErrorBox(kButtonsOk, kOccupiedMessage, this);
        return;
    }
    // If the hole sits on symbol 2 and goes to free symbol 5, symbol 2 is cleared here. This must
    // come before the assignment: afterwards FindSymbol could return the new symbol and clear that
    // one.
    if (DrillSymbol* holder = symbols->FindSymbol(entry.diameter, entry.plated)) {
        holder->ClearAssignment();
    }
    symbol->Assign(entry.diameter, entry.plated);
    Refill();
}

bool AttachDrillSymDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    DrillSymMgr* symbols = Symbols();
    switch (id) {
        case kHoles:
            if (code == plat::kNotifyListSelChange && symbols != nullptr) {
                const int32_t line = ListGetCaretIndex(kHoles);
                const DrillSymbol* symbol =
                    line >= 0 && line < static_cast<int32_t>(holes_.size())
                        ? symbols->FindSymbol(holes_[static_cast<size_t>(line)].diameter,
                                              holes_[static_cast<size_t>(line)].plated)
                        : nullptr;
                // Selecting a hole also selects its symbol, or clears the symbol selection when it
                // has none, so the buttons follow the pair.
                ListSetCurSel(kSymbols, symbol != nullptr ? symbol->GetIndex() : -1);
            }
            break;
        case kSymbols:
            if (code == plat::kNotifyListDoubleClick && ListHasSelection(kHoles) &&
                ListHasSelection(kSymbols)) {
                Assign();
            }
            break;
        case kAssign:
            Assign();
            break;
        case kUnassign:
            if (symbols != nullptr) {
                // The symbol at the caret decides what is cleared; the hole selection is not read
                // here.
                if (DrillSymbol* symbol = symbols->GetSymbol(ListGetCaretIndex(kSymbols))) {
                    symbol->ClearAssignment();
                }
                Refill();
            }
            break;
        case kClearAll:
        case kAssignAll:
            if (symbols == nullptr) {
                break;
            }
            // Both commands start by setting every symbol to size 0, a size that CollectHoles does
            // not list. Assigning all needs this too, or FindSymbol could still meet an old
            // assignment ahead of the new one.
            for (int32_t i = 0; i < DrillSymbol::kSymbolCount; ++i) {
                symbols->SetSymbolHole(static_cast<int16_t>(i), 0, 1);
            }
            if (id == kAssignAll) {
                const int32_t lines = ListGetCount(kHoles);
                // Hole line i gets symbol i, so three holes take symbols 0, 1 and 2 in order of
                // diameter. Holes beyond the last symbol get none, because SetSymbolHole ignores
                // an index without a symbol.
                for (int32_t i = 0; i < lines && i < static_cast<int32_t>(holes_.size()); ++i) {
                    symbols->SetSymbolHole(static_cast<int16_t>(i),
                                           holes_[static_cast<size_t>(i)].diameter,
                                           holes_[static_cast<size_t>(i)].plated);
                }
            }
            Refill();
            break;
        // Both buttons close the dialog alike, since each command has already changed the symbols
        // directly. Returning here skips the button update for a dialog that is ending.
        case plat::kIdOk:
        case plat::kIdCancel:
            holes_.clear();
            EndModal(1);
            return true;
        default:
            return false;
    }
    // Reached after each list or symbol command, as any of them may have changed or reset a
    // selection.
    UpdateButtons();
    return true;
}
