// The older text board import's state, its warnings and progress, and the statements that
// build nothing: the version and board lines, the net names, EVAL and NETFILE.
#define ZASSERT_SOURCE "Pcb/Morvel2Parse"
#include "Pcb/morvel2/Morvel2Parse.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/morvel2/Morvel2Components.h"
#include "Pcb/morvel2/Morvel2Objects.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr uint32_t kDialogTitle = 8556;
constexpr uint32_t kSkippedSummary = 5599;
constexpr uint32_t kSelfCrossingSummary = 5615;
constexpr uint32_t kBadVersion = 5592;
constexpr uint32_t kBadBoardLine = 5593;
// The progress text takes the file's name and the line.
constexpr size_t kProgressTextSize = 40;
constexpr int32_t kProgressEveryLines = 20;
constexpr size_t kMaxNetName = 16;
constexpr int32_t kMaxNetField = 32767;
constexpr int32_t kDetailNetNotMade = 1014;
constexpr int32_t kDetailNetNameRefused = 1022;
constexpr int32_t kDetailNetLine = 5594;

// Null when there is no application yet, so callers have to allow for a missing owner window.
plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

// Changes only the ASCII letters a to z; accented and other non-ASCII bytes pass through as they
// are.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

// The table has one slot more than the highest old net number, so an old number indexes it
// directly, the maximum included. A slot of 0 means no board net yet.
Morvel2Import::Morvel2Import(PcbDesign& board)
    : design(board), netByOldNumber(static_cast<size_t>(kMorvel2MaxOldNet) + 1, 0) {}

// Ending an import twice does no harm: the second pass clears empty containers and resets a null
// dialog.
Morvel2Import::~Morvel2Import() {
    Morvel2EndImport(*this);
}

// Boxes belong to the progress dialog while it is up, and to the main window before it opens and
// after it closes.
plat::Window* Morvel2Import::BoxOwner() const {
    return progress != nullptr ? static_cast<plat::Window*>(progress.get()) : MainWindow();
}

// Resets the whole state first, so one object can serve several imports without old net numbers or
// styles pointing into an earlier run. On false the state is clean but there is no progress
// dialog, and nothing should be parsed.
bool Morvel2BeginImport(Morvel2Import& import) {
    import.cancelled = false;
    import.stopShown = false;
    import.detailCode = 0;
    import.skippedCount = import.selfCrossingCount = 0;
    import.componentWarnings = import.objectWarnings = import.netWarnings = 0;
    import.powerPlanes = import.groundPlanes = 0;
    import.generatedNets = import.libraryNames = 0;
    import.polygon = Morvel2Polygon();
    import.components.clear();
    import.componentsByNumber.clear();
    import.nets.clear();
    import.netByOldNumber.assign(static_cast<size_t>(kMorvel2MaxOldNet) + 1, 0);
    import.padStyles.clear();
    import.viaStyles.clear();
    import.textStyles.clear();
    plat::Window* main = MainWindow();
    char title[256] = {};
    if (main == nullptr || !LoadStringToBuffer(kDialogTitle, title, sizeof title)) {
        return false;
    }
    auto dialog = std::make_unique<CancelDlg>(main, title, "", true, true);
    // The object can be constructed without its window coming up; it is then dropped here and
    // never becomes the box owner.
    if (!dialog->Exists()) {
        return false;
    }
    import.progress = std::move(dialog);
    return true;
}

// The counters and the cancelled and stopShown flags are kept, so the outcome can still be read
// and summarized afterwards.
void Morvel2EndImport(Morvel2Import& import) {
    import.components.clear();
    import.componentsByNumber.clear();
    import.nets.clear();
    import.polygon = Morvel2Polygon();
    import.progress.reset();
}

