// The schematic's add-on topic: its names, the design session, the session reset and the
// look-ups of sheets, objects, components and placed symbols.
#define ZASSERT_SOURCE "Sch/SchKyx"
#include "Sch/addon/SchKyxTopicObj.h"

#include <cstring>
#include <memory>
#include <utility>

#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/app/SchApp.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/addon/KyxCancelDlg.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxForward.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

// The schematic viewer's own names: those the topic serves, and the changes to a schematic,
// which answer 32121 without reading a parameter. The names both viewers share are the common
// topic's.
namespace {

// A walk is served by a first and a next name that work on one list of the topic. Both have to be
// registered, or a client could not get beyond the first item.
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstSymAttribute);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextSymAttribute);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstCompSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextCompSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetCompSymbolByRefDes);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetCompSymbolByPartNumber);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstCompPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextCompPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstSymbolPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextSymbolPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstBusNet);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextBusNet);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetFirstSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, GetNextSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightBus);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightBus);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightPin);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightPort);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightPort);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightSymbol);
KYX_REGISTER_SERVED(SchKyxTopicObj, HighlightWire);
KYX_REGISTER_SERVED(SchKyxTopicObj, UnHighlightWire);

KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifySymbolAttribute);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceField);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlacePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlacePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, PlaceWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyField);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyPin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyPort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifySymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, ModifyWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteField);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeletePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeletePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, DeleteWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipPin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipPort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, FlipWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotateBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotatePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotatePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotateSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, RotateWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MoveBus);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MovePin);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MovePort);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MoveSymbol);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, MoveWire);
KYX_REGISTER_NOT_SUPPORTED(SchKyxTopicObj, AddSheet);

// The topic constructed last, or null when there is none. It does not own the object.
SchKyxTopicObj* theTopic = nullptr;

// The close-design text is at most this long, its terminator included; so is the stored path.
constexpr int32_t kCloseTextSize = 260;
constexpr int32_t kPathSize = 260;

// Null without a design, so callers have to check. Unlike the print jobs' look-up, it does not ask
// whether the sheet table is initialised.
SheetMgr* CurrentSheetMgr() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

}  // namespace

SchKyxTopicObj* TheSchKyxTopicObj() {
    return theTopic;
}

SchKyxTopicObj::SchKyxTopicObj() {
    theTopic = this;
}

SchKyxTopicObj::~SchKyxTopicObj() {
    ResetSession();
    // A later topic may have taken over the pointer. If A is made, then B, and A is destroyed, the
    // pointer must go on naming B.
    if (theTopic == this) {
        theTopic = nullptr;
    }
}

bool SchKyxTopicObj::Init() {
    SetName(kEndpointName);
    // A new topic starts in the same state as one whose session has ended: no query walk is open.
    ResetSession();
    return false;
}

// Ends this class's walks, then lets the common topic end its own. The id table is left alone
// because it checks on each look-up whether it is still current, and the print job walk because it
// outlives sessions.
void SchKyxTopicObj::ResetSession() {
    components_.End();
    componentSymbols_.End();
    symbolPins_.End();
    componentPins_.End();
    componentPinsOwner_ = nullptr;
    componentPinNumber_ = 0;
    busNets_.End();
    symbolAttributes_.End();
    symbols_.End();
    CmnKyxTopicObj::ResetSession();
}

// Stops the session but leaves the cancel dialog to CloseDesign. The cancelled mark stays set
// until the next OpenDesign clears it.
void SchKyxTopicObj::Cancel() {
    SetCancelled(true);
    ZASSERT(CurrentDesign != nullptr);
    WakeSilencedDesign();
    ResetSession();
}

void SchKyxTopicObj::OnDesignClosing(ADesign* design) {
    // Its notifications go with it: no later end of the session may touch it.
    if (silencedDesign_ != nullptr && static_cast<ADesign*>(silencedDesign_) == design) {
        silencedDesign_ = nullptr;
    }
    // The table's entries are raw pointers to objects that may belong to the closing design. It is
    // dropped whichever design closes; the next look-up builds it again.
    idMap_.Drop();
    CmnKyxTopicObj::OnDesignClosing(design);
}

// May be called repeatedly: the exchange empties the member before the design is touched, so a
// second call, such as CloseDesign after Cancel, finds null and does nothing. The observers are
// enabled before they are reset, undoing what OpenDesign switched off.
void SchKyxTopicObj::WakeSilencedDesign() {
    Design* design = std::exchange(silencedDesign_, nullptr);
    if (design != nullptr) {
        design->SetObserversEnabled(true);
        design->ResetObservers();
    }
}

