// The continuity of nets in older files: their nets were stored by name, so the pieces of a net
// need not touch. Each piece that nothing joins to the rest gets a port of the net; the pieces
// found bare are listed in a ".LOG" beside the file.
#define ZASSERT_SOURCE "Sch/SchDesign"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetEdit.h"
#include "Sch/nets/SchNetPoints.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/DrawObj.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr uint32_t kLogTitle = 2527;
constexpr uint32_t kPortAddedLine = 2528;
constexpr uint32_t kCheckingStatus = 2529;
constexpr uint32_t kPiecesGivenPorts = 5663;
constexpr size_t kMaxTitle = 80;
constexpr int32_t kLogLineWidth = 80;
constexpr size_t kNetNameRead = 31;
constexpr size_t kCoordinateText = 30;
// Port styles: single horizontal and vertical, and the double ones a label between the ends
// becomes.
constexpr int32_t kHorizontalPort = 2;
constexpr int32_t kVerticalPort = 1;
constexpr int32_t kDoublePort = 10;
constexpr int32_t kPinsLong = SchPort::kLongPins;
constexpr int32_t kFoundAtLabel[] = {ObjKind::kJunction, ObjKind::kWire, ObjKind::kSymbol,
                                     ObjKind::kPort, 0};

using Piece = std::vector<DrawObj*>;

plat::Window* MainWindow() {
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? app->GetMainFrame() : nullptr;
}

bool IsShownLabelWire(const DrawObj& obj) {
    return obj.GetKind() == ObjKind::kWire && static_cast<const Wire&>(obj).GetLabelShown() == 1;
}

// Pieces of a net, found bare or holding a shown label; the ones joined by name are dropped.
struct NetPieces {
    size_t count = 0;
    std::vector<Piece> labelled;
    std::vector<Piece> bare;
};

// The net split into the groups its members connect to, pins first; every member of a group
// found keeps the visited mark, so that it starts no group of its own.
bool CollectNetPieces(SchNet& net, NetPieces& pieces) {
    std::vector<DrawObj*> starts;
    for (DrawObj* obj = net.GetHead(); obj != nullptr; obj = obj->GetNextInNet()) {
        if (obj->IsNetNode()) {
            starts.push_back(obj);
        }
    }
    for (DrawObj* obj = net.GetHead(); obj != nullptr; obj = obj->GetNextInNet()) {
        if (!obj->IsNetNode()) {
            starts.push_back(obj);
        }
    }
    starts.insert(starts.end(), net.Ports().begin(), net.Ports().end());
    for (DrawObj* start : starts) {
        // A placeholder node lies on no sheet.
        if (start->GetMark(schmark::kVisited) || start->GetKind() == ObjKind::kDrawObj) {
            continue;
        }
        Piece piece;
        if (!net.CollectConnected(start, piece, true)) {
            return false;
        }
        if (piece.empty()) {
            continue;
        }
        ++pieces.count;
        for (DrawObj* obj : piece) {
            obj->SetMark(schmark::kVisited, true);
        }
        if (HoldsNameCarrier(piece)) {
            continue;
        }
        const bool labelled = std::any_of(piece.begin(), piece.end(),
                                          [](const DrawObj* obj) { return IsShownLabelWire(*obj); });
        (labelled ? pieces.labelled : pieces.bare).push_back(std::move(piece));
    }
    return true;
}

// The marks of the pieces go as soon as the net's pieces are known: the passes that run after
// the check find their groups through the same marks.
void ClearVisitedMarks(SchNet& net) {
    for (DrawObj* obj = net.GetHead(); obj != nullptr; obj = obj->GetNextInNet()) {
        obj->SetMark(schmark::kVisited, false);
    }
    for (SchPort* port : net.Ports()) {
        port->SetMark(schmark::kVisited, false);
    }
}

// In the configured display unit; mil where no configuration is loaded.
std::string Coordinate(int32_t value) {
    std::string text = UnitsToCString(value, ConfiguredDisplayUnit(), true);
    if (text.size() > kCoordinateText) {
        text.resize(kCoordinateText);
    }
    return text;
}

