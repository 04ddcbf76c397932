// A topic of the cross-probing service: its name, the partner program's service it connects
// to, the items it serves to advise loops (none in these viewers) and the items it asks its
// partner for. The derived topic handles what is poked to it and what is requested of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TopicObj {
public:
    TopicObj() = default;
    virtual ~TopicObj() = default;
    TopicObj(const TopicObj&) = delete;
    TopicObj& operator=(const TopicObj&) = delete;

    // The data poked (or advised) to the topic for the item; true when it was taken.
    virtual bool Poke(const char* item, const uint8_t* data, int32_t size) = 0;
    // The data of a request for the item; false when the topic gives none.
    virtual bool Request(const char* item, std::vector<uint8_t>* data) = 0;

    // The name is required (an empty one is an internal error and false); an empty partner
    // service clears it.
    bool SetNames(const char* name, const char* partnerService);
    // The text copied (at most length - 1 characters, always terminated) and its length; 0 and
    // "" when unset. A missing buffer or a length below 1 is an internal error and 0.
    int32_t GetName(char* buffer, int32_t length) const;
    int32_t GetPartnerService(char* buffer, int32_t length) const;
    const std::optional<std::string>& Name() const { return name_; }
    const std::optional<std::string>& PartnerService() const { return partner_; }

    // True when listed already (case aside) or appended; an empty name is an internal error.
    bool AddClientItem(const char* name);
    // The client items in order; null at the end.
    const char* FirstClientItem();
    const char* NextClientItem();
    // The item whose text equals the name, case aside; null when none (an empty name is an
    // internal error).
    const std::string* FindServedItem(const char* name) const;
    const std::string* FindClientItem(const char* name) const;
    bool HasServedItem(const char* name) const;

private:
    std::optional<std::string> name_;
    std::optional<std::string> partner_;
    std::vector<std::string> servedItems_;
    std::vector<std::string> clientItems_;
    size_t clientCursor_ = 0;
};
