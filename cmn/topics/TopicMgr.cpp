// The cross-probing service.
#define ZASSERT_SOURCE "cmn/TopicMgr"
#include "cmn/topics/TopicMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/shell/AMainFrame.h"
#include "cmn/topics/TopicObj.h"
#include "gen/GenStr.h"
#include "platform/ipc/LocalSocket.h"
#include "platform/ipc/RuntimeFolder.h"
#include "gen/Assert.h"


namespace {

// Keeps a table of topics and moves their data between this program and its partners over a local
// transport. Init must succeed before topics can be added; RegisterService then opens the outgoing
// conversations and announces the service. Outgoing data passes through Poke, which reconnects
// when needed, while incoming transactions enter at DdeCallback and are handed to the topic they
// name. Both directions share the table, whose entries hold one conversation id for each side,
// with 0 for none. Transport calls can run callbacks that change the table, so entries are looked
// up again by name after them.
TopicMgr* theTopicMgr = nullptr;

// An advise loop asked for with an acknowledgement (the two together make 0x1038).
constexpr uint16_t kAdviseStartAcknowledged =
    plat::kTopicAdviseStart | plat::kTopicAcknowledge;

bool IsEmpty(const char* text) {
    return text == nullptr || text[0] == '\0';
}

}  // namespace

TopicMgr* TheTopicMgr() {
    return theTopicMgr;
}

// The name is copied into the returned function, which can therefore outlive the caller's string.
// The main frame is looked up at each call, so messages before it exists or after it closes go to
// standard error alone.
std::function<void(const std::string&)> TellCrossProbing(const char* program) {
    return [name = std::string(program)](const std::string& text) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), text.c_str());
        if (TheMainFrame != nullptr && TheMainFrame->Exists()) {
            TheMainFrame->SetMessageText(text);
        }
    };
}

// The watcher is declared before the transport in the class, so it is built first and outlives the
// transport that points to it.
TopicMgr::TopicMgr() : transport_(&backendWatcher_) {
    theTopicMgr = this;
}

TopicMgr::TopicMgr(plat::DescriptorWatcher& watcher) : transport_(&watcher) {
    theTopicMgr = this;
}

// The transport is shut down explicitly because its callback uses the table and the service name,
// which are destroyed before the transport member itself. The global pointer is cleared only if a
// later manager has not replaced it.
TopicMgr::~TopicMgr() {
    ZASSERT(entries_.empty());
    transport_.Uninitialize();
    if (theTopicMgr == this) {
        theTopicMgr = nullptr;
    }
}

bool TopicMgr::Init(const char* service) {
    if (IsEmpty(service)) {
        ZASSERT_FAILED();
        return false;
    }
    const plat::RuntimeFolder folder = plat::UserRuntimeFolder();
    if (!folder) {
        problem_ = folder.problem;
        return false;
    }
    if (!plat::IsTopicServiceName(service) ||
        !transport_.Initialize(folder.path, [this](const plat::TopicTransaction& transaction) {
            return DdeCallback(transaction);
        })) {
        problem_ = std::string("\"") + service + "\" is no service name";
        return false;
    }
    // Set last, since it is what IsInitialized tests: until here AddTopic refuses topics and
    // DdeCallback answers nothing.
    service_ = service;
    problem_.clear();
    return true;
}

// The entry copies the topic's name and partner, so renaming the topic afterwards does not reach
// the table. Names that differ only in case count as duplicates and are refused. Nothing is
// connected here; that waits for RegisterService or the first poke.
bool TopicMgr::AddTopic(TopicObj* topic) {
    if (!IsInitialized()) {
        return false;
    }
    if (topic == nullptr || !topic->Name() || topic->Name()->empty()) {
        ZASSERT_FAILED();
        return false;
    }
    if (FindTopic(topic->Name()->c_str()) != nullptr) {
        return false;
    }
    auto entry = std::make_unique<TopicEntry>();
    entry->topic = topic;
    entry->topicName = *topic->Name();
    entry->partnerService = topic->PartnerService();
    entries_.push_back(std::move(entry));
    return true;
}

// Frees the entry but ends no conversation, so the topic must be disconnected first. The topic
// object itself stays with its owner.
bool TopicMgr::RemoveTopic(TopicObj* topic) {
    if (!IsInitialized() || topic == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [topic](const auto& entry) { return entry->topic == topic; });
    if (found == entries_.end()) {
        return false;
    }
    ZASSERT((*found)->client == 0);
    entries_.erase(found);
    return true;
}

