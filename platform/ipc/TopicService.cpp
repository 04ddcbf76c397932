// The topic service.
#include "platform/ipc/TopicService.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/ipc/LittleEndian.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/SocketFolder.h"

namespace plat {
namespace {

// RegisterService makes sockets with this suffix and SocketsOf searches for it, so programs find
// each other only while they agree on it.
constexpr std::string_view kSuffix = ".topics";
// How deep transactions may nest inside the callbacks of served frames; deeper ones still wait
// for their own answer but serve nothing else.
constexpr int32_t kMostServingDepth = 4;

std::vector<uint8_t> ResultBytes(const TopicReply& reply) {
    // The result takes the first 4 bytes and the reply's data follows, which is how WaitForAnswer
    // takes an answer apart.
    std::vector<uint8_t> bytes(4 + reply.data.size());
    PutLittle(bytes.data(), reply.result);
    std::copy(reply.data.begin(), reply.data.end(), bytes.begin() + 4);
    return bytes;
}

}  // namespace

bool IsTopicServiceName(std::string_view name) {
    return !name.empty() && name.size() <= kTopicLongestName &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
           });
}

std::string DescribeConnectFailure(std::string_view service, std::string_view topic,
                                   ConnectFailure failure) {
    const std::string name(service);
    switch (failure) {
        case ConnectFailure::None:
            return name + " took the topic " + std::string(topic);
        case ConnectFailure::NoService:
            return "no " + name + " of this user runs";
        case ConnectFailure::NoAnswer:
            return name + " runs but did not answer within " + std::to_string(kTopicTimeoutMs) +
                   " ms (it is stopped or busy)";
        case ConnectFailure::Closed:
            return name + " runs but closed the connection without an answer (it may have no "
                          "descriptor left)";
        case ConnectFailure::Refused:
            return name + " runs but did not take the topic " + std::string(topic);
    }
    // Reached only by a value that is none of the enumerators.
    return name;
}

TopicService::TopicService(DescriptorWatcher* watcher) : watcher_(watcher) {
    // The counter is shared by the services of the process, so two of them get different names,
    // such as "4711.1" and "4711.2", although their process id is the same.
    static uint32_t instances = 0;
    instance_ = std::to_string(::getpid()) + "." + std::to_string(++instances);
}

TopicService::~TopicService() {
    Uninitialize();
}

bool TopicService::Initialize(const std::string& folder, Callback callback) {
    // Initialising again first ends what was there, even when the new arguments are then refused.
    Uninitialize();
    if (folder.empty() || !callback) {
        return false;
    }
    folder_ = folder;
    callback_ = std::move(callback);
    initialized_ = true;
    return true;
}

void TopicService::Uninitialize() {
    // The service goes first, while the callback is still set, so confirmed conversations opened
    // by others are reported as ended. The peers left after that are closed without a call. This
    // also holds in the destructor, so what the callback uses must outlive the service or be
    // released after Uninitialize.
    UnregisterService();
    while (!peers_.empty()) {
        DropPeer(peers_.back()->id, false);
    }
    initialized_ = false;
    callback_ = nullptr;
    folder_.clear();
}

bool TopicService::RegisterService(const std::string& service, std::string* problem) {
    std::string ignored;
    std::string& why = problem != nullptr ? *problem : ignored;
    if (!initialized_ || !IsTopicServiceName(service)) {
        why = "\"" + service + "\" is no service name";
        return false;
    }
    // The old service is given up before the new socket is made. If listening then fails, the
    // program is left with no service at all.
    UnregisterService();
    const std::string path =
        folder_ + "/" + service + "-" + std::to_string(::getpid()) + std::string(kSuffix);
    // The process id in the file name keeps two programs that offer the same service apart, and
    // FindSockets reads it back.
    listener_ = ListenLocal(path, &why);
    if (!listener_) {
        return false;
    }
    reserve_ = OpenReserveDescriptor();
    if (watcher_ != nullptr) {
        watcher_->WatchReadable(listener_.Get(), [this] { OnListenerReadable(); });
    }
    service_ = service;
    path_ = path;
    return true;
}

