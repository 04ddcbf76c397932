// The board report manager: default definitions and the board's attribute lists.
#include "Pcb/reports/PcbReportMgr.h"

#include <initializer_list>
#include <string>

#include "Pcb/objects/Pattern.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "Pcb/variants/PcbVariantsMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/reports/DistinctAttrs.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// A field of a default definition: its id and, for a sort key, its position and direction.
struct DefaultField {
    // The same id may stand in both sections of a definition; 18012 opens the first section of
    // kind 1 and closes the second.
    int32_t id;
    // 0 marks a field that is shown but not sorted by. Sort keys count from 1, independent of the
    // field's place in the list.
    int32_t sortPosition = 0;
    int32_t sortDirection = 0;
};

constexpr uint32_t kRoomPlacementAttrId = 14710;

// Text that cannot be loaded becomes an empty string. The buffer holds 256 characters with the
// terminator, which limits the names read this way.
AString Resource(uint32_t id) {
    char text[256];
    return LoadStringToBuffer(id, text, sizeof text) ? AString(text) : AString();
}

// Builds a one-section or two-section definition; the caller owns it. The first list goes to
// section 0 and the second to section 1, and the fields keep the order of the lists.
std::unique_ptr<ReportDefinition> MakeDefault(int32_t kind, uint32_t nameId, uint32_t fileId,
                                              std::initializer_list<DefaultField> first,
                                              std::initializer_list<DefaultField> second = {}) {
    auto definition = std::make_unique<ReportDefinition>(Resource(nameId));
    definition->fileName = Resource(fileId);
    definition->kind = kind;
    definition->listed = 1;
    definition->pageLines = 60;
    definition->columnWidth = 15;
    for (const DefaultField& field : first) {
        // AddField takes direction before position, the reverse of DefaultField. {18029, 2, 1} is
        // therefore passed as direction 1, position 2.
        definition->AddField(field.id, 0, true, field.sortDirection, field.sortPosition, AString());
    }
    for (const DefaultField& field : second) {
        definition->AddField(field.id, 1, true, field.sortDirection, field.sortPosition, AString());
    }
    // These are the three kinds whose defaults have fields in a second section. The call comes
    // after both lists are added, but before CreateDefaultDefinitions appends attribute fields.
    if (kind == 1 || kind == 2 || kind == 13) {
        definition->InitBuiltIn();
    }
    return definition;
}

}  // namespace

// design_ has to be set before the body runs, because building the defaults reads the design's
// components, nets and rooms. Attribute fields thus reflect what the design holds at this moment.
PcbReportMgr::PcbReportMgr(Design* design) : design_(design) {
    definitions = CreateDefaultDefinitions();
}

PcbReportMgr::~PcbReportMgr() {
    FreeDefinitions();
}

// A manager made without a design follows CurrentDesign, read anew on each call, so its answer can
// change over time.
Design* PcbReportMgr::GetDesign() const {
    return design_ != nullptr ? design_ : CurrentDesign;
}