// A failed registration is recorded in problem_ alone; the conversations opened by ConnectAll
// stay, so the topics can still poke.
void TopicMgr::RegisterService() {
    if (!IsInitialized()) {
        return;
    }
    ConnectAll();
    std::string problem;
    if (!transport_.RegisterService(*service_, &problem)) {
        problem_ = problem;
        return;
    }
    // The partners that run hear of it and connect back; nobody is waited for.
    std::vector<std::string> partners;
    // Several topics may share a partner, which is to be told once: two topics for "SCH" give one
    // name in the list.
    for (const std::unique_ptr<TopicEntry>& entry : entries_) {
        if (entry->partnerService &&
            std::find(partners.begin(), partners.end(), *entry->partnerService) == partners.end()) {
            partners.push_back(*entry->partnerService);
        }
    }
    transport_.TellRegistered(partners);
}

void TopicMgr::UnregisterService() {
    if (!IsInitialized()) {
        return;
    }
    transport_.UnregisterService();
    DisconnectAll();
}

// Does nothing when the topic is unknown, already connected or has no partner. On success it
// stores the conversation and announces the topic's client items to the partner.
void TopicMgr::Connect(const char* topicName) {
    TopicEntry* entry = FindTopic(topicName);
    if (entry == nullptr || entry->client != 0 || !entry->partnerService) {
        return;
    }
    // A copy, because the entry may be removed while the transport waits, and the name is still
    // needed for the failure message.
    const std::string partner = *entry->partnerService;
    plat::ConnectFailure failure = plat::ConnectFailure::None;
    const plat::ConversationId conversation =
        transport_.Connect(partner, entry->topicName, plat::kTopicTimeoutMs, &failure);
    // The callbacks that ran meanwhile may have changed the table.
    entry = FindTopic(topicName);
    if (conversation == 0 || entry == nullptr) {
        // Also reached when the topic was removed during the wait: a conversation that did open is
        // closed, since no entry would hold it.
        transport_.Disconnect(conversation);
        // No partner is no fault; one that runs and does not take the topic, or cannot be
        // reached, is. A partner that has just registered may still be opening its design:
        // it is asked again at the next poke before anything is said.
        const bool starting = answeringRegistration_ && failure == plat::ConnectFailure::NoAnswer;
        if (entry != nullptr && entry->client == 0 && failure != plat::ConnectFailure::NoService &&
            failure != plat::ConnectFailure::None && !starting) {
            // A failure at 10000 ms makes pokes before 13000 ms give up at once instead of waiting
            // on the same partner again.
            entry->retryAfter = plat::MonotonicMilliseconds() + kRetryMs;
            // Marked as told only when there is somewhere to tell, so a receiver set later still
            // hears of the failure. A successful connect clears the mark, and a new outage is then
            // reported again.
            if (!entry->told && tell_) {
                entry->told = true;
                tell_("no cross-probing: " +
                      plat::DescribeConnectFailure(partner, entry->topicName, failure));
            }
        }
        return;
    }
    // A registration served while this connect waited may have connected the topic already.
    if (entry->client != 0 && entry->client != conversation) {
        transport_.Disconnect(conversation);
        return;
    }
    entry->client = conversation;
    entry->retryAfter = 0;
    entry->told = false;
    TopicObj* topic = entry->topic;
    for (const char* item = topic->FirstClientItem(); item != nullptr;
         item = topic->NextClientItem()) {
        // What the partner answers does not matter: no topic serves advise loops.
        transport_.Transact(conversation, kAdviseStartAcknowledged, item, {});
    }
}

std::vector<std::string> TopicMgr::TopicNames() const {
    // By name: connecting runs callbacks that may change the table.
    std::vector<std::string> names;
    for (const std::unique_ptr<TopicEntry>& entry : entries_) {
        if (entry->topic == nullptr) {
            ZASSERT_FAILED();
            break;
        }
        names.push_back(entry->topicName);
    }
    return names;
}

void TopicMgr::ConnectAll() {
    for (const std::string& name : TopicNames()) {
        Connect(name.c_str());
    }
}

