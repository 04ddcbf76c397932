// A schematic title sheet read from arbitrary bytes as a record stream of 4096-byte blocks,
// over a title block it already holds. A read that fails must leave that block in place; one
// that succeeds is written again and must read back with as many title block members.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Sch/docobjects/SchTitleSheet.h"
#include "Sch/document/SchDesign.h"
#include "bench/benches/MemoryBlockStream.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"

namespace {

using BlockStream = bench::MemoryBlockStream;

using FreshDesign = fuzz::FreshSchematic;

size_t MemberCount(const TitleSheet& sheet) {
    return sheet.GetTitleBlock() != nullptr ? sheet.GetTitleBlock()->GetMembers().size() : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    FreshDesign fresh;
    if (!fresh.made) {
        return 0;
    }
    SchTitleSheet sheet;
    auto* held = new DrawCollection();
    Line mark(2540, Line::kPenContinuous);
    held->AddMember(&mark, false);
    sheet.SetTitleBlock(held);
    BlockStream in(std::vector<uint8_t>(data, data + size));
    if (!sheet.Read(&in)) {
        if (sheet.GetTitleBlock() != held) {
            std::abort();  // a failed read lost the drawing the title sheet held
        }
        return 0;
    }
    BlockStream out;
    if (!sheet.Write(&out) || !out.Close()) {
        return 0;
    }
    SchTitleSheet again;
    BlockStream back(out.Take());
    if (!again.Read(&back) || MemberCount(again) != MemberCount(sheet) ||
        again.name != sheet.name) {
        std::abort();  // what we wrote does not read back as it was
    }
    return 0;
}