// Uses the main window as owner and not BoxOwner, so it does not depend on the progress dialog
// still being there.
void Morvel2ReportSummary(const Morvel2Import& import) {
    if (import.skippedCount > 0) {
        WarningBox(kButtonsOk, kSkippedSummary, MainWindow(), import.skippedCount);
    }
    if (import.selfCrossingCount > 0) {
        WarningBox(kButtonsOk, kSelfCrossingSummary, MainWindow(), import.selfCrossingCount);
    }
}

// The result is the statement handlers' own result: false ends the parse. Without a dialog there
// is nothing to cancel and parsing goes on.
bool Morvel2ShowProgress(Morvel2Import& import, bool force) {
    CancelDlg* dialog = import.progress.get();
    if (dialog == nullptr) {
        return true;
    }
    if (!dialog->IsCancelled() || dialog->Cancelled()) {
        import.cancelled = true;
        return false;
    }
    const int32_t line = import.LineNumber();
    if (force || line % kProgressEveryLines == 0) {
        char name[GenFile::kMaxComponent] = {};
        GenFile::GetFileName(import.inputName.c_str(), name, sizeof name);
        char text[kProgressTextSize];
        // The buffer holds 39 characters and the terminator. Colon, blanks and a six-digit number
        // take 9, so a file name of up to 30 characters leaves the line number whole; longer text
        // is cut, not overrun.
        std::snprintf(text, sizeof text, "%s:  %6d", name, line);
        dialog->SetStatusText(text);
    }
    return true;
}

// Counts the warning under its message's counter, then asks whether to go on. The counter is
// raised first, so the box shows 1 for the first warning of its kind.
bool Morvel2Warn(Morvel2Import& import, uint32_t messageId) {
    int32_t* counter = nullptr;
    switch (messageId) {
        case kMorvel2ComponentRefused:
            counter = &import.componentWarnings;
            break;
        case kMorvel2ObjectRefused:
            counter = &import.objectWarnings;
            break;
        case kMorvel2NetRefused:
            counter = &import.netWarnings;
            break;
        default:
            ZASSERT_FAILED();
            return false;
    }
    ++*counter;
    const int32_t answer = ErrorBox(kButtonsYesNo, messageId, import.BoxOwner(), import.detailCode,
                                    import.LineNumber(), *counter);
    // Only No stops the parse. Otherwise the detail code is cleared, so that the next warning does
    // not show this one's reason.
    if (answer == kAnswerNo) {
        import.stopShown = true;
        return false;
    }
    import.detailCode = 0;
    return true;
}

// Skips one statement: true means the user chose to carry on without it. A detail of 0 keeps the
// code a helper has already stored, as when AddPinNetNode sets 5614 before the pad statement
// refuses.
bool Morvel2Refuse(Morvel2Import& import, uint32_t messageId, int32_t detail) {
    if (detail != 0) {
        import.detailCode = detail;
    }
    return Morvel2Warn(import, messageId) && Morvel2ShowProgress(import, false);
}

// Only shows the box; it neither counts a warning nor sets stopShown.
void Morvel2ReportParseError(Morvel2Import& import, const char* text) {
    ErrorBox(kButtonsOk, kMorvel2ParseError, import.BoxOwner(), import.inputName, text,
             import.LineNumber());
}

bool OnVersionLine(Morvel2Import& import, int64_t major, int64_t minor,
                   std::unique_ptr<std::string> letter) {
    // Accepts 1, 3 and the letter A in either case. The null test must come before the letter is
    // read. Any other version ends the parse without asking.
    if (major != 1 || minor != 3 || letter == nullptr || UpperCase(*letter) != "A") {
        ErrorBox(kButtonsOk, kBadVersion, import.BoxOwner(), import.LineNumber());
        import.stopShown = true;
        return false;
    }
    return Morvel2ShowProgress(import, true);
}

