// A scripted cross-probing partner: a service of its own (the schematic's "SCH" by default)
// with the highlight topic, which records every poke it takes (item, name and code of a
// 33-byte value) and pokes the other viewer's topic. It serves through its own poll set:
// call Serve while waiting for the other side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/topics/TopicMgr.h"
#include "cmn/topics/TopicObj.h"
#include "cmn/view/HighlightValue.h"
#include "platform/ipc/DescriptorWatcher.h"

namespace test {

struct ReceivedPoke {
    std::string item;
    std::string name;
    int32_t code = 0;  // 0 also for an item without a value
    int32_t size = 0;
};

class TopicPartner {
public:
    explicit TopicPartner(const char* service = "SCH", const char* partnerService = "PCB")
        : topic_(this, partnerService), manager_(polls_) {
        ok_ = manager_.Init(service) && manager_.AddTopic(&topic_);
        if (ok_) {
            manager_.RegisterService();
        }
    }
    ~TopicPartner() {
        if (ok_) {
            manager_.UnregisterService();
            manager_.RemoveTopic(&topic_);
        }
    }
    TopicPartner(const TopicPartner&) = delete;
    TopicPartner& operator=(const TopicPartner&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Problem() const { return manager_.Problem(); }
    // Whether a conversation to the other viewer's topic is open.
    bool Connected() { return ok_ && manager_.FindTopic(highlight::kPartnerTopic)->client != 0; }
    void Serve(int milliseconds) { polls_.PollOnce(milliseconds); }
    bool ServeUntil(const std::function<bool()>& done, int milliseconds) {
        return polls_.PollUntil(done, milliseconds);
    }

    // Pokes a net or component (item "NET" or "COMPONENT") with its code, or "NONE".
    bool PokeValue(const char* item, const std::string& name, int16_t code) {
        const std::vector<uint8_t> value = highlight::EncodeValue(name, code);
        return manager_.Poke(highlight::kPartnerTopic, item, value.data(),
                             static_cast<int32_t>(value.size()));
    }
    bool PokeNone() { return manager_.Poke(highlight::kPartnerTopic, highlight::kItemNone, nullptr, 0); }

    std::vector<ReceivedPoke> received;
    // What the topic answers the pokes it takes.
    bool acknowledge = true;

private:
    class Topic : public TopicObj {
    public:
        Topic(TopicPartner* owner, const char* partnerService) : owner_(owner) {
            SetNames(highlight::kPartnerTopic, partnerService);
        }
        bool Poke(const char* item, const uint8_t* data, int32_t size) override {
            ReceivedPoke poke{item != nullptr ? item : "", "", 0, size};
            int16_t code = 0;
            if (highlight::DecodeValue(data, size, poke.name, code)) {
                poke.code = code;
            }
            owner_->received.push_back(poke);
            return owner_->acknowledge;
        }
        bool Request(const char*, std::vector<uint8_t>*) override { return false; }

    private:
        TopicPartner* owner_;
    };

    plat::PollSet polls_;
    Topic topic_;
    TopicMgr manager_;
    bool ok_ = false;
};

}  // namespace test
