// The board's add-on topic: its names, the call hook, the design session and the session reset.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include <cstring>

#include "Pcb/app/PcbApp.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/addon/KyxCancelDlg.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxForward.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/GenStr.h"
#include "gen/Assert.h"

namespace {

// Set by the constructor and cleared by the destructor; it does not own the topic.
PcbKyxObj* theTopic = nullptr;

// Database units in 1000 mm.
constexpr int32_t kLargestSize = 100000000;
// The close-design text is at most this long, its terminator included.
constexpr int32_t kCloseTextSize = 260;
// Counts the terminator, so OpenDesign keeps one character fewer.
constexpr int32_t kPathSize = 260;

// The board's own functions, those PcbKyxObj declares without override, are tied to their methods
// here. Overrides of common functions, such as OpenDesign or GetFirstComponent, are not in this
// list. A method added to the class as a new function needs its row too.
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstCompPad);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextCompPad);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstCompItem);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextCompItem);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstCompGraphic);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextCompGraphic);
KYX_REGISTER_SERVED(PcbKyxObj, GetCompGraphicByOrientation);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstCompGraphicPad);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextCompGraphicPad);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstCompGraphicAttribute);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextCompGraphicAttribute);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstCompGraphicItem);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextCompGraphicItem);
KYX_REGISTER_SERVED(PcbKyxObj, GetPadStyle);
KYX_REGISTER_SERVED(PcbKyxObj, GetViaStyle);
KYX_REGISTER_SERVED(PcbKyxObj, GetPadShapeByLayer);
KYX_REGISTER_SERVED(PcbKyxObj, GetViaShapeByLayer);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstPadStyle);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextPadStyle);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstViaStyle);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextViaStyle);
KYX_REGISTER_SERVED(PcbKyxObj, CreatePadViaStyle);
KYX_REGISTER_SERVED(PcbKyxObj, DeletePadViaStyle);
KYX_REGISTER_SERVED(PcbKyxObj, AddPadViaShape);
KYX_REGISTER_SERVED(PcbKyxObj, AddPadViaRegularPolyShape);
KYX_REGISTER_SERVED(PcbKyxObj, AddPadViaIrregularPolyShape);
KYX_REGISTER_SERVED(PcbKyxObj, DeletePadViaShape);
KYX_REGISTER_SERVED(PcbKyxObj, ModifyPadViaStyle);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstRoom);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextRoom);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstRoomPoint);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextRoomPoint);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstIncludedRoomComponent);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextIncludedRoomComponent);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstRoomAttribute);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextRoomAttribute);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstPolyPoint);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextPolyPoint);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstPolyPadPoint);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextPolyPadPoint);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstNetItem);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextNetItem);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstLayerAttribute);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextLayerAttribute);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstNetLayerRuleLayerName);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextNetLayerRuleLayerName);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstNetClassLayerRuleLayerName);
// The class has no method of this name. The walk continues in the list the net's functions use, so
// the net's next method serves it, as it does for the class pairs below.
KYX_REGISTER_SHARED(PcbKyxObj, GetNextNetClassLayerRuleLayerName, GetNextNetLayerRuleLayerName);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstClassToClassLayerRuleLayerName);
KYX_REGISTER_SHARED(PcbKyxObj, GetNextClassToClassLayerRuleLayerName,
                    GetNextNetLayerRuleLayerName);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstNetLayerRule);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextNetLayerRule);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstNetClassLayerRule);
// Shared for the same reason: every first layer-rule call fills layerRules_, whoever the owner is.
KYX_REGISTER_SHARED(PcbKyxObj, GetNextNetClassLayerRule, GetNextNetLayerRule);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstClassToClassLayerRule);
KYX_REGISTER_SHARED(PcbKyxObj, GetNextClassToClassLayerRule, GetNextNetLayerRule);
KYX_REGISTER_SERVED(PcbKyxObj, GetFirstLayerStackup);
KYX_REGISTER_SERVED(PcbKyxObj, GetNextLayerStackup);
KYX_REGISTER_SERVED(PcbKyxObj, HighlightComponent);
KYX_REGISTER_SERVED(PcbKyxObj, UnHighlightComponent);
KYX_REGISTER_SERVED(PcbKyxObj, HighlightPad);
KYX_REGISTER_SERVED(PcbKyxObj, UnHighlightPad);
KYX_REGISTER_SERVED(PcbKyxObj, HighlightVia);
KYX_REGISTER_SERVED(PcbKyxObj, UnHighlightVia);
KYX_REGISTER_SERVED(PcbKyxObj, HighlightDiagram);
KYX_REGISTER_SERVED(PcbKyxObj, UnHighlightDiagram);
KYX_REGISTER_SERVED(PcbKyxObj, HighlightRoom);
KYX_REGISTER_SERVED(PcbKyxObj, UnHighlightRoom);

