// The component drag format.
#include "Pcb/designmgr/DMVComponentDrag.h"

#include "cmn/designmgr/StringArrayArchive.h"

namespace {

// Program-wide 16-bit ids, 0 while not registered.
uint16_t componentsFormat = 0;
uint16_t netsFormat = 0;

}  // namespace

void RegisterDragFormats() {
    if (componentsFormat == 0) {
        componentsFormat = static_cast<uint16_t>(plat::RegisterClipboardFormat(kComponentsDragFormat));
    }
    if (netsFormat == 0) {
        netsFormat = static_cast<uint16_t>(plat::RegisterClipboardFormat(kNetsDragFormat));
    }
}

uint32_t ComponentsDragFormat() {
    return componentsFormat;
}

uint32_t NetsDragFormat() {
    return netsFormat;
}

std::vector<uint8_t> WriteComponentDragPayload(const std::vector<std::string>& refDes) {
    return WriteStringArray(refDes);
}

bool ReadComponentDragPayload(const uint8_t* data, size_t size, std::vector<std::string>& refDes) {
    return ReadStringArray(data, size, refDes);
}

bool ReadComponentDragData(const plat::DataObject& data, std::vector<std::string>& refDes) {
    refDes.clear();
    const std::vector<uint8_t>* block =
        componentsFormat != 0 ? data.GetData(componentsFormat) : nullptr;
    return block != nullptr && ReadComponentDragPayload(block->data(), block->size(), refDes);
}

plat::DragAnswer DMVOleDropSource::QueryContinueDrag(bool escapePressed, uint64_t keyState) {
    if (cancelDrag) {
        return plat::DragAnswer::Cancel;
    }
    return plat::DropSource::QueryContinueDrag(escapePressed, keyState);
}

plat::DragOutcome RunComponentDrag(const std::vector<uint8_t>& payload, DMVOleDropSource& source) {
    RegisterDragFormats();
    plat::DataObject data;
    data.SetData(componentsFormat, payload);
    source.cancelDrag = false;
    return plat::DoDragDrop(data, plat::kDropEffectCopy | plat::kDropEffectMove, source);
}
