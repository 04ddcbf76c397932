// The selection picker dialog.
#define ZASSERT_SOURCE "Pcb/SelPickDlg"

#include "Pcb/select/SelectionPickerDlg.h"

#include <algorithm>
#include <cstdio>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/dialogs/DialogPosition.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelectFormat.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"
#include "platform/framework/Pointer.h"

namespace {

// Column positions, used alike for the list's columns, for kColumnTitles and for the strings
// RowTexts returns, so all three must keep the same order. The net, column 2, has no constant
// because the loops reach it by counting from kLayerColumn to kInformationColumn.
constexpr int32_t kTypeColumn = 0;
constexpr int32_t kLayerColumn = 1;
constexpr int32_t kInformationColumn = 3;
constexpr const char* kColumnTitles[] = {"Type", "Layer", "Net", "Information"};
constexpr const char* kPickerCaption = "Selection Picker Dialog";
// Width in pixels of one character of the list's font, for fitting columns to their texts.
constexpr int32_t kCharWidth = 6;
// Fixed extra pixels that TextWidth adds once per text. The title "Layer" gives 5 * 6 + 12 = 42
// pixels.
constexpr int32_t kColumnPadding = 12;

// Text numbers for LoadSelectText. The functions below join these words with names, numbers and
// values to build the Information column.
constexpr uint32_t kPadText = 57513;
constexpr uint32_t kPadNameText = 57514;
constexpr uint32_t kPadNumberText = 57515;
constexpr uint32_t kArcText = 57516;
constexpr uint32_t kLineText = 57517;
constexpr uint32_t kViaText = 57518;
constexpr uint32_t kPolygonText = 57519;
constexpr uint32_t kPourText = 57520;
constexpr uint32_t kWidthText = 57509;
constexpr uint32_t kConnectionJoin = 57521;
constexpr uint32_t kTypeText = 57506;
constexpr uint32_t kValueText = 57507;

// Guards the check propagation against the changes it makes itself.
bool gPropagating = false;

// Empty when there is no current design, no layer manager or no such layer, so a row can still be
// listed with a blank layer cell.
std::string LayerName(int32_t number) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        return {};
    }
    Layer* layer = design->layerMgr->GetLayer(number);
    return layer != nullptr ? layer->GetNameString() : std::string();
}

// Index 0 stands for no net and gives an empty cell without a lookup. An index the manager does
// not know gives an empty cell too.
std::string NetName(int32_t index) {
    Design* design = CurrentDesign;
    if (index == 0 || design == nullptr || design->netMgr == nullptr) {
        return {};
    }
    Net* net = design->netMgr->GetNet(index);
    return net != nullptr ? net->GetNameString() : std::string();
}

// The pad must have an owner pattern, as it is dereferenced unchecked; both callers test for it
// first. Pad 5 of a pattern with the designator U1 becomes "U1-5", and a pattern without a
// designator puts its name in front instead.
std::string ComponentPadText(const PadVia* pad) {
    const std::string refDes =
        pad->ownerPattern->GetRefDes().value_or(pad->ownerPattern->GetNameString());
    return refDes + "-" + std::to_string(pad->padNumber);
}

// Tries three forms in turn: a pad of a pattern is named through that pattern, a free pad by its
// name if the display options show pad names and it has one, and otherwise by its number.
std::string PadText(const PadVia* pad) {
    if (pad->ownerPattern != nullptr) {
        return ComponentPadText(pad);
    }
    if (GetPadDisplayOptions().showPadNames && !pad->GetPadNameText().empty()) {
        return LoadSelectText(kPadText) + ", " + LoadSelectText(kPadNameText) + " " +
               pad->GetPadNameText();
    }
    return LoadSelectText(kPadText) + ", " + LoadSelectText(kPadNumberText) + " " +
           std::to_string(pad->padNumber);
}

