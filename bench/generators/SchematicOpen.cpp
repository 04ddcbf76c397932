// Opening a schematic file into a fresh design, and writing its text twin.
#include "bench/generators/SchematicOpen.h"

#include "Sch/ascii/SchTextImport.h"
#include "Sch/ascii/SchTextWriter.h"
#include "Sch/document/SchDesign.h"
#include "Sch/oldtext/ImportOlderTextSchematic.h"
#include "cmn/shell/ContextMgr.h"

namespace schgen {

OpenedSchematic::OpenedSchematic(const std::string& path)
    : previous_(CurrentDesign), design_(std::make_unique<SchDesign>()) {
    CurrentDesign = design_.get();
    // Older text schematics open as the viewer opens them.
    static OldTextSchFileReaders readers;
    SchFileReaders* previousReaders = SetSchFileReaders(&readers);
    loaded_ = design_->OnNewDocument() && design_->LoadDesignFile(path.c_str());
    SetSchFileReaders(previousReaders);
}

OpenedSchematic::~OpenedSchematic() {
    CurrentDesign = design_.get();
    design_.reset();
    CurrentDesign = previous_;
}

std::string SchematicTextTwinPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + "-sch.txt";
    }
    return path.substr(0, dot) + "-" + path.substr(dot + 1) + ".txt";
}

bool WriteSchematicTextTwin(const std::string& path, const std::string& twin, std::string* error) {
    OpenedSchematic opened(path);
    if (!opened.Loaded()) {
        *error = path + " does not open";
        return false;
    }
    // Its tables as the viewer's window shows them: the text form keeps only their extent.
    RefillSheetTables(opened.GetDesign());
    if (!SaveSchTextDesign(opened.GetDesign(), twin)) {
        *error = twin + " could not be written";
        return false;
    }
    return true;
}

}  // namespace schgen
