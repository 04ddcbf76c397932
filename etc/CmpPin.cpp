// The library component's pin and its record.
#include "etc/CmpPin.h"

#include <cstring>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/files/FileObj.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Strings of a pin record are read into buffers of this size.
constexpr int32_t kStringBuffer = 80;

// Case-insensitive; a missing text sorts before a present one.
int32_t CompareOptional(const char* a, const char* b) {
    // Two missing texts give 0 and so count as equal; a present a against a missing b gives 1, the
    // reverse -1.
    if (a == nullptr || b == nullptr) {
        return (a != nullptr) - (b != nullptr);
    }
    return StrCompareNoCase(a, b);
}

// A stored empty string comes back as a missing text. Write stores a missing text as an empty
// string, so the two states are one in the file.
bool ReadOptionalString(FileObj* stream, OptionalText& out) {
    char buffer[kStringBuffer];
    const int32_t n = stream->GetString(buffer, kStringBuffer);
    if (n < 0) {
        return false;
    }
    if (n == 0) {
        out.reset();
    } else {
        out = std::string_view(buffer);
    }
    return true;
}

}  // namespace

CmpPin::CmpPin() {
    SetKind(ObjKind::kComponentPin);
}

// Defined here, where AttrMgr.h is included, because the header only forward-declares AttrMgr and
// the unique_ptr needs the full type to delete it.
CmpPin::~CmpPin() = default;

// Returns the length of what landed in the buffer, so a cut name gives the cut length; a pin
// without a name gives an empty string and 0.
int CmpPin::GetName(char* buffer, int32_t maxLength, int32_t) const {
    if (buffer == nullptr || maxLength < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    StrCopyBounded(buffer, name ? name->c_str() : "", maxLength);
    return static_cast<int>(std::strlen(buffer));
}

std::string CmpPin::GetNameString() const {
    return std::string(*name);
}

bool CmpPin::SetDesignator(const char* text) {
    if (text == nullptr) {
        designator.reset();
    } else {
        designator = text;
    }
    return true;
}

bool CmpPin::SetPinName(const char* text) {
    if (text == nullptr) {
        name.reset();
    } else {
        name = text;
    }
    return true;
}

// Part numbers of real parts start at 1. -1 marks a pin common to several parts, and 0 together
// with type kMaxPinType marks a power pin.
void CmpPin::SetPartNumber(int32_t n) {
    ZASSERT(n >= -1);
    partNumber = n;
}

void CmpPin::SetSymbolPinNumber(int32_t n) {
    ZASSERT(n >= 0);
    symbolPinNumber = n;
}

void CmpPin::SetPinType(int32_t n) {
    ZASSERT(n >= 0 && n <= kMaxPinType);
    pinType = n;
}

// Stops at the first difference, so a pin that differs in both part and name reports 5808, not
// 5814. Not const, because the code is stored in this pin; other is left unchanged. Attributes are
// not compared.
bool CmpPin::IsSameAs(const CmpPin* other) {
    auto differ = [this](int32_t code) {
        lastCompareCode = code;
        return false;
    };
    if (other == nullptr) {
        return differ(5807);
    }
    if (partNumber != other->partNumber) {
        return differ(5808);
    }
    // A power pin has no meaningful symbol pin, so two of them with symbol pins 0 and 4 still
    // match. Testing this pin alone is enough: the part is already known to be equal, and a
    // different type is caught below as 5812.
    const bool noSymbolPin = partNumber == 0 && pinType == kMaxPinType;
    if (!noSymbolPin && symbolPinNumber != other->symbolPinNumber) {
        return differ(5809);
    }
    if (pinEquivalence != other->pinEquivalence) {
        return differ(5810);
    }
    if (gateEquivalence != other->gateEquivalence) {
        return differ(5811);
    }
    if (pinType != other->pinType) {
        return differ(5812);
    }
    if (CompareOptional(GetDesignator(), other->GetDesignator()) != 0) {
        return differ(5813);
    }
    if (CompareOptional(GetPinName(), other->GetPinName()) != 0) {
        return differ(5814);
    }
    lastCompareCode = 0;
    return true;
}

CmpPin* CmpPin::Clone() const {
    auto* copy = new CmpPin();
    CopyTo(*copy);
    return copy;
}

// The target's attributes and lastCompareCode stay as they were, so a clone starts without
// attributes.
bool CmpPin::CopyTo(CmpPin& target) const {
    target.partNumber = partNumber;
    target.symbolPinNumber = symbolPinNumber;
    target.pinEquivalence = pinEquivalence;
    target.gateEquivalence = gateEquivalence;
    target.pinType = pinType;
    target.designator = designator;
    target.name = name;
    return true;
}

bool CmpPin::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Part and equivalences are written twice: first as bytes, then as 16-bit values at the end of
    // the record. The bytes cannot hold negatives: part -1 goes out as 255, and the later 16-bit
    // -1 restores it. Read depends on this exact field order.
    return stream->BeginRecord(kRecordType) && stream->PutString(GetDesignator() ? GetDesignator() : "") &&
           stream->PutString(GetPinName() ? GetPinName() : "") &&
           stream->PutByte(static_cast<uint8_t>(partNumber)) &&
           stream->PutInt16(static_cast<int16_t>(symbolPinNumber)) &&
           stream->PutByte(static_cast<uint8_t>(pinEquivalence)) &&
           stream->PutByte(static_cast<uint8_t>(gateEquivalence)) &&
           stream->PutInt16(static_cast<int16_t>(pinType)) &&
           stream->PutInt16(static_cast<int16_t>(partNumber)) &&
           stream->PutInt16(static_cast<int16_t>(pinEquivalence)) &&
           stream->PutInt16(static_cast<int16_t>(gateEquivalence)) && stream->EndRecord();
}

bool CmpPin::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    // The numbers are read into locals first, so a record that breaks off leaves the pin's numbers
    // unchanged, though its texts may already be replaced.
    uint8_t part = 0;
    uint8_t pinEq = 0;
    uint8_t gateEq = 0;
    int16_t symbolPin = 0;
    int16_t type = 0;
    if (!ReadOptionalString(stream, designator) || !ReadOptionalString(stream, name) ||
        !stream->GetByte(&part) || !stream->GetInt16(&symbolPin) || !stream->GetByte(&pinEq) ||
        !stream->GetByte(&gateEq) || !stream->GetInt16(&type)) {
        return false;
    }
    partNumber = part;
    symbolPinNumber = symbolPin;
    pinEquivalence = pinEq;
    gateEquivalence = gateEq;
    // A stored type that is none of the pin types reads as the unknown type, as every form
    // that shows or writes the pin takes it.
    pinType = type >= 0 && type <= kMaxPinType ? type : 0;
    // The wide forms follow in newer records, each only after the one before it.
    int16_t wide = 0;
    // A record that ends here is still valid and keeps the byte values. Otherwise the wide value
    // wins: a swap value of -3 arrives as byte 253 and is corrected to -3.
    if (stream->GetInt16(&wide)) {
        partNumber = wide;
        if (stream->GetInt16(&wide)) {
            pinEquivalence = wide;
            if (stream->GetInt16(&wide)) {
                gateEquivalence = wide;
            }
        }
    }
    return true;
}
