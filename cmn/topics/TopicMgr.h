// The cross-probing service of a viewer: at once the server of its own service ("PCB", "SCH")
// with a table of named topics, and a client of its partner's service, with one conversation
// per topic to the partner's topic of the same name, through which a topic pokes its data.
// Transactions that other programs send to this viewer's topics arrive at DdeCallback.
#pragma once

#include <cstdint>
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
    // Connects every topic, then serves the service and tells the other services of it.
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

private:
    // The topics' names in table order.
    std::vector<std::string> TopicNames() const;
    plat::TopicReply OnConnect(const plat::TopicTransaction& transaction);
    void OnDisconnect(plat::ConversationId conversation);

    plat::CurrentBackendWatcher backendWatcher_;
    plat::TopicService transport_;
    std::vector<std::unique_ptr<TopicEntry>> entries_;
    std::optional<std::string> service_;
    std::string problem_;
};

// The process's manager while one exists; null otherwise.
TopicMgr* TheTopicMgr();
