// Parameters of add-on calls.
#include "cmn/addon/KyxParameters.h"

#include <algorithm>
#include <cstring>

#include "cmn/addon/KyxCodes.h"
#include "cmn/database/StyleObj.h"
#include "gen/GenStr.h"
#include "platform/ipc/LittleEndian.h"

// Moves ints, records and texts between parameter blocks and their callers. The readers check
// presence and size before they copy, and all but KyxReadText answer a result code and reset their
// output first, so a failed read leaves zeros or an empty text. Ints travel as four little-endian
// bytes.
int32_t KyxReadInt(const ParameterBlock& arguments, int32_t id, int32_t* value) {
    *value = 0;
    if (arguments.SizeOf(id) != 4) {
        return Kyx::kMissingParameter;
    }
    uint8_t bytes[4] = {};
    arguments.GetById(id, bytes, 4);
    *value = plat::GetLittle<int32_t>(bytes);
    return Kyx::kDone;
}

int32_t KyxReadRecord(const ParameterBlock& arguments, int32_t id, std::span<uint8_t> record) {
    std::fill(record.begin(), record.end(), 0);
    if (arguments.SizeOf(id) != static_cast<int32_t>(record.size())) {
        return Kyx::kMissingParameter;
    }
    arguments.GetById(id, record.data(), static_cast<int32_t>(record.size()));
    return Kyx::kDone;
}

std::optional<std::string> KyxReadText(const ParameterBlock& arguments, int32_t id) {
    const int32_t position = arguments.Find(id);
    if (position < 0) {
        return std::nullopt;
    }
    const std::span<const uint8_t> bytes = arguments.DataAt(position);
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), end);
}

int32_t KyxReadBoundedText(const ParameterBlock& arguments, int32_t id, int32_t size,
                           std::string* text) {
    text->clear();
    const int32_t given = arguments.SizeOf(id);
    // A missing parameter has a negative size. One that is present with size 0 passes and gives an
    // empty text.
    if (given < 0) {
        return Kyx::kMissingParameter;
    }
    if (given > size) {
        return Kyx::kTextTooLong;
    }
    *text = KyxReadText(arguments, id).value_or(std::string());
    return Kyx::kDone;
}

std::string KyxStyleName(std::string_view recordName) {
    // The cut comes before the trim, so leading blanks use up part of the 20 characters: two
    // blanks and 20 letters give a name of 18 letters.
    std::string name(recordName.substr(0, StyleObj::kMaxStyleName));
    StrTrim(name.data());
    // The trim works in place on the characters and cannot change the string's own length, so the
    // length is set again from the terminator.
    name.resize(std::strlen(name.c_str()));
    return name;
}

void KyxAddInt(ParameterBlock& answer, int32_t id, int32_t value) {
    uint8_t bytes[4];
    plat::PutLittle(bytes, value);
    answer.Add(id, bytes, 4);
}

void KyxAddRecord(ParameterBlock& answer, int32_t id, std::span<const uint8_t> record) {
    answer.Add(id, record.data(), static_cast<int32_t>(record.size()));
}