// Tells the partner to stop each client item, then closes the conversation.
void TopicMgr::Disconnect(const char* topicName) {
    TopicEntry* entry = FindTopic(topicName);
    if (entry == nullptr || entry->client == 0) {
        return;
    }
    const plat::ConversationId conversation = entry->client;
    // Cleared before the transactions, so a callback that runs during them sees the topic as
    // unconnected and a nested Disconnect returns at once.
    entry->client = 0;
    TopicObj* topic = entry->topic;
    for (const char* item = topic->FirstClientItem(); item != nullptr;
         item = topic->NextClientItem()) {
        transport_.Transact(conversation, plat::kTopicAdviseStop, item, {});
    }
    transport_.Disconnect(conversation);
}

void TopicMgr::DisconnectAll() {
    for (const std::string& name : TopicNames()) {
        Disconnect(name.c_str());
    }
}

// A size of 0 is allowed, even with null data, and sends an empty poke. A negative size or an
// unknown topic fails an assertion and returns false.
bool TopicMgr::Poke(const char* topicName, const char* item, const uint8_t* data, int32_t size) {
    if (IsEmpty(topicName) || IsEmpty(item) || size < 0 || (size > 0 && data == nullptr)) {
        ZASSERT_FAILED();
        return false;
    }
    if (FindTopic(topicName) == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A conversation that ended unseen (the partner went, or another took its place) is
    // found out by the poke, and the partner looked for once more.
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        if (!Connected(topicName)) {
            return false;
        }
        const plat::ConversationId conversation = FindTopic(topicName)->client;
        const std::optional<plat::TopicReply> reply = transport_.Transact(
            conversation, plat::kTopicPoke, item,
            std::span<const uint8_t>(data, static_cast<size_t>(size)));
        if (reply.has_value()) {
            // Any reply ends the attempts: 0x8000 means taken, while 0 means the partner received
            // the data and declined it, which a second try would not change.
            return (reply->result & kAcknowledged) != 0;
        }
        TopicEntry* entry = FindTopic(topicName);
        // With the conversation still open the partner is merely silent, so the data is not sent
        // again; only a lost conversation leads to the second attempt.
        if (entry == nullptr || transport_.IsConnected(conversation)) {
            return false;
        }
        // Cleared only if it is still the one that failed, since a callback may have stored a
        // newer conversation, which the next round should use.
        if (entry->client == conversation) {
            entry->client = 0;
        }
    }
    return false;
}

// Drops a dead conversation first, then tries one connect if the retry time has passed. A dead
// conversation can thus be replaced within a single call.
bool TopicMgr::Connected(const char* topicName) {
    TopicEntry* entry = FindTopic(topicName);
    if (entry == nullptr) {
        return false;
    }
    if (entry->client != 0 && !transport_.IsAlive(entry->client)) {
        Disconnect(topicName);
        entry = FindTopic(topicName);
    }
    if (entry != nullptr && entry->client == 0 &&
        plat::MonotonicMilliseconds() >= entry->retryAfter) {
        Connect(topicName);
        entry = FindTopic(topicName);
    }
    return entry != nullptr && entry->client != 0;
}