// Designator, type and value. The type word stays even when the pattern has no type attribute,
// whereas the value part is left out completely when there is no value attribute.
std::string ComponentText(const Pattern* pattern) {
    const std::string refDes = pattern->GetRefDes().value_or(pattern->GetNameString());
    const std::string type = pattern->GetCompTypeAttr().value_or("");
    std::string text = refDes + ", " + LoadSelectText(kTypeText) + " " + type;
    if (const std::optional<std::string> value = pattern->GetValueAttr()) {
        text += ", " + LoadSelectText(kValueText) + " " + *value;
    }
    return text;
}

// The name of an object connected to a connection, for the given pass; empty when the object
// does not count in it.
std::string ConnectedName(const DrawObj* object, int32_t pass) {
    // Pass 0 accepts pads, vias and patterns, pass 1 the lines, arcs, polygons and pours. No kind
    // is accepted in both, so an object is never named a second time by the later pass.
    const int32_t kindCode = object->GetKind();
    if (pass == 0) {
        if (kindCode == ObjKind::kPad) {
            const auto* pad = static_cast<const PadVia*>(object);
            return pad->ownerPattern != nullptr ? ComponentPadText(pad) : LoadSelectText(kPadText);
        }
        if (kindCode == ObjKind::kVia) {
            return LoadSelectText(kViaText);
        }
        if (kindCode == ObjKind::kPattern) {
            const auto* pattern = static_cast<const Pattern*>(object);
            return pattern->GetRefDes().value_or(pattern->GetNameString()) + ", " +
                   LoadSelectText(kTypeText) + " " + pattern->GetCompTypeAttr().value_or("");
        }
        return {};
    }
    switch (kindCode) {
        case ObjKind::kLine:
            return LoadSelectText(kLineText);
        case ObjKind::kArc:
            return LoadSelectText(kArcText);
        case ObjKind::kPoly:
        case ObjKind::kPcbPoly:
            return LoadSelectText(kPolygonText);
        case ObjKind::kCopperPour:
        case ObjKind::kCopperPourIsland:
            return LoadSelectText(kPourText);
        default:
            return {};
    }
}

// Names the two ends of a connection by asking its net's graph which objects it joins. The result
// is empty when the net or its graph is not available or when fewer than two objects can be named.
std::string ConnectionText(const DrawObj* connection) {
    Design* design = CurrentDesign;
    // A connection is expected to belong to a net, so an index below 1 raises the assertion as
    // well as giving an empty text.
    if (connection->GetNetIndex() < 1) {
        ZASSERT_FAILED();
        return {};
    }
    // The cast gives null for a net that is not a PcbNet, and the check below then treats it like
    // a net that was not found.
    auto* net = design != nullptr && design->netMgr != nullptr
                    ? dynamic_cast<PcbNet*>(design->netMgr->GetNet(connection->GetNetIndex()))
                    : nullptr;
    if (net == nullptr || net->GetPcbGraph() == nullptr) {
        return {};
    }
    std::vector<DrawObj*> connected;
    net->GetPcbGraph()->CollectConnected(const_cast<DrawObj*>(connection), connected);
    std::vector<std::string> names;
    // Two passes make pads, vias and patterns win over copper regardless of their order in the
    // list. With a line, an arc and a via collected, pass 0 takes the via and pass 1 adds only the
    // line, because the search stops at two names.
    for (int32_t pass = 0; pass < 2 && names.size() < 2; ++pass) {
        for (const DrawObj* object : connected) {
            if (names.size() == 2) {
                break;
            }
            if (std::string name = ConnectedName(object, pass); !name.empty()) {
                names.push_back(name);
            }
        }
    }
    if (names.size() < 2) {
        return {};
    }
    return names[0] + " " + LoadSelectText(kConnectionJoin) + " " + names[1];
}

// An estimate from the number of bytes in the string, not a measurement with the font.
int32_t TextWidth(const std::string& text) {
    return static_cast<int32_t>(text.size()) * kCharWidth + kColumnPadding;
}

}  // namespace

// Keeps a pointer to the caller's vector, not a copy, so the vector must outlive the dialog. Rows
// refer to its entries by index and check changes are written straight into them, so it must not
// be reordered or resized while the dialog is open.
SelectionPickerDlg::SelectionPickerDlg(std::vector<PickObject>& candidates, bool multi,
                                       plat::Window* parent)
    : ADialog(kTemplateId, parent), candidates_(&candidates), multi_(multi ? 1 : 0) {}

