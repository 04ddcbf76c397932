// A schematic file opened the way the viewer opens one: a fresh schematic design with its
// managers, current while it reads and for as long as it lives, filled by the document's
// first-line dispatch and binary reader; and its text twin, written by the viewer's writer.
#pragma once

#include <memory>
#include <string>

class Design;
class SchDesign;

namespace schgen {

class OpenedSchematic {
public:
    explicit OpenedSchematic(const std::string& path);
    // The design goes while it is still current; the design current before comes back.
    ~OpenedSchematic();
    OpenedSchematic(const OpenedSchematic&) = delete;
    OpenedSchematic& operator=(const OpenedSchematic&) = delete;

    // The managers were made and the file loaded.
    bool Loaded() const { return loaded_; }
    SchDesign& GetDesign() { return *design_; }

private:
    Design* previous_;
    std::unique_ptr<SchDesign> design_;
    bool loaded_ = false;
};

// The name of a schematic's text twin: "x.sch" has "x-sch.txt" beside it.
std::string SchematicTextTwinPath(const std::string& path);
// The schematic file opened as the viewer opens it and written as a text design file at the
// twin's path; false, with the reason, when either fails.
bool WriteSchematicTextTwin(const std::string& path, const std::string& twin, std::string* error);

}  // namespace schgen