// Takes an object out of the snapshots, which hold raw pointers and would otherwise hand out a
// deleted one. Call it while the object is still whole: once destruction has reached the base
// class, the dynamic_casts give null and the entry would stay. A symbol can be in two lists, so
// both are searched.
bool SchKyxTopicObj::ForgetObject(DrawObj* object) {
    if (auto* symbol = dynamic_cast<Symbol*>(object)) {
        componentSymbols_.Remove(symbol);
        symbols_.Remove(symbol);
    }
    if (auto* pin = dynamic_cast<Pin*>(object)) {
        symbolPins_.Remove(pin);
    }
    if (auto* attr = dynamic_cast<Attr*>(object)) {
        symbolAttributes_.Remove(attr);
    }
    return CmnKyxTopicObj::ForgetObject(object);
}

int32_t SchKyxTopicObj::FindLayerByName(const char* name, Sheet** sheet) const {
    *sheet = nullptr;
    // Null is tested before the first character is read. Null, empty and unknown names each have
    // their own code; a missing design counts as an unknown name.
    if (name == nullptr) {
        return Kyx::kIdMinusOne;
    }
    if (*name == '\0') {
        return SchKyx::kEmptySheetName;
    }
    SheetMgr* sheets = CurrentSheetMgr();
    *sheet = sheets != nullptr ? sheets->FindSheetByName(name) : nullptr;
    return *sheet != nullptr ? Kyx::kDone : Kyx::kNoSuchLayer;
}

int32_t SchKyxTopicObj::GetLayerByName(const char* name, Layer** layer) const {
    // A Sheet** does not convert to a Layer**, so the result goes through a local pointer. It is
    // null on each failure, and so is the caller's layer.
    Sheet* sheet = nullptr;
    const int32_t code = FindLayerByName(name, &sheet);
    *layer = sheet;
    return code;
}

// The first argument is ignored. The look-up may build or drop the id table although this method
// is const. If several objects carry the id, the first in sheet order is meant.
DrawObj* SchKyxTopicObj::FindObjectById(int32_t, int32_t id) const {
    SheetMgr* sheets = CurrentSheetMgr();
    return sheets != nullptr ? idMap_.Find(*sheets, id) : nullptr;
}

// Shared by ReadComponent and FindSymbolByPartNumber, whose clients see these codes directly. A
// missing netlist manager and an unknown name both answer not found.
int32_t SchKyxTopicObj::FindComponent(const char* refDes, CmpInst** component) const {
    *component = nullptr;
    if (refDes == nullptr) {
        return Kyx::kIdMinusOne;
    }
    if (*refDes == '\0') {
        return SchKyx::kEmptyReference;
    }
    SchNetMgr* nets = CurrentSchNetMgr();
    *component = nets != nullptr ? nets->FindComponentByName(refDes) : nullptr;
    return *component != nullptr ? Kyx::kDone : Kyx::kNotFound;
}

int32_t SchKyxTopicObj::FindSymbol(const char* reference, Symbol** symbol) const {
    *symbol = nullptr;
    if (reference == nullptr) {
        return Kyx::kIdMinusOne;
    }
    if (*reference == '\0') {
        return SchKyx::kEmptyReference;
    }
    // The netlist manager tries a named part in digits, then letters, and a bare multi-part
    // name part by part.
    SchNetMgr* nets = CurrentSchNetMgr();
    *symbol = nets != nullptr ? nets->FindSymbol(reference) : nullptr;
    return *symbol != nullptr ? Kyx::kDone : Kyx::kNotFound;
}

int32_t SchKyxTopicObj::FindSymbolByPartNumber(const char* refDes, int32_t partNumber,
                                               Symbol** symbol) const {
    *symbol = nullptr;
    CmpInst* component = nullptr;
    // Does the checks of the name too, so a null or empty reference keeps its specific code.
    if (const int32_t code = FindComponent(refDes, &component); code != Kyx::kDone) {
        return code;
    }
    if (!component->HasUsedPart()) {
        return Kyx::kNotFound;
    }
    for (Symbol* placed : component->NewSymbolList(true)) {
        // The first placed symbol with the number wins. A part that exists but is not placed ends
        // as not found.
        if (placed->GetPartNumber() == partNumber) {
            *symbol = placed;
            return Kyx::kDone;
        }
    }
    return Kyx::kNotFound;
}

