#pragma once
// The exported typed tree class: parameters and property values of tree nodes read and added
// as booleans, 32-bit numbers, date-times and texts, "system" properties (names beginning
// with "__") hidden from the user-property walk, and node names of bounded length.

#include <cstdint>
#include <string>

#include "ckelp/CKelp.h"

// A calendar date and time of day; the zero date-time is 30 December 1899, midnight.
struct CKELP_API CKelpDateTime {
    int32_t year = 1899;
    int32_t month = 12;
    int32_t day = 30;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;

    bool operator==(const CKelpDateTime& other) const = default;
    // Whether the fields make a real date (years 100 to 9999) and time of day.
    bool IsValid() const;
};

class CKELP_API CKelpEx : public CKelp {
public:
    static constexpr const char* kSystemPrefix = "__";
    // An empty text property value is stored as this, and read back as empty.
    static constexpr const char* kEmptyValue = "__";
    static constexpr int32_t kMaxNodeName = 250;

    CKelpEx();
    explicit CKelpEx(uint32_t node);
    CKelpEx(CKelpEx& other);
    CKelpEx(CKelpEx* other);
    virtual ~CKelpEx();

    bool Attach(uint32_t node);
    bool Attach(CKelp& other);
    void ChangeNodeName(const char* name);

    // append: after the last child; else before the first. Names over 250 characters are
    // not added.
    void AddChildNode(bool append, const char* name);
    void AddChildNode(bool append, int32_t name);
    void AddSiblingNode(bool unused, const char* name);
    void AddSiblingNode(bool unused, int32_t name);

    bool AddParmVal(const char* text);
    bool AddParmVal(int32_t value);
    bool AddParmVal(uint32_t value);
    bool AddParmVal(bool value);
    bool AddParmVal(const CKelpDateTime& value);
    // The parameter after the current one.
    bool NextParm(std::string& out);
    bool NextParm(int32_t& out);
    bool NextParm(uint32_t& out);
    bool NextParm(CKelpDateTime& out);
    bool NextParm(bool& out);

    bool AddProp(const char* name);
    bool AddProp(int32_t name);
    bool AddPropVal(const char* text);
    bool AddPropVal(int32_t value);
    bool AddPropVal(uint32_t value);
    bool AddPropVal(bool value);
    bool AddPropVal(const CKelpDateTime& value);
    bool FirstUserProp(std::string& out);
    bool NextUserProp(std::string& out);
    bool FirstPropValNoIncr(const char* name);
    bool FirstPropValNoIncr(int32_t name);
    bool FirstPropVal(const char* name, std::string& out);
    bool FirstPropVal(const char* name, int32_t& out);
    bool FirstPropVal(const char* name, uint32_t& out);
    bool FirstPropVal(const char* name, CKelpDateTime& out);
    bool FirstPropVal(const char* name, bool& out);
    bool NextPropVal(std::string& out);
    bool NextPropVal(int32_t& out);
    bool NextPropVal(uint32_t& out);
    bool NextPropVal(CKelpDateTime& out);
    bool NextPropVal(bool& out);

private:
    static bool HasSystemPrefix(const char* text);
    static bool Convert(const char* text, bool& out);
    static bool Convert(bool value, std::string& out);
    // The leading decimal number, as the C library's atoi reads it, held at the 32-bit ends.
    static bool Convert(const char* text, int32_t& out);
    static bool Convert(const char* text, uint32_t& out);
    static bool Convert(int32_t value, std::string& out);
    static bool Convert(uint32_t value, std::string& out);
    static bool Convert(const char* text, CKelpDateTime& out);
    static bool Convert(const CKelpDateTime& value, std::string& out);
};
