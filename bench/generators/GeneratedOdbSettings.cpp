// The generated board's ODB++ settings and their records: 0x98 with the job folder and the
// view-log flag, one 0x99 per layer record, then the end record.
#include "bench/generators/GeneratedOdbSettings.h"

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/odb/ODBLayer.h"
#include "Pcb/odb/ODBMgr.h"
#include "bench/benches/SectionWriters.h"
#include "cmn/files/FileObj.h"

namespace boardgen {
namespace {

// Sets up a board's ODB++ output and writes those settings to a file as a section. AddOdbSettings
// fills the design's ODB manager with a record for each board layer it keeps and one for the
// drill; WriteOdbSection later turns the manager's contents into file records. The manager is the
// only link between the two, so the settings must be added before the section is written.
constexpr int16_t kOdbSection = 2000;

// Layers with a known number are sorted by that number and the rest by their properties. The plane
// test comes first, so a layer that is both plane and non-signal counts as power and ground.
int32_t TypeOfLayer(const PcbLayer& layer) {
    switch (layer.GetNumber()) {
        case PcbLayerMgr::kBoard:
            return ODBLayer::kRout;
        case PcbLayerMgr::kTopMask:
        case PcbLayerMgr::kBottomMask:
            return ODBLayer::kSolderMask;
        case PcbLayerMgr::kTopSilk:
        case PcbLayerMgr::kBottomSilk:
            return ODBLayer::kSilkScreen;
        case PcbLayerMgr::kTopPaste:
        case PcbLayerMgr::kBottomPaste:
            return ODBLayer::kSolderPaste;
        case PcbLayerMgr::kTopAssy:
        case PcbLayerMgr::kBottomAssy:
            return ODBLayer::kDocument;
        default:
            return layer.IsPlane()
                       ? ODBLayer::kPowerGround
                       : (layer.IsNonSignal() ? ODBLayer::kDocument : ODBLayer::kSignal);
    }
}

bool WriteLayerRecord(const ODBLayer& layer, FileObj& s) {
    // The order of this array is the order of the eleven bytes in the record. They carry no names,
    // so moving one changes what a reader takes it for.
    const bool flags[] = {layer.selected,    layer.mirror,        layer.pads,
                          layer.vias,        layer.refDes,        layer.typeText,
                          layer.valueText,   layer.title,         layer.noMountingHoleCopper,
                          layer.platedHoles, layer.nonPlatedHoles};
    // Once a call fails, the && chains skip the remaining ones, EndRecord included.
    bool ok = s.BeginRecord(ODBLayer::kRecordType) && s.PutString(layer.GetName().c_str()) &&
              s.PutInt16(static_cast<int16_t>(layer.GetContext())) &&
              s.PutInt16(static_cast<int16_t>(layer.GetLayerType())) &&
              s.PutInt16(static_cast<int16_t>(layer.GetPolarity())) &&
              s.PutString(layer.GetStartLayer().c_str()) &&
              s.PutString(layer.GetEndLayer().c_str());
    for (bool flag : flags) {
        ok = ok && s.PutByte(flag ? 1 : 0);
    }
    // No count is written before these names, so they come last, after the fields of fixed number.
    for (const std::string& included : layer.GetIncludedLayers()) {
        ok = ok && s.PutString(included.c_str());
    }
    return ok && s.EndRecord();
}

}  // namespace

// Needs a layer manager that has both the top and the bottom layer, since their names are read
// without a test.
void AddOdbSettings(PcbDesign& design) {
    ODBMgr& odb = design.GetOdbMgr();
    odb.SetOutputFolder("odb");
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        const auto* board = dynamic_cast<const PcbLayer*>(layer);
        // The null test must come first, because a layer of another type gives a null cast.
        if (board == nullptr || board->GetNumber() == PcbLayerMgr::kMultiLayer) {
            continue;
        }
        ODBLayer record;
        record.SetName(board->GetNameString());
        record.SetLayerType(TypeOfLayer(*board));
        record.selected = true;
        const int32_t type = record.GetLayerType();
        // Copper, mask and paste layers get pads and vias, silkscreen gets the three texts. A
        // routing or document layer ends up with none of these, just selected.
        record.pads = record.vias = type == ODBLayer::kSignal || type == ODBLayer::kPowerGround ||
                                    type == ODBLayer::kSolderMask || type == ODBLayer::kSolderPaste;
        record.refDes = record.typeText = record.valueText = type == ODBLayer::kSilkScreen;
        odb.AddLayer(record);
    }
    // The drill record matches no single layer, so it is added after the loop and names the layers
    // where its span starts and ends.
    ODBLayer drill;
    drill.SetName("Drill Top-Bottom");
    drill.SetLayerType(ODBLayer::kDrill);
    drill.SetStartLayer(design.GetPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kTop)->GetNameString());
    drill.SetEndLayer(design.GetPcbLayerMgr()->GetPcbLayer(PcbLayerMgr::kBottom)->GetNameString());
    drill.selected = drill.platedHoles = drill.nonPlatedHoles = true;
    odb.AddLayer(drill);
}

// A board without ODB++ settings gets no section at all, not even the marker, and that counts as
// success.
bool WriteOdbSection(PcbDesign& design, FileObj& s) {
    const ODBMgr& odb = design.GetOdbMgr();
    if (!odb.HasSettings()) {
        return true;
    }
    bool ok = bench::WriteSectionMarker(s, kOdbSection) && s.BeginRecord(ODBMgr::kSettingsRecord) &&
              s.PutString(odb.GetOutputFolder().c_str()) && s.PutInt16(odb.viewLog ? 1 : 0) &&
              s.EndRecord();
    // After a failure the loop still runs through the layers but writes nothing more, and the end
    // record is left out too.
    for (const auto& layer : odb.GetLayers()) {
        ok = ok && WriteLayerRecord(*layer, s);
    }
    return ok && s.WriteEndRecord();
}

}  // namespace boardgen