void TopicService::UnregisterService() {
    if (!listener_) {
        return;
    }
    // The descriptor is unwatched while it is still open, since its number can be given to another
    // file once it is closed.
    if (watcher_ != nullptr) {
        watcher_->Unwatch(listener_.Get());
    }
    listener_.Reset();
    reserve_.Reset();
    ::unlink(path_.c_str());
    path_.clear();
    service_.clear();
    // The conversations other programs opened with this service end with it.
    std::vector<ConversationId> served;
    // The ids are gathered first because DropPeer takes entries out of the list and may run the
    // callback, which can change it further. Conversations this program opened are kept.
    for (const std::unique_ptr<Peer>& peer : peers_) {
        if (!peer->client) {
            served.push_back(peer->id);
        }
    }
    for (ConversationId id : served) {
        DropPeer(id);
    }
}

std::vector<std::string> TopicService::SocketsOf(std::string_view service) const {
    // Every socket but the service's own: a second service of this program is a partner too.
    std::vector<std::string> paths;
    // Parsed process ids are not negative, so -1 leaves out no process; the comparison of paths
    // below leaves out the service's own socket alone.
    for (FoundSocket& socket : FindSockets(folder_, service, kSuffix, -1)) {
        if (socket.path != path_) {
            paths.push_back(std::move(socket.path));
        }
    }
    return paths;
}

UniqueFd TopicService::ConnectLive(const std::string& path, int timeoutMs, int* error) {
    int why = 0;
    // Only a refused connection counts as proof of a stale socket. A time-out or a busy listener
    // gives another error and leaves the file alone.
    UniqueFd fd = ConnectLocal(path, timeoutMs, &why);
    // Nobody listens on it: its program ended without removing it.
    if (!fd && why == ECONNREFUSED) {
        RemoveStaleSocket(path);
    }
    if (error != nullptr) {
        *error = why;
    }
    return fd;
}

void TopicService::TellRegistered(const std::vector<std::string>& services) {
    if (!listener_) {
        return;
    }
    TopicFrameView frame;
    frame.type = kTopicRegister;
    frame.names[frame.nameCount++] = service_;
    std::vector<uint8_t> bytes;
    // The frame is the same for each receiver, so it is encoded once. It carries the service's
    // name alone, which is the single name Dispatch expects of a register.
    if (!EncodeTopicFrame(frame, &bytes)) {
        return;
    }
    for (const std::string& service : services) {
        if (!IsTopicServiceName(service)) {
            continue;
        }
        for (const std::string& path : SocketsOf(service)) {
            // A socket that takes nothing now (stopped, busy) is not waited for: it learns of
            // this service when it next connects.
            if (UniqueFd fd = ConnectLive(path, 0)) {
                // The connection closes at the end of this block without reading an answer. On the
                // receiving side it was never confirmed, so its end is not reported to the
                // callback there.
                SendPacket(fd.Get(), bytes, -1, 0);
            }
        }
    }
}

ConversationId TopicService::Connect(std::string_view service, std::string_view topic,
                                     int timeoutMs, ConnectFailure* failure) {
    ConnectFailure ignored = ConnectFailure::None;
    ConnectFailure& why = failure != nullptr ? *failure : ignored;
    // Stands until a socket proves otherwise, so it is also the failure for bad arguments and for
    // a service that was not initialised.
    why = ConnectFailure::NoService;
    if (!initialized_ || !IsTopicServiceName(service) || topic.size() > kTopicLongestName) {
        return 0;
    }
    // The paths come newest first. The loop goes on to the next one only when no connection is
    // made; once connected, each way through the body returns.
    for (const std::string& path : SocketsOf(service)) {
        int error = 0;
        UniqueFd fd = ConnectLive(path, timeoutMs, &error);
        if (!fd) {
            // One that is there but takes no connection now runs all the same; an older
            // socket may still answer.
            if (error == EAGAIN) {
                why = ConnectFailure::NoAnswer;
            }
            continue;
        }
        // The newest live socket is the partner, whatever it answers.
        const ConversationId id = AddPeer(std::move(fd), true);
        FindPeer(id)->topic = std::string(topic);
        // Dispatch reads the names in this order: topic, service, instance. The instance lets the
        // receiving service notice a connection from itself.
        if (!Send(*FindPeer(id), kTopicConnect, {topic, service, instance_}, {})) {
            why = ConnectFailure::Closed;
            DropPeer(id, false);
            return 0;
        }
        bool closed = false;
        // Frames of other peers may be served in here and their callbacks may drop peers, so no
        // Peer pointer is kept across the call.
        const std::optional<TopicReply> reply = WaitForAnswer(id, timeoutMs, &closed);
        if (!reply || reply->result == 0) {
            why = !reply ? (closed ? ConnectFailure::Closed : ConnectFailure::NoAnswer)
                         : ConnectFailure::Refused;
            DropPeer(id, false);
            return 0;
        }
        // An accepted conversation can still be gone by now. The watcher gets the descriptor only
        // after the answer has been read, as WaitForAnswer polls for it by itself.
        if (Peer* peer = FindPeer(id)) {
            why = ConnectFailure::None;
            Watch(*peer);
            return id;
        }
        why = ConnectFailure::Closed;
        return 0;
    }
    return 0;
}

