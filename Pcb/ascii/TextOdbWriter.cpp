// The ODB++ settings of a text design file.
#include "Pcb/ascii/TextOdbWriter.h"

#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/odb/ODBLayer.h"
#include "Pcb/odb/ODBMgr.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"

namespace {

// Writes the design's ODB++ settings as nested text clauses. WriteTextOdbSettings opens the outer
// block with the folder and the view-log flag, then passes each layer record to WriteLayer, which
// gets the layer type's word from TypeWord. The writes are chained through a running result: after
// the first failed one nothing more is written, and false goes up to the caller. A design without
// settings counts as success with no output.
const char* TypeWord(int32_t type) {
    static const char* const kWords[] = {"ODBSIGNAL",      "ODBPOWERGROUND", "ODBMIXED",
                                         "ODBSOLDERMASK",  "ODBSOLDERPASTE", "ODBSILKSCREEN",
                                         "ODBDRILL",       "ODBROUT",        "ODBDOCUMENT",
                                         "ODBCOMPONENT"};
    // The type number is the index, so the order of the words must match the type values, and
    // kLastType may not go past 9, the last of the ten words. A type of -1, or one above
    // kLastType, is written as ODBSIGNAL.
    return type >= 0 && type <= ODBLayer::kLastType ? kWords[type] : kWords[0];
}

bool WriteLayer(const ODBLayer& layer, ReportWriter* writer) {
    // The order of this table is the order of the flag clauses in the file.
    const std::pair<const char*, bool> flags[] = {
        {"(ODBLAYERISSELECTED", layer.selected},
        {"(ODBLAYERMIRROR", layer.mirror},
        {"(ODBLAYERPADS", layer.pads},
        {"(ODBLAYERVIAS", layer.vias},
        {"(ODBLAYERREFDES", layer.refDes},
        {"(ODBLAYERTYPE", layer.typeText},
        {"(ODBLAYERVALUE", layer.valueText},
        {"(ODBLAYERTITLE", layer.title},
        {"(ODBLAYERNOMTHOLECU", layer.noMountingHoleCopper},
        {"(ODBLAYERPLATEDHOLES", layer.platedHoles},
        {"(ODBLAYERNONPLATEDHOLES", layer.nonPlatedHoles},
    };
    // The && chain stops at the first clause that fails. Context and polarity have two words each:
    // a value other than kContextMisc or kNegative is written as ODBBOARD or ODBPOSITIVE.
    bool ok = BeginTextBlock(writer, "(ODBLAYERDEF", "") &&
              WriteTextStringClause(writer, "(ODBLAYERNAME", layer.GetName()) &&
              WriteTextWordClause(writer, "(ODBLAYERCONTEXT",
                                  layer.GetContext() == ODBLayer::kContextMisc ? "ODBMISC"
                                                                               : "ODBBOARD") &&
              WriteTextWordClause(writer, "(ODBLAYERLAYERTYPE", TypeWord(layer.GetLayerType())) &&
              WriteTextWordClause(writer, "(ODBLAYERPOLARITY",
                                  layer.GetPolarity() == ODBLayer::kNegative ? "ODBNEGATIVE"
                                                                             : "ODBPOSITIVE") &&
              WriteTextStringClause(writer, "(ODBLAYERSTARTLAYER", layer.GetStartLayer()) &&
              WriteTextStringClause(writer, "(ODBLAYERENDLAYER", layer.GetEndLayer()) &&
              writer->WriteText("\n");
    for (const auto& [opener, on] : flags) {
        ok = ok && WriteTextBoolClause(writer, opener, on);
    }
    ok = ok && writer->WriteText("\n");
    // After a failure the loop still runs through the names, but ok keeps it from writing.
    for (const std::string& included : layer.GetIncludedLayers()) {
        ok = ok && WriteTextStringClause(writer, "(ODBLAYERINCLUDEDLAYER", included);
    }
    // The line break belongs to the included-layer clauses, so a record without them goes straight
    // to the end of its block.
    return ok && (layer.GetIncludedLayers().empty() || writer->WriteText("\n")) &&
           EndTextBlock(writer);
}

}  // namespace

bool WriteTextOdbSettings(PcbDesign& design, ReportWriter* writer) {
    const ODBMgr& odb = design.GetOdbMgr();
    if (!odb.HasSettings()) {
        return true;
    }
    bool ok = BeginTextBlock(writer, "(ODBSETTINGS", "") &&
              WriteTextStringClause(writer, "(OUTPUTPATH", odb.GetOutputFolder()) &&
              WriteTextBoolClause(writer, "(VIEWLOG", odb.viewLog) && writer->WriteText("\n");
    for (const auto& layer : odb.GetLayers()) {
        ok = ok && WriteLayer(*layer, writer);
    }
    return ok && EndTextBlock(writer);
}