std::string SelectionPickerDlg::InformationText(const DrawObj* object) {
    switch (object->GetKind()) {
        case ObjKind::kPad:
            return PadText(static_cast<const PadVia*>(object));
        case ObjKind::kLine:
        case ObjKind::kArc: {
            // Both casts are tried because lines and arcs share this case; a width of 0 is shown
            // if neither fits.
            const auto* line = dynamic_cast<const Line*>(object);
            const auto* arc = dynamic_cast<const MorvelArc*>(object);
            const int32_t width = line != nullptr  ? line->GetWidth()
                                  : arc != nullptr ? arc->GetWidth()
                                                   : 0;
            return LoadSelectText(kWidthText) + " " + LengthText(width);
        }
        case ObjKind::kFromTo:
            return ConnectionText(object);
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
            // Text objects show their contents; the object's name is only the fallback when the
            // cast fails.
            if (const auto* text = dynamic_cast<const MorvelText*>(object)) {
                return text->GetTextString();
            }
            return object->GetNameString();
        case ObjKind::kPattern:
            return ComponentText(static_cast<const Pattern*>(object));
        default:
            return object->GetNameString();
    }
}

// Builds the four cells of a row in column order. The candidate's object must not be null, which
// FillList ensures by skipping such entries.
std::vector<std::string> SelectionPickerDlg::RowTexts(const PickObject& candidate) {
    const DrawObj* object = candidate.object;
    std::string layer;
    if (object->GetKind() == ObjKind::kPattern) {
        // A pattern's layer is derived from its flip bits and not from GetLayer: either of the two
        // low bits set means layer 2, none means layer 1.
        layer = LayerName((object->GetFlipped() & 3) != 0 ? 2 : 1);
    } else {
        layer = LayerName(object->GetLayer());
    }
    return {GetObjectKindName(object->GetKind()), layer, NetName(object->GetNetIndex()),
            InformationText(object)};
}

// The order matters: columns and check boxes must exist before FillList writes cells and checks,
// and Preselect must set the focus before PlaceOnScreen reads it to move the pointer.
bool SelectionPickerDlg::OnInitControls() {
    plat::ListView* list = RequiredListView(kList);
    if (list == nullptr) {
        return false;
    }
    for (int32_t column = 0; column < 4; ++column) {
        list->InsertColumn(column, {kColumnTitles[column], plat::ListView::Align::Left,
                                    TextWidth(kColumnTitles[column])});
    }
    if (multi_ != 0) {
        list->AddExtendedStyle(plat::ListView::kExCheckBoxes);
    }
    indent_ = list->ItemHeight() / 2;
    FillList();
    // With nothing to list the dialog closes at once. It ends with the OK code, so only the result
    // of -1 tells the caller that there was no pick.
    if (list->Count() == 0) {
        result_ = -1;
        EndModal(plat::kIdOk);
        return true;
    }
    Preselect();
    SetText(kPickerCaption);
    PlaceOnScreen();
    return true;
}