void TopicService::Disconnect(ConversationId conversation) {
    // Conversations opened by the other side are left alone, and the callback is not told, since
    // the caller ends this one itself.
    if (Peer* peer = FindPeer(conversation); peer != nullptr && peer->client) {
        DropPeer(conversation, false);
    }
}

bool TopicService::IsConnected(ConversationId conversation) const {
    return FindPeer(conversation) != nullptr;
}

bool TopicService::IsAlive(ConversationId conversation) const {
    const Peer* peer = FindPeer(conversation);
    if (peer == nullptr) {
        return false;
    }
    // Outside a transaction a partner that is there has nothing to say.
    pollfd entry = {peer->fd.Get(), POLLIN | POLLRDHUP, 0};
    // The poll returns at once, and 0 means neither data nor a hang-up is there. During a
    // transaction readable data may be the awaited answer, so it is not taken as a sign of the
    // end.
    return peer->waiting || (::poll(&entry, 1, 0) == 0);
}

std::optional<TopicReply> TopicService::Transact(ConversationId conversation, uint16_t type,
                                                 std::string_view item,
                                                 std::span<const uint8_t> data, int timeoutMs) {
    Peer* peer = FindPeer(conversation);
    // These refusals leave the conversation as it is. The waiting flag matters when a callback
    // served during a transaction starts another on the same conversation: two answers on one
    // connection could not be told apart.
    if (peer == nullptr || !peer->client || peer->waiting || item.size() > kTopicLongestName ||
        data.size() > kTopicMostData) {
        return std::nullopt;
    }
    // A failed send ends the conversation, and the callback hears of it before the caller gets its
    // empty result.
    if (!Send(*peer, type, {item}, data)) {
        DropPeer(conversation);
        return std::nullopt;
    }
    return WaitForAnswer(conversation, timeoutMs);
}

