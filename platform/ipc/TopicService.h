// The topic service through which the viewers cross-probe, in the shape of DDE's management
// library: a program initialises it with a callback, registers its service name, connects to
// another program's service on a topic and runs transactions (pokes) on the conversation;
// what other programs send arrives at the callback.
//
// Each registered service listens on SERVICE-PID.topics in the per-user runtime folder. A
// connection is one conversation: a connect goes to the newest live socket of the partner
// service (stale sockets are removed). A registration is told to the live sockets of the
// services named, without waiting for any of them: a receiver answers it by connecting. Every
// peer is checked to be the same user. A transaction waits at most its time-out for the
// answer and meanwhile serves the program's own incoming frames, so that two programs poking
// each other at the same moment both get through. Names are bytes, at most 99 of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc/DescriptorWatcher.h"
#include "platform/ipc/TopicFrame.h"
#include "platform/ipc/UniqueFd.h"

namespace plat {

using ConversationId = uint64_t;  // 0: none

inline constexpr int kTopicTimeoutMs = 1000;

struct TopicTransaction {
    uint16_t type = 0;  // as TopicTransactionOf gives it
    uint16_t format = kTopicFormatText;
    ConversationId conversation = 0;
    std::string_view topic;
    // The item; for a connect or a register, the service named (empty when none).
    std::string_view item;
    std::span<const uint8_t> data;
    // The peer is this same instance of the service.
    bool sameInstance = false;
};

struct TopicReply {
    uint32_t result = 0;
    std::vector<uint8_t> data;
};

// Service names make socket names: 1 to 99 letters, digits or underscores.
bool IsTopicServiceName(std::string_view name);

// Why a connect gave no conversation.
enum class ConnectFailure {
    None,
    NoService,  // no socket of the service takes connections: it does not run
    NoAnswer,   // it runs, but did not take the connection or answer in time (stopped, busy)
    Closed,     // it runs, and closed the connection unanswered (it has no descriptor left)
    Refused,    // it answered: it does not take the topic
};
// What a failed connect to the service on the topic says, as a clause ("SCH runs but ...").
std::string DescribeConnectFailure(std::string_view service, std::string_view topic,
                                   ConnectFailure failure);

class TopicService {
public:
    using Callback = std::function<TopicReply(const TopicTransaction&)>;

    // Without a watcher incoming frames are served by ServeWaiting and inside transactions.
    explicit TopicService(DescriptorWatcher* watcher);
    ~TopicService();
    TopicService(const TopicService&) = delete;
    TopicService& operator=(const TopicService&) = delete;

    // The folder where the services' sockets lie, and the callback.
    bool Initialize(const std::string& folder, Callback callback);
    // Ends every conversation and the service.
    void Uninitialize();
    bool IsInitialized() const { return initialized_; }

    // Listens as the service. False when the name is no service name or the socket cannot be
    // made (the reason in the problem).
    bool RegisterService(const std::string& service, std::string* problem = nullptr);
    // Tells each live socket of the services that this one is there, sending and waiting for
    // nothing more; a receiver connects back when it wants a conversation.
    void TellRegistered(const std::vector<std::string>& services);
    void UnregisterService();
    const std::string& SocketPath() const { return path_; }

    // A conversation with the newest live socket of the service on the topic; 0 when there is
    // none, it does not answer in time, or it refuses the topic (the failure says which).
    ConversationId Connect(std::string_view service, std::string_view topic,
                           int timeoutMs = kTopicTimeoutMs, ConnectFailure* failure = nullptr);
    void Disconnect(ConversationId conversation);
    bool IsConnected(ConversationId conversation) const;
    // Connected and the partner has not hung up (looked at without reading).
    bool IsAlive(ConversationId conversation) const;

    // The partner's answer; nothing when the conversation is gone, is already waiting for an
    // answer, or the partner did not answer in time (the conversation then ends, since an
    // answer that comes late would be taken for the next one's).
    std::optional<TopicReply> Transact(ConversationId conversation, uint16_t type,
                                       std::string_view item, std::span<const uint8_t> data,
                                       int timeoutMs = kTopicTimeoutMs);

    // Serves the connections and frames waiting now, without waiting.
    void ServeWaiting();

private:
    struct Peer {
        UniqueFd fd;
        ConversationId id = 0;
        bool client = false;        // a conversation this program opened
        bool confirmed = false;     // a server conversation whose connect was accepted
        bool waiting = false;       // a client conversation in a transaction
        bool sameInstance = false;
        std::string topic;
    };

    Peer* FindPeer(ConversationId id) const;
    Peer* FindPeerByFd(int fd) const;
    ConversationId AddPeer(UniqueFd fd, bool client);
    // Closes the conversation; the callback hears of it unless told not to.
    void DropPeer(ConversationId id, bool tell = true);
    void Watch(const Peer& peer);
    void OnListenerReadable();
    void OnPeerReadable(int fd);
    // Serves one waiting frame of a server conversation; false when none was there.
    bool ServeOne(ConversationId id);
    void Answer(ConversationId id, const TopicReply& reply);
    TopicReply Dispatch(Peer& peer, const TopicFrameView& frame);
    bool Send(Peer& peer, uint16_t type, std::initializer_list<std::string_view> names,
              std::span<const uint8_t> data);
    // The answer; none when the time ran out or (closed set) the partner hung up first.
    std::optional<TopicReply> WaitForAnswer(ConversationId id, int timeoutMs,
                                            bool* closed = nullptr);
    std::vector<std::string> SocketsOf(std::string_view service) const;
    // A connection to the socket; one nobody listens on is removed. The error as ConnectLocal
    // gives it.
    static UniqueFd ConnectLive(const std::string& path, int timeoutMs, int* error = nullptr);

    DescriptorWatcher* watcher_;
    Callback callback_;
    bool initialized_ = false;
    std::string folder_;
    // Names this instance in its connects, so that one of its own is told apart.
    std::string instance_;
    std::string service_;
    std::string path_;
    UniqueFd listener_;
    // Lets a waiting connection be taken and refused when no descriptor is left.
    UniqueFd reserve_;
    std::vector<std::unique_ptr<Peer>> peers_;
    // A frame buffer kept between frames (filling one anew for each cost more than serving
    // it); a frame served inside another's callback takes one of its own.
    std::vector<uint8_t> spareFrame_;
    ConversationId nextId_ = 1;
    int32_t depth_ = 0;
};

}  // namespace plat