void SelectionPickerDlg::FillList() {
    plat::ListView* list = RequiredListView(kList);
    // Inserting rows and setting checks can send change notifications; while this is 0
    // OnRowChanged ignores them, so a half-filled list is never written back to the candidates.
    ready_ = 0;
    list->DeleteAllItems();
    int32_t widths[4];
    for (int32_t column = 0; column < 4; ++column) {
        widths[column] = TextWidth(kColumnTitles[column]);
    }
    shownChecks_.clear();
    for (size_t i = 0; i < candidates_->size(); ++i) {
        const PickObject& candidate = (*candidates_)[i];
        if (candidate.object == nullptr) {
            continue;
        }
        const std::vector<std::string> texts = RowTexts(candidate);
        const int32_t row = list->InsertItem(list->Count(), texts[kTypeColumn]);
        for (int32_t column = kLayerColumn; column <= kInformationColumn; ++column) {
            list->SetItemText(row, column, texts[static_cast<size_t>(column)]);
        }
        for (int32_t column = 0; column < 4; ++column) {
            widths[column] =
                std::max(widths[column], TextWidth(texts[static_cast<size_t>(column)]));
        }
        // Skipped null entries make row numbers differ from candidate indices, so each row carries
        // its index. If entry 1 of three is null, rows 0 and 1 carry 0 and 2.
        list->SetItemData(row, static_cast<int64_t>(i));
        list->SetChecked(row, multi_ != 0 && candidate.checked != 0);
        // Read back from the list, so that this is the state OnRowChanged will later compare with.
        // One entry is added per row, which keeps the vector parallel to the rows.
        shownChecks_.push_back(list->IsChecked(row) ? 1 : 0);
        // A candidate with an owner is set in by half a row height to show that it belongs to
        // another object.
        if (candidate.owner != nullptr) {
            list->SetItemIndent(row, indent_);
        }
    }
    for (int32_t column = 0; column < 4; ++column) {
        list->SetColumnWidth(column, widths[column]);
    }
    ready_ = 1;
}

// Takes result_ as the candidate index to start on, or 0 when it is out of range. The row is found
// through its item data; if no row carries that index, the row of the same number is used. With
// entry 0 null and result_ at -1, that is row 0, which shows entry 1.
void SelectionPickerDlg::Preselect() {
    plat::ListView* list = RequiredListView(kList);
    int32_t index = 0;
    if (result_ >= 0 && result_ < list->Count()) {
        index = result_;
    }
    int32_t row = index;
    for (int32_t i = 0; i < list->Count(); ++i) {
        if (list->ItemData(i) == index) {
            row = i;
            break;
        }
    }
    for (int32_t i = 0; i < list->Count(); ++i) {
        list->SetSelected(i, i == row);
    }
    list->SetFocused(row, true);
}

void SelectionPickerDlg::PlaceOnScreen() {
    RestoreDialogPosition(kPositionKey, this, true);
    plat::Rect rect = ScreenRect();
    const plat::Rect screen = plat::ScreenBounds();
    // A stored size larger than the screen comes back as large as the screen.
    const int32_t width = std::min(rect.Width(), screen.Width());
    const int32_t height = std::min(rect.Height(), screen.Height());
    // A position of 0 or more in x_ or y_ overrides the restored one, each axis on its own.
    int32_t left = x_ >= 0 ? x_ : rect.left;
    int32_t top = y_ >= 0 ? y_ : rect.top;
    // Moves the window back by what sticks out. With a width of 400, a left edge of 1700 and a
    // screen ending at 1920, 180 pixels stick out and left becomes 1520.
    if (left + width > screen.right) {
        left -= left + width - screen.right;
    }
    if (top + height > screen.bottom) {
        top -= top + height - screen.bottom;
    }
    plat::Point origin{left, top};
    // The position was worked out in screen coordinates, but with a parent the rectangle is set in
    // the parent's client coordinates.
    if (Parent() != nullptr) {
        origin = Parent()->ScreenToClient(origin);
    }
    SetRect({origin.x, origin.y, origin.x + width, origin.y + height});
    // The pointer goes to the preselected row's label.
    plat::ListView* list = RequiredListView(kList);
    const int32_t row = list->FocusedItem();
    if (row >= 0) {
        const plat::Rect listRect = list->GetRect();
        const int32_t rowTop = listRect.top + (row - list->TopIndex()) * list->ItemHeight();
        const int32_t rowBottom = rowTop + list->ItemHeight();
        const int32_t labelWidth = list->GetColumn(0) != nullptr ? list->GetColumn(0)->width : 0;
        plat::Point target{listRect.left + labelWidth / 4, rowBottom + (rowBottom - rowTop) / 2};
        plat::WarpPointer(ClientToScreen(target));
    }
}

