// Opening a schematic file into a fresh design.
#include "bench/SchematicOpen.h"

#include "Sch/document/SchDesign.h"
#include "cmn/shell/ContextMgr.h"

namespace schgen {

// Makes the new design current before loading into it, and again while it is destroyed; only then
// does the design that was current before come back.
OpenedSchematic::OpenedSchematic(const std::string& path)
    : previous_(CurrentDesign), design_(std::make_unique<SchDesign>()) {
    CurrentDesign = design_.get();
    loaded_ = design_->OnNewDocument() && design_->LoadDesignFile(path.c_str());
}

OpenedSchematic::~OpenedSchematic() {
    CurrentDesign = design_.get();
    design_.reset();
    CurrentDesign = previous_;
}

}  // namespace schgen
