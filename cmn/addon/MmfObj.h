// The base of the endpoints that outside programs reach through the add-on channel: a name by
// which a client finds it, and the call that answers in the client's block.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class MmfObj {
public:
    MmfObj() = default;
    virtual ~MmfObj() = default;
    MmfObj(const MmfObj&) = delete;
    MmfObj& operator=(const MmfObj&) = delete;

    // Runs the named function on the argument bytes and puts the answer into the output
    // buffer; false when the call was not carried out (bad arguments, an answer too large).
    virtual bool Call(const char* function, const uint8_t* arguments, int32_t argumentSize,
                      uint8_t* output, int32_t capacity, int32_t* outputSize) = 0;
    // Another client has taken the endpoint over.
    virtual void OnReattach() {}
    // Whether a second client may take the endpoint over while one is attached.
    virtual bool CanReattach() { return false; }
    // The attached client went away without detaching (its connection closed).
    virtual void OnClientGone() {}

    // Copies the name cut to size - 1 characters and returns its length; an unnamed endpoint
    // gives "" and 0. A null buffer or a size below 1 is an internal error and gives 0.
    int32_t GetName(char* buffer, int32_t size) const;
    const std::optional<std::string>& Name() const { return name_; }

protected:
    void SetName(const std::string& name) { name_ = name; }

private:
    std::optional<std::string> name_;
};