std::optional<TopicReply> TopicService::WaitForAnswer(ConversationId id, int timeoutMs,
                                                      bool* closed) {
    bool ignored = false;
    bool& hungUp = closed != nullptr ? *closed : ignored;
    hungUp = false;
    Peer* peer = FindPeer(id);
    if (peer == nullptr) {
        hungUp = true;
        return std::nullopt;
    }
    peer->waiting = true;
    ++depth_;
    // The deadline is fixed once, so serving others does not extend it: with 1000 ms given and 300
    // spent on a partner's poke, the next poll waits at most 700.
    const int64_t deadline = MonotonicMilliseconds() + timeoutMs;
    std::optional<TopicReply> reply;
    bool ended = false;
    while (!ended) {
        // Looked up anew in each round, because a callback run in the round before may have
        // dropped the conversation.
        peer = FindPeer(id);
        if (peer == nullptr) {
            hungUp = true;
            break;
        }
        const int64_t left = deadline - MonotonicMilliseconds();
        if (left <= 0) {
            DropPeer(id);
            break;
        }
        std::vector<pollfd> entries = {pollfd{peer->fd.Get(), POLLIN, 0}};
        // The depth already counts this wait, so waits 1 to 4 serve incoming frames and a fifth
        // watches its own conversation alone. This bounds the recursion through ServeOne, the
        // callback and Transact.
        if (depth_ <= kMostServingDepth) {
            if (listener_) {
                entries.push_back(pollfd{listener_.Get(), POLLIN, 0});
            }
            // Other conversations opened by this program are not polled; one that is waiting is
            // read by its own WaitForAnswer further up the stack.
            for (const std::unique_ptr<Peer>& other : peers_) {
                if (!other->client) {
                    entries.push_back(pollfd{other->fd.Get(), POLLIN, 0});
                }
            }
        }
        // A time-out or an interrupting signal leads back to the top, where the time left is
        // worked out again.
        if (::poll(entries.data(), entries.size(), static_cast<int>(left)) <= 0) {
            continue;
        }
        // The awaited answer is looked at before the others' frames, and once it is taken those
        // stay queued for a later call.
        if (entries[0].revents != 0) {
            std::vector<uint8_t> buffer(kTopicLongestFrame + 1);
            ReceivedPacket packet;
            const Received received = ReceivePacket(entries[0].fd, buffer, &packet);
            if (received == Received::Nothing) {
                continue;
            }
            TopicFrameView frame;
            // Anything but a well-formed answer with at least the 4 result bytes ends the
            // conversation, since the two sides no longer agree on what comes next.
            if (received == Received::Closed || packet.truncated ||
                DecodeTopicFrame(std::span<const uint8_t>(buffer.data(), packet.size), &frame) !=
                    FrameCheck::Good ||
                frame.type != kTopicAnswer || frame.nameCount != 0 || frame.data.size() < 4) {
                hungUp = received == Received::Closed;
                DropPeer(id);
                break;
            }
            reply.emplace();
            reply->result = GetLittle<uint32_t>(frame.data.data());
            reply->data.assign(frame.data.begin() + 4, frame.data.end());
            ended = true;
            continue;
        }
        // The program's own incoming frames, so that a partner poking back gets its answer.
        for (size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].revents == 0) {
                continue;
            }
            // The peer is found by its descriptor again because serving an earlier entry may have
            // closed it. One frame is served per peer and round, so a busy partner cannot hold up
            // the look at the answer and the deadline.
            if (entries[i].fd == listener_.Get()) {
                OnListenerReadable();
            } else if (Peer* other = FindPeerByFd(entries[i].fd)) {
                ServeOne(other->id);
            }
        }
    }
    // The conversation may have been dropped on the way; the depth must go down in either case, or
    // later waits would stop serving.
    if (Peer* still = FindPeer(id)) {
        still->waiting = false;
    }
    --depth_;
    return reply;
}

void TopicService::ServeWaiting() {
    if (listener_) {
        OnListenerReadable();
    }
    // A copy of the ids is walked, since serving can add and remove peers; an id that is gone by
    // its turn is skipped.
    std::vector<ConversationId> served;
    for (const std::unique_ptr<Peer>& peer : peers_) {
        served.push_back(peer->id);
    }
    for (ConversationId id : served) {
        if (Peer* peer = FindPeer(id)) {
            OnPeerReadable(peer->fd.Get());
        }
    }
}

// The pointer holds until the peer is dropped. Peers are allocated singly, so growth of the list
// does not move them, but a callback may drop one: keep the id across calls and look it up again.
TopicService::Peer* TopicService::FindPeer(ConversationId id) const {
    for (const std::unique_ptr<Peer>& peer : peers_) {
        if (peer->id == id) {
            return peer.get();
        }
    }
    return nullptr;
}

TopicService::Peer* TopicService::FindPeerByFd(int fd) const {
    for (const std::unique_ptr<Peer>& peer : peers_) {
        if (peer->fd.Get() == fd) {
            return peer.get();
        }
    }
    return nullptr;
}

ConversationId TopicService::AddPeer(UniqueFd fd, bool client) {
    auto peer = std::make_unique<Peer>();
    peer->fd = std::move(fd);
    // Ids count up from 1 and are not given out again, so an old id finds nothing rather than a
    // newer conversation.
    peer->id = nextId_++;
    peer->client = client;
    const ConversationId id = peer->id;
    peers_.push_back(std::move(peer));
    return id;
}

