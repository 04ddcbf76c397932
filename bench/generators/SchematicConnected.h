// The schematic generator's connected mode: a seeded schematic of 1 to 20 sheets built into a
// new schematic design through its netlist manager, either filed as an editor files objects
// (every net derived from the drawing) or filed as a reader files them (each object carrying
// the net the geometry gives it). Rows of resistors chained by wires with T-junctions, stubs
// ending at power symbols, ports and sheet connectors whose names repeat across sheets, a bus
// per sheet with entries feeding the first column, title-sheet zones on every sheet and a net
// index table on the first; every connection is an exact shared point, so the geometric oracle
// built beside it names the nets the manager must end with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicDocument.h"
#include "cmn/geometry/AppPoint.h"

class DrawObj;
class NetIndexTbl;
class SchDesign;
class SchNetMgr;

namespace schgen {

struct ConnectedOptions {
    // Drawing objects, 10 to 120,000 (a symbol with its pins counts one, as does a wire,
    // junction, port, bus or entry).
    int32_t objects = 300;
    uint32_t seed = 1;
    // 1 to 20; 0: one per 8,000 objects, at least two.
    int32_t sheets = 0;
    // Set: AddObject with the derivation; clear: InsertObject with the oracle's nets.
    bool derive = true;
};

// One wire segment of the plan's twin in another format: its ends and its sheet.
struct TwinWire {
    int16_t sheet;
    AppPoint a;
    AppPoint b;
};
// A resistor's two pin ends, a label (port or power name) at a point.
struct TwinResistor {
    int16_t sheet;
    std::string ref;
    AppPoint end1;
    AppPoint end2;
};
struct TwinLabel {
    int16_t sheet;
    std::string name;
    AppPoint at;
};

class ConnectedSchematic {
public:
    // A new design made current for the object's life, with the schematic viewer's resource
    // module already current and the fonts found; null, with the reason, when the design, a
    // sheet or an object is refused.
    static std::unique_ptr<ConnectedSchematic> Make(const ConnectedOptions& options,
                                                    std::string* error);
    ~ConnectedSchematic();
    ConnectedSchematic(const ConnectedSchematic&) = delete;
    ConnectedSchematic& operator=(const ConnectedSchematic&) = delete;

    SchDesign& GetDesign() { return document_->GetDesign(); }
    SchNetMgr& NetMgr();
    // The nets the geometry gives.
    const std::vector<NetShape>& Expected() const { return expected_; }
    // Objects filed, and the time their filing took (nanoseconds, the making excluded).
    int64_t Filed() const { return filed_; }
    int64_t FilingNanoseconds() const { return filingNs_; }
    int16_t SheetCount() const { return sheets_; }
    // The net index table on sheet 1 (the design's), filled when the nets were filed.
    NetIndexTbl* NetIndexTable() const { return netIndex_; }

    // The design written by the objects' own record writers (its components, then the objects
    // of every sheet) and read back by their readers into a new design, filed as a reader
    // files them: the nets and bus nets made under the same ids and names, each object (and
    // each pin) by InsertObject with the net it carries. Null, with the reason,
    // when a record does not read or an object is refused.
    std::unique_ptr<ConnectedSchematic> Reread(std::string* error);

    // The wiring for a twin in another schematic format.
    const std::vector<TwinWire>& TwinWires() const { return twinWires_; }
    const std::vector<TwinResistor>& TwinResistors() const { return twinResistors_; }
    const std::vector<TwinLabel>& TwinLabels() const { return twinLabels_; }

private:
    class Builder;
    ConnectedSchematic();
    // A new design made current, with sheets 1 to count over the 60,000 mil workspace.
    bool Open(int32_t count, std::string* error);

    std::unique_ptr<SchematicDocument> document_;
    std::vector<NetShape> expected_;
    int64_t filed_ = 0;
    int64_t filingNs_ = 0;
    int16_t sheets_ = 0;
    NetIndexTbl* netIndex_ = nullptr;
    std::vector<TwinWire> twinWires_;
    std::vector<TwinResistor> twinResistors_;
    std::vector<TwinLabel> twinLabels_;
};

}  // namespace schgen