// From here on the names have no method in PcbKyxObj; the registration is all there is to them. To
// serve one, declare and write its method and move its row to the served ones.
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, AddRoomAttribute);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyRoomAttribute);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteRoomAttribute);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, AddIncludedRoomComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteIncludedRoomComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, AddLayerAttribute);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteLayerAttribute);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyLayerAttribute);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, PlaceComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, PlacePad);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, PlaceVia);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyPad);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyPour);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyRoom);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyVia);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteDiagram);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeletePad);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeletePour);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteVia);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, FlipComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, FlipPad);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, FlipVia);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, RotateComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, RotatePad);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, RotateVia);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, MoveComponent);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, MoveDiagram);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, MovePad);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, MoveVia);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, AddNetLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyNetLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteNetLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, AddNetClassLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyNetClassLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteNetClassLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, AddClassToClassLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, ModifyClassToClassLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, DeleteClassToClassLayerRule);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, UnFixAll);
KYX_REGISTER_NOT_SUPPORTED(PcbKyxObj, AddLayer);

}  // namespace

PcbKyxObj* ThePcbKyxObj() {
    // Callers must be ready for null, before a topic is constructed and after it is destroyed, and
    // must not delete what they get.
    return theTopic;
}

PcbKyxObj::PcbKyxObj() {
    // The topic constructed last is the one ThePcbKyxObj gives out.
    theTopic = this;
}

PcbKyxObj::~PcbKyxObj() {
    // In a destructor a virtual call stops at the class being destroyed, so this runs PcbKyxObj's
    // own version, while the walks it ends still exist.
    ResetSession();
    // If a newer topic has been constructed meanwhile, the pointer is that one's and must stay.
    if (theTopic == this) {
        theTopic = nullptr;
    }
}

bool PcbKyxObj::Init() {
    SetName(kEndpointName);
    // Also brings componentPadNumber_ from the 0 it is constructed with to the -1 that a reset
    // session has.
    ResetSession();
    return false;
}

bool PcbKyxObj::Call(const char* function, const uint8_t* arguments, int32_t argumentSize,
                     uint8_t* output, int32_t capacity, int32_t* outputSize) {
    PcbDesign* design = CurrentPcbDesign();
    // Applies to whatever function is named, OpenDesign included, since it stands ahead of the
    // dispatch in the common class.
    if (design == nullptr || design->ecoMgr == nullptr) {
        return false;
    }
    // An add-on's session must not set pours refilling under it; the option stays off.
    design->autoPourUpdate = false;
    // The common class finds and runs the function, so the option above is already off when any
    // method starts.
    return CmnKyxTopicObj::Call(function, arguments, argumentSize, output, capacity, outputSize);
}

// The walks hold plain pointers to board objects, so they must end before those objects can go
// away. A new walk member in the class needs its End here. Two members are left out: stackupRow_,
// which outlives sessions, and idMap_, which checks for itself whether it is current.
void PcbKyxObj::ResetSession() {
    components_.End();
    componentPads_.End();
    // Goes back together with the pad walk it belongs to, so that no number is left over from an
    // earlier component.
    componentPadNumber_ = -1;
    componentItems_.End();
    componentGraphics_.End();
    graphicPads_.End();
    graphicAttributes_.End();
    graphicItems_.End();
    rooms_.End();
    roomPoints_.End();
    includedRoomComponents_.End();
    roomAttributes_.End();
    polygonPoints_.End();
    layerAttributes_.End();
    // The same value GetFirstLayerAttribute sets when it has no layer.
    layerAttributesLayer_ = -1;
    layerRuleNames_.End();
    layerRules_.End();
    printJobs_.End();
    // The common class resets its own part; without this call its state would outlast the board's.
    CmnKyxTopicObj::ResetSession();
}

void PcbKyxObj::Cancel() {
    // Stays set after the reset, until the next OpenDesign that gets past its checks clears it.
    SetCancelled(true);
    ResetSession();
}

