// Fuzz target: the session file reader, then the writer over what it read.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "cmn/events/EventRecordReader.h"
#include "cmn/events/EventRecordWriter.h"
#include "fuzz/SessionSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sessionfuzz::Setup();
    const std::string path = sessionfuzz::WriteInput("input.rec", data, size);
    EventQueue events;
    {
        EventRecordReader reader(path);
        if (reader.IsGood() && reader.CheckHeader()) {
            events = reader.ReadAll();
        }
    }
    std::deque<Event*> copy;
    for (const auto& event : events) {
        // Waits and commands come only from files; they have no record text of their own.
        if (event->GetKind() != Event::kUser) {
            copy.push_back(event.get());
        }
    }
    if (!copy.empty()) {
        EventRecordWriter writer("/dev/null", 7450);
        writer.Write(copy);
    }
    return 0;
}
