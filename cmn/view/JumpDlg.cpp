// The jump dialogs: to a typed location and to the text objects holding a typed string.
#define ZASSERT_SOURCE "cmn/JumpDlg"
#include "cmn/view/JumpDlg.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Runs two modal dialogs that take the user to a place in the current design. The location dialog
// converts two typed values, checks the resulting point against the workspace and moves the view
// and cursor. The text dialog walks the text objects of one layer, or of layers 0 to 999, through
// a LocIter; the find button leads to FindNext, which goes on after the previous match while
// inProgress_ and iterator_ survive. Search text and options live in one static SearchState,
// copied on opening and put back on cancel. Macro lines are written only while a macro is being
// recorded.
constexpr uint32_t kNotALength = 5026;
constexpr uint32_t kOutsideWorkspace = 5027;
constexpr uint32_t kNotFound = 5055;
constexpr uint32_t kWrapQuestion = 5057;
constexpr uint32_t kFindCaption = 2019;
constexpr uint32_t kFindNextCaption = 2020;
constexpr uint32_t kLocationCommand = 7070;
constexpr uint32_t kLocationPoint = 7072;
constexpr uint32_t kTextCommand = 7200;
constexpr uint32_t kTextName = 7201;
constexpr uint32_t kTextPoint = 7202;
constexpr int32_t kLocationLength = 10;
// The all-layers walk counts up to this number and then goes on at 0.
constexpr int32_t kLastLayer = 999;
constexpr int32_t kTextKinds[] = {ObjKind::kText, 0};
constexpr int32_t kDatabaseUnit = 4;

// Edges count as inside, and bottom must not exceed top: with bottom 0 and top 100, y = 100 is
// inside, but with the two swapped no y passes.
bool ContainsInclusive(const GenRect& r, const AppPoint& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.bottom && p.y <= r.top;
}

// The text's own drawing, or with the colour; its area is left for the paint when the port
// cannot draw.
void DrawText(MorvelText* text, bool coloured, plat::Colour colour) {
    if (text == nullptr) {
        return;
    }
    APort* port = CurrentPort;
    if (port != nullptr && port->BeginDraw()) {
        text->Draw(coloured ? 1 : 0, coloured ? static_cast<int32_t>(colour) : 0);
        port->EndDraw();
    } else {
        text->Invalidate(false);
    }
}

std::string Resource(uint32_t id) {
    std::string text = LoadResString(id);
    ZASSERT(!text.empty());
    return text;
}

bool Recording() {
    return GetShellHooks().IsMacroRecording();
}

}  // namespace

// --- the location ---

JumpLocationDlg::JumpLocationDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

bool JumpLocationDlg::OnInitControls() {
    EditLimitText(kX, kLocationLength);
    EditLimitText(kY, kLocationLength);
    FocusItem(kX);
    return false;
}

bool JumpLocationDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk) {
        Jump();
    } else if (id == plat::kIdCancel) {
        EndModal(0);
    }
    return true;
}

