// A new schematic document for the benches: the design with its netlist manager, made current
// for the object's life, with sheets 1 to N over a square workspace of 60,000 mil, so that
// what the benches build and measure goes through the design's own managers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Design;
class FileObj;
class SchDesign;
class SchNetMgr;
class SheetMgr;

namespace schgen {

// Lists of records closed by an end record, written by the objects' own writers and read by
// their readers: the manager's component instances; the objects of sheets 1 to count; read
// back, each component added and each object filed by InsertObject with the net it carries
// (a port rebuilt with its net first), as a reader files them. False at the first record that
// does not read or is refused.
bool WriteComponentList(SchNetMgr& mgr, FileObj& s);
bool WriteObjectList(SheetMgr& sheets, int32_t count, FileObj& s);
bool ReadComponentList(FileObj& s, SchNetMgr& mgr);
bool ReadObjectList(FileObj& s, SchNetMgr& mgr);

class SchematicDocument {
public:
    static constexpr int32_t kSideMil = 60000;

    // A new document with sheets 1 to count (1 to 999) in its workspace; null, with the
    // reason, when the document, its manager, the workspace or a sheet is refused.
    static std::unique_ptr<SchematicDocument> Open(int32_t sheets, std::string* error);
    // The design goes while it is current, and the design before comes back.
    ~SchematicDocument();
    SchematicDocument(const SchematicDocument&) = delete;
    SchematicDocument& operator=(const SchematicDocument&) = delete;

    SchDesign& GetDesign() { return *design_; }
    SchNetMgr& NetMgr();

    // As a binary schematic file (sections 300, 600, 650 and 800 of the format): the
    // components, nets and bus nets of the manager and the objects of sheets 1 to the count,
    // each written by its own record writer.
    bool Write(const std::string& path, int32_t sheets);
    // Such a file read into a new document of as many sheets, through the records' own readers:
    // the nets and bus nets made under their ids and names, each component added and each
    // object filed by InsertObject with the net it carries, as a reader files them. Null, with
    // the reason, when the file does not read or an object is refused.
    static std::unique_ptr<SchematicDocument> Read(const std::string& path, int32_t sheets,
                                                   std::string* error);

private:
    SchematicDocument();

    std::unique_ptr<SchDesign> design_;
    Design* previousDesign_ = nullptr;
};

}  // namespace schgen