// Compares without regard to case. The entries are allocated separately, so a returned pointer
// survives additions to the table but not the removal of its own topic.
TopicEntry* TopicMgr::FindTopic(const char* name) {
    if (IsEmpty(name)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const size_t length = std::strlen(name);
    for (const std::unique_ptr<TopicEntry>& entry : entries_) {
        if (entry->topicName.size() == length &&
            StrCompareNoCase(entry->topicName.c_str(), name) == 0) {
            return entry.get();
        }
    }
    return nullptr;
}

TopicObj* TopicMgr::GetTopic(const char* name) {
    TopicEntry* entry = FindTopic(name);
    return entry != nullptr ? entry->topic : nullptr;
}

TopicEntry* TopicMgr::FindByConversation(plat::ConversationId server) {
    // Entries without an incoming conversation hold 0, so searching for 0 would match the first of
    // them.
    if (server == 0) {
        return nullptr;
    }
    for (const std::unique_ptr<TopicEntry>& entry : entries_) {
        if (entry->server == server) {
            return entry.get();
        }
    }
    return nullptr;
}

// Decides only whether to accept; the conversation id is stored later, when the confirmation
// arrives. Connects from this same instance are refused.
plat::TopicReply TopicMgr::OnConnect(const plat::TopicTransaction& transaction) {
    plat::TopicReply refused;
    if (transaction.sameInstance || (transaction.topic.empty() && transaction.item.empty())) {
        return refused;
    }
    // In a connect the item carries the service name. An empty one matches this service, and a
    // given one is compared without case, so "pcb" reaches "PCB". The topic has no such wildcard.
    if (!transaction.item.empty()) {
        const std::string named(transaction.item);
        if (StrCompareNoCase(named.c_str(), service_->c_str()) != 0) {
            return refused;
        }
    }
    const std::string topic(transaction.topic);
    if (topic.empty() || FindTopic(topic.c_str()) == nullptr) {
        return refused;
    }
    return plat::TopicReply{1, {}};
}

// The id may belong to either side, so the incoming conversations are searched first and the
// outgoing ones after them.
void TopicMgr::OnDisconnect(plat::ConversationId conversation) {
    if (TopicEntry* entry = FindByConversation(conversation)) {
        entry->server = 0;
        // The partner's end goes with the partner; another program's conversation with the
        // topic (kyxcall's poke) may end while the partner stays.
        if (entry->client != 0 && !transport_.IsAlive(entry->client)) {
            Disconnect(entry->topicName.c_str());
        }
        return;
    }
    // A conversation of ours that ended (the partner went, or fell silent): it is gone, and a
    // partner that registers later is connected anew.
    for (const std::unique_ptr<TopicEntry>& entry : entries_) {
        if (entry->client == conversation) {
            entry->client = 0;
        }
    }
}

plat::TopicReply TopicMgr::DdeCallback(const plat::TopicTransaction& transaction) {
    plat::TopicReply nothing;
    if (!IsInitialized()) {
        return nothing;
    }
    // The lookups and the topics take null-terminated names, hence the copies. The cases below
    // test for empty names before calling GetTopic or FindTopic, whose assertion would otherwise
    // fail on an incomplete transaction from another program.
    const std::string topic(transaction.topic);
    const std::string item(transaction.item);
    switch (transaction.type) {
        case plat::kTopicConnect:
            return OnConnect(transaction);
        case plat::kTopicConnectConfirm: {
            ZASSERT(!transaction.sameInstance);
            if (TopicEntry* entry = topic.empty() ? nullptr : FindTopic(topic.c_str())) {
                entry->server = transaction.conversation;
                // Whoever connected answers now: the partner is asked again at the next poke.
                entry->retryAfter = 0;
            }
            return nothing;
        }
        // Answers 1 when the topic serves the item and 0 otherwise; nothing is recorded about the
        // loop.
        case plat::kTopicAdviseStart: {
            TopicObj* served = topic.empty() || item.empty() ? nullptr : GetTopic(topic.c_str());
            return plat::TopicReply{served != nullptr && served->HasServedItem(item.c_str()) ? 1u
                                                                                             : 0u,
                                    {}};
        }
        case plat::kTopicAdviseStop:
            // No loop was ever started: a stop from the partner changes nothing.
            return nothing;
        case plat::kTopicRequest: {
            TopicObj* asked = topic.empty() || item.empty() ? nullptr : GetTopic(topic.c_str());
            std::vector<uint8_t> data;
            if (asked == nullptr || !asked->Request(item.c_str(), &data)) {
                return nothing;
            }
            // A topic that accepts a request is expected to supply data; an empty result is
            // answered as if the request had failed.
            ZASSERT(!data.empty());
            return data.empty() ? nothing : plat::TopicReply{1, std::move(data)};
        }
        case plat::kTopicPoke:
        // Advise data is delivered exactly like a poke, and the topic's own verdict decides
        // between 0x8000 and 0.
        case plat::kTopicAdviseData: {
            TopicObj* poked = topic.empty() || item.empty() ? nullptr : GetTopic(topic.c_str());
            const bool taken =
                poked != nullptr && poked->Poke(item.c_str(), transaction.data.data(),
                                                static_cast<int32_t>(transaction.data.size()));
            return plat::TopicReply{taken ? kAcknowledged : 0u, {}};
        }
        case plat::kTopicRegister: {
            // Another server came up: topics find a partner started later, at once.
            for (const std::unique_ptr<TopicEntry>& entry : entries_) {
                entry->retryAfter = 0;
            }
            // Connecting can serve a second registration inside this one. Only the outermost call
            // clears the flag, so the connects it still has to make keep treating an unanswered
            // partner as one that is starting.
            const bool outer = !answeringRegistration_;
            answeringRegistration_ = true;
            ConnectAll();
            if (outer) {
                answeringRegistration_ = false;
            }
            return nothing;
        }
        case plat::kTopicDisconnect:
            OnDisconnect(transaction.conversation);
            return nothing;
        default:
            return nothing;
    }
}