void TopicService::Watch(const Peer& peer) {
    if (watcher_ != nullptr) {
        const int fd = peer.fd.Get();
        // The descriptor is captured instead of the peer, so an event for a peer already dropped
        // looks it up and finds nothing instead of following a dead pointer.
        watcher_->WatchReadable(fd, [this, fd] { OnPeerReadable(fd); });
    }
}

void TopicService::DropPeer(ConversationId id, bool tell) {
    const auto found = std::find_if(peers_.begin(), peers_.end(),
                                    [id](const auto& peer) { return peer->id == id; });
    if (found == peers_.end()) {
        return;
    }
    // The peer leaves the list before the callback runs, so the callback already sees the
    // conversation as gone and may itself connect or drop others. Unwatching comes before the
    // close, while the number still belongs to this peer.
    std::unique_ptr<Peer> peer = std::move(*found);
    peers_.erase(found);
    if (watcher_ != nullptr) {
        watcher_->Unwatch(peer->fd.Get());
    }
    // A connection from outside that never had a connect accepted was not known to the callback,
    // so its end is not reported.
    const bool conversation = peer->client || peer->confirmed;
    peer.reset();
    if (tell && conversation && callback_) {
        TopicTransaction ended;
        ended.type = kTopicDisconnect;
        ended.conversation = id;
        callback_(ended);
    }
}

void TopicService::OnListenerReadable() {
    int error = 0;
    // Connections are taken until none is left. Each starts as an unconfirmed server peer, from
    // which Dispatch takes a connect or a register but no poke.
    while (UniqueFd fd = AcceptLocal(listener_.Get(), &error)) {
        const ConversationId id = AddPeer(std::move(fd), false);
        Watch(*FindPeer(id));
    }
    // Out of descriptors, what waits is refused rather than left to keep the socket readable.
    if ((error == EMFILE || error == ENFILE) && !RefuseWaiting(listener_.Get(), reserve_) &&
        watcher_ != nullptr) {
        watcher_->Unwatch(listener_.Get());
    }
}

void TopicService::OnPeerReadable(int fd) {
    Peer* peer = FindPeerByFd(fd);
    if (peer == nullptr) {
        return;
    }
    if (peer->client) {
        // The bytes are the answer to a running transaction and are left for WaitForAnswer to
        // read.
        if (peer->waiting) {
            return;
        }
        // Outside a transaction a partner has nothing to say: it went away, or it is no
        // partner of ours.
        uint8_t probe[1];
        ReceivedPacket packet;
        // One byte of room is enough, as the content does not matter: a packet or a hang-up ends
        // the conversation, and only a wake-up with nothing to read leaves it open.
        if (ReceivePacket(fd, probe, &packet) != Received::Nothing) {
            DropPeer(peer->id);
        }
        return;
    }
    const ConversationId id = peer->id;
    // The id is kept rather than the pointer, since a served frame can drop the peer; ServeOne
    // then returns false and the loop ends.
    while (ServeOne(id)) {
    }
}

bool TopicService::ServeOne(ConversationId id) {
    Peer* peer = FindPeer(id);
    if (peer == nullptr) {
        return false;
    }
    // The frame's buffer is lent out while the callback sees what it holds.
    struct Lent {
        std::vector<uint8_t>& spare;
        std::vector<uint8_t> buffer;
        ~Lent() {
            if (spare.empty()) {
                spare = std::move(buffer);
            }
        }
    } lent{spareFrame_, std::move(spareFrame_)};
    spareFrame_.clear();
    std::vector<uint8_t>& buffer = lent.buffer;
    buffer.resize(kTopicLongestFrame + 1);
    ReceivedPacket packet;
    const Received received = ReceivePacket(peer->fd.Get(), buffer, &packet);
    if (received == Received::Nothing) {
        return false;
    }
    TopicFrameView frame;
    const FrameCheck check =
        received == Received::Closed || packet.truncated
            ? FrameCheck::Foreign
            : DecodeTopicFrame(std::span<const uint8_t>(buffer.data(), packet.size), &frame);
    if (check == FrameCheck::Foreign) {
        DropPeer(id);
        return false;
    }
    // A bad frame is answered with result 0 and the connection goes on, so the sender need not
    // wait out its time.
    const TopicReply reply = check == FrameCheck::Good ? Dispatch(*peer, frame) : TopicReply();
    Answer(id, reply);
    // A refused connect ends the connection once the refusal is on its way.
    peer = FindPeer(id);
    if (peer != nullptr && !peer->confirmed &&
        TopicTransactionOf(frame.type) == kTopicConnect) {
        DropPeer(id, false);
        return false;
    }
    return peer != nullptr;
}

