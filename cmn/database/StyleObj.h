// The base of pad, via and text styles: a set member with a second name and what a style
// manager needs to reuse, merge and rename styles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/database/SetObj.h"

class StyleObj : public SetObj {
public:
    static constexpr uint8_t kSecondNameRecordType = 0x1E;
    static constexpr int32_t kMaxStyleName = 20;
    static constexpr int32_t kMaxSecondName = 255;

    StyleObj();
    explicit StyleObj(int16_t index);
    ~StyleObj() override;

    // Names of more than 20 characters are refused.
    bool SetName(const char* name) override;
    // The second-name record must be the current one; the set-member record follows it.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // Whether the other style defines the same thing.
    virtual bool IsSameStyle(const StyleObj& other) const = 0;
    // A digest of what IsSameStyle compares, for a quick reject: when two styles both give
    // one and the digests differ, neither is the same style as the other. False when the
    // style gives none (it is then always compared).
    virtual bool GetSameStyleKey(uint64_t* key) const {
        (void)key;
        return false;
    }
    // Whether any object of the design (or the environment's defaults) refers to the style.
    virtual bool IsInUse() const = 0;
    // Lets every user update itself after the style changed; false at the first failure.
    virtual bool UpdateUsers() = 0;
    // Switches every user of this style to the other one.
    virtual void ReplaceWith(StyleObj* other) = 0;

    int GetSecondName(char* buffer, int32_t maxLength) const;
    bool SetSecondName(const char* text);
    // The second name is set only while the style has none.
    bool SetNames(const char* name, const char* secondName);
    // Gives up both texts without freeing them (they went to another style).
    void DetachNames();
    bool HasSecondName() const { return secondName != nullptr; }
    const char* GetSecondNameText() const { return secondName.get(); }

    // Numbers the name: "Default" becomes "Default [1]", "Default [1]" becomes "Default [2]".
    bool MakeUniqueName();

protected:
    std::unique_ptr<char[]> secondName;
};

// The name MakeUniqueName gives after the given one (at most 20 characters); false when a
// number in the suffix has more than 11 digits.
bool NextUniqueStyleName(const char* name, std::string* out);
