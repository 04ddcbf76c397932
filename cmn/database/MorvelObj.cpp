// The object root, its serial counter and the kind-name table.
#include "cmn/database/MorvelObj.h"

#include "cmn/shell/WinUtil.h"

namespace {

int32_t gSerialCounter = 0;

constexpr CodeStringId Row(int32_t code) {
    return {code, static_cast<uint32_t>(2061 + code)};
}

}  // namespace

// Codes 0 to 5 and 11 to 76 are named 2061 + code; the others have ids of their own.
const CodeStringId CodeStringIdTable[kCodeStringIdCount] = {
    Row(0),    Row(1),    Row(2),     Row(3),  Row(4),  Row(5),      {6, 2071},   {7, 2068},
    {8, 2069}, {9, 2070}, {10, 2061}, Row(11), Row(12), Row(13),     Row(14),     Row(15),
    Row(16),   Row(17),   Row(18),    Row(19), Row(20), Row(21),     Row(22),     Row(23),
    Row(24),   Row(25),   Row(26),    Row(27), Row(28), Row(29),     Row(30),     Row(31),
    Row(32),   Row(33),   Row(34),    Row(35), Row(36), Row(37),     Row(38),     Row(39),
    Row(40),   Row(41),   Row(42),    Row(43), Row(44), Row(45),     Row(46),     Row(47),
    Row(48),   Row(49),   Row(50),    Row(51), Row(52), Row(53),     Row(54),     Row(55),
    Row(56),   Row(57),   Row(58),    Row(59), Row(60), Row(61),     Row(62),     Row(63),
    Row(64),   Row(65),   Row(66),    Row(67), Row(68), Row(69),     Row(70),     Row(71),
    Row(72),   Row(73),   Row(74),    Row(75), Row(76), {77, 25217}, {78, 25218},
};

uint32_t GetKindNameId(int32_t code) {
    for (const CodeStringId& row : CodeStringIdTable) {
        if (row.code == code) {
            return row.stringId;
        }
    }
    return 0;
}

std::string GetKindName(int32_t code) {
    uint32_t id = GetKindNameId(code);
    if (id == 0) {
        return {};
    }
    char buffer[256];
    if (!LoadStringToBuffer(id, buffer, sizeof buffer)) {
        return {};
    }
    return buffer;
}

// The counter wraps instead of overflowing in a run that makes 2^31 objects.
MorvelObj::MorvelObj()
    : serial(gSerialCounter = static_cast<int32_t>(static_cast<uint32_t>(gSerialCounter) + 1u)) {}

MorvelObj::~MorvelObj() = default;

int MorvelObj::GetName(char* buffer, int32_t maxLength, int32_t flag) const {
    if (buffer != nullptr && maxLength > 0) {
        buffer[0] = '\0';
    }
    return 0;
}

std::string MorvelObj::GetNameString() const {
    char buffer[128] = {};
    GetName(buffer, sizeof buffer, 0);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

bool MorvelObj::SetName(const char* name) {
    return false;
}

void MorvelObj::Touch() {}

int32_t MorvelObj::GetSerialCounter() {
    return gSerialCounter;
}

void MorvelObj::ResetSerialCounter() {
    gSerialCounter = 0;
}

int32_t MorvelObj::ReserveSerials(int32_t count) {
    const auto first = static_cast<uint32_t>(gSerialCounter) + 1u;
    gSerialCounter = static_cast<int32_t>(first + static_cast<uint32_t>(count) - 1u);
    return static_cast<int32_t>(first);
}

ReservedSerials::ReservedSerials(int32_t first) : saved_(gSerialCounter) {
    gSerialCounter = static_cast<int32_t>(static_cast<uint32_t>(first) - 1u);
}

ReservedSerials::~ReservedSerials() {
    gSerialCounter = saved_;
}
