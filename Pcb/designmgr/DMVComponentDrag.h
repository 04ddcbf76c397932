// The drag formats of the design manager: "RZP Components" carries the reference designators
// of the components dragged from the components list to a board view, as a string array in
// archive form; "RZP Nets" is registered beside it and carries nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/DragDrop.h"

inline constexpr const char* kComponentsDragFormat = "RZP Components";
inline constexpr const char* kNetsDragFormat = "RZP Nets";

// Registers both formats when they are not yet; the ids stay for the program's run.
void RegisterDragFormats();
// The registered ids; 0 until RegisterDragFormats ran.
uint32_t ComponentsDragFormat();
uint32_t NetsDragFormat();

std::vector<uint8_t> WriteComponentDragPayload(const std::vector<std::string>& refDes);
// The block comes from another process: false, and no names, unless the count and every
// length fit the block exactly.
bool ReadComponentDragPayload(const uint8_t* data, size_t size, std::vector<std::string>& refDes);
// The designators a data object carries under "RZP Components"; false without that format or
// with a block that does not read.
bool ReadComponentDragData(const plat::DataObject& data, std::vector<std::string>& refDes);

// The drop source of the components list. The receiving view sets the cancel flag so that the
// drag ends as cancelled at its next continue query, while the view takes the components over
// for moving.
class DMVOleDropSource : public plat::DropSource {
public:
    plat::DragAnswer QueryContinueDrag(bool escapePressed, uint64_t keyState) override;
    bool cancelDrag = false;
};

// Runs the drag of the payload under "RZP Components", copy and move allowed; the source's
// cancel flag is cleared first.
plat::DragOutcome RunComponentDrag(const std::vector<uint8_t>& payload, DMVOleDropSource& source);
