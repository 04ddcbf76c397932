// The grid manager's record in binary design files: record 62 with the settings, one record 1
// per grid in its standard form, and the end record.
#define ZASSERT_SOURCE "cmn/GridMngr"

#include <string>
#include <vector>

#include "cmn/files/FileObj.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kNoViaGridMessage = 5361;

// A grid a file may hold: steps of at least one unit whose sum stays within 32 bits. A step
// of 0 would leave nothing to snap to.
bool IsUsableGrid(const GridMngr::Grid& grid) {
    // Summed in 64 bits so that large steps cannot wrap past the test: two steps of 1500000000
    // make 3000000000 and are refused. ParseGridText does not range-test values, so Read depends
    // on this check.
    int64_t period = 0;
    for (const int32_t step : grid) {
        if (step < 1) {
            return false;
        }
        period += step;
    }
    return !grid.empty() && period <= INT32_MAX;
}

}  // namespace

bool GridMngr::Write(FileObj* stream) const {
    if (stream == nullptr || !CheckInit()) {
        return false;
    }
    if (!IsValidIndex(viaGrid)) {
        InfoBox(kButtonsOk, kNoViaGridMessage);
    }
    // Read takes the fields in this order and these widths, so both must change together. The
    // first failed put stops the chain. Read skips the two zero words.
    bool ok = stream->BeginRecord(kRecordType) &&
              stream->PutInt16(static_cast<int16_t>(absoluteGrid)) &&
              stream->PutInt16(static_cast<int16_t>(relativeGrid)) &&
              stream->PutInt16(static_cast<int16_t>(viaGrid)) && stream->PutInt32(origin.x) &&
              stream->PutInt32(origin.y) && stream->PutByte(absoluteMode) &&
              stream->PutByte(dotted) && stream->PutByte(visible) &&
              stream->PutByte(promptForOrigin) && stream->PutByte(initialised) &&
              stream->PutByte(severalSteps) && stream->PutInt16(0) && stream->PutInt16(0) &&
              stream->PutByte(static_cast<uint8_t>(gridOption)) && stream->EndRecord();
    // List order matters, because the role indices written above count these records from 0.
    for (const Grid& grid : grids_) {
        std::string text;
        ok = ok && FormatGrid(grid, text, true) && stream->BeginRecord(kGridRecordType) &&
             stream->PutString(text.c_str()) && stream->EndRecord();
    }
    return ok && stream->WriteEndRecord();
}

bool GridMngr::Read(FileObj* stream, double fileVersion) {
    if (stream == nullptr || !stream->ReadRecord(kRecordType)) {
        return false;
    }
    // The settings go into locals first, so a record that ends too early returns false with the
    // members untouched.
    int16_t indices[3] = {};
    AppPoint readOrigin;
    uint8_t flags[6] = {};
    bool ok = stream->GetInt16(&indices[0]) && stream->GetInt16(&indices[1]) &&
              stream->GetInt16(&indices[2]) && stream->GetInt32(&readOrigin.x) &&
              stream->GetInt32(&readOrigin.y);
    for (uint8_t& flag : flags) {
        ok = ok && stream->GetByte(&flag);
    }
    if (!ok) {
        return false;
    }
    // The tail of the record is optional: without it the current option stays, but once begun it
    // must be complete.
    uint8_t option = static_cast<uint8_t>(gridOption);
    if (stream->HasBytesLeft()) {
        int16_t reserved = 0;
        if (!stream->GetInt16(&reserved) || !stream->GetInt16(&reserved) ||
            !stream->GetByte(&option)) {
            return false;
        }
    }
    // The third index is read in every version to keep the place in the record, then dropped for
    // older files; -1 makes the code below choose a via grid.
    if (fileVersion < kViaGridVersion) {
        indices[2] = -1;
    }
    absoluteMode = flags[0];
    dotted = flags[1];
    visible = flags[2];
    promptForOrigin = flags[3];
    initialised = flags[4];
    severalSteps = flags[5];
    gridOption = option;
    origin = readOrigin;
    modified = 1;
    pickingOrigin = 0;
    savedCursorShape = 0;
    savedCursorState = 0;

    // The grids in reading order; the roles are found again by their display forms.
    std::vector<Grid> read;
    // File indices do not survive loading, because FindOrAddGrid merges equal grids and sorts
    // them: records 100, 25, 100 leave two grids, and index 2 would point past them.
    std::string roleTexts[3];
    std::string firstUniform;
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            break;
        }
        std::string text;
        Grid grid;
        if (stream->GetRecordType() != kGridRecordType || !stream->GetStringValue(&text) ||
            !ParseGridText(text, grid, kUnitDisplay) || !IsUsableGrid(grid)) {
            return false;
        }
        const std::string display = FormatGridString(grid, false);
        for (int32_t role = 0; role < 3; ++role) {
            // The size before the push is this record's index; several roles may name the same
            // record.
            if (indices[role] == static_cast<int16_t>(read.size())) {
                roleTexts[role] = display;
            }
        }
        if (grid.size() == 1 && firstUniform.empty()) {
            firstUniform = display;
        }
        read.push_back(grid);
    }
    if (read.empty()) {
        return false;
    }
    // Vias take the file's first one-step grid; if it has none, a grid of 100 mil is added for
    // them.
    if (indices[2] == -1) {
        if (firstUniform.empty()) {
            const Grid fallback{MilsToUnits(100.0)};
            firstUniform = FormatGridString(fallback, false);
            read.push_back(fallback);
        }
        roleTexts[2] = firstUniform;
    }

    // The old list goes only after every grid record has been accepted. The roles are looked up
    // after the last insertion, since an insertion can shift indices.
    grids_.clear();
    for (const Grid& grid : read) {
        FindOrAddGrid(grid, nullptr, nullptr);
    }
    int32_t* roles[3] = {&absoluteGrid, &relativeGrid, &viaGrid};
    for (int32_t role = 0; role < 3; ++role) {
        // Grid 0 stands in for a role that is not found: an assertion for the absolute and
        // relative roles, a message to the user for the via role.
        const int32_t index = FindGridByText(roleTexts[role]);
        if (index >= 0) {
            *roles[role] = index;
        } else if (role < 2) {
            ZASSERT_FAILED();
            *roles[role] = 0;
        } else {
            InfoBox(kButtonsOk, kNoViaGridMessage);
            *roles[role] = 0;
        }
    }
    return true;
}