// Everything that can refuse the request comes first, so a refused call leaves the dialog, the
// silenced design and the session as they were. After that the order is: dialog, silencing,
// opening, reset, count.
int32_t SchKyxTopicObj::OpenDesign(const ParameterBlock& arguments, ParameterBlock& answer) {
    ZASSERT(TheMainFrame != nullptr);
    uint8_t request[272];
    if (KyxReadRecord(arguments, Kyx::kOpenRequest, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::OpenRequest);
    // Only clients older than this interface are refused; an equal or newer version goes on.
    if (KyxGetInt(request, layout, "client version") < Kyx::kInterfaceVersion) {
        return Kyx::kOldClient;
    }
    Design* design = CurrentDesign;
    // Refused while a tool is active in the design, a modal dialog is up or a session is already
    // counted: with a count of 1 a second open gets the busy code.
    if ((design != nullptr && design->IsCurrentToolActive()) || ADialog::OpenModalCount() > 0 ||
        OpenDesignCount() >= 1) {
        return Kyx::kBusy;
    }
    auto dialog = std::make_unique<KyxCancelDlg>(TheMainFrame, *this);
    // Taken before the move, which leaves the local unique_ptr empty.
    KyxCancelDlg* shown = dialog.get();
    SetCancelDialog(std::move(dialog));
    // The views and panels wait for the session's end; this design is the one woken then.
    WakeSilencedDesign();
    if (design != nullptr) {
        // This is the design that was current before the open. If opening the file closes it,
        // OnDesignClosing clears the member, so the later wake does not touch a design that is
        // gone.
        design->SetObserversEnabled(false);
        silencedDesign_ = design;
    }
    // A dialog that cannot be shown is reported but does not stop the open.
    if (!shown->CreateModeless(false)) {
        ZASSERT_FAILED();
    }
    // Clears the mark of an earlier Cancel before the file is opened, so the new session does not
    // start out cancelled.
    SetCancelled(false);
    // At most 259 characters of the path, as the stored copy holds.
    const std::string path(KyxGetText(request, layout, "path").substr(0, kPathSize - 1));
    SetDesignPath(path);
    // An empty path opens no file: the session then works on whatever design is already there.
    if (!path.empty()) {
        SchApp* app = TheSchApp();
        if (app == nullptr || app->OpenDocumentFile(path) == nullptr) {
            // The framework's open told the user why; the add-on hears nothing of it.
            ResetSession();
            CloseCancelDialog();
            WakeSilencedDesign();
        }
    }
    // Walks taken before the open may list objects of the former design, so they are ended once
    // the new one is in place.
    ResetSession();
    SetOpenDesignCount(OpenDesignCount() + 1);
    const int32_t version = Kyx::kInterfaceVersion;
    answer.Add(Kyx::kViewerVersion, &version, sizeof version);
    return Kyx::kDone;
}

int32_t SchKyxTopicObj::CloseDesign(const ParameterBlock& arguments, ParameterBlock& answer) {
    // Happens before the parameter is checked: even a call refused below has already forgotten the
    // path.
    SetDesignPath(std::nullopt);
    const int32_t size = arguments.SizeOf(Kyx::kCloseText);
    if (size < 0) {
        // Leaves the walks, the dialog and the silenced design as they are; the session is not
        // ended by such a call.
        return Kyx::kMissingParameter;
    }
    // One byte longer than the limit and zeroed: a text of 260 bytes without a terminator still
    // ends at index 260.
    char text[kCloseTextSize + 1] = {};
    // A longer text is not read. The buffer then stays empty, so the design remains open while the
    // session still ends.
    if (size <= kCloseTextSize) {
        arguments.GetById(Kyx::kCloseText, text, size);
    }
    // Only this word, in any case, closes the design; other texts just end the session.
    if (text[0] != '\0' && StrCompareNoCase(text, "FileClose") == 0 && TheMainFrame != nullptr) {
        if (Design* design = CurrentDesign) {
            // Closed without asking: the add-on asked for it.
            design->SetModifiedFlag(false);
            design->changed = 0;
            TheMainFrame->Send(plat::kMsgCommand, plat::PackCommand(kCommandCloseDesign));
        }
    }
    ResetSession();
    ZASSERT(GetCancelDialog() != nullptr);
    CloseCancelDialog();
    // Comes after the close command: if the silenced design was the one closed, OnDesignClosing
    // has already cleared it and nothing is woken.
    WakeSilencedDesign();
    return Kyx::kDone;
}