std::string NetName(const SchNet& net) {
    char name[kNetNameRead + 1] = {};
    net.GetName(name, sizeof name, 0);
    return name;
}

struct PortPlace {
    AppPoint at;
    int32_t style = kHorizontalPort;
    int32_t rotation = 0;
};

// Where the port that replaces a wire's label goes. A label of its own stands freely: the port
// goes to the end it lies beyond, or under it between the ends as a double port.
PortPlace PlaceForLabel(const Wire& wire) {
    const AppPoint a = wire.StartPoint();
    const AppPoint b = wire.EndPoint();
    const bool placed = wire.GetLabel() != nullptr;
    const AppPoint label = wire.GetLabelLocation();
    PortPlace place;
    if (a.y == b.y || a.x == b.x) {
        const bool horizontal = a.y == b.y;
        const int32_t single = horizontal ? kHorizontalPort : kVerticalPort;
        // The coordinate along the wire, and the point on the wire at a value of it.
        const auto along = [&](const AppPoint& p) { return horizontal ? p.x : p.y; };
        const auto on = [&](int32_t v) { return horizontal ? AppPoint(v, a.y) : AppPoint(a.x, v); };
        const int32_t low = std::min(along(a), along(b));
        const int32_t high = std::max(along(a), along(b));
        if (!placed) {
            place = {a, single, along(a) < along(b) ? 1800 : 0};
        } else if (along(label) < low) {
            place = {on(low), single, 1800};
        } else if (along(label) > high) {
            place = {on(high), single, 0};
        } else {
            place = {on(along(label)), kDoublePort, horizontal ? 0 : 900};
        }
        return place;
    }
    place.at = a;
    return place;
}

// Another net's junction, wire or port at the point of the port's name, or a symbol's pin of
// another net there.
bool PortLabelOverlapsOtherNet(const SchPort& port) {
    const MorvelText* name = port.NameText();
    Locator* index = SchNetMgr::SheetIndex(port.GetLayer());
    if (name == nullptr || index == nullptr) {
        return false;
    }
    const AppPoint at = name->GetLocation();
    const int32_t netId = port.GetNetIndex();
    const auto other = [&](int32_t id) { return id > 0 && id != netId; };
    for (DrawObj* obj : ObjectsTouching(index, PointBox(at), kFoundAtLabel)) {
        if (obj->GetKind() == ObjKind::kSymbol) {
            for (const Pin* pin : static_cast<Symbol*>(obj)->Pins()) {
                if (pin->GetEndPoint() == at && other(pin->GetNetIndex())) {
                    return true;
                }
            }
        } else if (other(obj->GetNetIndex()) && obj->ContainsPoint(at)) {
            return true;
        }
    }
    return false;
}

// Turned a quarter at a time about its own point until it lies inside the sheet; after the
// fourth try it goes back to where it began.
void KeepPortInside(SchPort& port) {
    const int32_t first = port.GetRotation();
    const int32_t netId = port.GetNetIndex();
    port.SetNetAll(0);
    for (const int32_t turn : {1800, 900, 2700}) {
        if (StrictlyInsideSheet(port)) {
            break;
        }
        TurnPortTo(port, (first + turn) % 3600);
    }
    if (!StrictlyInsideSheet(port)) {
        TurnPortTo(port, first);
    }
    port.SetNetAll(netId);
}

}  // namespace

