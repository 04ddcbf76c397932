// The binary board file writer: sections 100 to 1300, then engineering changes, the grids
// (when they are not a new board's), design attributes, net classes and class-to-class rules.
#include "bench/generators/BoardWriter.h"

#include <algorithm>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcMgr.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "bench/generators/BoardReports.h"
#include "bench/generators/GeneratedOdbSettings.h"
#include "bench/benches/SectionWriters.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleObj.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/view/GridMngr.h"
#include "etc/Cmponent.h"

namespace boardgen {
namespace {

constexpr int16_t kBoardFileType = 100;
constexpr int16_t kFormatVersion = 6;
constexpr int16_t kBlockSize = 32767;
constexpr uint8_t kBoardSettingsRecord = 54;
constexpr uint8_t kEcoLoggingRecord = 61;

int32_t CurrentIndex(StyleMgr& styles) {
    const StyleObj* current = styles.GetCurrent();
    return current != nullptr ? current->GetIndex() : 0;
}

// The online check's settings and the check region follow only when the board has other
// than a new board's, so that generated boards keep their bytes.
bool WriteCheckSettings(PcbDesign& d, FileObj& s) {
    const OnlineDRC fresh;
    const AppRect region = d.drcMgr != nullptr ? d.drcMgr->GetCheckRegion() : AppRect();
    const bool plain = std::equal(std::begin(fresh.settings), std::end(fresh.settings),
                                  std::begin(d.onlineDrc.settings)) &&
                       region.left == 0 && region.bottom == 0 && region.right == 0 &&
                       region.top == 0;
    if (plain) {
        return true;
    }
    return d.onlineDrc.Write(&s) && s.BeginRecord(DrcMgr::kRegionRecord) && s.EndRecord() &&
           s.BeginRecord(DrcMgr::kPointRecord) && s.PutInt32(region.left) &&
           s.PutInt32(region.bottom) && s.EndRecord() && s.BeginRecord(DrcMgr::kPointRecord) &&
           s.PutInt32(region.right) && s.PutInt32(region.top) && s.EndRecord();
}

// Whether the grids are a new board's (one 100 mil grid in every role, the first settings):
// such a board leaves its grid section out and keeps its bytes.
bool GridsLikeNew(const GridMngr& grids) {
    GridMngr fresh;
    if (!fresh.Init(grids.AreSeveralStepsAllowed()) ||
        grids.GetGridCount() != fresh.GetGridCount()) {
        return false;
    }
    for (int32_t i = 0; i < grids.GetGridCount(); ++i) {
        if (*grids.GetGrid(i) != *fresh.GetGrid(i)) {
            return false;
        }
    }
    return grids.GetAbsoluteGrid() == fresh.GetAbsoluteGrid() &&
           grids.GetRelativeGrid() == fresh.GetRelativeGrid() &&
           grids.GetViaGrid() == fresh.GetViaGrid() &&
           grids.GetRelativeOrigin() == fresh.GetRelativeOrigin() &&
           grids.IsAbsoluteMode() == fresh.IsAbsoluteMode() &&
           grids.IsDotted() == fresh.IsDotted() && grids.IsVisible() == fresh.IsVisible() &&
           grids.IsPromptForOrigin() == fresh.IsPromptForOrigin() &&
           grids.GetGridOption() == fresh.GetGridOption();
}

bool WriteBoardSettings(PcbDesign& d, FileObj& s) {
    const uint8_t onlineCheck[2] = {0, 0};
    return s.BeginRecord(kBoardSettingsRecord) && s.PutInt32(d.solderMaskSwell) &&
           s.PutInt32(d.pasteSwell) && s.PutInt32(d.planeSwell) && s.PutByte(onlineCheck[0]) &&
           s.PutByte(onlineCheck[1]) && s.PutByte(0) &&
           s.PutInt32(CurrentIndex(d.GetViaStyles())) &&
           s.PutInt32(CurrentIndex(d.GetPadStyles())) &&
           s.PutInt32(CurrentIndex(d.GetTextStyles())) && s.PutByte(d.boardOption) &&
           s.PutInt16(0) && s.PutByte(0) && s.EndRecord() && WriteCheckSettings(d, s) &&
           s.WriteEndRecord();
}

bool WriteNets(PcbDesign& d, FileObj& s) {
    if (d.netMgr != nullptr) {
        for (SetObj* net = d.netMgr->First(); net != nullptr; net = d.netMgr->Next()) {
            if (!net->Write(&s)) {
                return false;
            }
        }
    }
    return s.WriteEndRecord();
}

// Record 36: the five title fields (kept in the field manager, empty here), the offset method
// and a reserved byte.
bool WriteDesignInfo(PcbDesign& d, FileObj& s) {
    if (!s.BeginRecord(Design::kDesignInfoRecord)) {
        return false;
    }
    for (int32_t i = 0; i < 5; ++i) {
        if (!s.PutString("")) {
            return false;
        }
    }
    return s.PutByte(d.offsetMethod) && s.PutByte(0) && s.EndRecord();
}

// Layer by layer in the manager's order, each layer's index in its own order, then its
// from-to lines.
bool WriteObjects(PcbDesign& d, FileObj& s) {
    bool ok = true;
    for (Layer* layer : d.GetPcbLayerMgr()->GetLayers()) {
        const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        // Connection lines are the nets' own, made again when the board is opened.
        auto write = [&](DrawObj* obj) {
            ok = ok && (obj->GetKind() == ObjKind::kFromTo || obj->Write(&s));
        };
        index->GetTree().ForEachObject(write);
        for (DrawObj* obj : index->GetSideList()) {
            write(obj);
        }
    }
    return ok && s.WriteEndRecord();
}

}  // namespace

bool WriteBoardSections(PcbDesign& d, FileObj& s) {
    PcbLayerMgr* layers = d.GetPcbLayerMgr();
    PcbNetMgr* nets = d.GetPcbNetMgr();
    if (layers == nullptr || nets == nullptr || d.GetPrintMgr() == nullptr ||
        d.GetDrillSymMgr() == nullptr || d.GetGerberMgr() == nullptr ||
        d.GetNcDrillMgr() == nullptr) {
        return false;
    }
    bool ok = bench::WriteSectionMarker(s, 100) && layers->Write(&s) && bench::WriteSectionMarker(s, 200) &&
              bench::WriteSetMembers(s, d.GetPadStyles()) && bench::WriteSectionMarker(s, 300) &&
              bench::WriteSetMembers(s, d.GetViaStyles()) && bench::WriteSectionMarker(s, 400) &&
              bench::WriteSetMembers(s, d.GetTextStyles()) && bench::WriteSectionMarker(s, 500);
    for (int32_t i = 1; i < nets->GetLibComponentSlotCount(); ++i) {
        Cmponent* c = nets->GetLibComponent(i);
        ok = ok && (c == nullptr || c->Write(&s));
    }
    ok = ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 600) && WriteBoardSettings(d, s) &&
         bench::WriteSectionMarker(s, 700) && d.GetPrintMgr()->Write(&s) && bench::WriteSectionMarker(s, 800) &&
         d.GetDrillSymMgr()->Write(&s) && bench::WriteSectionMarker(s, 900) && d.GetGerberMgr()->Write(&s) &&
         bench::WriteSectionMarker(s, 1000) && d.GetNcDrillMgr()->Write(&s) && bench::WriteSectionMarker(s, 1100) &&
         WriteNets(d, s) && bench::WriteSectionMarker(s, 1200) && WriteDesignInfo(d, s) && bench::WriteSectionMarker(s, 1300) &&
         WriteObjects(d, s);
    // Change logging off, so that opening the board asks nothing.
    ok = ok && bench::WriteSectionMarker(s, 1050) && s.BeginRecord(kEcoLoggingRecord) && s.PutByte(0) &&
         s.EndRecord();
    // A board routed on a grid of its own keeps it: the route tool and the push engine lay
    // every vertex on the active grid.
    if (ok && d.gridMngr != nullptr && !GridsLikeNew(*d.gridMngr)) {
        ok = bench::WriteSectionMarker(s, 1400) && d.gridMngr->Write(&s);
    }
    if (ok && d.GetAttrMgr() != nullptr) {
        ok = bench::WriteSectionMarker(s, 1500) && d.GetAttrMgr()->Write(&s);
    }
    if (ok && d.netClassMgr != nullptr) {
        ok = bench::WriteSectionMarker(s, 1700) && bench::WriteNetClasses(*d.netClassMgr, s) && bench::WriteSectionMarker(s, 1800) &&
             bench::WriteClassToClass(*d.netClassMgr, s);
    }
    return ok && WriteReportSections(d, s) && WriteOdbSection(d, s);
}

bool WriteBoardFile(PcbDesign& d, const std::string& path, bool compressed) {
    FileHeader header;
    header.SetFields(kBoardFileType, "Brasca", "15.0", kFormatVersion, "12/17/26");
    header.SetGuid(d.GetGuidString().c_str());
    DesignFile file;
    if (!file.SetBuffers(kBlockSize, kBlockSize, compressed) || !file.Open(path.c_str(), FileObj::kWrite) ||
        !file.PutBlockSignature('I', 'I', 2, 4)) {
        return false;
    }
    const bool ok = header.Write(&file) && WriteBoardSections(d, file);
    return file.Close() && ok;
}

}  // namespace boardgen