bool PcbKyxObj::IsValidSize(int32_t value) const {
    // 1 and 100000000 are accepted, 0 and 100000001 are not. At 100000 units to the millimetre the
    // upper end is the 1000 mm named above.
    return value > 0 && value <= kLargestSize;
}

int32_t PcbKyxObj::OpenDesign(const ParameterBlock& arguments, ParameterBlock& answer) {
    uint8_t request[272];
    // The checks from here to the busy test come before any change, so a refused request leaves a
    // running session as it was.
    if (KyxReadRecord(arguments, Kyx::kOpenRequest, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::OpenRequest);
    // Only a client older than the interface is turned away; an equal or higher version goes on.
    if (KyxGetInt(request, layout, "client version") < Kyx::kInterfaceVersion) {
        return Kyx::kOldClient;
    }
    PcbDesign* design = CurrentPcbDesign();
    // Three things make the viewer busy: a tool in use, an open modal dialog, or a design session
    // already counted. One session at a time is the limit, so a second open without a close
    // between gets kBusy.
    if ((design != nullptr && design->IsCurrentToolActive()) || ADialog::OpenModalCount() > 0 ||
        OpenDesignCount() >= 1) {
        return Kyx::kBusy;
    }
    auto dialog = std::make_unique<KyxCancelDlg>(TheMainFrame, *this);
    // Kept because the move below empties dialog; the window is still needed to create it, and
    // from then on it belongs to the common class.
    KyxCancelDlg* shown = dialog.get();
    SetCancelDialog(std::move(dialog));
    // A dialog that cannot be created trips an assertion but does not stop the open.
    if (!shown->CreateModeless(false)) {
        ZASSERT_FAILED();
    }
    // Clears what an earlier Cancel left, so the new session does not begin as a cancelled one.
    SetCancelled(false);
    // At most 259 characters of the path, as the stored copy holds.
    const std::string path(KyxGetText(request, layout, "path").substr(0, kPathSize - 1));
    SetDesignPath(path);
    // An empty path opens no file: the session then works on the design that is already current.
    if (!path.empty()) {
        PcbApp* app = ThePcbApp();
        if (app == nullptr || app->OpenDocumentFile(path) == nullptr) {
            // The framework's open told the user why; the add-on hears nothing of it.
            ResetSession();
            CloseCancelDialog();
        }
    }
    // Opening may have replaced the design, and walks started before it would point into the old
    // one.
    ResetSession();
    // This is the count the busy test above looks at.
    SetOpenDesignCount(OpenDesignCount() + 1);
    const int32_t version = Kyx::kInterfaceVersion;
    // Sent as a 4-byte integer, so the add-on learns which interface version it is talking to.
    answer.Add(Kyx::kViewerVersion, &version, sizeof version);
    return Kyx::kDone;
}

int32_t PcbKyxObj::CloseDesign(const ParameterBlock& arguments, ParameterBlock& answer) {
    SetDesignPath(std::nullopt);
    const int32_t size = arguments.SizeOf(Kyx::kCloseText);
    // A negative size means the parameter is absent. A size of 0 is accepted and simply leaves the
    // text empty.
    if (size < 0) {
        return Kyx::kMissingParameter;
    }
    // One byte longer than the longest text accepted and zeroed throughout, so even a text of 260
    // bytes without a terminator ends properly for the comparison.
    char text[kCloseTextSize + 1] = {};
    // A longer text is not copied at all. It then counts as empty, and the design stays open while
    // the session still ends.
    if (size <= kCloseTextSize) {
        arguments.GetById(Kyx::kCloseText, text, size);
    }
    // The design is closed only for this word, in any case of letters. With any other text only
    // the session and its dialog end.
    if (text[0] != '\0' && StrCompareNoCase(text, "FileClose") == 0 && TheMainFrame != nullptr) {
        if (Design* design = CurrentDesign) {
            // Closed without asking: the add-on asked for it.
            design->SetModifiedFlag(false);
            design->changed = 0;
            // Goes through the main frame's command, so the design is not destroyed directly here.
            TheMainFrame->Send(plat::kMsgCommand, plat::PackCommand(kCommandCloseDesign));
        }
    }
    // Reached whether or not the design was closed, so no walk of this session is left for the
    // next one.
    ResetSession();
    CloseCancelDialog();
    return Kyx::kDone;
}