void TopicService::Answer(ConversationId id, const TopicReply& reply) {
    Peer* peer = FindPeer(id);
    if (peer == nullptr) {
        return;
    }
    TopicReply sent = reply;
    // The result shares the data limit, which leaves 65532 bytes for the reply. A longer one is
    // sent as an empty reply with result 0, so the partner sees a refusal instead of a time-out.
    if (sent.data.size() > kTopicMostData - 4) {
        sent = TopicReply();
    }
    const std::vector<uint8_t> bytes = ResultBytes(sent);
    if (!Send(*peer, kTopicAnswer, {}, bytes)) {
        DropPeer(id);
    }
}

TopicReply TopicService::Dispatch(Peer& peer, const TopicFrameView& frame) {
    TopicTransaction transaction;
    transaction.type = TopicTransactionOf(frame.type);
    transaction.format = frame.format;
    transaction.conversation = peer.id;
    transaction.sameInstance = peer.sameInstance;
    // The peer may be destroyed during the callback, so afterwards only this copy of the id is
    // used to find it.
    const ConversationId id = peer.id;
    switch (transaction.type) {
        case kTopicConnect: {
            // Topic and service are required, while the instance is optional; without it the peer
            // counts as another instance.
            if (peer.confirmed || frame.nameCount < 2) {
                return TopicReply();
            }
            transaction.topic = frame.names[0];
            transaction.item = frame.names[1];
            // The connecting side names its instance: a connect from this very one is known.
            peer.sameInstance = frame.nameCount == 3 && frame.names[2] == instance_;
            transaction.sameInstance = peer.sameInstance;
            TopicReply reply = callback_(transaction);
            Peer* still = FindPeer(id);
            if (reply.result != 0 && still != nullptr) {
                // Set before the confirmation is reported, so the callback finds the conversation
                // established. The answer goes out only after both calls have returned, and the
                // partner is waiting until then.
                still->confirmed = true;
                still->topic = std::string(frame.names[0]);
                TopicTransaction confirm;
                confirm.type = kTopicConnectConfirm;
                confirm.conversation = id;
                confirm.topic = still->topic;
                confirm.item = service_;
                confirm.sameInstance = still->sameInstance;
                callback_(confirm);
            }
            return reply;
        }
        case kTopicRegister:
            // A register needs no confirmed conversation, as TellRegistered sends it on a fresh
            // connection without a connect.
            if (frame.nameCount != 1) {
                return TopicReply();
            }
            transaction.item = frame.names[0];
            return callback_(transaction);
        case kTopicPoke:
        case kTopicAdviseData:
        case kTopicAdviseStart:
        case kTopicAdviseStop:
        case kTopicRequest: {
            if (!peer.confirmed || frame.nameCount != 1) {
                return TopicReply();
            }
            // A copy, because the transaction only holds a view and the callback may end the
            // conversation that owns the topic.
            const std::string topic = peer.topic;
            transaction.topic = topic;
            transaction.item = frame.names[0];
            transaction.data = frame.data;
            return callback_(transaction);
        }
        default:
            // The service's own events (a confirmation, an end) are never taken from a peer.
            return TopicReply();
    }
}

bool TopicService::Send(Peer& peer, uint16_t type, std::initializer_list<std::string_view> names,
                        std::span<const uint8_t> data) {
    TopicFrameView frame;
    frame.type = type;
    for (std::string_view name : names) {
        // A fourth name is refused here, before it could be written past the array.
        if (frame.nameCount == kTopicMostNames) {
            return false;
        }
        frame.names[frame.nameCount++] = name;
    }
    frame.data = data;
    std::vector<uint8_t> bytes;
    // False covers both a frame over its limits and a failed send, and the callers react by
    // dropping the peer.
    return EncodeTopicFrame(frame, &bytes) && SendPacket(peer.fd.Get(), bytes);
}

}  // namespace plat
