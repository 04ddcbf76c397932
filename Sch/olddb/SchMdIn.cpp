// The import driver of older schematic databases.
#define ZASSERT_SOURCE "Sch/SchMdIn"
#include "Sch/olddb/SchMdIn.h"

#include "Sch/document/SchDesign.h"
#include "cmn/database/DrawObj.h"

SchMdIn::SchMdIn(SchDesign& design, std::unique_ptr<MdSource> source)
    : WrafReader(kWrafSchematicMode, kUnitFactor),
      design(design),
      source(std::move(source)),
      mergeTable(kMergeBuckets) {}

SchMdIn::~SchMdIn() = default;