// Ends a single pick. The result is the candidate index stored with the row, not the row number; a
// row out of range, such as -1 for no focus, leaves the dialog open.
void SelectionPickerDlg::EndWithRow(int32_t row) {
    plat::ListView* list = RequiredListView(kList);
    if (row < 0 || row >= list->Count()) {
        return;
    }
    result_ = static_cast<int32_t>(list->ItemData(row));
    EndModal(plat::kIdOk);
}

// The row passed in is ignored, since the focused row need not be the one whose box changed. The
// changed row is found by comparing the checks with shownChecks_; selection or focus changes show
// no difference and end there.
void SelectionPickerDlg::OnRowChanged(int32_t) {
    plat::ListView* list = RequiredListView(kList);
    if (ready_ == 0 || gPropagating || list == nullptr) {
        return;
    }
    int32_t changed = -1;
    for (int32_t row = 0; row < list->Count() && static_cast<size_t>(row) < shownChecks_.size();
         ++row) {
        if ((list->IsChecked(row) ? 1 : 0) != shownChecks_[static_cast<size_t>(row)]) {
            changed = row;
            break;
        }
    }
    if (changed < 0) {
        return;
    }
    // SetChecked below can notify this method again. Without the flag, the nested call would see
    // the half-finished state as a new change and start propagating itself.
    gPropagating = true;
    const bool checked = list->IsChecked(changed);
    // A box clicked within the selection sets all selected rows alike: with rows 1 and 3 selected,
    // checking 3 checks 1 too. A box outside the selection changes only its own row.
    if (list->IsSelected(changed)) {
        for (int32_t row : list->SelectedItems()) {
            list->SetChecked(row, checked);
        }
    }
    // Brings shownChecks_ and the candidates level with the list, so the next notification finds
    // no old difference and OK has no checks left to copy.
    for (int32_t row = 0; row < list->Count(); ++row) {
        if (static_cast<size_t>(row) < shownChecks_.size()) {
            shownChecks_[static_cast<size_t>(row)] = list->IsChecked(row) ? 1 : 0;
        }
        const int64_t index = list->ItemData(row);
        if (index >= 0 && index < static_cast<int64_t>(candidates_->size())) {
            (*candidates_)[static_cast<size_t>(index)].checked = list->IsChecked(row) ? 1 : 0;
        }
    }
    gPropagating = false;
}

bool SelectionPickerDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    plat::ListView* list = RequiredListView(kList);
    if (id == kList) {
        // Activating a row picks it only in single mode; with check boxes it does nothing.
        if (code == plat::kNotifyListViewItemActivate && multi_ == 0) {
            EndWithRow(list->FocusedItem());
        } else if (code == plat::kNotifyListViewItemChanged) {
            OnRowChanged(list->FocusedItem());
        }
        return true;
    }
    if (id == plat::kIdOk) {
        // In multi mode the answer is the candidates' checked flags, and result_ is left as it
        // was. In single mode the first selected row is the pick, and with none selected the
        // dialog stays open.
        if (multi_ != 0) {
            EndModal(plat::kIdOk);
        } else {
            const std::vector<int32_t> selected = list->SelectedItems();
            if (!selected.empty()) {
                EndWithRow(selected.front());
            }
        }
        return true;
    }
    if (id == plat::kIdCancel) {
        result_ = -1;
        EndModal(plat::kIdCancel);
        return true;
    }
    return false;
}

bool SelectionPickerDlg::OnDialogSize(int32_t, int32_t width, int32_t height) {
    // A size of zero, as when minimised, would collapse the list, so the layout is left alone.
    if (width == 0 || height == 0) {
        return false;
    }
    plat::Control* list = GetControl(kList);
    plat::Control* ok = GetControl(plat::kIdOk);
    if (list == nullptr || ok == nullptr) {
        return false;
    }
    // The list fills the dialog below a strip at the top as high as the OK button.
    const int32_t band = ok->ClientRect().Height();
    list->SetRect({0, band, width, height});
    return true;
}

// Saves under the same key that PlaceOnScreen restores from, so the next opening starts from this
// position and size.
void SelectionPickerDlg::OnDialogNcDestroy() {
    SaveDialogPosition(kPositionKey, this);
}
