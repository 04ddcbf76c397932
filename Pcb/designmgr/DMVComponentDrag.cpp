// The component drag format.
#include "Pcb/designmgr/DMVComponentDrag.h"

#include "cmn/designmgr/StringArrayArchive.h"

namespace {

ComponentDragRunner& Runner() {
    static ComponentDragRunner runner;
    return runner;
}

}  // namespace

std::vector<uint8_t> WriteComponentDragPayload(const std::vector<std::string>& refDes) {
    return WriteStringArray(refDes);
}

bool ReadComponentDragPayload(const uint8_t* data, size_t size, std::vector<std::string>& refDes) {
    return ReadStringArray(data, size, refDes);
}

ComponentDragRunner SetComponentDragRunner(ComponentDragRunner runner) {
    ComponentDragRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

bool StartComponentDrag(const std::vector<uint8_t>& payload) {
    return Runner() ? Runner()(kComponentsDragFormat, payload) : false;
}

DMVOleDropSource::Answer DMVOleDropSource::QueryContinueDrag(bool escapePressed,
                                                             bool buttonDown) const {
    if (cancelDrag || escapePressed) {
        return Answer::Cancel;
    }
    return buttonDown ? Answer::Continue : Answer::Drop;
}