// Checks everything before it acts: a field that is empty or no length, or a point outside the
// workspace, brings a message, sets the focus and leaves the dialog open. Only a good point is
// recorded, closes the dialog and moves the cursor.
void JumpLocationDlg::Jump() {
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    ZASSERT(TheViewMgr != nullptr);
    Design* design = CurrentDesign;
    const ConfigMgr* config = GetConfigMgr();
    const int32_t unit = config != nullptr ? config->m_nDisplayUnits : 0;
    AppPoint offset;
    // Unless the grid is in absolute mode, typed values count from the relative origin: with the
    // origin at (1000, 500), values converting to 200 and 300 give the point (1200, 800).
    if (design != nullptr && design->gridMngr != nullptr && !design->gridMngr->IsAbsoluteMode()) {
        offset = design->gridMngr->GetRelativeOrigin();
    }
    int32_t values[2] = {};
    const uint32_t fields[2] = {kX, kY};
    for (int32_t i = 0; i < 2; ++i) {
        char text[16] = {};
        GetItemTextBuf(fields[i], text, sizeof text);
        // The first bad field ends the method, so one message appears and the focus lands on that
        // field; X is checked before Y.
        if (text[0] == '\0' || !TextToUnits(text, &values[i], unit)) {
            ErrorBox(kButtonsOk, kNotALength, this);
            FocusItem(fields[i]);
            return;
        }
    }
    const AppPoint point(values[0] + offset.x, values[1] + offset.y);
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const AppRect& workspace = design->layerMgr->GetWorkspace();
    // The point with the offset added must lie in the workspace, not the values as typed.
    if (!ContainsInclusive(
            GenRect(workspace.left, workspace.bottom, workspace.right, workspace.top), point)) {
        ErrorBox(kButtonsOk, kOutsideWorkspace, this);
        FocusItem(kX);
        return;
    }
    RecordMacro(point);
    EndModal(0);
    // A point already in the world window leaves the view as it is; then only the cursor moves.
    if (port != nullptr && TheViewMgr != nullptr && !ContainsInclusive(port->worldWindow, point)) {
        TheViewMgr->CenterOn(point, 2);
    }
    WarpCursorTo(point);
}

// Takes the final point, relative origin included, so the recorded numbers do not depend on the
// grid mode. If either coordinate cannot be converted, the "x,y" parameter is left out but the
// line is still closed.
void JumpLocationDlg::RecordMacro(const AppPoint& point) {
    if (!Recording()) {
        return;
    }
    ShellHooks& shell = GetShellHooks();
    shell.MacroWriteCommand(Resource(kLocationCommand).substr(0, 127));
    const std::string name = Resource(kLocationPoint).substr(0, 127);
    char x[32] = {};
    char y[32] = {};
    if (UnitsToText(point.x, x, sizeof x, kDatabaseUnit, true) &&
        UnitsToText(point.y, y, sizeof y, kDatabaseUnit, true)) {
        shell.MacroWriteParam(name, std::string(x) + "," + y);
    }
    shell.MacroEndLine();
}

// --- the text ---

JumpTextDlg::SearchState& JumpTextDlg::Search() {
    // Built on the first call and kept until the process ends, so a dialog opened later starts
    // with the text and options left here.
    static SearchState state;
    return state;
}

JumpTextDlg::JumpTextDlg(bool includeDisabledLayers, plat::Window* parent)
    : ADialog(kTemplateId, parent), includeDisabledLayers_(includeDisabledLayers) {}

// Defined here because the header only forward-declares LocIter, and deleting what iterator_ holds
// needs the complete type.
JumpTextDlg::~JumpTextDlg() = default;

bool JumpTextDlg::OnInitControls() {
    // Copied before the user can change the shared state; OnCancel writes this copy back.
    saved_ = Search();
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    if (port != nullptr) {
        savedWindow_ = port->worldWindow;
    }
    if (!Search().text.empty()) {
        SetItemText(kText, Search().text.c_str());
    }
    SetItemText(kFind, LoadResString(kFindCaption).substr(0, 30).c_str());
    // A jump needs a match, so this button stays off until OnFind has one.
    EnableItem(plat::kIdOk, false);
    CheckButton(kMatchCase, Search().matchCase);
    CheckButton(kAllLayers, Search().allLayers);
    EditLimitText(kText, kMaxText + 1);
    FocusItem(kText);
    return false;
}

bool JumpTextDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kText:
            // An edit ends the current run: the next find starts from the beginning, and the
            // caption goes back from find next to find.
            if (code == plat::kNotifyEditChange) {
                SetItemText(kFind, LoadResString(kFindCaption).substr(0, 30).c_str());
                inProgress_ = false;
            }
            return true;
        case kFind: {
            std::string text = GetItemText(kText).substr(0, kMaxText);
            // With nothing to search for, the last match loses its highlight and the search state
            // stays untouched.
            if (text.empty()) {
                if (inProgress_) {
                    DrawText(currentText_, false, 0);
                }
                return false;
            }
            OnFind();
            return true;
        }
        case plat::kIdOk:
            OnJump();
            return true;
        case plat::kIdCancel:
            OnCancel();
            return true;
        default:
            return false;
    }
}

