// The cross-probing service of a viewer: at once the server of its own service ("PCB", "SCH")
// with a table of named topics, and a client of its partner's service, with one conversation
// per topic to the partner's topic of the same name, through which a topic pokes its data.
// Transactions that other programs send to this viewer's topics arrive at DdeCallback.
//
// A topic without a conversation looks for its partner again when it pokes (the partner may
// have started, or been busy, when this viewer started or registered), and once a partner that
// runs cannot be reached the manager says so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/Backend.h"
#include "platform/ipc/TopicService.h"

class TopicObj;

struct TopicEntry {
    TopicObj* topic = nullptr;  // not owned: the application makes and deletes it
    plat::ConversationId client = 0;
    plat::ConversationId server = 0;
    std::string topicName;
    std::optional<std::string> partnerService;
    // A partner that runs but did not take the conversation: not asked again before this
    // (monotonic milliseconds), and told once.
    int64_t retryAfter = 0;
    bool told = false;
};

class TopicMgr {
public:
    // The DDE answer to data that was taken.
    static constexpr uint32_t kAcknowledged = 0x8000;

    // Incoming frames are served through the current backend.
    TopicMgr();
    // Through a watcher of the caller's (a program or test without a window system).
    explicit TopicMgr(plat::DescriptorWatcher& watcher);
    // The table must be empty by now.
    ~TopicMgr();
    TopicMgr(const TopicMgr&) = delete;
    TopicMgr& operator=(const TopicMgr&) = delete;

    // The service in the per-user runtime folder; false without one (Problem says why), and
    // the viewer goes on without cross-probing.
    bool Init(const char* service);
    bool IsInitialized() const { return service_.has_value(); }
    const std::string& Problem() const { return problem_; }

    bool AddTopic(TopicObj* topic);
    bool RemoveTopic(TopicObj* topic);
    // Connects every topic, then serves the service and tells the partners that run of it,
    // waiting for none of them.
    void RegisterService();
    void UnregisterService();

    void Connect(const char* topicName);
    void ConnectAll();
    void Disconnect(const char* topicName);
    void DisconnectAll();

    // Pokes the data to the partner's topic of the name; true when the partner took it. False
    // at once without a conversation.
    bool Poke(const char* topicName, const char* item, const uint8_t* data, int32_t size);

    TopicEntry* FindTopic(const char* name);
    TopicObj* GetTopic(const char* name);
    TopicEntry* FindByConversation(plat::ConversationId server);
    size_t TopicCount() const { return entries_.size(); }

    plat::TopicReply DdeCallback(const plat::TopicTransaction& transaction);

    plat::TopicService& Service() { return transport_; }

    // Where the manager says that a partner that runs cannot be reached; by default nowhere.
    void SetTell(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }
    // How long a partner that did not answer is left alone.
    static constexpr int64_t kRetryMs = 3000;

private:
    // The topics' names in table order.
    std::vector<std::string> TopicNames() const;
    plat::TopicReply OnConnect(const plat::TopicTransaction& transaction);
    void OnDisconnect(plat::ConversationId conversation);
    // The entry's conversation with its partner, opened now when it has none; false without.
    bool Connected(const char* topicName);

    plat::CurrentBackendWatcher backendWatcher_;
    plat::TopicService transport_;
    std::vector<std::unique_ptr<TopicEntry>> entries_;
    std::optional<std::string> service_;
    std::string problem_;
    std::function<void(const std::string&)> tell_;
    // While another service's registration is answered by connecting to it.
    bool answeringRegistration_ = false;
};

// The process's manager while one exists; null otherwise.
TopicMgr* TheTopicMgr();

// What a viewer tells with: on standard error after the program's name, and on the main
// frame's message bar.
std::function<void(const std::string&)> TellCrossProbing(const char* program);
