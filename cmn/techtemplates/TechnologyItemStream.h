// The record stream of one technology template item: the item's class id at offset 0, then
// record blocks of 4096 bytes, the last one stored only up to its end marker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/files/FileObj.h"
#include "platform/storage/CompoundStorage.h"

class TechnologyItemHeader;

class TechnologyItemStream : public FileObj {
public:
    static constexpr int16_t kBlockSize = 4096;
    static constexpr int16_t kRecordBufferSize = 4096;

    // Writes when the element was opened for reading and writing, else reads.
    TechnologyItemStream(std::shared_ptr<plat::Stream> element, int16_t recordBufferSize);

    bool ReadBlock() override;
    bool WriteBlock() override;
    bool Close() override { return true; }

    // Stores the pending block up to its end marker and leaves write mode.
    bool Finish();
    // From the start: the class id, then the header record.
    bool ReadItem(int32_t kind, TechnologyItemHeader& header);
    // Empties the element, writes the kind's class id and the header, stamped as written now.
    bool WriteItem(int32_t kind, TechnologyItemHeader& header);

    // The current user's name, as items are stamped with it.
    static std::string CurrentUserName();

private:
    std::shared_ptr<plat::Stream> element_;
};