// Takes the highlight off the previous match, stores text and options in the shared state, calls
// FindNext and shows the result. A changed option clears inProgress_, which makes FindNext begin a
// new iteration instead of going on after the last match.
void JumpTextDlg::OnFind() {
    ZASSERT(CurrentPort != nullptr);
    if (inProgress_) {
        DrawText(currentText_, false, 0);
    }
    const std::string text = GetItemText(kText).substr(0, kMaxText);
    SearchState& search = Search();
    // Case is ignored here, so a text differing only in case does not by itself restart the run.
    if (strcasecmp(text.c_str(), search.text.c_str()) != 0) {
        inProgress_ = false;
    }
    search.text = text;
    const bool allLayers = IsButtonChecked(kAllLayers) != 0;
    if (allLayers != search.allLayers) {
        search.allLayers = allLayers;
        inProgress_ = false;
    }
    const bool matchCase = IsButtonChecked(kMatchCase) != 0;
    if (matchCase != search.matchCase) {
        search.matchCase = matchCase;
        inProgress_ = false;
    }
    // Must be set before FindNext, because Hits reads it for each text it tests.
    tildeInSearch_ = text.find('~') != std::string::npos;
    const bool found = FindNext(text, matchCase);
    if (found && currentText_ != nullptr) {
        SetItemText(kFind, LoadResString(kFindNextCaption).substr(0, 30).c_str());
        EnableItem(plat::kIdOk, true);
        foundPoint_ = currentText_->GetLocation();
        Design* design = CurrentDesign;
        if (design != nullptr && design->layerMgr != nullptr &&
            currentText_->GetLayer() != design->layerMgr->GetCurrentLayerNumber()) {
            design->layerMgr->SetCurrentLayer(currentText_->GetLayer(), 1);
        }
        ZASSERT(TheViewMgr != nullptr);
        // The dialog is hidden while the view may move and is shown again before the highlight is
        // drawn.
        Show(plat::kShowHide);
        if (APort* port = CurrentPort; port != nullptr && TheViewMgr != nullptr) {
            // The window is widened by 10 mils on each side, so a match just past an edge does not
            // move the view.
            const int32_t margin = MilsToUnits(10);
            const GenRect& w = port->worldWindow;
            const bool inside = foundPoint_.x > w.left - margin &&
                                foundPoint_.x < w.right + margin &&
                                foundPoint_.y > w.bottom - margin && foundPoint_.y < w.top + margin;
            if (!inside) {
                TheViewMgr->CenterOn(foundPoint_, 2);
            }
        }
        Show(plat::kShow);
        DrawText(currentText_, true,
                 TheDisplayMgr != nullptr ? TheDisplayMgr->HighlightRgb() : plat::Colour{});
        FocusItem(kFind);
    } else {
        SetItemText(kFind, LoadResString(kFindCaption).substr(0, 30).c_str());
        EnableItem(plat::kIdOk, false);
        FocusItem(kText);
    }
    // Without a hit in this run the message appears. If the user declined to go round again,
    // inProgress_ is still true from the earlier match, so no message follows; the flag is then
    // cleared below.
    if (!inProgress_) {
        ErrorBox(kButtonsOk, kNotFound, this);
        EnableItem(plat::kIdOk, false);
    }
    if (!found) {
        inProgress_ = false;
    }
}

// Relies on foundPoint_ and currentText_ as the last successful find left them. Unlike a cancel,
// it keeps the view and the shared search state.
void JumpTextDlg::OnJump() {
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    WarpCursorTo(foundPoint_);
    ZASSERT(currentText_ != nullptr);
    DrawText(currentText_, false, 0);
    RecordMacro();
    EndModal(1);
}