// The assertion is raised here, so callers just test for null and return an empty list.
NetMgr* PcbReportMgr::Nets() const {
    Design* design = GetDesign();
    if (design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return design->netMgr;
}

// Gathers the attributes over all components through one DistinctAttrs, which is emptied into the
// result at the end.
std::vector<Attr*> PcbReportMgr::GetComponentAttributes() {
    DistinctAttrs attrs;
    NetMgr* nets = Nets();
    if (nets == nullptr) {
        return {};
    }
    for (DrawObj* c = nets->FirstComponent(); c != nullptr; c = nets->NextComponent()) {
        auto* pattern = dynamic_cast<Pattern*>(c);
        const Cmponent* library = pattern != nullptr ? pattern->GetComponent() : nullptr;
        if (library == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        AttrMgr* list = pattern->GetAttrMgr();
        // Takes in the same components as the board table in FillTable, those of type 0. A
        // component without an attribute list is passed over without an assertion.
        if (library->componentType == 0 && list != nullptr) {
            attrs.Collect(*list, true);
        }
    }
    return attrs.Take();
}

// The cast relies on the members of the net manager being Net objects; nothing checks it at run
// time.
std::vector<Attr*> PcbReportMgr::GetNetAttributes() {
    DistinctAttrs attrs;
    NetMgr* nets = Nets();
    if (nets == nullptr) {
        return {};
    }
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        attrs.Collect(static_cast<Net*>(member)->GetAttrs(), false);
    }
    return attrs.Take();
}

std::vector<Attr*> PcbReportMgr::GetRoomAttributes() {
    DistinctAttrs attrs;
    Design* design = GetDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    // A design without a room manager is a normal case and gives an empty list, unlike a missing
    // design, which raises the assertion above.
    if (design->roomMgr == nullptr) {
        return {};
    }
    for (Room* room : design->roomMgr->GetRooms()) {
        attrs.Collect(room->GetRules(), true);
    }
    return attrs.Take();
}

// The three attribute lists are gathered once up front; the component list is used twice, for
// kinds 2 and 3. Attribute fields are appended after the fixed ones, and the order of the calls
// sets the order of the definitions in the list.
ReportDefinitionList PcbReportMgr::CreateDefaultDefinitions() {
    const std::vector<Attr*> components = GetComponentAttributes();
    const std::vector<Attr*> nets = GetNetAttributes();
    const std::vector<Attr*> rooms = GetRoomAttributes();
    ReportDefinitionList list;

    list.push_back(MakeDefault(
        1, 13501, 55770,
        {{18012, 1, 1}, {18013}, {18014}, {18015}, {18016}, {18017}, {18018}, {18019}, {18020}},
        {{18013, 1, 1}, {18014}, {18015}, {18016}, {18018}, {18019}, {18020}, {18012}}));
    auto attributes =
        MakeDefault(2, 13502, 55771, {{18021, 1, 1}, {18017}, {18029}}, {{18035, 1, 1}});
    // Section numbers must match WriteAttributesReport, which reads components from section 0 and
    // nets from section 1.
    AddAttributeFields(*attributes, components, 0);
    AddAttributeFields(*attributes, nets, 1);
    list.push_back(std::move(attributes));
    auto bom = MakeDefault(3, 13503, 55772,
                           {{18036}, {18205, 1, 1}, {18021}, {18215}, {18029, 2, 1}, {18040}});
    AddAttributeFields(*bom, components, 0);
    list.push_back(std::move(bom));
    list.push_back(
        MakeDefault(4, 13504, 55773, {{18021, 1, 1}, {18022}, {18023}, {18024}, {18025}, {18026}}));
    list.push_back(MakeDefault(5, 13505, 55774, {{18027, 1, 1}, {18023}, {18024}, {18028}}));
    list.push_back(MakeDefault(
        7, 13507, 55775, {{18021, 1, 1}, {18215}, {18017}, {18029}, {18022}, {18023}, {18024}}));
    list.push_back(MakeDefault(9, 13509, 55777, {}));
    list.push_back(MakeDefault(
        12, 13512, 55780,
        {{18021, 1, 1}, {18215}, {18017}, {18029}, {18022}, {18023}, {18024}, {18025}}));
    auto roomReport = MakeDefault(13, 13513, 55782, {{18030, 1, 1}, {18031}, {18032}},
                                  {{18032, 1, 1}, {18030}, {18039, 2, 1}});
    const AString placement = Resource(kRoomPlacementAttrId);
    AddAttributeFields(*roomReport, rooms, 0, &placement);
    list.push_back(std::move(roomReport));
    list.push_back(MakeDefault(14, 13514, 55783, {}));
    // Listing order and sort order differ here: 18035 is shown first but is the second key, while
    // 18031 is the first key, with direction 2.
    list.push_back(
        MakeDefault(15, 13519, 55792, {{18035, 2, 1}, {18031, 1, 2}, {18026}, {18023}, {18024}}));
    list.push_back(CreateVariantDefinition());
    return list;
}

// The dialog is a temporary that lives just for this call, so no state in it carries over from one
// report to the next.
void PcbReportMgr::RunReport(const AString& name) {
    PcbCustomReportsDlg(GetDesign()).RunNamedReport(name);
}

void PcbReportMgr::RunAllReports() {
    PcbCustomReportsDlg(GetDesign()).RunEveryReport();
}

// An empty name is the request for all reports.
void PcbReportMgr::Run(const AString& name) {
    if (name.empty()) {
        RunAllReports();
    } else {
        RunReport(name);
    }
}

// Gives a design its variants manager and its report manager. The design's nets should be in place
// beforehand, since the PcbReportMgr constructor asks for them and asserts if the net manager is
// null.
void CreateBoardReportManagers(Design* design) {
    if (design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // An existing variants manager is kept and flagged by the assertion, whereas an existing
    // report manager is kept silently. A second call therefore replaces neither.
    if (design->variantsMgr != nullptr) {
        ZASSERT_FAILED();
    } else {
        design->variantsMgr = new PcbVariantsMgr(design);
        // Without an observer manager the variants manager is still created, but is not registered
        // for notifications.
        if (ObserverMgr* observers = design->GetObserverMgr()) {
            observers->AddObserver(design->variantsMgr);
        }
    }
    if (design->reportMgr == nullptr) {
        design->reportMgr = new PcbReportMgr(design);
    }
}