bool SchDesign::AddPortForWireLabel(Wire* wire) {
    SchNetMgr* nets = GetSchNetMgr();
    if (wire == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (wire->GetLabelShown() != 1) {
        return false;
    }
    const PortPlace place = PlaceForLabel(*wire);
    wire->HideNetNameLabel();
    const int32_t netId = wire->GetNetIndex();
    std::unique_ptr<SchPort> port(
        MakePort(netId, place.style, kPinsLong, place.at, place.rotation, wire->GetLayer()));
    if (port == nullptr) {
        return false;
    }
    if (port->NameText() != nullptr) {
        if (PortLabelOverlapsOtherNet(*port)) {
            port->SetStyle(kHorizontalPort);
            port->SetPinLength(kPinsLong);
            if (!port->SetNetAndStyle(netId, -1)) {
                return false;
            }
        }
    } else {
        KeepPortInside(*port);
    }
    if (!nets->AddObject(port.get(), false, false)) {
        return false;
    }
    SchPort* filed = port.release();
    ZASSERT(filed->GetNetIndex() == netId);
    DrawIfShown(*filed);
    return true;
}

bool SchDesign::CheckNetContinuity(CancelDlg* dialog, int32_t& count, ReportWriter* report) {
    count = 0;
    SchNetMgr* nets = GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (dialog != nullptr) {
        dialog->SetStatusTextId(kCheckingStatus);
    }
    // Ports added to a net do not add nets: the ids taken first are every net there is.
    std::vector<int32_t> ids;
    for (int32_t id = 1; id < nets->GetCount(); ++id) {
        if (nets->GetSchNet(id) != nullptr) {
            ids.push_back(id);
        }
    }
    bool ok = true;
    for (const int32_t id : ids) {
        SchNet* net = nets->GetSchNet(id);
        if (net == nullptr) {
            continue;
        }
        const std::string name = NetName(*net);
        if (dialog != nullptr) {
            dialog->IsCancelled();
        }
        // A net whose groups each carry its name gets no port: its groups need no walk.
        const bool named = net->EveryGroupCarriesName();
#ifndef NDEBUG
        if (named) {
            // The development build holds the members' answer to the walk's.
            NetPieces walked;
            ZASSERT(CollectNetPieces(*net, walked) &&
                    (walked.count <= 1 || (walked.labelled.empty() && walked.bare.empty())));
            ClearVisitedMarks(*net);
        }
#endif
        NetPieces pieces;
        const bool collected = named || CollectNetPieces(*net, pieces);
        ClearVisitedMarks(*net);
        if (!collected) {
            ok = false;
            break;
        }
        if (pieces.count <= 1) {
            continue;
        }
        for (const Piece& piece : pieces.labelled) {
            for (DrawObj* obj : piece) {
                if (IsShownLabelWire(*obj) && !AddPortForWireLabel(static_cast<Wire*>(obj))) {
                    ok = false;
                }
            }
        }
        for (const Piece& piece : pieces.bare) {
            AppPoint at;
            if (!net->AddPortToGroup(piece, &at)) {
                ok = false;
                continue;
            }
            if (report != nullptr) {
                ReportTemplate(report, kPortAddedLine,
                               {name, Coordinate(at.x), Coordinate(at.y),
                                static_cast<int32_t>(piece.front()->GetLayer())});
                report->WriteText("\n");
            }
            ++count;
        }
    }
    nets->ValidateAll();
    return ok;
}

bool SchDesign::WriteContinuityLog(const char* path, CancelDlg* dialog) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The whole path: a path cut short could name another file.
    std::string logPath = path;
    logPath.resize(logPath.size() + 8);
    GenFile::ChangeExtension(logPath.data(), static_cast<int32_t>(logPath.size()), ".LOG");
    logPath.resize(std::char_traits<char>::length(logPath.c_str()));

    std::string title = LoadResString(kLogTitle);
    if (title.size() > kMaxTitle) {
        title.resize(kMaxTitle);
    }
    PagedReportWriter log;
    log.SetLineWidth(kLogLineWidth);
    int32_t count = 0;
    if (!log.Open(logPath.c_str(), PagedReportWriter::kModeCreate, title.c_str(), true)) {
        // A folder the user may not write to keeps a sound design from nobody: the check
        // runs without its log.
        log.ReportFileError(MainWindow());
        const bool checked = CheckNetContinuity(dialog, count, nullptr);
        SetModified();
        return checked;
    }
    if (!CheckNetContinuity(dialog, count, &log)) {
        log.Abort();
        return false;
    }
    if (!log.Close(false)) {
        log.ReportFileError(MainWindow());
    } else if (count > 0 && OfferFileBox(kSeverityInfo, kButtonsYesNo, kPiecesGivenPorts,
                                         MainWindow(), logPath, count, logPath.c_str()) ==
                                kAnswerOkYes) {
        log.ShowFile();
    }
    SetModified();
    return true;
}