// Uses the window and search state that OnInitControls saved, so the options of a cancelled dialog
// do not reach the next one.
void JumpTextDlg::OnCancel() {
    ZASSERT(TheViewMgr != nullptr);
    if (inProgress_) {
        DrawText(currentText_, false, 0);
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->ZoomToRectCentered(savedWindow_);
    }
    Search() = saved_;
    EndModal(0);
}

// Asked only by the all-layers walk; the search of the current layer alone goes ahead whatever the
// layer's flag.
bool JumpTextDlg::Searchable(const Layer* layer) const {
    return layer != nullptr && (includeDisabledLayers_ || layer->GetFlag() != 0);
}

// Replaces the iterator with a new one on the layer's locator. iteratorFresh_ then tells FindNext
// to begin with StartAll, not Next. Without a layer or locator no iterator is left and the result
// is false.
bool JumpTextDlg::StartIteration(Layer* layer) {
    DropIterator();
    currentLayer_ = layer;
    if (layer == nullptr || layer->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    iterator_ = std::make_unique<LocIter>(layer->GetLocator());
    iteratorFresh_ = true;
    return true;
}

void JumpTextDlg::DropIterator() {
    iterator_.reset();
}

bool JumpTextDlg::AskWrap(const std::string& text) {
    return ErrorBox(kButtonsYesNo, kWrapQuestion, this, text.c_str()) == kAnswerOkYes;
}

// Tildes in the object's text are dropped unless the search text has one: "A~B" is found by "AB",
// and also by "A~B", for which the tildes stay. A hit makes the object the current text and marks
// the run as in progress, which later decides between Next and StartAll.
bool JumpTextDlg::Hits(MorvelText& text, const std::string& search, bool matchCase) {
    char buffer[2000] = {};
    text.GetText(buffer, sizeof buffer);
    std::string copy(buffer);
    if (!tildeInSearch_) {
        copy.erase(std::remove(copy.begin(), copy.end(), '~'), copy.end());
    }
    const bool hit = matchCase ? copy.find(search) != std::string::npos
                               : StrFindNoCase(copy.c_str(), search.c_str()) != nullptr;
    if (hit) {
        inProgress_ = true;
        currentText_ = &text;
    }
    return hit;
}

// Has two walks: one loops over a single layer, the other goes through the layer numbers and back
// to where it began. Both return at the first hit and leave iterator_ standing on it, so that the
// next call can go on from there.
bool JumpTextDlg::FindNext(const std::string& search, bool matchCase) {
    Design* design = CurrentDesign;
    LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    MorvelText* remembered = currentText_;
    // For a declined wrap: the iterator goes, the last match stays the current text, and
    // inProgress_ is left true for OnFind to tell this from a search without hits.
    auto giveUp = [&] {
        DropIterator();
        currentText_ = remembered;
        return false;
    };
    const bool continuing = inProgress_;
    // Cleared on entry, since the flag may still be set from a layer started in the previous call;
    // that iterator already stands on a match and must go on with Next.
    iteratorFresh_ = false;
    if (!inProgress_ || iterator_ == nullptr) {
        Layer* layer = nullptr;
        if (Search().allLayers) {
            // A new run over all layers begins at the lowest searchable number, not at the current
            // layer.
            for (int32_t number = 0; number <= kLastLayer && layer == nullptr; ++number) {
                if (Layer* candidate = layers->GetLayer(number); Searchable(candidate)) {
                    layer = candidate;
                    layerNumber_ = number;
                }
            }
            if (layer == nullptr) {
                return false;
            }
        } else {
            layer = layers->GetCurrentLayer();
        }
        if (!StartIteration(layer)) {
            return false;
        }
    }
    // The kind is checked before the cast, so Hits gets text objects only.
    auto test = [&](DrawObj* object) {
        return object != nullptr && object->GetKind() == ObjKind::kText &&
               Hits(static_cast<MorvelText&>(*object), search, matchCase);
    };
    if (!Search().allLayers) {
        DrawObj* object =
            continuing && !iteratorFresh_ ? iterator_->Next() : iterator_->StartAll(kTextKinds);
        for (;;) {
            for (; object != nullptr; object = iterator_->Next()) {
                if (test(object)) {
                    return true;
                }
            }
            // The layer is exhausted. Without an earlier hit there is nothing to go round for;
            // otherwise the user is asked, and after a yes a lone match is found again.
            if (!inProgress_) {
                return false;
            }
            if (!AskWrap(search)) {
                return giveUp();
            }
            object = iterator_->StartAll(kTextKinds);
        }
    }
    if (iterator_ == nullptr || currentLayer_ == nullptr) {
        ZASSERT(iterator_ != nullptr);
        return false;
    }
    // Number of the layer this call began on, or -1 until that layer has been walked to its end.
    // That layer is walked a second time at the close, to reach matches lying before the starting
    // position. With only layers 1 and 3 searchable and no hit, a new run visits 1, 3 and 1 again,
    // then ends.
    int32_t start = -1;
    DrawObj* object =
        continuing && !iteratorFresh_ ? iterator_->Next() : iterator_->StartAll(kTextKinds);
    for (;;) {
        for (; object != nullptr; object = iterator_->Next()) {
            if (test(object)) {
                return true;
            }
        }
        // Back at the first layer and through it again: the circle is complete.
        if (layerNumber_ == start) {
            currentLayer_ = nullptr;
            DropIterator();
            return false;
        }
        if (start < 0) {
            start = layerNumber_;
        }
        if (layerNumber_ < kLastLayer) {
            ++layerNumber_;
        } else {
            layerNumber_ = 0;
            if (!AskWrap(search)) {
                return giveUp();
            }
        }
        Layer* layer = nullptr;
        for (;;) {
            layer = layers->GetLayer(layerNumber_);
            // Stopping at the starting number as well ends this loop even when no other layer is
            // searchable.
            if (Searchable(layer) || layerNumber_ == start) {
                break;
            }
            if (layerNumber_ < kLastLayer) {
                ++layerNumber_;
            } else {
                layerNumber_ = 0;
                // Passing from 999 to 0 while skipping layers asks only when the run already has a
                // match; a first search goes round silently here.
                if (inProgress_ && !AskWrap(search)) {
                    return giveUp();
                }
            }
        }
        DropIterator();
        if (layer == nullptr || !StartIteration(layer)) {
            return false;
        }
        object = iterator_->StartAll(kTextKinds);
    }
}

// Once the command is written, each way out closes the line, even when a parameter name is
// missing; before that, nothing has been started and nothing is closed.
void JumpTextDlg::RecordMacro() const {
    if (!Recording()) {
        return;
    }
    ShellHooks& shell = GetShellHooks();
    const std::string command = LoadResString(kTextCommand);
    if (command.empty()) {
        ZASSERT_FAILED();
        return;
    }
    shell.MacroWriteCommand(command.substr(0, 79));
    const std::string name = LoadResString(kTextName);
    if (name.empty()) {
        ZASSERT_FAILED();
        shell.MacroEndLine();
        return;
    }
    shell.MacroWriteParam(name, Search().text);
    const std::string point = LoadResString(kTextPoint);
    if (point.empty()) {
        ZASSERT_FAILED();
        shell.MacroEndLine();
        return;
    }
    char x[20] = {};
    char y[20] = {};
    // The point goes out as two parameters, the second with an empty name, and y is written only
    // if x could be converted.
    if (UnitsToText(foundPoint_.x, x, sizeof x, kDatabaseUnit, false)) {
        shell.MacroWriteParam(point, x);
        if (UnitsToText(foundPoint_.y, y, sizeof y, kDatabaseUnit, false)) {
            shell.MacroWriteParam("", y);
        }
    }
    shell.MacroEndLine();
}

bool RunJumpLocation(plat::Window* parent) {
    JumpLocationDlg dialog(parent);
    dialog.RunModal();
    return true;
}

// The dialog is made without disabled layers, and the result is true however it was closed.
bool RunJumpText(plat::Window* parent) {
    JumpTextDlg dialog(false, parent);
    dialog.RunModal();
    return true;
}
