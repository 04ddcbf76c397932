// The drag formats of the design manager: "RZP Components" carries the reference designators
// of the components dragged from the components list to a board view, as a string array in
// archive form; "RZP Nets" is registered beside it and carries nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kComponentsDragFormat = "RZP Components";
inline constexpr const char* kNetsDragFormat = "RZP Nets";

std::vector<uint8_t> WriteComponentDragPayload(const std::vector<std::string>& refDes);
// The block comes from another process: false, and no names, unless the count and every
// length fit the block exactly.
bool ReadComponentDragPayload(const uint8_t* data, size_t size, std::vector<std::string>& refDes);

// Runs the drag of a payload under the "RZP Components" format; true when it ran. The window
// backend installs the runner; without one no drag starts.
using ComponentDragRunner =
    std::function<bool(const std::string& format, const std::vector<uint8_t>&)>;
ComponentDragRunner SetComponentDragRunner(ComponentDragRunner runner);
bool StartComponentDrag(const std::vector<uint8_t>& payload);

// The drop source's cancel flag: the receiving view sets it so that the drag ends as cancelled
// at its next continue query, while the view takes the components over for moving.
class DMVOleDropSource {
public:
    enum class Answer { Continue, Drop, Cancel };
    Answer QueryContinueDrag(bool escapePressed, bool buttonDown) const;
    bool cancelDrag = false;
};