bool OnBoardLine(Morvel2Import& import, const Morvel2Fields& fields) {
    // The board's extent is fixed at 32000 mil whatever the line says; it is only checked.
    bool inRange = Morvel2InRange(fields[6], INT32_MIN, INT32_MAX);
    // Fields 1 to 5 must lie between 0 and the largest coordinate; field 6 may be negative but
    // must fit 32 bits.
    for (int32_t i = 1; i <= 5; ++i) {
        inRange =
            inRange && Morvel2InRange(fields[static_cast<size_t>(i)], 0, kMorvel2MaxCoordinate);
    }
    if (!inRange) {
        ErrorBox(kButtonsOk, kBadBoardLine, import.BoxOwner(), import.LineNumber());
        import.stopShown = true;
        return false;
    }
    return Morvel2ShowProgress(import, false);
}

namespace {

// The net takes the statement's name; a name the set refuses leaves it under its old one.
bool RenameOldNet(Morvel2Import& import, int16_t netIndex, const std::string& name) {
    PcbNetMgr* nets = import.design.GetPcbNetMgr();
    Net* net = nets != nullptr ? nets->GetNet(netIndex) : nullptr;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The name is looked up before anything is changed. If this net already holds it there is
    // nothing to do; if another net does, the rename is refused with both nets and their planes
    // untouched.
    Net* holder = nets->FindNet(UpperCase(name).c_str());
    if (holder == net) {
        return true;
    }
    if (holder != nullptr) {
        return false;
    }
    // The net leaves the set for a moment, and its plane layers let go of it: they are tied
    // again, whatever name it ends with.
    std::vector<PcbLayer*> planes;
    // The planes are gathered before the rename, while they still carry the net's index and can be
    // recognized by it.
    if (PcbLayerMgr* layers = import.design.GetPcbLayerMgr()) {
        for (Layer* layer : layers->GetLayers()) {
            auto* board = static_cast<PcbLayer*>(layer);
            if (board->IsPlane() && board->GetPlaneNet() == netIndex) {
                planes.push_back(board);
            }
        }
    }
    const bool renamed = nets->RenameNet(net->GetNameString().c_str(), name.c_str());
    // Tying by index works for a refused rename too, and relies on the net keeping its index.
    for (PcbLayer* plane : planes) {
        plane->SetPlaneNet(netIndex);
    }
    return renamed;
}

}  // namespace

bool OnNetLine(Morvel2Import& import, std::unique_ptr<std::string> name,
               const Morvel2Fields& fields) {
    // The null test comes first because the size is read next. A 16-character name passes; one of
    // 17 is refused with detail 5594.
    const bool inRange = name != nullptr && name->size() <= kMaxNetName &&
                         Morvel2InRange(fields[2], 0, kMorvel2MaxOldNet) &&
                         Morvel2InRange(fields[3], 0, kMaxNetField) &&
                         Morvel2InRange(fields[4], 0, kMaxNetField) &&
                         Morvel2InRange(fields[5], 0, kMaxNetField);
    if (!inRange) {
        return Morvel2Refuse(import, kMorvel2NetRefused, kDetailNetLine);
    }
    // A zero here skips the statement before any net is made. Should a pad or via use that old
    // number later, its net is made then, under a generated name.
    if (fields[3] == 0) {
        return Morvel2ShowProgress(import, false);
    }
    // Shares the table with pads and vias, so the order of statements does not matter: old net 7
    // named here is the net a pad with 7 in its net field gets.
    const int16_t netIndex = FindOrCreateOldNet(import, static_cast<int32_t>(fields[2]));
    if (netIndex == 0) {
        return Morvel2Refuse(import, kMorvel2NetRefused, kDetailNetNotMade);
    }
    // A refused name costs only the name: the net stays on the board and its old number still
    // leads to it.
    if (!RenameOldNet(import, netIndex, *name)) {
        return Morvel2Refuse(import, kMorvel2NetRefused, kDetailNetNameRefused);
    }
    return Morvel2ShowProgress(import, false);
}

// Still goes through the progress call, so a cancel is noticed on these lines as well.
bool OnIgnoredLine(Morvel2Import& import) {
    return Morvel2ShowProgress(import, false);
}
